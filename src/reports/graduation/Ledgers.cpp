#include "reports/graduation/Ledgers.h"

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
namespace {

const QString Sarabun = "TH SarabunPSK";
const QString Angsana = "AngsanaUPC";

// One element of a ledger's band, placed from the band's top left corner in the form's units (millimetres, or 1/96
// inch for the certificate's two forms).
enum Kind : char {
    Text = 't',   // a fixed text
    Slot = 's',   // a text set by the report, found by its name (the mark's text)
    Field = 'f',  // a column of the row
    Number = 'n', // the row's running number
    PageNo = 'p', // the page's number
    Across = 'h', // a horizontal rule: Width long
    Down = 'v',   // a vertical rule: Height long
};
enum Flag {
    Bold = 1,
    Centred = 2,
    Opaque = 4,
    Grows = 8,
    Small = 16,
    Cell = 32,
    // The foot of the certificate report: marks of its first page only, and marks that also foot the later pages,
    // 32 units higher.
    FirstOnly = 64,
    Raised = 128,
    Righted = 256,
    // A text that stands on one line, as a code or a heading: set smaller to fit its box, down to the least size
    // a shrunk text may take.
    OneLine = 512,
};

struct Mark {
    Kind Type;
    double Left, Top, Width, Height;
    double Points;
    int Flags;
    const char16_t* Text;
};

// The record books handed out: A4 landscape, 18 rows a page.
const Mark IssueHeader[] = {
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

const Mark IssueDetail[] = {
    {Number, 1.1, 0.0, 8.7, 7.1, 14, Centred, u""},
    {Slot, 11.0, 0.0, 20.0, 7.1, 14, Centred | Cell, u"QRLBDate"},
    {Field, 33.1, 0.0, 34.0, 7.1, 14, Cell, u"FirstName"},
    {Field, 67.7, 0.0, 30.0, 7.1, 14, Cell, u"LastName"},
    {Field, 98.4, 0.8, 13.6, 7.1, 13, Centred | OneLine, u"PP1SET"},
    {Field, 113.0, 0.8, 16.9, 7.1, 13, Centred | Cell, u"PP1NO"},
    {Text, 167.8, 0.0, 13.0, 7.1, 14, Centred, u"1"},
};
const double IssueRules[] = {0.0, 10.1, 31.8, 98.2, 112.2, 129.9, 148.2, 167.0, 181.5, 207.4, 234.9, 254.0, 275.2};

// The record books received: the same paper and rows, its own columns, and an empty foot.
const Mark ReceiptHeader[] = {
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

const Mark ReceiptDetail[] = {
    {Number, 0.8, 0.0, 8.7, 7.1, 14, Centred, u""},
    {Field, 67.9, 0.0, 14.2, 7.1, 13, Centred | OneLine, u"PP1SET"},
    {Field, 82.8, 0.0, 16.9, 7.1, 13, Centred | Cell, u"PP1NO"},
    {Text, 141.0, 0.0, 17.4, 7.1, 14, Centred, u"1"},
};
const double ReceiptRules[] = {0.0, 10.1, 33.1, 67.7, 82.3, 99.5, 117.7, 140.2, 158.8, 197.9, 236.0, 275.2};

// The study certificates received: A4 portrait, 33 rows a page.
const Mark StudyHeader[] = {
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

const Mark StudyDetail[] = {
    {Number, 1.6, 0.0, 7.9, 7.1, 14, Centred, u""},
    {Slot, 11.0, -0.5, 16.0, 7.1, 14, Centred | Small | Cell, u"QRLClassRoom"},
    {Field, 28.0, 0.0, 19.2, 7.1, 14, Centred | Cell, u"PersonCode"},
    {Field, 49.2, 0.0, 29.0, 7.1, 14, Cell, u"FirstName"},
    {Field, 78.3, 0.0, 25.2, 7.1, 14, Cell, u"LastName"},
    {Field, 106.1, 0.0, 34.1, 7.1, 14, Cell, u"PIDF"},
};
const double StudyRules[] = {0.0, 10.1, 27.3, 47.4, 103.7, 141.8, 163.0, 188.3};

// The certificates' receipt: A4 portrait, in 1/96 inch.
const Mark CertificateReceiptHeader[] = {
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
const Mark CertificateReceiptDetail[] = {
    {Number, 0, 0, 39, 26, 14, Centred, u""},        {Field, 40, 0, 74, 26, 14, Centred | Cell, u"PersonCode"},
    {Number, 116, 0, 66, 26, 14, Centred, u""},      {Field, 187, 1, 100, 26, 14, Cell, u"FirstName"},
    {Field, 290, 1, 102, 26, 14, Cell, u"LastName"}, {Slot, 394, 0, 46, 26, 14, Centred | Cell, u"ClassRoom"},
};
const double CertificateReceiptRules[] = {0, 39, 115, 183, 393, 441, 537, 619, 712};

// The certificates' report: a title on the first page, a page header on the others, in 1/96 inch.
const Mark CertificateTitle[] = {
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
const Mark CertificatePageHeader[] = {
    {Slot, 0, 10, 718, 30, 16, Centred | Bold, u"QRLabelClassPage2"},
    {Text, 610, 10, 60, 26, 14, 0, u"หน้า"},
    {PageNo, 640, 10, 70, 26, 14, Centred, u""},
};
const Mark CertificateColumns[] = {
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
const double CertificateRules[] = {0, 39, 119, 356, 474, 591, 712};
// The names stand a unit below the row's top, as on the receipt.
const Mark CertificateDetail[] = {
    {Number, 0, 0, 39, 25, 14, Centred, u""},
    {Number, 39, 0, 80, 25, 14, Centred, u""},
    {Field, 123, 1, 109, 25, 14, Cell, u"FirstName"},
    {Field, 234, 1, 120, 25, 14, Cell, u"LastName"},
    {Slot, 356, 0, 118, 25, 14, Centred | Cell, u"BirthText"},
    {Slot, 474, 0, 117, 25, 14, Centred | Cell, u"PermitText"},
};

// The foot of the first page: the summary, the sheets, the staff, the registrar and the director.
const Mark CertificateFooter[] = {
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

QString EducationArea(const QString& area)
{
    if (area.isEmpty() || area == "-")
        return {};
    if (area.endsWith(' '))
        return area;
    return "สำนักงานเขตพื้นที่การศึกษา " + area;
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
    title["QRLEduZone"].Text = EducationArea(school.AcademicArea);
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
    frame.Form = [](const ParamChoices& c) { return c.On("EditPrintReceive") ? u"Receipt"_qs : u"Issue"_qs; };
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
