#pragma once

#include "platform/print/Fonts.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;

namespace pelorin {

// A prepared page is a plain list of marks at their places on the paper, in millimetres from its top left corner,
// drawn in their order. The screen, the printer, the PDF and the exports all read this one list.

/// A text. Turned text (90: reading upwards, 270: reading downwards) is laid out along the box's height.
struct TextMark {
    QRectF Box;
    QString Text;
    FontRef Font;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool Wrap = false;
    /// Set smaller than its item asks, to fit its box.
    bool Shrunk = false;
    std::int16_t Angle = 0;
    /// Filled behind the text when valid: an opaque text covers what was drawn before it.
    QColor Background;
};

/// A line; a width of 0 is the finest line the device draws.
struct LineMark {
    QPointF From;
    QPointF To;
    double Width = 0;
    Qt::PenStyle Style = Qt::SolidLine;
    QColor Color = Qt::black;
};

/// A rectangle, outlined unless its pen is NoPen, filled when Fill is valid.
struct RectMark {
    QRectF Box;
    double Width = 0;
    Qt::PenStyle Style = Qt::SolidLine;
    QColor Color = Qt::black;
    QColor Fill;
};

struct PictureMark {
    QRectF Box;
    QImage Picture;
    /// Keeps the picture's proportions, centred in the box; otherwise it is stretched to fill the box.
    bool KeepAspect = false;
};

/// Rich text, laid out to the box's width.
struct RichMark {
    QRectF Box;
    std::shared_ptr<const QTextDocument> Document;
    QColor Background;
};

using Mark = std::variant<TextMark, LineMark, RectMark, PictureMark, RichMark>;
// A long list's pages hold a hundred thousand marks: each is kept small.
static_assert(sizeof(Mark) <= 96);

struct Page {
    QSizeF Paper;
    std::vector<Mark> Marks;

    std::vector<const TextMark*> Texts() const;
    /// Moves every mark by `by`, as the margins the user types at printing do.
    void Move(QPointF by);
};

using Pages = std::vector<Page>;

} // namespace pelorin
