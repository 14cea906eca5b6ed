#pragma once

#include "platform/widgets/Navigator.h"

#include <QWidget>

namespace pelorin {

class DataSet;

/// The buttons of the main window's navigator that a screen may disable while it is shown.
using NavigatorButton = Navigator::Button;

/// What the main window offers the frames it hosts.
class Shell {
public:
    virtual ~Shell() = default;

    /// The caption beside the program's name in the title bar.
    virtual void SetModuleCaption(const QString& caption) = 0;
    /// Binds the navigator to a screen's main data set, or unbinds it with null.
    virtual void SetNavigatorData(DataSet* data) = 0;
    virtual void EnableNavigatorButton(NavigatorButton button, bool enabled) = 0;
    /// Where the current menu shows its screen.
    virtual QWidget* ContentPanel() = 0;
};

/// The root of every screen shown inside the main window. The host creates it, makes it current and calls ShowFrame
/// once with the user's level on its module code; the other operations come from the main window's buttons and keys.
/// Each does nothing unless a screen overrides it.
class Frame : public QWidget {
public:
    Frame(Shell& shell, QWidget* parent = nullptr);
    ~Frame() override;

    static constexpr const char* NoPermission = "ท่านไม่ได้รับสิทธิ์ในการเข้าใช้ระบบ";
    /// What a write gets from a screen shown read-only, whatever of it the screen left enabled.
    static constexpr const char* ReadOnlyRefusal =
        "ท่านมีสิทธิ์เพียงดูข้อมูลในหน้าจอนี้ จึงบันทึก แก้ไข หรือลบข้อมูลไม่ได้ หากต้องการแก้ไข โปรดขอสิทธิ์จากผู้ดูแลระบบ";

    /// What a write gets from a screen that the user has no right to, should any of it act unseen.
    static constexpr const char* NoPermissionRefusal =
        "ท่านไม่ได้รับสิทธิ์ในการเข้าใช้หน้าจอนี้ จึงบันทึก แก้ไข หรือลบข้อมูลไม่ได้ หากต้องการใช้ โปรดขอสิทธิ์จากผู้ดูแลระบบ";

    /// The levels of a user's right on a module code, as the rights table stores them.
    enum Access { NoAccess = 0, ReadOnlyAccess = 1, FullAccess = 2, OwnGroupsAccess = 3 };
    /// The level that a screen is shown at for a stored one: level 3 only where the screen honours it, read-only
    /// elsewhere; a number that is not a level gives no access.
    static int ShownLevel(int permit, bool ownGroups);
    int ShownLevel(int permit) const { return ShownLevel(permit, HonoursOwnGroups()); }

    /// At ShownLevel(permit): 0: the no-permission caption, and the frame is not shown; as at 1, MakeReadOnly and
    /// the database refusing writes, so that nothing of it acts if pressed unseen. 1: MakeReadOnly, and the database
    /// refuses every write until the frame is freed; then as 2. 2 and 3: into the content panel, the navigator bound
    /// to MainData(), then OpenData(). A screen that overrides it calls this first and goes on only while
    /// IsShowing().
    virtual void ShowFrame(int permit);
    virtual void FindData() {}
    virtual void InsertData() {}
    virtual void EditData() {}
    virtual void DeleteData() {}
    /// Before the frame is freed by a menu switch or the window's closing. Throwing stops that switch or closing.
    virtual void AskSave() {}
    virtual void CloseChild() {}
    /// Every key pressed in the main window, before the focused control gets it.
    virtual void FrameKeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// Where this frame shows the frames it hosts (a menu's screens); null when it hosts none.
    virtual QWidget* ScreenPanel() { return nullptr; }

    /// Whether ShowFrame showed it (a level above 0).
    bool IsShowing() const { return Showing_; }
    /// The level it was shown at; 0 before ShowFrame.
    int Level() const { return Level_; }
    /// Whether the screen limits a level-3 user to the teacher's own groups of the current year and term, writing
    /// nothing else; a screen that does not is read-only at level 3.
    virtual bool HonoursOwnGroups() const { return false; }
    Shell& Host() const { return Shell_; }

protected:
    /// The data set that the navigator drives; null for none.
    virtual DataSet* MainData() { return nullptr; }
    virtual void MakeReadOnly() {}
    virtual void OpenData() {}
    /// Puts the frame into `panel`, filling it, and shows it.
    void Fill(QWidget* panel);
    /// The data-entry screens treat F5 as find.
    bool FindOnF5 = false;

private:
    Shell& Shell_;
    bool Showing_ = false;
    int Level_ = NoAccess;
    bool RefusingWrites_ = false;
};

} // namespace pelorin
