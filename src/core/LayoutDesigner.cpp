#include "core/LayoutDesigner.h"

#include "core/DataModule.h"
#include "core/SystemLook.h"
#include "core/frames/FormMasterDialog.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/TypedEntry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace pelorin {

namespace {

const QColor Silver{0xC0, 0xC0, 0xC0};
const QColor SkyBlue{0xA6, 0xCA, 0xF0};
const QColor Yellow{0xFF, 0xCD, 0x4A};

/// The pick dialog of a new layout: the layouts by name. Execute gives the key of the one taken, -1 for none.
class LayoutPickDialog : public FormMasterDialog {
public:
    LayoutPickDialog(const PrintLayout& layout, QWidget* parent)
        : FormMasterDialog(parent, u"เลือกแบบที่จะคัดลอก"_qs), Layout_(layout), QueryPick(Dm().Db(), "QueryPick")
    {
        setObjectName(layout.PickDialog);
        resize(235, 260);
        QueryPick.SetSql(
            QString("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE Thai").arg(layout.Key, layout.NameField, layout.Table));
        QueryPick.SetReadOnly(true);
        Content_ = new QWidget(this);
        GridPick = Named(new Grid(QueryPick, {{layout.NameField, layout.ListCaption, 100}}), "GridPick");
        GridPick->SetReadOnly(true);
        GridPick->SetAppending(false);
        GridPick->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* column = new QVBoxLayout(Content_);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(GridPick);
        Body()->addWidget(Content_, 1);
        auto* ok = AddButton("BtnOk", u"ตกลง"_qs);
        auto* cancel = AddButton("BtnCancel", u"ยกเลิก"_qs);
        OnSignal(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
        OnSignal(GridPick, &QAbstractItemView::doubleClicked, this, [this] { BtnOkClick(); });
        connect(cancel, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    }
    ~LayoutPickDialog() override { delete Content_; }

    int Execute()
    {
        Result_ = -1;
        if (!QueryPick.IsOpen())
            QueryPick.Open();
        exec();
        return Result_;
    }

private:
    void BtnOkClick()
    {
        // With no layout to copy there is nothing to take, and the dialog stays.
        if (QueryPick.IsEmpty())
            return;
        Result_ = QueryPick[Layout_.Key].AsInt();
        accept();
    }

    const PrintLayout& Layout_;
    DataSet QueryPick;
    QWidget* Content_;
    Grid* GridPick;
    int Result_ = -1;
};

} // namespace

/// An item on the mock page: its caption centred on silver, sky blue while it is selected. A click selects it beside
/// those selected, and leaves it selected when it is; Ctrl and a click let a selected item go.
class LayoutLabel : public QLabel {
public:
    LayoutLabel(const LayoutItem& item, QWidget* panel) : QLabel(item.Caption, panel), Item(item)
    {
        setObjectName(item.Name);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        resize(item.Size);
        setToolTip(item.Caption);
        // A caption wider than its item is set smaller, so that it reads whole.
        QFont small = font();
        while (small.pointSizeF() > 6 && QFontMetrics(small).horizontalAdvance(item.Caption) > item.Size.width() - 2)
            small.setPointSizeF(small.pointSizeF() - 0.5);
        setFont(small);
        Select(false);
    }

    void Select(bool selected)
    {
        Selected = selected;
        QPalette look = palette();
        look.setColor(QPalette::Window, selected ? SkyBlue : Silver);
        look.setColor(QPalette::WindowText, Qt::black);
        setPalette(look);
    }

    /// A click; `letGo` when it asks to let a selected item go.
    std::function<void(bool letGo)> Pressed;
    const LayoutItem& Item;
    bool Selected = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (Pressed)
            Pressed(event->modifiers() & Qt::ControlModifier);
    }
};

namespace {

/// The mock page: white panels for the parts of the printed page. It takes the arrow keys while it has the focus,
/// and Tab and Shift+Tab go from item to item.
class MockPage : public QWidget {
public:
    /// A step of the arrow keys: a pixel, or with Shift a millimetre.
    std::function<void(int, int, bool)> Arrow;
    std::function<void()> Escape;
    /// Tab and Shift+Tab: false leaves them to move the focus on.
    std::function<bool(int)> Cycle;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && Cycle(key == Qt::Key_Tab ? 1 : -1))
                return true;
        }
        return QWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Left: return Arrow(-1, 0, shift);
        case Qt::Key_Right: return Arrow(1, 0, shift);
        case Qt::Key_Up: return Arrow(0, -1, shift);
        case Qt::Key_Down: return Arrow(0, 1, shift);
        case Qt::Key_Escape: return Escape();
        default: QWidget::keyPressEvent(event);
        }
    }
};

