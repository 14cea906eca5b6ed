/*
 * Keeps a copy of the keys and names of a data set, or of a fixed list, with a hash from key to
 * row, so that finding a name needs no search. Reload rebuilds both when the data set announces
 * new rows or a new structure. Row numbers are those of the data set, which lets BesideAt and
 * FieldAt read further fields straight from it. LookupFilter is a proxy on top that reads the
 * names from the list itself.
 */
#include "platform/widgets/LookupList.h"

namespace pelorin {

LookupList::LookupList(DataSet& data, QString keyField, QString nameField, QObject* parent)
    : QAbstractListModel(parent), Data_(&data), KeyField_(std::move(keyField)), NameField_(std::move(nameField))
{
    Data_->Changed.Add(this, [this](const DataChange& change) {
        if (change.What == DataChange::Structure || change.What == DataChange::Rows)
            Reload();
    });
    // A data set that is already open would otherwise give an empty list until its next change.
    Reload();
}

LookupList::LookupList(std::vector<LookupItem> items, QObject* parent)
    : QAbstractListModel(parent), Items_(std::move(items))
{
    // QHash::insert replaces an entry with the same key, so walking up from the bottom leaves the
    // first: with keys A, B, A, row 2 goes in and row 0 then overwrites it.
    for (int row = Count() - 1; row >= 0; --row)
        Rows_.insert(Items_[row].Key, row);
}

void LookupList::Reload()
{
    beginResetModel();
    Items_.clear();
    Rows_.clear();
    if (Data_->IsOpen()) {
        Items_.reserve(Data_->Count());
        // The fields are looked up once: by name on every row, a list of the whole school's students took as
        // long to read as to fetch.
        const int key = Data_->FieldIndex(KeyField_), name = Data_->FieldIndex(NameField_);
        for (int row = 0; row < Data_->Count(); ++row)
            Items_.push_back({Data_->ValueAt(row, key), Data_->ValueAt(row, name).AsString()});
        // Of two rows with one key, the first is the one shown, as a search from the top would find.
        for (int row = Count() - 1; row >= 0; --row)
            Rows_.insert(Items_[row].Key, row);
    }
    endResetModel();
}

int LookupList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant LookupList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return NameAt(index.row());
    if (role == BesideRole && !Beside_.isEmpty())
        return BesideAt(index.row());
    return {};
}

QString LookupList::BesideAt(int row) const
{
    if (!Data_ || row < 0 || row >= Count())
        return {};
    QStringList words;
    for (const QString& field : Beside_)
        words << Data_->ValueAt(row, field).AsString();
    // An empty field leaves two blanks in a row, which simplified() makes one.
    return words.join(' ').simplified();
}

int LookupList::RowOf(const Value& key) const
{
    return key.IsNull() ? -1 : Rows_.value(key, -1);
}

QString LookupList::NameOf(const Value& key) const
{
    const int row = RowOf(key);
    return row < 0 ? QString() : NameAt(row);
}

Value LookupList::FieldAt(int row, const QString& field) const
{
    if (Data_)
        return Data_->ValueAt(row, field);
    if (SameName(field, "Key"))
        return KeyAt(row);
    return SameName(field, "Name") ? Value(NameAt(row)) : Value();
}

void LookupList::SetPartial(std::function<void()> whole)
{
    Whole_ = std::move(whole);
}

void LookupList::Need()
{
    if (!Whole_)
        return;
    Whole_();
    // Cleared only after the call returns, so a throw leaves the list partial and the next Need
    // tries again.
    Whole_ = {};
}

LookupFilter::LookupFilter(LookupList& list, QObject* parent) : QSortFilterProxyModel(parent), List_(list)
{
    setSourceModel(&list);
}

void LookupFilter::SetText(const QString& text)
{
    if (text == Text_)
        return;
    Text_ = text;
    invalidateFilter();
}

void LookupFilter::SetCondition(std::function<bool(int listRow)> keep)
{
    Keep_ = std::move(keep);
    // Functions cannot be compared, so this filters anew each time, unlike SetText.
    invalidateFilter();
}

bool LookupFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (Keep_ && !Keep_(sourceRow))
        return false;
    return Text_.isEmpty() || List_.NameAt(sourceRow).contains(Text_, Qt::CaseInsensitive);
}

} // namespace pelorin
