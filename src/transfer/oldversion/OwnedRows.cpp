/*
 * Copies a table whose rows belong to a school or a person, putting the program's owner id in
 * place of the old one. For each old row CopyOwned follows the owner's id to the owner's old row,
 * takes the code there, and looks it up among the program's schools or its persons of type
 * NewType. The id found and the table's own key columns make up the key that RowCopier writes
 * under. Owners must therefore be in the program's database before their rows are copied, or the
 * rows are refused.
 */
#include "transfer/oldversion/OwnedRows.h"

#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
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

} // namespace

void CopyOwned(OldVersionImport& run, const OwnedTable& table)
{
    const OwnerNames names = NamesOf(table.Of);
    if (!run.Old().Has(table.Table) || !run.Old().Has(names.Table)) {
        run.LogUnreadable(table.Table);
        return;
    }
    // Descending order lets the lowest SchoolID overwrite the others: with ids 7 and 3 under one
    // code, the map ends up holding 3.
    std::map<QString, Value> schools;
    if (table.Of == Owner::School)
        for (const Record& row : run.Db().Select("SELECT SchoolCode, SchoolID FROM ComMSchool ORDER BY SchoolID DESC"))
            schools[row["SchoolCode"].AsString()] = row["SchoolID"];
    const TableShape& shape = run.Db().Shape(table.Table);

    run.ForEachRow(table.Table, [&](const Record& row) {
        // As a join with the owners' table would, a row without its owner in the old database is not read.
        const Record* old = run.OldRow(names.Table, names.Id, row[names.Id]);
        if (!old) {
            run.Refuse(table.Table,
                       QString("ไม่มี%1เลขที่ %2 ในฐานข้อมูลเดิม")
                           .arg(table.Of == Owner::School ? "สถานศึกษา" : "บุคคล", Shortened(row[names.Id].AsString())));
            return;
        }
        // Students and teachers can share a table, so a row of the other type is passed over and
        // not refused as an error.
        if (table.OldType >= 0 && (*old)["PersonTypeID"] != table.OldType) {
            run.PassOver();
            return;
        }
        if (run.OfRefusedTwin(table.Table, names.Table, row[names.Id]))
            return;
        const QString code = (*old)[names.Code].AsString();
        Value owner;
        if (table.Of == Owner::School) {
            const auto school = schools.find(code);
            owner = school == schools.end() ? Value() : school->second;
        } else {
            owner = run.PersonId(table.NewType, code);
        }
        if (owner.IsNull()) {
            run.Refuse(table.Table, QString("เป็นของ%1รหัส %2 ที่ไม่มีในฐานข้อมูลของโปรแกรม")
                                        .arg(table.Of == Owner::School ? "สถานศึกษา"
                                             : table.NewType == 1      ? "อาจารย์"
                                                                       : "นักเรียน",
                                             Shortened(code)));
            return;
        }

        const NotStoredLine notStored(QStringLiteral("รหัส%1 จัดเก็บไม่ได้"), code);
        NamedValues key = {{names.Id, owner}};
        for (const char* column : table.Key) {
            const Value& value = row[column];
            // A number that is missing matches nothing: such a row cannot be found again, and is not stored.
            const ColumnShape* target = shape.Find(column);
            // A NULL in a text column still goes into the key. A column that the target's shape
            // does not have is treated like a number, so a NULL there stops the row.
            if (value.IsNull() && (!target || target->Type != Value::Kind::Text)) {
                run.Log(notStored.Text());
                return;
            }
            key.push_back({column, value});
        }
        NamedValues columns = RowCopier::ByName(row, {names.Id});
        // The key was taken from the row as it was read, so Convert changes what is stored and not
        // what the row is matched by.
        if (table.Convert)
            table.Convert(run, columns);
        run.Copier().Write({.Table = table.Table, .Key = key, .Columns = columns, .NotStored = notStored});
    });
}

} // namespace pelorin
