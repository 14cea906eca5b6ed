/*
 * Builds a landscape-independent list of subject results, a page or more per subject, for a room
 * or a study group. The frame's choices become a SubjectSheetParams, from which SubjectSheet reads
 * scores, placed students and subjects and joins them into sorted, numbered SubjectLine entries.
 * The bands hold functions that look up the current line while the report is being prepared,
 * rather than finished texts. The lines point into the records read before them, so those
 * containers and the lines must stay alive and unmoved until Prepare has returned. Sorting comes
 * before numbering, and both come before Prepare.
 */
#include "reports/scores/SubjectSheet.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/Lines.h"
#include "reports/scores/ScoreRows.h"
#include "reports/scores/SubjectRecord.h"
#include "rules/Scores.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

/// One student's row of a subject, numbered within the subject.
struct SubjectLine {
    // Score, Person and Subject are borrowed from the rows, the placed students and the subject
    // map that SubjectSheet holds; a line owns none of them.
    const ScoreRow* Score;
    const Record* Person;
    const Record* Subject;
    // Stays 0 from LinesOf until NumberAndCount fills it, as does Count.
    int Number;
    // The student's index in the placed students, used as the sort key within a subject; it is not
    // printed.
    int Order;
    /// The students of the subject that the page counts.
    int Count;
};

// The table's columns, in millimetres from the band's left.
constexpr double Widths[] = {10.6, 19.6, 65.1, 16.9, 16.9, 16.9, 14.8, 22.5};
// The header is 60 mm high: captions from 37, and the full scores in the 6 mm strip between 54 and
// 60, under the three score captions only.
constexpr double HeadingTop = 37, CaptionBottom = 54, HeadingBottom = 60;
constexpr double RowHeight = 6.6;

// The left edge of a column, as the sum of the widths before it. Edge(3) is 10.6 + 19.6 + 65.1 =
// 95.3, and Edge(8) is the table's right edge, 183.3. The argument must lie between 0 and 8, since
// a larger one would read past Widths.
double Edge(int column)
{
    double x = 0;
    for (int i = 0; i < column; ++i)
        x += Widths[i];
    return x;
}

/// Credits or hours in their shortest form: 1.5, 1, 40.
QString Shortest(const Value& value)
{
    // Ten significant digits in 'g' format drop trailing zeros, so 1.50 reads 1.5; a null gives an
    // empty text rather than 0.
    return value.IsNull() ? QString() : QString::number(value.AsFloat(), 'g', 10);
}

} // namespace

// The frame is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Its handlers capture nothing and work on the choices handed to them.
const ParamsFrame& ParamsSubjectClassRoom()
{
    static const ParamsFrame frame = [] {
        // The subject is found in the chosen class's curriculum, or in the chosen one for a study group.
        const auto classCurriculum = [](ParamChoices& c, Connection&) {
            // The subject control looks in EditCurriculum, which is offered only for a study
            // group. In the other two modes the class's curriculum has to be copied there, or the
            // subject would be sought in a curriculum left from an earlier choice. In group mode
            // the user's own choice must not be overwritten.
            if (!c.On("EditPrintGroup"))
                c.Set("EditCurriculum", c["EditClass.CurriculumID"]);
        };
        // The copying handler is tied to the class and to both room modes, so that switching back
        // from a study group restores the class's curriculum. Choosing the group mode has no
        // handler and leaves the curriculum as it was.
        ParamsFrame frame{
            "TFrameParamsSubjectClassRoom",
            {Param::Year("PanelYearTerm", "EditYear", "ปี"),
             Param::List("PanelYearTerm", "EditTerm", "ภาคเรียน", Lists::Term),
             Param::Radio("PanelSelect", "EditPrintSubject", "เฉพาะวิชาและห้อง", true),
             Param::Radio("PanelSelect", "EditPrintAll", "ทุกรายวิชาทั้งห้อง"),
             Param::Radio("PanelSelect", "EditPrintGroup", "เฉพาะวิชาและกลุ่ม"),
             Param::List("PanelRoom", "EditClass", "ชั้น", Lists::Class),
             Param::List("PanelRoom", "EditRoom", "ห้อง", Lists::Room),
             Param::List("PanelGroup", "EditStudyGroup", "กลุ่มเรียน", Lists::StudyGroup),
             Param::List("PanelGroup", "EditCurriculum", "หลักสูตร", Lists::Curriculum),
             Param::Subject("PanelSubject", "EditSubject", "รหัสวิชาเรียน", "EditYear", "EditCurriculum"),
             Param::Radio("PanelLecturer", "EditLecturer", "อาจารย์"),
             Param::Radio("PanelLecturer", "EditTeacher", "ครู", true)},
            {{"PanelYearTerm", "กำหนดข้อมูลปีการศึกษา ภาคเรียน"}, {"PanelSubject", "กำหนดข้อมูลรายวิชา"}},
            {{{"EditSubject"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }},
             {{"EditClass", "EditRoom"}, [](const ParamChoices& c) { return !c.On("EditPrintGroup"); }},
             {{"EditStudyGroup", "EditCurriculum"}, [](const ParamChoices& c) { return c.On("EditPrintGroup"); }}},
            {{"EditClass", classCurriculum}, {"EditPrintSubject", classCurriculum}, {"EditPrintAll", classCurriculum}}};
        // The same copy is set for when the frame is shown, so that a class already chosen has its
        // curriculum in place before any control changes.
        frame.Shown = classCurriculum;
        return frame;
    }();
    return frame;
}

