/*
 * Prints how many students got each grade, either by subject for a whole class or by room for one
 * subject. GradesByClass and GradesBySubject each read lines already counted by a view and word
 * the title, then hand both to CountTable with their leading columns. CountTable adds the grade
 * columns and the total, sums the lines and styles the last row. Values are found by field name
 * throughout, so the queries, the leading columns and Counts must agree.
 */
#include "reports/statistics/GradeCounts.h"

#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/statistics/SpannedCaption.h"

namespace pelorin {
namespace {

// Both extra fields are read back with the chosen class in ReadSubjectClassTermParams.
const ListSource ClassWithName{Named::Class, {"CurriculumID", "ClassName"}};

/// The counts in the order they print: the grades rising from 1 to 4, then 0, the two incomplete results and the
/// whole.
const struct {
    const char* Field;
    const char* Caption;
} Counts[] = {{"Grade1", "1"},    {"Grade15", "1.5"}, {"Grade2", "2"}, {"Grade25", "2.5"}, {"Grade3", "3"},
              {"Grade35", "3.5"}, {"Grade4", "4"},    {"Grade0", "0"}, {"GradeI", "ร"},    {"GradeU", "มส"}};

// The leading spaces set the term off from the text before it; a term of 0 adds nothing, not even
// the spaces.
QString TermPart(int termId, Connection& db)
{
    return termId != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", termId) : QString();
}

/// The table of counts after the leading columns, with the line of the sums under it; a zero prints no figure.
Pages CountTable(Connection& db, std::vector<Column> columns, const QString& title, double titlePoints,
                 const Records& lines, const QString& totalField, bool boldCounts)
{
    // Taken before the count columns are added, so it is also the position of the first of them.
    const int lead = int(columns.size());
    // The grades and the total share evenly what the leading columns leave of 190: after 22 and
    // 58, each of the 11 gets 10.
    const double width = (190 -
                          [&] {
                              double used = 0;
                              for (const Column& column : columns)
                                  used += column.Width;
                              return used;
                          }()) /
                         11;
    for (const auto& count : Counts)
        columns.push_back({count.Caption, width, count.Field, Qt::AlignHCenter, "###"});
    columns.push_back({"รวม", width, "Cnt", Qt::AlignHCenter});

    // The sums' line carries the word for the total in totalField. Its other fields start as null,
    // and only those of the grades are filled in below.
    NamedValues sums{{totalField, u"รวม"_qs}};
    for (const Column& column : columns)
        if (column.Content.Field != totalField && column.Content.Field != u"Cnt")
            sums.push_back({column.Content.Field, Value()});
    // The prefix picks out the fields to add up, so a leading column must not have a field that
    // begins with "Grade". With no lines the sums are 0.
    for (auto& [name, value] : sums)
        if (name.startsWith("Grade")) {
            qint64 sum = 0;
            for (const Record& line : lines)
                sum += line[name].AsInt64();
            value = sum;
        }
    // The total column stays blank on the sums' line.
    sums.push_back({"Cnt", Value()});
    Records rows = lines;
    // Added even when there are no lines, so the last row is the sums' line in every case, as the
    // handler below expects.
    rows.push_back(Record(sums));

    Report report = SchoolList(db, {.Options = {.Font = {"AngsanaUPC", 16}, .CaptionHeight = 16},
                                    .Columns = columns,
                                    .Headings = {{title, titlePoints}},
                                    .SchoolPoints = 20});
    for (Item& item : report.Detail.Items)
        if (item.Type == Item::Kind::Text)
            item.Fitted(11);
    SpanCaption(report, columns, lead, 11, "จำนวนนักเรียน / ผลการเรียน", 8);
    // The sums' line, the last, reads "รวม" in bold and its sums at 14 points; the subjects' list sets the
    // student counts and the sums in bold.
    Band& detail = report.Detail;
    // With two leading columns the grades are items 2 to 11 and the total is item 12. Its weight
    // is the same on every row, so it is set once here.
    detail.Items[lead + 10].Bold(boldCounts);
    // Styles stay on the band from row to row, so both cases are written out each time. Item lead
    // - 1 is the last leading column, which must therefore be the one that holds totalField.
    detail.BeforePrint = [lead, boldCounts](Band& band, Printing& printing) {
        const bool sums = printing.LastRow();
        band.Items[lead - 1].Style.Bold = sums;
        for (int at = lead; at < lead + 10; ++at) {
            band.Items[at].Style.Points = sums ? std::optional(14.0) : std::nullopt;
            band.Items[at].Style.Bold = sums && boldCounts;
        }
    };
    return Prepare(report, rows);
}

} // namespace

const ParamsFrame& ParamsSubjectClassTerm()
{
    // The subject's control is given the names of the year and class controls, so renaming either
    // means changing it there too.
    static const ParamsFrame frame{"TFrameParamsSubjectClassTerm",
                                   {Param::Year("PanelClass", "EditYear", "ปี"),
                                    Param::List("PanelClass", "EditClass", "ชั้น", ClassWithName),
                                    Param::List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term),
                                    Param::Subject("PanelClass", "EditSubject", "รหัสวิชา", "EditYear", "EditClass")},
                                   {{"PanelClass", "กำหนดข้อมูลรายวิชา"}}};
    return frame;
}

