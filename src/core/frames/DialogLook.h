#pragma once

#include "platform/widgets/Look.h"

#include <QPixmap>

class QWidget;

namespace pelorin {

/// One of the program's drawings (":/art/NAME.svg") at a size.
QPixmap ArtPixmap(const QString& name, QSize size);

/// Dragging `handle` with any mouse button moves its window.
void MakeDragHandle(QWidget* handle);

} // namespace pelorin
