#include "platform/widgets/LineBox.h"

#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/DateText.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <cmath>

namespace pelorin {

LineBox::LineBox(DataSet* data, const QString& field, QWidget* parent)
    : QLineEdit(parent), Link_(
                             this, [this] { Show(); }, [this] { Flush(); })
{
    setObjectName("DBE" + field);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Typed(text); });
    Link_.Bind(data, field);
    // What is typed is written when the box is left and before any command of the window, one whose button takes
    // no focus too.
    Entry_ = new TypedEntry(this, [this] { return Commit(); }, {.OwnKeys = false});
}

LineBox::~LineBox()
{
    // Losing the focus while the box goes must write nothing: the data set may be gone already. Its signals are
    // blocked, not cut: those that learn of its end from `destroyed` (Qt's style sheets) still do.
    blockSignals(true);
}

void LineBox::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    Show();
}

void LineBox::Show()
{
    if (Link_.IsWriting())
        return;
    setReadOnly(!Link_.CanWrite());
    if (const int length = Link_.MaxLength(); length > 0)
        setMaxLength(length);
    // Setting the text clears Qt's modified flag: nothing typed waits.
    setText(Format(Link_.Read()));
    setCursorPosition(0);
}

void LineBox::Typed(const QString& text)
{
    if (WritesAsTyped()) {
        if (Link_.TryWrite(text.isEmpty() ? Value() : Value(text)))
            setModified(false);
        return;
    }
    if (Link_.TryEdit()) {
        // A text that already means a value is written at once, so that moving off the row keeps it.
        try {
            Link_.Write(Parse(text));
        } catch (const Error&) {
            return;
        }
    }
}

bool LineBox::Commit()
{
    if (!isModified() || Committing_)
        return true;
    const QScopedValueRollback committing(Committing_, true);
    if (!Guard(this, [this] { Link_.Write(Parse(text())); }))
        return false;
    // The field may hold the value in its own form: "3.50" becomes 3.5.
    Show();
    return true;
}

void LineBox::Flush()
{
    if (isModified())
        Link_.Write(Parse(text()));
    setModified(false);
}

void LineBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Entry_->Take())
            return;
    } else if (event->key() == Qt::Key_Escape && isModified()) {
        Show();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

Value LineBox::Parse(const QString& text) const
{
    return text.isEmpty() ? Value() : Value(text);
}

QString LineBox::Format(const Value& value) const
{
    return value.AsString();
}

bool TextBox::WritesAsTyped() const
{
    const DataSet* data = Link().Data();
    if (!data || data->UpdateTable().isEmpty())
        return true;
    const ColumnShape* column = data->Db().Shape(data->UpdateTable()).Find(Link().Field());
    return !column || column->Type == Value::Kind::Text;
}

NumberBox::NumberBox(DataSet* data, const QString& field, QWidget* parent) : LineBox(data, field, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Again, now that Format is this class's own.
    Bind(data, field);
}

Value ParseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        throw Error(QString("\"%1\" ไม่ใช่ตัวเลข").arg(trimmed));
    if (!trimmed.contains('.') && !trimmed.contains('e', Qt::CaseInsensitive) && std::abs(number) < 1e15)
        return qint64(number);
    return number;
}

Value NumberBox::Parse(const QString& text) const
{
    return ParseNumber(text);
}

QString NumberBox::Format(const Value& value) const
{
    if (Decimals_ < 0 || value.IsNull())
        return value.AsString();
    return QString::number(value.AsFloat(), 'f', Decimals_);
}

DateBox::DateBox(DataSet* data, const QString& field, QWidget* parent) : LineBox(data, field, parent)
{
    setPlaceholderText("วว/ดด/ปปปป");
    // However squeezed its row, a date and its hint stay whole.
    setMinimumWidth(fontMetrics().horizontalAdvance(placeholderText()) + 22);
    Bind(data, field);
}

Value DateBox::Parse(const QString& text) const
{
    const TypedDate entry = ReadDateText(text);
    if (!entry.Problem.isEmpty())
        throw Error(entry.Problem);
    return entry.Date;
}

QString DateBox::Format(const Value& value) const
{
    return DateText(value.AsDate());
}

} // namespace pelorin
