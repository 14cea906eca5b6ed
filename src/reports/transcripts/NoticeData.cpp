#include "reports/transcripts/NoticeData.h"

#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/ScoreCells.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Credits.h"
#include "rules/Ranks.h"
#include "rules/Scores.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

const QString Bangkok = "กรุงเทพมหานคร";

QString Joined(const Record& row, const char* prefix, const char* first, const char* last)
{
    const QString name = (row[first].AsString().trimmed() + " " + row[last].AsString().trimmed()).trimmed();
    // A prefix alone is no name.
    return name.isEmpty() ? QString() : row[prefix].AsString().trimmed() + name;
}

QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

struct Placement {
    int ClassID = 0, RoomID = 0, CurriculumID = 0;
};

/// A student printed alone who has no placement in the year: the class's place says so.
constexpr const char* NoPlacement = "ไม่ได้จัดชั้นเรียน";

/// The curriculum of most of a student's results, a tie going to the later one: what a student without a placement
/// in the year studied, so that the notice prints credits or hours as those results count them.
int CurriculumOfResults(const Records& rows)
{
    std::map<int, int> counts;
    for (const Record& row : rows)
        ++counts[row["CurriculumID"].AsInt()];
    int best = 0, most = 0;
    for (const auto& [curriculum, count] : counts)
        if (count >= most)
            best = curriculum, most = count;
    return best;
}

Records ReadStudents(const NoticeParams& p, Connection& db)
{
    const QString columns =
        "SELECT p.PersonID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, c.ClassID, c.RoomID, b.ClassSName, "
        "r.RoomName, b.CurriculumID ";
    const QString joins = "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                          "LEFT JOIN RegBClass b ON b.ClassID = c.ClassID LEFT JOIN RegBRoom r ON r.RoomID = c.RoomID ";
    if (p.ByPerson) {
        if (p.PersonID < 0)
            throw Error("ยังไม่ได้เลือกนักเรียน: พิมพ์รหัสนักเรียนหรือกดปุ่มค้นหา แล้วสั่งแสดงรายงานอีกครั้ง");
        const Records rows = db.Select(columns +
                                           "FROM ComMPerson p LEFT JOIN RegTClassRoom c ON c.PersonID = "
                                           "p.PersonID AND c.AcademicYear = :AcademicYear " +
                                           joins + "WHERE p.PersonID = :PersonID",
                                       {{"AcademicYear", p.AcademicYear}, {"PersonID", p.PersonID}});
        if (rows.empty())
            throw Error("ไม่พบนักเรียนที่เลือกในฐานข้อมูล: ค้นหานักเรียนอีกครั้ง");
        return rows;
    }
    // The room's students who have a result of the year and term, in the room's order.
    return db.Select(
        columns + "FROM RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID " + joins +
            "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID "
            "AND EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = c.PersonID "
            "AND t.AcademicYear = :AcademicYear AND t.TermID = :TermID) " +
            RoomOrder("c", "p", SortsByGender(db)),
        {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}, {"RoomID", p.RoomID}, {"TermID", p.TermID}});
}

/// Where the score query puts the teaching's section counts and the slots' scores.
constexpr size_t CountsAt = 2, SlotsAt = 6;

/// The score cell: the sections' total of the objectives the teaching set up, over their full score. The row holds
/// the first `slots` slots.
QString ScoreText(const Record& row, int slots)
{
    const std::optional<ResultScores> scores = ReadResultScores(row, CountsAt, SlotsAt, slots);
    if (!scores)
        return "-";
    const SectionSums s = SumSections(scores->Own, scores->Counts);
    const double total = s.Before + s.Middle + s.After + s.Final;
    if (total == 0)
        return "-";
    return QString("%1/%2")
        .arg(RoundScore(total, 0), 0, 'f', 0)
        .arg(SumFullScores(scores->Full, scores->Counts).Total, 0, 'f', 0);
}

