/*
 * Describes the two printed forms as data and reads a stored row against that description. Each
 * PrintLayout names its table and fields, lists its sections, items and settings with their
 * standard values, and carries an OnPaper function that turns an item's pixel place into
 * millimetres on the sheet. StoredLayout pairs a layout with one row and answers from the row
 * first, from the standards where the row has nothing. OnPaper in turn asks a StoredLayout for the
 * margins and heights it needs.
 */
#include "core/PrintLayouts.h"

#include "platform/base/Error.h"
#include "platform/data/Connection.h"

namespace pelorin {
namespace {

// One section and no settings, so OnPaper ignores the row and the item's name and adds the same
// fixed margin on both axes. LH1 at x 620 lies 164.0 mm right of that margin.
PrintLayout MakeCertificate()
{
    PrintLayout layout{5303,
                       "RegTPP2Design",
                       "PP2ID",
                       "PP2Name",
                       u"แบบ ปพ.2"_qs,
                       u"แบบ ปพ.2 ใหม่"_qs,
                       "FrameSystemDesignPP2",
                       "FormDialogSelectPP2",
                       {583, 430},
                       {},
                       {}};
    // The panel shows the detail band from 200 pixels right of its left edge, 10 pixels down.
    layout.Sections.push_back({"Panel1",
                               {},
                               {4, 3, 575, 423},
                               {-200, 10},
                               {{"LH1", u"เลขที่"_qs, {33, 17}, {620, 0}},
                                {"LH2", u"ชื่อสถานศึกษา"_qs, {193, 17}, {330, 250}},
                                {"LH3", u"จังหวัด/อำเภอ(เก่า)"_qs, {97, 17}, {270, 290}},
                                {"LH4", u"สังกัด/จังหวัด(เก่า)"_qs, {97, 17}, {470, 290}},
                                {"LH5", u"ชื่อ - สกุล นักเรียน"_qs, {193, 17}, {330, 130}},
                                {"LH6", u"เกิดวันที่"_qs, {49, 17}, {290, 170}},
                                {"LH7", u"เกิดเดือน"_qs, {113, 17}, {400, 170}},
                                {"LH8", u"เกิด พ.ศ."_qs, {49, 17}, {590, 170}},
                                {"LH9", u"เมื่อวันที่"_qs, {49, 17}, {290, 370}},
                                {"LH10", u"เมื่อเดือน"_qs, {113, 17}, {400, 370}},
                                {"LH11", u"เมื่อ พ.ศ."_qs, {49, 17}, {590, 370}}}});
    layout.OnPaper = [](const StoredLayout&, const QString&, QPoint place) {
        return QPointF(CertificateMargin, CertificateMargin) + Millimetres(place);
    };
    return layout;
}

// The settings listed here are the ones OnPaper asks for by name. A name missing from the list
// would make Setting throw as soon as a row has no value for it.
PrintLayout MakeGraduateList()
{
    PrintLayout layout{5304,
                       "RegTPP3Design",
                       "PP3ID",
                       "PP3Name",
                       u"แบบ ปพ.3"_qs,
                       u"แบบ ปพ.3 ใหม่"_qs,
                       "FrameSystemDesignPP3",
                       "FormDialogSelectPP3",
                       {1370, 453},
                       {},
                       {{"Form", u"แบบ"_qs, 1},
                        {"TopMargin", u"ขอบบน"_qs, 10},
                        {"LeftMargin", u"ซ้าย"_qs, 10},
                        {"Header1Size", u"หัวหน้า1"_qs, 66},
                        {"Header2Size", u"หน้า2"_qs, 20},
                        {"DetailSize", u"บรรทัด"_qs, 14}}};
    layout.Sections.push_back({"PanelHeader1",
                               u"ส่วนบนหน้า 1"_qs,
                               {4, 3, 1360, 167},
                               {0, -50},
                               {{"LH1", u"ภาคเรียนที่"_qs, {57, 17}, {244, 124}},
                                {"LH2", u"ปีการศึกษา"_qs, {57, 17}, {366, 124}},
                                {"LH3", u"โรงเรียน"_qs, {225, 17}, {520, 124}},
                                {"LH4", u"หน้า"_qs, {49, 17}, {1300, 124}},
                                {"LH5", u"ตำบล/แขวง"_qs, {89, 17}, {158, 152}},
                                {"LH6", u"อำเภอ/เขต"_qs, {89, 17}, {414, 152}},
                                {"LH7", u"จังหวัด"_qs, {89, 17}, {640, 152}},
                                {"LH8", u"เขตพื้นที่"_qs, {137, 17}, {1000, 152}}}});
    // The stored y of these two items counts from further up than the back's heading, hence 664.
    // The shift takes BackHeadingTop off for the panel and OnPaper takes it off for the paper, so
    // both have to use the same constant.
    layout.Sections.push_back(
        {"PanelHeader2",
         u"ส่วนบนหน้า 2"_qs,
         {4, 176, 1360, 47},
         {0, -BackHeadingTop},
         {{"LH9", u"ภาคเรียนที่"_qs, {57, 17}, {181, 664}}, {"LH10", u"ปีการศึกษา"_qs, {57, 17}, {300, 664}}}});
    // A negative stored y is valid here: LD2 at -3 appears 7 pixels down the panel after the shift
    // of 10.
    layout.Sections.push_back({"PanelDetail",
                               u"ส่วนรายชื่อ"_qs,
                               {4, 229, 1360, 47},
                               {0, 10},
                               {{"LD1", u"ลำดับ"_qs, {33, 17}, {5, 10}},
                                {"LD2", u"เลขที่"_qs, {85, 32}, {50, -3}},
                                {"LD3", u"ปพ.1"_qs, {57, 32}, {182, -3}},
                                {"LD4", u"ปพ.2"_qs, {42, 17}, {280, 10}},
                                {"LD5", u"ชื่อนักเรียน"_qs, {74, 32}, {358, -3}},
                                {"LD6", u"วันเกิด"_qs, {74, 32}, {523, -3}},
                                {"LD7", u"ชื่อบิดา-มารดา"_qs, {74, 32}, {658, -3}},
                                {"LD8", u"ผลการเรียน"_qs, {66, 32}, {900, -3}},
                                {"LD9", u"อ่าน คิดฯ"_qs, {56, 17}, {1007, 10}},
                                {"LD10", u"คุณลักษณะฯ"_qs, {56, 17}, {1097, 10}},
                                {"LD11", u"กิจกรรม"_qs, {62, 17}, {1185, 10}}}});
    layout.Sections.push_back({"PanelFooter",
                               u"ส่วนล่างหน้า 1"_qs,
                               {4, 282, 1360, 167},
                               {0, -10},
                               {{"LF1", u"ชาย"_qs, {25, 17}, {120, 100}},
                                {"LF2", u"หญิง"_qs, {25, 17}, {185, 100}},
                                {"LF3", u"รวม"_qs, {25, 17}, {245, 100}},
                                {"LF4", u"ชื่อผู้บริหาร"_qs, {137, 17}, {1020, 66}},
                                {"LF5", u"วันที่"_qs, {137, 17}, {1050, 120}}}});
    // The front's heading stands at the top margin, a row under that heading (the first row of a front page shown),
    // the back's heading at the top margin of a back page. The front's foot ends at the bottom margin of the A3
    // sheet (297 mm, 10 mm), and is as tall as the 140 mm that heading, foot and top margin share leave it.
    layout.OnPaper = [](const StoredLayout& stored, const QString& item, QPoint place) {
        // The item's prefix picks the band it is measured from. With the standard margin 10 and
        // heading 66, LH items start at 10 mm, LD items at 76 and LF items at 297 - 10 - (140 - 66
        // - 10) = 223. LF1 at (120, 100) thus lies 41.75 mm from the left and about 249.5 from the
        // top. Should heading and margin exceed 140 together, the foot's height is held at 0 and
        // its top stays at 287.
        const double margin = stored.Setting("TopMargin");
        const double heading = stored.Setting("Header1Size");
        double top = margin;
        if (item.startsWith("LD"))
            top += heading;
        if (item.startsWith("LF"))
            top = 297 - 10 - std::max(140 - heading - margin, 0.0);
        // Full names are compared because the front's items share the LH prefix. The place is a
        // copy, so the caller's point keeps its value.
        if (item == "LH9" || item == "LH10")
            place.ry() -= BackHeadingTop;
        return QPointF(stored.Setting("LeftMargin"), top) + Millimetres(place);
    };
    return layout;
}

} // namespace

// Takes 96 pixels to the inch of 25.4 mm, so a pixel is about 0.26 mm. Converting to QPointF first
// keeps the fractions that QPoint would round away.
QPointF Millimetres(QPoint pixels)
{
    return QPointF(pixels) * 25.4 / 96;
}

// The first match wins, so item names have to be unique across all sections of a layout.
const LayoutItem& PrintLayout::Item(const QString& name) const
{
    for (const LayoutSection& section : Sections)
        for (const LayoutItem& item : section.Items)
            if (item.Name == name)
                return item;
    throw Error(QString("no item %1 in %2").arg(name, Table));
}

const LayoutSetting& PrintLayout::Setting(const QString& field) const
{
    for (const LayoutSetting& setting : Settings)
        if (setting.Field == field)
            return setting;
    throw Error(QString("no setting %1 in %2").arg(field, Table));
}

// Items come section by section in the order listed. The pointers lead into this layout's own
// vectors and hold only while it lives and its sections stay unchanged.
std::vector<const LayoutItem*> PrintLayout::Items() const
{
    std::vector<const LayoutItem*> items;
    for (const LayoutSection& section : Sections)
        for (const LayoutItem& item : section.Items)
            items.push_back(&item);
    return items;
}

// Built on the first call and kept until the program ends, so callers may hold the reference, as
// LayoutDesigner does.
const PrintLayout& CertificateLayout()
{
    static const PrintLayout layout = MakeCertificate();
    return layout;
}

const PrintLayout& GraduateListLayout()
{
    static const PrintLayout layout = MakeGraduateList();
    return layout;
}

StoredLayout::StoredLayout(const PrintLayout& layout, Record row) : Layout_(layout), Row_(std::move(row)) {}

StoredLayout StoredLayout::Read(const PrintLayout& layout, Connection& db, int id)
{
    // Table and key names cannot be bound as parameters, so they are put into the text from the
    // layout's constants; the id is bound. An id with no row gives an empty record, and every
    // place and setting then reads as standard.
    const Records rows =
        db.Select(QString("SELECT * FROM %1 WHERE %2 = :Id").arg(layout.Table, layout.Key), {{"Id", id}});
    return {layout, rows.empty() ? Record() : rows.front()};
}

// Reads the fields named after the item plus L and T, such as LH1L and LH1T. Each falls back by
// itself: a null LH1L with LH1T at 5 gives (620, 5). An unknown item throws even if the row has
// such fields.
QPoint StoredLayout::Place(const QString& name) const
{
    const LayoutItem& item = Layout_.Item(name);
    const auto read = [this](const QString& field, int standard) {
        const Value& value = Row_.Has(field) ? Row_[field] : Value();
        // Only null means unset; a stored 0 is a real coordinate.
        return value.IsNull() ? standard : value.AsInt();
    };
    return {read(name + "L", item.Standard.x()), read(name + "T", item.Standard.y())};
}

// The layout's list is consulted only when the row has no value, so an unknown field throws only
// in that case.
int StoredLayout::Setting(const QString& field) const
{
    const Value& value = Row_.Has(field) ? Row_[field] : Value();
    return value.IsNull() ? Layout_.Setting(field).Standard : value.AsInt();
}

} // namespace pelorin
