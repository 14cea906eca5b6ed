#include "reports/graduation/CharacterRecord.h"

#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/graduation/FormSpots.h"
#include "rules/Calendar.h"
#include "rules/Ratings.h"

#include <QPainter>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace pelorin {
namespace {

using namespace form;

constexpr int Items = 8;

// The page of the secondary form; the primary forms differ by the shifts below.
const Spot PageSpots[] = {
    {"Garuda", Image, 84.7, 0.0, 21.2, 21.2, 0, 0, u""},
    {"SchoolEmblem", Image, 84.7, 0.5, 21.2, 21.2, 0, 0, u""},
    {"Mark", Caption, 176.5, 10.8, 8.2, 7.1, 14, Opaque, u"ปพ. 4"},
    {"NoDots", Dots, 152.0, 19.6, 33.0, 7.1, 14, 0, u""},
    {"NoCap", Caption, 152.0, 19.6, 7, 7.1, 14, Opaque, u"เลขที่"},
    {"PP4NO", Fixed, 160.4, 19.1, 24.6, 7.1, 14, 0, u""},
    {"Title", Fixed, 4.5, 25.4, 179.9, 9.0, 18, Bold | Centred, u"แบบแสดงผลการพัฒนาคุณลักษณะอันพึงประสงค์"},
    {"QRLLevel", Fixed, 4.5, 33.1, 179.9, 9.0, 18, Centred, u""},
    {"LevelRule", Rule, 55.6, 40.9, 79.1, 0, 0, 0, u""},
    {"SchoolDots", Dots, 4.2, 42.9, 180.4, 7.1, 14, 0, u""},
    {"SchoolCap", Caption, 4.2, 42.9, 0, 7.1, 14, Opaque, u"โรงเรียน"},
    {"FullSchoolName", Fixed, 24.3, 42.3, 160.0, 7.1, 14, 0, u""},
    {"AreaDots", Dots, 4.5, 49.2, 180.2, 7.1, 14, 0, u""},
    {"QRLabelArea", Caption, 4.5, 49.2, 0, 7.1, 14, Opaque, u"เขตพื้นที่การศึกษา"},
    {"QRDBTArea", Fixed, 31.0, 48.7, 153.0, 7.1, 14, 0, u""},
    {"DistrictDots", Dots, 4.5, 55.8, 179.9, 7.1, 14, 0, u""},
    {"QRLabelDistrict", Caption, 4.5, 55.8, 0, 7.1, 14, Opaque, u"อำเภอ"},
    {"DistrictName", Fixed, 17.2, 55.3, 60.0, 7.1, 14, 0, u""},
    {"ProvinceCap", Caption, 79.0, 55.8, 0, 7.1, 14, Opaque, u"จังหวัด"},
    {"ProvinceName", Fixed, 90.5, 55.3, 93.0, 7.1, 14, 0, u""},
    {"Intro", Caption, 4.5, 64.3, 0, 7.1, 14, Opaque, u"หนังสือนี้ให้ไว้เพื่อแสดงผลการพัฒนาคุณลักษณะอันพึงประสงค์ของ"},
    {"NameDots", Dots, 35.7, 70.6, 118.5, 7.1, 14, 0, u""},
    {"NameCap", Caption, 35.7, 70.6, 0, 7.1, 14, Opaque, u"ชื่อ"},
    {"FirstName", Fixed, 44.2, 70.1, 42.0, 7.1, 14, 0, u""},
    {"LastCap", Caption, 87.0, 70.6, 0, 7.1, 14, Opaque, u"นามสกุล"},
    {"LastName", Fixed, 99.7, 70.1, 54.0, 7.1, 14, 0, u""},
    {"CodeDots", Dots, 35.7, 77.5, 118.3, 7.1, 14, 0, u""},
    {"CodeCap", Caption, 35.7, 77.5, 0, 7.1, 14, Opaque, u"เลขประจำตัว"},
    // A code of 13 characters, set smaller to fill its place, keeps a millimetre from the caption that follows.
    {"PersonCode", Fixed, 57.1, 77.0, 21.8, 7.1, 14, 0, u""},
    {"PidCap", Caption, 80.0, 77.5, 0, 7.1, 14, Opaque, u"เลขประจำตัวประชาชน"},
    {"PIDF", Fixed, 113.5, 77.0, 40.0, 7.1, 14, 0, u""},
    {"BirthDots", Dots, 35.7, 83.9, 118.5, 7.1, 14, 0, u""},
    {"BirthCap", Caption, 35.7, 83.9, 0, 7.1, 14, Opaque, u"เกิดวันที่"},
    {"QRLDay", Fixed, 51.0, 83.3, 12.0, 7.1, 14, Centred, u""},
    {"MonthCap", Caption, 65.0, 83.9, 0, 7.1, 14, Opaque, u"เดือน"},
    {"QRLMonth", Fixed, 76.2, 83.3, 38.0, 7.1, 14, 0, u""},
    {"YearCap", Caption, 118.0, 83.9, 0, 7.1, 14, Opaque, u"พ.ศ"},
    {"QRLYear", Fixed, 127.0, 83.3, 20.0, 7.1, 14, 0, u""},
    {"GridTitle", Fixed, 4.2, 91.3, 182.0, 9.0, 16, Bold | Centred, u"มีผลการพัฒนาคุณลักษณะอันพึงประสงค์ดังนี้"},
    {"SumCap", Caption, 4.5, 189.7, 0, 7.1, 14, Opaque, u"สรุปรวมผลการพัฒนา นักเรียนเป็นผู้มีคุณลักษณะอันพึงประสงค์ ระดับ"},
    {"Box1", Frame, 21.2, 196.6, 5.3, 5.3, 0, 0, u""},
    {"QRIT1_ON", Image, 21.45, 196.85, 4.8, 4.8, 0, 0, u""},
    {"Box2", Frame, 57.9, 196.6, 5.3, 5.3, 0, 0, u""},
    {"QRIT2_ON", Image, 58.15, 196.85, 4.8, 4.8, 0, 0, u""},
    {"Box3", Frame, 85.5, 196.6, 5.3, 5.3, 0, 0, u""},
    {"QRIT3_ON", Image, 85.75, 196.85, 4.8, 4.8, 0, 0, u""},
    {"Legend1", Caption, 27.8, 196.1, 0, 7.1, 14, Opaque, u"3  =  ดีเยี่ยม"},
    {"Legend2", Caption, 64.5, 196.1, 0, 7.1, 14, Opaque, u"2 =  ดี"},
    {"Legend3", Caption, 92.1, 196.1, 0, 7.1, 14, Opaque, u"1 =  ผ่านเกณฑ์การประเมิน"},
    {"Opinion", Caption, 4.8, 202.7, 0, 7.1, 14, Opaque, u"ความเห็นของคณะกรรมการการประเมินคุณลักษณะอันพึงประสงค์ของโรงเรียน"},
    {"AssessDots", Dots, 4.8, 209.0, 181.2, 7.1, 14, 0, u""},
    {"AssessCap", Caption, 9.8, 208.5, 0, 7.1, 14, Opaque, u"เป็นผู้มีคุณลักษณะอันพึงประสงค์ผ่านเกณฑ์ตามที่สถานศึกษากำหนดระดับ"},
    {"QRLQAssessName", Fixed, 107.2, 208.5, 78.0, 7.1, 14, 0, u""},
    {"IssueDots", Dots, 4.8, 215.4, 93.4, 7.1, 14, 0, u""},
    {"IssueCap", Caption, 4.8, 215.4, 0, 7.1, 14, Opaque, u"ให้ไว้   ณ   วันที่"},
    {"QRLPDay", Fixed, 29.1, 214.8, 8.0, 7.1, 14, Centred, u""},
    {"IssueMonthCap", Caption, 39.5, 215.4, 0, 7.1, 14, Opaque, u"เดือน"},
    {"QRLPMonth", Fixed, 48.2, 214.8, 23.0, 7.1, 14, 0, u""},
    {"IssueYearCap", Caption, 73.5, 215.4, 0, 7.1, 14, Opaque, u"พ.ศ"},
    {"QRLPYear", Fixed, 79.6, 214.8, 17.0, 7.1, 14, 0, u""},
    {"ChairDots", Dots, 15.9, 234.7, 70.1, 7.4, 10, Centred, u""},
    {"PP4Name", Fixed, 15.9, 241.3, 70.1, 9.0, 14, Centred, u""},
    {"ChairCap", Caption, 12.2, 249.8, 0, 7.1, 14, Opaque, u"ประธานคณะกรรมการประเมินคุณลักษณะอันพึงประสงค์"},
    {"DirectorDots", Dots, 107.2, 234.7, 70.1, 7.4, 10, Centred, u""},
    {"DirectorName", Fixed, 97.4, 241.3, 89.2, 9.0, 14, Centred, u""},
    // Under the dots and as wide, clear of the closing caption at the left when a long post takes more lines.
    {"DirectorPostName", Fixed, 107.2, 249.8, 70.1, 18.8, 14, Centred | Grows, u""},
    {"Closing", Caption, 2.9, 256.9, 0, 7.1, 14, Opaque, u"ความเห็นของคณะกรรมการการประเมินคุณลักษณะอันพึงประสงค์ของโรงเรียน"},
};

// Where the primary forms were drawn otherwise: the code line, the month of birth and the legend's boxes.
struct Shift {
    const char* Name;
    double Left, Top;
};
const Shift PrimaryShifts[] = {
    {"CodeDots", 36.0, 78.8},    {"CodeCap", 36.0, 78.8},  {"PersonCode", 57.1, 78.3},  {"PidCap", 80.3, 78.8},
    {"PIDF", 113.5, 78.3},       {"QRLMonth", 77.3, 83.3}, {"LastName", 100.8, 70.1},   {"Box1", 21.2, 196.1},
    {"QRIT1_ON", 21.45, 196.35}, {"Box2", 57.9, 196.1},    {"QRIT2_ON", 58.15, 196.35}, {"Box3", 85.5, 196.1},
    {"QRIT3_ON", 85.75, 196.35},
};

// The grid: the item column, then the year columns to the right edge; eight item rows and the summary row.
constexpr double GridLeft = 4.0, ItemsRight = 74.3, GridRight = 185.7;
constexpr double HeadTop = 98.7, RowsTop = 111.7, RowPitch = 8.2, SumTop = 177.3, GridBottom = 185.7;
constexpr double HeadMiddle = 105.3;

/// How the columns of a form are cut: years, each in one column or one per term.
struct Shape {
    int Years;
    bool ByTerm;
    bool PrimaryClasses;
};

Shape ShapeOf(CharacterForm form)
{
    switch (form) {
    case CharacterForm::Primary: return {3, false, true};
    case CharacterForm::Primary6: return {6, false, false};
    case CharacterForm::Secondary: return {3, true, false};
    }
    return {3, false, true};
}

int Leaves(const Shape& s)
{
    return s.Years * (s.ByTerm ? 2 : 1);
}

double LeafLeft(const Shape& s, int leaf)
{
    return ItemsRight + (GridRight - ItemsRight) * leaf / Leaves(s);
}

/// The name of a cell: year column, term (1 in the forms by year), and item, or T for the summary.
QString CellName(int year, int term, const QString& item)
{
    return QString("QRLA%1%2%3").arg(year).arg(term).arg(item);
}

/// The tick put into the legend's box of the student's level.
QImage Tick()
{
    QImage image(66, 66, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{10, 36}, {26, 52}, {56, 14}}));
    return image;
}

