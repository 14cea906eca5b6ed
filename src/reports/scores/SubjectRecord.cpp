#include "reports/scores/SubjectRecord.h"

#include "assessment/ScoreColumns.h"
#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "rules/ScoreSummary.h"

#include <algorithm>
#include <array>

namespace pelorin {
namespace {

// The record's table, in millimetres from the left margin of a landscape legal page (335.6 wide inside).
constexpr double NumberWidth = 8;
constexpr double NameRight = 61.6;
constexpr double GridLeft = NameRight;
constexpr double Pitch = 5.6;
/// The positions of the grid: objectives, remedial scores and section sums, left to right.
constexpr int GridPositions = 38;
constexpr double GridRight = GridLeft + Pitch * GridPositions;
constexpr double Fixed[] = {11, 11, 9, 8, 9}; // in-term total, final, total, grade, number; the notes take the rest
constexpr double PageWidth = 335.6;
constexpr double TableTop = 17;
constexpr double CaptionRow = 10, NumberRow = 7, FullRow = 7;
constexpr double TableBottom = TableTop + CaptionRow + NumberRow + FullRow;
constexpr double RowHeight = 6;

QString Trimmed(double value, int decimals)
{
    QString text = QString::number(RoundScore(value, decimals), 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text == "-0" ? "0" : text;
}

QString ScoreText(const Value& value)
{
    return value.IsNull() ? QString() : Trimmed(value.AsFloat(), 4);
}

QString Dots(int count)
{
    return QString(count, '.');
}

QString GroupWhere(bool byGroup, const QString& table)
{
    return byGroup ? table + ".StudyGroupID = :StudyGroupID"
                   : table + ".ClassID = :ClassID AND " + table + ".RoomID = :RoomID";
}

NamedValues GroupParameters(const PP5Params& params)
{
    return {{"AcademicYear", params.AcademicYear}, {"TermID", params.TermID},   {"SubjectID", params.SubjectID},
            {"StudyGroupID", params.StudyGroupID}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}};
}

/// The grid's columns: the screen's own map of the objectives, with the remedial columns shown whenever remedial
/// work was ever set up (status 1 or 2, though only 1 sums them), and without the final section's sum, which is a
/// fixed column of the form.
std::vector<ScoreColumn> GridColumns(const PP5Group& group)
{
    const bool shown = !group.Teach.IsBlank() && group.Teach["RepairStatus"].AsInt() != 0;
    std::vector<ScoreColumn> columns;
    for (const ScoreColumn& column : MapScoreColumns(group.Setup.Counts, shown))
        if (column.Kind == ScoreColumnKind::Score || column.Kind == ScoreColumnKind::Remedial ||
            column.Kind == ScoreColumnKind::RemedialSum ||
            (column.Kind == ScoreColumnKind::SectionSum && column.Section != ScoreSection::Final))
            columns.push_back(column);
    return columns;
}

QString PartCaption(ScoreSection section)
{
    switch (section) {
    case ScoreSection::Before: return "ก่อนวัดผลระหว่างภาค";
    case ScoreSection::Middle: return "วัดผลกลางภาค";
    case ScoreSection::After: return "หลังวัดผลกลางภาค";
    default: return "วัดผลปลายภาค";
    }
}

QString ClassRoomText(const PP5Params& params, Connection& db)
{
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    return ShownText(db, "RegBClass", "ClassID", "ClassSName", params.ClassID) + spliter +
           ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
}

/// The two heading lines of every page of the group's records, in the report's font.
double AddHeading(Band& band, const PP5Group& group, const PP5Params& params, const Font& font)
{
    const Record& subject = group.Subject;
    const auto figure = [](const Value& value) { return value.IsNull() ? QString() : Trimmed(value.AsFloat(), 1); };
    const bool year = params.TermID == 0;
    const QString code = subject["SubjectCode"].AsString();
    const QString name = subject["SubjectName"].AsString();
    // Measured in the font the lines print in, so that the dots run to their blanks' ends.
    const DotLayout layout{font, 8};
    const std::vector<DotLine> lines = {
        {{"รายวิชา", 118, [text = code + "  " + name](const Record&) { return text.trimmed(); }},
         {group.GroupCaption.startsWith(".") ? QString() : "ชั้น", 62,
          [text = group.GroupText](const Record&) { return text; }, true},
         {"เวลาเรียน", 40, [text = figure(subject["WeekHours"])](const Record&) { return text; }, true},
         {"คาบ/สัปดาห์", 45, [text = figure(subject["Credits"])](const Record&) { return text; }, true},
         {"หน่วยกิต", 20}},
        {{year ? "รวมเวลาเรียนตลอดปี" : "รวมเวลาเรียนตลอดภาคเรียน", 118,
          [text = figure(subject["SubjectHours"])](const Record&) { return text; }, true},
         {"คาบ", 20},
         {year ? "อัตราส่วนคะแนนระหว่างปี : ปลายปี =" : "อัตราส่วนคะแนนระหว่างภาค : ปลายภาค =", 160,
          [text = group.Teach["ScoreGradeName"].AsString()](const Record&) { return text; }, true}},
    };
    const std::size_t first = band.Items.size();
    const double bottom = AddDotLines(band, 0, 0, lines, layout);
    FitDotValues(band, first, layout.Font);
    return bottom;
}

/// Where the fixed columns on the right begin.
double FixedLeft(int index)
{
    double x = GridRight;
    for (int i = 0; i < index; ++i)
        x += Fixed[i];
    return x;
}

Item Small(QRectF box, QString text, double points)
{
    return Label(box, std::move(text)).Size(points).Aligned(Qt::AlignCenter);
}

/// The signatures under a subject's record, boxed.
Band SignatureBlock(const PP5Params& params, Connection& db, double width)
{
    return SubjectSignatures({params.Lecturer ? "อาจารย์ประจำวิชา" : "ครูประจำวิชา", "หัวหน้ากลุ่มสาระ", "งานวัดและประเมินผล",
                              db.Scalar("SELECT AcademicPostName FROM ComMSchool ORDER BY SchoolID").AsString(),
                              "ผู้อนุมัติผลการสอบ"},
                             db, width, true);
}

/// The signatures do not stand alone on a page of their own under the table's heading: where they would not fit
/// under the last row, that row goes on with them to the next page. Runs after the row's own hooks, which give
/// it its height.
void KeepLastRowWithSignatures(Report& report)
{
    report.Detail.BeforePrint = [previous = report.Detail.BeforePrint,
                                 signatures = report.Summary.Height](Band& row, Printing& p) {
        if (previous)
            previous(row, p);
        if (p.LastRow() && p.SpaceLeft() >= row.Height && p.SpaceLeft() < row.Height + signatures)
            p.NewPage();
    };
}

Item Upright(QRectF box, QString text)
{
    return Label(box, std::move(text)).Size(10).Turned(90).Aligned(Qt::AlignCenter);
}

} // namespace

namespace {

/// The frames of the subject's sheets: the same choices, and a last pair of buttons that picks the form.
ParamsFrame SubjectFrame(QString name, QString panel, std::array<Control, 2> forms, QStringList names)
{
    ParamsFrame frame{std::move(name),
                      {Param::Year("PanelYearTerm", "EditYear", "ปี"),
                       Param::List("PanelYearTerm", "EditTerm", "ภาคเรียน", Lists::Term),
                       Param::List("PanelSubject", "EditCurriculum", "หลักสูตร", Lists::Curriculum),
                       Param::Subject("PanelSubject", "EditSubject", "รหัสวิชาเรียน", "EditYear", "EditCurriculum"),
                       Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง", true),
                       Param::Radio("PanelSelect", "EditPrintGroup", "พิมพ์รายกลุ่มเรียน"),
                       Param::List("PanelGroup", "EditClass", "ชั้น", Lists::Class),
                       Param::List("PanelGroup", "EditRoom", "ห้อง", Lists::Room),
                       Param::List("PanelGroup", "EditStudyGroup", "กลุ่มเรียน", Lists::StudyGroup),
                       Param::Radio("PanelLecturer", "EditLecturer", "อาจารย์ประจำวิชา"),
                       Param::Radio("PanelLecturer", "EditTeacher", "ครูประจำวิชา", true), forms[0], forms[1]},
                      {{"PanelYearTerm", "กำหนดข้อมูลปีการศึกษา ภาคเรียน"}, {"PanelSubject", "กำหนดข้อมูลรายวิชา"}},
                      // The print mode shows the editors of its kind of group, as the two pages of the frame did.
                      {{{"EditClass", "EditRoom"}, [](const ParamChoices& c) { return !c.On("EditPrintGroup"); }},
                       {{"EditStudyGroup"}, [](const ParamChoices& c) { return c.On("EditPrintGroup"); }}}};
    if (!panel.isEmpty())
        frame.PanelCaptions[panel] = "รูปแบบการพิมพ์";
    frame.Forms = names;
    frame.Form = FormBy({{{forms[1].Name}, names[1]}, {{}, names[0]}});
    return frame;
}

} // namespace

const ParamsFrame& ParamsPP5()
{
    static const ParamsFrame frame = SubjectFrame("TFrameParamsPP5", {},
                                                  {Param::Radio("PanelPrintScore", "EditPrintScore", "พิมพ์คะแนน", true),
                                                   Param::Radio("PanelPrintScore", "EditPrintSum", "พิมพ์สรุปผลการเรียน")},
                                                  {"Scores", "Summary"});
    return frame;
}

const ParamsFrame& ParamsPP5Quality()
{
    static const ParamsFrame frame = SubjectFrame("TFrameParamsPP5Quality", "PanelPaperType",
                                                  {Param::Radio("PanelPaperType", "EditLan", "แนวนอน", true),
                                                   Param::Radio("PanelPaperType", "EditProt", "แนวตั้ง")},
                                                  {"Landscape", "Portrait"});
    return frame;
}

PP5Params ReadPP5Params(const ParamChoices& c)
{
    return {c.Int("EditYear"),       c.Int("EditTerm"),   c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject"),
            c.On("EditPrintGroup"),  c.Int("EditClass"),  c.Int("EditRoom"),
            c.Int("EditStudyGroup"), c.On("EditLecturer")};
}

Band SubjectSignatures(const QStringList& titles, Connection& db, double width, bool boxed)
{
    const SchoolHeading school = ReadSchool(db);
    const Font font{"AngsanaUPC", 14};
    const double least = LegiblePoints(font);
    // A text too long for its place is set smaller, then breaks into lines that push what follows down.
    const auto heightOf = [&](const QString& text, double wide) {
        const TextFit fit = FitText(text, font, least, {wide, 7});
        return fit.Wrap ? std::max(7.0, fit.Size.height()) : 7.0;
    };
    Band summary;
    const QString signature = "ลงชื่อ  " + Dots(79);
    const double left = width / 2 - 70;
    double y = 3;
    for (const QString& title : titles) {
        const double height = heightOf(title, 64);
        summary.Add(Label({left, y, 75, 7}, signature).Size(14));
        summary.Add(Label({left + 76, y, 64, height}, title).Size(14).Fitted(least));
        y += height + 0.5;
    }
    // The director's name is written on the dots between the brackets: a long name lengthens them to the right,
    // as far as the box holds.
    y += AddSignature(summary, left, y, 75, "(" + Dots(73) + ")", school.Director, school.DirectorPost, font, 136);
    y += 14.5;
    summary.Add(Label({left, y, 110, 7}, "วันที่" + Dots(16) + "เดือน" + Dots(37) + "พ.ศ. " + Dots(23)).Size(14));
    y += 9;
    if (boxed)
        summary.Add(Rectangle({left - 4, 1, 144, y - 1}));
    summary.Height = y + 1;
    return summary;
}

QString GradeText(int gradeId)
{
    static const char* const texts[] = {"-", "0", "1", "1.5", "2", "2.5", "3", "3.5", "4", "มส", "ร", "ผ", "มผ"};
    return gradeId >= 0 && gradeId < int(std::size(texts)) ? texts[gradeId] : "-";
}

PP5Group ReadPP5Group(const PP5Params& params, Connection& db)
{
    PP5Group group;
    group.GroupCaption = params.ByGroup ? Dots(39) : "ชั้น" + Dots(34);
    group.GroupText = params.ByGroup
                          ? ShownText(db, "RegBStudyGroup", "StudyGroupID", "StudyGroupName", params.StudyGroupID)
                          : ClassRoomText(params, db);
    if (params.SubjectID == -1)
        return group;
    const NamedValues parameters = GroupParameters(params);
    group.Subject = db.First("SELECT SubjectCode, SubjectName, SubjectTypeID, Credits, WeekHours, SubjectHours "
                             "FROM RegMSubject WHERE SubjectID = :SubjectID",
                             {{"SubjectID", params.SubjectID}});
    // The set-up as the score screen reads it; its scale's name through an outer join, so that a set-up naming no
    // scale still prints its students.
    group.Teach = db.First("SELECT RegTTeach.*, RegBScoreGrade.ScoreGradeName FROM RegTTeach "
                           "LEFT JOIN RegBScoreGrade ON RegBScoreGrade.ScoreGradeID = RegTTeach.ScoreGradeID "
                           "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.TermID = :TermID AND "
                           "RegTTeach.SubjectID = :SubjectID AND " +
                               GroupWhere(params.ByGroup, "RegTTeach"),
                           parameters);
    const std::vector<ScoreGradeScale> scales =
        ReadScoreGradeScales(db.Select("SELECT * FROM RegBScoreGrade ORDER BY ScoreGradeID"));
    const bool byMode =
        db.Scalar("SELECT ParamValue FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2").AsString() == "Mode";
    group.Setup = ReadScoreSetup(group.Teach, group.Subject["SubjectTypeID"].AsInt(), scales, byMode);
    // Without a set-up there are no bounds to grade by: no student gets a grade, rather than every one a 4.
    if (group.Teach.IsBlank())
        group.Setup.Scale = nullptr;

    // A room's results are reached by its students rather than among the subject's results of every room.
    const PersonCondition placed =
        params.ByGroup ? PersonCondition{"1 = 1", {}}
                       : PersonsIn(db, "RegTTranscript.PersonID",
                                   PlacedPersons(db, params.AcademicYear, params.ClassID, params.RoomID));
    const Records rows =
        db.Select("SELECT RegTTranscript.*, ComMPerson.PersonCode, ComBPrefix.PrefixName, ComMPerson.FirstName, "
                  "ComMPerson.LastName, RegBGrade.GradeName AS GradeSName "
                  "FROM (((RegTTranscript INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID "
                  "AND RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear) "
                  "INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTTranscript.PersonID) "
                  "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID) "
                  "LEFT JOIN RegBGrade ON RegBGrade.GradeID = RegTTranscript.SGradeID "
                  "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID "
                  "AND RegTTranscript.SubjectID = :SubjectID AND " +
                      GroupWhere(params.ByGroup, params.ByGroup ? "RegTTranscript" : "RegTClassRoom") + " AND " +
                      placed.Sql + " " + RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db)),
                  parameters + placed.Values);
    group.Students.reserve(rows.size());
    for (const Record& row : rows) {
        PP5Student student{row, GradeStudent(row, group.Setup), {}};
        const int special = row["SGradeID"].AsInt();
        student.GradeText = special != 0 ? row["GradeSName"].AsString() : GradeText(student.Result.Grade);
        group.Students.push_back(std::move(student));
    }
    return group;
}