/// How far a rectangle stands outside an area, in pixels along both axes; 0 inside.
int Overshoot(const QRect& rect, const QSize& area)
{
    return std::max(0, -rect.left()) + std::max(0, rect.right() - (area.width() - 1)) + std::max(0, -rect.top()) +
           std::max(0, rect.bottom() - (area.height() - 1));
}

QToolButton* ArrowButton(const char* name, Qt::ArrowType arrow, const QString& hint)
{
    auto* button = CommandButton(Named(new QToolButton, name));
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setFixedSize(28, 22);
    button->setStyleSheet("QToolButton { background: #C0C0C0; border: 1px solid #2E3137; border-radius: 3px; }"
                          "QToolButton:hover { background: #A6CAF0; } QToolButton:pressed { background: #7FA9D6; }");
    return button;
}

} // namespace

LayoutDesigner::LayoutDesigner(Shell& shell, const PrintLayout& layout, QWidget* parent)
    : Frame(shell, parent), Layout_(layout), QueryLayout(Dm().Db(), "Query" + layout.Key.chopped(2)),
      QueryMaster(Dm().Db(), "QueryMaster")
{
    setObjectName(layout.FrameName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QString("#%1 { background: #44484F; } #%1 #PanelLeft QLabel { color: white; }").arg(layout.FrameName));
    QueryLayout.SetSql(QString("SELECT * FROM %1 ORDER BY %2 COLLATE Thai").arg(layout.Table, layout.NameField));
    QueryMaster.SetSql(QString("SELECT * FROM %1 WHERE %2 = :Id").arg(layout.Table, layout.Key));
    QueryMaster.SetReadOnly(true);
    for (const LayoutSetting& setting : layout.Settings)
        if (setting.Field == "Form")
            QueryLayout.SetDefault("Form", setting.Standard);

    for (auto* event :
         {&QueryLayout.AfterOpen, &QueryLayout.AfterScroll, &QueryLayout.AfterPost, &QueryLayout.AfterCancel})
        *event += [this](DataSet&) {
            LoadPositions();
            ShowForm();
        };
    // A layout posted by ✓ is done with: a Tab and an arrow after it move nothing until an item is chosen again. A
    // post on the way to another layout keeps the selection, for the next layout's items.
    QueryLayout.AfterPost += [this](DataSet&) {
        Posted_ = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(Posted_, false)) {
                ClearSelected();
                JustPosted_ = true;
            }
        });
    };
    QueryLayout.AfterScroll += [this](DataSet&) { Posted_ = false; };
    QueryLayout.BeforePost += [this](DataSet& data) {
        SavePositions();
        Dm().Stamp(data);
    };
    QueryLayout.AfterInsert += [this](DataSet& data) {
        // With every layout deleted there is none to copy: the new one starts from the standard places.
        if (Dm().Db().Scalar(QString("SELECT COUNT(*) FROM %1").arg(Layout_.Table)).AsInt() == 0) {
            CopyFromMaster(0);
            return;
        }
        LayoutPickDialog pick(Layout_, this);
        const int master = pick.Execute();
        // A pick cancelled, or a key of 0, leaves no new row: a layout is only ever a copy.
        if (master <= 0) {
            data.Cancel();
            return;
        }
        CopyFromMaster(master);
    };
    QueryLayout.Changed.Add(this, [this](const DataChange& change) {
        if (change.What == DataChange::Value && change.Field.compare("Form", Qt::CaseInsensitive) == 0)
            ShowForm();
        if (change.What == DataChange::State) {
            JustPosted_ = JustPosted_ && !QueryLayout.IsEditing();
            KeepKeysOnPage();
        }
    });

    Body_ = new QWidget(this);
    auto* halves = new QHBoxLayout(Body_);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(6);
    halves->addWidget(MakeLeft());
    halves->addWidget(MakePage(), 1);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(7, 0, 7, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(Strip("PanelTop", 10));
    layoutBox->addWidget(Body_, 1);
    layoutBox->addWidget(Strip("PanelBottom", 7));
}

