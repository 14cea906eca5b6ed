#pragma once

#include "platform/print/Fonts.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace pelorin {

class Printing;
using TextSource = std::function<QString(const Printing&)>;

/// What an item changes of its report's font.
struct FontChange {
    std::optional<QString> Family;
    std::optional<double> Points;
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<QColor> Color;
    std::optional<int> Stretch;

    pelorin::Font Over(pelorin::Font font) const;
};

/// One printed element of a band, placed from the band's top left corner (in a column band, the column's).
/// Its fields stay open: a band's before-print hook shows, moves, fills and restyles items as the rows go by.
/// Nothing is clipped to its band; items draw in their order, and an opaque one covers what lies under it.
struct Item {
    enum class Kind { Text, Line, Rect, Picture, Rich };

    Kind Type = Kind::Text;
    QString Name;
    /// A line runs from the box's top left to its bottom right corner.
    QRectF Box;
    bool Visible = true;

    QString Text;
    /// When set, gives the text at print time in place of Text.
    TextSource Source;
    FontChange Style;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    /// The box takes the width of its text, keeping its left, right or centre as it is aligned.
    bool AutoSize = false;
    /// Breaks the text into lines at the box's width (Thai words are found by the dictionary).
    bool Wrap = false;
    /// A wrapped text taller than its box makes its band grow.
    bool Grow = false;
    /// Above 0: a text wider than its box is set smaller, down to these points, until it fits the width, as a long
    /// name is written small on a printed form's field.
    double MinPoints = 0;
    int Angle = 0;
    QColor Background;

    double LineWidth = 0;
    Qt::PenStyle Pen = Qt::SolidLine;
    QColor Fill;

    QImage Picture;
    bool KeepAspect = false;
    std::shared_ptr<const QTextDocument> Document;

    Item& Named(QString name) { return Name = std::move(name), *this; }
    Item& Family(QString family) { return Style.Family = std::move(family), *this; }
    Item& Size(double points) { return Style.Points = points, *this; }
    Item& Bold(bool bold = true) { return Style.Bold = bold, *this; }
    Item& Italic(bool italic = true) { return Style.Italic = italic, *this; }
    Item& Underline(bool underline = true) { return Style.Underline = underline, *this; }
    Item& Color(QColor color) { return Style.Color = color, *this; }
    /// Letters narrowed to `percent` of their width (see Font::Stretch).
    Item& Condensed(int percent) { return Style.Stretch = percent, *this; }
    Item& Aligned(Qt::Alignment align) { return Align = align, *this; }
    Item& Centre() { return Align = Qt::AlignHCenter | Qt::AlignTop, *this; }
    Item& Right() { return Align = Qt::AlignRight | Qt::AlignTop, *this; }
    Item& AutoSized(bool autoSize = true) { return AutoSize = autoSize, *this; }
    Item& Wrapped(bool grow = false) { return Wrap = true, Grow = grow, *this; }
    Item& Fitted(double minPoints) { return MinPoints = minPoints, *this; }
    Item& Turned(int angle) { return Angle = angle, *this; }
    Item& Opaque(QColor colour = Qt::white) { return Background = colour, *this; }
    Item& Hidden(bool hidden = true) { return Visible = !hidden, *this; }
    Item& Dotted() { return Pen = Qt::DotLine, *this; }
    Item& Width(double mm) { return LineWidth = mm, *this; }
    Item& Filled(QColor colour = Qt::white) { return Fill = colour, *this; }
    Item& Kept() { return KeepAspect = true, *this; }
};

/// A fixed text.
Item Label(QRectF box, QString text);
/// The field of the current row, written by `mask` when it is a number.
Item Field(QRectF box, QString field, QString mask = {});
/// A text worked out at print time.
Item Computed(QRectF box, TextSource source);
Item HLine(double x, double y, double length);
Item VLine(double x, double y, double length);
Item Line(QPointF from, QPointF to);
Item Rectangle(QRectF box);
Item Picture(QRectF box, QImage picture = {});
Item Rich(QRectF box, std::shared_ptr<const QTextDocument> document = {});

} // namespace pelorin
