#include "core/frames/PicturePage.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace pelorin {

PicturePage::PicturePage(Shell& shell, QString picture, QWidget* panel)
    : Frame(shell, panel), Picture_(std::move(picture))
{
    setObjectName("PicturePage");
}

void PicturePage::ShowFrame(int)
{
    Fill(parentWidget());
}

void PicturePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x44, 0x48, 0x4F));
    // A 7-pixel frame around the picture, as on every page of the window.
    const QRectF inner = QRectF(rect()).adjusted(7, 7, -7, -7);
    painter.setPen(QPen(QColor(0x5C, 0x62, 0x6B), 1));
    painter.setBrush(QColor(0x3A, 0x3E, 0x44));
    painter.drawRoundedRect(inner.adjusted(-3, -3, 3, 3), 6, 6);
    QSvgRenderer picture(Picture_);
    if (!picture.isValid())
        return;
    // The picture keeps its proportions and stands in the middle.
    QSizeF size = picture.defaultSize();
    size.scale(inner.size(), Qt::KeepAspectRatio);
    const QRectF card(inner.center() - QPointF(size.width(), size.height()) / 2, size);
    // Qt draws SVG without its clip paths: the card's own rounded edge is clipped here, so that its decorative
    // circles stay on it.
    const double corner = 8 * size.width() / picture.defaultSize().width();
    QPainterPath edge;
    edge.addRoundedRect(card, corner, corner);
    painter.setClipPath(edge);
    picture.render(&painter, card);
}

} // namespace pelorin
