#pragma once

#include <QBoxLayout>
#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace pelorin {

// What the screens of the system menu share of their look.

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

/// A label in one of the screens' reading colours.
inline QLabel* Caption(const QString& text, const QColor& colour, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    if (name)
        label->setObjectName(name);
    label->setStyleSheet(QString("color: %1;").arg(colour.name()));
    return label;
}

/// The thin bar above and below a screen.
inline QWidget* Strip(const char* name, int height)
{
    auto* strip = Named(new QWidget, name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet("background: #727982;");
    strip->setFixedHeight(height);
    return strip;
}

/// A command of a transfer's screen: its picture above its caption, on the screen's dark ground.
inline QToolButton* CommandButton(const char* name, const QString& caption, const char* icon)
{
    auto* button = Named(new QToolButton, name);
    button->setText(caption);
    button->setIcon(QIcon(icon));
    button->setIconSize({36, 36});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(89, 68);
    button->setAutoRaise(true);
    return button;
}

/// The framed box of a transfer's progress: the bar of the whole run, then the status over the bar of the step.
inline QFrame* ProgressBox(QProgressBar* total, QLabel* status, QProgressBar* process)
{
    auto* box = Named(new QFrame, "Shape7");
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(Named(new QLabel("สถานะโดยรวม"), "Label3"), 0, 0);
    layout->addWidget(total, 0, 1);
    layout->addWidget(Named(new QLabel("สถานะเฉพาะ"), "Label6"), 1, 0);
    layout->addWidget(status, 1, 1);
    layout->addWidget(process, 2, 1);
    layout->setColumnStretch(1, 1);
    status->setMinimumWidth(200);
    for (QProgressBar* bar : {total, process})
        bar->setValue(0);
    return box;
}

/// The top of a transfer's screen: the progress box, and at its right the framed commands.
inline QWidget* TransferTop(QFrame* progress, std::initializer_list<QToolButton*> commands)
{
    auto* box = Named(new QFrame, "Shape1");
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(10, 4, 10, 4);
    for (QToolButton* command : commands)
        boxLayout->addWidget(command);
    auto* top = Named(new QWidget, "PanelMainTop");
    top->setFixedHeight(95);
    auto* layout = new QHBoxLayout(top);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(progress, 1);
    layout->addWidget(box);
    return top;
}

/// The band of a transfer's choices under its top, whose layout takes them from left to right.
inline QHBoxLayout* ChoiceBand(QWidget*& band, const char* name)
{
    band = Named(new QWidget, name);
    band->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(14);
    return layout;
}

} // namespace pelorin
