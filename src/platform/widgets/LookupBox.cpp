#include "platform/widgets/LookupBox.h"

#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace pelorin {
namespace {

/// Draws an open list's rows as the completer's own delegate does, the row the keys stand on with the focus, and
/// what the list shows beside each name in a column of its own, after the widest name.
class BesideDelegate : public QItemDelegate {
public:
    explicit BesideDelegate(QAbstractItemView* view) : QItemDelegate(view), View_(view) {}

    /// Where the column beside the names starts, from the row's text.
    int NameWidth = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& shape, const QModelIndex& index) const override
    {
        QStyleOptionViewItem option = shape;
        option.showDecorationSelected = true;
        if (View_->currentIndex() == index)
            option.state |= QStyle::State_HasFocus;
        QItemDelegate::paint(painter, option, index);
        const QString beside = index.data(LookupList::BesideRole).toString();
        if (beside.isEmpty())
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect room = option.rect.adjusted(Margin + NameWidth + Gap(option), 0, -Margin, 0);
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(beside, Qt::ElideRight, room.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QItemDelegate::sizeHint(option, index);
        const QString beside = index.data(LookupList::BesideRole).toString();
        if (!beside.isEmpty())
            size.setWidth(Margin + NameWidth + Gap(option) + option.fontMetrics.horizontalAdvance(beside) + Margin);
        return size;
    }

private:
    QAbstractItemView* View_;
    static constexpr int Margin = 4;
    static int Gap(const QStyleOptionViewItem& option) { return option.fontMetrics.horizontalAdvance("    "); }
};

} // namespace

LookupBox::LookupBox(LookupList& list, DataSet* data, const QString& field, QWidget* parent)
    : QLineEdit(parent), List_(list), Link_(this, [this] { Show(); }), Offered_(new LookupFilter(list, this)),
      Completer_(new QCompleter(Offered_, this)), Button_(CommandButton(new QToolButton(this)))
{
    if (!field.isEmpty())
        setObjectName("DBE" + field);
    // The list narrows itself; the completer only shows it and takes the keys that move within it.
    Completer_->setWidget(this);
    Completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    Completer_->setMaxVisibleItems(12);
    // A click outside the open list closes it and goes on to what it was aimed at, on every platform alike: the box
    // hands it on itself (see eventFilter), where Qt would on some and swallow it on others.
    Completer_->popup()->setAttribute(Qt::WA_NoMouseReplay);
    Completer_->popup()->installEventFilter(this);
    Completer_->popup()->setItemDelegate(new BesideDelegate(Completer_->popup()));
    connect(Completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { Picked(index); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Typed(text); });
    connect(&list, &QAbstractItemModel::modelReset, this, [this] {
        if (!Dirty_)
            setText(List_.NameOf(Key_));
    });

    Button_->setArrowType(Qt::DownArrow);
    Button_->setCursor(Qt::ArrowCursor);
    Button_->setFocusPolicy(Qt::NoFocus);
    Button_->setStyleSheet("QToolButton { border: none; padding: 0; }");
    connect(Button_, &QToolButton::clicked, this, [this] {
        setFocus(Qt::MouseFocusReason);
        if (IsListOpen())
            Completer_->popup()->hide();
        else
            OpenList();
    });
    Link_.Bind(data, field);
    // A name typed and not yet chosen is taken when the box is left and before any command of the window, one whose
    // button takes no focus too.
    Entry_ =
        new TypedEntry(this, [this] { return Commit(); }, {.Untaken = [this] { return Dirty_; }, .OwnKeys = false});
}

LookupBox::~LookupBox()
{
    // Losing the focus while the box goes must write nothing: the data set may be gone already. Its signals are
    // blocked, not cut: those that learn of its end from `destroyed` (Qt's style sheets) still do.
    blockSignals(true);
    Completer_->popup()->removeEventFilter(this);
}

void LookupBox::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    Show();
}

void LookupBox::Show()
{
    if (Link_.IsWriting())
        return;
    if (Link_.Data()) {
        const bool writable = Link_.CanWrite();
        setReadOnly(!writable);
        Button_->setEnabled(writable);
    }
    SetKey(Link_.Read());
}

void LookupBox::SetKey(const Value& key)
{
    Key_ = key;
    Dirty_ = false;
    setText(List_.NameOf(key));
    setCursorPosition(0);
}

bool LookupBox::Choose(const Value& key)
{
    if (Link_.Data() && !Link_.TryWrite(key))
        return false;
    SetKey(key);
    Chosen(key);
    return true;
}

void LookupBox::SetOpenFilter(const QString& listField, std::function<Value()> value)
{
    OpenField_ = listField;
    OpenValue_ = std::move(value);
}

