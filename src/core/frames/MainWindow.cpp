#include "core/frames/MainWindow.h"

#include "core/frames/MenuFrame.h"
#include "core/frames/PicturePage.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace pelorin {
namespace {

const char* const Style =
    "MainWindow, #PanelMain { background: #44484F; }"
    "#PanelTop { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5B616B, stop:1 #393D43);"
    " border-bottom: 1px solid #2C2F34; }"
    "#PanelBottom { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4E535C, stop:1 #34373C);"
    " border-top: 1px solid #2C2F34; }"
    "#LabelSystemName { color: white; font-weight: bold; }"
    "#LabelModuleName { color: #FFCD4A; }"
    "#PanelTop QPushButton { color: white; min-width: 100px; min-height: 26px; padding: 0 10px;"
    " border: 1px solid #2C2F34; border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    " stop:0 #6A717C, stop:1 #4A4F58); }"
    "#PanelTop QPushButton:hover { background: #737A86; }"
    "#PanelTop QPushButton:focus { border-color: #FFCD4A; }"
    "#PanelTop QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3F86CF,"
    " stop:1 #2A5F99); }"
    "QToolButton { border: 1px solid transparent; border-radius: 4px; }"
    "QToolButton:hover { background: #5E6570; border-color: #2C2F34; }"
    "QToolButton:pressed { background: #2F6FAF; }"
    "QToolButton:focus { border-color: #FFCD4A; }"
    "#BtnClose:hover { background: #C8453C; }";

/// Where the window's place is kept among the user's settings: its size and place when not maximised, and whether
/// it was.
const char* const PlaceKey = "Window/Place";
const char* const MaximisedKey = "Window/Maximised";

/// Where the group that a menu showed when it was left is kept, by the menu's place.
QString GroupKey(int menu)
{
    return QString("Menu/Group%1").arg(menu);
}

/// The navigator's buttons go by the names that the screens and their tests know.
const std::pair<NavigatorButton, const char*> NavigatorNames[] = {
    {NavigatorButton::First, "DBNavigator1First"},   {NavigatorButton::Prior, "DBNavigator1Prior"},
    {NavigatorButton::Next, "DBNavigator2Next"},     {NavigatorButton::Last, "DBNavigator2Last"},
    {NavigatorButton::Insert, "DBNavigator2Insert"}, {NavigatorButton::Edit, "DBNavigator2Edit"},
    {NavigatorButton::Delete, "DBNavigator2Delete"}, {NavigatorButton::Post, "DBNavigator2Post"},
    {NavigatorButton::Cancel, "DBNavigator2Cancel"},
};

} // namespace

MainWindow::MainWindow(const Catalogue& catalogue, QWidget* parent) : QWidget(parent), Catalogue_(catalogue)
{
    setObjectName("FormMain");
    setWindowTitle(SystemName);
    setWindowIcon(QIcon(":/art/logo.svg"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Style);
    setMinimumSize(800, 600);
    resize(800, 600);

    PanelMain_ = new QWidget(this);
    PanelMain_->setObjectName("PanelMain");
    PanelMain_->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeTitleBar());
    layout->addWidget(PanelMain_, 1);
    layout->addWidget(MakeBottomBar());

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ShowAbout();
}

MainWindow::~MainWindow()
{
    // A frame left to the children's destruction would outlive the navigator that may hold its data.
    SetNavigatorData(nullptr);
    delete std::exchange(MenuFrame_, nullptr);
}

QToolButton* MainWindow::TitleButton(const char* name, const char* art, const char* hint, QSize size)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(QIcon(QString(":/art/%1.svg").arg(art)));
    button->setIconSize({14, 14});
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    DropsTyped(button);
    return button;
}

