#include "reports/graduation/GraduateList.h"

#include "core/PrintLayouts.h"
#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "rules/Calendar.h"

#include <algorithm>
#include <map>
#include <vector>

namespace pelorin {
namespace {

/// The columns of two lines, the upper over the lower, and the columns they print; the others are worked out.
constexpr const char* Pairs[][3] = {{"LD2", "PersonCode", "PIDF"},       {"LD3", "PP1SET", "PP1NO"},
                                    {"LD5", "FirstName", "LastName"},    {"LD6", "", ""},
                                    {"LD7", "FatherName", "MotherName"}, {"LD8", "", ""}};

const ListSource Designs{{"RegTPP3Design", "PP3ID", "PP3Name"}, {}, true};

ParamsFrame MakePP3()
{
    ParamsFrame frame{
        "TFrameParamsPP3",
        {Param::Radio("PanelSelect", "EditPrintF4", "แบบฟอร์ม F4(เล็ก)", true),
         Param::Radio("PanelSelect", "EditPrintA3", "แบบฟอร์ม B4(ใหญ่)"),
         Param::Radio("PanelSelect", "EditPrintF4Sarabun", "แบบฟอร์ม F4(เล็ก) ฟอนต์สารบรรณ"),
         Param::Date("PanelDate", "EditDate", "อนุมัติจบ ณ วันที่", Start::PermitDate),
         Param::List("PanelDate", "EditCurriculumID", "หลักสูตร", Lists::Curriculum),
         Param::Year("PanelDate", "EditYear", "ปีจบ"), Param::List("PanelDate", "EditTerm", "ภาคเรียน", Lists::Term),
         Param::List("PanelFormPP3", "QueryBPP3", "แบบ ปพ.3", Designs),
         Param::Radio("PanelTrue", "EditTrue", "ฉบับจริง", true), Param::Radio("PanelTrue", "EditDraft", "ฉบับสำเนา"),
         Param::Radio("PanelLine", "EditLine", "แสดงเส้นประ", true),
         Param::Radio("PanelLine", "EditNotLine", "ไม่แสดงเส้นประ"),
         Param::Radio("PanelRemarkRed", "EditRed", "หมายเหตุสีแดง", true),
         Param::Radio("PanelRemarkRed", "EditBlack", "หมายเหตุสีดำ"),
         Param::Check("PanelP2Blank", "EditP2Blank", "พิมพ์ตารางเปล่าหน้า 2", false, "พิมพ์รายงานพิมพ์หน้า 2 ทีว่าง")},
        {{"PanelDate", "กำหนดข้อมูลการจบ"}, {"PanelFormPP3", "เลือกแบบรายงานผู้สำเร็จ"}}};
    frame.Controls[6].Start = Start::Last;
    // The saved layouts serve the large stock only; the options of the drawn form, that form only.
    frame.Enablings = {{{"QueryBPP3"}, [](const ParamChoices& c) { return c.On("EditPrintA3"); }},
                       {{"EditTrue", "EditDraft", "EditLine", "EditNotLine", "EditRed", "EditBlack"},
                        [](const ParamChoices& c) { return !c.On("EditPrintA3"); }}};
    frame.Forms = {"F4", "A3", "F4Sarabun"};
    frame.Form = FormBy({{{"EditPrintA3"}, "A3"}, {{"EditPrintF4Sarabun"}, "F4Sarabun"}, {{}, "F4"}});
    frame.Focus = "EditDate";
    frame.Shown = ChooseGraduatesDate;
    frame.Reactions = {{"EditCurriculumID", ChooseGraduatesDate}};
    return frame;
}

/// A saved design, its sizes in millimetres and its places in report pixels from the top left corner of their
/// band. A missing design, or an empty value, takes the standard design's; a row without height takes the
/// standard's too.
struct Design {
    explicit Design(StoredLayout stored) : Stored(std::move(stored))
    {
        Top = Stored.Setting("TopMargin");
        Left = Stored.Setting("LeftMargin");
        Front = Stored.Setting("Header1Size");
        Back = Stored.Setting("Header2Size");
        Row = Stored.Setting("DetailSize");
        if (Row <= 0)
            Row = GraduateListLayout().Setting("DetailSize").Standard;
    }