/// The score cells of the students printed, who all have the placement `placed` in the year: the room's, or the one
/// student's.
std::map<std::pair<int, int>, QString> ReadScores(const NoticeParams& p, Connection& db, const std::vector<int>& ids,
                                                  const Record& placed)
{
    const PersonCondition in = PersonsIn(db, "t.PersonID", ids);
    const NamedValues values = in.Values + NamedValues{{"AcademicYear", p.AcademicYear},
                                                       {"TermID", p.TermID},
                                                       {"ClassID", placed["ClassID"]},
                                                       {"RoomID", placed["RoomID"]}};
    // The sections' objectives take the slots from the first on, so no teaching of the term reads a slot past the
    // most objectives that any of them sets up: a term of ten leaves 25 of the 35 pairs unread.
    const int slots = std::clamp(db.Scalar("SELECT MAX(COALESCE(Before, 0) + COALESCE(Middle, 0) + COALESCE(After, 0) "
                                           "+ COALESCE(Final, 0)) FROM RegTTeach WHERE AcademicYear = :AcademicYear "
                                           "AND TermID = :TermID",
                                           values)
                                     .AsInt(),
                                 0, ScoreSlotCount);
    const QString columns = ScoreSlotColumns(slots);
    std::map<std::pair<int, int>, QString> scores;
    // The teaching of a study group is keyed by the group; any other by the student's class and room, none without
    // a placement.
    for (const Record& row :
         db.Select("SELECT t.PersonID, t.SubjectID, h.Before, h.Middle, h.After, h.Final" + columns +
                       " FROM RegTTranscript t LEFT JOIN RegTTeach h ON h.AcademicYear = t.AcademicYear "
                       "AND h.TermID = t.TermID AND h.SubjectID = t.SubjectID "
                       "AND h.StudyGroupID = COALESCE(t.StudyGroupID, 0) AND (COALESCE(t.StudyGroupID, 0) > 0 OR "
                       "(h.ClassID = CAST(:ClassID AS INTEGER) AND h.RoomID = CAST(:RoomID AS INTEGER))) "
                       "WHERE t.AcademicYear = :AcademicYear AND t.TermID = :TermID AND " +
                       in.Sql,
                   values))
        scores[{row["PersonID"].AsInt(), row["SubjectID"].AsInt()}] = ScoreText(row, slots);
    return scores;
}

/// The names that a notice's rows look up by id: of the grades, of the subject types, and the levels of the
/// assessments. A handful of rows each, read once: joined to every row six times over, they took the server
/// longer to plan than the rows took to read.
struct Names {
    std::map<int, Value> Grades, Types, Levels;

    /// NULL for an id without a row, as an outer join gives.
    static Value Of(const std::map<int, Value>& names, const Value& id)
    {
        if (id.IsNull())
            return Null;
        const auto found = names.find(id.AsInt());
        return found == names.end() ? Null : found->second;
    }
};

Names ReadNames(Connection& db)
{
    Names names;
    for (const Record& row : db.Select("SELECT GradeID, GradeName FROM RegBGrade"))
        names.Grades[row["GradeID"].AsInt()] = row["GradeName"];
    for (const Record& row : db.Select("SELECT SubjectTypeID, SubjectTypeName FROM RegBSubjectType"))
        names.Types[row["SubjectTypeID"].AsInt()] = row["SubjectTypeName"];
    for (const Record& row : db.Select("SELECT AssessID, AssessScore FROM RegBAssess"))
        names.Levels[row["AssessID"].AsInt()] = row["AssessScore"];
    return names;
}

NoticeRow RowOf(const Record& r, const Names& names)
{
    const auto level = [&](const char* id) {
        const Value score = Names::Of(names.Levels, r[id]);
        return score.IsNull() ? QString("-") : score.AsString();
    };
    // A remedial or repeated grade of 0 is none.
    const auto later = [&](const char* id) {
        return r[id].AsInt() > 0 ? Names::Of(names.Grades, r[id]).AsString() : QString();
    };
    NoticeRow row;
    row.Type = r["SubjectTypeID"].AsInt();
    row.TypeName = Names::Of(names.Types, r["SubjectTypeID"]).AsString();
    row.Code = r["ReportSubjectCode"].AsString();
    row.Name = r["SubjectName"].AsString();
    row.CreditsHours = r["CreditsHours"].AsFloat();
    row.ExamGrade = Names::Of(names.Grades, r["ExGradeID"]).AsString();
    row.RemedialGrade = later("ReGradeID");
    row.RepeatGrade = later("ReStudyGradeID");
    row.Quality = level("AssessQualityID");
    row.Literature = level("AssessLiteratureID");
    row.Score = "-";
    return row;
}