SubjectClassTermParams ReadSubjectClassTermParams(const ParamChoices& c)
{
    // The inner braces fill the class's part by position. A subject not chosen becomes -1, which
    // keeps it apart from a chosen 0.
    return {{c.Int("EditYear"), c.Int("EditTerm"), c.Int("EditClass"), c.Int("EditClass.CurriculumID"),
             c.Text("EditClass.ClassName")},
            c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject")};
}

Pages GradesByClass(const ClassTermParams& p, Connection& db)
{
    // The order of the grades in the query does not matter, since CountTable places them by name
    // in the order of Counts.
    const Records lines =
        db.Select("SELECT SubjectCode, SubjectName, Grade4, Grade35, Grade3, Grade25, Grade2, Grade15, "
                  "Grade1, Grade0, GradeI, GradeU, Cnt FROM VRegSumGPA "
                  "WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND ClassID = :ClassID "
                  "ORDER BY SubjectCode",
                  {{"AcademicYear", p.AcademicYear}, {"TermID", p.TermID}, {"ClassID", p.ClassID}});
    const QString title = "สรุปผลการเรียน ของนักเรียนชั้น" + p.ClassName + TermPart(p.TermID, db) + "   ปีการศึกษา " +
                          QString::number(p.AcademicYear);
    return CountTable(db, {{"รหัสวิชา", 22, "SubjectCode", Qt::AlignHCenter}, {"ชื่อวิชา", 58, "SubjectName"}}, title, 16,
                      lines, "SubjectName", true);
}

Pages GradesBySubject(const SubjectClassTermParams& p, Connection& db)
{
    const ClassTermParams& c = p.Class;
    // Rooms follow their RoomID, not the name that is printed.
    const Records lines = db.Select(
        "SELECT RoomName, Grade4, Grade35, Grade3, Grade25, Grade2, Grade15, Grade1, "
        "Grade0, GradeI, GradeU, Cnt FROM VRegSumGPAByRoom "
        "WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND ClassID = :ClassID "
        "AND SubjectID = :SubjectID ORDER BY RoomID",
        {{"AcademicYear", c.AcademicYear}, {"TermID", c.TermID}, {"ClassID", c.ClassID}, {"SubjectID", p.SubjectID}});
    const Record subject = db.First("SELECT SubjectCode, SubjectName FROM RegMSubject WHERE SubjectID = :SubjectID",
                                    {{"SubjectID", p.SubjectID}});
    // A subject that is not found reads the same as one not chosen.
    const QString named = subject.IsBlank()
                              ? u"(ยังไม่ได้เลือกรายวิชา)"_qs
                              : subject["SubjectCode"].AsString() + " : " + subject["SubjectName"].AsString();
    // A subject's name that fills the line sends the term and year on to the next, whole.
    const QString title = KeepLastPartWhole("สรุปผลการเรียนวิชา " + named + "   ของนักเรียนชั้น" + c.ClassName,
                                            TermPart(c.TermID, db) + "   ปีการศึกษา " + QString::number(c.AcademicYear),
                                            {"AngsanaUPC", 14, true}, 190);
    // With a single leading column, the room's cell also carries the word for the total on the
    // last line.
    return CountTable(db, {{"ห้อง", 30, "RoomName", Qt::AlignHCenter}}, title, 14, lines, "RoomName", false);
}

} // namespace pelorin
