// The school of the GPA program (its SCHOOL row, with the authority that it is under in DEPART) into the program's
// own school record.

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/gpaimport/GpaImport.h"

namespace pelorin {
namespace {

/// The word that the GPA program writes before a school's name; the program keeps it apart, as the school's prefix.
const QString SchoolWord = "โรงเรียน";

} // namespace

void GpaImport::ImportSchool()
{
    QHash<QString, Value> departments;
    Gpa().Scan("DEPART", [&](const Record& row) {
        if (!row["DEP_ID"].IsNull() && !departments.contains(row["DEP_ID"].AsString()))
            departments.insert(row["DEP_ID"].AsString(), Column(row, "NAME").value_or(Value()));
    });
    std::optional<Record> school;
    Value department;
    // The program keeps one school: the first row with its department; each other one is said and counted.
    Progress().StartCount("แฟ้มสถานศึกษา");
    int number = 0;
    QStringList left;
    Gpa().Scan("SCHOOL", [&](const Record& row) {
        ++number;
        if (school || row["DEP_ID"].IsNull() || !departments.contains(row["DEP_ID"].AsString())) {
            left << QString("แฟ้มสถานศึกษา แถวที่ %1 ไม่ได้นำเข้า: %2")
                        .arg(number)
                        .arg(school ? "โปรแกรมเก็บสถานศึกษาเพียงแห่งเดียว" : "ไม่มีสังกัดที่โปรแกรม GPA รู้จัก");
            return;
        }
        school = row;
        department = departments.value(row["DEP_ID"].AsString());
    });
    Progress().RowsRead(number);
    for (const QString& line : left)
        Progress().Refuse(line);
    Progress().RecordCount = 1;
    if (!school)
        return Progress().EndCount();
    Progress().Record = 1;

    QString name = Text(*school, "NAME");
    if (name.startsWith(SchoolWord))
        name = name.mid(SchoolWord.size());
    // Another school's file would put its name and code in place of this school's: the codes must be one.
    const Record stored = Db().First("SELECT SchoolCode, SchoolName FROM ComMSchool ORDER BY SchoolID");
    const QString storedCode = stored["SchoolCode"].AsString().trimmed(), code = Text(*school, "SCHOOLID").trimmed();
    if (!storedCode.isEmpty() && !code.isEmpty() && code != storedCode) {
        Progress().Refuse(QString("แฟ้มสถานศึกษาเป็นของโรงเรียน%1 รหัส %2 ไม่ใช่โรงเรียน%3 รหัส %4 ที่โปรแกรมนี้บันทึกไว้ "
                                  "จึงไม่ได้นำเข้าข้อมูลสถานศึกษา: ตรวจว่าเลือกแฟ้มของโปรแกรม GPA ของโรงเรียนนี้ "
                                  "หรือแก้รหัสสถานศึกษาที่ข้อมูลโรงเรียนหากรหัสที่บันทึกไว้ผิด")
                              .arg(name, code, stored["SchoolName"].AsString(), storedCode));
        return Progress().EndCount();
    }

    TargetRow row(*this, *school, "ComMSchool");
    row.Copy("SchoolCode", "SCHOOLID")
        .Set("Department", department)
        .Set("SchoolName", name)
        .Lookup("TambonID", "TBO", "ComBTambon", "TambonID", "TambonName")
        .Lookup("DistrictID", "AMP", "ComBDistrict", "DistrictID", "DistrictName")
        .Lookup("ProvinceID", "CWD", "ComBProvince", "ProvinceID", "ProvinceName")
        .Copy("PostCode", "ZIP")
        .Copy("Tel", "TEL")
        .Copy("Fax", "FAX")
        .Copy("RegisterName", "NAME1")
        .Copy("DirectorName", "NAME2");
    const QString notStored = "ข้อมูลสถานศึกษา จัดเก็บไม่ได้";
    const Value first = Db().Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    if (first.IsNull())
        Copier().Add("ComMSchool", row.Stamped(), notStored);
    else
        Copier().Write(
            {.Table = "ComMSchool", .Key = {{"SchoolID", first}}, .Columns = row.Stamped(), .NotStored = notStored});
    Progress().EndCount();
}

} // namespace pelorin
