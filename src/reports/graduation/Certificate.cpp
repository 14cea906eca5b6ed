#include "reports/graduation/Certificate.h"

#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/Fonts.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/TranscriptSelection.h"
#include "reports/graduation/CertificateSpots.h"
#include "rules/Calendar.h"
#include "rules/ThaiText.h"

#include <map>

namespace pelorin {
namespace {

using namespace form;

bool IsEnglish(CertificateForm form)
{
    return form == CertificateForm::English || form == CertificateForm::EnglishNoId;
}

/// Millimetres per unit of the form's drawing.
double UnitOf(CertificateForm form)
{
    return form == CertificateForm::Thai || form == CertificateForm::English ? 1 : MmPerUnit;
}

QString Thai(const QString& text, bool thai)
{
    return thai ? ToThaiDigits(text) : text;
}

/// What one student's page prints of their own.
struct Student {
    int PersonID = 0;
    QString Code, Pid, Name, Father, Mother, Major, Gpa, GpaClass;
    QDate Birth, Permit;
    QImage Photo;
    bool PhotoBroken = false;
};

struct Run {
    CertificateParams Params;
    CertificateForm Form;
    double Unit;
    std::vector<Student> Students;
    QString StatusBase;
};

QString Title(const CertificateParams& p, bool english)
{
    switch (p.TitleKind) {
    case CertificateParams::Title::Results: return english ? u"Certificate"_qs : u"ใบรับรองผลการศึกษา"_qs;
    case CertificateParams::Title::Student: return english ? u"Certificate"_qs : u"ใบรับรองการเป็นนักเรียน"_qs;
    case CertificateParams::Title::Other: break;
    }
    return p.OtherTitle;
}

/// The status line of one student: the approval date, when it prints, is the student's own.
QString StatusLine(const Run& run, const Student& s)
{
    const CertificateParams& p = run.Params;
    if (p.StatusKind != CertificateParams::Status::Graduated || !s.Permit.isValid())
        return run.StatusBase;
    if (IsEnglish(run.Form))
        return run.StatusBase + " on " + MonthNameEng(s.Permit.month()) + " " + QString::number(s.Permit.day()) + ", " +
               QString::number(s.Permit.year());
    return run.StatusBase + "   เมื่อวันที่ " + ToThaiDigits(QString::number(s.Permit.day())) + "  เดือน " +
           ThaiMonthName(s.Permit.month()) + "  พ.ศ. " + ToThaiDigits(QString::number(s.Permit.year() + 543));
}

QString StatusBase(const CertificateParams& p, const Record& school, bool english)
{
    using S = CertificateParams::Status;
    const QString year = QString::number(p.AcademicYear);
    if (p.StatusKind == S::Other)
        return p.OtherStatus;
    if (english) {
        if (p.StatusKind == S::Studying)
            return "Studying  at " + p.ClassNameEng + "  Year " + QString::number(p.AcademicYear - 543) + ",  " +
                   school["SchoolNameEng"].AsString();
        static const QString graduated[] = {"Graduation of primary education.",
                                            "Graduation of lower secondary education.",
                                            "Graduation of basic education curriculum."};
        const QString first = p.CurriculumID >= 1 && p.CurriculumID <= 3 ? graduated[p.CurriculumID - 1] : QString();
        return first + "  Year " + QString::number(p.AcademicYear - 543);
    }
    if (p.StatusKind == S::Studying) {
        // A final class number prints as a Thai digit; digits within the name stay as stored.
        const QString name = p.ClassName;
        const QString last = name.isEmpty() ? QString() : ToThaiDigits(name.right(1));
        return "เป็นนักเรียนของ" + ToThaiDigits(school["FullSchoolName"].AsString()) + "  กำลังศึกษาชั้น" +
               name.left(name.size() - 1) + last + "  ปีการศึกษา " + ToThaiDigits(year);
    }
    static const QString graduated[] = {"เป็นผู้สำเร็จการศึกษาระดับประถมศึกษา", "เป็นผู้สำเร็จการศึกษาภาคบังคับ",
                                        "เป็นผู้สำเร็จการศึกษาตามหลักสูตรการศึกษาขั้นพื้นฐาน"};
    const QString first = p.CurriculumID >= 1 && p.CurriculumID <= 3 ? graduated[p.CurriculumID - 1] : QString();
    return first + "  ปีการศึกษา " + ToThaiDigits(year);
}

QString AreaLine(const Record& school)
{
    // An area that ends in a blank, or already names the office, prints as it stands.
    QString line = ToThaiDigits(pelorin::AreaLine(school["AcademicArea"].AsString()));
    line += school["ProvinceID"].AsInt() == 10 ? u"   "_qs : u"   อำเภอ"_qs;
    return line + school["DistrictName"].AsString() + "   จังหวัด" + school["ProvinceName"].AsString();
}

Record ReadSchoolRow(Connection& db)
{
    return db.First(
        "SELECT COALESCE(s.SchooPrefix, '') || COALESCE(s.SchoolName, '') AS FullSchoolName, s.AcademicArea, "
        "s.ProvinceID, d.DistrictName, v.ProvinceName, s.DirectorName, s.RegisterName, dp.DirectorPostName, "
        "s.SchoolNameEng, s.SchoolAddressEng, s.DirectorNameEng, s.RegisterNameEng, dp.DirectorPostNameEng, s.Picture "
        "FROM ComMSchool s LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID "
        "LEFT JOIN ComBProvince v ON v.ProvinceID = s.ProvinceID "
        "LEFT JOIN ComBDirectorPost dp ON dp.DirectorPostID = s.DirectorPostID ORDER BY s.SchoolID");
}

QString Framed(const QString& name, bool english)
{
    if (name.trimmed().isEmpty())
        return {};
    return english ? "(" + name + ")" : "( " + name + " )";
}

std::vector<Student> ReadStudents(const CertificateParams& p, Connection& db, bool english)
{
    const QString view = english ? "VRegPP7Eng" : "VBaseGraduate";
    const QString columns =
        english ? "v.PersonID, v.PersonCode, v.PIDF, v.StudentName, v.BirthDate, v.FatherNameEng AS FatherName, "
                  "v.MotherNameEng AS MotherName, v.MajorNameEng AS MajorName, v.PermitDate"
                : "v.PersonID, v.PersonCode, v.PIDF, TRIM(COALESCE(v.FirstName, '') || '   ' || "
                  "COALESCE(v.LastName, '')) AS StudentName, v.BirthDate, v.FatherName, v.MotherName, v.MajorName, "
                  "v.PermitDate";
    Records rows;
    if (p.ByPerson) {
        rows = db.Select(QString("SELECT %1 FROM %2 v WHERE v.CurriculumID = :Curriculum AND v.PersonID = :Person")
                             .arg(columns, view),
                         {{"Curriculum", p.CurriculumID}, {"Person", p.PersonID}});
    } else {
        // The room's students named in the condition take it down into the view, which would otherwise list
        // every student of the school before the room is joined.
        const PersonCondition placed =
            PersonsIn(db, "v.PersonID", PlacedPersons(db, p.AcademicYear, p.ClassID, p.RoomID));
        rows = db.Select(
            QString("SELECT %1 FROM %2 v JOIN RegTClassRoom RegTClassRoom ON RegTClassRoom.PersonID = "
                    "v.PersonID JOIN ComMPerson ComMPerson ON ComMPerson.PersonID = v.PersonID "
                    "WHERE v.CurriculumID = :Curriculum AND RegTClassRoom.AcademicYear = :Year AND "
                    "RegTClassRoom.ClassID = :Class AND RegTClassRoom.RoomID = :Room AND %3 %4")
                .arg(columns, view, placed.Sql, RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db))),
            NamedValues{
                {"Curriculum", p.CurriculumID}, {"Year", p.AcademicYear}, {"Class", p.ClassID}, {"Room", p.RoomID}} +
                placed.Values);
    }
    std::vector<Student> students;
    for (const Record& row : rows) {
        Student s;
        s.PersonID = row["PersonID"].AsInt();
        s.Code = row["PersonCode"].AsString();
        s.Pid = row["PIDF"].AsString();
        s.Name = row["StudentName"].AsString().trimmed();
        s.Father = row["FatherName"].AsString();
        s.Mother = row["MotherName"].AsString();
        s.Major = row["MajorName"].AsString();
        s.Birth = row["BirthDate"].IsNull() ? QDate() : row["BirthDate"].AsDate();
        s.Permit = row["PermitDate"].IsNull() ? QDate() : row["PermitDate"].AsDate();
        students.push_back(std::move(s));
    }
    return students;
}

