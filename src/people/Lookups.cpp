#include "people/Lookups.h"

namespace pelorin {

LookupList& Lookups::List(const QString& table, const QString& key, const QString& name, const QString& extra)
{
    const QString id = table + '.' + name;
    Source& source = Sources_[id];
    if (!source.List) {
        source.Rows = std::make_unique<DataSet>(Connection_, "QueryB" + table.mid(4));
        source.Rows->SetSql(QString("SELECT %1, %2%3 FROM %4 WHERE ActiveStatus = 1 ORDER BY %1")
                                .arg(key, name, extra.isEmpty() ? QString() : ", " + extra, table));
        source.Rows->SetReadOnly(true);
        source.List = std::make_unique<LookupList>(*source.Rows, key, name);
    }
    return *source.List;
}

void Lookups::Open()
{
    for (auto& [id, source] : Sources_)
        if (!source.Rows->IsOpen())
            source.Rows->Open();
}

} // namespace pelorin
