#include "people/PersonRecord.h"

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"

namespace pelorin {

// The code is text: "9" comes before "10", and "0011" after both, as when each is read with zeros in front.
PersonRecord::PersonRecord(DataModule& dm, int personType)
    : Person(dm.Db(), "QueryPerson"), Address(dm.Db(), "QueryAddress"), Picture(dm.Db(), "QueryPicture"), Dm_(dm),
      PersonType_(personType)
{
    Person.SetSql("SELECT * FROM ComMPerson WHERE PersonTypeID = :PersonTypeID"
                  " ORDER BY SUBSTR('0000000000000' || PersonCode, LENGTH(PersonCode) + 1)");
    Person.SetParameter("PersonTypeID", personType);
    Person.SetDefault("ActiveStatus", 1);
    Person.BeforePost += [this](DataSet& person) {
        if (person.State() == DataState::Insert)
            person.Set("PersonTypeID", PersonType_);
        Dm_.Stamp(person);
    };
    Person.BeforeCancel += [this](DataSet&) {
        for (DataSet* detail : Details_)
            detail->Cancel();
    };
    Keep(Address, "ComMAddress");
    Keep(Picture, "ComMPersonPicture");
}

void PersonRecord::Keep(DataSet& detail, const QString& table)
{
    detail.SetSql("SELECT * FROM " + table + " WHERE PersonID = :PersonID");
    detail.SetMaster(&Person, {"PersonID"});
}

void PersonRecord::Follow(DataSet& detail, bool joined)
{
    Details_.push_back(&detail);
    Person.PostWith(Details_);
    if (joined) {
        const auto join = [this](DataSet&) {
            if (!Person.IsEditing())
                Person.Edit();
        };
        detail.BeforeInsert += join;
        detail.BeforeEdit += join;
    }
    // A new person is written first, so that the detail has its key; the person's own post then posts the
    // detail with it, and the detail's post that started it finds nothing left to do. While the person's post is
    // under way, posting the person does nothing.
    detail.BeforePost += [this](DataSet& row) {
        if (Person.State() == DataState::Insert)
            Person.Post();
        if (!row.IsEditing())
            return;
        if (row.State() == DataState::Insert)
            row.Set("PersonID", Person["PersonID"]);
        Dm_.Stamp(row);
    };
}

bool PersonRecord::IsPending() const
{
    if (Person.IsEditing())
        return true;
    for (const DataSet* detail : Details_)
        if (detail->IsEditing())
            return true;
    return false;
}

bool PersonRecord::Save(QWidget* context)
{
    std::vector<DataSet*> rows{&Person};
    rows.insert(rows.end(), Details_.begin(), Details_.end());
    return Guard(context, [&] { DataSet::PostWhole(rows); });
}

void PersonRecord::Drop()
{
    Person.Cancel();
    for (DataSet* detail : Details_)
        detail->Cancel();
}

void PersonRecord::SetReadOnly(bool readOnly)
{
    Person.SetReadOnly(readOnly);
    for (DataSet* detail : Details_)
        detail->SetReadOnly(readOnly);
}

} // namespace pelorin
