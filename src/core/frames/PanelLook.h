#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace pelorin {

class Grid;

/// "จำนวน n/m รายการ" under a list, the counter following the grid; `unit` names what is counted.
QWidget* CounterBar(Grid* grid, QLabel*& counter, const char* objectName, QWidget* parent,
                    const QString& unit = "รายการ");

/// A first name of 30 letters and a last name of 40, as wide as the columns let a name be: the boxes that show a
/// person's names are held wide enough for these.
extern const QString WidestFirstName;
extern const QString WidestLastName;

/// The style of the screens' panels: a dark body, light captions, the counters in yellow.
QString PanelStyle();

} // namespace pelorin