void AddGrid(Band& band, const Shape& s)
{
    const auto line = [&](Item item) { band.Add(item.Width(0.5)); };
    for (double y : {HeadTop, SumTop, GridBottom})
        line(HLine(GridLeft, y, GridRight - GridLeft));
    for (int i = 0; i <= Items - 1; ++i)
        line(HLine(GridLeft, RowsTop + RowPitch * i, GridRight - GridLeft));
    line(VLine(GridLeft, HeadTop, GridBottom - HeadTop));
    line(VLine(GridRight, HeadTop, GridBottom - HeadTop));
    const bool split = s.ByTerm || s.Years == 6;
    if (split)
        line(HLine(ItemsRight, HeadMiddle, GridRight - ItemsRight));
    for (int leaf = 0; leaf < Leaves(s); ++leaf) {
        // Between the terms of one year the rule starts under the year's heading.
        const bool inner = s.ByTerm ? leaf % 2 == 1 : (s.Years == 6 && leaf > 0);
        const double top = inner ? HeadMiddle : HeadTop;
        line(VLine(LeafLeft(s, leaf), top, GridBottom - top));
    }
    const auto cell = [&](const QString& name, QRectF box, const QString& text) {
        band.Add(Label(box, text).Named(name).Centre().Fitted(10));
    };
    band.Add(Label({GridLeft + 2.3, 102.7, ItemsRight - GridLeft - 4, 7.1}, "คุณลักษณะอันพึงประสงค์").Centre());
    if (s.Years == 6 && !s.ByTerm)
        cell("YearsHeading", {ItemsRight, HeadTop + 0.4, GridRight - ItemsRight, 6.5}, "ปีการศึกษา");
    for (int y = 1; y <= s.Years; ++y) {
        const int per = s.ByTerm ? 2 : 1;
        const double left = LeafLeft(s, (y - 1) * per), right = LeafLeft(s, y * per);
        const double top = s.ByTerm ? HeadTop + 0.4 : (s.Years == 6 ? HeadMiddle + 0.2 : 101.7);
        cell(QString("QRLY%1").arg(y), {left + 0.4, top, right - left - 0.8, 6.5}, "-");
        for (int t = 1; t <= per; ++t) {
            const double l = LeafLeft(s, (y - 1) * per + t - 1), r = LeafLeft(s, (y - 1) * per + t);
            if (s.ByTerm)
                cell(QString("QRLT%1%2").arg(y).arg(t), {l + 0.4, HeadMiddle + 0.2, r - l - 0.8, 6.5}, "-");
            for (int i = 1; i <= Items; ++i)
                cell(CellName(y, t, QString::number(i)),
                     {l + 0.4, RowsTop + RowPitch * (i - 1) + 0.6, r - l - 0.8, 7.1}, "-");
            cell(CellName(y, t, "T"), {l + 0.4, SumTop + 0.6, r - l - 0.8, 7.1}, "-");
        }
    }
    for (int i = 1; i <= Items; ++i)
        band.Add(Label({GridLeft + 2.3, RowsTop + RowPitch * (i - 1) + 0.6, ItemsRight - GridLeft - 3, 7.1}, {})
                     .Named(QString("QRLT%1").arg(i))
                     .Fitted(10));
    band.Add(Label({GridLeft + 2.3, SumTop + 0.6, ItemsRight - GridLeft - 3, 7.1}, "สรุป").Centre());
}

