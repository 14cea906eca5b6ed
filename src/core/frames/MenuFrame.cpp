#include "core/frames/MenuFrame.h"

#include "core/DataModule.h"
#include "core/frames/PicturePage.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace pelorin {

MenuFrame::MenuFrame(Shell& shell, const Menu& menu, QWidget* panel)
    : Frame(shell, panel), Menu_(menu), PanelMain_(new QWidget(this)), ItemBar_(new QWidget(this))
{
    setObjectName("MenuFrame");
    PanelMain_->setObjectName("PanelMain");
    ItemBar_->setObjectName("PanelMenuMain");
    ItemBar_->setStyleSheet(
        "#PanelMenuMain { background: #44484F; border-left: 1px solid #5C626A; }"
        "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #646A75,"
        " stop:1 #4C515B); border: 1px solid #3A3E44; border-radius: 3px; min-height: 28px; padding: 0 8px; }"
        "QPushButton:hover { background: #6C7380; } QPushButton:checked { background: #2F6FAF; }"
        "QListWidget { background: #545863; color: #FFCD4A; border: none; outline: none; padding: 4px; }"
        "QListWidget::item { padding: 5px 6px; border-radius: 3px; }"
        "QListWidget::item:hover, QListWidget::item:selected { background: #646975; color: white; }"
        "QListWidget::item:focus { background: #2F6FAF; color: white; }"
        "QPushButton:focus { border-color: #FFCD4A; }"
        "QListWidget::item:disabled { color: #8A8E96; }");

    auto* bar = new QVBoxLayout(ItemBar_);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(3);
    for (int group = 0; group < int(Menu_.Groups.size()); ++group) {
        auto* button = new QPushButton(Menu_.Groups[group].Caption, ItemBar_);
        button->setObjectName(QString("OutlookBarBtn%1").arg(group + 1));
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, group] { ShowGroup(group); });
        auto* list = new QListWidget(ItemBar_);
        list->setObjectName(QString("OutlookList%1").arg(group + 1));
        list->setMouseTracking(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSpacing(1);
        for (const MenuItem& item : Menu_.Groups[group].Items) {
            auto* entry = new QListWidgetItem(item.Caption, list);
            entry->setToolTip(item.Caption);
            if (!item.Create)
                entry->setFlags(Qt::NoItemFlags);
        }
        // One click runs an item, and so does Enter. A style that activates on a single click sends both
        // signals for one click: the first opens the screen and hides the list, and the second finds it hidden.
        const auto run = [this, group, list](QListWidgetItem* entry) {
            if (!list->isVisible() || !(entry->flags() & Qt::ItemIsEnabled))
                return;
            const MenuItem& item = Menu_.Groups[group].Items[list->row(entry)];
            Guard(this, [&] { Open(item); });
        };
        connect(list, &QListWidget::itemClicked, this, run);
        connect(list, &QListWidget::itemActivated, this, run);
        bar->addWidget(button);
        bar->addWidget(list, 1);
        GroupButtons_.push_back(button);
        Lists_.push_back(list);
    }

    // The width of the longest caption, that of the reports (Thai has no spaces at which to wrap it), alike in every
    // menu. The bar shows only beside the menu's picture, never beside a screen.
    ItemBar_->setFixedWidth(250);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelMain_, 1);
    layout->addWidget(ItemBar_);
    ShowGroup(Menu_.OpenGroup);
}

MenuFrame::~MenuFrame() = default;

void MenuFrame::ShowGroup(int group)
{
    Group_ = group;
    for (int index = 0; index < int(Lists_.size()); ++index) {
        Lists_[index]->setVisible(index == group);
        GroupButtons_[index]->setChecked(index == group);
    }
    // The keys carry on in the list shown, from its first item that can run.
    QListWidget* list = Lists_[group];
    if (!list->currentItem())
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->flags() & Qt::ItemIsEnabled) {
                list->setCurrentRow(row);
                break;
            }
    if (isVisible())
        list->setFocus();
}

void MenuFrame::ShowFrame(int)
{
    Fill(parentWidget());
    CloseChild();
    ItemBar_->show();
    SubFrame_ = new PicturePage(Host(), Menu_.Picture, PanelMain_);
    SubFrame_->ShowFrame(0);
    Host().SetNavigatorData(nullptr);
    // A menu opened from the keyboard goes on from the keyboard.
    for (QListWidget* list : Lists_)
        if (list->isVisibleTo(ItemBar_))
            list->setFocus();
}

void MenuFrame::Open(const MenuItem& item)
{
    CloseChild();
    Host().SetModuleCaption(item.Caption);
    if (!item.Create)
        return;
    SubFrame_ = item.Create(Host(), PanelMain_);
    // A screen that overrides ShowFrame sees only the levels it is shown at.
    const int permit = item.Type == MenuItem::Everyone ? 0 : Dm().GetPermit(item.Code);
    SubFrame_->ShowFrame(SubFrame_->ShownLevel(permit));
    // A screen that chose no control of its own to start in starts in its first, not in the menu's buttons.
    if (QWidget* focused = window()->focusWidget(); !focused || !SubFrame_->isAncestorOf(focused))
        for (QWidget* next = SubFrame_->nextInFocusChain(); next != SubFrame_; next = next->nextInFocusChain())
            if (SubFrame_->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
                next->isVisibleTo(SubFrame_)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
}

const MenuItem* MenuFrame::Find(int code) const
{
    for (const MenuGroup& group : Menu_.Groups)
        for (const MenuItem& item : group.Items)
            if (item.Code == code)
                return &item;
    return nullptr;
}

Frame* MenuFrame::Showing() const
{
    return SubFrame_ && SubFrame_->IsShowing() ? SubFrame_ : nullptr;
}

void MenuFrame::FindData()
{
    if (Frame* frame = Showing())
        frame->FindData();
}

void MenuFrame::InsertData()
{
    if (Frame* frame = Showing())
        frame->InsertData();
}

void MenuFrame::EditData()
{
    if (Frame* frame = Showing())
        frame->EditData();
}

void MenuFrame::DeleteData()
{
    if (Frame* frame = Showing())
        frame->DeleteData();
}

void MenuFrame::FrameKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (Frame* frame = Showing())
        frame->FrameKeyDown(key, modifiers);
}

void MenuFrame::AskSave()
{
    if (SubFrame_)
        SubFrame_->AskSave();
}

void MenuFrame::CloseChild()
{
    if (!SubFrame_)
        return;
    // The navigator lets go of the screen's data first. The screen's own CloseChild is not called: freeing it frees
    // what it hosts.
    Host().SetNavigatorData(nullptr);
    ForgetStyleOfParts(SubFrame_);
    delete std::exchange(SubFrame_, nullptr);
    ItemBar_->hide();
}

} // namespace pelorin