SubjectSheetParams ReadSubjectSheetParams(const ParamChoices& c)
{
    // The values are matched by position, so their order must follow the struct's members;
    // neighbouring numbers or flags that change places would still compile. A subject not chosen
    // becomes -1.
    return {c.Int("EditYear"),    c.Int("EditTerm"),       c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject"),
            c.On("EditPrintAll"), c.On("EditPrintGroup"),  c.Int("EditClass"),
            c.Int("EditRoom"),    c.Int("EditStudyGroup"), c.On("EditLecturer")};
}

namespace {

/// The results that the sheet lists: of the chosen subject, or of every subject of the room, in a room or a study
/// group.
ScoreScope ScopeOf(const SubjectSheetParams& params)
{
    // The scope starts with year and term alone, and fields not set below keep their defaults.
    // Leaving SubjectID alone is what widens the scope to all subjects of a room. A study group
    // keeps its subject even if AllSubjects is also set.
    ScoreScope scope{params.AcademicYear, params.TermID};
    if (!params.AllSubjects || params.ByGroup)
        scope.SubjectID = params.SubjectID;
    if (params.ByGroup) {
        scope.StudyGroupID = params.StudyGroupID;
    } else {
        scope.ClassID = params.ClassID;
        scope.RoomID = params.RoomID;
    }
    return scope;
}

/// The students in their room's order; a study group's from every room, by their number in their own.
Records PlacedStudents(const SubjectSheetParams& params, Connection& db)
{
    // A study group's members are found by their registrations for this subject and term, then
    // matched to their class room placement of the year, which gives the order.
    const QString placed = params.ByGroup ? "c.PersonID IN (SELECT PersonID FROM RegTTranscript WHERE AcademicYear = "
                                            ":AcademicYear AND TermID = :TermID AND SubjectID = :SubjectID AND "
                                            "StudyGroupID = :StudyGroupID)"
                                          : "c.ClassID = :ClassID AND c.RoomID = :RoomID";
    // Both forms of the condition share one list of values, so some names go unused in each: the
    // room form does not mention the term, subject or study group.
    return db.Select("SELECT c.PersonID, p.PersonCode, p.FirstName, p.LastName FROM RegTClassRoom c "
                     "INNER JOIN ComMPerson p ON p.PersonID = c.PersonID WHERE c.AcademicYear = :AcademicYear AND " +
                         placed + " " + RoomOrder("c", "p", SortsByGender(db)),
                     {{"AcademicYear", params.AcademicYear},
                      {"TermID", params.TermID},
                      {"SubjectID", params.SubjectID},
                      {"StudyGroupID", params.StudyGroupID},
                      {"ClassID", params.ClassID},
                      {"RoomID", params.RoomID}});
}

/// The lines by subject code, each subject's students in their order. A student without a placement in the year is
/// no room's and is not listed.
std::vector<SubjectLine> LinesOf(const std::vector<ScoreRow>& rows, const Records& people,
                                 const std::map<int, Record>& subjects)
{
    // Maps a person to the position in the ordered list. emplace keeps the first entry, so a
    // person placed twice in the year takes the earlier position and is not listed twice per score
    // row.
    std::map<int, int> orderOf;
    for (size_t at = 0; at < people.size(); ++at)
        orderOf.emplace(people[at]["PersonID"].AsInt(), int(at));
    std::vector<SubjectLine> lines;
    for (const ScoreRow& row : rows) {
        // A row is dropped if either its student or its subject was not found, so the pointers
        // stored below are never null.
        const auto order = orderOf.find(row.PersonID);
        const auto subject = subjects.find(row.SubjectID);
        if (order == orderOf.end() || subject == subjects.end())
            continue;
        lines.push_back({&row, &people[order->second], &subject->second, 0, order->second, 0});
    }
    // Brings a subject's rows together, which both the numbering and the page groups depend on.
    // Rows with the same code and position keep the order in which the scores were read.
    std::ranges::stable_sort(lines, [](const SubjectLine& a, const SubjectLine& b) {
        return std::pair((*a.Subject)["SubjectCode"].AsString(), a.Order) <
               std::pair((*b.Subject)["SubjectCode"].AsString(), b.Order);
    });
    return lines;
}

/// Each subject's rows are numbered from 1. With every subject of a room the page counts the room's registrations for
/// the subject, which may differ from the rows printed; otherwise it counts the rows.
void NumberAndCount(std::vector<SubjectLine>& lines, const SubjectSheetParams& params, Connection& db)
{
    const bool registrations = params.AllSubjects && !params.ByGroup;
    std::map<int, int> registered;
    if (registrations) {
        // The placement condition comes as SQL with its own values, so both parts have to be added
        // to the query together.
        const PersonCondition placed =
            PersonsIn(db, "t.PersonID", PlacedPersons(db, params.AcademicYear, params.ClassID, params.RoomID));
        for (const Record& row :
             db.Select("SELECT t.SubjectID, COUNT(*) AS Cnt FROM RegTTranscript t INNER JOIN RegTClassRoom c "
                       "ON c.PersonID = t.PersonID AND c.AcademicYear = t.AcademicYear WHERE t.AcademicYear = "
                       ":AcademicYear AND t.TermID = :TermID AND c.ClassID = :ClassID AND c.RoomID = :RoomID AND " +
                           placed.Sql + " GROUP BY t.SubjectID",
                       NamedValues{{"AcademicYear", params.AcademicYear},
                                   {"TermID", params.TermID},
                                   {"ClassID", params.ClassID},
                                   {"RoomID", params.RoomID}} +
                           placed.Values))
            registered.emplace(row["SubjectID"].AsInt(), row["Cnt"].AsInt());
    }
    // Counts on from the line before while the subject stays the same: subjects 7, 7, 9 give 1, 2,
    // 1. This works only on sorted lines and from front to back.
    for (size_t at = 0; at < lines.size(); ++at)
        lines[at].Number =
            at > 0 && lines[at - 1].Score->SubjectID == lines[at].Score->SubjectID ? lines[at - 1].Number + 1 : 1;
    // A subject without a counted registration gets 0, because the map lookup inserts it. In the
    // other modes the scope holds a single subject, so the number of all lines is that subject's
    // count.
    for (SubjectLine& line : lines)
        line.Count = registrations ? registered[line.Score->SubjectID] : int(lines.size());
}

/// The room or study group, the term and the year. The year is the one chosen, so that a sheet without rows names
/// it too.
QString RoomTermYear(const SubjectSheetParams& params, Connection& db)
{
    // The text set between class and room names comes from the school with the lowest SchoolID.
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    QString heading = "ผลการสอบของนักเรียน";
    heading += params.ByGroup ? ShownText(db, "RegBStudyGroup", "StudyGroupID", "StudyGroupName", params.StudyGroupID)
                              : "ชั้น" + ShownText(db, "RegBClass", "ClassID", "ClassName", params.ClassID) + spliter +
                                    ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
    // Term 0 stands for the whole year, so no term is named.
    if (params.TermID != 0)
        heading += "   " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    heading += "   ปีการศึกษา " + QString::number(params.AcademicYear);
    return heading;
}

constexpr double PageWidth = 190;
using At = LineOf<SubjectLine>;

/// The school, the form's title and the heading, and the subject's line on dots: its code and name, its credits or
/// hours, and the students it counts.
void Titles(Band& header, Connection& db, const QString& heading, bool year, int total, const Font& font, At at)
{
    header.Add(Label({0, 0, PageWidth, 10}, SchoolName(db)).Size(22).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, PageWidth, 9}, "แบบรายงานผลการเรียนรายวิชา").Size(20).Bold().Centre());
    header.Add(Label({0, 19, PageWidth, 8}, heading).Size(18).Bold().Centre().Fitted(12));
    // The five parts fill the page width: 110 + 28 + 14 + 32 + 6 = 190. Widening one means
    // narrowing another.
    const DotLine subjectLine{{"วิชา", 110, Cell([at](const Printing& p) {
                                   const SubjectLine* line = at(p);
                                   return line ? (*line->Subject)["SubjectCode"].AsString() + "  " +
                                                     (*line->Subject)["SubjectName"].AsString()
                                               : QString();
                               })},
                              {"จำนวน", 28, Cell([at, year](const Printing& p) {
                                   // A sheet for the whole year shows the subject's hours, one for
                                   // a term its credits; the unit's caption after it switches on
                                   // the same flag.
                                   const SubjectLine* line = at(p);
                                   return line ? Shortest((*line->Subject)[year ? "SubjectHours" : "Credits"])
                                               : QString();
                               }),
                               true},
                              {year ? "ชั่วโมง" : "หน่วยกิต", 14},
                              {"จำนวนนักเรียน", 32, Cell([at, total](const Printing& p) {
                                   // With no line to print, the count falls back to the total, so
                                   // an empty sheet says 0 students while code, name and credits
                                   // stay blank.
                                   const SubjectLine* line = at(p);
                                   return QString::number(line ? line->Count : total);
                               }),
                               true},
                              {"คน", 6}};
    // Remembers where the dotted line's items begin, so that the fitting starts after the three
    // titles; it must be taken before AddDotLines.
    const std::size_t blanks = header.Items.size();
    AddDotLines(header, 0, 28, std::span(&subjectLine, 1), {{"AngsanaUPC", 14}, 8});
    FitDotValues(header, blanks, font);
}