/// The first and last name on their line, where the form draws them: the last name's caption between the two.
/// Names too long for their places share the line by their lengths (ShareRoom), the caption following the first
/// name, at the largest size down to the legible one at which the line holds them.
class NameLine {
public:
    explicit NameLine(Band& band)
        : First_(band["FirstName"].Box), Caption_(band["LastCap"].Box), Last_(band["LastName"].Box),
          Floor_(band["FirstName"].MinPoints)
    {
    }

    void Arrange(Band& b, const QString& first, const QString& last) const
    {
        Item& firstItem = b["FirstName"];
        Item& caption = b["LastCap"];
        Item& lastItem = b["LastName"];
        firstItem.Text = first;
        lastItem.Text = last;
        // From the first name's end to the last name's start: the caption and the room about it.
        const double gap = Last_.left() - First_.right();
        const Font font{Face, 14};
        // The dots end short of their box by up to a dot's width: the last name keeps within them.
        const double right = Last_.right() - 1;
        const SharedRoom room =
            ShareRoom(first, last, font, LegiblePoints(font), {First_.left(), Last_.left(), right}, gap);
        firstItem.Box = First_;
        firstItem.Box.setRight(room.Split - gap);
        caption.Box = Caption_;
        caption.Box.moveLeft(Caption_.left() + room.Split - Last_.left());
        lastItem.Box = Last_;
        lastItem.Box.setLeft(room.Split);
        lastItem.Box.setRight(right);
        firstItem.Style.Points = lastItem.Style.Points = room.Points;
        // Below the legible size only on a line that does not hold them even there.
        firstItem.MinPoints = lastItem.MinPoints = room.Crowded ? Floor_ : LegiblePoints(font);
    }

private:
    QRectF First_, Caption_, Last_;
    double Floor_;
};