namespace {

constexpr double NumbersTop = TableTop + CaptionRow, FullsTop = NumbersTop + NumberRow;

/// The student of the row that prints.
struct StudentOf {
    const PP5Group* Group;
    const PP5Student& operator()(const Printing& p) const { return Group->Students[p.RowNumber() - 1]; }
};

QString RowNumberText(const Printing& p)
{
    return QString::number(p.RowNumber());
}

/// The table's frame and the captions of its number, name and fixed columns at the right.
void TableHeading(Band& header)
{
    const double top = TableTop;
    header.Add(HLine(0, top, PageWidth)).Add(HLine(0, TableBottom, PageWidth));
    header.Add(HLine(GridLeft - 16, NumbersTop, GridRight - GridLeft + 16))
        .Add(HLine(GridLeft - 16, FullsTop, GridRight - GridLeft + 16));
    header.Add(VLine(0, top, TableBottom - top)).Add(VLine(NumberWidth, top, TableBottom - top));
    header.Add(VLine(GridLeft - 16, NumbersTop, TableBottom - NumbersTop));
    header.Add(Small({0, top, NumberWidth, TableBottom - top}, "เลขที่", 12));
    header.Add(Small({NumberWidth, top, GridLeft - 16 - NumberWidth, TableBottom - top}, "ชื่อ-นามสกุล", 14));
    header.Add(Small({GridLeft - 16, NumbersTop, 16, NumberRow}, "ข้อที่", 12));
    header.Add(Small({GridLeft - 16, FullsTop, 16, FullRow}, "คะแนนเต็ม", 12));
    for (double x = GridRight, i = 0; i <= 5; x += i < 5 ? Fixed[int(i)] : 0, ++i)
        header.Add(VLine(x, top, TableBottom - top));
    header.Add(VLine(PageWidth, top, TableBottom - top));
    header.Add(Upright({FixedLeft(0), top, Fixed[0], TableBottom - top}, "รวมคะแนนประเมินผล\nระหว่างภาคเรียน"));
    header.Add(Upright({FixedLeft(1), top, Fixed[1], TableBottom - top}, "คะแนนประเมินผล\nปลายภาคเรียน"));
    header.Add(Small({FixedLeft(2), top, Fixed[2], TableBottom - top}, "รวม", 12).Bold());
    header.Add(Upright({FixedLeft(3), top, Fixed[3], TableBottom - top}, "ระดับผลการเรียน"));
    header.Add(Small({FixedLeft(4), top, Fixed[4], TableBottom - top}, "เลขที่", 12).Bold());
    header.Add(Small({FixedLeft(5), top, PageWidth - FixedLeft(5), TableBottom - top}, "หมายเหตุ", 12).Bold());
}

/// A row's rules, its number, and the first and last name sharing the name column.
void NumberAndName(Band& detail, StudentOf student, const Font& font)
{
    detail.Add(VLine(0, 0, RowHeight)).Add(VLine(NumberWidth, 0, RowHeight)).Add(HLine(0, RowHeight, PageWidth));
    detail.Add(VLine(GridLeft, 0, RowHeight));
    for (double x = GridRight, i = 0; i <= 5; x += i < 5 ? Fixed[int(i)] : 0, ++i)
        detail.Add(VLine(x, 0, RowHeight));
    detail.Add(VLine(PageWidth, 0, RowHeight));
    detail.Add(Computed({0, 0, NumberWidth, RowHeight}, RowNumberText).Aligned(Qt::AlignCenter));
    detail.Add(Computed({NumberWidth + 1, 0, 28, RowHeight},
                        [student](const Printing& p) {
                            const Record& row = student(p).Row;
                            return row["PrefixName"].AsString() + row["FirstName"].AsString();
                        })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(9));
    detail.Add(Computed({NumberWidth + 30, 0, GridLeft - NumberWidth - 31, RowHeight},
                        [student](const Printing& p) { return student(p).Row["LastName"].AsString(); })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(9)
                   .Named("LastName"));
    detail.Items[detail.Items.size() - 2].Named("FirstName");
    ShareNames(detail, {NumberWidth + 1, NumberWidth + 30, GridLeft - 1}, LegiblePoints(font));
}

/// A section's sum or remedial sum at `x`, between tall rules: its turned caption and each student's sum.
void SumColumn(Band& header, Band& detail, const ScoreColumn& column, double x, StudentOf student)
{
    header.Add(VLine(x, TableTop, NumbersTop - TableTop));
    header.Add(Label({x, TableTop, Pitch, TableBottom - TableTop},
                     column.Kind == ScoreColumnKind::RemedialSum ? "รวมคะแนนซ่อม" : "รวมคะแนน")
                   .Size(10)
                   .Turned(90)
                   .Aligned(Qt::AlignCenter)
                   .Opaque());
    const ScoreSection s = column.Section;
    const bool remedial = column.Kind == ScoreColumnKind::RemedialSum;
    detail.Add(Computed({x, 0, Pitch, RowHeight},
                        [student, s, remedial](const Printing& p) {
                            const StudentSums& sums = student(p).Result.Sums;
                            if (remedial)
                                return sums.Remedial ? Trimmed(*sums.Remedial, 1) : QString();
                            const double value = s == ScoreSection::Before   ? sums.Sections.Before
                                                 : s == ScoreSection::Middle ? sums.Sections.Middle
                                                                             : sums.Sections.After;
                            return Trimmed(value, 1);
                        })
                   .Size(11)
                   .Aligned(Qt::AlignCenter));
}

/// An objective or remedial score at `x`: its number and full score, and each student's score.
void ObjectiveColumn(Band& header, Band& detail, const ScoreColumn& column, double x, const PP5Group& group,
                     StudentOf student)
{
    const QString caption = column.Kind == ScoreColumnKind::Remedial ? "ซ." + QString::number(column.Number)
                            : column.Section == ScoreSection::Middle && group.Teach["RepairStatus"].AsInt() != 0
                                ? "ส." + QString::number(column.Number)
                                : QString::number(column.Number);
    header.Add(Small({x, NumbersTop, Pitch, NumberRow}, caption, 10));
    const int slot = column.Slot;
    // The remedial score is held against its objective's full score; the form prints the slot's own.
    header.Add(Small({x, FullsTop, Pitch, FullRow},
                     ScoreText(group.Setup.FullSlots[slot - 1] ? Value(*group.Setup.FullSlots[slot - 1]) : Value()),
                     10));
    detail.Add(
        Computed({x, 0, Pitch, RowHeight},
                 [student, slot](const Printing& p) { return ScoreText(student(p).Row["SC" + QString::number(slot)]); })
            .Size(11)
            .Aligned(Qt::AlignCenter)
            .Fitted(8));
}

/// The caption of a section over its `objectives` from grid position `first`, not over its sums. Set smaller to fit,
/// it breaks into lines as it needs; where even those stand taller than its row, as over one objective, it is
/// written small.
void SectionCaption(Band& header, ScoreSection section, int first, int objectives, const Font& reportFont)
{
    const QRectF box(GridLeft + Pitch * first, TableTop, Pitch * objectives, CaptionRow);
    Item caption = Label(box, PartCaption(section)).Aligned(Qt::AlignCenter);
    const Font font{reportFont.Family, 12};
    const TextFit fit = FitText(caption.Text, font, LegiblePoints(font), box.size());
    if (fit.Wrap && fit.Size.height() > box.height())
        caption.Size(9).Wrapped();
    else
        caption.Size(12).Fitted(LegiblePoints(font));
    header.Add(std::move(caption));
}

/// The grid: section captions over their objectives, each section's sum between tall rules.
void Grid(Band& header, Band& detail, const std::vector<ScoreColumn>& grid, const PP5Group& group, StudentOf student,
          const Font& font)
{
    int position = 0;
    for (size_t index = 0; index < grid.size();) {
        const ScoreSection section = grid[index].Section;
        const int first = position;
        int objectives = 0;
        for (; index < grid.size() && grid[index].Section == section; ++index, ++position) {
            const ScoreColumn& column = grid[index];
            const double x = GridLeft + Pitch * position;
            const bool sum = column.Kind == ScoreColumnKind::SectionSum || column.Kind == ScoreColumnKind::RemedialSum;
            const bool tall = sum || index + 1 == grid.size() || grid[index + 1].Section != section ||
                              grid[index + 1].Kind == ScoreColumnKind::SectionSum;
            header.Add(VLine(x + Pitch, tall ? TableTop : NumbersTop, TableBottom - (sum ? TableTop : NumbersTop)));
            detail.Add(VLine(x + Pitch, 0, RowHeight));
            if (sum) {
                SumColumn(header, detail, column, x, student);
                continue;
            }
            ++objectives;
            ObjectiveColumn(header, detail, column, x, group, student);
        }
        if (objectives > 0)
            SectionCaption(header, section, first, objectives, font);
    }
}

/// The in-term total, the final, the total, the grade and the number again, at the right of the grid.
void FixedColumns(Band& detail, StudentOf student)
{
    const auto fixedText = [&detail](int column, double points, TextSource source) {
        const double width = column < 5 ? Fixed[column] : PageWidth - FixedLeft(column);
        detail.Add(Computed({FixedLeft(column), 0, width, RowHeight}, std::move(source))
                       .Size(points)
                       .Aligned(Qt::AlignCenter));
    };
    fixedText(0, 11, [student](const Printing& p) {
        const StudentSums& sums = student(p).Result.Sums;
        return Trimmed(sums.Total - sums.Sections.Final, 0);
    });
    fixedText(1, 11, [student](const Printing& p) { return Trimmed(student(p).Result.Sums.Sections.Final, 1); });
    fixedText(2, 11, [student](const Printing& p) { return Trimmed(student(p).Result.Sums.Total, 0); });
    fixedText(3, 12, [student](const Printing& p) { return student(p).GradeText; });
    fixedText(4, 12, RowNumberText);
}

} // namespace

