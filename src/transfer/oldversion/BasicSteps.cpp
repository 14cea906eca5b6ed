#include "core/Transfer.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableShape.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/RequirementText.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {
namespace {

/// A lookup or configuration table of step 1, and the older versions that have it.
struct BasicTable {
    const char* Name;
    int SinceVersion = 0;
    /// A column that is never written.
    const char* Kept = nullptr;
};

const BasicTable BasicTables[] = {
    // The print layouts and the card layouts keep their numbers, by which a second run finds them again and by which
    // the card layouts' details belong to them.
    {"RegTPP2Design"},   {"RegTPP3Design"},       {"ComBBlood"},           {"ComBDirectorPost"},
    {"ComBGender"},      {"ComBLineage"},         {"RegBClassOld"},        {"RegBTranspose"},
    {"RegBDispose"},     {"ComBPersonType"},      {"ComBNation"},          {"ComBPrefix"},
    {"ComBProvince"},    {"ComBDistrict"},        {"ComBTambon"},          {"ComBReligion"},
    {"PsnBGraduate"},    {"PsnBKnowledge"},       {"PsnBTeacherType"},     {"RegBAssess", 11},
    {"RegBCause", 24},   {"RegBCurriculum"},      {"RegBCripple"},         {"RegBClass"},
    {"RegBDecision"},    {"RegBEntrance"},        {"RegBGrade", 18},       {"RegBMajor"},
    {"RegBMarry"},       {"RegBOccupation"},      {"RegBRelation"},        {"RegBRoom"},
    {"RegBSubjectType"}, {"RegBSubjectGroup"},    {"RegBSubjectSubGroup"}, {"RegBTerm"},
    {"SchBAreaType"},    {"RegBStudyGroup"},      {"RegBScoreGrade"},      {"SysMConfig", 0, "DatabaseVersion"},
    {"CrdMCardDesign"},  {"FinBReceiveType", 24},
};

/// The configuration is one row, whatever column an older layout put first: its values go onto the program's row,
/// and a further old row, which none of the old versions kept, is said and left out.
void CopyConfig(OldVersionImport& run, const BasicTable& table, const QString& status)
{
    const Value current = run.Db().Scalar("SELECT MIN(ConfigID) FROM SysMConfig");
    bool first = true;
    run.ForEachRow(
        table.Name,
        [&](const Record& row) {
            run.SetStatus(QString("%1 (%2)").arg(status, table.Name));
            if (!std::exchange(first, false)) {
                run.Refuse(table.Name, "เป็นการตั้งค่าระบบแถวที่สอง ซึ่งมีได้เพียงแถวเดียว");
                return;
            }
            run.Copier().Write({.Table = table.Name,
                                .Key = {{"ConfigID", current.IsNull() ? Value(1) : current}},
                                .Columns = RowCopier::ByName(row, {table.Kept, "ConfigID"}),
                                .NotStored = "ตาราง SysMConfig จัดเก็บไม่ได้"});
        },
        false);
}

void CopyBasicTable(OldVersionImport& run, const BasicTable& table, const QString& status)
{
    if (QString(table.Name) == "SysMConfig")
        return CopyConfig(run, table, status);
    const bool plainRequirements =
        QString(table.Name) == "RegBCurriculum" && run.OldVersion() < RequirementDocumentSince;
    run.ForEachRow(
        table.Name,
        [&](const Record& row) {
            run.SetStatus(QString("%1 (%2)").arg(status, table.Name));
            // The old table's first column finds the row, under the name that the program's table gives it: a name that
            // the table lacks (a damaged file's, or one made up) finds no row, and never goes into a statement.
            const ColumnShape* keyColumn = run.Db().Shape(table.Name).Find(row.Names().front());
            if (!keyColumn) {
                run.Refuse(
                    table.Name,
                    QString("ขึ้นต้นด้วยคอลัมน์ \"%1\" ซึ่งตารางนี้ของโปรแกรมไม่มี จึงไม่รู้ว่าเป็นแถวใด").arg(row.Names().front()));
                return;
            }
            const QString keyName = keyColumn->Name;
            const Value& key = row.Values().front();
            QStringList skip = {table.Kept ? table.Kept : QString()};
            NamedValues columns;
            if (plainRequirements) {
                skip << "Requirments"
                     << "Grading"
                     << "RequirmentsEng"
                     << "GradingEng";
                columns.push_back(
                    {"Requirments", RequirementDocument(row["Requirments"].AsString(), row["Grading"].AsString())});
            }
            run.Copier().Write(
                {.Table = table.Name,
                 .Key = {{keyName, key}},
                 .Columns = RowCopier::ByName(row, skip) + columns,
                 .NotStored = QString("ตาราง %1 รหัส %2 จัดเก็บไม่ได้").arg(table.Name, Shortened(key.AsString()))});
        },
        false);
}

void CopyParams(OldVersionImport& run, const QString& status)
{
    run.ForEachRow(
        "SysMParam",
        [&](const Record& row) {
            run.SetStatus(status + " (SysMParam)");
            // The key is written too: a setting that the program lacks would otherwise come without it, and be lost.
            run.Copier().Write(
                {.Table = "SysMParam",
                 .Key = {{"ParamID", row["ParamID"]}, {"ParamIndex", row["ParamIndex"]}},
                 .Columns = RowCopier::ByName(row, {"ParamID", "ParamIndex"}),
                 .NotStored = QString("ตาราง SysMParam รหัส ParamID = %1 และ ParamIndex = %2 จัดเก็บไม่ได้")
                                  .arg(Shortened(row["ParamID"].AsString()), Shortened(row["ParamIndex"].AsString()))});
        },
        false);
}

void CopyCardDesignDetails(OldVersionImport& run)
{
    run.ForEachRow(
        "CrdTCardDesignDetail",
        [&](const Record& row) {
            run.Copier().Write(
                {.Table = "CrdTCardDesignDetail",
                 .Key = {{"CardID", row["CardID"]}, {"SideID", row["SideID"]}, {"LabelIndex", row["LabelIndex"]}},
                 .Columns = RowCopier::ByName(row),
                 .NotStored = "รายละเอียดของบัตรจัดเก็บไม่ได้"});
        },
        false);
}

/// The old database's users with the code of each one's person, empty when it has none.
std::optional<std::vector<std::pair<Record, QString>>> OldUsers(OldVersionImport& run)
{
    TableSource& old = run.Old();
    if (!old.Has("SysMUser") || !old.Has("ComMPerson")) {
        run.LogUnreadable("SysMUser");
        return std::nullopt;
    }
    std::map<qint64, QString> codes;
    old.Scan("ComMPerson", [&](const Record& row) { codes[row["PersonID"].AsInt64()] = row["PersonCode"].AsString(); });
    std::vector<std::pair<Record, QString>> users;
    old.Scan("SysMUser", [&](const Record& row) {
        const auto code = row["PersonID"].IsNull() ? codes.end() : codes.find(row["PersonID"].AsInt64());
        users.emplace_back(row, code == codes.end() ? QString() : code->second);
    });
    return users;
}

constexpr int Teacher = 1;

} // namespace

