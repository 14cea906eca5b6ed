#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace pelorin {

class Grid;

/// "จำนวน n/m รายการ" under a list, the counter following the grid; `unit` names what is counted.
QWidget* CounterBar(Grid* grid, QLabel*& counter, const char* objectName, QWidget* parent,
                    const QString& unit = "รายการ");

/// The style of the screens' panels: a dark body, light captions, the counters in yellow.
QString PanelStyle();

} // namespace pelorin