void LookupBox::Typed(const QString& text)
{
    Dirty_ = true;
    if (!IsListOpen()) {
        // The condition is taken once, as the list opens.
        OpenList();
        return;
    }
    Offered_->SetText(text);
    if (Offered_->rowCount() == 0)
        Completer_->popup()->hide();
    // Nothing stands highlighted while typing, so that Enter takes what was typed, not the list's first row.
    Completer_->popup()->setCurrentIndex({});
}

void LookupBox::OpenList()
{
    if (isReadOnly() || !Guard(this, [this] { List_.Need(); }))
        return;
    const Value wanted = OpenValue_ ? OpenValue_() : Value();
    if (wanted.IsNull())
        Offered_->SetCondition({});
    else
        Offered_->SetCondition([this, wanted](int row) { return List_.FieldAt(row, OpenField_) == wanted; });
    Offered_->SetText(Dirty_ ? text() : QString());
    if (Offered_->rowCount() == 0)
        return;
    Completer_->complete(ListRoom());
    // The chosen name stands highlighted when the whole list opens.
    Completer_->popup()->setCurrentIndex({});
    const int row = List_.RowOf(Key_);
    if (!Dirty_ && row >= 0) {
        const QModelIndex offered = Offered_->mapFromSource(List_.index(row));
        const auto* shown = static_cast<QAbstractProxyModel*>(Completer_->completionModel());
        Completer_->popup()->setCurrentIndex(shown->mapFromSource(offered));
    }
}

QRect LookupBox::ListRoom() const
{
    // A short list is as wide as its widest name, however narrow the box (a grid's cell of 32 pixels); a long one,
    // which is searched by typing, takes the box's width rather than measure thousands of names.
    QAbstractItemView* popup = Completer_->popup();
    // The names' column of a list that shows more beside them is as wide as the widest name offered.
    if (auto* rows = dynamic_cast<BesideDelegate*>(popup->itemDelegate())) {
        rows->NameWidth = 0;
        const QFontMetrics metrics = popup->fontMetrics();
        for (int row = 0; row < std::min(Offered_->rowCount(), 500); ++row)
            rows->NameWidth =
                std::max(rows->NameWidth, metrics.horizontalAdvance(Offered_->index(row, 0).data().toString()));
    }
    int wanted = width();
    if (Offered_->rowCount() <= 500)
        wanted = std::max(wanted, popup->sizeHintForColumn(0) + 2 * popup->frameWidth() +
                                      popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    return QRect(0, 0, wanted, height());
}

int LookupBox::WidthForNames(int height) const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = metrics.horizontalAdvance(text());
    if (List_.Count() <= 500)
        for (int row = 0; row < List_.Count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(List_.NameAt(row)));
    // The frame and Qt's own margin of a line's text on both sides, a little air, and the arrow (see resizeEvent).
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return widest + 2 * frame + 2 * 2 + 4 + (height - 2);
}

bool LookupBox::IsListOpen() const
{
    return Completer_->popup()->isVisible();
}

void LookupBox::CloseList(bool take)
{
    const QModelIndex current = Completer_->popup()->currentIndex();
    Completer_->popup()->hide();
    if (take && current.isValid())
        Picked(current);
}

void LookupBox::Picked(const QModelIndex& index)
{
    const auto* shown = static_cast<QAbstractProxyModel*>(Completer_->completionModel());
    const QModelIndex offered = shown->mapToSource(index);
    const QModelIndex row = Offered_->mapToSource(offered);
    if (row.isValid())
        Choose(List_.KeyAt(row.row()));
}

void LookupBox::ListClosed()
{
    // The narrowing holds only while the list is open, so that every box shows its name from the whole list.
    Offered_->SetCondition({});
    Offered_->SetText({});
}

bool LookupBox::Commit()
{
    if (!Dirty_)
        return true;
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        if (Clearable_)
            return Choose({});
        SetKey(Key_);
        return true;
    }
    if (!Guard(this, [this] { List_.Need(); }))
        return false;
    const Value wanted = OpenValue_ ? OpenValue_() : Value();
    int exact = -1;
    std::vector<int> containing;
    for (int row = 0; row < List_.Count() && exact < 0; ++row) {
        if (!wanted.IsNull() && List_.FieldAt(row, OpenField_) != wanted)
            continue;
        if (List_.NameAt(row).compare(typed, Qt::CaseInsensitive) == 0)
            exact = row;
        else if (List_.NameAt(row).contains(typed, Qt::CaseInsensitive))
            containing.push_back(row);
    }
    if (exact < 0 && containing.size() == 1)
        exact = containing.front();
    if (exact >= 0)
        return Choose(List_.KeyAt(exact));
    PresentError(this, Error(QString("ไม่มี \"%1\" ในรายการ หรือมีหลายรายการที่ตรงกัน ให้เลือกจากรายการ").arg(typed)));
    return false;
}

