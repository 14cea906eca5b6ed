#include "reports/graduation/Ledgers.h"
#include "reports/graduation/LedgerMarks.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/RuledList.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "rules/Calendar.h"

#include <span>

namespace pelorin {
namespace ledger {
namespace {

const QString Sarabun = "TH SarabunPSK";
const QString Angsana = "AngsanaUPC";

const Font Form = {Sarabun, 14};

/// Adds the marks to the band; a footer of a later page (lift above 0) takes the raised marks only, that much higher.
void AddMarks(Band& band, std::span<const Mark> marks, double unit, const QString& face, int lift = 0)
{
    for (const Mark& m : marks) {
        if (lift > 0 && (m.Flags & FirstOnly))
            continue;
        const QRectF box{m.Left * unit, (m.Top - ((m.Flags & Raised) ? lift : 0)) * unit, m.Width * unit,
                         m.Height * unit};
        const QString text = QString::fromUtf16(m.Text);
        Item item;
        switch (m.Type) {
        case Across: item = HLine(box.left(), box.top(), box.width()); break;
        case Down: item = VLine(box.left(), box.top(), box.height()); break;
        case Text: item = Label(box, text); break;
        case Slot: item = (m.Points == 0 ? Picture(box) : Label(box, {})).Named(text); break;
        case Field: item = pelorin::Field(box, text).Named(text); break;
        case Number: item = Computed(box, RowNumber); break;
        case PageNo: item = Computed(box, [](const Printing& p) { return QString::number(p.PageNumber()); }); break;
        }
        if (m.Type == Text || m.Type == Slot || m.Type == Field || m.Type == Number || m.Type == PageNo) {
            if (m.Points > 0)
                item.Family((m.Flags & Small) ? Angsana : face).Size(m.Points).Bold((m.Flags & Bold) != 0);
            if (m.Flags & Centred)
                item.Centre();
            if (m.Flags & Righted)
                item.Right();
            if (m.Flags & Opaque)
                item.Opaque();
            if (m.Flags & Grows)
                item.AutoSized();
            // A value longer than its cell is set smaller rather than run over the next one.
            if (m.Flags & Cell)
                item.Fitted(m.Points - 4);
            if (m.Flags & OneLine)
                item.Fitted(LegiblePoints({face}));
            // A value of a row's cell set smaller keeps to the foot of the line it takes at its size, so that its
            // figures stand about level with those beside it rather than high in the row.
            if ((m.Flags & OneLine) && m.Type == Field) {
                item.Box.setHeight(TextSize(u"0"_qs, {(m.Flags & Small) ? Angsana : face, m.Points}).height());
                item.Align = (item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
            }
        }
        band.Add(std::move(item));
    }
}

/// The vertical rules of a row, reaching up over the row above so that the rules of the rows join.
void AddRowRules(Band& band, std::span<const double> rules, double unit, double top, double length)
{
    for (const double x : rules)
        band.Add(VLine(x * unit, top * unit, length * unit));
}

/// The first and last names of a row share the room from `room[0]` to `room[2]` side by side (ShareNames); where
/// that sets them smaller than the least size a shrunk text may take, the last name goes under the first, each across
/// the whole room, from `top` down, the two lines as large as `height` holds them; at the least size the row grows
/// as far as they need, its uprights, which reach over the rows above and below, running down with it.
void StackLongNames(Report& report, std::array<double, 3> room, double top, double height)
{
    ShareNames(report.Detail, room);
    pelorin::StackLongNames(report, LegiblePoints(report.Font),
                            {.Top = top, .Height = height, .WithinHeight = true, .Rules = Uprights::Overhanging});
}

struct ClassRow {
    QString ShortName, Name;
    int CurriculumID = 0;
};

ClassRow ReadClass(Connection& db, int classId)
{
    const Record row = db.First("SELECT ClassSName, ClassName, CurriculumID FROM RegBClass WHERE ClassID = :Class",
                                {{"Class", classId}});
    return {row["ClassSName"].AsString(), row["ClassName"].AsString(), row["CurriculumID"].AsInt()};
}

QString RoomName(Connection& db, int roomId)
{
    return db.Scalar("SELECT RoomName FROM RegBRoom WHERE RoomID = :Room", {{"Room", roomId}}).AsString();
}

QString Spliter(Connection& db)
{
    return db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
}

/// The one list the ledgers share: the placements of the class level (or room) in the year, with the student and
/// the education record, of an approval date or of the class's curriculum.
Records ReadRows(const LedgerParams& p, Connection& db, bool byCurriculum, int curriculumId, bool roomsFirst)
{
    QString sql =
        "SELECT RegTClassRoom.PersonID, RegTClassRoom.RoomID, ComMPerson.PersonCode, ComMPerson.GenderID, "
        "SUBSTR(ComMPerson.PID, 1, 1) || ' ' || SUBSTR(ComMPerson.PID, 2, 4) || ' ' || SUBSTR(ComMPerson.PID, 6, 5) "
        "|| ' ' || SUBSTR(ComMPerson.PID, 11, 2) || ' ' || SUBSTR(ComMPerson.PID, 13, 1) AS PIDF, "
        "COALESCE(ComBPrefix.PrefixName, '') || ComMPerson.FirstName AS FirstName, ComMPerson.LastName, "
        "RegBRoom.RoomName, "
        "RegTEducation.PP1SET, RegTEducation.PP1NO, ComMPerson.BirthDate, RegTEducation.PermitDate "
        // A student without a prefix, or with one that names no row, is listed all the same.
        "FROM RegTClassRoom LEFT JOIN RegBRoom ON RegTClassRoom.RoomID = RegBRoom.RoomID "
        "JOIN ComMPerson ON RegTClassRoom.PersonID = ComMPerson.PersonID "
        "LEFT JOIN ComBPrefix ON ComMPerson.PrefixID = ComBPrefix.PrefixID "
        "JOIN RegTEducation ON RegTClassRoom.PersonID = RegTEducation.PersonID "
        "WHERE RegTClassRoom.AcademicYear = :Year AND RegTClassRoom.ClassID = :Class AND ";
    NamedValues values{{"Year", p.AcademicYear}, {"Class", p.ClassID}};
    if (byCurriculum) {
        sql += "RegTEducation.CurriculumID = :Curriculum";
        values.push_back({"Curriculum", curriculumId});
    } else {
        sql += "RegTEducation.PermitDate = :Permit";
        values.push_back({"Permit", p.PermitDate});
    }
    if (p.ByRoom) {
        sql += " AND RegTClassRoom.RoomID = :Room";
        values.push_back({"Room", p.RoomID});
    }
    const bool byGender = SortsByGender(db);
    if (roomsFirst)
        sql +=
            " " +
            RoomOrder("RegTClassRoom", "ComMPerson", byGender).replace("ORDER BY ", "ORDER BY RegTClassRoom.RoomID, ");
    else if (p.ByRoom)
        sql += " " + RoomOrder("RegTClassRoom", "ComMPerson", byGender);
    else
        sql += " ORDER BY " + PaddedCode("ComMPerson");
    return db.Select(sql, values);
}

QString ClassLine(const ClassRow& c, int year)
{
    return "ชั้น" + c.Name + "  ปีการศึกษา " + QString::number(year);
}

/// A date as the certificate report writes it: "d  mmmm  " and the Buddhist year; nothing for none.
QString LongDate(const Value& value)
{
    if (value.IsNull() || value.AsString().isEmpty())
        return {};
    const QDate date = value.AsDate();
    return QString::number(date.day()) + "  " + ThaiMonthName(date.month()) + "  " +
           QString::number(BuddhistYear(date.year()));
}

Report TranscriptLedger(const LedgerParams& p, Connection& db, bool issue)
{
    const ClassRow klass = ReadClass(db, p.ClassID);
    Report report;
    report.Landscape = true;
    report.Font = {Angsana, 14};
    Band& header = report.PageHeader;
    header.Height = 39.4;
    AddMarks(header, issue ? std::span<const Mark>(IssueHeader) : std::span<const Mark>(ReceiptHeader), 1, Angsana);
    header["LabelTitle"].Text = issue ? u"แบบบัญชีจ่ายแบบระเบียนแสดงผลการเรียนหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน (ปพ.1)"_qs
                                      : u"แบบบัญชีรับแบบระเบียนแสดงผลการเรียนหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน (ปพ.1)"_qs;
    header["LabelYear"].Text = "ของ" + SchoolName(db) + "  พ.ศ. " + QString::number(p.AcademicYear);
    if (p.ByRoom)
        header["QRLabelClass"].Text = "ชั้น " + klass.ShortName + Spliter(db) + RoomName(db, p.RoomID);
    Band& detail = report.Detail;
    detail.Height = 7.94;
    AddMarks(detail, issue ? std::span<const Mark>(IssueDetail) : std::span<const Mark>(ReceiptDetail), 1, Angsana);
    AddRowRules(detail, issue ? std::span<const double>(IssueRules) : std::span<const double>(ReceiptRules), 1, -2.1,
                9.3);
    detail.Add(HLine(0.3, 6.9, 275.2));
    if (issue) {
        StackLongNames(report, {33.1, 67.7, 97.6}, -0.8, 7.6);
        const QDate d = p.IssueDate;
        detail["QRLBDate"].Text =
            d.isValid() ? QString("%1/%2/%3").arg(d.day()).arg(d.month()).arg(BuddhistYear(d.year())) : QString();
    } else {
        report.PageFooter.Height = 6.35;
    }
    return report;
}

Report StudyLedger(const LedgerParams& p, Connection& db, const ClassRow& klass)
{
    Report report;
    report.Font = Form;
    Band& header = report.PageHeader;
    header.Height = 41.01;
    AddMarks(header, StudyHeader, 1, Sarabun);
    AddRowRules(header, StudyRules, 1, 29.6, 11.0);
    header["FullSchoolName"].Text = SchoolName(db);
    header["FullSchoolName"].Fitted(14);
    header["LabelTitle"].Text = ClassLine(klass, p.AcademicYear);
    Band& detail = report.Detail;
    detail.Height = 7.14;
    AddMarks(detail, StudyDetail, 1, Sarabun);
    // The row's rules close on its own rule, so that none hangs below the last row of a page.
    AddRowRules(detail, StudyRules, 1, -1.3, 7.6);
    detail.Add(HLine(0.3, 6.3, 188.4));
    detail.BeforePrint = [prefix = klass.ShortName + Spliter(db)](Band& b, Printing& printing) {
        b["QRLClassRoom"].Text = prefix + printing.Row()["RoomName"].AsString();
    };
    StackLongNames(report, {49.2, 78.3, 103.2}, -0.7, 6.9);
    return report;
}

Report CertificateReceiptLedger(const LedgerParams& p, Connection& db, const ClassRow& klass)
{
    Report report;
    report.Font = Form;
    Band& header = report.PageHeader;
    header.Height = Units(155);
    AddMarks(header, CertificateReceiptHeader, MmPerUnit, Sarabun);
    AddRowRules(header, CertificateReceiptRules, MmPerUnit, 106, 48);
    header["FullSchoolName"].Text = SchoolName(db);
    header["FullSchoolName"].Fitted(14);
    header["LabelTitle"].Text = ClassLine(klass, p.AcademicYear);
    Band& detail = report.Detail;
    detail.Height = Units(27);
    AddMarks(detail, CertificateReceiptDetail, MmPerUnit, Sarabun);
    AddRowRules(detail, CertificateReceiptRules, MmPerUnit, -1, 28);
    detail.Add(HLine(0, Units(27), Units(712)));
    detail.BeforePrint = [prefix = klass.ShortName + Spliter(db)](Band& b, Printing& printing) {
        b["ClassRoom"].Text = prefix + printing.Row()["RoomName"].AsString();
    };
    // The two lines end a unit above the row's foot: the letters below the second keep clear of its rule.
    StackLongNames(report, {Units(187), Units(290), Units(392)}, Units(0.5), Units(26));
    return report;
}

/// The director's post under the name, on its line as drawn while it holds there at the least size a shrunk text
/// may take; a longer one takes two lines across the right of the foot, and the date below moves down by a line.
void PlacePost(Band& footer)
{
    // A name wider than its bracketed line as drawn: the line's dots run on under the whole name.
    const Item& name = footer["DirectorName"];
    const TextFit set = FitText(name.Text, name.Style.Over(Form), name.MinPoints, name.Box.size());
    const auto brackets = std::ranges::find_if(footer.Items, [&](const Item& item) {
        return item.Text.startsWith("(.") && std::abs(item.Box.top() - name.Box.top()) < Units(4);
    });
    if (brackets != footer.Items.end()) {
        const Font drawn = brackets->Style.Over(Form);
        const double stop = TextSize(u".........."_qs, drawn).width() / 10;
        if (set.Size.width() + 2 * stop > TextSize(brackets->Text, drawn).width()) {
            brackets->Text = "(" + QString(int(std::ceil(set.Size.width() / stop)) + 2, '.') + ")";
            // The brackets stand a stop beyond the name at either end: their box takes them, about the name's middle.
            const double beyond = std::max(0.0, TextSize(brackets->Text, drawn).width() - name.Box.width()) / 2;
            brackets->Box = name.Box.adjusted(-beyond, 0, beyond, 0);
        }
    }

    Item& post = footer["DirectorPostName"];
    const Font font = post.Style.Over(Form);
    Font least = font;
    least.Points = LegiblePoints(font);
    post.Fitted(least.Points);
    if (TextSize(post.Text, least).width() <= post.Box.width())
        return;
    const double line =
        TextSize(post.Text, font, post.Box.width()).height() / WrapText(post.Text, font, post.Box.width()).size();
    const double date = post.Box.top() + Units(25);
    post.Box = {Units(240), post.Box.top(), Units(712 - 240), 2 * line};
    post.Wrap = true;
    const double more = post.Box.bottom() - date;
    if (more > 0)
        for (Item& item : footer.Items)
            if (item.Box.top() >= date - 1)
                item.Box.moveTop(item.Box.top() + more);
}

Report CertificateIssueLedger(const LedgerParams& p, Connection& db, const ClassRow& klass, const Records& rows)
{
    const SchoolHeading school = ReadSchool(db);
    const bool bangkok = db.Scalar("SELECT ProvinceID FROM ComMSchool ORDER BY SchoolID").AsInt() == 10;
    Report report;
    report.Font = Form;
    report.Title.Height = Units(174);
    AddMarks(report.Title, CertificateTitle, MmPerUnit, Sarabun);
    Band& title = report.Title;
    title["Emblem"].Picture = StateEmblem();
    title["Emblem"].Visible = !title["Emblem"].Picture.isNull();
    const QString classLine = ClassLine(klass, p.AcademicYear);
    title["QRLabelClass"].Text = classLine;
    title["SchoolNameFull"].Text = school.Prefix + school.Name;
    title["Location"].Text = QString(bangkok ? "แขวง" : "ตำบล") + school.Tambon + (bangkok ? "   เขต" : "   อำเภอ") +
                             school.District + "   จังหวัด" + school.Province;
    title["QRLEduZone"].Text = AreaLine(school.AcademicArea, u" "_qs);
    // An area too long for its line at the least size a shrunk text may take goes on two, and the title grows by
    // the second.
    Item& zone = title["QRLEduZone"];
    Font least = zone.Style.Over(Form);
    least.Points = LegiblePoints(least);
    zone.Fitted(least.Points);
    if (TextSize(zone.Text, least).width() > zone.Box.width()) {
        const double more = std::max(0.0, TextSize(zone.Text, least, zone.Box.width()).height() - zone.Box.height());
        zone.Box.setHeight(zone.Box.height() + more);
        title.Height += more;
    }
    if (p.ByRoom)
        title["QRLabelC"].Text = klass.ShortName + Spliter(db) + RoomName(db, p.RoomID);

    AddMarks(report.PageHeader, CertificatePageHeader, MmPerUnit, Sarabun);
    report.PageHeader["QRLabelClassPage2"].Text = "การออกประกาศนียบัตร " + classLine;
    report.ColumnHeader.Height = Units(40);
    AddMarks(report.ColumnHeader, CertificateColumns, MmPerUnit, Sarabun);
    for (const double x : CertificateRules)
        report.ColumnHeader.Add(VLine(Units(x), 0, 0).Named("ColumnRule"));

    Band& detail = report.Detail;
    detail.Height = Units(25);
    AddMarks(detail, CertificateDetail, MmPerUnit, Sarabun);
    detail.BeforePrint = [](Band& b, Printing& printing) {
        b["BirthText"].Text = LongDate(printing.Row()["BirthDate"]);
        b["PermitText"].Text = LongDate(printing.Row()["PermitDate"]);
    };
    // The two lines start a unit below the row's top: the marks over the first keep clear of the heading's rule.
    StackLongNames(report, {Units(123), Units(234), Units(355)}, Units(1), Units(24));

    // The counts over exactly the listed graduates: one of another gender is listed but counted in neither.
    int men = 0, women = 0;
    for (const Record& row : rows) {
        const Value gender = row["GenderID"];
        if (!gender.IsNull() && gender.AsInt() == 0)
            ++men;
        else if (!gender.IsNull() && gender.AsInt() == 1)
            ++women;
    }
    const auto footers = [&](int lift) {
        Band footer;
        AddMarks(footer, CertificateFooter, MmPerUnit, Sarabun, lift);
        footer["RegisterName"].Text = school.Registrar;
        if (lift > 0)
            return footer;
        footer["ManCount"].Text = men ? QString::number(men) : u"-"_qs;
        footer["WonCount"].Text = women ? QString::number(women) : u"-"_qs;
        footer["Total"].Text = QString::number(men + women);
        // The sheets the list takes, as its rows printed: a row grows where a long name takes two lines.
        footer["Sheets"].Source = [none = rows.empty()](const Printing& printing) {
            return QString::number(none ? 0 : printing.PageCount());
        };
        footer["DirectorName"].Text = school.Director;
        footer["DirectorPostName"].Text = school.DirectorPost;
        PlacePost(footer);
        // The approval date of the list, whenever it has rows.
        const bool dated = !rows.empty() && p.PermitDate.isValid();
        footer["QRLDay"].Text = dated ? QString::number(p.PermitDate.day()) : QString();
        footer["QRLMonth"].Text = dated ? ThaiMonthName(p.PermitDate.month()) : QString();
        footer["QRLYear"].Text = dated ? QString::number(BuddhistYear(p.PermitDate.year())) : QString();
        return footer;
    };
    auto first = std::make_shared<Band>(footers(0));
    first->Height = std::max(64.8, first->Items.back().Box.bottom() + 2);
    auto later = std::make_shared<Band>(footers(32));
    later->Height = 25.7;
    report.StartPage = [first, later](Printing& printing) {
        Report& r = printing.Layout();
        const bool one = printing.PageNumber() == 1;
        r.PageHeader.Height = one ? 0 : 15.6;
        r.PageFooter = one ? *first : *later;
        // The column rules run from the headings down to the foot.
        const double length = r.PaperSize().height() - r.Margins.top() - r.Margins.bottom() - r.PageFooter.Height -
                              (one ? r.Title.Height : r.PageHeader.Height);
        for (Item& item : r.ColumnHeader.Items)
            if (item.Name == "ColumnRule")
                item.Box.setHeight(length);
    };
    return report;
}

/// The heading over the students' year, class and room.
const char* const StudentsCaption = "กำหนดข้อมูลนักเรียน";

ParamsFrame MakeReceiveExpense()
{
    ParamsFrame frame{
        "TFrameParamsReceiveExpense",
        {Param::Radio("PanelPrint", "EditPrintExpense", "พิมพ์แบบจ่าย", true),
         Param::Radio("PanelPrint", "EditPrintReceive", "พิมพ์แบบรับ"),
         Param::Date("PanelPrint", "EditExpenseDate", "จ่าย ณ วันที่"),
         Param::Radio("PanelClassRoom", "EditSelectClass", "รายชั้นปี", true),
         Param::Radio("PanelClassRoom", "EditSelectRoom", "รายห้อง"),
         Param::Year("PanelClassRoom", "EditYear", "ปีการศึกษา"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Param::Date("PanelEnd", "EditDate", "อนุมัติจบ ณ วันที่", Start::PermitDate)},
        {{"PanelClassRoom", StudentsCaption}, {"PanelEnd", "กำหนดข้อมูลการจบ"}},
    };
    frame.Enablings = {{{"EditRoom"}, [](const ParamChoices& c) { return c.On("EditSelectRoom"); }}};
    frame.Forms = {"Issue", "Receipt"};
    frame.Form = FormBy({{{"EditPrintReceive"}, "Receipt"}, {{}, "Issue"}});
    frame.Focus = "EditExpenseDate";
    return frame;
}

ParamsFrame MakePP7Receive()
{
    ParamsFrame frame{
        "TFrameParamsPP7Receive",
        {Param::Year("PanelClassRoom", "EditYear", "ปีการศึกษา"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         Param::Radio("PanelClassRoom", "EditSelectClass", "รายชั้นปี", true),
         Param::Radio("PanelClassRoom", "EditSelectRoom", "รายห้อง"),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)},
        {{"PanelClassRoom", StudentsCaption}},
    };
    frame.Enablings = {{{"EditRoom"}, [](const ParamChoices& c) { return c.On("EditSelectRoom"); }}};
    frame.Focus = "EditYear";
    return frame;
}

} // namespace
} // namespace ledger

using namespace ledger;

const ParamsFrame& ParamsReceiveExpense()
{
    static const ParamsFrame frame = MakeReceiveExpense();
    return frame;
}

const ParamsFrame& ParamsPP7Receive()
{
    static const ParamsFrame frame = MakePP7Receive();
    return frame;
}

LedgerParams ReadLedgerParams(const ParamChoices& c)
{
    LedgerParams p;
    p.AcademicYear = c.Int("EditYear");
    p.ClassID = c.Int("EditClass");
    p.ByRoom = c.On("EditSelectRoom");
    p.RoomID = c.Int("EditRoom");
    if (c.Has("EditDate"))
        p.PermitDate = c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate();
    if (c.Has("EditExpenseDate"))
        p.IssueDate = c["EditExpenseDate"].IsNull() ? QDate() : c["EditExpenseDate"].AsDate();
    return p;
}

Pages Ledger(const LedgerParams& params, Connection& db, LedgerForm form)
{
    const ClassRow klass = ReadClass(db, params.ClassID);
    switch (form) {
    case LedgerForm::TranscriptIssue:
    case LedgerForm::TranscriptReceipt:
        return Prepare(TranscriptLedger(params, db, form == LedgerForm::TranscriptIssue),
                       ReadRows(params, db, false, 0, false));
    case LedgerForm::StudyReceipt:
        return Prepare(StudyLedger(params, db, klass), ReadRows(params, db, true, klass.CurriculumID, true));
    case LedgerForm::CertificateReceipt:
        return Prepare(CertificateReceiptLedger(params, db, klass), ReadRows(params, db, false, 0, false));
    case LedgerForm::CertificateIssue: {
        const Records rows = ReadRows(params, db, false, 0, false);
        return Prepare(CertificateIssueLedger(params, db, klass, rows), rows);
    }
    }
    return {};
}

} // namespace pelorin