/// One result row's ratings, a rating outside 0 to 3 left out, and whether it is of a repeated class's earlier year.
struct Result {
    int Year = 0, Term = 0;
    std::array<std::optional<int>, Items> Ratings;
    bool Repeated = false;
};

/// The years whose columns a student's results fill: a class the student repeated counts by its last year, as every
/// count of the record does, for the later year holds what the repeated one was for; of the rest, the latest years
/// that the form's columns hold, so that the year the record runs up to is always among them.
std::set<int> ShownYears(const std::vector<Result>& results, int columns)
{
    std::set<int> shown;
    for (const Result& r : results)
        if (!r.Repeated)
            shown.insert(r.Year);
    while (int(shown.size()) > columns)
        shown.erase(shown.begin());
    return shown;
}

/// What a student's grid shows: a level per item and column, a summary per column, the student's level; 0 is none
/// and n + 1 the level n, as the rating rules give them.
struct Levels {
    std::vector<int> Years;
    std::vector<std::array<int, Items>> ItemLevels;
    std::vector<int> Summary;
    int Overall = 0;
};

Levels Summarise(const std::vector<Result>& results, const Shape& s, bool byMode)
{
    const int per = s.ByTerm ? 2 : 1;
    std::vector<std::array<std::vector<std::optional<int>>, Items>> ratings;
    Levels levels;
    const std::set<int> shown = ShownYears(results, s.Years);
    for (const Result& r : results) {
        if (!shown.contains(r.Year))
            continue;
        if (levels.Years.empty() || levels.Years.back() != r.Year) {
            levels.Years.push_back(r.Year);
            ratings.resize(levels.Years.size() * size_t(per));
        }
        if (s.ByTerm && r.Term != 1 && r.Term != 2)
            continue;
        const size_t leaf = (levels.Years.size() - 1) * size_t(per) + size_t(s.ByTerm ? r.Term - 1 : 0);
        for (int i = 0; i < Items; ++i)
            ratings[leaf][size_t(i)].push_back(r.Ratings[size_t(i)]);
    }
    std::vector<std::optional<int>> summaries;
    for (const auto& leaf : ratings) {
        std::array<int, Items> items{};
        std::array<std::optional<int>, Items> rated;
        for (int i = 0; i < Items; ++i) {
            items[size_t(i)] = RatingByMode(leaf[size_t(i)]);
            if (items[size_t(i)] > 0)
                rated[size_t(i)] = items[size_t(i)] - 1;
        }
        levels.ItemLevels.push_back(items);
        const int summary = byMode ? RatingByMode(rated) : QualityByCriterion(rated);
        levels.Summary.push_back(summary);
        if (summary > 0)
            summaries.push_back(summary - 1);
    }
    levels.Overall = RatingByMode(summaries);
    return levels;
}

