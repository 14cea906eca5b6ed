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
    /// The letters' width in percent of their own, their height kept: below 100 a few letters fit a form's cell too
    /// narrow for them at the size of the text beside them.
    int Stretch = 100;

    friend bool operator==(const Font&, const Font&) = default;
};

/// A font of the prepared pages. Each distinct font is kept once, for as long as the program runs, however many
/// texts print in it (a report's pages hold tens of thousands of texts in a handful of fonts); it reads as the
/// font it stands for.
class FontRef {
public:
    FontRef() : FontRef(pelorin::Font{}) {}
    FontRef(const pelorin::Font& font);

    const pelorin::Font& operator*() const { return *Font_; }
    const pelorin::Font* operator->() const { return Font_; }
    operator const pelorin::Font&() const { return *Font_; }

    friend bool operator==(FontRef a, FontRef b) { return a.Font_ == b.Font_; }

private:
    const pelorin::Font* Font_;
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