/// The GPA of each student by the chosen period, with the class of that period; read once for the whole room.
void ReadGpas(const CertificateParams& p, Connection& db, std::vector<Student>& students, bool english)
{
    std::vector<int> ids;
    for (const Student& s : students)
        ids.push_back(s.PersonID);
    const PersonCondition in = PersonsIn(db, "g.PersonID", ids);
    using G = CertificateParams::Gpas;
    std::map<int, Record> found;
    if (p.GpaMode == G::Accumulated) {
        if (!(p.CurriculumID == 1 && p.Primary46)) {
            const std::map<int, GraduateSums> sums =
                ReadGraduateSums(db, ids, p.CurriculumID, GraduateSumsRead::GpaAlone);
            for (Student& s : students)
                if (const auto it = sums.find(s.PersonID); it != sums.end())
                    s.Gpa = it->second.Gpa;
            return;
        }
        // The years spent from the fourth primary class on, the results of the curriculum's subjects, a repeated
        // class once: a placed year by its class, a former school's year by the class its codes name.
        FormerClasses former;
        const SelectedYears repeated = LeaveOutRepeated(ReadRepeatedYears(db, ids, std::nullopt, former), "g");
        NamedValues values = in.Values + repeated.Values;
        values.push_back({"Curriculum", p.CurriculumID});
        const Records rows =
            db.Select("SELECT g.PersonID, g.AcademicYear, g.ClassID, g.Counts, g.CalGPAStatus, g.Weight, g.Points "
                      "FROM VBaseResult g WHERE (g.ClassID IS NULL OR g.ClassID >= 7) AND "
                      "g.CurriculumID = :Curriculum AND " +
                          in.Sql + repeated.Sql,
                      values);
        // Points in hundredths times weights in ten-thousandths, over the weights.
        std::map<int, std::pair<qint64, qint64>> sums;
        for (const Record& row : rows) {
            if (ClassOfYear(row, former).value_or(0) < 7)
                continue;
            auto& [points, weight] = sums[row["PersonID"].AsInt()];
            if (row["Counts"].AsInt() == 1 && row["CalGPAStatus"].AsInt() == 1) {
                points += row["Weight"].AsInt64() * row["Points"].AsInt64();
                weight += row["Weight"].AsInt64();
            }
        }
        for (Student& s : students) {
            const auto it = sums.find(s.PersonID);
            if (it == sums.end()) {
                s.Gpa.clear();
                continue;
            }
            const auto [points, weight] = it->second;
            s.Gpa = weight == 0 ? u"0.00"_qs : HundredthsText(points / weight);
        }
        return;
    }
    NamedValues values = in.Values;
    values.push_back({"Year", p.GpaYear});
    QString sql = "SELECT g.PersonID, g.GPA, c.ClassName, c.ClassNameEng FROM %1 g "
                  "LEFT JOIN RegBClass c ON c.ClassID = g.ClassID WHERE g.AcademicYear = :Year AND " +
                  in.Sql;
    if (p.GpaMode == G::Term) {
        sql += " AND g.TermID = :Term";
        values.push_back({"Term", p.GpaTerm});
    }
    for (const Record& row : db.Select(sql.arg(p.GpaMode == G::Term ? "VRegGPATermClass" : "VRegGPAYearClass"), values))
        found[row["PersonID"].AsInt()] = row;
    for (Student& s : students) {
        const auto it = found.find(s.PersonID);
        s.Gpa = it == found.end() ? QString() : it->second["GPA"].AsString();
        s.GpaClass = it == found.end() ? QString() : it->second[english ? "ClassNameEng" : "ClassName"].AsString();
    }
}