/// The caption box, the full scores under the three score captions.
void CaptionBox(Band& header, bool year, At at)
{
    const QString part = year ? "ปี" : "ภาค";
    const QString captions[] = {
        "ลำดับที่",      "เลข\nประจำตัว", "ชื่อ   -   ชื่อสกุล", "คะแนน\nระหว่าง\n" + part, "คะแนน\nปลาย\n" + part,
        "รวม\nคะแนน", "ระดับ\nคะแนน",  "หมายเหตุ"};
    header.Add(Rectangle({0, HeadingTop, Edge(8), HeadingBottom - HeadingTop}));
    for (int c = 0; c < 8; ++c) {
        // Columns 3 to 5 end their captions at CaptionBottom to leave room for the full scores;
        // the others run down to HeadingBottom.
        const bool score = c >= 3 && c <= 5;
        if (c > 0)
            header.Add(VLine(Edge(c), HeadingTop, HeadingBottom - HeadingTop));
        header.Add(
            Label({Edge(c), HeadingTop, Widths[c], (score ? CaptionBottom : HeadingBottom) - HeadingTop}, captions[c])
                .Aligned(Qt::AlignCenter)
                .Fitted(10));
    }
    // Full holds three in-term parts and then the final, so the first column adds 0 to 2, the
    // second takes 3 and the third the sum. The order must match columns 3 to 5.
    const std::function<double(const ScoreRow&)> fulls[] = {
        [](const ScoreRow& r) { return r.Full[0] + r.Full[1] + r.Full[2]; },
        [](const ScoreRow& r) { return r.Full[3]; }, [](const ScoreRow& r) { return r.FullSum(); }};
    for (int c = 3; c <= 5; ++c)
        header.Add(
            Computed({Edge(c), CaptionBottom, Widths[c], HeadingBottom - CaptionBottom}, [at, full = fulls[c - 3]](
                                                                                             const Printing& p) {
                // The full scores are taken from one line and stand for the whole page, which
                // holds because each subject starts a new page. Without a line the cells stay
                // blank.
                const SubjectLine* line = at(p);
                return line ? FormatNumber(full(*line->Score), "###0") : QString();
            }).Aligned(Qt::AlignCenter));
    header.Add(HLine(Edge(3), CaptionBottom, Edge(6) - Edge(3)));
}