LayoutDesigner::~LayoutDesigner()
{
    // The grid and the editors hold on to the data set; they go first.
    delete Body_;
}

QWidget* LayoutDesigner::MakeLeft()
{
    auto* left = Named(new QWidget, "PanelLeft");
    left->setFixedWidth(Layout_.Settings.empty() ? 171 : 200);

    auto* pad = Named(new QWidget, "PanelArrows");
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(2);
    struct Step {
        const char* Name;
        Qt::ArrowType Arrow;
        const char16_t* Hint;
        int Row, Column, Dx, Dy;
    };
    const Step steps[] = {
        {"BtnUp", Qt::UpArrow, u"เลื่อนตำแหน่งขึ้น 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 0, 1, 0, -1},
        {"BtnLeft", Qt::LeftArrow, u"เลื่อนตำแหน่งไปทางซ้าย 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 1, 0, -1, 0},
        {"BtnRight", Qt::RightArrow, u"เลื่อนตำแหน่งไปทางขวา 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 1, 2, 1, 0},
        {"BtnDown", Qt::DownArrow, u"เลื่อนตำแหน่งลง 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 2, 1, 0, 1}};
    for (const Step& step : steps) {
        QToolButton* button = ArrowButton(step.Name, step.Arrow, QString::fromUtf16(step.Hint));
        button->setAutoRepeat(true);
        OnSignal(button, &QToolButton::clicked, this, [this, step] {
            if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
                MoveSelectedMillimetre(step.Dx, step.Dy);
            else
                MoveSelected(step.Dx, step.Dy);
        });
        grid->addWidget(button, step.Row, step.Column);
    }
    auto* cancel = ArrowButton("BtnCancel", Qt::NoArrow, u"ยกเลิกการเลือก"_qs);
    cancel->setText(u"✕"_qs);
    OnSignal(cancel, &QToolButton::clicked, this, [this] { ClearSelected(); });
    grid->addWidget(cancel, 1, 1);

    GridLayout = Named(new Grid(QueryLayout, {{Layout_.NameField, Layout_.ListCaption, 100}}),
                       qPrintable("Grid" + Layout_.Key.chopped(2)));
    GridLayout->setMinimumHeight(60);
    LabeRecordCoun = Named(new QLabel("0/0"), "LabeRecordCoun");
    GridLayout->ShowCounterIn(LabeRecordCoun);
    auto* count = new QHBoxLayout;
    count->addWidget(Named(new QLabel(u"จำนวน"_qs), "LabeRecordCountTitle"));
    count->addWidget(LabeRecordCoun, 1, Qt::AlignCenter);
    count->addWidget(new QLabel(u"รายการ"_qs));

    LabelMessage = Named(new QLabel, "LabelMessage");
    LabelMessage->setWordWrap(true);
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->setStyleSheet(QString("color: %1;").arg(Yellow.name()));
    LabelMessage->hide();

    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 6, 0, 0);
    LabelPosition = Named(new QLabel, "LabelPosition");
    LabelPosition->setWordWrap(true);
    LabelPosition->setAlignment(Qt::AlignHCenter);
    LabelPosition->setStyleSheet("color: white;");
    column->addWidget(pad, 0, Qt::AlignHCenter);
    column->addWidget(LabelPosition);
    column->addWidget(LabelMessage);
    column->addWidget(GridLayout, 1);
    column->addLayout(count);
    if (!Layout_.Settings.empty())
        column->addWidget(MakeSettings());
    return left;
}

QWidget* LayoutDesigner::MakeSettings()
{
    auto* panel = Named(new QWidget, "PanelParams");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // The form and the name take a row each; the five numbers stand two to a row.
    int row = 0, column = 0;
    for (const LayoutSetting& setting : Layout_.Settings) {
        if (setting.Field == "Form") {
            DBEForm = Named(new RadioGroup({{u"ประถม"_qs, 0}, {u"มัธยม"_qs, 1}}, &QueryLayout, "Form", 2), "DBEForm");
            QPalette white = DBEForm->palette();
            white.setColor(QPalette::WindowText, Qt::white);
            DBEForm->setPalette(white);
            grid->addWidget(new QLabel(setting.Caption), row, 0);
            grid->addWidget(DBEForm, row++, 1, 1, 3);
            grid->addWidget(new QLabel(u"ชื่อแบบ"_qs), row, 0);
            grid->addWidget(Named(new TextBox(&QueryLayout, Layout_.NameField), "DBEPP3Name"), row++, 1, 1, 3);
            continue;
        }
        auto* box = Named(new NumberBox(&QueryLayout, setting.Field), qPrintable("DBE" + setting.Field));
        box->setFixedWidth(44);
        grid->addWidget(new QLabel(setting.Caption), row, column);
        grid->addWidget(box, row, column + 1);
        column = column == 0 ? 2 : 0;
        row += column == 0;
    }
    auto* note = Named(new QLabel(u"หมายเหตุ :\nควรตั้งขอบบน และขอบซ้ายให้ได้\nตำแหน่งที่ใกล้เคียงมากที่สุด\nแล้วจึงปรับตำแหน่งอื่นๆ"_qs),
                       "LabelNote");
    grid->addWidget(note, row + 1, 0, 1, 4);
    return panel;
}

QWidget* LayoutDesigner::MakePage()
{
    auto* page = new MockPage;
    Page_ = page;
    page->setObjectName("MockPage");
    page->setFixedSize(Layout_.Page);
    page->setFocusPolicy(Qt::StrongFocus);
    page->setToolTip(u"คลิกเลือกรายการ แล้วเลื่อนด้วยปุ่มลูกศร ทีละ 1 ตำแหน่ง หรือกด Shift ค้างไว้ ทีละ 1 มม."_qs);
    page->Arrow = [this](int dx, int dy, bool shift) {
        Guard(this, [=, this] { shift ? MoveSelectedMillimetre(dx, dy) : MoveSelected(dx, dy); });
    };
    page->Escape = [this] { ClearSelected(); };
    // Right after ✓ the work is done: Tab leaves the page, as it does anywhere else, instead of choosing an item.
    page->Cycle = [this](int step) {
        if (std::exchange(JustPosted_, false))
            return false;
        SelectNext(step);
        return true;
    };
    for (const LayoutSection& section : Layout_.Sections) {
        auto* panel = Named(new QWidget(page), qPrintable(section.Panel));
        panel->setGeometry(section.Area);
        panel->setAutoFillBackground(true);
        QPalette white = panel->palette();
        white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(white);
        if (!section.Caption.isEmpty()) {
            auto* caption = new QLabel(section.Caption, panel);
            caption->setStyleSheet("color: red;");
            caption->move(2, 0);
        }
        for (const LayoutItem& item : section.Items) {
            auto* label = new LayoutLabel(item, panel);
            label->Pressed = [this, label, page](bool letGo) {
                // A second click on an item being moved keeps it: the arrows go on moving it.
                if (!label->Selected || letGo)
                    Toggle(label->Item.Name);
                page->setFocus();
            };
            Labels_[item.Name] = label;
        }
    }
    auto* scroll = Named(new QScrollArea, "ScrollBox");
    scroll->setWidget(page);
    scroll->setWidgetResizable(false);
    scroll->setStyleSheet("QScrollArea { background: #5A5F68; border: none; }");
    return scroll;
}

void LayoutDesigner::MakeReadOnly()
{
    QueryLayout.SetReadOnly(true);
    GridLayout->SetReadOnly(true);
    GridLayout->SetAppending(false);
}

void LayoutDesigner::OpenData()
{
    if (!QueryLayout.IsOpen())
        QueryLayout.Open();
    LoadPositions();
    ShowForm();
}

Record LayoutDesigner::CurrentRow() const
{
    if (!QueryLayout.IsOpen() || QueryLayout.Position() < 0)
        return {};
    NamedValues values;
    const auto take = [&](const QString& field) {
        if (QueryLayout.HasField(field))
            values.push_back({field, QueryLayout[field]});
    };
    for (const LayoutItem* item : Layout_.Items())
        for (const char* end : {"L", "T"})
            take(item->Name + end);
    for (const LayoutSetting& setting : Layout_.Settings)
        take(setting.Field);
    return Record(values);
}

void LayoutDesigner::LoadPositions()
{
    const StoredLayout stored(Layout_, CurrentRow());
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            Place(item.Name, stored.Place(item.Name) + section.Shift);
    Say({});
    ShowPosition();
}

void LayoutDesigner::SavePositions()
{
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items) {
            const QPoint place = Places_.at(item.Name) - section.Shift;
            QueryLayout.Set(item.Name + "L", place.x());
            QueryLayout.Set(item.Name + "T", place.y());
        }
}

void LayoutDesigner::MoveSelectedMillimetre(int dx, int dy)
{
    const QString first = FirstSelected();
    if (first.isEmpty())
        return MoveSelected(dx, dy);
    // Pixels are 0.26 mm: the step takes the first item selected to the pixel nearest its place a millimetre on, so
    // that the place shown moves by a millimetre, to within the quarter millimetre that a pixel allows.
    const QPoint from = Places_.at(first);
    const auto step = [](int pixels, int direction) {
        if (direction == 0)
            return 0;
        const double mm = std::round(pixels * 254.0 / 96) / 10 + direction;
        return int(std::lround(mm * 96 / 25.4)) - pixels;
    };
    MoveSelected(step(from.x(), dx), step(from.y(), dy));
}

QString LayoutDesigner::FirstSelected() const
{
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            if (Labels_.at(item.Name)->Selected)
                return item.Name;
    return {};
}

void LayoutDesigner::MoveSelected(int dx, int dy)
{
    // Nothing chosen, nothing to move: the row is not put into edit behind the user's back.
    if (FirstSelected().isEmpty()) {
        Say("คลิกเลือกรายการที่จะเลื่อนก่อน หรือกด Tab ที่หน้ากระดาษเพื่อเลือกทีละรายการ");
        return;
    }
    if (!QueryLayout.IsEditing())
        QueryLayout.Edit();
    // The row was a new one whose pick was cancelled: nothing is left to move.
    if (!QueryLayout.IsEditing())
        return;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items) {
            const LayoutLabel* label = Labels_.at(item.Name);
            if (!label->Selected)
                continue;
            // An item stored off its panel (an older version's layout may hold one) stands at the panel's edge, and
            // any step that brings it nearer goes.
            const QRect now(Places_.at(item.Name), label->size());
            const int over = Overshoot(now.translated(dx, dy), section.Area.size());
            if (over > 0 && over >= Overshoot(now, section.Area.size())) {
                Say(QString("เลื่อน \"%1\" ต่อไปไม่ได้ เพราะจะพ้นขอบหน้ากระดาษ: ไม่มีรายการใดถูกเลื่อน "
                            "โปรดเลื่อนไปทางอื่น หรือยกเลิกการเลือกรายการนี้")
                        .arg(item.Caption));
                return;
            }
        }
    for (auto& [name, label] : Labels_)
        if (label->Selected)
            Place(name, Places_.at(name) + QPoint(dx, dy));
    // The pending row follows the items at once, so that moving to another layout keeps the moves.
    SavePositions();
    Say({});
    ShowPosition();
}

void LayoutDesigner::ClearSelected()
{
    for (auto& [name, label] : Labels_)
        label->Select(false);
    Say({});
    ShowPosition();
}

void LayoutDesigner::Place(const QString& item, const QPoint& place)
{
    Places_[item] = place;
    LayoutLabel* label = Labels_.at(item);
    const QSize area = label->parentWidget()->size();
    label->move(std::clamp(place.x(), 0, std::max(0, area.width() - label->width())),
                std::clamp(place.y(), 0, std::max(0, area.height() - label->height())));
}

void LayoutDesigner::SelectNext(int step)
{
    std::vector<QString> order;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            if (Labels_.at(item.Name)->isVisibleTo(Page_))
                order.push_back(item.Name);
    if (order.empty())
        return;
    // From the last item selected in the page's order, or before the first when none is.
    int from = step > 0 ? -1 : int(order.size());
    for (int at = 0; at < int(order.size()); ++at)
        if (Labels_.at(order[at])->Selected)
            from = at;
    const int next = (from + step + int(order.size())) % int(order.size());
    for (auto& [name, label] : Labels_)
        label->Select(false);
    Toggle(order[next]);
}

void LayoutDesigner::KeepKeysOnPage()
{
    // The pencil takes the focus to the navigator, or leaves it on the list: with items selected, the arrow keys go
    // on moving them. After the post (✓) the work is done: the keys go where the focus went. A text being typed
    // keeps its keys.
    if (FirstSelected().isEmpty() || !QueryLayout.IsEditing())
        return;
    QTimer::singleShot(0, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (focus && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)) &&
            Body_->isAncestorOf(focus))
            return;
        if (isVisible())
            Page_->setFocus(Qt::OtherFocusReason);
    });
}

