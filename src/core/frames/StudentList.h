#pragma once

#include "platform/widgets/GridColumn.h"

#include <vector>

class QWidget;

namespace pelorin {

class DataSet;
class Grid;

/// As wide as the longest code of a student or a teacher that the database holds, thirteen characters: the one width
/// of every box and grid column that shows a person's code, whatever codes are loaded.
QString PersonCodeSample();

/// The columns that open a list of students: code, first name and last name, read only, by these weights.
std::vector<GridColumn> StudentColumns(int codeWeight, int firstNameWeight, int lastNameWeight);

/// A room's students to choose from: read only, whole rows, several at a time, no new row at the end.
Grid* StudentPicker(DataSet& students, std::vector<GridColumn> columns, const char* objectName, QWidget* parent);

} // namespace pelorin
