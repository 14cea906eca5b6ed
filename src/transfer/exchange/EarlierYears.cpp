/*
 * Writes a student's class room for the year of a line, then walks back through the earlier years
 * of the level and decides for each whether to keep, skip or fill it. The constructor loads the
 * stored class rooms and entry years into maps; results are read per student on first need. Place
 * keeps the class room map in step with what it writes, so later lines see earlier ones.
 * EnteredByRun and CameFrom affect only the Place calls that follow them, so they must come first
 * for a student.
 */
#include "transfer/exchange/EarlierYears.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "rules/Calendar.h"
#include "transfer/copier/RowCopier.h"

namespace pelorin {

EarlierYears::EarlierYears(Connection& db, RowCopier& copier, TransferProgress& progress, int year)
    : EarlierYears(db, copier, progress, QString("ห้องเรียนของปีการศึกษาก่อน %1").arg(year))
{
    // The Place that takes a ClassCells::Read writes to this year; with the heading constructor it
    // stays 0, and the Place that is given a year is the one to call.
    Year_ = year;
}

EarlierYears::EarlierYears(Connection& db, RowCopier& copier, TransferProgress& progress, const QString& heading)
    : Db_(db), Copier_(copier), Progress_(progress), Heading_(heading)
{
    // The term dates must be read before the scan of RegTEducation below, whose GetYearTerm calls
    // use them.
    const Record school = db.First("SELECT Term1Date, Term2Date FROM ComMSchool ORDER BY SchoolID");
    Term1_ = school["Term1Date"].AsString();
    Term2_ = school["Term2Date"].AsString();
    // A null class is held as -1: the year still counts as stored, but equals no implied class,
    // since those are 1 or more.
    db.Scan("SELECT PersonID, AcademicYear, ClassID FROM RegTClassRoom", {}, [&](const Record& row) {
        Placed_[row["PersonID"].AsInt64()].insert(row["AcademicYear"].AsInt(),
                                                  row["ClassID"].IsNull() ? -1 : row["ClassID"].AsInt());
    });
    db.Scan("SELECT PersonID, CurriculumID, StartDate FROM RegTEducation WHERE StartDate IS NOT NULL", {},
            [&](const Record& row) {
                // If a student has several dated rows of one curriculum, the last one scanned
                // stands.
                Entries_.insert({row["PersonID"].AsInt64(), row["CurriculumID"].AsInt()},
                                GetYearTerm(row["StartDate"].AsDate(), Term1_, Term2_).Year);
            });
    // A school without results (a new one, filled from its first file) asks nothing of each student.
    AnyResults_ = !db.Scalar("SELECT MIN(PersonID) FROM RegTTranscript").IsNull();
}

// Fills Results_ and, where needed, Former_ on the first call for a student, and answers from
// Results_ afterwards. The reference points into that hash, so use it before another student's
// years are inserted.
const QSet<int>& EarlierYears::ResultYears(qint64 student)
{
    auto found = Results_.find(student);
    if (found != Results_.end())
        return *found;
    QSet<int> years;
    if (AnyResults_)
        for (const Record& row : Db_.Select("SELECT DISTINCT AcademicYear FROM RegTTranscript WHERE PersonID = :Person",
                                            {{"Person", student}}))
            years.insert(row["AcademicYear"].AsInt());
    // The class that each former school's year names, where one has results without a class room here.
    const QMap<int, int>& placed = Placed_[student];
    // The second query runs only if some result year has no class room; without any results the
    // set is empty and both queries are skipped.
    if (std::any_of(years.begin(), years.end(), [&](int each) { return !placed.contains(each); })) {
        QMap<int, int>& former = Former_[student];
        for (const Record& row : Db_.Select(
                 "SELECT AcademicYear, ClassID FROM VBaseFormerClass WHERE PersonID = :Person", {{"Person", student}}))
            former.insert(row["AcademicYear"].AsInt(), row["ClassID"].AsInt());
    }
    return *Results_.insert(student, std::move(years));
}

bool EarlierYears::ClassElsewhere(qint64 student, int classId, int year)
{
    // Called for its side effect: it loads Former_, which would otherwise be empty for a student
    // not asked about yet.
    ResultYears(student);
    // The year asked about is left out, so only the same class in a different year counts.
    for (const QMap<int, int>* years : {&Placed_[student], &Former_[student]})
        for (auto each = years->begin(); each != years->end(); ++each)
            if (each.value() == classId && each.key() != year)
                return true;
    return false;
}

void EarlierYears::EnteredByRun(qint64 student, int curriculum)
{
    OwnEntries_.insert({student, curriculum});
}

void EarlierYears::CameFrom(qint64 student, int curriculum, int formerClass)
{
    FormerClasses_.insert({student, curriculum}, formerClass);
}

std::optional<int> EarlierYears::EntryYear(qint64 student, int curriculum)
{
    // Tested before Entries_, so a day of entry that this run wrote sets no bound even if the
    // constructor read it.
    if (OwnEntries_.contains({student, curriculum}))
        return std::nullopt;
    const auto found = Entries_.constFind({student, curriculum});
    return found == Entries_.constEnd() ? std::nullopt : std::optional(*found);
}

bool EarlierYears::BeforeEntry(qint64 student, int curriculum, int year, int classId)
{
    // The year of entry itself is not before it: with entry in 2568, 2567 is refused and 2568 goes
    // on to the former class test.
    if (const std::optional<int> entered = EntryYear(student, curriculum); entered && year < *entered)
        return true;
    const auto former = FormerClasses_.constFind({student, curriculum});
    // With former class 14, classes 13 and 14 belong to the former school and 15 does not.
    return former != FormerClasses_.constEnd() && classId <= *former;
}

// The line must have Placed and Curriculum set, as both are dereferenced unchecked; ClassCells::Of
// sets Curriculum whenever it leaves Placed set.
void EarlierYears::Place(qint64 student, const ClassCells::Read& line, const NamedValues& stamp,
                         const QString& notStored)
{
    const NamedValues room{{"RoomID", line.Room}};
    // Must be worked out before the other Place runs, since that one adds this year to Placed_.
    // Only the line's own year goes without RoomID then; filled years still get line.Room, which
    // is 1 by default.
    const bool keepsRoom = !line.RoomGiven && Placed_[student].contains(Year_);
    Place(student, Year_, *line.Placed, *line.Curriculum, {keepsRoom ? NamedValues{} : room, room}, stamp, notStored);
}

void EarlierYears::Place(qint64 student, int lineYear, const ClassYears& placed, int curriculum, const Rooms& rooms,
                         const NamedValues& stamp, const QString& notStored)
{
    const auto write = [&](int year, int classId, const NamedValues& room) {
        return Copier_.Write({"RegTClassRoom",
                              {{"PersonID", student}, {"AcademicYear", year}},
                              NamedValues{{"ClassID", classId}} + room + stamp,
                              notStored});
    };
    // The year of the line, as the line says.
    if (write(lineYear, placed.ClassId, rooms.OfYear).Result != RowCopier::Outcome::Refused)
        Placed_[student].insert(lineYear, placed.ClassId);
    // Once a stored year holds another class than the line's implies, or the implied class stands in another year,
    // the student repeated a class or was away: the years before it were not the classes the line implies.
    bool shifted = false;
    // "ป.4" in 2569 is class 7 with 4 years, so this visits 2568 as class 6, 2567 as class 5 and
    // 2566 as class 4. With 0 or 1 years nothing is visited and Asked_ stays as it was.
    for (int back = 1; back < placed.Years; ++back) {
        Asked_ = true;
        const int year = lineYear - back;
        const int classId = placed.ClassId - back;
        // Comes before the other tests, so a stored row is never rewritten, even when results or
        // the day of entry would rule the year out.
        if (const auto stored = Placed_[student].constFind(year); stored != Placed_[student].constEnd()) {
            // Once set, this stays set for the rest of the walk.
            shifted = shifted || *stored != classId;
            ++Kept_;
            Progress_.Kept("RegTClassRoom");
            continue;
        }
        // Results without a class room end the walk. With 4 years and back at 2, the count grows
        // by 2, for this year and the one before it.
        if (ResultYears(student).contains(year)) {
            // A former school's year: it, and every year before it, was spent there.
            BeforeEntry_ += placed.Years - back;
            return;
        }
        // Goes on rather than returning, so that stored years further back are still counted as
        // kept.
        if (shifted || ClassElsewhere(student, classId, year)) {
            shifted = true;
            ++Elsewhere_;
            continue;
        }
        // Looked up only for a year that would be filled: most years of a yearly file are kept.
        if (BeforeEntry(student, curriculum, year, classId)) {
            BeforeEntry_ += placed.Years - back;
            return;
        }
        // A refused row is neither counted nor remembered, and the walk goes on to the year
        // before.
        if (write(year, classId, rooms.Earlier).Result != RowCopier::Outcome::Refused) {
            ++Filled_;
            Placed_[student].insert(year, classId);
        }
    }
}

QString EarlierYears::Summary() const
{
    // Asked_ is set by the walk in Place, so lines in the first year of a level alone give no
    // summary.
    if (!Asked_)
        return {};
    return QString("%1: เพิ่มปีที่ยังไม่มีห้องเรียน %2 แถว คงห้องเรียนที่บันทึกไว้ %3 แถว "
                   "ไม่เพิ่ม %4 ปีก่อนนักเรียนเข้าเรียนที่นี่ (ก่อนวันเข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) "
                   "และไม่เพิ่ม %5 ปีที่ชั้นนั้นบันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)")
        .arg(Heading_, CountText(Filled_), CountText(Kept_), CountText(BeforeEntry_), CountText(Elsewhere_));
}

} // namespace pelorin
