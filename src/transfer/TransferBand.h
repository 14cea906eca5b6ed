#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QToolButton;

namespace pelorin {

/// The top band that the transfer screens share: the overall bar over the step's status and bar, in a box, and the
/// start button in a box at the right, in the colours of the office's transfer screens (TransferLook).
class TransferBand : public QWidget {
public:
    explicit TransferBand(const QString& button, QWidget* parent = nullptr);

    QProgressBar* const ProgressBarTotal;
    QProgressBar* const ProgressBarProcess;
    QLabel* const LabelStatus;
    QToolButton* const BtnTransfer;
    /// The status's line, where a screen may put a note at its right.
    QHBoxLayout* const StatusLine;

    /// A further command beside the start button, in its box, with its picture above its caption.
    QToolButton* AddButton(const char* name, const QString& caption, const char* icon);

private:
    QWidget* ButtonBox_;
};

/// The style sheet of a transfer screen whose frame is named `frame`, and the rules of its own that follow.
QString TransferLook(const QString& frame, const QString& own = {});
/// The rule that writes a radio button or check box with the keys' focus in the caption colour; part of TransferLook.
QString ChoiceFocusLook();

/// A plain coloured strip of the screen's edge.
QWidget* TransferStrip(QWidget* parent, const char* name, int height);

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace pelorin