Pages PP5Record(const PP5Params& params, Connection& db)
{
    const PP5Group group = ReadPP5Group(params, db);
    const std::vector<ScoreColumn> all = GridColumns(group);
    const int shownCount = std::min<int>(int(all.size()), GridPositions);
    const std::vector<ScoreColumn> grid(all.begin(), all.begin() + shownCount);

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Font = {"AngsanaUPC", 12};

    Band& header = report.PageHeader;
    AddHeading(header, group, params, report.Font);
    header.Height = TableBottom;
    TableHeading(header);
    Band& detail = report.Detail;
    detail.Height = RowHeight;
    const StudentOf student{&group};
    NumberAndName(detail, student, report.Font);
    Grid(header, detail, grid, group, student, report.Font);
    FixedColumns(detail, student);

    // What the grid cannot hold is said, not silently dropped.
    if (int(all.size()) > shownCount)
        header.Add(Label({GridLeft, TableBottom + 0.5, GridRight - GridLeft, 5},
                         QString("แสดงได้ %1 ช่อง ไม่ได้พิมพ์อีก %2 ช่องของการตั้งค่าคะแนน")
                             .arg(GridPositions)
                             .arg(int(all.size()) - shownCount))
                       .Size(11)),
            header.Height += 6;

    report.Summary = SignatureBlock(params, db, PageWidth);
    GrowWithTexts(report.Detail, report.Font);
    KeepLastRowWithSignatures(report);
    return Prepare(report, Rows(int(group.Students.size()), [&group](int row) { return group.Students[row].Row; }));
}

