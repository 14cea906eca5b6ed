#include "reports/scores/PP6Covers.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/Lines.h"
#include "rules/Calendar.h"
#include "rules/CitizenId.h"

#include <map>

namespace pelorin {
namespace {

const Font Sarabun{"TH SarabunPSK", 14};

/// A person's name as the covers print it: prefix and first name joined, three blanks, the last name; a part that
/// is missing leaves the rest standing, and a prefix alone is no name.
QString NameOf(const Record& row, const QString& stem)
{
    const QString first = row[stem + "FirstName"].AsString().trimmed();
    const QString last = row[stem + "LastName"].AsString().trimmed();
    if (first.isEmpty() && last.isEmpty())
        return {};
    return (row[stem + "PrefixName"].AsString().trimmed() + first + "   " + last).trimmed();
}

/// The three lines of the address: number, village, lane and road; sub-district and district; province and
/// telephone. A part that is empty is left out with its word. A line longer than its dots, `widths` wide in `font`,
/// goes on between words at the start of the next.
std::array<QString, 3> AddressLines(const Record& row, const Font& font, std::array<double, 2> widths)
{
    struct Part {
        const char* Field;
        int Line;
        const char* Prefix;
        bool Starts;
    };
    static const Part parts[] = {{"HomeNo", 0, "เลขที่ ", true},       {"GroupNo", 0, "หมู่ที่ ", false},
                                 {"Soi", 0, "ซอย", false},           {"Road", 0, "ถนน", false},
                                 {"TambonName", 1, "ตำบล", true},    {"DistrictName", 1, "อำเภอ", false},
                                 {"ProvinceName", 2, "จังหวัด", true}, {"Tel", 2, "โทร ", false}};
    std::array<QString, 3> lines;
    for (const Part& part : parts) {
        const QString value = row[part.Field].AsString();
        if (value.isEmpty())
            continue;
        QString& line = lines[part.Line];
        if (!part.Starts && !line.isEmpty())
            line += "  ";
        line = (part.Starts ? QString() : line) + part.Prefix + value;
    }
    for (int at = 0; at < 2; ++at) {
        const double width = widths[at == 0 ? 0 : 1];
        if (TextSize(lines[at], font).width() <= width)
            continue;
        QStringList wrapped = WrapText(lines[at], font, width);
        lines[at] = wrapped.takeFirst().trimmed();
        const QString rest = wrapped.join("").trimmed();
        lines[at + 1] = lines[at + 1].isEmpty() ? rest : rest + "  " + lines[at + 1];
    }
    return lines;
}

/// What a blank of the covers prints: a text of the page's student.
template <typename Function>
Cell Of(const std::vector<Record>& students, Function text)
{
    return Cell([&students, text](const Printing& p) {
        const Record* student = LineAt(students, p);
        return student ? text(*student) : QString();
    });
}

Cell FieldOf(const std::vector<Record>& students, const char* field)
{
    return Of(students, [field](const Record& row) { return row[field].AsString(); });
}

QImage Jpeg(const QByteArray& bytes)
{
    // The school's pictures are kept as JPEG; anything else leaves its box empty.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "JPEG");
}

Pages Inner(const std::vector<Record>& students, Report report)
{
    // The address's values, in the report's face, stand on dots that end at 190 mm: after the first line's bold
    // caption, and 24 mm in on the two lines under it. The run of whole dots may end a dot short of its blank.
    const Font font = report.Font;
    Font caption = Sarabun;
    caption.Bold = true;
    const double first = 190 - TextSize("ที่อยู่ปัจจุบัน", caption).width() - 3.5;
    const std::array<double, 2> widths{first, 190 - 24 - 3.5};
    const std::vector<DotLine> lines = {
        {{"ชื่อ- สกุล", 190, Of(students, [](const Record& r) { return NameOf(r, ""); })}},
        {{"วัน/ เดือน /ปีเกิด", 190,
          Of(students, [](const Record& r) { return ThaiDateText(r["BirthDate"].AsDate(), u"   "_qs); })}},
        {{"เชื้อชาติ", 63, FieldOf(students, "LineageName")},
         {"สัญชาติ", 63, FieldOf(students, "NationName")},
         {"ศาสนา", 64, FieldOf(students, "ReligionName")}},
        {{"เลขประจำตัวประชาชน", 190, Of(students, [](const Record& r) { return CitizenIdText(r["PID"].AsString()); })}},
        {{"ชื่อบิดา", 120, Of(students, [](const Record& r) { return NameOf(r, "Father"); })},
         {"อาชีพ", 70, FieldOf(students, "FatherOccupationName")}},
        {{"ชื่อมารดา", 120, Of(students, [](const Record& r) { return NameOf(r, "Mother"); })},
         {"อาชีพ", 70, FieldOf(students, "MotherOccupationName")}},
        {{"ชื่อผู้ปกครอง", 120, Of(students, [](const Record& r) { return NameOf(r, "Guardian"); })},
         {"อาชีพ", 70, FieldOf(students, "GuardianOccupationName")}},
        {{"ความเกี่ยวข้องกับผู้เรียน", 190, FieldOf(students, "RelationName")}},
        {{"ที่อยู่ปัจจุบัน", 190, Of(students, [=](const Record& r) { return AddressLines(r, font, widths)[0]; })}},
        {{"", 190, Of(students, [=](const Record& r) { return AddressLines(r, font, widths)[1]; }), false, 24}},
        {{"", 190, Of(students, [=](const Record& r) { return AddressLines(r, font, widths)[2]; }), false, 24}},
    };
    Band& detail = report.Detail;
    detail.Add(Label({0, 10, 190, 14}, "ข้อมูลประวัตินักเรียน").Size(24).Bold().Centre());
    // The names and the like are set smaller, down to the legible size, to keep within their dots rather than run
    // over the caption that follows; the address's lines are cut to their dots already.
    const std::span<const DotLine> all(lines);
    const double address = AddDotLines(detail, 0, 36, all.first(all.size() - 3), {Sarabun, 12});
    FitDotValues(detail, 0, Sarabun);
    detail.Height = AddDotLines(detail, 0, address, all.last(3), {Sarabun, 12});
    return Prepare(report, LineRows(students, [](const Record&) { return NamedValues(); }));
}

Pages Outer(const PP6Params& params, Connection& db, const std::vector<Record>& students, Report report)
{
    const SchoolHeading school = ReadSchool(db);
    const QByteArray logo = db.Scalar("SELECT Picture FROM ComMSchool ORDER BY SchoolID").AsBytes();
    const QString teacher = params.TeacherID < 0
                                ? QString()
                                : NameOf(db.First("SELECT x.PrefixName, p.FirstName, p.LastName FROM ComMPerson p "
                                                  "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                                                  "WHERE p.PersonID = :PersonID",
                                                  {{"PersonID", params.TeacherID}}),
                                         "");
    std::map<int, QImage> photos;
    if (params.Photos && !students.empty()) {
        std::vector<int> ids;
        for (const Record& row : students)
            ids.push_back(row["PersonID"].AsInt());
        const PersonCondition in = PersonsIn(db, "PersonID", ids);
        for (const Record& row :
             db.Select("SELECT PersonID, Picture FROM ComMPersonPicture WHERE " + in.Sql, in.Values))
            photos.emplace(row["PersonID"].AsInt(), Jpeg(row["Picture"].AsBytes()));
    }

    Band& detail = report.Detail;
    detail.Add(Label({0, 0, 40, 8}, "ปพ.6").Size(16).Bold());
    detail.Add(Label({158, 0, 32, 8}, "เลขที่.............").Size(16).Bold());
    detail.Add(Computed({166, -0.5, 14, 7}, [](const Printing& p) { return QString::number(p.RowNumber()); })
                   .Size(16)
                   .Centre());
    // The state's emblem, or the school's own, each in its place.
    const HeadEmblem emblem = ChooseEmblem(params.SchoolEmblem, logo);
    detail.Add(
        Picture(emblem.SchoolsOwn ? QRectF{95 - 13.25, 10, 26.5, 26.5} : QRectF{95 - 14.5, 8, 29, 30}, emblem.Picture)
            .Kept());
    const QString titles[] = {"แบบรายงานประจำตัวผู้เรียน", "หลักสูตรการศึกษาขั้นพื้นฐาน พุทธศักราช 2551",
                              ShownText(db, "RegBClass", "ClassID", "ClassName", params.ClassID),
                              "ปีการศึกษา " + QString::number(params.AcademicYear)};
    for (int i = 0; i < 4; ++i)
        detail.Add(Label({0, 42 + i * 11.0, 190, 11}, titles[i]).Size(24).Bold().Centre().Fitted(16));
    // The photograph's box, the photograph, or the words that mark its place.
    const QRectF frame{95 - 13.75, 90, 27.5, 34};
    if (params.PhotoFrame)
        detail.Add(Rectangle(frame));
    detail.Add(Picture(frame.adjusted(0.5, 0.5, -0.5, -0.5)).Named("Photo"));
    detail.Add(Label({frame.left(), frame.top() + 10, frame.width(), 7}, "รูปถ่าย").Bold().Centre().Named("Mark"));
    detail.Add(Label({frame.left(), frame.top() + 17, frame.width(), 7}, "ขนาด 1 นิ้ว").Bold().Centre().Named("Mark"));
    detail.BeforePrint = [&students, &photos](Band& band, Printing& p) {
        p.NewPage();
        const Record* student = LineAt(students, p);
        const auto photo = student ? photos.find((*student)["PersonID"].AsInt()) : photos.end();
        const bool has = photo != photos.end();
        band["Photo"].Picture = has ? photo->second : QImage();
        // A photograph that cannot be read leaves its box empty, without the words either.
        for (Item& item : band.Items)
            if (item.Name == "Mark")
                item.Visible = !has;
    };

    // A service-area text that ends in a blank is the office's whole name, and stands in place of the heading.
    const QString area = school.AcademicArea;
    const bool wholeName = AreaWrittenOut(area);
    const auto fixed = [](QString text) { return Cell([text](const Printing&) { return text; }); };
    const std::vector<DotLine> lines = {
        {{"โรงเรียน", 190, fixed(school.Name)}},
        {{"เขต/อำเภอ", 95, fixed(school.District)}, {"จังหวัด", 95, fixed(school.Province)}},
        {{wholeName ? area : u"สำนักงานเขตพื้นที่การศึกษา"_qs, 190, fixed(wholeName ? QString() : AreaAfterCaption(area))}},
        {{"ชื่อนักเรียน", 120, Of(students, [](const Record& r) { return NameOf(r, ""); })},
         {"เลขประจำตัวนักเรียน", 70, FieldOf(students, "PersonCode")}},
        {{"เลขประจำตัวประชาชน", 190, Of(students, [](const Record& r) { return CitizenIdText(r["PID"].AsString()); })}},
        {{params.Consultant ? "อาจารย์ที่ปรึกษา" : "ครูประจำชั้น", 190, fixed(teacher)}},
    };
    const std::size_t first = detail.Items.size();
    const double y = AddDotLines(detail, 0, 132, lines, {Sarabun, 11});
    FitDotValues(detail, first, Sarabun);
    detail.Add(Label({55, y + 12, 80, 7}, QString(70, '.')).Centre());
    detail.Add(
        Label({40, y + 19, 110, 7}, school.Director.isEmpty() ? QString() : "( " + school.Director + " )").Centre());
    detail.Add(Label({40, y + 26, 110, 7}, school.DirectorPost).Centre().Wrapped(true));
    detail.Height = y + 40;
    return Prepare(report, LineRows(students, [](const Record&) { return NamedValues(); }));
}

} // namespace

const ParamsFrame& ParamsPP6()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{"TFrameParamsPP6",
                          {Param::Year("PanelClassRoom", "EditYear", "ปี"),
                           Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                           Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
                           Param::Check("PanelOrder", "EditPicturePsn", "พิมพ์รูปถ่าย", false, "พิมพ์รูปถ่ายออกรายงาน"),
                           Param::Check("PanelOrder", "EditPicture", "แสดงกรอบรูป", true),
                           Param::Radio("PanelLogo", "EditLogoK", "ตราครุฑ", true),
                           Param::Radio("PanelLogo", "EditLogoS", "ตราโรงเรียน"),
                           Param::Radio("PanelInOut", "EditCoverIn", "ปกใน", true),
                           Param::Radio("PanelInOut", "EditCoverOut", "ปกนอก"),
                           Param::Person("PanelPerson", "EditPerson", "รหัสอาจารย์", 1),
                           Param::Radio("PanelConsultant", "EditConsultant", "อาจารย์ที่ปรึกษา"),
                           Param::Radio("PanelConsultant", "EditHomeroom", "ครูประจำชั้น", true)},
                          {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"},
                           {"PanelOrder", "เลือกรูปแบบรายงาน"},
                           {"PanelPerson", "กำหนดข้อมูลครูประจำชั้น"}}};
        frame.Forms = {"Inner", "Outer"};
        frame.Form = FormBy({{{"EditCoverOut"}, "Outer"}, {{}, "Inner"}});
        return frame;
    }();
    return frame;
}