void ReadPhotos(Connection& db, std::vector<Student>& students)
{
    std::vector<int> ids;
    for (const Student& s : students)
        ids.push_back(s.PersonID);
    const PersonCondition in = PersonsIn(db, "PersonID", ids);
    std::map<int, QByteArray> bytes;
    for (const Record& row : db.Select("SELECT PersonID, Picture FROM ComMPersonPicture WHERE " + in.Sql, in.Values))
        bytes.emplace(row["PersonID"].AsInt(), row["Picture"].AsBytes());
    for (Student& s : students) {
        const auto it = bytes.find(s.PersonID);
        if (it == bytes.end() || it->second.isEmpty())
            continue;
        s.Photo = QImage::fromData(it->second);
        s.PhotoBroken = s.Photo.isNull();
    }
}

QString GpaCaption(const Run& run, const Student& s)
{
    const CertificateParams& p = run.Params;
    const bool english = IsEnglish(run.Form);
    QString caption = english ? u"GPA"_qs : u"ระดับผลการเรียนเฉลี่ย"_qs;
    if (p.GpaMode == CertificateParams::Gpas::Accumulated)
        return caption;
    const QString year = QString::number(p.GpaYear), term = QString::number(p.GpaTerm);
    if (english) {
        caption += " of " + s.GpaClass + " Academic Year " + year;
        if (p.GpaMode == CertificateParams::Gpas::Term)
            caption += " Semester " + term;
        return caption;
    }
    caption += "ของชั้น" + ToThaiDigits(s.GpaClass) + " ปีการศึกษา " + ToThaiDigits(year);
    if (p.GpaMode == CertificateParams::Gpas::Term)
        caption += " ภาคเรียนที่ " + ToThaiDigits(term);
    return caption;
}