QString LevelText(int level)
{
    return level > 0 ? QString::number(level - 1) : u"-"_qs;
}

struct Run {
    Shape Form;
    bool ByMode = false;
    std::map<int, std::vector<Result>> Results;
    QImage Tick;
};

Records ReadStudents(const TranscriptSelection& p, Connection& db, int curriculum)
{
    if (p.ByPerson) {
        Records found = db.Select("SELECT VRegPP4.* FROM VRegPP4 WHERE VRegPP4.CurriculumID = :Curriculum AND "
                                  "VRegPP4.PersonID = :Person",
                                  {{"Curriculum", curriculum}, {"Person", p.PersonID}});
        if (found.empty())
            ExplainNothingToPrint(p.PersonID, curriculum, db,
                                  "ไม่มีประวัติการเรียนในหลักสูตรที่เลือก: เลือกหลักสูตรที่นักเรียนเรียน "
                                  "แล้วสั่งแสดงรายงานอีกครั้ง");
        return found;
    }
    // The room's students named in the condition take it down into the view, which would otherwise list every
    // student of the school before the room is joined.
    const PersonCondition placed =
        PersonsIn(db, "VRegPP4.PersonID", PlacedPersons(db, p.AcademicYear, p.ClassID, p.RoomID));
    return db.Select(
        "SELECT VRegPP4.* FROM VRegPP4 JOIN ComMPerson ON VRegPP4.PersonID = ComMPerson.PersonID "
        "JOIN RegTClassRoom ON VRegPP4.PersonID = RegTClassRoom.PersonID "
        "WHERE VRegPP4.CurriculumID = :Curriculum AND RegTClassRoom.AcademicYear = :Year AND "
        "RegTClassRoom.ClassID = :Class AND RegTClassRoom.RoomID = :Room AND " +
            placed.Sql + " " + RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db)),
        NamedValues{{"Curriculum", curriculum}, {"Year", p.AcademicYear}, {"Class", p.ClassID}, {"Room", p.RoomID}} +
            placed.Values);
}

