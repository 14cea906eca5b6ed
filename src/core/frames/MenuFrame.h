#pragma once

#include "core/frames/Catalogue.h"

class QListWidget;
class QPushButton;

namespace pelorin {

/// One menu of the main window: on the right its item bar, a group button over each list of items, on the left the
/// panel that shows the menu's picture page and then the screen of the item opened. Once an item opens, the bar
/// collapses and the screen takes the whole width; the menu's button brings the bar back by making the menu afresh.
/// The frame operations go on to the screen while it is showing.
class MenuFrame : public Frame {
public:
    MenuFrame(Shell& shell, const Menu& menu, QWidget* panel);
    ~MenuFrame() override;

    void ShowFrame(int permit) override;
    void FindData() override;
    void InsertData() override;
    void EditData() override;
    void DeleteData() override;
    void AskSave() override;
    void CloseChild() override;
    void FrameKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    QWidget* ScreenPanel() override { return PanelMain_; }

    /// Opens an item of the menu, as its click does. Throws what the screen's making or showing throws.
    void Open(const MenuItem& item);
    /// The item of that module code, or null.
    const MenuItem* Find(int code) const;
    /// The picture page, or the screen of the item opened; null when none is hosted.
    Frame* SubFrame() const { return SubFrame_; }
    void ShowGroup(int group);
    /// The group whose list is shown.
    int ShownGroup() const { return Group_; }

private:
    Frame* Showing() const;

    const Menu& Menu_;
    QWidget* PanelMain_;
    QWidget* ItemBar_;
    std::vector<QPushButton*> GroupButtons_;
    std::vector<QListWidget*> Lists_;
    Frame* SubFrame_ = nullptr;
    int Group_ = 0;
};

} // namespace pelorin