/// Sets the rows that print one under another from 460 units down, 40 apart, and the issue date 10 below the last.
void PlaceRows(Band& band, const CertificateParams& p, double unit)
{
    const bool shown[] = {p.Major, !p.Behave.isEmpty(), !p.Skill.isEmpty(), p.Gpa};
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        const QString name = QString("Row%1").arg(row + 1);
        Item &caption = band[name + "Cap"], &value = band[name], &dots = band[name + "Dots"];
        caption.Visible = value.Visible = dots.Visible = shown[row];
        if (!shown[row])
            continue;
        // The plan, always first when it prints, keeps its drawn places.
        if (row > 0) {
            caption.Box.moveTop(Units(460 + 40 * n));
            value.Box.moveTop(caption.Box.top());
            dots.Box.moveTop(caption.Box.top() + Units(9));
        }
        ++n;
    }
    (void)unit;
    const double top = Units(460 + 40 * n + 10);
    for (Item& item : band.Items) {
        if (!item.Name.startsWith("Issue"))
            continue;
        item.Box.moveTop(item.Name.endsWith("Dots") ? top + Units(9) : top);
    }
}

/// A value that follows its caption, 10 units after the caption's end, and runs to the end of its dots.
void AfterCaption(Band& band, const QString& name)
{
    const Item& caption = band[name + "Cap"];
    const Item& dots = band[name + "Dots"];
    Item& value = band[name];
    const double left = caption.Box.right() + Units(10);
    value.Box = {left, value.Box.top(), std::max(dots.Box.right() - left, 5.0), value.Box.height()};
}

