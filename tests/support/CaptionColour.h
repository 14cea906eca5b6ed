#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace pelorin {

/// How many pixels of a widget, as drawn now, are in the yellow of the dark screens' captions.
inline int CaptionColourPixels(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() > 200 && pixel.green() > 150 && pixel.blue() < 120;
        }
    return count;
}

} // namespace pelorin
