/*
 * Holds the layouts of the printed ledgers as constant tables, so that a form changes by its
 * numbers and not by drawing code. AddMarks in Ledgers.cpp walks a table in order, multiplies each
 * place by the form's unit and adds one item to the band for each mark it keeps. Slots are then
 * filled by name and fields take a column of the row, so these names must match the report code
 * and its SQL. The arrays of doubles hold the x of the column uprights, which must move together
 * with the headings and cells between them.
 */
#pragma once

// The ledgers' forms as they were drawn: each band's marks, and the places of its rules.
namespace pelorin::ledger {

// One element of a ledger's band, placed from the band's top left corner in the form's units (millimetres, or 1/96
// inch for the certificate's two forms).
enum Kind : char {
    Text = 't',   // a fixed text
    // Blank until the report sets it. With Points at 0 it becomes a picture instead of a label, as
    // the emblem does.
    Slot = 's',   // a text set by the report, found by its name (the mark's text)
    // Inside this namespace the name hides the function pelorin::Field, which Ledgers.cpp
    // therefore calls by its full name.
    Field = 'f',  // a column of the row
    // The certificate rows carry it twice, so the certificate's number is the row's number too.
    Number = 'n', // the row's running number
    PageNo = 'p', // the page's number
    Across = 'h', // a horizontal rule: Width long
    Down = 'v',   // a vertical rule: Height long
};
// Bits joined with | and tested one by one, so a new flag needs an unused power of two. On the
// rules, Across and Down, only FirstOnly and Raised have an effect; AddMarks applies the others to
// texts, slots, fields and numbers.
enum Flag {
    Bold = 1,
    Centred = 2,
    // For names set over a dotted line, such as RegisterName; such a slot stands after its dots in
    // the table.
    Opaque = 4,
    Grows = 8,
    // Changes the typeface to Angsana, not the size: Points stays as given. On a form already set
    // in Angsana it makes no difference.
    Small = 16,
    // A value too long for its box is set smaller, down to 4 points under its own size: 14 goes to
    // 10, 13 to 9.
    Cell = 32,
    // The foot of the certificate report: marks of its first page only, and marks that also foot the later pages,
    // 32 units higher.
    FirstOnly = 64,
    // Works only when AddMarks is given a lift. With 32, a mark at 73 stands at 41 on the later
    // pages; on the first page the lift is 0 and it stays at 73. A foot mark with neither this
    // flag nor FirstOnly keeps its place on all pages.
    Raised = 128,
    // Sets a text against what follows it: the one at 380, 160 wide, ends at 540, where its dots
    // begin.
    Righted = 256,
    // A text that stands on one line, as a code or a heading: set smaller to fit its box, down to the least size
    // a shrunk text may take.
    OneLine = 512,
};

// The tables fill this by position, so reordering or inserting a member would shift the meaning of
// their rows.
struct Mark {
    Kind Type;
    // Multiplied by 1 for the forms in millimetres and by MmPerUnit for those in 1/96 inch, where
    // 718 comes to about 190 mm. Across ignores Height and Down ignores Width.
    double Left, Top, Width, Height;
    // The type size; 0 for rules and for a slot that holds a picture.
    double Points;
    int Flags;
    // The words of a Text, the name of a Slot, or the column of a Field, which also names the
    // item. The other kinds leave it empty. It is read up to its closing zero.
    const char16_t* Text;
};

// The record books handed out: A4 landscape, 18 rows a page.
inline constexpr Mark IssueHeader[] = {
    {Slot, 4.2, 2.1, 269.1, 9.0, 18, Bold | Centred, u"LabelTitle"},
    {Text, 248.2, 3.4, 18.8, 7.1, 14, Opaque, u"แผ่นที่............."},
    {PageNo, 257.4, 2.6, 10.6, 7.1, 14, Centred, u""},
    {Slot, 3.4, 12.2, 270.7, 7.1, 14, Centred, u"LabelYear"},
    {Slot, 2.4, 12.2, 120, 7.1, 14, Grows, u"QRLabelClass"},
    {Across, 0.3, 18.8, 275.2, 0, 0, 0, u""},
    {Across, 0.3, 38.6, 275.2, 0, 0, 0, u""},
    {Across, 98.4, 25.1, 68.8, 0, 0, 0, u""},
    {Across, 130.2, 32.5, 37.0, 0, 0, 0, u""},
    {Down, 0.0, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 10.1, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 31.8, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 98.2, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 167.0, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 181.5, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 207.4, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 234.9, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 254.0, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 275.2, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 112.2, 25.4, 0, 13.2, 0, 0, u""},
    {Down, 129.9, 25.4, 0, 13.2, 0, 0, u""},
    {Down, 148.2, 32.8, 0, 5.8, 0, 0, u""},
    {Text, 1.6, 23.0, 7.4, 7.1, 14, Centred, u"ลำดับ"},
    {Text, 1.6, 29.4, 7.4, 7.1, 14, Centred, u"ที่"},
    {Text, 11.6, 23.0, 18.5, 7.1, 14, Centred, u"วัน เดือน ปี"},
    {Text, 11.6, 29.4, 18.5, 7.1, 14, Centred, u"ที่จ่าย"},
    {Text, 34.1, 27.3, 62.7, 7.1, 14, Centred, u"จ่ายให้"},
    {Text, 100.3, 18.8, 65.1, 7.1, 14, Centred, u"รายการจ่าย"},
    {Text, 101.9, 29.4, 9.5, 7.1, 14, 0, u"ชุดที่"},
    {Text, 115.6, 29.4, 13.0, 7.1, 14, 0, u"อักษรย่อ"},
    {Text, 131.0, 25.9, 35.0, 7.1, 14, Centred, u"เลขที่ประจำแบบ ปพ.1"},
    {Text, 130.9, 32.3, 16.7, 7.1, 14, Centred, u"เลขที่แรก"},
    {Text, 148.8, 32.3, 17.6, 7.1, 14, Centred, u"เลขที่สุดท้าย"},
    {Text, 167.8, 27.3, 13.0, 7.1, 14, Centred, u"จำนวน"},
    {Text, 182.3, 27.3, 24.4, 7.1, 14, Centred, u"ลายเซ็นผู้จ่าย"},
    {Text, 208.2, 27.3, 26.0, 7.1, 14, Centred, u"ลายเซ็นผู้รับ"},
    {Text, 235.7, 18.8, 17.6, 7.1, 14, Centred, u"หมายเลข"},
    {Text, 235.7, 25.1, 17.6, 7.1, 14, Centred, u"ปพ.1 "},
    {Text, 235.7, 31.5, 17.6, 7.1, 14, Centred, u"ที่ยกเลิก"},
    {Text, 254.8, 27.3, 19.6, 7.1, 14, Centred, u"หมายเหตุ"},
};

// The date slot is filled once for the whole report, so all rows show the same day, or none if no
// valid date was chosen. The two names are laid out again by StackLongNames, whose room of 33.1,
// 67.7 and 97.6 has to follow any move of their boxes. Columns without a mark here stay blank for
// writing by hand.
inline constexpr Mark IssueDetail[] = {
    {Number, 1.1, 0.0, 8.7, 7.1, 14, Centred, u""},
    {Slot, 11.0, 0.0, 20.0, 7.1, 14, Centred | Cell, u"QRLBDate"},
    {Field, 33.1, 0.0, 34.0, 7.1, 14, Cell, u"FirstName"},
    {Field, 67.7, 0.0, 30.0, 7.1, 14, Cell, u"LastName"},
    {Field, 98.4, 0.8, 13.6, 7.1, 13, Centred | OneLine, u"PP1SET"},
    {Field, 113.0, 0.8, 16.9, 7.1, 13, Centred | Cell, u"PP1NO"},
    {Text, 167.8, 0.0, 13.0, 7.1, 14, Centred, u"1"},
};
// The same places as the Down marks of IssueHeader; change both or the columns break under the
// heading. Each row draws them from -2.1 to 7.2. At a row height of 7.94 the row above ends its
// uprights at -0.74, so the two overlap and leave no gap.
inline constexpr double IssueRules[] = {0.0,   10.1,  31.8,  98.2,  112.2, 129.9, 148.2,
                                        167.0, 181.5, 207.4, 234.9, 254.0, 275.2};

// The record books received: the same paper and rows, its own columns, and an empty foot.
inline constexpr Mark ReceiptHeader[] = {
    {Slot, 4.2, 2.1, 269.1, 9.0, 18, Bold | Centred, u"LabelTitle"},
    {Text, 248.2, 3.4, 18.8, 7.1, 14, Opaque, u"แผ่นที่............."},
    {PageNo, 257.4, 2.6, 10.6, 7.1, 14, Centred, u""},
    {Slot, 3.4, 12.2, 270.7, 7.1, 14, Centred, u"LabelYear"},
    {Slot, 3.7, 12.2, 120, 7.1, 14, Grows, u"QRLabelClass"},
    {Across, 0.3, 18.8, 275.2, 0, 0, 0, u""},
    {Across, 0.3, 38.6, 275.2, 0, 0, 0, u""},
    {Across, 68.0, 25.4, 72.5, 0, 0, 0, u""},
    {Across, 99.7, 31.6, 40.7, 0, 0, 0, u""},
    {Down, 0.0, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 10.1, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 33.1, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 67.7, 19.3, 0, 19.3, 0, 0, u""},
    {Down, 140.2, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 158.8, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 197.9, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 236.0, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 275.2, 19.1, 0, 19.5, 0, 0, u""},
    {Down, 82.3, 25.7, 0, 12.9, 0, 0, u""},
    {Down, 99.5, 25.7, 0, 12.9, 0, 0, u""},
    {Down, 117.7, 33.1, 0, 5.5, 0, 0, u""},
    {Text, 1.6, 23.0, 7.4, 7.1, 14, Centred, u"ลำดับ"},
    {Text, 1.6, 29.4, 7.4, 7.1, 14, Centred, u"ที่"},
    {Text, 11.0, 23.0, 21.6, 7.1, 14, Centred, u"วัน เดือน ปี"},
    {Text, 11.0, 29.4, 21.6, 7.1, 14, Centred, u"ที่รับ"},
    {Text, 34.0, 26.2, 33.2, 7.1, 14, Centred, u"รับจาก"},
    {Text, 68.6, 19.1, 71.0, 7.1, 14, Centred, u"รายการรับ"},
    {Text, 68.6, 29.6, 13.2, 7.1, 14, Centred, u"ชุดที่"},
    {Text, 83.2, 29.6, 15.8, 7.1, 14, Centred, u"อักษรย่อ"},
    {Text, 100.4, 25.4, 39.4, 7.1, 14, Centred, u"เลขที่ประจำแบบ ปพ.1"},
    {Text, 100.4, 32.2, 17.0, 7.1, 14, Centred, u"เลขที่แรก"},
    {Text, 118.5, 32.2, 21.3, 7.1, 14, Centred, u"เลขที่สุดท้าย"},
    {Text, 141.0, 26.2, 17.4, 7.1, 14, Centred, u"จำนวน"},
    {Text, 159.6, 23.0, 37.8, 7.1, 14, Centred, u"ลายเซ็น"},
    {Text, 159.6, 29.4, 37.8, 7.1, 14, Centred, u"ผู้ตรวจรับ"},
    {Text, 198.7, 26.2, 36.8, 7.1, 14, Centred, u"ลายเซ็นผู้รับ"},
    {Text, 236.8, 26.2, 37.9, 7.1, 14, Centred, u"หมายเหตุ"},
};

// Filled from the same query as the books handed out, but without names or date, so StackLongNames
// isn't called for it.
inline constexpr Mark ReceiptDetail[] = {
    {Number, 0.8, 0.0, 8.7, 7.1, 14, Centred, u""},
    {Field, 67.9, 0.0, 14.2, 7.1, 13, Centred | OneLine, u"PP1SET"},
    {Field, 82.8, 0.0, 16.9, 7.1, 13, Centred | Cell, u"PP1NO"},
    {Text, 141.0, 0.0, 17.4, 7.1, 14, Centred, u"1"},
};
// Must agree with the Down marks of ReceiptHeader, as the issue form's rules do with theirs.
inline constexpr double ReceiptRules[] = {0.0, 10.1, 33.1, 67.7, 82.3, 99.5, 117.7, 140.2, 158.8, 197.9, 236.0, 275.2};

// The study certificates received: A4 portrait, 33 rows a page.
inline constexpr Mark StudyHeader[] = {
    {Slot, 4.2, 4.2, 182.3, 10.1, 20, Bold | Centred | OneLine, u"FullSchoolName"},
    {Text, 4.5, 14.3, 182.0, 9.0, 18, Centred, u"แบบรายงานการรับใบรับรองผลการศึกษา (ปพ.7)"},
    {Slot, 4.2, 23.3, 182.3, 7.1, 14, Centred | Cell, u"LabelTitle"},
    {Across, 0.3, 29.4, 188.4, 0, 0, 0, u""},
    {Across, 0.3, 40.2, 188.4, 0, 0, 0, u""},
    {Text, 0.5, 31.8, 9.4, 7.1, 14, Centred | Cell, u"ลำดับที่"},
    {Text, 10.9, 31.8, 16.2, 7.1, 14, Centred | Cell, u"ชั้น"},
    {Text, 28.1, 31.8, 19.1, 7.1, 14, Centred | Cell, u"เลขประจำตัว"},
    {Text, 57.1, 31.8, 15.0, 7.1, 14, 0, u"ชื่อ"},
    {Text, 80.4, 31.8, 20.0, 7.1, 14, 0, u"ชื่อสกุล"},
    {Text, 104.5, 32.0, 37.1, 7.1, 14, Centred | Cell, u"เลขประจำตัวประชาชน"},
    {Text, 142.6, 31.8, 20.2, 7.1, 14, Centred | Cell, u"วันเดือนปี ที่รับ"},
    {Text, 163.8, 31.8, 23.8, 7.1, 14, Centred | Cell, u"ลายเซ็นผู้รับ"},
};

// The class and room are put together for each row just before it prints, from the class's short
// name, the school's separator and the row's RoomName. PIDF is built in the SQL, with spaces
// between the groups of the number.
inline constexpr Mark StudyDetail[] = {
    {Number, 1.6, 0.0, 7.9, 7.1, 14, Centred, u""},
    {Slot, 11.0, -0.5, 16.0, 7.1, 14, Centred | Small | Cell, u"QRLClassRoom"},
    {Field, 28.0, 0.0, 19.2, 7.1, 14, Centred | Cell, u"PersonCode"},
    {Field, 49.2, 0.0, 29.0, 7.1, 14, Cell, u"FirstName"},
    {Field, 78.3, 0.0, 25.2, 7.1, 14, Cell, u"LastName"},
    {Field, 106.1, 0.0, 34.1, 7.1, 14, Cell, u"PIDF"},
};
// Drawn in both heading and rows, so StudyHeader has no Down marks. In a row they run from -1.3 to
// 6.3, ending on the row's own horizontal rule. No rule parts the names, which share 47.4 to
// 103.7.
inline constexpr double StudyRules[] = {0.0, 10.1, 27.3, 47.4, 103.7, 141.8, 163.0, 188.3};

// The certificates' receipt: A4 portrait, in 1/96 inch.
inline constexpr Mark CertificateReceiptHeader[] = {
    {Slot, 0, 0, 718, 40, 20, Centred | OneLine, u"FullSchoolName"},
    {Text, 0, 40, 718, 34, 18, Centred, u"แบบรายงานการรับประกาศนียบัตรของผู้สำเร็จการศึกษาหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน"},
    {Slot, 0, 74, 718, 28, 14, Centred, u"LabelTitle"},
    {Across, 0, 106, 712, 0, 0, 0, u""},
    {Across, 0, 154, 712, 0, 0, 0, u""},
    {Text, 0, 118, 39, 28, 14, Centred, u"ลำดับที่"},
    {Text, 39, 118, 76, 28, 14, Centred, u"เลขประจำตัว"},
    {Text, 115, 108, 68, 24, 12, Centred, u"เลขที่"},
    {Text, 115, 128, 68, 24, 12, Centred, u"ประกาศนียบัตร"},
    {Text, 189, 118, 60, 28, 14, 0, u"ชื่อ"},
    {Text, 290, 118, 100, 28, 14, 0, u"ชื่อสกุล"},
    {Text, 393, 118, 48, 28, 14, Centred, u"ชั้น"},
    {Text, 441, 118, 96, 28, 14, Centred, u"ลายเซ็นผู้รับ"},
    {Text, 537, 108, 82, 24, 14, Centred, u"วันเดือนปี"},
    {Text, 537, 128, 82, 24, 14, Centred, u"ที่รับ"},
    {Text, 619, 118, 93, 28, 14, Centred, u"หมายเลขด้านหลัง"},
};

// The names stand a unit below the row's top: at this size a tone mark over a vowel above ("ศักดิ์") reaches above
// the line's top and would touch the rule.
inline constexpr Mark CertificateReceiptDetail[] = {
    {Number, 0, 0, 39, 26, 14, Centred, u""},        {Field, 40, 0, 74, 26, 14, Centred | Cell, u"PersonCode"},
    {Number, 116, 0, 66, 26, 14, Centred, u""},      {Field, 187, 1, 100, 26, 14, Cell, u"FirstName"},
    {Field, 290, 1, 102, 26, 14, Cell, u"LastName"}, {Slot, 394, 0, 46, 26, 14, Centred | Cell, u"ClassRoom"},
};
// Also used for both bands: the heading draws them from 106 to 154, between its two Across rules,
// and a row from -1 to 27, its full height. As the heading band is 155 high, the first row's
// uprights start right at 154.
inline constexpr double CertificateReceiptRules[] = {0, 39, 115, 183, 393, 441, 537, 619, 712};

// The certificates' report: a title on the first page, a page header on the others, in 1/96 inch.
inline constexpr Mark CertificateTitle[] = {
    {Slot, 0, 0, 52, 58, 0, 0, u"Emblem"},
    {Text, 0, 0, 718, 38, 22, Centred | Bold, u"กระทรวงศึกษาธิการ"},
    {Text, 610, 0, 60, 26, 14, 0, u"หน้า"},
    {PageNo, 640, 0, 70, 26, 14, Centred, u""},
    {Text, 0, 38, 718, 30, 16, Centred | Bold, u"แบบรายงานการออกประกาศนียบัตรแก่ผู้สำเร็จการศึกษาหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน"},
    {Slot, 0, 68, 718, 26, 14, Centred, u"QRLabelClass"},
    {Slot, 0, 92, 718, 26, 14, Centred, u"SchoolNameFull"},
    {Slot, 0, 116, 718, 26, 14, Centred, u"Location"},
    {Slot, 120, 140, 478, 26, 14, Centred, u"QRLEduZone"},
    {Slot, 0, 140, 118, 26, 14, 0, u"QRLabelC"},
};
// Takes the title's place from the second page on: StartPage gives this band no height on page one
// and 15.6 mm after it, which is about 59 units and holds marks that end at 40.
inline constexpr Mark CertificatePageHeader[] = {
    {Slot, 0, 10, 718, 30, 16, Centred | Bold, u"QRLabelClassPage2"},
    {Text, 610, 10, 60, 26, 14, 0, u"หน้า"},
    {PageNo, 640, 10, 70, 26, 14, Centred, u""},
};
// The lower rule at 40 is also the band's height, so the first row starts right under it. Headings
// of two lines stand at 0 and 19, those of one line at 7, about the middle.
inline constexpr Mark CertificateColumns[] = {
    {Across, 0, 0, 712, 0, 0, 0, u""},
    {Across, 0, 40, 712, 0, 0, 0, u""},
    {Text, 0, 7, 39, 26, 14, Centred | Cell, u"ลำดับที่"},
    {Text, 39, 0, 80, 20, 14, Centred | Cell, u"เลขที่"},
    {Text, 39, 19, 80, 20, 14, Centred | Cell, u"ประกาศนียบัตร"},
    {Text, 119, 7, 237, 26, 14, Centred | Cell, u"ชื่อ-ชื่อสกุล"},
    {Text, 356, 7, 118, 26, 14, Centred | Cell, u"วัน เดือน ปีเกิด"},
    {Text, 474, 0, 117, 20, 14, Centred | Cell, u"วันอนุมัติ"},
    {Text, 474, 19, 117, 20, 14, Centred | Cell, u"การจบหลักสูตร"},
    {Text, 591, 7, 121, 26, 14, Centred | Cell, u"หมายเหตุ"},
};
// The rows of this form draw no uprights. These are added to the column heading with no length,
// and StartPage stretches them on each page down to the foot, by the paper's height less margins,
// foot and title or page header. A moved column needs its heading and its cells in
// CertificateDetail moved too.
inline constexpr double CertificateRules[] = {0, 39, 119, 356, 474, 591, 712};
// The names stand a unit below the row's top, as on the receipt.
inline constexpr Mark CertificateDetail[] = {
    {Number, 0, 0, 39, 25, 14, Centred, u""},
    {Number, 39, 0, 80, 25, 14, Centred, u""},
    {Field, 123, 1, 109, 25, 14, Cell, u"FirstName"},
    {Field, 234, 1, 120, 25, 14, Cell, u"LastName"},
    {Slot, 356, 0, 118, 25, 14, Centred | Cell, u"BirthText"},
    {Slot, 474, 0, 117, 25, 14, Centred | Cell, u"PermitText"},
};

// The foot of the first page: the summary, the sheets, the staff, the registrar and the director.
inline constexpr Mark CertificateFooter[] = {
    {Across, 0, 0, 712, 0, 0, 0, u""},
    {Text, 0, 6, 100, 22, 14, FirstOnly, u"สรุปจำนวนนักเรียน"},
    {Text, 0, 26, 100, 22, 14, FirstOnly, u"ที่จบการศึกษา"},
    {Across, 100, 4, 180, 0, 0, FirstOnly, u""},
    {Across, 100, 26, 180, 0, 0, FirstOnly, u""},
    {Across, 100, 48, 180, 0, 0, FirstOnly, u""},
    {Down, 100, 4, 0, 44, 0, FirstOnly, u""},
    {Down, 160, 4, 0, 44, 0, FirstOnly, u""},
    {Down, 220, 4, 0, 44, 0, FirstOnly, u""},
    {Down, 280, 4, 0, 44, 0, FirstOnly, u""},
    {Text, 100, 5, 60, 22, 14, Centred | FirstOnly, u"ชาย"},
    {Text, 160, 5, 60, 22, 14, Centred | FirstOnly, u"หญิง"},
    {Text, 220, 5, 60, 22, 14, Centred | FirstOnly, u"รวม"},
    {Slot, 100, 26, 60, 22, 14, Centred | FirstOnly, u"ManCount"},
    {Slot, 160, 26, 60, 22, 14, Centred | FirstOnly, u"WonCount"},
    {Slot, 220, 26, 60, 22, 14, Centred | FirstOnly, u"Total"},
    {Text, 380, 14, 160, 26, 14, Righted | FirstOnly, u"เอกสารชุดนี้ มีจำนวน"},
    {Text, 540, 14, 44, 26, 14, FirstOnly, u"............."},
    {Text, 584, 14, 40, 26, 14, FirstOnly, u"แผ่น"},
    {Slot, 540, 11, 40, 26, 14, Centred | FirstOnly, u"Sheets"},
    {Text, 0, 73, 240, 26, 14, Raised, u"ผู้กรอก..................................................."},
    {Text, 0, 97, 240, 26, 14, Raised, u"ผู้ทาน...................................................."},
    {Text, 0, 121, 240, 26, 14, Raised, u"ผู้ตรวจ..................................................."},
    {Text, 420, 51, 292, 26, 14, Centred | Raised, u"................................................................"},
    {Text, 420, 73, 292, 26, 14, Centred | Raised,
     u"(................................................................)"},
    {Slot, 430, 71, 272, 26, 14, Centred | Opaque | Raised | OneLine, u"RegisterName"},
    {Text, 420, 96, 292, 26, 14, Centred | Raised, u"นายทะเบียน"},
    {Text, 420, 128, 292, 26, 14, Centred | FirstOnly,
     u"................................................................"},
    {Text, 420, 150, 292, 26, 14, Centred | FirstOnly,
     u"(................................................................)"},
    {Slot, 400, 148, 312, 26, 14, Centred | Opaque | FirstOnly | OneLine, u"DirectorName"},
    {Slot, 400, 173, 312, 26, 14, Centred | FirstOnly, u"DirectorPostName"},
    {Text, 400, 198, 64, 26, 14, Righted | FirstOnly, u"วันที่"},
    {Text, 464, 198, 34, 26, 14, FirstOnly, u"..........."},
    {Text, 498, 198, 30, 26, 14, FirstOnly, u"เดือน"},
    {Text, 528, 198, 70, 26, 14, FirstOnly, u"......................"},
    {Text, 598, 198, 24, 26, 14, FirstOnly, u"พ.ศ."},
    {Text, 622, 198, 40, 26, 14, FirstOnly, u"............"},
    {Slot, 462, 195, 36, 26, 14, Centred | FirstOnly, u"QRLDay"},
    {Slot, 526, 195, 72, 26, 14, Centred | Cell | FirstOnly, u"QRLMonth"},
    {Slot, 620, 195, 42, 26, 14, Centred | FirstOnly, u"QRLYear"},
};

} // namespace pelorin::ledger