QWidget* MainWindow::MakeTitleBar()
{
    TitleBar_ = new QWidget;
    TitleBar_->setObjectName("PanelTop");
    TitleBar_->setAttribute(Qt::WA_StyledBackground);
    TitleBar_->installEventFilter(this);

    auto* logo = new QLabel;
    logo->setPixmap(QIcon(":/art/logo.svg").pixmap(36, 36));
    logo->setFixedSize(40, 40);
    auto* systemName = new QLabel(SystemName);
    systemName->setObjectName("LabelSystemName");
    ModuleName_ = new QLabel;
    ModuleName_->setObjectName("LabelModuleName");
    for (QLabel* label : {logo, systemName, ModuleName_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    names->addWidget(systemName);
    names->addWidget(ModuleName_, 1);

    MenuButtons_ = new QButtonGroup(this);
    MenuButtons_->setExclusive(true);
    auto* menus = new QHBoxLayout;
    menus->setSpacing(6);
    for (int index = 0; index < int(Catalogue_.size()); ++index) {
        auto* button = new QPushButton(Catalogue_[index].Caption);
        button->setObjectName(QString("BtnMenu%1").arg(index + 1));
        button->setCheckable(true);
        // Tab reaches the pressed one and the arrows the others, as in a row of tabs (see eventFilter); a click
        // leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        // Leaving a screen asks about its own data; a code typed and not looked up is no command of it.
        DropsTyped(button);
        MenuButtons_->addButton(button, index);
        menus->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (!Guard(this, [&] { OpenMenu(index); }) && CurrentMenu())
                // The switch was stopped: the button of the menu that stays is the pressed one.
                MenuButtons_->button(MenuIndex_)->setChecked(true);
        });
    }
    menus->addStretch();

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 4, 0, 4);
    texts->setSpacing(4);
    texts->addLayout(names);
    texts->addLayout(menus);

    QToolButton* minimise = TitleButton("BtnMin", "minimise", "ย่อโปรแกรม", {28, 20});
    MaxButton_ = TitleButton("BtnMax", "maximise", "เต็มหน้าจอ", {28, 20});
    QToolButton* close = TitleButton("BtnClose", "close", "ปิดโปรแกรม", {44, 20});
    connect(minimise, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(MaxButton_, &QToolButton::clicked, this, [this] { isMaximized() ? showNormal() : showMaximized(); });
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    auto* corner = new QHBoxLayout;
    corner->setSpacing(2);
    corner->addWidget(minimise);
    corner->addWidget(MaxButton_);
    corner->addWidget(close);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 2, 0, 0);
    right->addLayout(corner);
    right->addStretch();

    auto* layout = new QHBoxLayout(TitleBar_);
    layout->setContentsMargins(10, 0, 4, 0);
    layout->setSpacing(10);
    layout->addWidget(logo, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addLayout(right);
    return TitleBar_;
}

QWidget* MainWindow::MakeBottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName("PanelBottom");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* find = CommandButton(new QToolButton);
    find->setObjectName("BtnFind");
    find->setToolTip("ค้นหาข้อมูล  F5");
    find->setIcon(QIcon(":/art/find.svg"));
    find->setIconSize({32, 32});
    find->setFixedSize(46, 46);
    OnSignal(find, &QToolButton::clicked, this, [this] {
        if (MenuFrame_)
            MenuFrame_->FindData();
    });
    Navigator_ = new pelorin::Navigator;
    for (const auto& [button, name] : NavigatorNames)
        Navigator_->ButtonOf(button)->setObjectName(name);
    // The find button stands between Prior and Next.
    static_cast<QBoxLayout*>(Navigator_->layout())->insertWidget(2, find);
    Navigator_->BeforeAction = [this](NavigatorButton button) {
        if (!MenuFrame_)
            return;
        if (button == NavigatorButton::Insert)
            MenuFrame_->InsertData();
        else if (button == NavigatorButton::Edit)
            MenuFrame_->EditData();
        else if (button == NavigatorButton::Delete)
            MenuFrame_->DeleteData();
    };
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addStretch();
    layout->addWidget(Navigator_);
    layout->addStretch();
    return bar;
}

void MainWindow::ShowAbout()
{
    SetModuleCaption(VersionText);
    MenuFrame_ = new PicturePage(*this, ":/art/about.svg", PanelMain_);
    MenuFrame_->setObjectName("FrameAbout");
    MenuFrame_->ShowFrame(0);
}

MenuFrame* MainWindow::CurrentMenu() const
{
    return dynamic_cast<MenuFrame*>(MenuFrame_);
}

QString MainWindow::ModuleCaption() const
{
    return ModuleName_->text();
}

void MainWindow::CloseFrame()
{
    if (!MenuFrame_)
        return;
    MenuFrame_->AskSave();
    MenuFrame_->CloseChild();
    SetNavigatorData(nullptr);
    delete std::exchange(MenuFrame_, nullptr);
}

