/*
 * Editors that keep a widget and one data set field in step through a FieldLink. The link calls
 * Show to bring the field's value into the widget, and a user's change goes back through TryWrite.
 * Show in the memo, check box and radio group returns early while the link is writing, so an
 * editor is not redrawn by its own change. Binding calls Show at once, so each constructor binds
 * last, when the widgets that Show touches exist.
 */
#include "platform/widgets/Editors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace pelorin {

MemoBox::MemoBox(DataSet* data, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent), Link_(this, [this] { Show(); })
{
    setObjectName("DBE" + field);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (Showing_)
            return;
        // An emptied box stores NULL, not an empty text.
        const QString text = toPlainText();
        Link_.TryWrite(text.isEmpty() ? Value() : Value(text));
    });
    Link_.Bind(data, field);
}

MemoBox::~MemoBox()
{
    // The base class destructor runs after Link_ is gone; a signal sent from there would reach a
    // lambda that still uses it.
    blockSignals(true);
}

void MemoBox::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    Show();
}

void MemoBox::Show()
{
    if (Link_.IsWriting())
        return;
    // setPlainText emits textChanged; the flag keeps a value that is merely shown from being
    // written back as if typed.
    const QScopedValueRollback showing(Showing_, true);
    setReadOnly(!Link_.CanWrite());
    const QString text = Link_.Read().AsString();
    // Setting the text resets the cursor and the undo history, so an unchanged text is left alone.
    if (text != toPlainText())
        setPlainText(text);
}

CheckBox::CheckBox(const QString& caption, DataSet* data, const QString& field, QWidget* parent)
    : QCheckBox(caption, parent), Link_(this, [this] { Show(); })
{
    setObjectName("DBE" + field);
    // Unlike toggled, clicked is not emitted by setChecked, so Show needs no flag here. After a
    // refused write the box already has its new tick, and Show puts the stored one back.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (!Link_.TryWrite(checked ? 1 : 0))
            Show();
    });
    Link_.Bind(data, field);
}

void CheckBox::SetCaptions(const QString& on, const QString& off)
{
    const auto caption = [this, on, off](bool ticked) { setText(ticked ? on : off); };
    // toggled also fires when Show changes the tick, so the caption follows the data set from row
    // to row. It does not fire for the present state, hence the direct call after it.
    connect(this, &QCheckBox::toggled, this, caption);
    caption(isChecked());
}

CheckBox::~CheckBox()
{
    blockSignals(true);
}

void CheckBox::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    Show();
}

void CheckBox::Show()
{
    if (Link_.IsWriting())
        return;
    setEnabled(Link_.CanWrite());
    setChecked(Link_.Read().AsInt() == 1);
}

RadioGroup::RadioGroup(std::vector<RadioItem> items, DataSet* data, const QString& field, int columns, QWidget* parent)
    : QFrame(parent), Items_(std::move(items)), Buttons_(new QButtonGroup(this)), Link_(this, [this] { Show(); })
{
    setObjectName("DBE" + field);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    // At least one column, as the count divides below. With 2 columns, item 3 lands in row 1,
    // column 1.
    columns = std::max(columns, 1);
    for (int item = 0; item < int(Items_.size()); ++item) {
        auto* button = new QRadioButton(Items_[item].Caption, this);
        Buttons_->addButton(button, item);
        layout->addWidget(button, item / columns, item % columns);
    }
    connect(Buttons_, &QButtonGroup::idClicked, this, [this](int item) {
        if (!Link_.TryWrite(Items_.at(item).Stored))
            Show();
    });
    Link_.Bind(data, field);
}

RadioGroup::~RadioGroup()
{
    // The button group is a child, deleted only after Items_ and Link_ are destroyed, so its
    // handler is cut off first.
    disconnect(Buttons_, nullptr, nullptr, nullptr);
}

void RadioGroup::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    Show();
}

int RadioGroup::Checked() const
{
    return Buttons_->checkedId();
}

QAbstractButton* RadioGroup::Button(int item) const
{
    return Buttons_->button(item);
}

void RadioGroup::Show()
{
    if (Link_.IsWriting())
        return;
    const Value value = Link_.Read();
    // When nothing matches, `found` is the end and its offset equals the item count, an id no
    // button has, so all come out clear.
    const auto found = std::ranges::find_if(Items_, [&](const RadioItem& item) { return item.Stored == value; });
    // Clearing every button of an exclusive group needs the group to let go for a moment.
    Buttons_->setExclusive(false);
    for (QAbstractButton* button : Buttons_->buttons()) {
        button->setChecked(Buttons_->id(button) == found - Items_.begin());
        button->setEnabled(Link_.CanWrite());
    }
    Buttons_->setExclusive(true);
}

PictureBox::PictureBox(DataSet* data, const QString& field, QWidget* parent)
    : QFrame(parent), Link_(this, [this] { Show(); })
{
    setObjectName("DBI" + field);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 75);
    Link_.Bind(data, field);
}

void PictureBox::Show()
{
    const QByteArray bytes = Link_.Read().AsBytes();
    // QImage reads what it can and leaves the rest a null image, which draws as nothing.
    Picture_ = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (Picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    // The picture is scaled up or down to fit: 600 x 800 in an area of 100 x 100 becomes 75 x 100,
    // centred.
    const QSize size = Picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, Picture_);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (Link_.CanWrite())
        DoubleClicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && Clearable_ && Link_.CanWrite()) {
        Link_.TryWrite(Value());
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace pelorin