void LayoutDesigner::ShowPosition()
{
    QStringList selected;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            if (Labels_.at(item.Name)->Selected)
                selected << item.Name;
    if (selected.size() != 1) {
        LabelPosition->setText(selected.isEmpty() ? QString() : QString("เลือกไว้ %1 รายการ").arg(selected.size()));
        LabelPosition->setVisible(!selected.isEmpty());
        return;
    }
    const LayoutItem* item = nullptr;
    QPoint shift;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& candidate : section.Items)
            if (candidate.Name == selected.front()) {
                item = &candidate;
                shift = section.Shift;
            }
    // The pixels are the band's, as stored; the millimetres are the paper's, margins and all, as a ruler on the
    // printed stock reads them.
    const QPoint place = Places_.at(item->Name) - shift;
    const QPointF paper = Layout_.OnPaper(StoredLayout(Layout_, CurrentRow()), item->Name, place);
    const auto mm = [](double value) { return QString::number(value, 'f', 1); };
    LabelPosition->setText(QString("%1\nซ้าย %2 px (%3 มม.)\nบน %4 px (%5 มม.)\nวัดจากขอบกระดาษ")
                               .arg(item->Caption)
                               .arg(place.x())
                               .arg(mm(paper.x()))
                               .arg(place.y())
                               .arg(mm(paper.y())));
    LabelPosition->show();
}

