/*
 * Builds a read-only data set and its list on the first request for a table and name field, and
 * leaves the reading to Open.
 */
#include "core/frames/Lookups.h"

namespace pelorin {

LookupList& Lookups::List(const NamedList& list)
{
    const QString id = QString(list.Table) + '.' + list.Name;
    Source& source = Sources_[id];
    if (!source.List) {
        source.Rows = std::make_unique<DataSet>(Connection_, "QueryB" + QString(list.Table).mid(4));
        source.Rows->SetSql(ActiveRowsSql(list));
        source.Rows->SetReadOnly(true);
        source.List = std::make_unique<LookupList>(*source.Rows, list.Key, list.Name);
    }
    return *source.List;
}

void Lookups::Open()
{
    // A repeated call reads only the lists added since.
    for (auto& [id, source] : Sources_)
        if (!source.Rows->IsOpen())
            source.Rows->Open();
}

} // namespace pelorin