void Count(int (&counts)[4], const QString& level)
{
    bool ok = false;
    const int n = level.toInt(&ok);
    if (ok && n >= 0 && n <= 3)
        ++counts[n];
}

/// A student of the class with the term GPA, as the result screens show it, and the cumulative GPA of the notice.
struct ClassMark {
    int PersonID = 0, RoomID = 0;
    /// Without a counted credit in the term there is no GPA, and no rank.
    std::optional<long long> Term;
    QString TermText;
    /// Without a row in the window there is no cumulative GPA; with rows but no GPA credits it is "0.00".
    std::optional<long long> Cumulative;
    bool CumulativeWeighed = false;
};

/// The GPA figures of every student of the class, in one pass over their results up to the term.
///
/// The term GPA: the term's results of the curriculum's subjects that count (no activity) with a GPA grade, their
/// weights times points over their weights, in whole hundredths, cut, as every document counts a curriculum: a
/// subject of another curriculum studied in the term is no part of it.
/// The cumulative GPA is the record book's, up to the chosen term: the results of the curriculum's subjects that
/// its totals count (InCurriculum), a former school's years included and a repeated class's earlier year
/// (VBaseRepeatedYear) left out once the later year has come: a notice of the earlier year counts it.
///
/// A student printed alone without a placement in the year is a class of one (`unplaced`).
std::map<int, ClassMark> ClassMarks(Connection& db, int year, int term, int classId, int curriculum,
                                    std::optional<int> unplaced = {})
{
    std::map<int, ClassMark> marks;
    if (unplaced) {
        marks[*unplaced] = {*unplaced, 0};
    } else {
        for (const Record& row : db.Select("SELECT PersonID, RoomID FROM RegTClassRoom "
                                           "WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID",
                                           {{"AcademicYear", year}, {"ClassID", classId}}))
            marks[row["PersonID"].AsInt()] = {row["PersonID"].AsInt(), row["RoomID"].AsInt()};
    }
    if (marks.empty())
        return marks;
    std::vector<int> ids;
    ids.reserve(marks.size());
    for (const auto& [person, mark] : marks)
        ids.push_back(person);

    // The sums of each of their terms up to the chosen one, the placements left out: joined to every result, the
    // placement cost more than the sums. The term's own sums test the year and term first, so that the other
    // terms' results skip their weights. Whether a year is a repeated class's earlier one is tested once a term.
    const PersonCondition in = PersonsIn(db, "r.PersonID", ids);
    // No year before the first with a result of the curriculum counts: the years of the curricula below are left
    // unread.
    const Value first = db.Scalar("SELECT MIN(r.AcademicYear) FROM RegTTranscript r JOIN RegMSubject s ON s.SubjectID "
                                  "= r.SubjectID WHERE s.CurriculumID = :Curriculum AND " +
                                      in.Sql,
                                  in.Values + NamedValues{{"Curriculum", curriculum}});
    // The replaced years are read on the connection's own link while the sums are read on the others.
    RepeatedYears repeated;
    const Records sums = ReadForPersons(
        db, "r.PersonID", ids,
        [](const QString& students) {
            return "SELECT r.PersonID, r.AcademicYear, r.TermID, "
                   "SUM(CASE WHEN r.CurriculumID = :Curriculum AND r.InCurriculum = 1 AND r.CalGPAStatus = 1 "
                   "THEN r.Weight ELSE 0 END) AS W, "
                   "SUM(CASE WHEN r.CurriculumID = :Curriculum AND r.InCurriculum = 1 AND r.CalGPAStatus = 1 "
                   "THEN r.Weight * r.Points ELSE 0 END) AS P, "
                   "SUM(CASE WHEN r.CurriculumID = :Curriculum THEN 1 ELSE 0 END) AS N, "
                   "SUM(CASE WHEN r.AcademicYear = :AcademicYear AND r.TermID = :TermID AND r.Counts = 1 "
                   "AND r.CalGPAStatus = 1 AND r.CurriculumID = :Curriculum THEN r.Weight ELSE 0 END) AS TW, "
                   "SUM(CASE WHEN r.AcademicYear = :AcademicYear AND r.TermID = :TermID AND r.Counts = 1 "
                   "AND r.CalGPAStatus = 1 AND r.CurriculumID = :Curriculum THEN r.Weight * r.Points ELSE 0 END) "
                   "AS TP "
                   "FROM VBaseSubjectResult r WHERE " +
                   students +
                   " AND r.AcademicYear >= :First AND (r.AcademicYear < :AcademicYear OR (r.AcademicYear = "
                   ":AcademicYear AND r.TermID <= :TermID)) GROUP BY r.PersonID, r.AcademicYear, r.TermID";
        },
        {{"AcademicYear", year},
         {"TermID", term},
         {"Curriculum", curriculum},
         {"First", first.IsNull() ? year : std::min(first.AsInt(), year)}},
        [&] { repeated = ReadRepeatedYears(db, ids, year); });
    std::map<int, std::pair<long long, long long>> window;
    for (const Record& row : sums) {
        const int person = row["PersonID"].AsInt(), at = row["AcademicYear"].AsInt();
        ClassMark& mark = marks[person];
        if (at == year && row["TermID"].AsInt() == term && row["TW"].AsInt64() > 0) {
            mark.Term = row["TP"].AsInt64() / row["TW"].AsInt64();
            mark.TermText = HundredthsText(*mark.Term);
        }
        if (row["N"].AsInt64() > 0 && !IsRepeated(repeated, row)) {
            auto& [weight, points] = window[person];
            weight += row["W"].AsInt64();
            points += row["P"].AsInt64();
        }
    }
    for (const auto& [person, sum] : window) {
        ClassMark& mark = marks[person];
        mark.Cumulative = sum.first == 0 ? 0 : sum.second / sum.first;
        mark.CumulativeWeighed = sum.first > 0;
    }
    return marks;
}

