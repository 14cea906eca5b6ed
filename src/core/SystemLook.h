#pragma once

#include <QColor>
#include <QLabel>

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

} // namespace pelorin
