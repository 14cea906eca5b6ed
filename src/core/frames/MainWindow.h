#pragma once

#include "core/frames/Catalogue.h"

#include <QPoint>
#include <QWidget>
#include <map>

class QButtonGroup;
class QLabel;
class QToolButton;

namespace pelorin {

class MenuFrame;

/// The program's one window. It draws its own title bar (the program's name, the module caption, a button per menu,
/// minimise, maximise and close), hosts one frame at a time (the about page at start, then a menu) and has the
/// navigator and the find button at the bottom. Every key pressed in it goes first to the current frame.
class MainWindow : public QWidget, public Shell {
public:
    static constexpr const char* SystemName = "ระบบงานทะเบียนและวัดผล";
    static constexpr const char* VersionText = "รุ่น 10 (ปรับปรุงเมื่อ 23/03/2568)";

    explicit MainWindow(const Catalogue& catalogue, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Takes the size, place and maximised state that the window had as it was last closed, from the user's
    /// settings; a place that no screen shows any more is brought onto the screen. Without any it stays centred.
    void RestorePlace();
    /// Asks the current frame to save, then frees it. Throws what its AskSave throws, and then keeps it.
    void CloseFrame();
    /// Opens a menu afresh, as its button does, after the current frame's save question. Throws as CloseFrame.
    void OpenMenu(int index);
    /// The about page, or the menu that is open; null when none.
    Frame* CurrentFrame() const { return MenuFrame_; }
    /// The open menu, or null.
    MenuFrame* CurrentMenu() const;
    pelorin::Navigator& Navigator() const { return *Navigator_; }
    QString ModuleCaption() const;

    void SetModuleCaption(const QString& caption) override;
    void SetNavigatorData(DataSet* data) override;
    void EnableNavigatorButton(NavigatorButton button, bool enabled) override;
    QWidget* ContentPanel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeTitleBar();
    QWidget* MakeBottomBar();
    QToolButton* TitleButton(const char* name, const char* art, const char* hint, QSize size);
    void ShowAbout();
    /// Keeps the group that the open menu shows in the user's settings, for the next time it opens.
    void KeepGroup();

    const Catalogue& Catalogue_;
    QLabel* ModuleName_ = nullptr;
    QWidget* TitleBar_ = nullptr;
    QToolButton* MaxButton_ = nullptr;
    QButtonGroup* MenuButtons_ = nullptr;
    QWidget* PanelMain_ = nullptr;
    pelorin::Navigator* Navigator_ = nullptr;
    Frame* MenuFrame_ = nullptr;
    /// The catalogue's index of the open menu.
    int MenuIndex_ = -1;
    bool Dragging_ = false;
    QPoint DragFrom_;
    bool KeysWatched_ = false;
};

} // namespace pelorin
