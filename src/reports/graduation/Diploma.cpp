/*
 * Builds the certificate pages from one query of graduates, one school record and a stored layout
 * of places. ReadDiplomaParams turns the choices made in the frame of ParamsPP2 into the values
 * Diploma works from. Diploma puts one label at each place of the layout and fills those shared by
 * the whole run, the school's and the approval date's, once. A hook on the detail band then fills
 * the graduate's own labels row by row. Labels and contents meet by name, LH1 to LH11, and the
 * names follow the order of the layout's items.
 */
#include "reports/graduation/Diploma.h"

#include "core/PrintLayouts.h"
#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/Units.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/ParamControls.h"
#include "rules/Calendar.h"
#include "rules/DateText.h"
#include "rules/ThaiText.h"

namespace pelorin {
namespace {

const ListSource Layouts{{"RegTPP2Design", "PP2ID", "PP2Name"}, {}, true};

ParamsFrame MakePP2()
{
    ParamsFrame frame{
        "TFrameParamsPP2",
        {Param::Date("PanelDate", "EditDate", "อนุมัติจบ ณ วันที่", Start::PermitDate),
         Param::List("PanelDate", "EditCurriculumID", "หลักสูตร", Lists::Curriculum),
         Param::List("PanelDate", "QueryBPP2", "แบบ ปพ.2", Layouts),
         Param::Radio("PanelDigits", "EditThai", "เลขไทย", true), Param::Radio("PanelDigits", "EditArabic", "เลขอารบิก"),
         Param::Radio("PanelForm", "EditFormNew", "แบบใหม่", true), Param::Radio("PanelForm", "EditFormOld", "แบบเดิม")},
        {{"PanelDate", "เลือกแบบประกาศนียบัตร"}}};
    frame.Forms = {"New", "Old"};
    frame.Form = FormBy({{{"EditFormOld"}, "Old"}, {{}, "New"}});
    frame.Focus = "EditDate";
    frame.Shown = ChooseGraduatesDate;
    frame.Reactions = {{"EditCurriculumID", ChooseGraduatesDate}};
    return frame;
}

// Converts only towards Thai, so it suits numbers from QString::number, which are in Arabic digits
// already.
QString Digits(const QString& text, bool thai)
{
    return thai ? ToThaiDigits(text) : text;
}

} // namespace

const ParamsFrame& ParamsPP2()
{
    static const ParamsFrame frame = MakePP2();
    return frame;
}

DiplomaParams ReadDiplomaParams(const ParamChoices& c)
{
    DiplomaParams p;
    p.PermitDate = c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate();
    p.CurriculumID = c.Int("EditCurriculumID");
    p.LayoutID = c.Int("QueryBPP2");
    // Thai digits hold unless the Arabic button is on, so no choice at all also gives Thai.
    p.ThaiDigits = !c.On("EditArabic");
    return p;
}

Pages Diploma(const DiplomaParams& params, Connection& db, DiplomaForm form)
{
    const bool old = form == DiplomaForm::Old;
    const bool thai = params.ThaiDigits;
    // In SQL, joining a null to a text gives null, so without COALESCE one missing part would
    // blank the whole name.
    const Records graduates = db.Select(
        "SELECT COALESCE(x.PrefixName, '') || COALESCE(p.FirstName, '') || '   ' || COALESCE(p.LastName, '') AS "
        "StdName, p.BirthDate FROM RegTEducation e JOIN ComMPerson p ON p.PersonID = e.PersonID "
        "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
        "WHERE e.CurriculumID = :Curriculum AND e.PermitDate = :Permit ORDER BY " +
            PaddedCode("p"),
        {{"Curriculum", params.CurriculumID}, {"Permit", params.PermitDate}});
    if (graduates.empty())
        throw Error(QString("ไม่มีผู้สำเร็จการศึกษาของหลักสูตรนี้ที่อนุมัติจบวันที่ %1: เลือกวันที่อนุมัติจบหรือหลักสูตรอื่น")
                        .arg(DateText(params.PermitDate)));
    const Record school =
        db.First("SELECT s.SchooPrefix, s.SchoolName, s.Department, s.DirectorName, d.DistrictName, v.ProvinceName, "
                 "dp.DirectorPostName FROM ComMSchool s LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID "
                 "LEFT JOIN ComBProvince v ON v.ProvinceID = s.ProvinceID "
                 "LEFT JOIN ComBDirectorPost dp ON dp.DirectorPostID = s.DirectorPostID ORDER BY s.SchoolID");
    const StoredLayout layout = StoredLayout::Read(CertificateLayout(), db, params.LayoutID);
    // Place n becomes label LH(n+1) below, so a change in the order of the layout's items would
    // send the texts to other places.
    std::vector<QPointF> places;
    for (const LayoutItem* item : CertificateLayout().Items())
        places.push_back(layout.Place(item->Name));

    Report report;
    report.Paper = Paper::A5;
    report.Landscape = true;
    report.Margins = {CertificateMargin, CertificateMargin, 10, old ? 10.0 : 5.0};
    report.Font = {"DSN AnoThai", 22};
    report.Empty = WhenEmpty::NoPages;
    Band& band = report.Detail;
    band.Height = Units(old ? 483 : 499);
    // A text runs to the next place on its line, or to the printable area's right edge; a longer one keeps its place
    // and is set smaller rather than run over its neighbour.
    for (size_t n = 0; n < places.size(); ++n) {
        const QPointF at = places[n];
        double right = 718;
        // A place at x 100 with a neighbour on its line at x 300 ends at 292, so its label is 192
        // wide. With the neighbour at 120 only 12 would be left, and the floor of 40 applies.
        for (const QPointF& other : places)
            if (std::abs(other.y() - at.y()) < 20 && other.x() > at.x())
                right = std::min(right, other.x() - 8);
        band.Add(Label({Units(at.x()), Units(at.y()), Units(std::max(right - at.x(), 40.0)), Units(41)}, {})
                     .Named(QString("LH%1").arg(n + 1))
                     .Fitted(12));
    }
    const QString schoolName =
        old ? school["SchoolName"].AsString() : school["SchooPrefix"].AsString() + school["SchoolName"].AsString();
    // The stored name can hold digits of either kind, so both choices convert it; Digits would
    // leave Thai digits standing.
    band["LH2"].Text = thai ? ToThaiDigits(schoolName) : ToArabicDigits(schoolName);
    // The same two places carry different facts: district and province on the old form, province
    // and department on the new.
    band["LH3"].Text = school[old ? "DistrictName" : "ProvinceName"].AsString();
    band["LH4"].Text = school[old ? "ProvinceName" : "Department"].AsString();
    const QDate permit = params.PermitDate;
    band["LH9"].Text = Digits(QString::number(permit.day()), thai);
    band["LH10"].Text = ThaiMonthName(permit.month());
    // Years print in the Buddhist era: 2024 becomes 2567.
    band["LH11"].Text = Digits(QString::number(permit.year() + 543), thai);
    // The director's two labels stand at fixed places, not the stored layout's, and an empty name
    // prints no bare brackets.
    if (!old) {
        const QString director = school["DirectorName"].AsString();
        band.Add(Label({Units(184), Units(437), Units(513), Units(41)}, director.isEmpty() ? "" : "(" + director + ")")
                     .Centre()
                     .Fitted(14));
        band.Add(Label({Units(184), Units(462), Units(513), Units(41)}, school["DirectorPostName"].AsString())
                     .Centre()
                     .Fitted(14));
    }
    // The digit choice is captured by value, so the hook holds no reference to this call's locals.
    band.BeforePrint = [thai](Band& b, Printing& p) {
        const Record& row = p.Row();
        const QDate birth = row["BirthDate"].IsNull() ? QDate() : row["BirthDate"].AsDate();
        b["LH1"].Text = Digits(QString::number(p.RowNumber()), thai);
        // A missing last name leaves the query's three joining spaces at the end; trimming drops
        // them.
        b["LH5"].Text = row["StdName"].AsString().trimmed();
        // A graduate without a birth date prints its three places empty.
        b["LH6"].Text = birth.isValid() ? Digits(QString::number(birth.day()), thai) : QString();
        b["LH7"].Text = birth.isValid() ? ThaiMonthName(birth.month()) : QString();
        b["LH8"].Text = birth.isValid() ? Digits(QString::number(birth.year() + 543), thai) : QString();
    };
    return Prepare(report, graduates);
}

} // namespace pelorin