/// A student printed alone is of their own class of the year, whatever the class box shows, which chooses a
/// room's list only: its curriculum, names and GPA. A student without a placement in the year has no class to
/// certify, and the registrar is told so: to choose a year he studied in, or for one never placed, to place him.
CertificateParams OwnPlacement(CertificateParams p, Connection& db)
{
    if (!p.ByPerson || p.PersonID < 0)
        return p;
    const Records rows = db.Select("SELECT p.PersonCode, c.ClassID, c.RoomID, b.CurriculumID, b.ClassName, "
                                   "b.ClassNameEng FROM ComMPerson p LEFT JOIN RegTClassRoom c ON c.PersonID = "
                                   "p.PersonID AND c.AcademicYear = :Year LEFT JOIN RegBClass b ON b.ClassID = "
                                   "c.ClassID WHERE p.PersonID = :Person",
                                   {{"Year", p.AcademicYear}, {"Person", p.PersonID}});
    if (rows.empty())
        throw Error("ไม่พบนักเรียนที่เลือกในฐานข้อมูล: ค้นหานักเรียนอีกครั้ง");
    const Record& row = rows.front();
    // A student never placed in any year is told so as every record of one student tells it, not to choose a year.
    if (row["ClassID"].IsNull() && HighestCurriculum(p.PersonID, db) < 0)
        ExplainNothingToPrint(p.PersonID, -1, db, {});
    if (row["ClassID"].IsNull())
        throw Error(QString("นักเรียนรหัส %1 ไม่มีชั้นเรียนในปีการศึกษา %2: เลือกปีการศึกษาที่นักเรียนเรียนอยู่ "
                            "หรือจัดชั้นเรียนให้นักเรียนในปีนั้นก่อน แล้วสั่งแสดงรายงานอีกครั้ง")
                        .arg(row["PersonCode"].AsString())
                        .arg(p.AcademicYear));
    p.ClassID = row["ClassID"].AsInt();
    p.RoomID = row["RoomID"].AsInt();
    p.CurriculumID = row["CurriculumID"].AsInt();
    p.ClassName = row["ClassName"].AsString();
    p.ClassNameEng = row["ClassNameEng"].AsString();
    return p;
}

/// Dots that run from `left` to `right`, as many full stops as they hold.
void Redot(Item& dots, double left, double right)
{
    const double stop = TextSize(u".........."_qs, dots.Style.Over({Face, 14})).width() / 10;
    dots.Box.setLeft(left);
    dots.Box.setRight(right);
    dots.Text = QString(int(dots.Box.width() / stop), '.');
}

/// Between a value that fills its dots and the caption where they end, in millimetres.
constexpr double ValueToCaption = 1;

/// The student's name and code share a line: a code that cannot stand whole on its dots even at the least size
/// takes the room it needs from the name, its caption and dots moving left, at the largest size at which the name
/// still stands in two lines of the least size in what is left; the name wraps there.
void PlaceCode(Band& band, const Printing& p)
{
    Item &code = band["Code"], &caption = band["CodeCap"], &dots = band["CodeDots"];
    Item &name = band["Name"], &nameDots = band["NameDots"];
    if (caption.Box.top() != name.Box.top() || code.Text.isEmpty())
        return;
    const double least = LegiblePoints({Face});
    Font at = p.FontOf(code);
    const double points = at.Points;
    at.Points = least;
    if (TextSize(code.Text, at).width() <= code.Box.width())
        return;
    const double right = dots.Box.right(), captionToDots = dots.Box.left() - caption.Box.right();
    const double captionToValue = code.Box.left() - caption.Box.right();
    const double dotsToCaption = caption.Box.left() - nameDots.Box.right();
    Font nameFont = p.FontOf(name);
    nameFont.Points = least;
    const double nameLine = TextSize(u"ก"_qs, nameFont).height();
    // Half a millimetre to spare, as a code set exactly to its box's width may break before its last digit.
    const auto captionLeft = [&] {
        return right - TextSize(code.Text, at).width() - 0.5 - captionToValue - caption.Box.width();
    };
    for (at.Points = points; at.Points > least; at.Points -= 0.5) {
        const double room = std::min(captionLeft() - dotsToCaption, captionLeft() - ValueToCaption) - name.Box.left();
        if (TextSize(name.Text, nameFont, room).height() <= 2 * nameLine + 1e-6)
            break;
    }
    caption.Box.moveLeft(captionLeft());
    Redot(dots, caption.Box.right() + captionToDots, right);
    code.Box = {caption.Box.right() + captionToValue, code.Box.top(), right - caption.Box.right() - captionToValue,
                code.Box.height()};
    code.Style.Points = at.Points;
    Redot(nameDots, nameDots.Box.left(), caption.Box.left() - dotsToCaption);
    name.Box.setRight(std::min(nameDots.Box.right(), caption.Box.left() - ValueToCaption));
    name.Box.setHeight(std::max(name.Box.height(), 2 * nameLine));
    name.MinPoints = least;
}