QPoint LayoutDesigner::Shown(const QString& item) const
{
    return Labels_.at(item)->pos();
}

bool LayoutDesigner::IsSelected(const QString& item) const
{
    return Labels_.at(item)->Selected;
}

void LayoutDesigner::Toggle(const QString& item)
{
    JustPosted_ = false;
    LayoutLabel* label = Labels_.at(item);
    label->Select(!label->Selected);
    // A selected item stands above the others, so that one moved under another can still be seen and let go.
    if (label->Selected)
        label->raise();
    ShowPosition();
}

void LayoutDesigner::CopyFromMaster(int masterId)
{
    QueryMaster.Close();
    QueryMaster.SetParameter("Id", masterId);
    QueryMaster.Open();
    // A layout deleted since the pick copies as the standard one.
    const StoredLayout master(Layout_, QueryMaster.IsEmpty() ? Record() : QueryMaster.Current());
    QueryMaster.Close();
    QueryLayout.Set(Layout_.NameField, Layout_.NewName);
    for (const LayoutSetting& setting : Layout_.Settings)
        QueryLayout.Set(setting.Field, master.Setting(setting.Field));
    for (const LayoutItem* item : Layout_.Items()) {
        const QPoint place = master.Place(item->Name);
        QueryLayout.Set(item->Name + "L", place.x());
        QueryLayout.Set(item->Name + "T", place.y());
    }
    LoadPositions();
    ShowForm();
}

void LayoutDesigner::ShowForm()
{
    // The primary form prints no certificate numbers; their item hides, and keeps its place and selection.
    if (!DBEForm || !Labels_.contains("LD4"))
        return;
    const Value form = QueryLayout.IsOpen() ? QueryLayout["Form"] : Value();
    Labels_.at("LD4")->setVisible(form.IsNull() || form.AsInt() != 0);
}

void LayoutDesigner::Say(const QString& message)
{
    LabelMessage->setText(message);
    LabelMessage->setVisible(!message.isEmpty());
}

void LayoutDesigner::AskSave()
{
    if (!QueryLayout.IsEditing())
        return;
    FormDialogSaveData question(this);
    if (!question.Execute()) {
        QueryLayout.Cancel();
        return;
    }
    // A refused layout stays on the screen to be mended rather than being lost.
    if (!Guard(this, [this] { QueryLayout.Post(); }))
        throw Abort();
}

Frame* NewCertificateDesigner(Shell& shell, QWidget* owner)
{
    return new LayoutDesigner(shell, CertificateLayout(), owner);
}

Frame* NewGraduateListDesigner(Shell& shell, QWidget* owner)
{
    return new LayoutDesigner(shell, GraduateListLayout(), owner);
}

} // namespace pelorin
