#include "reports/lists/StudentRegister.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "rules/Calendar.h"
#include "rules/ThaiText.h"

namespace pelorin {
namespace {

constexpr double HeaderHeight = 30;
constexpr double BlockHeight = 10;
constexpr double RowHeight = 24;
constexpr double LineHeight = RowHeight / 3;
/// The least size of a value that the register sets smaller to fit its line.
constexpr double LeastPoints = 8.5;
const Font RegisterFont{"AngsanaUPC", 12};

using RowText = std::function<QString(const Record&)>;

/// How a column's values that do not stand on their own lines take the lines left free below them.
enum class RunOn {
    /// Each value keeps to its line.
    No,
    /// Each value starts a line of its own and goes on to the next where it must.
    Values,
    /// The values are parts of one text, such as an address, that goes on from line to line.
    Together,
};

/// A column of the register: its heading, and the texts of its three lines, or one text wrapped over them.
struct RegisterColumn {
    QString Heading;
    double Width;
    std::vector<RowText> Lines;
    bool Wrapped = false;
    RunOn Runs = RunOn::No;
};

/// A block heading over the columns that follow it.
struct RegisterBlock {
    QString Heading;
    int Columns;
};

RowText Text(const char* field)
{
    return [field](const Record& row) { return row[field].AsString(); };
}

RowText Thai(RowText text)
{
    return [text](const Record& row) { return ToThaiDigits(text(row)); };
}

/// A line with a fixed caption before its value.
RowText Captioned(const QString& caption, RowText text)
{
    return [caption, text](const Record& row) { return caption + " " + text(row); };
}

/// Day, month and Buddhist year of a date, each worked out by `number`; a missing date leaves the blanks empty.
std::vector<RowText> DateLines(const char* field, QString (*number)(int))
{
    const auto part = [field, number](int which) -> RowText {
        return [field, number, which](const Record& row) {
            if (row[field].IsNull())
                return QString();
            const QDate date = row[field].AsDate();
            return which == 1 ? ThaiMonthName(date.month())
                              : number(which == 0 ? date.day() : BuddhistYear(date.year()));
        };
    };
    return {Captioned("วันที่", part(0)), Captioned("เดือน", part(1)), Captioned("พ.ศ.", part(2))};
}

QString InWords(int number)
{
    return NumberToThaiText(QString::number(number));
}

QString InThaiDigits(int number)
{
    return ToThaiDigits(QString::number(number));
}

/// A name of three parts, empty when any part is missing.
RowText Name(const QString& who)
{
    return [who](const Record& row) {
        const Value& prefix = row[who + "PrefixName"];
        const Value& first = row[who + "FirstName"];
        const Value& last = row[who + "LastName"];
        if (prefix.IsNull() || first.IsNull() || last.IsNull())
            return QString();
        return prefix.AsString() + first.AsString() + " " + last.AsString();
    };
}

bool Bangkok(const Record& row)
{
    return row["ProvinceID"].AsString() == "10";
}

QString Address1(const Record& row)
{
    QString line;
    if (!row["HomeNo"].AsString().isEmpty())
        line += "เลขที่ " + row["HomeNo"].AsString();
    if (!row["GroupNo"].AsString().isEmpty())
        line += " หมู่ที่" + row["GroupNo"].AsString();
    if (!row["Road"].AsString().isEmpty())
        line += " ถ." + row["Road"].AsString();
    return ToThaiDigits(line);
}

QString Address2(const Record& row)
{
    const QString tambon = row["TambonName"].AsString(), district = row["DistrictName"].AsString();
    return ToThaiDigits(Bangkok(row) ? tambon + " " + district : "ต." + tambon + " อ." + district);
}

QString Address3(const Record& row)
{
    return (Bangkok(row) ? QString() : u"จ."_qs) + row["ProvinceName"].AsString();
}

const RegisterBlock Page1Blocks[] = {{"ชาติภูมิ", 6}, {"เรื่องเดิม", 2}};

std::vector<RegisterColumn> Page1Columns()
{
    return {{"เลขประจำตัว/\nเลขประจำตัวประชาชน", 34, {Thai(Text("PersonCode")), Thai(Text("PID"))}},
            {"ชื่อนักเรียนและนักศึกษา", 36, {Text("FirstName"), Text("LastName")}, false, RunOn::Values},
            {"วัน เดือน ปีเกิด", 40, DateLines("BirthDate", InWords)},
            {"สถานที่เกิด",
             34,
             {Captioned("ตำบล", Text("TambonName")), Captioned("อำเภอ", Text("DistrictName")),
              Captioned("จังหวัด", Text("ProvinceName"))}},
            {"ชื่อบิดาและมารดา", 48, {Name("Father"), Name("Mother")}, false, RunOn::Values},
            {"อาชีพของบิดา\nและมารดา", 26, {Text("FatherOccupationName"), Text("MotherOccupationName")}},
            {"สถานศึกษาเดิม", 34, {Thai(Text("OldSchoolName")), Thai(Text("OldDistrictName")), Text("OldProvinceName")}},
            {"เหตุที่ย้าย", 25, {Text("TransposeName")}, true}};
}

const RegisterBlock Page2Blocks[] = {{"รายงานรับ", 3}, {"รายงานจำหน่าย", 4}};

std::vector<RegisterColumn> Page2Columns()
{
    return {{"วันเข้าเรียน", 38, DateLines("StartDate", InThaiDigits)},
            {"ที่อยู่ปัจจุบัน", 58, {Address1, Address2, Address3}, false, RunOn::Together},
            {"ความรู้เดิม", 32, {Thai(Text("OldClassName"))}, true},
            {"วันที่จำหน่าย", 38, DateLines("DisposeDate", InThaiDigits)},
            {"เหตุที่จำหน่าย", 35, {Text("DisposeName")}, true},
            {"ความรู้และ\nความประพฤติ", 46, {Text("Knowledge"), Text("Behavior")}},
            {"หมายเหตุ", 30, {}}};
}

/// The education row of the student's lowest curriculum that names a previous school, joined to the student.
const QString OldEducation =
    "LEFT JOIN RegTEducation e ON e.PersonID = p.PersonID AND e.CurriculumID = (SELECT MIN(x.CurriculumID) "
    "FROM RegTEducation x WHERE x.OldSchoolName IS NOT NULL AND x.PersonID = p.PersonID) ";

Records Students(const QString& select, const CodeRangeParams& params, Connection& db)
{
    const QString padded = PaddedCode("p");
    return db.Select(QString("%1 WHERE p.PersonTypeID = 0 AND %2 >= :PersonCodeStart AND %2 <= :PersonCodeEnd "
                             "ORDER BY %2")
                         .arg(select, padded),
                     {{"PersonCodeStart", PaddedBound(params.First)}, {"PersonCodeEnd", PaddedBound(params.Last)}});
}

Records FirstPageStudents(const CodeRangeParams& params, Connection& db)
{
    return Students(
        "SELECT p.PersonID, p.PersonCode, p.PID, p.FirstName, p.LastName, p.BirthDate, f.FatherPrefixName, "
        "f.FatherFirstName, f.FatherLastName, f.FatherOccupationName, f.MotherPrefixName, f.MotherFirstName, "
        "f.MotherLastName, f.MotherOccupationName, t.TambonName, d.DistrictName, v.ProvinceName, "
        "r.TransposeName, e.OldSchoolName, od.DistrictName AS OldDistrictName, "
        "ov.ProvinceName AS OldProvinceName "
        "FROM VComPerson p "
        "LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID "
        "LEFT JOIN ComBTambon t ON t.TambonID = a.BTambonID "
        "LEFT JOIN ComBDistrict d ON d.DistrictID = a.BDistrictID "
        "LEFT JOIN ComBProvince v ON v.ProvinceID = a.BProvinceID "
        "LEFT JOIN VRegStudentFamily f ON f.PersonID = p.PersonID "
        "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID "
        "LEFT JOIN RegBTranspose r ON r.TransposeID = s.TransposeID " +
            OldEducation +
            "LEFT JOIN ComBProvince ov ON ov.ProvinceID = e.OldSchoolProvinceID "
            "LEFT JOIN ComBDistrict od ON od.DistrictID = e.OldSchoolDistrictID",
        params, db);
}

Records SecondPageStudents(const CodeRangeParams& params, Connection& db)
{
    return Students(
        "SELECT p.PersonID, p.PersonCode, a.HomeNo, a.GroupNo, a.Road, a.ProvinceID, t.TambonName, d.DistrictName, "
        "v.ProvinceName, s.DisposeDate, s.Knowledge, s.Behavior, x.DisposeName, e.StartDate, "
        "o.ClassName AS OldClassName "
        "FROM ComMPerson p "
        "LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID "
        "LEFT JOIN ComBTambon t ON t.TambonID = a.TambonID "
        "LEFT JOIN ComBDistrict d ON d.DistrictID = a.DistrictID "
        "LEFT JOIN ComBProvince v ON v.ProvinceID = a.ProvinceID "
        "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID "
        "LEFT JOIN RegBDispose x ON x.DisposeID = s.DisposeID " +
            OldEducation + "LEFT JOIN RegBClassOld o ON o.ClassID = e.OldSchoolClassID",
        params, db);
}

/// A column whose values may run on: its items on the row's first three lines, and the column.
struct RunningColumn {
    std::array<std::size_t, 3> Items;
    RegisterColumn Column;
};

QStringList TextsOf(const RegisterColumn& column, const Record& values)
{
    QStringList texts;
    for (const RowText& text : column.Lines)
        texts << text(values);
    return texts;
}

/// The width of a column's values, within its rules.
double ValueWidth(const RegisterColumn& column)
{
    return column.Width - 2;
}

/// The lines that a running column's values take at that size: each value from a line of its own, or all as one
/// text; empty where some word of theirs is wider than the column there.
QStringList RunningLines(const RegisterColumn& column, const QStringList& values, const Font& at)
{
    QStringList lines;
    if (column.Runs == RunOn::Together) {
        QStringList texts = values;
        texts.removeAll(QString());
        lines = WrapText(texts.join(' '), at, ValueWidth(column), true);
    } else {
        for (const QString& text : values)
            lines << (text.isEmpty() ? QStringList{QString()} : WrapText(text, at, ValueWidth(column), true));
    }
    // A line keeps no space at its end to take room.
    for (QString& line : lines)
        line = line.trimmed();
    const auto stands = [&](const QString& line) { return TextSize(line, at).width() <= ValueWidth(column); };
    return std::all_of(lines.begin(), lines.end(), stands) ? lines : QStringList();
}

/// The lines that a running column's values need: none where each stands on its own line at the legible size, as
/// the form draws them, or where they cannot run on; otherwise those they take at the legible size, three at least.
qsizetype LinesNeeded(const RegisterColumn& column, const QStringList& values)
{
    Font at = RegisterFont;
    at.Points = LegiblePoints(RegisterFont);
    if (std::all_of(values.begin(), values.end(),
                    [&](const QString& text) { return TextSize(text, at).width() <= ValueWidth(column); }))
        return 0;
    const qsizetype lines = RunningLines(column, values, at).size();
    return lines > 0 ? std::max<qsizetype>(3, lines) : 0;
}

/// The lines that the running columns of a student's row on the page of these columns need, as LinesNeeded.
qsizetype LinesNeeded(const std::vector<RegisterColumn>& columns, const Record& values)
{
    qsizetype lines = 0;
    for (const RegisterColumn& column : columns)
        if (column.Runs != RunOn::No)
            lines = std::max(lines, LinesNeeded(column, TextsOf(column, values)));
    return lines;
}

/// The rows of the two pages are of one height, so that row n of each belongs to the same student: each student's
/// row has three lines, or as many as its values on either page need. The other page's needs, by PersonID.
using RowLines = std::map<qint64, qsizetype>;
RowLines LinesOfRows(const std::vector<RegisterColumn>& columns, const Records& students)
{
    RowLines lines;
    for (const Record& student : students)
        if (const qsizetype needed = LinesNeeded(columns, student); needed > 0)
            lines[student["PersonID"].AsInt64()] = needed;
    return lines;
}

/// Values of a running column that do not stand on their lines at the legible size go on to the lines free below
/// them, taking the lines they need there, at the largest size that keeps them to those: a column keeps to the
/// row's three lines where it can, even in a row that has more for another column or the other page. Values that
/// cannot run on, a word wider than the column, keep to their lines, set smaller, as the form prints them.
void RunOnFreeLines(Band& row, const RunningColumn& running, const QStringList& values, qsizetype needed)
{
    const RegisterColumn& column = running.Column;
    Font at = RegisterFont;
    QStringList lines;
    for (;; at.Points -= 0.5) {
        lines = RunningLines(column, values, at);
        if ((!lines.isEmpty() && lines.size() <= needed) || at.Points <= LegiblePoints(RegisterFont))
            break;
    }
    for (qsizetype line = 0; line < needed; ++line) {
        const Item& drawn = row.Items[running.Items[std::min<qsizetype>(line, 2)]];
        Item item = drawn;
        item.Box.moveTop(drawn.Box.top() + LineHeight * std::max<qsizetype>(0, line - 2));
        item.Source = {};
        item.Text = line < lines.size() ? lines[line] : QString();
        item.Style.Points = at.Points;
        if (line < 3)
            row.Items[running.Items[line]] = item;
        else
            row.Add(item);
    }
}

Pages RegisterPage(std::span<const RegisterBlock> blocks, const std::vector<RegisterColumn>& columns,
                   const Records& students, const RowLines& otherPage)
{
    Report report{.Paper = Paper::A3, .Font = RegisterFont};
    double width = 0;
    for (const RegisterColumn& column : columns)
        width += column.Width;

    Band& header = report.PageHeader;
    header.Height = HeaderHeight;
    header.Add(HLine(0, 0, width)).Add(HLine(0, BlockHeight, width)).Add(HLine(0, HeaderHeight, width));
    Band& detail = report.Detail;
    detail.Height = RowHeight;
    for (int line = 1; line <= 3; ++line)
        detail.Add(HLine(0, line * LineHeight, width));

    double x = 0;
    size_t next = 0;
    std::vector<RunningColumn> runs;
    std::vector<std::size_t> wrapped;
    for (const RegisterBlock& block : blocks) {
        double blockWidth = 0;
        for (int n = 0; n < block.Columns; ++n)
            blockWidth += columns[next + n].Width;
        header.Add(Label({x, 1, blockWidth, BlockHeight - 1}, block.Heading)
                       .Size(16)
                       .Bold()
                       .Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
        header.Add(VLine(x, 0, HeaderHeight));
        for (int n = 0; n < block.Columns; ++n, ++next) {
            const RegisterColumn& column = columns[next];
            if (n > 0)
                header.Add(VLine(x, BlockHeight, HeaderHeight - BlockHeight));
            header.Add(Label({x + 1, BlockHeight, column.Width - 2, HeaderHeight - BlockHeight}, column.Heading)
                           .Size(14)
                           .Bold()
                           .Fitted(11)
                           .Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
            detail.Add(VLine(x, 0, RowHeight));
            RunningColumn running{{}, column};
            // A running column has an item on each line, for the values that run on to it.
            const size_t lines = column.Runs == RunOn::No ? column.Lines.size() : 3;
            for (size_t line = 0; line < lines; ++line) {
                const QRectF box(x + 1, line * LineHeight + 1, column.Width - 2,
                                 column.Wrapped ? RowHeight - 2 : LineHeight - 1);
                const RowText value = line < column.Lines.size() ? column.Lines[line] : RowText();
                Item text = Computed(box, [value](const Printing& p) {
                    return p.Row().IsBlank() || !value ? QString() : value(p.Row());
                });
                if (column.Runs != RunOn::No)
                    running.Items[line] = detail.Items.size();
                if (column.Wrapped)
                    wrapped.push_back(detail.Items.size());
                detail.Add(column.Wrapped ? text.Wrapped() : text.Fitted(LeastPoints));
            }
            if (column.Runs != RunOn::No)
                runs.push_back(running);
            x += column.Width;
        }
    }
    header.Add(VLine(width, 0, HeaderHeight));
    detail.Add(VLine(width, 0, RowHeight));
    // Each row starts from the items as the form draws them, and takes the lines its student needs, each ruled.
    detail.BeforePrint = [=, drawn = detail.Items, rules = FollowRules(detail)](Band& row, Printing& p) {
        row.Items = drawn;
        qsizetype lines = 3;
        std::vector<std::pair<QStringList, qsizetype>> needs;
        if (!p.Row().IsBlank()) {
            for (const RunningColumn& running : runs) {
                const QStringList values = TextsOf(running.Column, p.Row());
                needs.emplace_back(values, LinesNeeded(running.Column, values));
                lines = std::max(lines, needs.back().second);
            }
            if (const auto other = otherPage.find(p.Row()["PersonID"].AsInt64()); other != otherPage.end())
                lines = std::max(lines, other->second);
        }
        rules.Stretch(row, lines * LineHeight);
        for (qsizetype line = 3; line < lines; ++line)
            row.Add(HLine(0, line * LineHeight, width));
        for (const std::size_t at : wrapped)
            row.Items[at].Box.setHeight(lines * LineHeight - 2);
        for (std::size_t column = 0; column < needs.size(); ++column)
            if (const auto& [values, needed] = needs[column]; needed > 0)
                RunOnFreeLines(row, runs[column], values, needed);
    };

    report.PageFooter.Height = 8.5;
    report.PageFooter.Add(Label({width - 30, 2, 22, 5}, "หน้า").Size(10).Right());
    report.PageFooter.Add(
        Computed({width - 7.5, 2, 8, 5}, [](const Printing& p) { return QString::number(p.PageNumber()); }).Size(10));
    return Prepare(report, students);
}

} // namespace

QString PaddedBound(const QString& code)
{
    return (QString(13, '0') + code.trimmed()).right(13);
}

// The other page's rows are read first and let go once their needs are known: the school's register holds only its
// own page's rows while its pages are laid out.
Pages StudentRegisterPage1(const CodeRangeParams& params, Connection& db)
{
    const RowLines otherPage = LinesOfRows(Page2Columns(), SecondPageStudents(params, db));
    return RegisterPage(Page1Blocks, Page1Columns(), FirstPageStudents(params, db), otherPage);
}

Pages StudentRegisterPage2(const CodeRangeParams& params, Connection& db)
{
    const RowLines otherPage = LinesOfRows(Page1Columns(), FirstPageStudents(params, db));
    return RegisterPage(Page2Blocks, Page2Columns(), SecondPageStudents(params, db), otherPage);
}

const ParamsFrame& ParamsStudentRegister()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{"TFrameParamsStudentRegister",
                          {Param::Text("PanelCode", "EditPersonStart", "จากรหัส"),
                           Param::Text("PanelCode", "EditPersonEnd", "ถึงรหัส"),
                           Param::Radio("PanelPage", "EditPage1", "ชาติภูมิ/เรื่องเดิม", true),
                           Param::Radio("PanelPage", "EditPage2", "รายงานรับ/จำหน่าย")},
                          {{"PanelCode", "กำหนดรหัสนักเรียน"}}};
        frame.Forms = {"FirstPage", "SecondPage"};
        frame.Form = FormBy({{{"EditPage2"}, "SecondPage"}, {{}, "FirstPage"}});
        return frame;
    }();
    return frame;
}

CodeRangeParams ReadCodeRangeParams(const ParamChoices& c)
{
    return {c.Text("EditPersonStart"), c.Text("EditPersonEnd")};
}

} // namespace pelorin