/// Ranks by the term GPA text among the students that have one, best first.
std::map<int, int> RanksOf(const std::map<int, ClassMark>& marks, std::optional<int> room)
{
    std::vector<const ClassMark*> list;
    for (const auto& [person, mark] : marks)
        if (mark.Term && (!room || mark.RoomID == *room))
            list.push_back(&mark);
    std::ranges::stable_sort(list, [](const ClassMark* a, const ClassMark* b) { return *a->Term > *b->Term; });
    std::vector<QString> texts;
    for (const ClassMark* m : list)
        texts.push_back(m->TermText);
    const std::vector<int> ranks = CompetitionRanks(texts);
    std::map<int, int> byPerson;
    for (size_t i = 0; i < list.size(); ++i)
        byPerson[list[i]->PersonID] = ranks[i];
    return byPerson;
}

/// A name on the envelope: the first name and the last, two spaces apart, without a prefix.
QString MailName(const Record& row, const char* first, const char* last)
{
    return (row[first].AsString().trimmed() + "  " + row[last].AsString().trimmed()).trimmed();
}

NoticeAddress AddressOf(const Record& student, const Record* family, const Record* home)
{
    NoticeAddress a;
    QString addressee;
    if (family) {
        // A guardian stored without a name is no addressee: the father, then the mother.
        addressee = MailName(*family, "GuardianFirstName", "GuardianLastName");
        if (addressee.isEmpty())
            addressee = MailName(*family, "FatherFirstName", "FatherLastName");
        if (addressee.isEmpty())
            addressee = MailName(*family, "MotherFirstName", "MotherLastName");
    }
    a.Addressee = addressee + "   (ผู้ปกครองของ" + MailName(student, "FirstName", "LastName") + ")";
    const auto text = [&](const char* name) { return home ? (*home)[name].AsString().trimmed() : QString(); };
    a.Line1 = text("HomeNo");
    if (!text("GroupNo").isEmpty() && text("GroupNo") != "0")
        a.Line1 += "  หมู่ที่ " + text("GroupNo");
    if (!text("Soi").isEmpty())
        a.Line1 += "  ซอย" + text("Soi");
    if (!text("Road").isEmpty())
        a.Line1 += "  ถนน" + text("Road");
    const auto [tambon, district] = PlaceWords(text("ProvinceName"));
    a.Line2 = tambon + text("TambonName") + "  " + district + text("DistrictName");
    a.Line3 = "จังหวัด" + text("ProvinceName") + "   " + text("PostCode");
    return a;
}

} // namespace