/// A student's row: number, code, names sharing their column, the scores and the grade, ruled.
void Cells(Band& detail, const std::vector<SubjectLine>& lines, const Font& font)
{
    const auto cell = [&detail, &lines](QRectF box, std::function<QString(const SubjectLine&)> text,
                                        Qt::Alignment align = Qt::AlignCenter) {
        detail.Add(LineText(lines, box, std::move(text)).Aligned(align).Fitted(10));
    };
    const auto box = [](int c) { return QRectF(Edge(c), 0, Widths[c], RowHeight); };
    const auto person = [](const char* field) {
        return [field](const SubjectLine& l) { return (*l.Person)[field].AsString(); };
    };
    cell(box(0), [](const SubjectLine& l) { return QString::number(l.Number); });
    cell(box(1).adjusted(0.5, 0, -0.5, 0), person("PersonCode"));
    // The first name runs from 34.4 to 63.9 mm and the last name from 64.1 to 94.8, just short of
    // the column's edge at 95.3. ShareNames below is given the same starts and end, so these
    // figures must change together.
    cell({Edge(2) + 4.2, 0, 29.5, RowHeight}, person("FirstName"), Qt::AlignLeft | Qt::AlignVCenter);
    cell({Edge(2) + 33.9, 0, Widths[2] - 34.4, RowHeight}, person("LastName"), Qt::AlignLeft | Qt::AlignVCenter);
    // The two names are reached by position from the end, so no item may be added between the name
    // cells and these lines.
    detail.Items[detail.Items.size() - 2].Named("FirstName");
    detail.Items.back().Named("LastName");
    ShareNames(detail, {Edge(2) + 4.2, Edge(2) + 33.9, Edge(3) - 0.5}, LegiblePoints(font));
    // The total is rounded from the unrounded sum, not added up from the printed columns. In-term
    // 55.4 and final 20.4 print as 55 in term and 76 in total, since 75.8 rounds up.
    const std::function<double(const ScoreRow&)> scores[] = {
        [](const ScoreRow& r) { return RoundScore(r.Sums[0] + r.Sums[1] + r.Sums[2], 0); },
        [](const ScoreRow& r) { return r.Sums[3]; }, [](const ScoreRow& r) { return RoundScore(r.Sum(), 0); }};
    for (int c = 3; c <= 5; ++c)
        cell(box(c), [score = scores[c - 3]](const SubjectLine& l) { return FormatNumber(score(*l.Score), "###0"); });
    cell(box(6), [](const SubjectLine& l) { return l.Score->GradeName; });
    // Nine rules bound the eight columns. The notes column gets its rules but no text, so it stays
    // empty on paper.
    for (int c = 0; c <= 8; ++c)
        detail.Add(VLine(Edge(c), 0, RowHeight));
    detail.Add(HLine(0, RowHeight, Edge(8)));
}