/// The result rows of all the students in one statement, by student, in the order of their years and terms.
std::map<int, std::vector<Result>> ReadResults(const TranscriptSelection& p, Connection& db, int curriculum,
                                               const Shape& s, const Records& students)
{
    std::vector<int> ids;
    for (const Record& row : students)
        ids.push_back(row["PersonID"].AsInt());
    const PersonCondition in = PersonsIn(db, "r.PersonID", ids);
    NamedValues values = in.Values;
    values.push_back({"Curriculum", curriculum});
    // The years of the level: the curriculum's subjects, in a year placed in a class of the curriculum or not
    // placed here. The form of the later primary years reads the years spent in the classes from ป.4 on: a
    // placement's, or a former school's year whose codes name such a class (below).
    QString sql = "SELECT r.*, c.ClassID FROM VRegPP4Transcript r LEFT JOIN RegTClassRoom c ON "
                  "c.PersonID = r.PersonID AND c.AcademicYear = r.AcademicYear LEFT JOIN RegBClass b ON "
                  "b.ClassID = c.ClassID ";
    sql +=
        "WHERE r.CurriculumID = :Curriculum AND (b.CurriculumID IS NULL OR b.CurriculumID = :PlacedCurriculum) AND " +
        in.Sql;
    values.push_back({"PlacedCurriculum", curriculum});
    if (s.PrimaryClasses)
        sql += " AND (c.ClassID IS NULL OR c.ClassID > 6)";
    if (p.UpTo) {
        sql += s.ByTerm ? " AND (r.AcademicYear < :Year OR (r.AcademicYear = :Year2 AND r.TermID <= :Term))"
                        : " AND r.AcademicYear < :Year";
        values.push_back({"Year", p.Year});
        if (s.ByTerm) {
            values.push_back({"Year2", p.Year});
            values.push_back({"Term", p.TermID});
        }
    }
    sql += " ORDER BY r.PersonID, r.AcademicYear, r.TermID";
    // The replaced years are read on the connection's own link while the results are read on another.
    RepeatedYears repeated;
    FormerClasses former;
    const Records read = ReadBeside(db, sql, values, [&] {
        repeated = s.PrimaryClasses ? ReadRepeatedYears(db, ids, UpToYear(p), former)
                                    : ReadRepeatedYears(db, ids, UpToYear(p));
    });
    std::map<int, std::vector<Result>> results;
    for (const Record& row : read) {
        if (s.PrimaryClasses && ClassOfYear(row, former).value_or(0) <= 6)
            continue;
        Result r{row["AcademicYear"].AsInt(), row["TermID"].AsInt(), {}, IsRepeated(repeated, row)};
        for (int i = 0; i < Items; ++i) {
            const Value v = row[QString("SQ%1").arg(i + 1)];
            if (!v.IsNull() && v.AsInt() >= 0 && v.AsInt() <= 3)
                r.Ratings[size_t(i)] = v.AsInt();
        }
        results[row["PersonID"].AsInt()].push_back(r);
    }
    return results;
}

/// A writing line that opens with its caption: its dots start where the caption ends, as the opaque caption hides
/// those under it and its first letter would meet them.
Spot DotsAfterCaption(Spot dots)
{
    if (dots.Type != Dots)
        return dots;
    for (const Spot& caption : PageSpots)
        if (caption.Type == Caption && caption.Left == dots.Left && caption.Top == dots.Top) {
            const double width = TextSize(QString::fromUtf16(caption.Text), FontOf(caption)).width();
            dots.Left += width;
            dots.Width -= width;
        }
    return dots;
}

/// The director's post under the name: as drawn while it stands on one line; a longer one wraps in the room that
/// the closing line at the left leaves it, so that its later lines do not run into that line.
void PlacePost(Band& band)
{
    Item& post = band["DirectorPostName"];
    const Font font = post.Style.Over({Face, 14});
    if (TextSize(post.Text, font).width() <= post.Box.width())
        return;
    const Item& closing = band["Closing"];
    post.Box.setLeft(closing.Box.left() + TextSize(closing.Text, closing.Style.Over({Face, 14})).width() + 2);
}

/// A name under its signature line, between brackets; none leaves the line for a hand to fill in.
QString Framed(const QString& name)
{
    return name.trimmed().isEmpty() ? QString() : "( " + name + " )";
}

} // namespace