std::pair<QString, QString> PlaceWords(const QString& province)
{
    return province == Bangkok ? std::pair<QString, QString>{"แขวง", "เขต"}
                               : std::pair<QString, QString>{"ตำบล", "อำเภอ"};
}

QString OverallLevel(const int (&counts)[4])
{
    int best = -1, bestCount = -1;
    for (int level = 3; level >= 0; --level)
        if (counts[level] > 0 && counts[level] > bestCount) {
            best = level;
            bestCount = counts[level];
        }
    static const QString names[] = {"ไม่ผ่าน", "ผ่าน", "ดี", "ดีเยี่ยม"};
    return best < 0 ? "-" : names[best];
}

namespace {

/// The notice's head and the sender's line of its envelope, from the school's rows.
void ReadHeading(const NoticeParams& p, Connection& db, const Record& own, NoticeData& data)
{
    const SchoolHeading school = ReadSchool(db);
    data.SchoolName = school.Prefix + school.Name;
    // A picture that does not decode prints no picture, and is said so.
    data.Picture = SchoolPicture(own["Picture"].AsBytes());
    const QString termName =
        p.TermID == 0
            ? QString()
            : db.Scalar("SELECT TermName FROM RegBTerm WHERE TermID = :TermID", {{"TermID", p.TermID}}).AsString();
    data.YearTerm = "ปีการศึกษา " + QString::number(p.AcademicYear) + (p.TermID != 0 ? "   " + termName : QString());
    data.WholeYear = p.TermID == 0;
    // The sender's words follow the school's own province.
    const auto [tambon, district] = PlaceWords(school.Province);
    data.Sender = "งานทะเบียนวัดผล " + data.SchoolName + "  " + tambon + school.Tambon + "  " + district +
                  school.District + "  จังหวัด" + school.Province + "   " + own["PostCode"].AsString() + "  โทร." +
                  own["Tel"].AsString();
}

/// The students' results of the term, by student, in the order the notice lists them.
std::map<int, Records> ReadTermRows(const NoticeParams& p, Connection& db, const std::vector<int>& ids)
{
    const PersonCondition in = PersonsIn(db, "r.PersonID", ids);
    return ByPerson(db.Select(
        "SELECT r.PersonID, r.SubjectID, r.ReportSubjectCode, r.SubjectName, r.SubjectTypeID, r.CreditsHours, "
        "r.CalCreditStatus, r.CalCreditStudyStatus, r.PassStatus, r.ExGradeID, r.ReGradeID, r.ReStudyGradeID, "
        "r.AssessQualityID, r.AssessLiteratureID, r.CurriculumID FROM VBaseSubjectResult r "
        "WHERE r.AcademicYear = :AcademicYear AND r.TermID = :TermID AND " +
            in.Sql + " ORDER BY r.SubjectTypeID, r.SubjectGroupID, r.ReportSubjectCode",
        in.Values + NamedValues{{"AcademicYear", p.AcademicYear}, {"TermID", p.TermID}}));
}

/// Leaves each student the results of the curriculum's subjects alone, which the notice lists and sums as every
/// document of a curriculum does.
void KeepCurriculum(std::map<int, Records>& rows, int curriculum)
{
    for (auto& [person, results] : rows)
        std::erase_if(results, [&](const Record& r) { return r["CurriculumID"].AsInt() != curriculum; });
}

/// The standing among the class and room of the first student printed: the counts, each student's GPAs, the ranks
/// and the spread of the GPAs. A student of no class has their own GPAs, and no standing among others.
struct Standing {
    std::map<int, ClassMark> Marks;
    std::map<int, int> ClassRanks, RoomRanks;
};

Standing ReadStanding(const NoticeParams& p, Connection& db, const Placement& at, const Record& first, NoticeData& data)
{
    const bool unplaced = first["ClassID"].IsNull();
    const NamedValues where{{"AcademicYear", p.AcademicYear}, {"ClassID", at.ClassID}, {"RoomID", at.RoomID}};
    const Record counts = db.First("SELECT COUNT(*) AS ClassCount, SUM(CASE WHEN RoomID = :RoomID THEN 1 ELSE 0 END) "
                                   "AS RoomCount FROM RegTClassRoom WHERE AcademicYear = :AcademicYear AND "
                                   "ClassID = :ClassID",
                                   where);
    data.RoomCount = counts["RoomCount"].AsInt();
    data.ClassCount = counts["ClassCount"].AsInt();
    Standing standing;
    standing.Marks = ClassMarks(db, p.AcademicYear, p.TermID, at.ClassID, at.CurriculumID,
                                unplaced ? std::optional<int>(first["PersonID"].AsInt()) : std::nullopt);
    if (unplaced)
        return standing;
    standing.ClassRanks = RanksOf(standing.Marks, std::nullopt);
    standing.RoomRanks = RanksOf(standing.Marks, at.RoomID);
    std::vector<double> termValues, cumulativeValues;
    for (const auto& [person, mark] : standing.Marks) {
        if (mark.Term)
            termValues.push_back(double(*mark.Term) / 100);
        if (mark.CumulativeWeighed)
            cumulativeValues.push_back(double(*mark.Cumulative) / 100);
    }
    if (!termValues.empty()) {
        const Spread s = SpreadOf(termValues);
        data.TermMean = TwoDecimals(s.Mean);
        data.TermDeviation = TwoDecimals(s.Deviation);
    }
    if (!cumulativeValues.empty()) {
        const Spread s = SpreadOf(cumulativeValues);
        data.CumulativeMean = TwoDecimals(s.Mean);
        data.CumulativeDeviation = TwoDecimals(s.Deviation);
    }
    return standing;
}

/// The guardians and homes that the envelopes' lines print, by student.
struct Mailing {
    std::map<int, Record> Families, Homes;

