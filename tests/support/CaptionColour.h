#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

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

/// A choice on a dark screen reads in the caption colour once the keys give it the focus, and not before: the focus
/// frame alone is grey on grey there and looks disabled.
inline void ExpectFocusReadsInCaptionColour(QWidget* choice)
{
    EXPECT_EQ(CaptionColourPixels(choice), 0);
    choice->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_GT(CaptionColourPixels(choice), 20);
}

} // namespace pelorin