Pages PP5Summary(const PP5Params& params, Connection& db)
{
    const PP5Group group = ReadPP5Group(params, db);
    std::vector<SummaryRow> rows;
    rows.reserve(group.Students.size());
    for (const PP5Student& student : group.Students) {
        ScoreSlots slots = SlotsOf(student.Row);
        rows.push_back({student.Row["SGradeID"].AsInt(), student.Result.Grade, student.Result.Reading,
                        student.Result.Quality, student.Result.Sums.Total, SatFinalExam(slots, group.Setup.Counts)});
    }
    const ScoreSummary sum = Summarise(rows);

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Font = {"AngsanaUPC", 14};
    Band& header = report.PageHeader;
    header.Height = AddHeading(header, group, params, report.Font) + 2;

    Band& box = report.Summary;
    const double left = 70, width = 196;
    box.Add(Label({0, 2, PageWidth, 10}, "สรุปผลการเรียน").Size(18).Bold().Centre());
    const double top = 13, line = 7, rows10 = 10 * line, bottom = top + line + rows10;
    const double columns[] = {left, left + 40, left + 86, left + 126, left + 156, width + left};
    box.Add(Rectangle({left, top, width, bottom - top}));
    for (int c = 1; c < 5; ++c)
        box.Add(VLine(columns[c], top, bottom - top));
    const auto cell = [&box, line](double x, double y, double w, QString text, double h = 0) {
        box.Add(Label({x, y, w, h > 0 ? h : line}, std::move(text)).Aligned(Qt::AlignCenter));
    };
    const auto count = [](int n) { return QString::number(n); };
    // Students: those of the group above, those who sat the final exam below.
    const double half = (bottom - top) / 2;
    box.Add(HLine(left, top + half, 40));
    for (int part = 0; part < 2; ++part) {
        const double y = top + part * half + half / 2 - 1.5 * line;
        cell(left, y, 40, "จำนวนนักเรียน");
        cell(left, y + line, 40, part == 0 ? "เต็ม" : "เข้าสอบ");
        cell(left, y + 2 * line, 26, count(part == 0 ? sum.Students : sum.SatFinalExam));
        cell(left + 26, y + 2 * line, 14, "คน");
    }
    box.Add(HLine(columns[1], top + line, columns[3] - columns[1]));
    cell(columns[1], top, 46, "ระดับผลการเรียน");
    cell(columns[2], top, 40, "จำนวน");
    const char* levels[] = {"4", "3.5", "3", "2.5", "2", "1.5", "1", "0"};
    for (int i = 0; i < 8; ++i) {
        const double y = top + line + i * (rows10 / 8);
        cell(columns[1], y, 46, levels[i]);
        cell(columns[2], y, 40, count(sum.Grades[7 - i]));
    }
    // Other results, then the reading and the characteristics by level.
    const double step = (bottom - top) / 14;
    const auto other = [&](int row, QString caption, QString value, bool rule = false) {
        const double y = top + row * step;
        if (rule)
            box.Add(HLine(columns[3], y, columns[5] - columns[3]));
        // Centred in its own row, between the rules that part the kinds of result.
        cell(columns[3], y, 30, std::move(caption), step);
        cell(columns[4], y, columns[5] - columns[4], std::move(value), step);
    };
    other(0, "ผลการเรียน", "จำนวน");
    other(1, "ร", count(sum.Incomplete), true);
    other(2, "มส", count(sum.NotAllowed));
    const char* names[] = {"ดีเยี่ยม", "ดี", "ผ่าน", "ไม่ผ่าน"};
    other(3, "อ่าน คิด ฯ", "จำนวน", true);
    for (int i = 0; i < 4; ++i)
        other(4 + i, names[i], count(sum.Reading[3 - i]), i == 0);
    other(8, "คุณลักษณะ ฯ", "จำนวน", true);
    for (int i = 0; i < 4; ++i)
        other(9 + i, names[i], count(sum.Quality[3 - i]), i == 0);
    box.Add(Label({left, bottom + 3, 40, line}, "คะแนนสูงสุด"));
    box.Add(Label({left + 30, bottom + 3, 30, line}, Trimmed(sum.Highest, 0)));
    box.Add(Label({left + 100, bottom + 3, 40, line}, "คะแนนต่ำสุด"));
    box.Add(Label({left + 130, bottom + 3, 30, line}, Trimmed(sum.Lowest, 0)));
    box.Height = bottom + 3 + line + 2;
    report.Detail.Visible = false;
    return Prepare(report, Rows(0, [](int) { return Record(); }));
}