    QPointF At(const QString& item) const
    {
        QPoint place = Stored.Place(item);
        if (item == "LH9" || item == "LH10")
            place.ry() -= BackHeadingTop;
        return {Units(place.x()), Units(place.y())};
    }
    StoredLayout Stored;
    double Top = 0, Left = 0, Front = 0, Back = 0, Row = 0;
};

/// A text at a design place, opaque so that it covers the stock's guide lines under it.
Item Placed(const Design& design, const QString& item, const QString& name, double down = 0)
{
    const QPointF at = design.At(item);
    return Label({at.x(), at.y() + Units(down), 60_mm, 7_mm}, {}).Named(name).AutoSized().Opaque();
}

/// Each text of `names` that is as wide as it reads keeps clear of the next one on its line, or of the band's right
/// edge at `right`: one too long to reach it is set smaller, down to the legible size of `font`, rather than run
/// under its neighbour's opaque ground. Texts share a line where their boxes overlap in height.
void KeepApart(Band& band, const QStringList& names, double right, const Font& font)
{
    constexpr double Gap = 1;
    std::vector<Item*> texts;
    for (Item& item : band.Items)
        if (item.Visible && item.Type == Item::Kind::Text && names.contains(item.Name))
            texts.push_back(&item);
    for (Item* item : texts) {
        if (!item->AutoSize)
            continue;
        double limit = right;
        for (const Item* other : texts)
            if (other->Box.left() > item->Box.left() && other->Box.top() < item->Box.bottom() &&
                other->Box.bottom() > item->Box.top())
                limit = std::min(limit, other->Box.left() - Gap);
        item->Box.setRight(std::max(limit, item->Box.left() + 5));
        item->Fitted(LegiblePoints(item->Style.Over(font)));
    }
}

QStringList NamesOf(const Band& band)
{
    QStringList names;
    for (const Item& item : band.Items)
        names.push_back(item.Name);
    return names;
}

} // namespace

const ParamsFrame& ParamsPP3()
{
    static const ParamsFrame frame = MakePP3();
    return frame;
}

GraduateListParams ReadGraduateListParams(const ParamChoices& c)
{
    GraduateListParams p{c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate(), c.Int("EditCurriculumID"),
                         c.Text("EditYear"), c.Int("EditTerm"), c.Int("QueryBPP3")};
    p.HasTerm = !c["EditTerm"].IsNull();
    p.Copy = c.On("EditDraft");
    p.Dotted = !c.On("EditNotLine");
    p.RedRemarks = !c.On("EditBlack");
    p.BlankBack = c.On("EditP2Blank");
    return p;
}

GraduateSums GraduateListData::SumsOf(const Record& graduate) const
{
    const auto found = Sums->find(graduate["PersonID"].AsInt());
    return found == Sums->end() ? GraduateSums{0, 0, {}} : found->second;
}

GraduateListData ReadGraduateList(const GraduateListParams& params, Connection& db)
{
    GraduateListData data;
    data.Graduates =
        db.Select("SELECT v.PersonID, v.PersonCode, v.PIDF, v.PP1SET, v.PP1NO, v.FirstName, v.LastName, v.BirthDate, "
                  "v.FatherName, v.MotherName, v.LAssessName, v.QAssessName, v.AAssessName, p.GenderID, e.RemarkPP3 "
                  "FROM VBaseGraduate v LEFT JOIN ComMPerson p ON p.PersonID = v.PersonID "
                  "LEFT JOIN RegTEducation e ON e.PersonID = v.PersonID AND e.CurriculumID = v.CurriculumID "
                  "WHERE v.CurriculumID = :Curriculum AND v.PermitDate = :Permit ORDER BY " +
                      PaddedCode("v"),
                  {{"Curriculum", params.CurriculumID}, {"Permit", params.PermitDate}});
    data.Sums = std::make_shared<const std::map<int, GraduateSums>>(
        ReadGraduateSums(db, PersonIds(data.Graduates), params.CurriculumID));
    for (const Record& row : data.Graduates) {
        if (row["GenderID"].IsNull())
            continue;
        data.Men += row["GenderID"].AsInt() == 0;
        data.Women += row["GenderID"].AsInt() == 1;
    }
    data.School =
        db.First("SELECT s.SchoolName, s.AcademicArea, s.DirectorName, t.TambonName, d.DistrictName, v.ProvinceName, "
                 "dp.DirectorPostName FROM ComMSchool s LEFT JOIN ComBTambon t ON t.TambonID = s.TambonID "
                 "LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID "
                 "LEFT JOIN ComBProvince v ON v.ProvinceID = s.ProvinceID "
                 "LEFT JOIN ComBDirectorPost dp ON dp.DirectorPostID = s.DirectorPostID ORDER BY s.SchoolID");
    return data;
}

QString ApprovalText(const QDate& date)
{
    return date.isValid() ? QString("%1 %2 %3").arg(date.day()).arg(ThaiMonthName(date.month())).arg(date.year() + 543)
                          : QString();
}

Pages GraduateListA3(const GraduateListParams& params, Connection& db)
{
    const Design design(StoredLayout::Read(GraduateListLayout(), db, params.DesignID));
    const auto data = std::make_shared<const GraduateListData>(ReadGraduateList(params, db));
    const Records& graduates = data->Graduates;
    const Record& school = data->School;

    Report report;
    report.Paper = Paper::A3;
    report.Landscape = true;
    report.Margins = {design.Left, design.Top, 10, 10};
    report.Font = {"AngsanaUPC", 14};
    report.Empty = WhenEmpty::OnePage;

    const QString term = !params.HasTerm      ? QString()
                         : params.TermID == 0 ? u"ตลอดปี"_qs
                                              : QString::number(params.TermID);
    Band& head = report.PageHeader;
    const char* const front[] = {"LH1", "LH2", "LH3", "LH4", "LH5", "LH6", "LH7", "LH8"};
    for (const char* item : front)
        head.Add(Placed(design, item, item));
    head.Add(Placed(design, "LH9", "LH9")).Add(Placed(design, "LH10", "LH10"));
    head["LH1"].Text = head["LH9"].Text = term;
    head["LH2"].Text = head["LH10"].Text = params.Year;
    head["LH3"].Text = school["SchoolName"].AsString();
    head["LH4"].Source = [](const Printing& p) { return QString::number(p.PageNumber()); };
    head["LH5"].Text = school["TambonName"].AsString();
    head["LH6"].Text = school["DistrictName"].AsString();
    head["LH7"].Text = school["ProvinceName"].AsString();
    // The stock prints the office's caption before the area, as it prints the captions of the school's place.
    head["LH8"].Text = AreaAfterCaption(school["AcademicArea"].AsString());

    const bool primary = params.CurriculumID <= 1;
    Band& row = report.Detail;
    row.Height = design.Row;
    const QPointF number = design.At("LD1");
    row.Add(Label({number.x(), number.y(), 34_px, 7_mm}, {}).Named("LD1").Centre().Opaque());
    for (const auto& [item, upper, lower] : Pairs) {
        row.Add(Placed(design, item, QString(item) + "A"));
        row.Add(Placed(design, item, QString(item) + "B", 26));
    }
    row.Add(Placed(design, "LD4", "LD4")).Add(Placed(design, "LD8", "LD8C"));
    for (const char* item : {"LD9", "LD10", "LD11"})
        row.Add(Placed(design, item, item));
    row["LD4"].Visible = row["LD8A"].Visible = row["LD8B"].Visible = !primary;
    row["LD8C"].Visible = primary;
    const double right = 420 - design.Left - 10;
    KeepApart(row, NamesOf(row), right, report.Font);
    // The front's heading and the back's are never on one page.
    KeepApart(head, {"LH1", "LH2", "LH3", "LH4", "LH5", "LH6", "LH7", "LH8"}, right, report.Font);
    KeepApart(head, {"LH9", "LH10"}, right, report.Font);
    row.BeforePrint = [data](Band& b, Printing& p) {
        const Record& r = p.Row();
        const GraduateSums s = data->SumsOf(r);
        b["LD1"].Text = b["LD4"].Text = QString::number(p.RowNumber());
        for (const auto& [item, upper, lower] : Pairs) {
            if (*upper == 0)
                continue;
            b[QString(item) + "A"].Text = r[upper].AsString();
            b[QString(item) + "B"].Text = r[lower].AsString();
        }
        const QDate birth = r["BirthDate"].IsNull() ? QDate() : r["BirthDate"].AsDate();
        b["LD6A"].Text =
            birth.isValid() ? QString::number(birth.day()) + " " + ThaiMonthName(birth.month()) : QString();
        b["LD6B"].Text = birth.isValid() ? QString::number(birth.year() + 543) : QString();
        b["LD8A"].Text = QString("%1/%2").arg(s.CreditAll, 0, 'f', 1).arg(s.CreditTrue, 0, 'f', 1);
        b["LD8B"].Text = s.Gpa;
        b["LD8C"].Text = qFuzzyCompare(1 + s.CreditAll, 1 + s.CreditTrue) ? u"ผ่านทุกรายวิชา"_qs : u"-"_qs;
        b["LD9"].Text = r["LAssessName"].AsString();
        b["LD10"].Text = r["QAssessName"].AsString();
        b["LD11"].Text = r["AAssessName"].AsString();
    };
    // A value too long for its room even at the legible size breaks into lines. The lower line goes down under the
    // upper one's lines, and the row takes as many of the stock's rows as it then needs, so that the next graduate
    // still starts on a row of the stock.
    TwoLines lines{.WholeRows = true};
    for (const auto& [item, upper, lower] : Pairs) {
        lines.Upper.push_back(QString(item) + "A");
        lines.Lower.push_back(QString(item) + "B");
    }
    GrowTwoLines(row, report.Font, lines);

    Band& foot = report.PageFooter;
    for (const char* item : {"LF1", "LF2", "LF3", "LF4", "LF5"})
        foot.Add(Placed(design, item, item));
    foot["LF5"].Background = QColor();
    foot["LF1"].Text = QString::number(data->Men);
    foot["LF2"].Text = QString::number(data->Women);
    foot["LF3"].Text = QString::number(graduates.size());
    foot["LF4"].Text = school["DirectorName"].AsString();
    foot["LF5"].Text = ApprovalText(params.PermitDate);
    KeepApart(foot, NamesOf(foot), right, report.Font);

    // Odd pages are the sheet's front, even pages its back: heading and foot together with the top margin take 140 mm
    // of a front and 82 mm of a back, so the rows get 147 and 205 mm of them.
    report.StartPage = [design](Printing& p) {
        const bool isFront = p.PageNumber() % 2 == 1;
        Report& r = p.Layout();
        r.PageHeader.Height = isFront ? design.Front : design.Back;
        r.PageFooter.Height = std::max((isFront ? 140 : 82) - r.PageHeader.Height - design.Top, 0.0);
        for (Item& item : r.PageHeader.Items)
            item.Visible = (item.Name == "LH9" || item.Name == "LH10") != isFront;
        for (Item& item : r.PageFooter.Items)
            item.Visible = isFront;
    };
    return Prepare(report, graduates);
}

} // namespace pelorin