Pages CharacterRecord(const CharacterParams& params, Connection& db, CharacterForm form)
{
    const Shape shape = ShapeOf(form);
    const int curriculum = SelectedCurriculum(params.Students, db);
    const Records students = ReadStudents(params.Students, db, curriculum);
    auto run = std::make_shared<Run>();
    run->Form = shape;
    run->ByMode =
        db.Scalar("SELECT ParamValue FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2").AsString() == "Mode";
    run->Results = ReadResults(params.Students, db, curriculum, shape, students);
    run->Tick = Tick();

    Report report;
    report.Font = {Face, 14};
    report.Empty = WhenEmpty::NoPages;
    Band& band = report.Detail;
    band.Height = 273.8;
    for (const Spot& spot : PageSpots)
        band.Add(ItemOf(DotsAfterCaption(spot)));
    // Each moves by as much as its place was drawn apart, so that a line's dots, which start after their caption,
    // still run on to the line's end.
    if (form != CharacterForm::Secondary)
        for (const Shift& shift : PrimaryShifts) {
            const Spot& drawn = *std::ranges::find(PageSpots, std::string_view(shift.Name), &Spot::Name);
            band[shift.Name].Box.translate(shift.Left - drawn.Left, shift.Top - drawn.Top);
        }
    AddGrid(band, shape);

    const Record school = db.First(
        "SELECT s.SchooPrefix, s.SchoolName, s.AcademicArea, s.DirectorName, s.PP4Name, dp.DirectorPostName, "
        "d.DistrictName, v.ProvinceName, s.ProvinceID, s.Picture FROM ComMSchool s "
        "LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID LEFT JOIN ComBProvince v ON v.ProvinceID = "
        "s.ProvinceID LEFT JOIN ComBDirectorPost dp ON dp.DirectorPostID = s.DirectorPostID ORDER BY s.SchoolID");
    band["FullSchoolName"].Text = school["SchooPrefix"].AsString() + school["SchoolName"].AsString();
    band["DistrictName"].Text = school["DistrictName"].AsString();
    band["ProvinceName"].Text = school["ProvinceName"].AsString();
    band["PP4Name"].Text = Framed(school["PP4Name"].AsString());
    band["DirectorName"].Text = Framed(school["DirectorName"].AsString());
    band["DirectorPostName"].Text = school["DirectorPostName"].AsString();
    PlacePost(band);
    band["QRLabelDistrict"].Text = school["ProvinceID"].AsString() == "10" ? u"เขต"_qs : u"อำเภอ"_qs;
    Item& districtCap = band["QRLabelDistrict"];
    districtCap.Box.setWidth(TextSize(districtCap.Text, {Face, 14}).width() + 0.3);
    // An area that ends in a blank is the office's whole name: it stands alone at the line's start. One that begins
    // with the caption follows it without it.
    const QString area = school["AcademicArea"].AsString();
    band["QRDBTArea"].Text = AreaAfterCaption(area);
    if (AreaWrittenOut(area)) {
        band["QRLabelArea"].Visible = false;
        band["QRDBTArea"].Box.moveLeft(4.5);
        band["QRDBTArea"].Box.setWidth(179.0);
    }
    band["QRLLevel"].Text = form == CharacterForm::Secondary
                                ? (curriculum == 2 ? u"ระดับมัธยมศึกษาตอนต้น"_qs : u"ระดับมัธยมศึกษาตอนปลาย"_qs)
                                : u"ระดับประถมศึกษา"_qs;
    const Records names = db.Select("SELECT Quality1, Quality2, Quality3, Quality4, Quality5, Quality6, Quality7, "
                                    "Quality8 FROM SysMConfig");
    for (int i = 1; i <= Items; ++i)
        band[QString("QRLT%1").arg(i)].Text =
            QString::number(i) + ". " + (names.empty() ? QString() : names[0][QString("Quality%1").arg(i)].AsString());

    ShowEmblem(band, ChooseEmblem(params.SchoolEmblem, school["Picture"].AsBytes()));

    const QDate issue = params.IssueDate;
    band["QRLPDay"].Text = issue.isValid() ? QString::number(issue.day()) : QString();
    band["QRLPMonth"].Text = issue.isValid() ? ThaiMonthName(issue.month()) : QString();
    band["QRLPYear"].Text = issue.isValid() ? QString::number(BuddhistYear(issue.year())) : QString();
    for (const char* tick : {"QRIT1_ON", "QRIT2_ON", "QRIT3_ON"})
        band[tick].Picture = run->Tick;

    band.BeforePrint = [run, names = NameLine(band)](Band& b, Printing& p) {
        const Record& row = p.Row();
        const Shape& s = run->Form;
        b["PP4NO"].Text = row["PP4NO"].AsString();
        names.Arrange(b, row["FirstName"].AsString(), row["LastName"].AsString());
        b["PersonCode"].Text = row["PersonCode"].AsString();
        b["PIDF"].Text = row["PIDF"].AsString();
        const QDate birth = row["BirthDate"].IsNull() ? QDate() : row["BirthDate"].AsDate();
        b["QRLDay"].Text = birth.isValid() ? QString::number(birth.day()) : QString();
        b["QRLMonth"].Text = birth.isValid() ? ThaiMonthName(birth.month()) : QString();
        b["QRLYear"].Text = birth.isValid() ? QString::number(BuddhistYear(birth.year())) : QString();

        const auto found = run->Results.find(row["PersonID"].AsInt());
        const Levels levels =
            Summarise(found == run->Results.end() ? std::vector<Result>() : found->second, s, run->ByMode);
        const int per = s.ByTerm ? 2 : 1;
        for (int y = 1; y <= s.Years; ++y) {
            const bool open = y <= int(levels.Years.size());
            const QString year = open ? QString::number(levels.Years[size_t(y - 1)]) : QString();
            b[QString("QRLY%1").arg(y)].Text =
                !open ? u"-"_qs : (s.Years == 6 && !s.ByTerm ? year : "ปีการศึกษา " + year);
            for (int t = 1; t <= per; ++t) {
                const size_t leaf = size_t((y - 1) * per + t - 1);
                if (s.ByTerm)
                    b[QString("QRLT%1%2").arg(y).arg(t)].Text = open ? "ภาคเรียนที่ " + QString::number(t) : u"-"_qs;
                for (int i = 1; i <= Items; ++i)
                    b[CellName(y, t, QString::number(i))].Text =
                        open ? LevelText(levels.ItemLevels[leaf][size_t(i - 1)]) : u"-"_qs;
                b[CellName(y, t, "T")].Text = open ? LevelText(levels.Summary[leaf]) : u"-"_qs;
            }
        }
        static const QString words[] = {"-", "ไม่ผ่านเกณฑ์การประเมิน", "ผ่านเกณฑ์การประเมิน", "ดี", "ดีเยี่ยม"};
        b["QRLQAssessName"].Text = words[levels.Overall];
        b["QRIT1_ON"].Visible = levels.Overall == 4;
        b["QRIT2_ON"].Visible = levels.Overall == 3;
        b["QRIT3_ON"].Visible = levels.Overall == 2;
    };
    return Prepare(report, students);
}

