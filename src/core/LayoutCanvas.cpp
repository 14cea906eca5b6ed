#include "core/LayoutDesigner.h"

#include "core/SystemLook.h"
#include "platform/widgets/Guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

// The designer's mock page: its panels and items at true scale, the selection, and the moves by a pixel or a
// millimetre.

namespace pelorin {

namespace {

const QColor Silver{0xC0, 0xC0, 0xC0};
const QColor SkyBlue{0xA6, 0xCA, 0xF0};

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

} // namespace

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

void LayoutDesigner::ShowForm()
{
    // The primary form prints no certificate numbers; their item hides, and keeps its place and selection.
    if (!DBEForm || !Labels_.contains("LD4"))
        return;
    const Value form = QueryLayout.IsOpen() ? QueryLayout["Form"] : Value();
    Labels_.at("LD4")->setVisible(form.IsNull() || form.AsInt() != 0);
}

} // namespace pelorin