QStringList EveryVersionsBasicTables()
{
    QStringList tables;
    for (const BasicTable& table : BasicTables)
        if (table.SinceVersion == 0)
            tables << table.Name;
    return tables << "SysMParam";
}

void CopyBasicTables(OldVersionImport& run)
{
    const QString status = run.Progress().Status();
    run.Log(status);
    for (const BasicTable& table : BasicTables)
        if (run.OldVersion() >= table.SinceVersion)
            CopyBasicTable(run, table, status);
    CopyParams(run, status);
    CopyCardDesignDetails(run);
    for (const char* table : {"RegTPP2Design", "RegTPP3Design", "CrdMCardDesign"})
        run.Db().FollowIdentity(table);
}

void CopyUsers(OldVersionImport& run)
{
    const auto users = OldUsers(run);
    if (!users)
        return;
    run.StartRows(int(users->size()));
    run.Db().Transaction([&] {
        for (const auto& [row, code] : *users) {
            run.NextRow();
            NamedValues columns = RowCopier::ByName(row, {"UserID", "PersonID", "PersonCode"});
            // A user whose teacher is not found keeps the teacher it has.
            if (const Value person = run.PersonId(Teacher, code); !person.IsNull())
                columns.push_back({"PersonID", person});
            run.WriteFirstOfKey(
                {.Table = "SysMUser",
                 .Key = {{"UserLogin", row["UserLogin"]}},
                 .Columns = columns,
                 .NotStored = "รหัสUserLogin = " + Shortened(row["UserLogin"].AsString()) + " จัดเก็บไม่ได้"},
                [&] { return "ชื่อผู้ใช้ " + Shortened(row["UserLogin"].AsString()); }, row["UserID"]);
        }
    });
}

void CopyUserPermits(OldVersionImport& run)
{
    TableSource& old = run.Old();
    if (!old.Has("SysTUserPermit") || !old.Has("SysMUser")) {
        run.LogUnreadable("SysTUserPermit");
        return;
    }
    std::map<qint64, QString> logins;
    old.Scan("SysMUser", [&](const Record& row) { logins[row["UserID"].AsInt64()] = row["UserLogin"].AsString(); });
    std::map<QString, Value> userIds;
    for (const Record& row : run.Db().Select("SELECT UserLogin, UserID FROM SysMUser"))
        userIds.emplace(row["UserLogin"].AsString(), row["UserID"]);
    run.ForEachRow("SysTUserPermit", [&](const Record& row) {
        // A right of a user that the old database no longer has is not read, as a join would leave it out.
        const auto login = logins.find(row["UserID"].AsInt64());
        if (login == logins.end()) {
            run.Refuse("SysTUserPermit",
                       "เป็นสิทธิ์ของผู้ใช้เลขที่ " + Shortened(row["UserID"].AsString()) + " ที่ไม่มีในฐานข้อมูลเดิม");
            return;
        }
        if (run.OfRefusedTwin("SysTUserPermit", "SysMUser", row["UserID"]))
            return;
        const auto user = userIds.find(login->second);
        // A user that was not stored leaves its rights without a user, which the database refuses and the log says.
        const Value userId = user == userIds.end() ? Value() : user->second;
        run.Copier().Write({.Table = "SysTUserPermit",
                            .Key = {{"UserID", userId}, {"ModuleID", row["ModuleID"]}},
                            .Columns = RowCopier::ByName(row, {"UserID", "UserLogin"}),
                            .NotStored = QString("รหัสUserLogin = %1 และ ModuleID = %2 จัดเก็บไม่ได้")
                                             .arg(Shortened(login->second), Shortened(row["ModuleID"].AsString()))});
    });
}

void LinkUsersToTeachers(OldVersionImport& run)
{
    const auto users = OldUsers(run);
    if (!users)
        return;
    run.Db().Transaction([&] {
        for (const auto& [row, code] : *users)
            if (const Value person = run.PersonId(Teacher, code);
                !person.IsNull() && !run.IsRefusedTwin("SysMUser", row["UserID"]))
                run.Db().Execute("UPDATE SysMUser SET PersonID = :Person WHERE UserLogin = :Login",
                                 {{"Person", person}, {"Login", row["UserLogin"]}});
    });
}

} // namespace pelorin
