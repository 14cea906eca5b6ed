/*
 * Makes the columns and the read-only grid with which screens list and pick students, one sample
 * text setting the width of the code column.
 */
#include "core/frames/StudentList.h"

#include "platform/widgets/Grid.h"

namespace pelorin {

QString PersonCodeSample()
{
    return QString(13, '0');
}

std::vector<GridColumn> StudentColumns(int codeWeight, int firstNameWeight, int lastNameWeight)
{
    std::vector<GridColumn> columns{{"PersonCode", "รหัส", codeWeight, ColumnKind::Text, {}, true},
                                    {"FirstName", "ชื่อ", firstNameWeight, ColumnKind::Text, {}, true},
                                    {"LastName", "สกุล", lastNameWeight, ColumnKind::Text, {}, true}};
    // Set by position after the list is built: the code must stay the first column, or the
    // thirteen-character width goes to another.
    columns[0].Holds = PersonCodeSample();
    return columns;
}

Grid* StudentPicker(DataSet& students, std::vector<GridColumn> columns, const char* objectName, QWidget* parent)
{
    auto* grid = new Grid(students, std::move(columns), parent);
    grid->setObjectName(objectName);
    grid->SetReadOnly(true);
    grid->SetAppending(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return grid;
}

} // namespace pelorin
