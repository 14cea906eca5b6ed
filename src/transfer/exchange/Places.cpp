/*
 * Reads the three lists into hashes once and then turns names into ids without the database. A
 * province is keyed by its name alone, a district or a tambon by its parent's id and its name.
 * Resolve goes from the province down, since each id is the parent for the next search.
 */
#include "transfer/exchange/Places.h"

#include "platform/data/Connection.h"

namespace pelorin {

PlaceFinder::PlaceFinder(Connection& db)
{
    // Of two places of one name in one parent, the first numbered is taken: read last, it stays.
    for (const Record& row : db.Select("SELECT ProvinceID, ProvinceName FROM ComBProvince ORDER BY ProvinceID DESC"))
        Provinces_.insert(row["ProvinceName"].AsString(), row["ProvinceID"].AsInt64());
    for (const Record& row :
         db.Select("SELECT DistrictID, ProvinceID, DistrictName FROM ComBDistrict ORDER BY DistrictID DESC"))
        Districts_.insert(Within(row["ProvinceID"], row["DistrictName"].AsString()), row["DistrictID"].AsInt64());
    for (const Record& row :
         db.Select("SELECT TambonID, DistrictID, TambonName FROM ComBTambon ORDER BY TambonID DESC"))
        Tambons_.insert(Within(row["DistrictID"], row["TambonName"].AsString()), row["TambonID"].AsInt64());
}

QString PlaceFinder::Within(const Value& parent, const QString& name)
{
    // The separator keeps id and name apart: without it parent 1 with "23" and parent 12 with "3"
    // would both give "123".
    return parent.AsString() + QChar(0x1f) + name;
}

std::optional<qint64> PlaceFinder::Find(const QHash<QString, qint64>& ids, const QString& key)
{
    const auto found = ids.constFind(key);
    return found == ids.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<qint64> PlaceFinder::Province(const QString& name) const
{
    return Find(Provinces_, name);
}

std::optional<qint64> PlaceFinder::District(const Value& province, const QString& name) const
{
    return province.IsNull() ? std::nullopt : Find(Districts_, Within(province, name));
}

std::optional<qint64> PlaceFinder::Tambon(const Value& district, const QString& name) const
{
    return district.IsNull() ? std::nullopt : Find(Tambons_, Within(district, name));
}

PlaceFinder::Ids PlaceFinder::Resolve(const Names& names, Ids held) const
{
    if (const std::optional<qint64> id = Province(names.Province))
        held.Province = *id;
    // held.Province is by now the new id if its name was found; otherwise the province that the
    // address had serves as the parent.
    if (const std::optional<qint64> id = District(held.Province, names.District))
        held.District = *id;
    if (const std::optional<qint64> id = Tambon(held.District, names.Tambon))
        held.Tambon = *id;
    return held;
}

} // namespace pelorin
