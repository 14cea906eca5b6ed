#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace pelorin {

/// An editor with its label before it, taking `stretch` shares of its row's width. A null editor is a gap that
/// takes the shares.
struct Field {
    Field(const QString& label, QWidget* editor, int stretch = 1) : Label(label), Editor(editor), Stretch(stretch) {}

    QString Label;
    QWidget* Editor;
    int Stretch;
};

/// Fields side by side.
struct Row {
    Row(std::initializer_list<Field> fields) : Fields(fields) {}

    std::vector<Field> Fields;
};

// A form's code takes the form's shape:
//     Group("ที่อยู่ปัจจุบัน",
//           Row{Field("บ้านเลขที่", new TextBox(&Address, "HomeNo"), 2), Field("หมู่ที่", new NumberBox(&Address,
//           "GroupNo"))}, Row{Field("จังหวัด", province), Field("อำเภอ", district), Field("ตำบล", tambon)})
// Rows grow with the window; the first labels of a group's rows share one width, so that their editors line up.

/// A framed group of rows under a caption.
QGroupBox* Group(const QString& caption, std::initializer_list<Row> rows);
/// Rows without a frame.
QWidget* Rows(std::initializer_list<Row> rows);
/// Rows of two parts each: the second part beside the first where the width allows, else under it. The parts line
/// up in columns either way; a part without fields is left out.
QWidget* Folding(std::initializer_list<std::pair<Row, Row>> rows);
/// Widgets one above the other; the last one takes what height is left when `fill` is set.
QWidget* Column(std::initializer_list<QWidget*> widgets, bool fill = false);
/// Widgets side by side, sharing the width by their stretch factors.
QWidget* Side(std::initializer_list<std::pair<QWidget*, int>> widgets);

/// Adds a caption and its box to a bar of choices, the caption as the box's buddy, with a gap after them.
void AddChoice(QBoxLayout* bar, const QString& caption, QWidget* box);

/// The label that Field put before `editor`, if any.
QLabel* LabelOf(QWidget* editor);
/// Keeps a line or lookup box wide enough to show `sample` whole.
void HoldText(QWidget* box, const QString& sample);

/// Fills `screen` with `content` in a frameless scroll area that shows the screen's own background: a form taller
/// or wider than the window scrolls rather than squeezing its rows into each other.
QScrollArea* ScrollingContent(QWidget* screen, QWidget* content);

/// A push button under its object name, with `hint` as its tool tip when there is one.
QPushButton* NamedButton(const char* name, const QString& caption, const QString& hint, QWidget* parent);

} // namespace pelorin