void LookupBox::SetListOnly(bool listOnly)
{
    ListOnly_ = listOnly;
    // Typing is refused below; the text stays selectable so that the box still takes the focus and shows it.
    setCursor(listOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void LookupBox::PickTyped(const QString& text)
{
    // Keys typed in quick succession spell the start of a name; the same key again goes on to the next name that
    // starts with it.
    if (!Spelt_.isValid() || Spelt_.elapsed() > QApplication::keyboardInputInterval())
        Spelling_.clear();
    Spelt_.start();
    Spelling_ += text;
    const bool sameKey = Spelling_.count(Spelling_.front()) == Spelling_.size();
    const QString start = sameKey ? Spelling_.left(1) : Spelling_;
    const Value wanted = OpenValue_ ? OpenValue_() : Value();
    const int shown = List_.RowOf(Key_);
    const int first = sameKey ? shown + 1 : std::max(shown, 0);
    for (int step = 0; step < List_.Count(); ++step) {
        const int row = (first + step) % List_.Count();
        if (!wanted.IsNull() && List_.FieldAt(row, OpenField_) != wanted)
            continue;
        if (List_.NameAt(row).startsWith(start, Qt::CaseInsensitive)) {
            if (row != shown)
                Choose(List_.KeyAt(row));
            return;
        }
    }
}

void LookupBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (ListOnly_ && event->button() == Qt::LeftButton && !IsListOpen())
        OpenList();
}

void LookupBox::keyPressEvent(QKeyEvent* event)
{
    if (ListOnly_ && !isReadOnly()) {
        const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
        if (step != 0 && !(event->modifiers() & Qt::AltModifier)) {
            // Only the rows that the list offers: a class of the chosen curriculum, say.
            const Value wanted = OpenValue_ ? OpenValue_() : Value();
            int row = List_.RowOf(Key_) + step;
            while (row >= 0 && row < List_.Count() && !wanted.IsNull() && List_.FieldAt(row, OpenField_) != wanted)
                row += step;
            if (row >= 0 && row < List_.Count())
                Choose(List_.KeyAt(row));
            return;
        }
        // A letter picks a name, as in a drop-down list; no text is typed into the box.
        if (!event->text().isEmpty() && event->text().front().isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            PickTyped(event->text());
            return;
        }
        // Only the keys that move on or open the list.
        if (!event->text().isEmpty() && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter &&
            event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Escape)
            return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        if (Clearable_ && !isReadOnly())
            Choose({});
        return;
    case Qt::Key_F4: OpenList(); return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            OpenList();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (Dirty_) {
            SetKey(Key_);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!Entry_->Take())
            return;
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(event);
}

void LookupBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = height() - 2;
    Button_->setGeometry(width() - side - 1, 1, side, side);
    setTextMargins(0, 0, side, 0);
}

bool LookupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Completer_->popup())
        return QLineEdit::eventFilter(watched, event);
    if (event->type() == QEvent::Hide)
        // Later, because the completer hides its list before it tells which row was taken.
        QTimer::singleShot(0, this, [this] {
            if (!IsListOpen())
                ListClosed();
        });
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return PressedOutside(*static_cast<QMouseEvent*>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    // The keys that take a name and move on are this box's own, so that whoever watches the box (a grid's cell)
    // sees them; the completer would hand them past its event filters. So is Escape after typing, which puts back
    // what the box showed (and in a grid's cell takes back the cell): one press, not one for the list and another
    // for the text. A list opened without typing only closes.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool escape = key->key() == Qt::Key_Escape && Dirty_;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab &&
        key->key() != Qt::Key_Backtab && !escape)
        return false;
    CloseList(!escape);
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(this, &again);
    return true;
}

bool LookupBox::PressedOutside(const QMouseEvent& press)
{
    QAbstractItemView* popup = Completer_->popup();
    const QPoint global = press.globalPosition().toPoint();
    if (popup->rect().contains(popup->mapFromGlobal(global)))
        return false;
    CloseList(false);
    // The box's own text and arrow only close the list. Anything else of its window gets the press, as the window
    // system would have handed it without the list: through the window, which finds the widget under it and holds
    // the mouse for it until the release. At once, not posted: a quick tap's release may already wait behind it.
    QWidget* aimed = QApplication::widgetAt(global);
    QWindow* target = window()->windowHandle();
    if (!aimed || aimed == this || isAncestorOf(aimed) || aimed->window() != window() || !target)
        return true;
    const QPointF local = target->mapFromGlobal(press.globalPosition());
    QMouseEvent again(QEvent::MouseButtonPress, local, local, press.globalPosition(), press.button(), press.buttons(),
                      press.modifiers(), press.pointingDevice());
    QCoreApplication::sendEvent(target, &again);
    return true;
}

} // namespace pelorin
