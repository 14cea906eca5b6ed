/*
 * Turns the choices made for a subject's sheets into parameters, reads the group they name and
 * supplies the pieces its pages share. ReadPP5Params feeds ReadPP5Group, which loads the subject,
 * its set-up and the students, and grades each student once so that the pages only look results
 * up. The heading, name and signature helpers then add to the bands of a report that the page code
 * owns. The name cells keep a pointer into the group, which must therefore outlive the printing of
 * the band.
 */
#include "reports/scores/SubjectRecord.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/SubjectPages.h"
#include "rules/ScoreSummary.h"

#include <algorithm>
#include <array>

// The choices of a subject's sheets, the group they print, and the pieces that its pages share; the pages
// themselves are SubjectScores.cpp, SubjectSummary.cpp and SubjectRatings.cpp.

namespace pelorin {
namespace {

QString Dots(int count)
{
    return QString(count, '.');
}

// The placeholders must match the names in GroupParameters. The table is passed in because a study
// group is found on the transcript but a room on the student's class placement.
QString GroupWhere(bool byGroup, const QString& table)
{
    return byGroup ? table + ".StudyGroupID = :StudyGroupID"
                   : table + ".ClassID = :ClassID AND " + table + ".RoomID = :RoomID";
}

// Carries the keys of both kinds of group, though a statement built with GroupWhere names only the
// study group or only the class and room.
NamedValues GroupParameters(const PP5Params& params)
{
    return {{"AcademicYear", params.AcademicYear}, {"TermID", params.TermID},   {"SubjectID", params.SubjectID},
            {"StudyGroupID", params.StudyGroupID}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}};
}

QString ClassRoomText(const PP5Params& params, Connection& db)
{
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    return ShownText(db, "RegBClass", "ClassID", "ClassSName", params.ClassID) + spliter +
           ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
}

/// The frames of the subject's sheets: the same choices, and a last pair of buttons that picks the form.
ParamsFrame SubjectFrame(QString name, QString panel, std::array<Control, 2> forms, QStringList names)
{
    // The editors follow the group button alone: class and room show whenever it is off, even if
    // the room button is not on either.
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
    // An empty panel name means that the sheet has no panel to caption here, and nothing is added
    // to the captions.
    if (!panel.isEmpty())
        frame.PanelCaptions[panel] = "รูปแบบการพิมพ์";
    frame.Forms = names;
    // The second button picks the second name and anything else falls to the first, so the buttons
    // and the names must be passed in the same order.
    frame.Form = FormBy({{{forms[1].Name}, names[1]}, {{}, names[0]}});
    return frame;
}

} // namespace

QString Trimmed(double value, int decimals)
{
    // Rounding comes before formatting, so the digits are those of RoundScore and the fixed format
    // only writes them out.
    QString text = QString::number(RoundScore(value, decimals), 'f', decimals);
    // Zeros are cut only behind a decimal point: 7.50 becomes "7.5" and 80.00 becomes "80", but
    // 100 formatted with no decimals keeps its zeros.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A small negative figure that rounds to zero can leave a sign behind, which is dropped here.
    return text == "-0" ? "0" : text;
}

QString ScoreText(const Value& value)
{
    // A null score stays blank so that it can be told from a score of zero, which prints as "0".
    return value.IsNull() ? QString() : Trimmed(value.AsFloat(), 4);
}

/// The two heading lines of every page of the group's records, in the report's font.
double AddHeading(Band& band, const PP5Group& group, const PP5Params& params, const Font& font)
{
    const Record& subject = group.Subject;
    const auto figure = [](const Value& value) { return value.IsNull() ? QString() : Trimmed(value.AsFloat(), 1); };
    // Term 0 stands for the whole year and changes the captions of the hours and of the score
    // ratio.
    const bool year = params.TermID == 0;
    const QString code = subject["SubjectCode"].AsString();
    const QString name = subject["SubjectName"].AsString();
    // Measured in the font the lines print in, so that the dots run to their blanks' ends.
    const DotLayout layout{font, 8};
    // Each caption prints ahead of its value, so the unit of a figure is the caption of the entry
    // after it: the weekly hours are followed by the caption that opens the credits, and the
    // credits by the last entry, which has no value. A group caption that starts with a dot
    // belongs to a study group and gets no class label.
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
    // The band may already hold items of the caller, so only those added from here on are fitted
    // as dot values.
    const std::size_t first = band.Items.size();
    const double bottom = AddDotLines(band, 0, 0, lines, layout);
    FitDotValues(band, first, layout.Font);
    return bottom;
}

void AddStudentNames(Band& detail, const PP5Group& group, double left, double first, double right, double height,
                     const Font& font)
{
    // The callbacks hold this pointer and not a copy of the students, so the group must neither
    // move nor change its list before the band has printed.
    const std::vector<PP5Student>* students = &group.Students;
    // One unit separates the two boxes. With left 9, first 27 and right 74, the first name takes 9
    // to 36 and the last name 37 to 74.
    const double last = left + first + 1;
    detail.Add(Computed({left, 0, first, height},
                        [students](const Printing& p) {
                            const Record& row = (*students)[p.RowNumber() - 1].Row;
                            return row["PrefixName"].AsString() + row["FirstName"].AsString();
                        })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(9)
                   .Named("FirstName"));
    detail.Add(
        Computed({last, 0, right - last, height},
                 [students](const Printing& p) { return (*students)[p.RowNumber() - 1].Row["LastName"].AsString(); })
            .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
            .Fitted(9)
            .Named("LastName"));
    // Runs after both boxes are in the band, with the edges they were placed by, so these three
    // positions must change together with the boxes above.
    ShareNames(detail, {left, last, right}, LegiblePoints(font));
}