namespace {

/// A rating result as the sheet prints it: the level, but "-" for none and for level 0.
QString RatingText(int result)
{
    return result >= 2 ? QString::number(result - 1) : QString("-");
}

} // namespace

Pages PP5Quality(const PP5Params& params, Connection& db, Paper5 paper)
{
    const PP5Group group = ReadPP5Group(params, db);
    const bool landscape = paper == Paper5::Landscape;
    Report report;
    report.Paper = Paper::A4;
    report.Landscape = landscape;
    report.Font = {"AngsanaUPC", 12};
    const double width = landscape ? 277 : 190;

    Band& header = report.PageHeader;
    const Record& subject = group.Subject;
    const auto figure = [](const Value& value) {
        const QString text = value.IsNull() ? QString() : Trimmed(value.AsFloat(), 1);
        return [text](const Record&) { return text; };
    };
    const QString hours = params.TermID == 0 ? "รวมเวลาเรียนตลอดปี" : "รวมเวลาเรียนตลอดภาคเรียน";
    const QString name = (subject["SubjectCode"].AsString() + "  " + subject["SubjectName"].AsString()).trimmed();
    // Upright, the subject takes the room that the class and the hours can spare.
    DotLine first{{"รายวิชา", landscape ? 95.0 : 110.0, [name](const Record&) { return name; }},
                  {group.GroupCaption.startsWith(".") ? QString() : "ชั้น", landscape ? 55.0 : 32.0,
                   [text = group.GroupText](const Record&) { return text; }, true},
                  {"เวลาเรียน", landscape ? 35.0 : 28.0, figure(subject["WeekHours"]), true}};
    std::vector<DotLine> lines;
    if (landscape) {
        first.push_back({"คาบ/สัปดาห์", 40, figure(subject["Credits"]), true});
        first.push_back({"หน่วยการเรียน", 25});
        lines = {first, {{hours, 100, figure(subject["SubjectHours"]), true}, {"คาบ", 15}}};
    } else {
        first.push_back({"คาบ/สัปดาห์", 20});
        lines = {first,
                 {{"หน่วยการเรียน", 60, figure(subject["Credits"]), true},
                  {hours, 80, figure(subject["SubjectHours"]), true},
                  {"คาบ", 15}}};
    }
    const double top = AddDotLines(header, 0, 0, lines, {report.Font, 8}) + 1;
    FitDotValues(header, 0, report.Font);
    constexpr double Row = 6, Item = 7, Result = 12, Number = 8;
    const double name0 = Number, ratings = landscape ? 98 : width - (8 * Item + Result + 5 * Item + Result);
    const double bottom = top + 3 * Row;
    header.Height = bottom;
    header.Add(HLine(0, top, width)).Add(HLine(0, bottom, width));
    header.Add(HLine(ratings - 16, top + Row, width - ratings + 16 - (landscape ? width - ratings - 115 : 0)));
    header.Add(HLine(ratings - 16, top + 2 * Row, 16));
    header.Add(Label({0, top, Number, 3 * Row}, "เลขที่").Aligned(Qt::AlignCenter));
    header.Add(Label({name0, top, ratings - 16 - name0, 3 * Row}, "ชื่อ-นามสกุล").Size(14).Aligned(Qt::AlignCenter));
    header.Add(Label({ratings - 16, top + Row, 16, Row}, "ข้อที่").Aligned(Qt::AlignCenter));
    header.Add(Label({ratings - 16, top + 2 * Row, 16, Row}, "คะแนนเต็ม").Aligned(Qt::AlignCenter).Fitted(9));

    Band& detail = report.Detail;
    detail.Height = Row;
    const auto student = [&group](const Printing& p) -> const PP5Student& { return group.Students[p.RowNumber() - 1]; };
    const auto number = [](const Printing& p) { return QString::number(p.RowNumber()); };
    detail.Add(HLine(0, Row, width));
    detail.Add(Computed({0, 0, Number, Row}, number).Aligned(Qt::AlignCenter));
    detail.Add(Computed({name0 + 1, 0, 27, Row},
                        [student](const Printing& p) {
                            const Record& row = student(p).Row;
                            return row["PrefixName"].AsString() + row["FirstName"].AsString();
                        })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(9));
    detail.Add(Computed({name0 + 29, 0, ratings - name0 - 30, Row},
                        [student](const Printing& p) { return student(p).Row["LastName"].AsString(); })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(9)
                   .Named("LastName"));
    detail.Items[detail.Items.size() - 2].Named("FirstName");
    ShareNames(detail, {name0 + 1, name0 + 29, ratings - 1}, LegiblePoints(report.Font));
    std::vector<double> rules{0, Number, ratings};
    header.Add(VLine(ratings - 16, top + Row, 2 * Row));
    // The two groups of items, each with its result.
    double x = ratings;
    const struct {
        const char* Caption;
        const char* Prefix;
        int Items;
        bool Quality;
    } groups[] = {{"ผลการประเมินคุณลักษณะอันพึงประสงค์", "SQ", 8, true},
                  {"ผลการประเมินอ่าน คิด วิเคราะห์ และเขียน", "SL", 5, false}};
    for (const auto& g : groups) {
        header.Add(Label({x, top, g.Items * Item + Result, Row}, g.Caption).Aligned(Qt::AlignCenter).Fitted(9));
        for (int item = 1; item <= g.Items; ++item, x += Item) {
            header.Add(Label({x, top + Row, Item, Row}, QString::number(item)).Aligned(Qt::AlignCenter));
            header.Add(Label({x, top + 2 * Row, Item, Row}, "3").Aligned(Qt::AlignCenter));
            const QString field = g.Prefix + QString::number(item);
            detail.Add(Computed({x, 0, Item, Row},
                                [student, field](const Printing& p) { return ScoreText(student(p).Row[field]); })
                           .Size(11)
                           .Aligned(Qt::AlignCenter));
            rules.push_back(x + Item);
        }
        header.Add(Label({x, top + Row, Result, 2 * Row}, "ผลประเมิน").Bold().Aligned(Qt::AlignCenter).Fitted(9));
        const bool quality = g.Quality;
        detail.Add(Computed({x, 0, Result, Row},
                            [student, quality](const Printing& p) {
                                const StudentResult& result = student(p).Result;
                                return RatingText(quality ? result.Quality : result.Reading);
                            })
                       .Size(11)
                       .Aligned(Qt::AlignCenter));
        x += Result;
        rules.push_back(x);
    }
    if (landscape) {
        header.Add(Label({x, top, 9, 3 * Row}, "เลขที่").Bold().Aligned(Qt::AlignCenter));
        detail.Add(Computed({x, 0, 9, Row}, number).Aligned(Qt::AlignCenter));
        rules.push_back(x += 9);
        header.Add(Label({x, top, width - x, 3 * Row}, "หมายเหตุ").Bold().Aligned(Qt::AlignCenter));
        rules.push_back(width);
    }
    for (double rule : rules) {
        // Within a group the rules between items start under its caption.
        const bool inner =
            rule > ratings + 0.1 && rule < ratings + 115 - 0.1 && std::abs(rule - (ratings + 8 * Item + Result)) > 0.1;
        header.Add(VLine(rule, inner ? top + Row : top, bottom - (inner ? top + Row : top)));
        detail.Add(VLine(rule, 0, Row));
    }
    report.Summary = SignatureBlock(params, db, width);
    GrowWithTexts(report.Detail, report.Font);
    KeepLastRowWithSignatures(report);
    return Prepare(report, Rows(int(group.Students.size()), [&group](int row) { return group.Students[row].Row; }));
}

} // namespace pelorin