void MainWindow::OpenMenu(int index)
{
    // A menu opens again at the group used last, as the registrar left it, in this run or the one before.
    KeepGroup();
    CloseFrame();
    const Menu& menu = Catalogue_.at(index);
    MenuButtons_->button(index)->setChecked(true);
    MenuIndex_ = index;
    SetModuleCaption(menu.Caption);
    // The menu is current before it shows, because its pages and screens find their panel through it.
    auto* opened = new MenuFrame(*this, menu, PanelMain_);
    MenuFrame_ = opened;
    bool kept = false;
    const int group = UserSettings().value(GroupKey(index)).toInt(&kept);
    if (kept && group >= 0 && group < int(menu.Groups.size()))
        opened->ShowGroup(group);
    MenuFrame_->ShowFrame(0);
}

void MainWindow::KeepGroup()
{
    if (const MenuFrame* shown = CurrentMenu())
        UserSettings().setValue(GroupKey(MenuIndex_), shown->ShownGroup());
}

void MainWindow::SetModuleCaption(const QString& caption)
{
    ModuleName_->setText(caption);
}

void MainWindow::SetNavigatorData(DataSet* data)
{
    // What one screen switched off does not carry over to the next.
    for (const NavigatorButton button : pelorin::Navigator::AllButtons)
        Navigator_->SetAllowed(button, true);
    Navigator_->SetData(data);
}

void MainWindow::EnableNavigatorButton(NavigatorButton button, bool enabled)
{
    Navigator_->SetAllowed(button, enabled);
}

QWidget* MainWindow::ContentPanel()
{
    QWidget* panel = MenuFrame_ ? MenuFrame_->ScreenPanel() : nullptr;
    return panel ? panel : PanelMain_;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keys are watched where the window system delivers them, so that each is seen once, before any control.
    if (!KeysWatched_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        KeysWatched_ = true;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto keyDown = [&] {
            if (MenuFrame_)
                MenuFrame_->FrameKeyDown(key->key(), key->modifiers());
        };
        // F5 is a command, as the find button is: what is typed is taken first, and a text that names nothing keeps
        // the key from the screen.
        if (key->key() == Qt::Key_F5)
            return !RunCommand(this, keyDown);
        Guard(this, keyDown);
        return false;
    }
    if (event->type() == QEvent::KeyPress && MenuButtons_->id(qobject_cast<QAbstractButton*>(watched)) >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const int count = int(MenuButtons_->buttons().size());
            const int from = MenuButtons_->id(static_cast<QAbstractButton*>(watched));
            QAbstractButton* next = MenuButtons_->button((from + (key == Qt::Key_Right ? 1 : count - 1)) % count);
            next->click();
            // The menu opened takes the focus for its list; the arrows go on along the row.
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (watched == TitleBar_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Dragging_ = windowState() == Qt::WindowNoState;
            DragFrom_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pos();
            break;
        case QEvent::MouseMove:
            if (Dragging_)
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - DragFrom_);
            break;
        case QEvent::MouseButtonRelease: Dragging_ = false; break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        MaxButton_->setToolTip(isMaximized() ? "ขนาดต้นฉบับ" : "เต็มหน้าจอ");
        MaxButton_->setIcon(QIcon(isMaximized() ? ":/art/restore.svg" : ":/art/maximise.svg"));
    }
}

void MainWindow::RestorePlace()
{
    UserSettings settings;
    const QRect kept = settings.value(PlaceKey).toRect();
    const QScreen* screen = kept.isValid() ? QGuiApplication::screenAt(kept.center()) : nullptr;
    if (!screen && kept.isValid())
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // A place kept on a larger screen, or on one that is gone, is brought within the screen.
        const QRect room = screen->availableGeometry();
        const QSize size = kept.size().boundedTo(room.size()).expandedTo(minimumSize());
        const QPoint corner(std::clamp(kept.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                            std::clamp(kept.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        setGeometry(QRect(corner, size));
    }
    if (settings.value(MaximisedKey).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    KeepGroup();
    // The current screen's save question is the only one; a failure there keeps the window open.
    if (!Guard(this, [&] { CloseFrame(); })) {
        event->ignore();
        return;
    }
    UserSettings settings;
    settings.setValue(PlaceKey, isMaximized() || isMinimized() ? normalGeometry() : geometry());
    settings.setValue(MaximisedKey, isMaximized());
    event->accept();
}

} // namespace pelorin