/// The father and the mother share a line while both stand on it legibly; otherwise each takes a line of its own
/// across the page, and the lines below come closer together to keep their places above the photo and signatures.
void StackParents(Band& band, const Printing& p)
{
    const auto legible = [&](const Item& value) {
        const TextFit fit = p.FitOf(value);
        return !fit.Wrap && fit.Font.Points * ChooseFont(fit.Font.Family).Scale >= 7 - 1e-6;
    };
    if (legible(band["Father"]) && legible(band["Mother"]))
        return;
    const double right = band["MotherDots"].Box.right();
    const double fatherTop = band["FatherCap"].Box.top(), pitch = 8.5;
    // The rows below the parents' line move up to this pitch from the mother's line on.
    const double statusTop = band["Status"].Box.top();
    std::vector<std::pair<Item*, double>> below;
    for (Item& item : band.Items)
        if (item.Visible && item.Box.top() >= statusTop - 0.1 &&
            (item.Name == "Status" || item.Name.startsWith("Row") || item.Name.startsWith("Issue")))
            below.emplace_back(&item, item.Box.top());
    Item& fatherDots = band["FatherDots"];
    Redot(fatherDots, fatherDots.Box.left(), right);
    Item& motherCap = band["MotherCap"];
    const double captionToDots = band["MotherDots"].Box.left() - motherCap.Box.right();
    motherCap.Box.moveTo(band["FatherCap"].Box.left(), fatherTop + pitch);
    Item& motherDots = band["MotherDots"];
    motherDots.Box.moveTop(motherDots.Box.top() + pitch);
    Redot(motherDots, motherCap.Box.right() + captionToDots, right);
    for (const char* name : {"Father", "Mother"}) {
        Item& value = band[name];
        const Item& caption = band[QString(name) + "Cap"];
        value.Box = {caption.Box.right() + Units(10), caption.Box.top(), right - caption.Box.right() - Units(10),
                     value.Box.height()};
    }
    // Each line below keeps its order, and its marks their distances from the line's top.
    std::vector<double> lines;
    for (const auto& [item, drawn] : below)
        lines.push_back(drawn);
    std::ranges::sort(lines);
    std::vector<double> starts;
    for (const double at : lines)
        if (starts.empty() || at > starts.back() + 3)
            starts.push_back(at);
    for (auto& [item, drawn] : below) {
        std::size_t at = 0;
        while (at + 1 < starts.size() && drawn >= starts[at + 1] - 0.01)
            ++at;
        item->Box.moveTop(fatherTop + pitch * double(at + 2) + (drawn - starts[at]));
    }
}

