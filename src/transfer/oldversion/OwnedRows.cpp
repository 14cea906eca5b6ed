#include "transfer/oldversion/OwnedRows.h"

#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"

namespace pelorin {
namespace {

struct OwnerNames {
    const char* Table;
    const char* Id;
    const char* Code;
};

OwnerNames NamesOf(Owner owner)
{
    return owner == Owner::School ? OwnerNames{"ComMSchool", "SchoolID", "SchoolCode"}
                                  : OwnerNames{"ComMPerson", "PersonID", "PersonCode"};
}

/// The code of each owner of the old database by its old id, as a join with the owners' table would give it.
std::map<qint64, QString> OldCodes(OldVersionImport& import, const OwnedTable& table, const OwnerNames& names)
{
    std::map<qint64, QString> codes;
    import.Old().Scan(names.Table, [&](const Record& row) {
        if (table.Of == Owner::Person && table.OldType >= 0 && row["PersonTypeID"] != table.OldType)
            return;
    codes[row[names.Id].AsInt64()] = row[names.Code].AsString();
});
return codes;
} // namespace

} // namespace pelorin

void CopyOwned(OldVersionImport& import, const OwnedTable& table)
{
    const OwnerNames names = NamesOf(table.Of);
    if (!import.Old().Has(table.Table) || !import.Old().Has(names.Table)) {
        import.LogUnreadable(table.Table);
        return;
    }
    const std::map<qint64, QString> codes = OldCodes(import, table, names);
    std::map<QString, Value> schools;
    if (table.Of == Owner::School)
        for (const Record& row : import.Db().Select("SELECT SchoolCode, SchoolID FROM ComMSchool ORDER BY SchoolID"))
            schools.emplace(row["SchoolCode"].AsString(), row["SchoolID"]);
    const TableShape& shape = import.Db().Shape(table.Table);

    import.ForEachRow(table.Table, [&](const Record& row) {
        const auto code = row[names.Id].IsNull() ? codes.end() : codes.find(row[names.Id].AsInt64());
    if (code == codes.end())
        return;
    Value owner;
    if (table.Of == Owner::School) {
        const auto school = schools.find(code->second);
        owner = school == schools.end() ? Value() : school->second;
    } else {
        owner = import.PersonId(table.NewType, code->second);
    }
    if (owner.IsNull())
        return;

    const QString notStored = "รหัส" + code->second + " จัดเก็บไม่ได้";
    NamedValues key = {{names.Id, owner}};
    for (const char* column : table.Key) {
        const Value& value = row[column];
        // A number that is missing matches nothing: such a row cannot be found again, and is not stored.
        const ColumnShape* target = shape.Find(column);
        if (value.IsNull() && (!target || target->Type != Value::Kind::Text)) {
            import.Log(notStored);
            return;
        }
        key.push_back({column, value});
    }
    NamedValues columns = RowCopier::ByName(row, {names.Id, names.Code});
    if (table.Convert)
        table.Convert(import, columns);
    import.Copier().Write({.Table = table.Table, .Key = key, .Columns = columns, .NotStored = notStored});
});
}

} // namespace pelorin
