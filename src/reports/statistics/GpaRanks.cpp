/*
 * Lists a class's students from the highest GPA down. GpaList shows either the accumulated GPA,
 * ranked in memory by RankedByGpa, or one term's GPA, ordered by the database; GpaAbstract also
 * goes through RankedByGpa and then works out percentile ranks from the GPA texts. Both end the
 * same way: columns pick fields out of the records by name, SchoolList lays out the report and
 * Prepare joins it to the rows. A field renamed in a query must therefore be renamed in the
 * columns too.
 */
#include "reports/statistics/GpaRanks.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolList.h"
#include "reports/statistics/SpannedCaption.h"
#include "rules/Statistics.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

// ClassName comes along with the chosen class, so that ReadGpaListParams can take it as
// EditClass.ClassName without a query.
const ListSource ClassWithName{Named::Class, {"CurriculumID", "ClassName"}};

// Thai writes the title against the first name, so no space goes between them. Both lists use this
// as a column's content, so their queries must select both fields.
QString FirstName(const Record& row)
{
    return row["PrefixName"].AsString() + row["FirstName"].AsString();
}

/// The students of `students` with results in the curriculum, with their sums (the GPA, and the credits and
/// activities where the rows have those columns), the highest GPA first and then by the code padded with zeros, as
/// the lists have them. The GPA texts have one integer digit, so that their text order is their number order.
Records RankedByGpa(Connection& db, const Records& students, int curriculum)
{
    // Only the first row is asked, so the rows must share one set of columns. CreditAll answers
    // for all four credit and activity fields: GpaAbstract selects them and gets every sum,
    // GpaList does not and has only the GPA read.
    const bool credits = !students.empty() && students.front().Has("CreditAll");
    const std::map<int, GraduateSums> sums = ReadGraduateSums(
        db, PersonIds(students), curriculum, credits ? GraduateSumsRead::All : GraduateSumsRead::GpaAlone);
    // Each student's key is made once, before the sort.
    struct Ranked {
        QString Gpa, Code;
        Record Row;
    };
    std::vector<Ranked> ranked;
    // Each row is copied, since it is filled in and then moved on while `students` stays as it
    // was.
    for (Record row : students) {
        const auto found = sums.find(row["PersonID"].AsInt());
        // A student without sums in the curriculum drops out of the list here.
        if (found == sums.end())
            continue;
        const GraduateSums& sum = found->second;
        row.Set("GPA", sum.Gpa);
        if (credits) {
            row.Set("CreditAll", sum.CreditAll);
            row.Set("CreditTrue", sum.CreditTrue);
            row.Set("ActivityAll", sum.ActivityAll);
            row.Set("ActivityTrue", sum.ActivityTrue);
        }
        // Padding makes text order follow the number: "45" comes before "123" once both are 13
        // characters long, though plain text puts "123" first. Both keys are taken before the row
        // is moved from.
        QString gpa = row["GPA"].AsString(), code = (QString(13, '0') + row["PersonCode"].AsString()).right(13);
        ranked.push_back({std::move(gpa), std::move(code), std::move(row)});
    }
    // Students with the same GPA and the same padded code keep the order in which they came.
    std::ranges::stable_sort(
        ranked, [](const Ranked& a, const Ranked& b) { return a.Gpa != b.Gpa ? a.Gpa > b.Gpa : a.Code < b.Code; });
    Records rows;
    rows.reserve(ranked.size());
    for (Ranked& each : ranked)
        rows.push_back(std::move(each.Row));
    return rows;
}

} // namespace

