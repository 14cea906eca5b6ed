/*
 * Turns a stored right into the level a screen runs at, then either places the screen in the
 * host's panel or leaves it hidden. ShowFrame sets the database's refusal of writes before any
 * data opens, and the destructor lifts it.
 */
#include "core/frames/Frame.h"

#include "core/DataModule.h"

#include <QBoxLayout>

namespace pelorin {

Frame::Frame(Shell& shell, QWidget* parent) : QWidget(parent), Shell_(shell)
{
    // An explicit hide keeps the frame from appearing along with its parent.
    hide();
}

Frame::~Frame()
{
    // Only a frame that set the refusal lifts it.
    if (RefusingWrites_)
        Dm().Db().RefuseWrites({});
}

int Frame::ShownLevel(int permit, bool ownGroups)
{
    switch (permit) {
    case ReadOnlyAccess:
    case FullAccess: return permit;
    case OwnGroupsAccess: return ownGroups ? OwnGroupsAccess : ReadOnlyAccess;
    default: return NoAccess;
    }
}

void Frame::ShowFrame(int permit)
{
    Level_ = ShownLevel(permit);
    if (Level_ == NoAccess) {
        Shell_.SetModuleCaption(NoPermission);
        // The frame exists, with its commands, though it is never shown: none of them may write.
        MakeReadOnly();
        Dm().Db().RefuseWrites(NoPermissionRefusal);
        RefusingWrites_ = true;
        return;
    }
    if (Level_ == ReadOnlyAccess) {
        MakeReadOnly();
        Dm().Db().RefuseWrites(ReadOnlyRefusal);
        RefusingWrites_ = true;
    }
    Fill(Shell_.ContentPanel());
    Shell_.SetNavigatorData(MainData());
    OpenData();
}

void Frame::Fill(QWidget* panel)
{
    setParent(panel);
    // The first frame gives the panel its layout; later ones reuse it.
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
