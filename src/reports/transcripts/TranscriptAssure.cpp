#include "reports/transcripts/TranscriptAssure.h"

#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/FormerSchool.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Credits.h"

#include <map>

namespace pelorin {
namespace {

ParamsFrame MakeAssure()
{
    ParamsFrame frame{
        "TFrameParamsTranscriptAssure",
        Join({SelectionControls(),
              RangeControls(),
              {Param::Radio("PanelRegister", "EditRegNotSign", "ไม่ลงนาม"),
               Param::Radio("PanelRegister", "EditRegSign", "ลงนาม", true),
               Param::Radio("PanelDirecter", "EditDirNotSign", "ไม่ลงนาม"),
               Param::Radio("PanelDirecter", "EditDirSign", "ลงนาม", true),
               Param::Check("", "EditPrimary46", "พิมพ์เฉพาะ ป.4-6", false, "พิมพ์รายงานเฉพาะข้อมูลประถมศึกษาปีที่ 4-6 เท่านั้น")}}),
        {{"PanelPerson", "กำหนดข้อมูลรายบุคคล"},
         {"PanelClassRoom", "กำหนดข้อมูลรายห้อง"},
         {"PanelReport", "กำหนดรูปแบบรายงาน"},
         {"PanelRegister", "นายทะเบียนลงนาม"},
         {"PanelDirecter", "ผู้บริหารสถานศึกษาลงนาม"}},
    };
    frame.Enablings = SelectionEnablings();
    frame.Reactions = SelectionReactions();
    frame.Focus = "EditPerson";
    return frame;
}

// Millimetres of the A4 form: three columns of 63.33 under a heading of 41.01 and over a footer of 24.34. A row
// holds a line of the form's 10 points with the marks above and below its letters clear of the rules; a text stands
// `Lift` above the row's top, which is none: a tone mark over an upper vowel, in a heading of 11 points, reaches the
// top of its line.
constexpr double Row = 4.8, Lift = 0;
const double Rules[] = {8.47, 49.21, 53.45, 56.62, 59.80};

/// What a student's heading reads, and the student's running sums, which the page footer shows once, on the
/// student's last page: a page that the student's results run on from says so in their place.
struct AssureRun {
    int Curriculum = 0;
    bool Primary46 = false;
    bool ByTerm = false;
    std::map<int, std::pair<QString, QString>> Headings;
    Records Rows;
    int Person = -1;
    CreditSums Student, Year, Term;
    int LastYear = 0, YearsInColumn = 1;
    RepeatedYears Repeated;
    PlacedYears Placed;
    /// Whether the student of the page has printed all of their rows and their last year's totals. So it is before
    /// the first student, and an empty run's page shows the totals as nothing.
    bool StudentEnded = true;
};

QString One(double value)
{
    return QString::number(value, 'f', 1);
}

Band Boxed(double height, bool rules, double rulesTop = 0)
{
    Band band{height};
    band.Add(VLine(0, 0, height)).Add(VLine(63.33 - 0.1, 0, height));
    if (rules)
        for (double x : Rules)
            band.Add(VLine(x, rulesTop, height - rulesTop));
    return band;
}

Band Totals(const std::shared_ptr<AssureRun>& run, const QString& title, CreditSums AssureRun::*sums)
{
    Band band = Boxed(Row, false);
    band.Add(HLine(0, 0, 63.23)).Add(HLine(0, Row, 63.23));
    band.Add(Label({0.53, -Lift, 20, 5.5}, title).Size(11).Bold());
    band.Add(Label({21.17, -Lift, 6, 5.5}, "เรียน").Size(11));
    band.Add(Computed({27.52, -Lift, 6.3, 5.5}, [run, sums](const Printing&) {
                 return One(((*run).*sums).Studied());
             }).Size(11));
    band.Add(Label({33.87, -Lift, 4, 5.5}, "ได้").Size(11));
    band.Add(Computed({38.10, -Lift, 8, 5.5}, [run, sums](const Printing&) {
                 return One(((*run).*sums).Earned());
             }).Size(11));
    band.Add(Label({46.0, -Lift, 7, 5.5}, "เฉลี่ย").Size(11));
    band.Add(
        Computed({53.98, -Lift, 8.73, 5.5}, [run, sums](const Printing&) { return ((*run).*sums).Gpa(); }).Size(11));
    band.AfterPrint = [run, sums](Printing&) { (*run).*sums = {}; };
    return band;
}

/// The school's picture and name over the title, and the student's code and name with the class and room.
void AddPageHeader(Report& report, const std::shared_ptr<AssureRun>& run, const SchoolHeading& school,
                   const QImage& picture)
{
    report.PageHeader.Height = 41.01;
    report.PageHeader.Add(Picture({83.08, 0, 21.96, 21.96}, picture).Kept());
    report.PageHeader.Add(Label({4.23, 20.64, 182.30, 10.85}, school.Prefix + school.Name)
                              .Size(20)
                              .Bold()
                              .Centre()
                              .Fitted(LegiblePoints({"AngsanaUPC"})));
    report.PageHeader.Add(Label({4.23, 27.52, 182.30, 8.73}, "ใบรับรองผลการเรียนนักเรียน").Size(16).Bold().Centre());
    const auto heading = [run](const Printing& p, bool room) {
        const auto found = run->Headings.find(p.Row()["PersonID"].AsInt());
        const auto& h =
            found == run->Headings.end() ? std::pair<QString, QString>{"รหัสประจำตัว    ชื่อ ", ""} : found->second;
        return room ? h.second : h.first;
    };
    report.PageHeader.Add(Computed({4.23, 33.87, 118, 7.14}, [heading](const Printing& p) { return heading(p, false); })
                              .Size(14)
                              .Fitted(LegiblePoints({"AngsanaUPC"}))
                              .Named("Student"));
    report.PageHeader.Add(
        Computed({122.77, 33.87, 63.50, 7.14}, [heading](const Printing& p) { return heading(p, true); })
            .Size(14)
            .Right()
            .Named("Room"));
    // The student's code and name take the line up to the class and room at its right end.
    report.PageHeader.BeforePrint = [](Band& b, Printing& p) {
        const Item& room = b["Room"];
        b["Student"].Box.setRight(room.Box.right() - p.TextWidth(room) - 3);
    };
    report.PageHeader.Add(HLine(0, 41.01, 190));
}

/// The student's credit totals and cumulative GPA, and the signatures.
void AddPageFooter(Report& report, const std::shared_ptr<AssureRun>& run, const AssureParams& p, const Record& names)
{
    Band& footer = report.PageFooter;
    footer.Height = 24.34;
    footer.Add(HLine(0, 0, 190));
    const std::pair<const char*, std::function<QString()>> lines[] = {
        {"รวมหน่วยกิตที่เรียน", [run] { return One(run->Student.Studied()); }},
        {"รวมหน่วยกิตที่ได้", [run] { return One(run->Student.Earned()); }},
        {"ระดับคะแนนเฉลี่ยสะสม", [run] { return run->Student.Gpa(); }}};
    for (int i = 0; i < 3; ++i) {
        const double top = 1.59 + 4.23 * i;
        footer.Add(Label({8.47, top, 33, 6}, lines[i].first).Size(12).Named("Totals"));
        footer.Add(Computed({42.33, top, 8.73, 6}, [f = lines[i].second](const Printing&) { return f(); })
                       .Size(12)
                       .Named("Totals"));
        if (i < 2)
            footer.Add(Label({52.92, top, 15, 6}, "หน่วยกิต").Size(12).Named("Totals"));
    }
    // A page that a student's results go on from carries no figure of them: a total of part of the years beside
    // the whole on the last page would give one student two totals.
    footer.Add(Label({8.47, 1.59, 60, 6}, "ผลการเรียนมีต่อหน้าถัดไป").Size(12).Named("Continued"));
    footer.BeforePrint = [run](Band& b, Printing&) {
        for (Item& item : b.Items)
            if (item.Name == "Totals" || item.Name == "Continued")
                item.Visible = (item.Name == "Totals") == run->StudentEnded;
    };
    // The signature blocks: the registrar on the right, or the director there and the registrar on the left.
    // A name or a post too long for its line takes the lines it needs, at the least size a shrunk text may take
    // or above, and the foot grows to hold them.
    const auto block = [&](double left, const QString& name, const QString& title) {
        const Font font{"AngsanaUPC", 12}, least{"AngsanaUPC", LegiblePoints({"AngsanaUPC"})};
        const auto height = [&](const QString& text, double drawn) {
            return FitText(text, font, least.Points, {52.92, drawn}).Wrap ? TextSize(text, least, 52.92).height()
                                                                          : drawn;
        };
        const double nameHeight = height(name, 4.77), titleTop = 10.05 + nameHeight;
        const double titleHeight = height(title, 9);
        footer.Add(Label({left, 5.82, 52.92, 6}, QString(48, '.')).Size(12).Centre());
        footer.Add(Label({left, 10.05, 52.92, std::max(6.0, nameHeight)}, name).Size(12).Centre().Fitted(least.Points));
        footer.Add(Label({left, titleTop, 52.92, titleHeight}, title).Size(12).Centre().Fitted(least.Points));
        footer.Height = std::max(footer.Height, titleTop + titleHeight + 0.5);
    };
    const QString registrar = names["RegisterName"].AsString(), director = names["DirectorName"].AsString();
    if (p.DirectorSigns) {
        block(132.03, director, names["DirectorPostName"].AsString());
        if (p.RegistrarSigns)
            block(78.32, registrar, "นายทะเบียน");
    } else if (p.RegistrarSigns) {
        block(132.03, registrar, "นายทะเบียน");
    }
}

/// A subject's row: its code, its name on the lines it needs, its credits and its grades; each row's credits go
/// into the student's, the year's and the term's sums once it is printed.
void AddDetail(Report& report, const std::shared_ptr<AssureRun>& run)
{
    Band& detail = report.Detail;
    detail = Boxed(Row, true);
    // A code of six letters fills its cell at the form's size, a fraction of a millimetre from either rule: at a
    // screen's dots the stroke of a letter beside a rule runs into it (a ว reads as ɔ). Half a point smaller and
    // centred it stands two dots clear of both.
    detail.Add(Field({0.3, -Lift, 7.9, 5}, "SubjectCode").Size(9.5).Centre());
    // A name longer than its cell takes further lines, and the row grows with it, its rules too.
    detail.Add(Field({9.0, -Lift, 40, 5}, "SubjectName").Named("SubjectName").Wrapped(true));
    detail.Add(Computed({49.21, -Lift, 4.24, 5}, [run](const Printing& p) {
                   return One(ResultCredit(p.Row(), run->Curriculum).Weight);
               }).Centre());
    // A grade of three letters ("2.5") at the form's size fills its cell, its digits on the rules. Narrowed, the
    // grades keep the size and the line of the credits beside them and stand clear of both rules.
    detail.Add(Field({53.45, -Lift, 3.17, 5}, "ExGradeName").Condensed(90).Centre());
    detail.Add(Field({56.62, -Lift, 3.17, 5}, "ReGradeName").Condensed(90).Centre());
    detail.Add(Field({59.80, -Lift, 3.17, 5}, "ReStudyGradeName").Condensed(90).Centre());
    // The row grows by a row's height for each further line of the name, its rules with it.
    detail.BeforePrint = [rules = FollowRules(detail)](Band& b, Printing& p) {
        const Item& name = b["SubjectName"];
        const double lines = WrapText(p.TextOf(name), p.FontOf(name), name.Box.width()).size();
        rules.Stretch(b, std::max(Row, Row * lines));
    };
    detail.AfterPrint = [run](Printing& p) {
        const int person = p.Row()["PersonID"].AsInt();
        if (person != run->Person) {
            run->Person = person;
            run->Student = {};
        }
        // A year and a term sum what they list; the student's totals are the record book's.
        const CreditRow credit = ResultCredit(p.Row(), run->Curriculum);
        for (CreditSums* sums : {&run->Year, &run->Term})
            sums->Add(credit);
        if (InTotals(p.Row(), run->Repeated))
            run->Student.Add(credit);
    };
}

Report AssureReport(const std::shared_ptr<AssureRun>& run, const SchoolHeading& school, const QImage& picture,
                    const AssureParams& p, const Record& names)
{
    Report report;
    report.Columns = 3;
    report.Font = {"AngsanaUPC", 10};
    AddPageHeader(report, run, school, picture);
    AddPageFooter(report, run, p, names);

    Group student{ByField("PersonID")};
    student.NewPage = true;
    student.Header.BeforePrint = [run](Band&, Printing& p) {
        run->LastYear = p.Row()["AcademicYear"].AsInt();
        run->YearsInColumn = 1;
        run->StudentEnded = false;
    };
    // The band has no height; it follows the last year's totals, on the page where they printed.
    student.Footer.AfterPrint = [run](Printing&) { run->StudentEnded = true; };

    Group year{ByField("AcademicYear")};
    year.Header = Boxed(2 * Row, false);
    year.Header.Add(HLine(0, 0, 63.23)).Add(HLine(0, 2 * Row, 63.23)).Add(HLine(0, Row, 63.23));
    // The heading takes the row's width, which a repeated class's earlier year and a former school's year need
    // for their marks.
    year.Header.Add(Computed({0.53, -Lift, 62.17, 5},
                             [run](const Printing& p) {
                                 const bool repeated = IsRepeated(run->Repeated, p.Row());
                                 return "ปีการศึกษาที่ " + p.Row()["AcademicYear"].AsString() + RepeatedYearMark(repeated) +
                                        FormerSchoolMark(!repeated && FromFormerSchool(run->Placed, p.Row()));
                             })
                        .Size(11)
                        .Bold()
                        .Centre()
                        .Fitted(LegiblePoints({"AngsanaUPC"})));
    year.Header.Add(Label({0.5, Row - Lift, 8, 5}, "รหัส").Centre())
        .Add(Label({9, Row - Lift, 40, 5}, "ชื่อวิชา").Centre())
        .Add(Label({49.21, Row - Lift, 4.3, 5}, "นก.").Centre())
        .Add(Label({53.45, Row - Lift, 9.8, 5}, "เกรด").Centre());
    for (double x : {8.47, 49.21, 53.45})
        year.Header.Add(VLine(x, Row, Row));
    year.Header.BeforePrint = [run](Band&, Printing& p) {
        const int y = p.Row()["AcademicYear"].AsInt();
        if (y == run->LastYear)
            return;
        if (run->Curriculum != 1 || run->Primary46) {
            p.NewColumn();
        } else if (++run->YearsInColumn == 3) {
            p.NewColumn();
            run->YearsInColumn = 1;
        }
        run->LastYear = y;
    };
    year.Footer = Totals(run, "รวมปลายปี", &AssureRun::Year);

    Group term{ByField("TermID")};
    if (run->ByTerm) {
        term.Header = Boxed(Row, true);
        term.Header.Add(HLine(0, Row, 63.23));
        term.Header.Add(Field({10.58, -Lift, 38.36, Row}, "TermName").Size(11).Centre());
        term.Footer = Totals(run, "รวมปลายภาค", &AssureRun::Term);
    }
    Group type{ByField("SubjectTypeID")};
    type.Header = Boxed(Row, true);
    type.Header.Add(Field({10.58, -Lift, 38.36, 5}, "SubjectTypeName").Size(11).Centre());

    report.Groups = {student, year, term, type};
    AddDetail(report, run);
    return report;
}

} // namespace

const ParamsFrame& ParamsTranscriptAssure()
{
    static const ParamsFrame frame = MakeAssure();
    return frame;
}

AssureParams ReadAssureParams(const ParamChoices& c)
{
    AssureParams p{ReadTranscriptSelection(c)};
    p.RegistrarSigns = !c.On("EditRegNotSign");
    p.DirectorSigns = !c.On("EditDirNotSign");
    p.Primary46 = c.On("EditPrimary46");
    return p;
}

Pages TranscriptAssure(const AssureParams& p, Connection& db)
{
    auto run = std::make_shared<AssureRun>();
    run->Primary46 = p.Primary46;
    const std::vector<int> persons = SelectedPersons(p, db);
    run->Curriculum = SelectedCurriculum(p, db);
    run->ByTerm = run->Curriculum > 1;
    const PersonCondition in = PersonsIn(db, "r.PersonID", persons);
    const SelectedYears window = SelectedYearsOf(p);
    const NamedValues values = in.Values + NamedValues{{"CurriculumID", run->Curriculum}} + window.Values;
    // The results of the curriculum's subjects, as every total over a curriculum counts them: a subject of another
    // curriculum studied in a year of this one's class is no part of it. On the primary curriculum with grades 4 to
    // 6 alone, only the years of those classes.
    const bool only46 = run->Curriculum == 1 && p.Primary46;
    const QString primary46 = only46 ? " AND (r.ClassID IS NULL OR r.ClassID >= 7)" : "";
    // The replaced years, and with grades 4 to 6 alone the classes of the former school's years, are read on the
    // connection's own link while the results are read on another.
    FormerClasses former;
    std::map<int, Records> byPerson = ByPerson(
        ReadBeside(db,
                   "SELECT r.PersonID, r.AcademicYear, r.TermID, m.TermName, r.SubjectTypeID, st.SubjectTypeName, "
                   "r.SubjectGroupID, r.SubjectCode, r.SubjectName, r.Credits, r.SubjectHours, r.XCredit, "
                   "r.CalCreditStudyStatus, r.CalCreditStatus, r.CalGPAStatus, r.InCurriculum, r.ClassID, "
                   "ge.GradeName AS ExGradeName, "
                   "gr.GradeName AS ReGradeName, gs.GradeName AS ReStudyGradeName FROM VBaseResult r "
                   "LEFT JOIN RegBTerm m ON m.TermID = r.TermID LEFT JOIN RegBSubjectType st ON st.SubjectTypeID = "
                   "r.SubjectTypeID LEFT JOIN RegBGrade ge ON ge.GradeID = r.ExGradeID "
                   "LEFT JOIN RegBGrade gr ON gr.GradeID = r.ReGradeID AND r.ReGradeID > 0 "
                   "LEFT JOIN RegBGrade gs ON gs.GradeID = r.ReStudyGradeID AND r.ReStudyGradeID > 0 "
                   "WHERE r.Counts = 1 AND r.CurriculumID = :CurriculumID AND " +
                       in.Sql + primary46 + window.Sql +
                       " ORDER BY r.AcademicYear, r.TermID, r.SubjectTypeID, r.SubjectGroupID, r.SubjectCode",
                   values, [&] {
                       run->Repeated = only46 ? ReadRepeatedYears(db, persons, UpToYear(p), former)
                                              : ReadRepeatedYears(db, persons, UpToYear(p));
                   }));
    // A former school's year is of grades 4 to 6 by the class its codes name.
    for (int person : persons)
        for (Record& row : byPerson[person])
            if (!only46 || ClassOfYear(row, former).value_or(0) >= 7)
                run->Rows.push_back(std::move(row));
    run->Placed = ReadPlacedYears(db, persons);

    // Each student's heading: the code, the name and the class of the latest year in the curriculum.
    const PersonCondition who = PersonsIn(db, "c.PersonID", persons);
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    for (const Record& h :
         db.Select("SELECT c.PersonID, c.AcademicYear, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, "
                   "b.ClassSName, o.RoomName FROM RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID "
                   "INNER JOIN RegBClass b ON b.ClassID = c.ClassID LEFT JOIN RegBRoom o ON o.RoomID = c.RoomID "
                   "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID WHERE b.CurriculumID = :CurriculumID AND " +
                       who.Sql + " ORDER BY c.AcademicYear",
                   who.Values + NamedValues{{"CurriculumID", run->Curriculum}})) {
        run->Headings[h["PersonID"].AsInt()] = {
            "รหัสประจำตัว " + h["PersonCode"].AsString() + "   ชื่อ " + h["PrefixName"].AsString() +
                h["FirstName"].AsString() + "  " + h["LastName"].AsString(),
            "ห้อง " + h["ClassSName"].AsString() + spliter + h["RoomName"].AsString()};
    }

    const SchoolHeading school = ReadSchool(db);
    const Record own =
        db.First("SELECT s.Picture, s.RegisterName, s.DirectorName, d.DirectorPostName FROM ComMSchool s "
                 "LEFT JOIN ComBDirectorPost d ON d.DirectorPostID = s.DirectorPostID ORDER BY s.SchoolID");
    const QImage picture = SchoolPicture(own["Picture"].AsBytes());
    const Report report = AssureReport(run, school, picture, p, own);
    return Prepare(report, run->Rows);
}

} // namespace pelorin
