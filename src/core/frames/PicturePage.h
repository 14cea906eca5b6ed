#pragma once

#include "core/frames/Frame.h"

namespace pelorin {

/// A page that shows one picture inside a frame: the about page at start, and each menu's page until an item opens.
/// It fills the panel it is made in, whatever level it gets.
class PicturePage : public Frame {
public:
    PicturePage(Shell& shell, QString picture, QWidget* panel);

    void ShowFrame(int permit) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Picture_;
};

} // namespace pelorin