/// The school's name and its area, on one line each above the rule, set smaller as far as they must: their places
/// are a line high. One longer still takes the lines it needs at the least size, and what stands under it down to
/// the rule goes lower by the lines it adds.
void PlaceSchool(Band& band, const Record& school, bool english)
{
    band["School"].Text =
        english ? school["SchoolNameEng"].AsString() : ToThaiDigits(school["FullSchoolName"].AsString());
    band["Area"].Text = english ? school["SchoolAddressEng"].AsString() : AreaLine(school);
    double lower = 0;
    for (const char* name : {"School", "Area"}) {
        Item& line = band[name];
        const Font font = line.Style.Over({Face, 18});
        line.Box.setHeight(std::min(line.Box.height(), TextSize(u"ก"_qs, font).height()));
        line.Box.translate(0, lower);
        line.Fitted(LegiblePoints({Face}));
        if (const TextFit fit = FitText(line.Text, font, LegiblePoints({Face}), line.Box.size()); fit.Wrap) {
            lower += fit.Size.height() - line.Box.height();
            line.Box.setHeight(fit.Size.height());
        }
    }
    band["Rule"].Box.translate(0, lower);
}

/// Every value but those that follow their captions runs from where it was drawn to the end of its dots, and stops
/// short of a caption that its dots run up to, so that a value filling them keeps apart from the next caption's
/// first letter.
void EndValuesAtCaptions(Band& band, CertificateForm form)
{
    for (const Spot& spot : CertificateSpots(form)) {
        const auto dots = std::ranges::find(band.Items, QString(spot.Name) + "Dots", &Item::Name);
        if (spot.Type == Filled && dots != band.Items.end()) {
            Item& value = band[spot.Name];
            double right = dots->Box.right();
            for (const Spot& next : CertificateSpots(form)) {
                const Item& caption = band[next.Name];
                if (next.Type == Caption && std::abs(caption.Box.top() - value.Box.top()) < 0.5 &&
                    caption.Box.left() > value.Box.left())
                    right = std::min(right, caption.Box.left() - ValueToCaption);
            }
            value.Box.setWidth(std::max(right - value.Box.left(), 5.0));
        }
    }
}

/// A student's own values on the page drawn, and the places that they move.
void FillStudent(Band& b, Printing& p, const Run& run, bool thai)
{
    const Student& s = run.Students.at(size_t(p.RowNumber() - 1));
    b["Name"].Text = s.Name;
    b["Father"].Text = s.Father;
    b["Mother"].Text = s.Mother;
    b["Code"].Text = Thai(s.Code, thai);
    if (const auto pid = std::ranges::find(b.Items, u"Pid"_qs, &Item::Name); pid != b.Items.end())
        pid->Text = Thai(s.Pid, thai);
    if (thai) {
        b["Day"].Text = s.Birth.isValid() ? ToThaiDigits(QString::number(s.Birth.day())) : QString();
        b["Month"].Text = s.Birth.isValid() ? ThaiMonthName(s.Birth.month()) : QString();
        b["Year"].Text = s.Birth.isValid() ? ToThaiDigits(QString::number(s.Birth.year() + 543)) : QString();
    } else {
        b["Birth"].Text = s.Birth.isValid() ? MonthNameEng(s.Birth.month()) + "   " + QString::number(s.Birth.day()) +
                                                  ",   " + QString::number(s.Birth.year())
                                            : QString();
    }
    b["Row1"].Text = s.Major;
    b["Status"].Text = StatusLine(run, s);
    // The GPA's caption grows with its period; its dots follow the caption and the value stands on them.
    Item& caption = b["Row4Cap"];
    caption.Text = GpaCaption(run, s);
    caption.Box.setWidth(TextSize(caption.Text, caption.Style.Over({Face, 14})).width());
    Item& dots = b["Row4Dots"];
    dots.Box.moveLeft(caption.Box.right());
    Item& gpa = b["Row4"];
    gpa.Text = Thai(s.Gpa, thai);
    gpa.Box.moveLeft(dots.Box.left() + Units(24));
    gpa.Box.setWidth(std::max(dots.Box.right() - gpa.Box.left(), 12.0));
    PlaceCode(b, p);
    StackParents(b, p);
    // A student's photo in its frame; without one, the place says what to paste there.
    const bool photo = run.Params.Photo && !s.Photo.isNull();
    b["Photo"].Visible = photo;
    b["Photo"].Picture = s.Photo;
    if (run.Params.Photo && !s.PhotoBroken) {
        b["Photo1"].Visible = b["Photo2"].Visible = !photo;
    } else if (run.Params.Photo) {
        b["Photo1"].Visible = b["Photo2"].Visible = false;
    }
}

} // namespace

