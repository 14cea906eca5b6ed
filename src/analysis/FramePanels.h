#pragma once

#include "platform/data/Record.h"
#include "platform/widgets/GridColumn.h"

#include <initializer_list>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

namespace pelorin {

class Connection;
class DataSet;
class Grid;

// What the table screens of the information and system menus share: their look, their read-only grid and the bar
// under it.

/// The dark ground, and the captions in the colour of the program's labels.
void PaintTableFrame(QWidget* frame);
/// Shows `columns` of `data`, read only, whole rows selected, its counter in `counter`.
void BindTable(Grid& grid, const char* name, DataSet& data, std::vector<GridColumn> columns, QLabel* counter);
QToolButton* BarButton(QWidget* parent, const char* name, const QString& text);
/// The buttons on the left, and "จำนวน n/m รายการ" on the right.
QWidget* BottomBar(QWidget* parent, std::initializer_list<QToolButton*> buttons, QLabel* counter);

/// The students placed in the year :AcademicYear of `parameters`, in eight parts by their numbers, for a read at
/// once (see Connection::QueryParts and NumberParts); none for a year of few students.
std::vector<NamedValues> YearsStudentsInParts(Connection& db, const NamedValues& parameters);
/// The school's years of placements, one a part.
std::vector<NamedValues> SchoolYearsInParts(Connection& db);

} // namespace pelorin