const ParamsFrame& ParamsGPAList()
{
    // Built once, at the first call, and then shared by reference. The last list ties EditTerm to
    // the one-term choice and EditMajor to the one-major choice; its names must match those of the
    // controls above it.
    static const ParamsFrame frame{
        "TFrameParamsGPAList",
        {Param::Year("PanelClass", "EditYear", "ปีการศึกษา"), Param::List("PanelClass", "EditClass", "ชั้น", ClassWithName),
         Param::Radio("PanelGPA", "EditGPAAll", "GPA สะสม", true),
         Param::Radio("PanelGPA", "EditGPATerm", "GPA รายภาคเรียน"),
         Param::List("PanelGPA", "EditTerm", "ภาคเรียน", Lists::Term),
         Param::Radio("PanelMajor", "EditAllMajor", "ทุกแผนการเรียน", true),
         Param::Radio("PanelMajor", "EditOneMajor", "ในแผน"),
         Param::List("PanelMajor", "EditMajor", "แผนการเรียน", Lists::Major)},
        {{"PanelClass", "กำหนดข้อมูลรายชั้น"}, {"PanelGPA", "ผลการเรียนเฉลี่ย"}, {"PanelMajor", "แผนการเรียน"}},
        {{{"EditTerm"}, [](const ParamChoices& c) { return c.On("EditGPATerm"); }},
         {{"EditMajor"}, [](const ParamChoices& c) { return c.On("EditOneMajor"); }}}};
    return frame;
}

GpaListParams ReadGpaListParams(const ParamChoices& c)
{
    // The values are matched by position, so their order must follow the fields of GpaListParams.
    return {c.Int("EditYear"),   c.Int("EditClass"), c.Text("EditClass.ClassName"),
            c.On("EditGPATerm"), c.Int("EditTerm"),  c.On("EditOneMajor"),
            c.Int("EditMajor")};
}