Pages Certificate(const CertificateParams& chosen, Connection& db, CertificateForm form)
{
    const CertificateParams params = OwnPlacement(chosen, db);
    const bool english = IsEnglish(form);
    const bool thai = !english;
    const double unit = UnitOf(form);
    auto run = std::make_shared<Run>(Run{params, form, unit, ReadStudents(params, db, english), {}});
    ReadGpas(params, db, run->Students, english);
    if (params.Photo)
        ReadPhotos(db, run->Students);
    const Record school = ReadSchoolRow(db);
    run->StatusBase = StatusBase(params, school, english);

    Report report;
    report.Font = {Face, 14};
    report.Empty = WhenEmpty::NoPages;
    Band& band = report.Detail;
    band.Height = 263.3_mm;
    for (const Spot& spot : CertificateSpots(form))
        band.Add(ItemOf(spot, unit));

    // What is the same on every page.
    band["Title"].Text = Title(params, english);
    PlaceSchool(band, school, english);
    band["Director"].Text = Framed(school[english ? "DirectorNameEng" : "DirectorName"].AsString(), english);
    band["DirectorPost"].Text = school[english ? "DirectorPostNameEng" : "DirectorPostName"].AsString();
    band["Registrar"].Text = Framed(school[english ? "RegisterNameEng" : "RegisterName"].AsString(), english);
    for (const char* name : {"RegistrarDots", "Registrar", "RegistrarCap"})
        band[name].Visible = params.Registrar;
    const QString days = QString::number(params.Days);
    band["Remark"].Text = english ? "Note: This document is valid for use within " + days + " days."
                                  : "หมายเหตุ : เอกสารสำคัญฉบับนี้มีอายุการใช้งานภายใน " + ToThaiDigits(days) + " วัน";
    band["Remark"].Visible = params.Remark;
    for (const char* name : {"PhotoFrame", "Photo1", "Photo2"})
        band[name].Visible = params.PhotoFrame;
    band["Photo"].Visible = false;
    band["Photo"].KeepAspect = false;

    ShowEmblem(band, ChooseEmblem(params.SchoolEmblem, school["Picture"].AsBytes()));

    band["Row2"].Text = params.Behave;
    band["Row3"].Text = params.Skill;
    PlaceRows(band, params, unit);
    const QDate issue = params.IssueDate;
    if (english) {
        band["Issue"].Text = issue.isValid() ? MonthNameEng(issue.month()) + "   " + QString::number(issue.day()) +
                                                   ",   " + QString::number(issue.year())
                                             : QString();
    } else {
        band["IssueDay"].Text = issue.isValid() ? ToThaiDigits(QString::number(issue.day())) : QString();
        band["IssueMonth"].Text = issue.isValid() ? ThaiMonthName(issue.month()) : QString();
        band["IssueYear"].Text = issue.isValid() ? ToThaiDigits(QString::number(issue.year() + 543)) : QString();
    }
    for (const char* name : {"Name", "Father", "Mother", "Code"})
        AfterCaption(band, name);
    EndValuesAtCaptions(band, form);

    // The places as drawn, to which every student's page returns before its own values move them.
    std::vector<std::pair<QRectF, QString>> drawn;
    for (const Item& item : band.Items)
        drawn.emplace_back(item.Box, item.Text);
    band.BeforePrint = [run, thai, drawn](Band& b, Printing& p) {
        for (std::size_t at = 0; at < b.Items.size(); ++at) {
            b.Items[at].Box = drawn[at].first;
            if (b.Items[at].Name.endsWith("Dots"))
                b.Items[at].Text = drawn[at].second;
        }
        FillStudent(b, p, *run, thai);
    };
    return Prepare(report, Rows(int(run->Students.size()), [](int) { return Record(); }));
}

} // namespace pelorin
