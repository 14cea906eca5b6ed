/*
 * Carries values between one editor and one field. Changes in the data set arrive in Follow, which
 * decides whether the editor must show the field again; Write goes the other way, and TryWrite and
 * TryEdit run under Guard and return its result. Writing_ is set during a write, so Follow ignores
 * the changes it causes.
 */
#include "platform/widgets/FieldLink.h"

#include "platform/widgets/Guard.h"

#include <QScopedValueRollback>

namespace pelorin {

FieldLink::FieldLink(QWidget* editor, std::function<void()> show, std::function<void()> flush)
    : Editor_(editor), Show_(std::move(show)), Flush_(std::move(flush))
{
}

void FieldLink::Bind(DataSet* data, const QString& field)
{
    // Rebinding from one data set to another raises the number from 1 to 2; the first one's
    // handlers still carry 1 and do nothing.
    const int generation = ++Generation_;
    Data_ = data;
    Field_ = field;
    if (Data_) {
        Data_->Changed.Add(Editor_, [this, generation](const DataChange& change) { Follow(change, generation); });
        if (Flush_)
            Data_->Flushing.Add(Editor_, [this, generation](DataSet&) {
                if (generation == Generation_)
                    Flush_();
            });
    }
    Show_();
}

void FieldLink::Follow(const DataChange& change, int generation)
{
    if (generation != Generation_ || Writing_)
        return;
    // A value change matters only for this field; any other kind of change may alter what is
    // shown, so it always shows anew.
    if (change.What != DataChange::Value || SameName(change.Field, Field_))
        Show_();
}

Value FieldLink::Read() const
{
    if (!Data_ || !Data_->IsOpen() || !Data_->HasField(Field_))
        return {};
    return (*Data_)[Field_];
}

bool FieldLink::CanWrite() const
{
    return Data_ && !ReadOnly_ && Data_->IsOpen() && !Data_->IsReadOnly() && !Data_->UpdateTable().isEmpty();
}

int FieldLink::MaxLength() const
{
    if (!Data_ || Data_->UpdateTable().isEmpty())
        return 0;
    const ColumnShape* column = Data_->Db().Shape(Data_->UpdateTable()).Find(Field_);
    return column && column->Type == Value::Kind::Text ? column->Length : 0;
}

void FieldLink::Write(const Value& value)
{
    if (!CanWrite())
        throw Error("ข้อมูลนี้แก้ไขไม่ได้");
    // Set before Edit, which can itself raise changes, and put back even when Edit or Set throws.
    const QScopedValueRollback writing(Writing_, true);
    Data_->Edit();
    Data_->Set(Field_, value);
}

bool FieldLink::TryWrite(const Value& value)
{
    return Guard(Editor_, [&] { Write(value); });
}

bool FieldLink::TryEdit()
{
    if (Data_ && Data_->IsEditing())
        return true;
    return Guard(Editor_, [&] {
        if (!CanWrite())
            throw Error("ข้อมูลนี้แก้ไขไม่ได้");
        const QScopedValueRollback writing(Writing_, true);
        Data_->Edit();
    });
}

} // namespace pelorin