Band SignatureBlock(const PP5Params& params, Connection& db, double width)
{
    // Five people sign. The first title depends on the lecturer choice, and the fourth is the post
    // named in the school's own record.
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
    // Both the earlier hook and the signatures' height are copied now, so a summary or a row hook
    // set after this call would be ignored or would replace this one.
    report.Detail.BeforePrint = [previous = report.Detail.BeforePrint,
                                 signatures = report.Summary.Height](Band& row, Printing& p) {
        // The earlier hook goes first because it can make the row taller, and the test below needs
        // the final height.
        if (previous)
            previous(row, p);
        // With a row of 6 and signatures of 50, a space of 40 holds the row but not both, so a new
        // page starts; a space of 60 holds both and nothing happens. With a space of 4 the row
        // itself does not fit, and the break is left to the printing.
        if (p.LastRow() && p.SpaceLeft() >= row.Height && p.SpaceLeft() < row.Height + signatures)
            p.NewPage();
    };
}

const ParamsFrame& ParamsPP5()
{
    // Built on the first call and kept, so the returned reference stays good for later callers.
    // The summary button picks "Summary"; otherwise the form is "Scores".
    static const ParamsFrame frame = SubjectFrame("TFrameParamsPP5", {},
                                                  {Param::Radio("PanelPrintScore", "EditPrintScore", "พิมพ์คะแนน", true),
                                                   Param::Radio("PanelPrintScore", "EditPrintSum", "พิมพ์สรุปผลการเรียน")},
                                                  {"Scores", "Summary"});
    return frame;
}

const ParamsFrame& ParamsPP5Quality()
{
    // Unlike the score sheets, this frame names a panel, so its pair of buttons gets a caption.
    // The upright button picks "Portrait"; otherwise the form is "Landscape".
    static const ParamsFrame frame = SubjectFrame("TFrameParamsPP5Quality", "PanelPaperType",
                                                  {Param::Radio("PanelPaperType", "EditLan", "แนวนอน", true),
                                                   Param::Radio("PanelPaperType", "EditProt", "แนวตั้ง")},
                                                  {"Landscape", "Portrait"});
    return frame;
}

PP5Params ReadPP5Params(const ParamChoices& c)
{
    // The values fill PP5Params by position, so their order must follow its fields. An unchosen
    // subject becomes -1, which ReadPP5Group takes as a sign to read no subject and no students.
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
        // A title that fits on one line, even in a smaller size, keeps the row at 7; only one that
        // has to wrap makes it taller, and never less than 7.
        const TextFit fit = FitText(text, font, least, {wide, 7});
        return fit.Wrap ? std::max(7.0, fit.Size.height()) : 7.0;
    };
    Band summary;
    const QString signature = "ลงชื่อ  " + Dots(79);
    // Centres a block 140 wide, made of 75 for the dots, a gap of 1 and 64 for the title. On a
    // sheet 190 wide it runs from 25 to 165.
    const double left = width / 2 - 70;
    double y = 3;
    for (const QString& title : titles) {
        const double height = heightOf(title, 64);
        summary.Add(Label({left, y, 75, 7}, signature).Size(14));
        summary.Add(Label({left + 76, y, 64, height}, title).Size(14).Fitted(least));
        // The next row starts below the whole title: 7.5 further down for a single line, 12.5 for
        // a title that wraps to a height of 12.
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
    // The box ends at y, and the extra unit keeps its lower edge inside the band.
    // KeepLastRowWithSignatures relies on this height to judge whether the block fits.
    summary.Height = y + 1;
    return summary;
}

QString GradeText(int gradeId)
{
    // The id is the index into this list, so the order of the texts must not change: 1 gives "0",
    // 7 gives "3.5" and 8 gives "4". An id outside 0 to 12 prints like no grade.
    static const char* const texts[] = {"-", "0", "1", "1.5", "2", "2.5", "3", "3.5", "4", "มส", "ร", "ผ", "มผ"};
    return gradeId >= 0 && gradeId < int(std::size(texts)) ? texts[gradeId] : "-";
}

PP5Group ReadPP5Group(const PP5Params& params, Connection& db)
{
    PP5Group group;
    // The leading dot of a study group's caption is also a signal: the headings test for it to
    // leave out the class label, so the caption must go on starting with one.
    group.GroupCaption = params.ByGroup ? Dots(39) : "ชั้น" + Dots(34);
    group.GroupText = params.ByGroup
                          ? ShownText(db, "RegBStudyGroup", "StudyGroupID", "StudyGroupName", params.StudyGroupID)
                          : ClassRoomText(params, db);
    // With no subject chosen the group still has its caption and text, but its subject and set-up
    // stay blank and its list of students empty.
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
    // The set-up is made from the subject's type, all the grade scales and the way of grading, so
    // these are read before it.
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
    // The class placement is an inner join on the same year: it gives the room filter and the sort
    // their columns, and leaves out a student with no placement that year. Prefix and special
    // grade are outer joins, so lacking either does not drop the student.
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
    // The students keep the order of the query, which is the printed order, as the pages find a
    // student by row number.
    for (const Record& row : rows) {
        PP5Student student{row, GradeStudent(row, group.Setup), {}};
        const int special = row["SGradeID"].AsInt();
        // A special grade stored on the transcript wins over the one worked out from the scores.
        // With none stored, a computed grade of 4 prints as "2" through GradeText.
        student.GradeText = special != 0 ? row["GradeSName"].AsString() : GradeText(student.Result.Grade);
        group.Students.push_back(std::move(student));
    }
    return group;
}

} // namespace pelorin