namespace {

ParamsFrame MakePP4()
{
    ParamsFrame frame{
        "TFrameParamsPP4",
        Join(
            {SelectionControls(),
             RangeControls(),
             {Param::Date("PanelDate", "EditDate", "ออก ณ วันที่"), Param::Radio("PanelLogo", "EditLogoK", "ตราครุฑ", true),
              Param::Radio("PanelLogo", "EditLogoS", "ตราโรงเรียน"),
              Param::Radio("PanelPrimary", "Edit46", "พิมพ์ ป.4-6", true),
              Param::Radio("PanelPrimary", "Edit16", "พิมพ์ ป.1-6")}}),
        {{"PanelPerson", "กำหนดข้อมูลรายบุคคล"}, {"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}},
    };
    // Up to the last term of the year, as a record is printed at the year's end.
    std::ranges::find(frame.Controls, u"EditTermID"_qs, &Control::Name)->Start = Start::Last;
    frame.Enablings = SelectionEnablings();
    frame.Reactions = SelectionReactions();
    // The highest curriculum of the student found, which picks the form.
    frame.Reactions.push_back({"EditPerson", [](ParamChoices& c, Connection& db) {
                                   c.Set("PersonCurriculumID",
                                         db.Scalar("SELECT MAX(RegBClass.CurriculumID) FROM RegTClassRoom JOIN "
                                                   "RegBClass ON RegTClassRoom.ClassID = RegBClass.ClassID WHERE "
                                                   "RegTClassRoom.PersonID = :Person",
                                                   {{"Person", c.Int("EditPerson")}}));
                               }});
    frame.Facts = {"PersonCurriculumID"};
    frame.Forms = {"Primary", "Secondary", "Primary6"};
    frame.Form = [](const ParamChoices& c) {
        const int curriculum = c.On("EditPrintRoom")        ? c.Int("EditClass.CurriculumID")
                               : !c.On("EditCurriculumAll") ? c.Int("PersonCurriculumID")
                                                            : c.Int("EditCurriculumID");
        if (curriculum > 1)
            return u"Secondary"_qs;
        return c.On("Edit16") ? u"Primary6"_qs : u"Primary"_qs;
    };
    frame.Focus = "EditDate";
    return frame;
}

} // namespace

const ParamsFrame& ParamsPP4()
{
    static const ParamsFrame frame = MakePP4();
    return frame;
}

CharacterParams ReadCharacterParams(const ParamChoices& c)
{
    return {ReadTranscriptSelection(c), c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate(), c.On("EditLogoS")};
}

} // namespace pelorin