    static const Record* Of(const std::map<int, Record>& rows, int person)
    {
        const auto found = rows.find(person);
        return found == rows.end() ? nullptr : &found->second;
    }
};

Mailing ReadMailing(Connection& db, const std::vector<int>& ids)
{
    const PersonCondition in = PersonsIn(db, "PersonID", ids);
    Mailing mailing;
    // Only the columns the lines print: the views join a dozen more.
    for (Record& row : db.Select("SELECT PersonID, GuardianFirstName, GuardianLastName, FatherFirstName, "
                                 "FatherLastName, MotherFirstName, MotherLastName FROM VRegStudentFamily WHERE " +
                                     in.Sql,
                                 in.Values))
        mailing.Families.emplace(row["PersonID"].AsInt(), std::move(row));
    for (Record& row : db.Select("SELECT PersonID, HomeNo, GroupNo, Soi, Road, TambonName, DistrictName, "
                                 "ProvinceName, PostCode FROM VComAddress WHERE " +
                                     in.Sql,
                                 in.Values))
        mailing.Homes.emplace(row["PersonID"].AsInt(), std::move(row));
    return mailing;
}

/// The term's rows of one student with their sums and overall levels.
void ListResults(NoticeStudent& student, const Records& results, const Names& names,
                 const std::map<std::pair<int, int>, QString>& scores)
{
    CreditSums sums;
    int quality[4] = {}, literature[4] = {};
    for (const Record& r : results) {
        NoticeRow row = RowOf(r, names);
        if (const auto score = scores.find({student.PersonID, r["SubjectID"].AsInt()}); score != scores.end())
            row.Score = score->second;
        if (row.Type == 9 && r["PassStatus"].AsInt() == 0)
            student.ActivityPassed = false;
        Count(quality, row.Quality);
        Count(literature, row.Literature);
        // The notice sums the credits or hours it prints, which for the primary curriculum are hours.
        if (row.Type != 9) {
            const int type = row.Type == 1 || row.Type == 2 ? row.Type : 3;
            sums.Add({1, type, row.CreditsHours, 0, r["CalCreditStudyStatus"].AsInt() == 1,
                      r["CalCreditStatus"].AsInt() == 1, false});
        }
        student.Rows.push_back(std::move(row));
    }
    for (int t = 0; t < 2; ++t) {
        student.Studied[t] = sums.StudiedOfType(t + 1);
        student.Earned[t] = sums.EarnedOfType(t + 1);
    }
    student.Studied[2] = sums.Studied();
    student.Earned[2] = sums.Earned();
    student.QualityLevel = OverallLevel(quality);
    student.LiteratureLevel = OverallLevel(literature);
}

/// A student's GPAs and ranks from the standing.
void PlaceAmongOthers(NoticeStudent& student, const Standing& standing)
{
    if (const auto m = standing.Marks.find(student.PersonID); m != standing.Marks.end()) {
        if (m->second.Term)
            student.TermGpa = m->second.TermText;
        if (m->second.Cumulative)
            student.CumulativeGpa = HundredthsText(*m->second.Cumulative);
    }
    if (const auto r = standing.RoomRanks.find(student.PersonID); r != standing.RoomRanks.end())
        student.RoomRank = QString::number(r->second);
    if (const auto r = standing.ClassRanks.find(student.PersonID); r != standing.ClassRanks.end())
        student.ClassRank = QString::number(r->second);
}

} // namespace

