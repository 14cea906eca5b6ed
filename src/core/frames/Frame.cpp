#include "core/frames/Frame.h"

#include <QBoxLayout>

namespace pelorin {

Frame::Frame(Shell& shell, QWidget* parent) : QWidget(parent), Shell_(shell)
{
    hide();
}

void Frame::ShowFrame(int permit)
{
    if (permit == 0) {
        Shell_.SetModuleCaption(NoPermission);
        return;
    }
    if (permit == 1)
        MakeReadOnly();
    Fill(Shell_.ContentPanel());
    Shell_.SetNavigatorData(MainData());
    OpenData();
}

void Frame::Fill(QWidget* panel)
{
    setParent(panel);
    if (!panel->layout()) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    panel->layout()->addWidget(this);
    show();
    Showing_ = true;
}

void Frame::FrameKeyDown(int key, Qt::KeyboardModifiers)
{
    if (FindOnF5 && key == Qt::Key_F5)
        FindData();
}

} // namespace pelorin
