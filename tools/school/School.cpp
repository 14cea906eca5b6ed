#include "school/Builder.h"

#include "rules/Calendar.h"

#include <QElapsedTimer>

namespace pelorin {
namespace {

constexpr int RoomSize = 40;
// The largest Thai schools have some 5,000 students; the benchmark goes to five times that, 50 rooms a class.
constexpr int MostRooms = 50;
constexpr int YearsOfData = 7;

/// Deals the pupils of a class into rooms and numbers them: boys first, then by code.
void PlaceClass(School& school, int year, int classId, std::vector<int> pupils)
{
    std::vector<std::pair<std::uint64_t, int>> keyed;
    for (const int pupil : pupils)
        keyed.push_back({(std::uint64_t(school.Pupils[pupil].Major) << 60) | (school.Draw.Next() >> 4), pupil});
    std::ranges::sort(keyed);
    const int rooms = std::min<int>(school.Rooms, int(keyed.size()));
    for (int room = 0, start = 0; room < rooms; ++room) {
        const int size = int(keyed.size()) / rooms + (room < int(keyed.size()) % rooms ? 1 : 0);
        std::vector<int> members;
        for (int index = start; index < start + size; ++index)
            members.push_back(keyed[index].second);
        start += size;
        std::ranges::sort(members, [&](int a, int b) {
            const Pupil &x = school.Pupils[a], &y = school.Pupils[b];
            return std::tie(x.Gender, x.Code) < std::tie(y.Gender, y.Code);
        });
        for (int order = 0; order < int(members.size()); ++order)
            school.Placements.push_back({members[order], year, classId, room + 1, order + 1});
    }
}

int NewPupil(School& school, int year, int classId, int entrance)
{
    Random& draw = school.Draw;
    Pupil pupil;
    pupil.Code = QString::number(10001 + school.Pupils.size());
    pupil.Gender = draw.Below(2);
    // A child starts ป.1 in the year of turning seven.
    pupil.BirthDate = school.Day(year - 7 - (classId - 4), 5, 16).addDays(draw.Below(365));
    pupil.Ability = 0.36 + 0.62 * (draw.Fraction() + draw.Fraction() + draw.Fraction()) / 3;
    pupil.Entrance = entrance;
    pupil.FirstYear = pupil.LastYear = year;
    school.Pupils.push_back(pupil);
    return int(school.Pupils.size()) - 1;
}

} // namespace

QString School::Stamp(int year) const
{
    return Day(year, 5, 20).toString("yyyyMMdd") + "083000";
}

QDate School::Day(int year, int month, int day) const
{
    // An academic year runs from May into the next Christian year.
    return QDate(ChristianYear(year) + (month < 5 ? 1 : 0), month, day);
}

QString CitizenId(int first, int district, int serial)
{
    // Spreads the serial numbers over seven digits, each once.
    const qint64 spread = (qint64(serial) * 7919 + 12345) % 10000000;
    const QString digits = QString("%1%2%3").arg(first).arg(district, 4, 10, QChar('0')).arg(spread, 7, 10, QChar('0'));
    int sum = 0;
    for (int index = 0; index < 12; ++index)
        sum += digits[index].digitValue() * (13 - index);
    return digits + QString::number((11 - sum % 11) % 10);
}

int SchoolYearOf(const QDate& day)
{
    return GetYearTerm(day, "15/05", "01/11").Year;
}

void MakeRoll(School& school)
{
    const int students = school.Options.Students;
    int sizes[16] = {};
    for (int classId = 4; classId <= 15; ++classId)
        sizes[classId] = students / 12 + (classId - 4 < students % 12 ? 1 : 0);
    school.Rooms = (sizes[4] + RoomSize - 1) / RoomSize;

    std::vector<int> roll[16];
    for (int year = school.FirstYear; year <= school.Options.Year; ++year) {
        std::vector<int> next[16];
        for (int classId = 15; classId >= 4; --classId) {
            if (year > school.FirstYear && classId > 4) {
                for (const int index : roll[classId - 1]) {
                    Pupil& pupil = school.Pupils[index];
                    const bool finished = classId - 1 == 9 || classId - 1 == 12;
                    // After a stage a few go to another school; within one a few move away or leave.
                    if (int(next[classId].size()) >= sizes[classId] || school.Draw.Chance(finished ? 0.08 : 0.015)) {
                        pupil.LeaveCause = finished ? 0 : 4 + school.Draw.Below(2);
                        continue;
                    }
                    pupil.LastYear = year;
                    if (classId == 13 && pupil.Major == 0)
                        pupil.Major = school.Draw.Chance(0.55) ? 1 : 2;
                    next[classId].push_back(index);
                }
            }
            const bool opens = classId == 4 || classId == 10 || classId == 13;
            while (int(next[classId].size()) < sizes[classId]) {
                const int entrance = year == school.FirstYear || opens ? 1 : 5;
                const int index = NewPupil(school, year, classId, entrance);
                if (classId >= 13)
                    school.Pupils[index].Major = school.Draw.Chance(0.55) ? 1 : 2;
                next[classId].push_back(index);
            }
            PlaceClass(school, year, classId, next[classId]);
        }
        for (int classId = 4; classId <= 15; ++classId)
            roll[classId] = std::move(next[classId]);
    }
}

SchoolSummary MakeSchool(Connection& db, const SchoolOptions& options)
{
    if (options.Students < 12 || options.Students > 12 * RoomSize * MostRooms)
        throw Error(QString("จำนวนนักเรียนต้องอยู่ระหว่าง 12 ถึง %1 คน").arg(12 * RoomSize * MostRooms));
    if (options.Year < 2400 || options.Year > 3000)
        throw Error(QString("ปีการศึกษา %1 ต้องเป็นปีพุทธศักราช").arg(options.Year));
    if (db.Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt() > 0)
        throw Error("ฐานข้อมูลนี้มีข้อมูลบุคคลอยู่แล้ว: ใช้ได้เฉพาะฐานข้อมูลใหม่");

    QElapsedTimer clock;
    clock.start();
    School school{db, options, Random(0x5C4001ull ^ (std::uint64_t(options.Students) << 20) ^ options.Year)};
    school.FirstYear = options.Year - YearsOfData + 1;
    db.Transaction([&] {
        // The connection has PostgreSQL plan each statement for its own values, which suits the program's queries;
        // but it holds for the checks of the foreign keys too, and then every row written plans them anew. Here, for
        // this transaction alone, plans are kept.
        if (db.Provider() == Engine::PostgreSQL)
            db.Scalar("SELECT set_config('plan_cache_mode', 'auto', true)");
        LoadPlaces(school);
        MakeRoll(school);
        // A new database names twenty rooms; a larger school names the rest itself.
        for (int room = 21; room <= school.Rooms; ++room)
            if (db.Scalar("SELECT COUNT(*) FROM RegBRoom WHERE RoomID = :Room", {{"Room", room}}) == 0)
                db.Insert("RegBRoom", {{"RoomID", room}, {"RoomName", QString::number(room)}, {"ActiveStatus", 1}});
        WriteTeachersAndUsers(school);
        WriteSchoolRecord(school);
        WritePupils(school);
        WritePlacements(school);
        WriteCurriculum(school);
        WriteResults(school);
        if (options.Longest)
            LengthenTexts(school);
    });
    // A server plans its queries by the statistics of the tables, which its own background work would take a while
    // to gather for rows written all at once: the results pivot took 13 s instead of 0.2 s in the meantime.
    if (db.Provider() == Engine::PostgreSQL)
        db.ExecuteScript("ANALYZE");
    school.Summary.Counts.prepend(
        QString("นักเรียนปีการศึกษา %1\t%2 คน ชั้นละ %3 ห้อง").arg(options.Year).arg(options.Students).arg(school.Rooms));
    school.Summary.Counts.prepend(
        QString("บุคคล\t%1 นักเรียน %2 ครู").arg(school.Pupils.size()).arg(school.Teachers.size()));
    school.Summary.Counts << QString("เวลาที่ใช้\t%1 วินาที").arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    return school.Summary;
}

} // namespace pelorin
