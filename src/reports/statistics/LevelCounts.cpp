#include "reports/statistics/LevelCounts.h"

#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/statistics/SpannedCaption.h"
#include "rules/Statistics.h"

#include <cmath>
#include <map>
#include <optional>

namespace pelorin {
namespace {

/// The GPA bands, each from its lower bound up to the next one's; the last is 4.00 alone.
const char* const BandCaptions[] = {"0 - 0.99",    "1.00 - 1.49", "1.50 - 1.99", "2.00 - 2.49",
                                    "2.50 - 2.99", "3.00 - 3.49", "3.50 - 3.99", "4.00"};
/// The parts of the year's students read at once.
constexpr int Parts = 8;
/// The assessment ids 4 down to 1 print as the levels 3 down to 0.
const char* const LevelCaptions[] = {"ดีเยี่ยม ( 3 )", "ดี  ( 2 )", "ผ่าน ( 1)", "ไม่ผ่าน ( 0 )"};

/// The band of a GPA, or -1 above 4.00: hundredths compared, so that a GPA of 2.50 stands in the band it opens.
int GpaBand(double gpa)
{
    const long long hundredths = std::llround(gpa * 100);
    if (hundredths == 400)
        return 7;
    if (hundredths > 400)
        return -1;
    if (hundredths < 100)
        return 0;
    return int((hundredths - 100) / 50) + 1;
}

/// One printed line: its label and the counts of its columns.
struct CountLine {
    QString Label;
    std::vector<int> Counts;
    int Rows = 0;
    /// The GPAs in hundredths, summed exactly whatever the order of the rows.
    qint64 Hundredths = 0;
};

/// A line's class and, by room, its room; a class or room left empty comes first.
using LineKey = std::pair<std::optional<int>, std::optional<int>>;

/// A row a student of the year and term, with the value counted. The school's students are read in parts of
/// their ids at once, each part summing its own students' results; the rows come in no order, since the lines
/// are counted by their key.
Records LineRows(Connection& db, const SumParams& p, LevelCountForm form)
{
    const NamedValues values{{"AcademicYear", p.AcademicYear}, {"TermID", p.TermID}};
    const QString room = form.ByRoom ? "INNER" : "LEFT";
    QString sql;
    QString id;
    if (form.Counted == Measure::Gpa) {
        // A term without a counted credit has no GPA: no band, no mean, no count.
        sql = "SELECT n.ClassID, n.ClassSName AS ClassLabel, c.RoomID, r.RoomName, n.GPA AS Value "
              "FROM VRegGPANumber n "
              "INNER JOIN RegTClassRoom c ON c.PersonID = n.PersonID AND c.AcademicYear = n.AcademicYear " +
              room +
              " JOIN RegBRoom r ON r.RoomID = c.RoomID "
              "WHERE n.AcademicYear = :AcademicYear AND n.TermID = :TermID AND n.GPA IS NOT NULL";
        id = "n.PersonID";
    } else {
        const QString level = form.Counted == Measure::Literature ? "a.LiteratureID" : "a.QualityID";
        sql = "SELECT c.ClassID, b.ClassName AS ClassLabel, c.RoomID, r.RoomName, " + level +
              " AS Value FROM VRegAccessPersonPP4 a "
              "INNER JOIN RegTClassRoom c ON c.PersonID = a.PersonID AND c.AcademicYear = a.AcademicYear "
              "INNER JOIN RegBClass b ON b.ClassID = c.ClassID " +
              room +
              " JOIN RegBRoom r ON r.RoomID = c.RoomID "
              "WHERE a.AcademicYear = :AcademicYear AND a.TermID = :TermID";
        id = "a.PersonID";
    }
    // The range bounds both the sums' students and their placements, which an engine would otherwise read whole
    // for each part.
    const QString part =
        sql + " AND " + id + " BETWEEN :PartFrom AND :PartTo AND c.PersonID BETWEEN :PartFrom AND :PartTo";
    return db
        .QueryParts(sql, part, values,
                    db.NumberParts("SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear "
                                   "ORDER BY PersonID",
                                   values, Parts))
        .Rows;
}

} // namespace

const ParamsFrame& ParamsSumGPA()
{
    static const ParamsFrame frame = [] {
        ParamsFrame f{"TFrameParamsSumGPA",
                      {Param::Year("PanelClass", "EditYear", "ปีการศึกษา"),
                       Param::List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term),
                       Param::Radio("PanelPrint", "EditPrintClass", "รายชั้น", true),
                       Param::Radio("PanelPrint", "EditPrintRoom", "รายห้อง")},
                      {{"PanelClass", "กำหนดข้อมูล"}, {"PanelPrint", "รูปแบบรายงาน"}}};
        f.Forms = {"ByClass", "ByRoom"};
        f.Form = FormBy({{{"EditPrintRoom"}, "ByRoom"}, {{}, "ByClass"}});
        return f;
    }();
    return frame;
}

SumParams ReadSumParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm")};
}