PP6Params ReadPP6Params(const ParamChoices& c)
{
    return {c.Int("EditYear"),
            c.Int("EditClass"),
            c.Int("EditRoom"),
            c.On("EditPicturePsn"),
            c.On("EditPicture"),
            c.On("EditLogoS"),
            c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson"),
            c.On("EditConsultant")};
}

Pages PP6Covers(const PP6Params& params, Connection& db, PP6Cover cover)
{
    // The room's students of the year in the room's order, with what the inner cover prints of each; a student
    // without an address or a family record still prints. The students named in the joins keep the two views to
    // the room's rows: joined by the student alone, each lists the whole school first.
    const std::vector<int> placed = PlacedPersons(db, params.AcademicYear, params.ClassID, params.RoomID);
    const PersonCondition address = PersonsIn(db, "a.PersonID", placed), family = PersonsIn(db, "f.PersonID", placed);
    const Records rows = db.Select(
        "SELECT v.PersonID, v.PersonCode, v.PrefixName, v.FirstName, v.LastName, v.NationName, "
        "v.ReligionName, v.LineageName, v.PID, v.BirthDate, f.FatherPrefixName, f.FatherFirstName, "
        "f.FatherLastName, f.FatherOccupationName, f.MotherPrefixName, f.MotherFirstName, f.MotherLastName, "
        "f.MotherOccupationName, f.GuardianPrefixName, f.GuardianFirstName, f.GuardianLastName, "
        "f.GuardianOccupationName, f.RelationName, a.HomeNo, a.GroupNo, a.Soi, a.Road, a.TambonName, "
        "a.DistrictName, a.ProvinceName, a.Tel "
        "FROM ((RegTClassRoom c INNER JOIN VComPersonFull v ON v.PersonID = c.PersonID) "
        "LEFT JOIN VComAddress a ON a.PersonID = c.PersonID AND " +
            address.Sql +
            ") "
            "LEFT JOIN VRegStudentFamily f ON f.PersonID = c.PersonID AND " +
            family.Sql + " WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID " +
            RoomOrder("c", "v", SortsByGender(db)),
        NamedValues{{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}} +
            address.Values);
    const std::vector<Record> students(rows.begin(), rows.end());
    Report report;
    report.Font = Sarabun;
    // A page for each student.
    report.Detail.BeforePrint = [](Band&, Printing& p) { p.NewPage(); };
    if (cover == PP6Cover::Inner)
        return Inner(students, std::move(report));
    return Outer(params, db, students, std::move(report));
}

} // namespace pelorin
