#pragma once

#include <QLabel>
#include <QString>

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

/// A person's first and last name as a caption: on one line where the width allows, else the last name on a second
/// line. Thai words run together, and a label that wrapped them would break the line inside a name.
class NameLabel : public QLabel {
public:
    using QLabel::QLabel;
    /// Shows the name; two empty names show nothing.
    void SetName(const QString& firstName, const QString& lastName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString First_;
    QString Last_;
};

/// The style of the screens' panels: a dark body, light captions, the counters in yellow.
QString PanelStyle();

} // namespace pelorin