Pages LevelCounts(const SumParams& p, Connection& db, LevelCountForm form)
{
    const bool gpa = form.Counted == Measure::Gpa;
    const int levels = gpa ? 8 : 4;
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();

    // The lines, counted here over a row a student, in the order of their keys.
    std::map<LineKey, CountLine> lines;
    CountLine total{"รวม", std::vector<int>(levels)};
    for (const Record& row : LineRows(db, p, form)) {
        const LineKey key{row["ClassID"].OptionalInt(),
                          form.ByRoom ? row["RoomID"].OptionalInt() : std::optional<int>()};
        auto [at, added] = lines.try_emplace(key);
        CountLine& line = at->second;
        if (added) {
            line.Label = row["ClassLabel"].AsString() + (form.ByRoom ? spliter + row["RoomName"].AsString() : "");
            line.Counts.resize(levels);
        }
        const int column =
            gpa ? GpaBand(row["Value"].AsFloat())
                : (row["Value"].AsInt() >= 1 && row["Value"].AsInt() <= 4 ? 4 - row["Value"].AsInt() : -1);
        for (CountLine* counted : {&line, &total}) {
            ++counted->Rows;
            if (gpa)
                counted->Hundredths += std::llround(row["Value"].AsFloat() * 100);
            if (column >= 0)
                ++counted->Counts[column];
        }
    }

    // The rows of the table: the lines, the whole, and the whole's shares.
    const auto counted = [&](const CountLine& line) {
        NamedValues fields{{"Label", line.Label}, {"Rows", QString::number(line.Rows)}};
        for (int at = 0; at < levels; ++at)
            fields.push_back({"L" + QString::number(at), QString::number(line.Counts[at])});
        fields.push_back({"Mean", gpa ? MeanText(line.Hundredths / 100.0, line.Rows) : QString()});
        return Record(fields);
    };
    Records rows;
    for (const auto& [key, line] : lines)
        rows.push_back(counted(line));
    rows.push_back(counted(total));
    NamedValues shares{{"Label", u"คิดเป็นร้อยละ"_qs}, {"Rows", gpa || total.Rows == 0 ? QString() : u"100"_qs}};
    for (int at = 0; at < levels; ++at)
        shares.push_back({"L" + QString::number(at), PercentText(total.Counts[at], total.Rows)});
    shares.push_back({"Mean", QString()});
    rows.push_back(Record(shares));

    std::vector<Column> columns;
    const double page = gpa ? 277 : 190;
    const double first = gpa ? 40 : 50, count = gpa ? 22 : 28, mean = gpa ? 22 : 0;
    const double level = (page - first - count - mean) / levels;
    columns.push_back({gpa ? (form.ByRoom ? u"ห้อง"_qs : u"ชั้น"_qs) : u"ระดับชั้น"_qs, first, "Label"});
    if (!gpa)
        columns.push_back({"จำนวน\nนักเรียน\nทั้งหมด", count, "Rows", Qt::AlignHCenter});
    for (int at = 0; at < levels; ++at)
        columns.push_back(
            {gpa ? BandCaptions[at] : LevelCaptions[at], level, "L" + QString::number(at), Qt::AlignHCenter});
    if (gpa) {
        columns.push_back({"รวม", count, "Rows", Qt::AlignHCenter});
        columns.push_back({"เฉลี่ย", mean, "Mean", Qt::AlignHCenter});
    }

    const QString term = p.TermID != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", p.TermID) : QString();
    const QString heading = gpa ? u"ระดับผลการเรียนเฉลี่ยของนักเรียนทุกระดับ"_qs
                            : form.Counted == Measure::Literature
                                ? u"ระดับผลการประเมินการอ่าน คิดวิเคราะห์ และเขียนของนักเรียนทุกระดับ"_qs
                                : u"ระดับผลการประเมินคุณลักษณะอันพึงประสงค์ของนักเรียนทุกระดับ"_qs;
    // A school's name that fills the line puts the term and year on a line of their own, whole, where the line
    // would otherwise break within them.
    const QString title =
        KeepLastPartWhole("ของ" + SchoolName(db) + "  หลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน  ",
                          term + "   ปีการศึกษา " + QString::number(p.AcademicYear), {"AngsanaUPC", 16, true},
                          (gpa ? Paper::A4.height() : Paper::A4.width()) - 20);
    const double captions = 22;
    Report report = RuledList({.Title = heading + "\n" + title,
                               .Landscape = gpa,
                               .Font = {"AngsanaUPC", gpa ? 12.0 : 14.0},
                               .RowHeight = 7,
                               .CaptionHeight = captions,
                               .PageNumbers = false},
                              columns);
    for (Item& item : report.PageHeader.Items)
        item.Size(16);

    // The column heads are set at 14 points, over values of 12 on the GPA form; the level captions stand under
    // one spanning caption.
    const int firstLevel = gpa ? 1 : 2;
    for (Item& item : report.ColumnHeader.Items)
        if (item.Type == Item::Kind::Text)
            item.Size(14);
    SpanCaption(report, columns, firstLevel, levels,
                gpa ? u"ระดับผลการเรียนเฉลี่ย"_qs
                    : "จำนวนของนักเรียนตามระดับคุณภาพ\n" + (form.Counted == Measure::Literature
                                                            ? u"(ผลการอ่าน  คิดวิเคราะห์  และเขียน)"_qs
                                                            : u"(คุณลักษณะอันพึงประสงค์)"_qs),
                gpa ? 9 : 13);
    report.ColumnHeader.Items.back().Size(14);
    return Prepare(report, rows);
}

} // namespace pelorin
