#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

class QWidget;

namespace pelorin {

// The dialogs' own look: a dark body, a lighter title bar and the yellow of what the user must read.
namespace Colours {
inline const QColor Body{0x44, 0x48, 0x4F};
inline const QColor Bar{0x72, 0x79, 0x82};
inline const QColor Accent{0xFF, 0xCD, 0x4A};
inline const QColor Caption{0x53, 0xA9, 0xFF};
inline const QColor Grey{0x6A, 0x6A, 0x6A};
} // namespace Colours

/// A Thai face that reads well at screen sizes, from the fonts that come with the program's packages.
QFont DialogFont(double pointSize = 10);

/// One of the program's drawings (":/art/NAME.svg") at a size.
QPixmap ArtPixmap(const QString& name, QSize size);

/// Dragging `handle` with any mouse button moves its window.
void MakeDragHandle(QWidget* handle);

} // namespace pelorin
