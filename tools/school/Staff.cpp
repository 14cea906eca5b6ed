/*
 * Fills the staff side of the new school: teachers with their details, degrees and addresses, then
 * the logins with their permits, then the school's own record. Teachers go in first as persons;
 * their database ids are read back in code order, and the later rows hang on those ids. The ids
 * also stay in the shared School, as one list and by learning area. WriteTeachersAndUsers must run
 * before WriteSchoolRecord, which prints the director's name it leaves behind. Both take the first
 * entry of school.Places, so that list must already be filled.
 */
#include "school/Builder.h"
#include "school/Names.h"
#include "school/RowWriter.h"

#include "platform/base/Windows874.h"

#include <QCryptographicHash>

namespace pelorin {
namespace {

// Learning areas 1 to 8 and the share of the teachers that each has, in percent.
constexpr int AreaShares[] = {0, 15, 15, 15, 12, 10, 8, 8, 17};
// Runs parallel to AreaShares: the area number is the index in both, and entry 0 only fills the
// place before area 1.
const char* const AreaNames[] = {"",       "ภาษาไทย", "คณิตศาสตร์",   "วิทยาศาสตร์", "สังคมศึกษา",
                                 "พลศึกษา", "ศิลปศึกษา", "การงานอาชีพ", "ภาษาอังกฤษ"};

/// How the program keeps a password: the first ten hexadecimal digits of the MD5 of its Thai code-page bytes.
QString Digest(const QString& password)
{
    // The code page matters only beyond ASCII: "sample" has the same bytes in UTF-8, a Thai
    // password does not.
    return QString::fromLatin1(
        QCryptographicHash::hash(ToWindows874(password), QCryptographicHash::Md5).toHex().left(10));
}

// A login to create. Permit is its level on every module, except that 3 marks the teacher, whose
// permits are chosen module by module.
struct UserKind {
    const char* Login;
    const char* Name;
    int Permit;
};

// The teacher's name is empty because the loop that inserts the users takes it from the second
// teacher.
const UserKind Users[] = {
    {"registrar", "นายทะเบียน", 2},
    {"viewer", "ผู้ตรวจสอบ", 1},
    {"guest", "ผู้ใช้ที่ยังไม่ได้รับสิทธิ์", 0},
    {"teacher", "", 3},
};

} // namespace

void WriteTeachersAndUsers(School& school)
{
    // A reference, not a copy: each draw here moves the school's generator on, so adding, dropping
    // or reordering one changes whatever is drawn from it afterwards.
    Random& draw = school.Draw;
    Connection& db = school.Db;
    // One teacher to 20 students, but at least 12: 480 students give 24, 100 would give 5 and get
    // 12. The minimum ensures that all eight areas are staffed and that a second teacher exists
    // for the login.
    const int count = std::max(12, school.Options.Students / 20);
    const QString stamp = school.Stamp(school.FirstYear);
    std::vector<std::pair<int, QString>> teachers;
    {
        RowWriter persons(db, "ComMPerson",
                          {"PersonTypeID", "PersonCode", "PrefixID", "FirstName", "LastName", "GenderID", "BloodID",
                           "PID", "BirthDate", "NationID", "LineageID", "ReligionID", "Version", "UserID",
                           "ActiveStatus"});
        for (int index = 0; index < count; ++index) {
            const int gender = draw.Below(3) == 0 ? 0 : 1;
            const QString code = QString("T%1").arg(index + 1, 3, 10, QChar('0'));
            const QString first = QString::fromUtf8(draw.Pick(FirstNames(gender)).Thai);
            const QString last = QString::fromUtf8(draw.Pick(LastNames()).Thai);
            teachers.push_back({gender, first + " " + last});
            // Gender 0 takes prefix 2, gender 1 prefix 3 or 4. Serial is raised before use, so no
            // two teachers share a citizen number. Days stop at 28 to be valid in any month.
            persons.Add({1, code, gender == 0 ? 2 : 3 + draw.Below(2), first, last, gender, draw.Between(1, 4),
                         CitizenId(3, school.Places.front().District, ++school.Serial),
                         QDate(draw.Between(1965, 1996), draw.Between(1, 12), draw.Between(1, 28)), 1, 1, 1, stamp, 1,
                         1});
        }
        // The SELECT below has to find these rows to learn their ids.
        persons.Flush();
    }
    // Codes T001 and T002 sort first, so rows 0 and 1 are the people in teachers[0] and
    // teachers[1].
    const Records rows =
        db.Select("SELECT PersonID, PersonCode FROM ComMPerson WHERE PersonTypeID = 1 ORDER BY PersonCode");
    RowWriter details(db, "PsnMTeacher",
                      {"PersonID", "SubjectGroupID", "TeacherTypeID", "PositionName", "LevelName", "WorkDate",
                       "TeachDate", "Salary", "LicenseStatus", "CertificateStatus", "SchedularName", "Version",
                       "UserID"});
    RowWriter degrees(db, "PsnTGraduate", {"PersonID", "GraduateID", "DegreeName", "MajorName", "Version", "UserID"});
    for (int index = 0; index < int(rows.size()); ++index) {
        const int personId = rows[index]["PersonID"].AsInt();
        // Every area has a teacher; the rest go by the areas' shares.
        int area = index < 8 ? index + 1 : 1;
        // Walks the shares until the roll falls inside one: 50 less 15, 15 and 15 leaves 5, below
        // the 12 of area 4. The shares add up to 100, so even 99 stops at area 8 with 16 left. The
        // first eight teachers draw a roll too, but keep their area.
        for (int roll = draw.Below(100); index >= 8 && roll >= AreaShares[area]; roll -= AreaShares[area++])
            continue;
        school.Teachers.push_back(personId);
        school.TeachersByArea[area].push_back(personId);
        const QDate work(draw.Between(1990, 2020), 5, 16);
        const bool director = index == 0;
        // The first teacher is the director, for whom the type and level are fixed without a draw.
        details.Add({personId, area,
                     director        ? 1
                     : draw.OneIn(6) ? 3
                                     : 2,
                     director ? "ผู้อำนวยการโรงเรียน" : "ครู",
                     director        ? "ผู้อำนวยการชำนาญการพิเศษ"
                     : draw.OneIn(2) ? "ครูชำนาญการ"
                                     : "ครูชำนาญการพิเศษ",
                     work, work, draw.Between(18, 60) * 1000, 1, 1, QString::fromUtf8(AreaNames[area]), stamp, 1});
        degrees.Add({personId, draw.OneIn(4) ? 4 : 2, draw.OneIn(4) ? "การศึกษามหาบัณฑิต" : "ครุศาสตรบัณฑิต",
                     QString::fromUtf8(AreaNames[area]), stamp, 1});
    }
    details.Flush();
    degrees.Flush();
    {
        RowWriter addresses(
            db, "ComMAddress",
            {"PersonID", "HomeNo", "GroupNo", "ProvinceID", "DistrictID", "TambonID", "Mobile", "Version", "UserID"});
        for (const int personId : school.Teachers) {
            // Province, district and tambon come from one Place, so they agree with each other.
            const Place& place = school.Places[draw.Below(int(school.Places.size()))];
            addresses.Add({personId, QString::number(draw.Between(1, 300)), draw.Between(1, 12), place.Province,
                           place.District, place.Tambon, QString("08%1").arg(draw.Below(100000000), 8, 10, QChar('0')),
                           stamp, 1});
        }
        addresses.Flush();
    }
    // Index 0 is the teacher made director above.
    school.DirectorName = (teachers[0].first == 0 ? "นาย" : "นาง") + teachers[0].second;

    // The users: the administrator, and one of each permission level; the last is a teacher.
    const QString digest = Digest(school.Options.Password);
    // User 1 is updated, not inserted: the administrator's row comes with the database.
    db.Execute("UPDATE SysMUser SET UserPassword = :Digest, Version = :Stamp, UpdateUserID = 1 WHERE UserID = 1",
               {{"Digest", digest}, {"Stamp", stamp}});
    const Records modules = db.Select("SELECT ModuleID FROM SysBModule ORDER BY ModuleID");
    RowWriter permits(db, "SysTUserPermit", {"UserID", "ModuleID", "PermitID", "Version", "UpdateUserID"});
    const int teacherId = school.Teachers[1];
    for (const UserKind& kind : Users) {
        const bool isTeacher = kind.Permit == 3;
        // The returned record supplies the new UserID for the permits. Only the teacher's login is
        // tied to a person.
        const Record user = db.Insert("SysMUser", {{"UserLogin", kind.Login},
                                                   {"UserPassword", digest},
                                                   {"UserName", isTeacher ? teachers[1].second : kind.Name},
                                                   {"PersonID", isTeacher ? Value(teacherId) : Null},
                                                   {"Version", stamp},
                                                   {"UpdateUserID", 1}});
        for (const Record& module : modules) {
            // For the teacher, module 1304 gives 3, 5000 and above give 0, and the others 1; the
            // registrar has 2 throughout.
            const int moduleId = module["ModuleID"].AsInt();
            // A teacher enters the scores of the subjects taught and reads the rest.
            const int permit = !isTeacher ? kind.Permit : moduleId == 1304 ? 3 : moduleId >= 5000 ? 0 : 1;
            permits.Add({user["UserID"].AsInt(), moduleId, permit, stamp, 1});
        }
        // Login, password and suffix go into one arg call, so a "%4" inside the password is not
        // taken for a place marker.
        school.Summary.Examples << QString("ผู้ใช้ระดับ %1\t%2 / %3%4")
                                       .arg(kind.Permit)
                                       .arg(kind.Login, school.Options.Password,
                                            isTeacher ? QString(" (ครู %1)").arg(rows[1]["PersonCode"].AsString()) : "");
    }
    permits.Flush();
    // Put in front, so the administrator's login heads the examples.
    school.Summary.Examples.prepend(QString("ผู้ดูแลระบบ\tadmin / %1").arg(school.Options.Password));
}

void WriteSchoolRecord(School& school)
{
    const Place& place = school.Places.front();
    // PostCode is the two-digit province and the district's last two digits times ten: province 50
    // with district 5001 gives 50010.
    const NamedValues values = {
        {"SchoolCode", "1050130001"},
        {"SchooPrefix", "โรงเรียน"},
        {"SchoolName", "บ้านสวนวิทยาคม"},
        {"Department", "สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน"},
        {"AcademicArea", "สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ เขต 1"},
        {"RegisterName", "นางสาวศิริพร ใจดี"},
        {"DirectorName", school.DirectorName},
        {"AcademicName", "นายประเสริฐ ทองดี"},
        {"SchoolNameEng", "Bansuan Witthayakhom School"},
        {"HomeNo", "99"},
        {"GroupNo", 3},
        {"Road", "สุเทพ"},
        {"ProvinceID", place.Province},
        {"DistrictID", place.District},
        {"TambonID", place.Tambon},
        {"PostCode",
         QString("%1%2").arg(place.Province, 2, 10, QChar('0')).arg(place.District % 100 * 10, 3, 10, QChar('0'))},
        {"Tel", "053-222-333"},
        {"Email", "office@bansuan.ac.th"},
        {"EstablishDate", QDate(1962, 5, 16)},
        {"Version", school.Stamp(school.FirstYear)},
        {"UserID", 1},
    };
    // MIN over an empty table is null, which leads to an insert; otherwise the row with the lowest
    // id is overwritten and keeps its id.
    const Value id = school.Db.Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    if (id.IsNull())
        school.Db.Insert("ComMSchool", values);
    else
        school.Db.Update("ComMSchool", values, {{"SchoolID", id}});
}

} // namespace pelorin
