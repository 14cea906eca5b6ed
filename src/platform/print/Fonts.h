#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPaintDevice;

namespace pelorin {

/// A type face as a form names it. Sizes are in points.
struct Font {
    QString Family = "AngsanaUPC";
    double Points = 14;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    friend bool operator==(const Font&, const Font&) = default;
};

/// The face that prints in place of a named one, and the scale that keeps its printed size.
struct FontChoice {
    QString Family;
    double Scale = 1;
};

/// The named face when it is installed; else its substitute from one table, with its scale. Qt's own answer to a
/// missing Thai face ignores fontconfig's scale and prints half again too large.
FontChoice ChooseFont(const QString& family);

/// Texts are laid out and measured at this resolution, then drawn scaled onto any device.
constexpr double LayoutDpi = 1200;
constexpr double LayoutPerMm = LayoutDpi / 25.4;

/// `font` ready to lay out at LayoutDpi.
QFont LayoutFont(const Font& font);

/// A device of LayoutDpi, for measuring and for laying out rich text.
QPaintDevice* LayoutDevice();

} // namespace pelorin