Pages GpaList(const GpaListParams& p, Connection& db)
{
    // AllMajor switches the major test in both queries: at 1 the condition "1 = :AllMajor" holds
    // for every row and MajorID has no effect, at 0 only rows of that major pass.
    NamedValues values{{"AcademicYear", p.AcademicYear},
                       {"ClassID", p.ClassID},
                       {"AllMajor", p.OneMajor ? 0 : 1},
                       {"MajorID", p.MajorID}};
    Records rows;
    if (!p.ByTerm) {
        // The class's students with an education row in the class's curriculum, with their sums over it.
        const Value curriculum =
            db.Scalar("SELECT CurriculumID FROM RegBClass WHERE ClassID = :ClassID", {{"ClassID", p.ClassID}});
        // A class without a curriculum leaves the rows empty, and the report is still prepared
        // with its headings.
        if (!curriculum.IsNull()) {
            values.push_back({"CurriculumID", curriculum});
            // The blank GPA is a placeholder for RankedByGpa to fill. PersonID is not printed, but
            // RankedByGpa needs it to find each student's sums.
            const Records students =
                db.Select("SELECT RegTClassRoom.PersonID, ComMPerson.PersonCode, ComBPrefix.PrefixName, "
                          "ComMPerson.FirstName, ComMPerson.LastName, '' AS GPA, RegBRoom.RoomName FROM RegTClassRoom "
                          "INNER JOIN RegBRoom ON RegBRoom.RoomID = RegTClassRoom.RoomID "
                          "INNER JOIN RegTEducation e ON e.PersonID = RegTClassRoom.PersonID "
                          "AND e.CurriculumID = :CurriculumID "
                          "INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTClassRoom.PersonID "
                          "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID "
                          "WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                          "AND (1 = :AllMajor OR e.MajorID = :MajorID)",
                          values);
            rows = RankedByGpa(db, students, curriculum.AsInt());
        }
    } else {
        // The class's students as a list of constants: joined to the class alone, the grouped term view would sum
        // the whole school first.
        std::vector<int> ids;
        for (const Record& student : db.Select("SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = "
                                               ":AcademicYear AND ClassID = :ClassID",
                                               {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}}))
            ids.push_back(student["PersonID"].AsInt());
        const BoundList among = BindList(db.Provider(), "g.PersonID", "P", ids);
        // The text in among.Sql and the values in among.Values belong together; the query needs
        // both, beside the values set at the start.
        values = values + among.Values;
        values.push_back({"TermID", p.TermID});
        const QString amongClass = "AND " + among.Sql + " ";
        // The GPA texts have one integer digit, so that their text order is their number order.
        rows = db.Select(
            "SELECT ComMPerson.PersonCode, ComBPrefix.PrefixName, ComMPerson.FirstName, ComMPerson.LastName, g.GPA, "
            "RegBRoom.RoomName FROM VRegGPATerm g "
            "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = g.PersonID AND RegTClassRoom.AcademicYear = "
            "g.AcademicYear "
            "INNER JOIN RegTEducation e ON e.PersonID = g.PersonID AND e.CurriculumID = g.CurriculumID "
            "INNER JOIN ComMPerson ON ComMPerson.PersonID = g.PersonID "
            "INNER JOIN RegBRoom ON RegBRoom.RoomID = RegTClassRoom.RoomID "
            "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID "
            "WHERE g.AcademicYear = :AcademicYear AND g.TermID = :TermID AND RegTClassRoom.ClassID = :ClassID "
            "AND (1 = :AllMajor OR e.MajorID = :MajorID) AND g.GPA IS NOT NULL " +
                amongClass + "ORDER BY g.GPA DESC, " + PaddedCode(),
            values);
    }

    const QString major =
        p.OneMajor ? "   กลุ่มการเรียน " + ShownText(db, "RegBMajor", "MajorID", "MajorName", p.MajorID) : QString();
    // A TermID of 0 adds no term name to the subtitle.
    const QString term =
        p.ByTerm && p.TermID != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", p.TermID) : QString();
    const QString subtitle = p.ByTerm
                                 ? term + "  ปีการศึกษา " + QString::number(p.AcademicYear) + "  ชั้น" + p.ClassName + major
                                 : "ของนักเรียนชั้น" + p.ClassName + major;
    static const Column columns[] = {
        {"ลำดับที่", 14, RowNumber, Qt::AlignHCenter},
        {"เลขประจำตัว", 24, "PersonCode", Qt::AlignHCenter},
        {"ชื่อ - สกุล", 40, FirstName, Qt::AlignLeft, {}, false},
        {"", 44, "LastName"},
        {"ห้อง", 18, "RoomName", Qt::AlignHCenter},
        {"GPA", 18, "GPA", Qt::AlignHCenter},
    };
    Report report = SchoolList(
        db,
        {.Columns = columns,
         .Headings = {{p.ByTerm ? u"รายงานระดับผลการเรียนสูงสุด - ต่ำสุด"_qs : u"รายงานระดับผลการเรียนสะสมสูงสุด - ต่ำสุด"_qs, 20},
                      {subtitle, 16}},
         .Centred = true});
    // The caption of the name stretches over the last name's column, whose own caption is blank.
    // The 2 here and in the next call is the first name's place in `columns`, and must move with
    // it.
    report.ColumnHeader.Items[2].Box.setWidth(82);
    ShareNameColumns(report, 2);
    return Prepare(report, rows);
}