/// A new page for each subject, its signatures after its last student.
Group BySubject(const SubjectSheetParams& params, Connection& db)
{
    Group bySubject;
    // Groups on the field that SubjectSheet supplies with each row; the two names must agree.
    // Equal codes have to stand next to each other, as the sort in LinesOf leaves them.
    bySubject.Key = ByField("SubjectCode");
    bySubject.NewPage = true;
    // Signatures follow the order of this list, and the last two titles are the posts held in the
    // school's record. The final argument leaves the block without a box.
    bySubject.Footer =
        SubjectSignatures({params.Lecturer ? "อาจารย์ประจำวิชา" : "ครูประจำวิชา", "หัวหน้ากลุ่มสาระ", "ผู้กรอกคะแนนและระดับคะแนน",
                           "ผู้ทานการกรอกคะแนนและระดับคะแนน",
                           db.Scalar("SELECT AcademicPostName FROM ComMSchool ORDER BY SchoolID").AsString(),
                           ReadSchool(db).DirectorPost},
                          db, PageWidth, false);
    return bySubject;
}

} // namespace

Pages SubjectSheet(const SubjectSheetParams& params, Connection& db)
{
    const std::vector<ScoreRow> rows = ReadScoreRows(ScopeOf(params), db);
    const Records people = PlacedStudents(params, db);
    // Only subjects that occur in the score rows are read, so this has to follow ReadScoreRows.
    const std::map<int, Record> subjects = SubjectsOf(
        rows, "SELECT s.SubjectID, s.SubjectCode, s.SubjectName, s.Credits, s.SubjectHours FROM RegMSubject s", db);
    std::vector<SubjectLine> lines = LinesOf(rows, people, subjects);
    NumberAndCount(lines, params, db);

    const bool year = params.TermID == 0;
    Report report;
    report.Font = {"AngsanaUPC", 14};
    // Keeps the address of lines, so from here on the vector must not be moved or go out of scope
    // before Prepare is done.
    const At at{&lines};
    Band& header = report.PageHeader;
    header.Height = HeadingBottom;
    Titles(header, db, RoomTermYear(params, db), year, int(lines.size()), report.Font, at);
    CaptionBox(header, year, at);

    Band& detail = report.Detail;
    detail.Height = RowHeight;
    Cells(detail, lines, report.Font);
    // Has to follow Cells, because it works on the items already in the band.
    GrowWithTexts(detail, report.Font);
    report.Groups = {BySubject(params, db)};

    // SubjectCode is the only field handed over with a row, for the grouping; the cells read their
    // texts through the lines instead.
    return Prepare(report, LineRows(lines, [](const SubjectLine& l) {
                       return NamedValues{{"SubjectCode", (*l.Subject)["SubjectCode"]}};
                   }));
}

} // namespace pelorin
