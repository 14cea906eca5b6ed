#include "reports/transcripts/EnglishTranscript.h"
#include "reports/transcripts/EnglishSheet.h"

#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "rules/Calendar.h"
#include "rules/Credits.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace pelorin {
namespace {

using namespace english;

/// A number as it stands, with no zeros after the point: 40, 1.5; nothing for 0.
QString Plain(double value)
{
    return value == 0 ? u" "_qs : QString::number(value, 'g', 10);
}

QImage Decoded(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

/// The row of the secondary credit table that a class level fills: 1 and 2 their own, any other the third, and one
/// that is no number the first.
int CreditTableRow(const Value& classLevel)
{
    bool number = false;
    const int level = classLevel.AsString().toInt(&number);
    return !number ? 1 : level == 1 || level == 2 ? level : 3;
}

/// The rows of the secondary credit table above its total: levels 1 to 3 by their latest years, and each year of
/// `unsettled` (by year, the sums of a year whose class is not settled) before the first level of a later year.
std::vector<Student::TableRow> CreditTable(const std::map<int, int>& levelYears,
                                           const std::map<int, CreditSums>& byLevel,
                                           const std::map<int, CreditSums>& unsettled)
{
    const auto english = [](int year) { return QString::number(year - 543); };
    std::vector<Student::TableRow> rows;
    auto own = unsettled.begin();
    for (int level = 1; level <= 3; ++level) {
        const auto year = levelYears.find(level);
        for (; year != levelYears.end() && own != unsettled.end() && own->first < year->second; ++own)
            rows.push_back({english(own->first), own->second});
        const auto sums = byLevel.find(level);
        rows.push_back({year == levelYears.end() ? u"-"_qs : english(year->second),
                        sums == byLevel.end() ? CreditSums{} : sums->second});
    }
    for (; own != unsettled.end(); ++own)
        rows.push_back({english(own->first), own->second});
    return rows;
}

void AddColumnHeader(Report& report, const std::shared_ptr<EnglishRun>& run, bool primary)
{
    Band& band = report.ColumnHeader;
    band.Height = 8.5;
    band.Add(Label({3.4, -0.8, 12, 5}, "Course").Size(12).Bold());
    band.Add(Label({4.8, 3.2, 10, 5}, "Code").Size(12).Bold());
    band.Add(Label({21.2, 0.8, 53.2, 5}, "Course").Size(12).Bold().Centre());
    band.Add(Label({76.3, 0.8, 9.6, 5}, primary ? "Hour" : "Credit").Size(12).Bold().Centre());
    band.Add(Label({85.9, 0.8, 9.0, 5}, primary ? "Result" : "Grade").Size(12).Bold().Centre());
    band.Add(HLine(0, 0.4, ColumnWidth)).Add(HLine(0, 8.3, ColumnWidth));
    for (int i = 0; i < 5; ++i)
        band.Add(VLine(RuleXs[i], 0.3, 193.4).Named(QString("Rule%1").arg(i)));
    band.BeforePrint = [run](Band&, Printing& p) { run->Framed |= 1u << p.Column(); };
}

void AddPageFooter(Report& report, const std::shared_ptr<EnglishRun>& run)
{
    Band& footer = report.PageFooter;
    footer.Height = 1.6;
    footer.Add(HLine(0, 0.7, ColumnWidth).Named("LeftLine"));
    footer.Add(HLine(ColumnWidth, 0.7, ColumnWidth).Named("RightLine"));
    for (int i = 0; i < 5; ++i) {
        footer.Add(VLine(RuleXs[i], -4.8, 5.3).Named(QString("LeftRule%1").arg(i)));
        footer.Add(VLine(95 + RuleXs[i] - (i == 4 ? 0.1 : 0), -4.8, 5.3).Named(QString("RightRule%1").arg(i)));
    }
    footer.Add(Label({2.1, 2.1, 92, 6}, "REMARK" + QString(100, '.')).Size(12).Bold().Named("Remark1"));
    footer.Add(Label({2.1, 7.9, 92, 6}, QString(116, '.')).Size(12).Bold().Named("Remark2"));
    footer.Add(Computed({16.1, 1.6, 77.5, 16.7}, [run](const Printing&) { return run->His("RemarkEng"); })
                   .Size(12)
                   .Wrapped()
                   .Named("RemarkText"));
    footer.Add(Label({16.9, 1.6, 77, 6}, "The English course credits we transfer from ")
                   .Size(12)
                   .Bold()
                   .Opaque()
                   .AutoSized()
                   .Named("Transfer1"));
    footer.Add(Label({16.9, 7.4, 13, 6}, "are about").Size(12).Bold().Opaque().AutoSized().Named("Transfer2"));
    footer.Add(Computed({29.9, 7.4, 10.1, 6},
                        [run](const Printing&) { return FormatNumber(run->Current().Transfer, "##0.0"); })
                   .Size(12)
                   .Bold()
                   .Centre()
                   .Opaque()
                   .Named("Transfer3"));
    // The rule at a column's foot closes the course table's frame: a column that the table left without one, after
    // the student's rows closed, gets none. A back page's right column never has it.
    footer.BeforePrint = [run](Band& band, Printing&) {
        const bool back = run->Back();
        const bool left = run->Framed & 1u << 1, right = !back && run->Framed & 1u << 2;
        band["LeftLine"].Visible = left;
        band["RightLine"].Visible = right;
        for (int i = 0; i < 5; ++i) {
            band[QString("LeftRule%1").arg(i)].Visible = left;
            band[QString("RightRule%1").arg(i)].Visible = right;
        }
        band["Remark1"].Visible = band["Remark2"].Visible = band["RemarkText"].Visible = back;
        const bool transfer = back && run->Current().Transfer != 0;
        for (const char* name : {"Transfer1", "Transfer2", "Transfer3"})
            band[name].Visible = transfer;
    };
}

/// A subject's name on its lines: a first line within the limit, the rest wrapped at the same width.
QStringList NameLines(const QString& name, Printing& p, const Font& font)
{
    const auto [first, second] =
        SplitName(name, NameLimit, [&p, &font](const QString& text) { return p.TextWidth(text, font); });
    QStringList lines{first};
    if (!second.isEmpty())
        lines += WrapText(second, font, NameLimit);
    return lines;
}

/// The height of a course's row of `lines` lines.
double CourseHeight(qsizetype lines)
{
    return 3.2 + 2.9 * double(std::max<qsizetype>(lines, 1) - 1);
}

/// The room the student's last year takes in a column: its heading, its terms' headings, its rows and the line
/// that closes the transcript.
double LastYearHeight(const Student& student, Printing& p, bool primary)
{
    const Font font = p.FontOf(p.Layout().Detail["Name1"]);
    double height = 3.4 + 2.9 + (primary ? 0 : 3.4 * double(student.LastTerms.size()));
    for (const QString& name : student.LastNames)
        height += CourseHeight(NameLines(name, p, font).size());
    return height;
}

/// The summary takes a back page's right column. Rows that close in that column leave it to the next sheet, whose
/// front would carry the student's record and no row: so a last year that would close there begins on the next
/// front instead, and that sheet holds it and the summary.
void BeginLastYear(const EnglishRun& run, Printing& p, bool primary)
{
    const auto found = run.Students.find(p.Row()["PersonID"].AsInt());
    if (found == run.Students.end() || p.Row()["AcademicYear"].AsInt() != found->second.LastYear || !run.Back())
        return;
    if (p.Column() == 1 && LastYearHeight(found->second, p, primary) <= p.SpaceLeft())
        return;
    for (int moves = 0; moves < 2 && run.Back(); ++moves)
        p.NewColumn();
}

Report EnglishReport(const std::shared_ptr<EnglishRun>& run, const Record& school, const QImage& emblem,
                     const QString& requirements, const QString& issued)
{
    const bool primary = run->Level == EnglishLevel::Primary;
    const Layout& layout = primary ? PrimaryLayout : SecondaryLayout;
    Report report;
    report.Columns = 2;
    report.Font = {"AngsanaUPC", 12};
    AddPageHeader(report, run, layout, school, emblem);
    AddColumnHeader(report, run, primary);
    AddPageFooter(report, run);

    // Front or back from the student's own pages: every student's sheet starts on a front.
    report.StartPage = [run, layout](Printing& p) {
        const Value& person = p.Row()["PersonID"];
        const int id = person.IsNull() ? -1 : person.AsInt();
        if (id != run->SheetPerson) {
            run->SheetPerson = id;
            run->SheetPage = 0;
            run->Closed = false;
        }
        ++run->SheetPage;
        run->Framed = 0;
        const bool back = run->Back();
        Report& r = p.Layout();
        r.PageHeader.Visible = !back;
        r.PageFooter.Height = back ? 15.9 : 1.6;
        r.ColumnHeader.Visible = !run->Closed;
        for (int i = 0; i < 5; ++i)
            r.ColumnHeader[QString("Rule%1").arg(i)].Box.setHeight(back ? layout.BackRules : layout.FrontRules);
    };

    Group student{ByField("PersonID")};
    student.NewPage = true;
    student.Header.BeforePrint = [run](Band&, Printing&) {
        run->ColumnNo = run->Primary46 ? 0 : 1;
        run->YearCount = 0;
        run->LastYear = 0;
    };
    student.Footer = Summary(run, layout, school, requirements, issued);

    Group closing{ByField("PersonID")};
    closing.Footer.Height = 2.9;
    closing.Footer.Add(Label({18.3, -1.3, 56.6, 5}, "-------Transcript closed-------").Size(12).Centre());
    closing.Footer.AfterPrint = [run](Printing& p) {
        while (run->SheetColumn(p) < 3)
            p.NewColumn();
        run->Closed = true;
        p.Layout().ColumnHeader.Visible = false;
    };

    Group year{ByField("AcademicYear")};
    year.Header.Height = 3.4;
    year.Header.Add(Field({16.9, -1.1, 16.5, 5}, "ClassNameEng").Size(12).Bold().Fitted(9));
    year.Header.Add(Label({33.6, -1.1, 7, 5}, "Year").Size(12).Bold().Named("Year"));
    year.Header.Add(Field({40.7, -1.1, 12, 5}, "AcademicYearEng").Size(12).Bold());
    // A repeated class's earlier year says so within the course's cell.
    year.Header.Add(Computed({52.7, -1.1, 23.3, 5},
                             [run](const Printing& p) {
                                 return RepeatedYearMark(IsRepeated(run->Repeated, p.Row()), true).trimmed();
                             })
                        .Size(12)
                        .Fitted(LegiblePoints({"AngsanaUPC"})));
    year.Header.BeforePrint = [run, primary](Band& band, Printing& p) {
        band["Year"].Visible = !p.Row()["ClassNameEng"].AsString().isEmpty();
        const int y = p.Row()["AcademicYear"].AsInt();
        if (!primary) {
            if (run->YearCount > 0)
                p.NewColumn();
            ++run->YearCount;
        } else if (run->Primary46) {
            if (run->ColumnNo > 0)
                p.NewColumn();
            ++run->ColumnNo;
        } else if (run->LastYear != y) {
            // Two years a column, the fifth and later years in the third.
            if (run->YearCount == 2 || run->YearCount == 4) {
                ++run->ColumnNo;
                p.NewColumn();
            }
            ++run->YearCount;
        }
        run->LastYear = y;
        BeginLastYear(*run, p, primary);
    };

    Group term{ByField("TermID")};
    if (!primary) {
        term.Header.Height = 3.4;
        term.Header.Add(Label({16.9, -1.1, 12, 5}, "Semester").Size(12).Bold());
        term.Header.Add(Field({29.4, -1.1, 10, 5}, "TermID").Size(12).Bold());
    }
    report.Groups = {student, closing, year, term};

    Band& detail = report.Detail;
    detail.Height = 3.2;
    detail.Add(Field({2.1, -1.1, 13.2, 5}, "SubjectCodeEng").Fitted(8));
    detail.Add(Label({16.7, -1.1, 59.5, 5}, "").Named("Name1"));
    for (int line = 2; line <= CourseLines; ++line)
        detail.Add(Label({16.7, 2.1 + 2.9 * (line - 2), 59.5, 5}, "").Named(QString("Name%1").arg(line)));
    detail.Add(Computed({76.5, -1.1, 8.7, 5}, [primary](const Printing& p) {
                   return Plain(p.Row()[primary ? "SubjectHours" : "Credits"].AsFloat());
               }).Centre());
    detail.Add(Field({87.0, -1.1, 7.1, 5}, "GradeNameEng").Centre());
    detail.BeforePrint = [](Band& band, Printing& p) {
        QStringList lines = NameLines(p.Row()["SubjectNameEng"].AsString(), p, p.FontOf(band["Name1"]));
        // More lines than the row has labels for go on the last, which runs on beyond its box's width no further.
        if (lines.size() > CourseLines)
            lines[CourseLines - 1] = lines.mid(CourseLines - 1).join(' ');
        band.Height = CourseHeight(std::min<qsizetype>(lines.size(), CourseLines));
        for (int line = 1; line <= CourseLines; ++line) {
            Item& item = band[QString("Name%1").arg(line)];
            item.Text = line <= lines.size() ? lines[line - 1] : QString();
            // The lines past the second print only when the name takes them.
            item.Visible = line <= 2 || line <= lines.size();
        }
    };
    return report;
}

} // namespace

Pages EnglishTranscript(const EnglishParams& p, Connection& db, EnglishLevel level)
{
    auto run = std::make_shared<EnglishRun>();
    run->Level = level;
    run->PrintPicture = p.PrintPicture;
    run->Primary46 = level == EnglishLevel::Primary && p.Primary46;
    const std::vector<int> persons = SelectedPersons(p, db);
    run->Curriculum = SelectedCurriculum(p, db);

    // The subjects of the curriculum, with the class of the year the student studied them in.
    const PersonCondition in = PersonsIn(db, "r.PersonID", persons);
    const SelectedYears window = SelectedYearsOf(p);
    const NamedValues values = in.Values + NamedValues{{"CurriculumID", run->Curriculum}} + window.Values;
    // Grades 4 to 6 alone: a former school's year by the class its codes name (below).
    const QString primary46 = run->Primary46 ? " AND (r.ClassID IS NULL OR r.ClassID >= 7)" : "";
    // The replaced years, and the class that a former school's year has by its subjects' codes (or none), a year at a
    // time, are read on the connection's own link while the results are read on another.
    FormerClasses former;
    std::map<int, Records> byPerson = ByPerson(
        ReadBeside(db,
                   "SELECT r.PersonID, r.AcademicYear, r.TermID, r.SubjectTypeID, r.SubjectGroupID, "
                   "r.SubjectSubGroupID, r.SubjectCodeEng, r.SubjectNameEng, r.Credits, r.SubjectHours, r.GradeID, "
                   "r.GradeNameEng, r.XCredit, r.CalCreditStudyStatus, r.CalCreditStatus, r.CalGPAStatus, "
                   "r.InCurriculum, "
                   "r.AcademicYear - 543 AS AcademicYearEng, b.ClassNameEng, b.ClassLevel, r.ClassID "
                   "FROM VBaseResult r LEFT JOIN RegBClass b ON b.ClassID = r.ClassID "
                   "WHERE r.CurriculumID = :CurriculumID AND " +
                       in.Sql + primary46 + window.Sql +
                       " ORDER BY r.AcademicYear, r.TermID, r.SubjectTypeID, r.SubjectGroupID, r.SubjectCodeEng",
                   values, [&] { run->Repeated = ReadRepeatedYears(db, persons, UpToYear(p), former); }));
    if (run->Primary46)
        for (auto& [person, rows] : byPerson)
            std::erase_if(rows, [&](const Record& row) { return ClassOfYear(row, former).value_or(0) < 7; });
    const PersonCondition who = PersonsIn(db, "v.PersonID", persons);
    std::map<int, Records> records = ByPerson(db.Select(
        "SELECT v.PersonID, v.PID, v.BirthDate, s.FirstNameEng, s.LastNameEng, s.GuardianNameEng, s.BirthPlaceEng, "
        "s.AddressEng, g.GenderNameEng, n.NationNameEng, l.ReligionNameEng, e.StartDate, e.PermitDate, e.EndDate, "
        "e.OldSchoolNameEng, o.ClassNameEng AS OldClassNameEng, e.CreditEarned, e.AssessLiteratureID, "
        "e.AssessQualityID, e.AssessActivityID, e.RemarkEng FROM ComMPerson v "
        "LEFT JOIN RegMStudent s ON s.PersonID = v.PersonID LEFT JOIN ComBGender g ON g.GenderID = v.GenderID "
        "LEFT JOIN ComBNation n ON n.NationID = v.NationID LEFT JOIN ComBReligion l ON l.ReligionID = v.ReligionID "
        "LEFT JOIN RegTEducation e ON e.PersonID = v.PersonID AND e.CurriculumID = :CurriculumID "
        "LEFT JOIN RegBClassOld o ON o.ClassID = e.OldSchoolClassID WHERE " +
            who.Sql,
        who.Values + NamedValues{{"CurriculumID", run->Curriculum}}));
    std::map<int, Records> photos;
    if (p.PrintPicture)
        photos =
            ByPerson(db.Select("SELECT v.PersonID, v.Picture FROM ComMPersonPicture v WHERE " + who.Sql, who.Values));

    for (int person : persons) {
        Records& rows = byPerson[person];
        if (rows.empty())
            continue;
        Student& student = run->Students[person];
        if (!records[person].empty()) {
            student.His = records[person].front();
            student.Name =
                (student.His["FirstNameEng"].AsString() + ' ' + student.His["LastNameEng"].AsString()).trimmed();
        }
        // A picture that does not decode prints the placeholder, never the student's before.
        if (!photos[person].empty())
            student.Photo = Decoded(photos[person].front()["Picture"].AsBytes());
        student.LastYear = rows.back()["AcademicYear"].AsInt();
        std::map<int, int> levelYears;
        std::map<int, CreditSums> byLevel, unsettled;
        for (Record& row : rows) {
            const int year = row["AcademicYear"].AsInt();
            if (year == student.LastYear) {
                student.LastNames << row["SubjectNameEng"].AsString();
                student.LastTerms.insert(row["TermID"].AsInt());
            }
            if (row["GradeID"].AsInt() == 14)
                student.Transfer += row["Credits"].AsFloat();
            if (row["CalCreditStatus"].AsInt() == 1 && row["SubjectSubGroupID"].AsInt() == 95)
                student.CommunityHours += row["SubjectHours"].AsFloat();
            // The credit table's rows: class levels 1 and 2, and any other in the third; a level that is no
            // number counts as the first. A former school's year takes the row of the class its codes name; one
            // whose class they do not tell takes a row of its own.
            const auto formerClass = former.find({person, year});
            const std::optional<int> classLevel =
                !row["ClassID"].IsNull()      ? std::optional(CreditTableRow(row["ClassLevel"]))
                : formerClass != former.end() ? std::optional(CreditTableRow(formerClass->second.ClassLevel))
                                              : std::nullopt;
            if (classLevel)
                levelYears[*classLevel] = year;
            // Activities, learning area 9 and a repeated class's earlier year weigh nothing in the credit sums.
            if (!InTotals(row, run->Repeated))
                continue;
            const CreditRow credit = ResultCredit(row, run->Curriculum);
            student.Sums.Add(credit);
            (classLevel ? byLevel[*classLevel] : unsettled[year]).Add(credit);
        }
        student.CreditTable = CreditTable(levelYears, byLevel, unsettled);
        for (Record& row : rows)
            run->Rows.push_back(std::move(row));
    }

    const Record school = db.First(
        "SELECT s.SchoolNameEng, s.SchoolAddressEng, s.RegisterNameEng, s.DirectorNameEng, d.DirectorPostNameEng, "
        "s.Picture FROM ComMSchool s LEFT JOIN ComBDirectorPost d ON d.DirectorPostID = s.DirectorPostID "
        "ORDER BY s.SchoolID");
    const QImage emblem = ChooseEmblem(p.SchoolLogo, school["Picture"].AsBytes()).Picture;
    const QString requirements =
        db.Scalar("SELECT RequirmentsEng FROM RegBCurriculum WHERE CurriculumID = :CurriculumID",
                  {{"CurriculumID", run->Curriculum}})
            .AsString();
    const Report report = EnglishReport(run, school, emblem, requirements, EnglishDate(p.Date));
    return Prepare(report, run->Rows);
}

} // namespace pelorin