Pages GpaAbstract(const YearListParams& p, Connection& db)
{
    // One curriculum, that of the class, serves for the sums and the title, even for students who
    // follow another.
    const int curriculum =
        db.Scalar("SELECT CurriculumID FROM RegBClass WHERE ClassID = :ClassID", {{"ClassID", p.ClassID}}).AsInt();
    // The class's active students of the year, all rooms and curricula together, are the whole the ranks divide.
    const Records students = db.Select("SELECT PersonID FROM RegTClassRoom WHERE ActiveStatus = 1 AND "
                                       "AcademicYear = :AcademicYear AND ClassID = :ClassID",
                                       {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}});
    std::vector<int> ids;
    for (const Record& student : students)
        ids.push_back(student["PersonID"].AsInt());
    Records rows;
    // An empty class skips the query, which would have no codes to bind. The rows then stay empty,
    // so the division by the class's size further down is not reached.
    if (!ids.empty()) {
        const BoundList among = BindList(db.Provider(), "ComMPerson.PersonID", "P", ids);
        // The zeros and the blank GPA are placeholders; having CreditAll among them is what makes
        // RankedByGpa read the credits and activities as well.
        const Records named = db.Select("SELECT ComMPerson.PersonID, 0.0 AS CreditAll, 0.0 AS CreditTrue, "
                                        "0 AS ActivityAll, 0 AS ActivityTrue, '' AS GPA, ComMPerson.PersonCode, "
                                        "ComBPrefix.PrefixName, ComMPerson.FirstName, ComMPerson.LastName "
                                        "FROM ComMPerson LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = "
                                        "ComMPerson.PrefixID WHERE " +
                                            among.Sql,
                                        among.Values);
        rows = RankedByGpa(db, named, curriculum);
    }
    // The rank of a GPA: the share of the class below it and half the share at it. One entry per distinct GPA,
    // as many as the class has.
    std::map<double, int> frequencies;
    // Students dropped by RankedByGpa are not counted here, though they remain in ids.size(), the
    // divisor of the ranks.
    for (const Record& row : rows)
        ++frequencies[row["GPA"].AsString().toDouble()];
    // The table is shared because the column's function keeps hold of it; copies of that function
    // then point to one table.
    auto ranks = std::make_shared<std::map<double, QString>>();
    int below = 0;
    // The map runs from the lowest GPA up, so `below` must grow only after the rank is taken. In a
    // class of 10 whose lowest GPA is held by 2 and the next by 3, the ranks come from 10 * (0 +
    // 1) = 10 and 10 * (2 + 1.5) = 35.
    for (const auto& [gpa, count] : frequencies) {
        (*ranks)[gpa] = PercentileText(100.0 / double(ids.size()) * (below + 0.5 * count));
        below += count;
    }

    // Looking up a double exactly works because the same text is converted in the same way here
    // and when counted. A text that is no number converts to 0, so the flag is tested too, and
    // such a row shows a dash.
    const auto rank = [ranks](const Record& row) {
        bool number = false;
        const double gpa = row["GPA"].AsString().toDouble(&number);
        const auto found = ranks->find(gpa);
        return number && found != ranks->end() ? found->second : u"-"_qs;
    };
    // The code takes the room that a code of 13 characters needs from the activities, whose captions go on two
    // lines over their few digits.
    const std::vector<Column> columns{
        {"รหัส", 25.5, "PersonCode", Qt::AlignHCenter},
        {"ชื่อ", 33, FirstName, Qt::AlignLeft, {}, false},
        {"ชื่อสกุล", 32.9, "LastName"},
        {"สาระการเรียนรู้\nที่เรียน", 21.7, "CreditAll", Qt::AlignHCenter},
        {"สาระการเรียนรู้\nที่ได้", 22.5, "CreditTrue", Qt::AlignHCenter},
        {"กิจกรรมที่เรียน", 13.8, "ActivityAll", Qt::AlignHCenter},
        {"กิจกรรมที่ได้", 13.6, "ActivityTrue", Qt::AlignHCenter},
        {"GPA", 10.6, "GPA", Qt::AlignHCenter},
        {"PR", 15.6, rank, Qt::AlignHCenter},
    };
    const QString title = "สรุปผลการเรียนรวบยอดที่จบหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน  ระดับ  " +
                          ShownText(db, "RegBCurriculum", "CurriculumID", "CurriculumName", curriculum);
    Report report = SchoolList(
        db, {.Options = {.RowHeight = 6.3, .CaptionHeight = 18}, .Columns = columns, .Headings = {{title, 16}}});
    // The shared caption starts at column 3 and covers 2, the credits taken and earned. This 3 and
    // the 1 passed on the next line, the first name's place, depend on the order of `columns`.
    SpanCaption(report, columns, 3, 2, "จำนวนหน่วยกิต", 6.4);
    FitStudentRows(report, 1);
    return Prepare(report, rows);
}

} // namespace pelorin