NoticeData ReadNotice(const NoticeParams& p, Connection& db, bool mailing)
{
    NoticeData data;
    const Record own = db.First("SELECT Spliter, Picture, PostCode, Tel FROM ComMSchool ORDER BY SchoolID");
    ReadHeading(p, db, own, data);

    const Records students = ReadStudents(p, db);
    if (students.empty())
        return data;
    const Record& first = students.front();
    const std::vector<int> ids = PersonIds(students);
    const Names names = ReadNames(db);
    std::map<int, Records> rows = ReadTermRows(p, db, ids);
    const bool unplaced = first["ClassID"].IsNull();
    const Placement at{first["ClassID"].AsInt(), first["RoomID"].AsInt(),
                       unplaced ? CurriculumOfResults(rows[first["PersonID"].AsInt()]) : first["CurriculumID"].AsInt()};
    KeepCurriculum(rows, at.CurriculumID);
    data.Credits = at.CurriculumID > 1;
    const auto scores = p.Scores ? ReadScores(p, db, ids, first) : std::map<std::pair<int, int>, QString>{};
    const Standing standing = ReadStanding(p, db, at, first, data);
    const Mailing homes = mailing ? ReadMailing(db, ids) : Mailing{};

    const QString spliter = own["Spliter"].AsString();
    for (const Record& s : students) {
        NoticeStudent student;
        student.PersonID = s["PersonID"].AsInt();
        student.Code = s["PersonCode"].AsString();
        student.Name = Joined(s, "PrefixName", "FirstName", "LastName");
        student.ClassRoom = s["ClassID"].IsNull() ? QString(NoPlacement)
                                                  : s["ClassSName"].AsString() + spliter + s["RoomName"].AsString();
        ListResults(student, rows[student.PersonID], names, scores);
        PlaceAmongOthers(student, standing);
        if (mailing)
            student.Address =
                AddressOf(s, Mailing::Of(homes.Families, student.PersonID), Mailing::Of(homes.Homes, student.PersonID));
        data.Students.push_back(std::move(student));
    }
    return data;
}

} // namespace pelorin
