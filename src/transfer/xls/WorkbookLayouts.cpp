#include "transfer/xls/WorkbookLayouts.h"

#include "platform/base/Error.h"

#include <QFileInfo>

namespace pelorin {
namespace {

const QStringList StudentTitles = {"รหัส",
                                   "คำนำหน้า",
                                   "ชื่อ",
                                   "สกุล",
                                   "เลขประชาชน",
                                   "เพศ",
                                   "สัญชาติ",
                                   "เชื้อชาติ",
                                   "ศาสนา",
                                   "วันเกิด",
                                   "หมู่เลือด",
                                   "รหัสประจำบ้าน(ทะเบียนบ้าน)",
                                   "ที่อยู่(ทะเบียนบ้าน)",
                                   "หมู่ที่(ทะเบียนบ้าน)",
                                   "ซอย(ทะเบียนบ้าน)",
                                   "ถนน(ทะเบียนบ้าน)",
                                   "ตำบล(ทะเบียนบ้าน)",
                                   "อำเภอ(ทะเบียนบ้าน)",
                                   "จังหวัด(ทะเบียนบ้าน)",
                                   "ไปรษณีย์(ทะเบียนบ้าน)",
                                   "ที่อยู่(ปัจจุบัน)",
                                   "หมู่ที่(ปัจจุบัน)",
                                   "ซอย(ปัจจุบัน)",
                                   "ถนน(ปัจจุบัน)",
                                   "ตำบล(ปัจจุบัน)",
                                   "อำเภอ(ปัจจุบัน)",
                                   "จังหวัด(ปัจจุบัน)",
                                   "ไปรษณีย์(ปัจจุบัน)",
                                   "โทรศัพท์",
                                   "มือถือ",
                                   "อีเมล์",
                                   "วันเข้าศึกษา",
                                   "โรงเรียนเดิม",
                                   "จังหวัดโรงเรียนเดิม",
                                   "ชั้นปีสุดท้าย",
                                   "GPA",
                                   "ชั้น",
                                   "ห้อง",
                                   "คำนำหน้าบิดา",
                                   "ชื่อบิดา",
                                   "สกุลบิดา",
                                   "เลขประชาชนบิดา",
                                   "คำนำหน้ามารดา",
                                   "ชื่อมารดา",
                                   "สกุลมารดา",
                                   "เลขประชาชนมารดา",
                                   "คำนำหน้าผู้ปกครอง",
                                   "ชื่อผู้ปกครอง",
                                   "สกุลผู้ปกครอง",
                                   "เลขประชาชนผู้ปกครอง",
                                   "ปพ. 1 ชุดที่",
                                   "ปพ. 1 เลขที่",
                                   "ปพ. 4 เลขที่"};

const WorkbookLayout Layouts[] = {
    {WorkbookKind::Student, "นักเรียน", StudentTitles},
    {WorkbookKind::Teacher, "อาจารย์", StudentTitles.mid(0, 31)},
    {WorkbookKind::Transcript,
     "ผลการเรียน",
     {"ปีการศึกษา", "ภาคเรียนที่", "รหัสวิชา", "ชื่อวิชา", "หน่วยกิต", "ประเภทวิชา", "กลุ่มสาระ", "กลุ่มสาระย่อย", "ชั่วโมงเต็ม",
      "ชั่วโมงต่อสัปดาห์", "รหัสนักเรียน", "เกรด", "เกรดซ่อม", "เกรดเรียนซ้ำ"}},
    {WorkbookKind::ONet,
     "ผล O-NET",
     {"เลขประชาชน", "ไทย", "คณิต", "วิทย์", "สังคม", "สุขศึกษา", "ศิลปะ", "การงาน", "อังกฤษ", "ผลการทดสอบ"}},
    {WorkbookKind::BNet, "ผล B-NET", {"เลขประชาชน", "ภาษาบาลี", "พุทธประวัติ", "ธรรม", "วินัย"}},
};

} // namespace

const WorkbookLayout& LayoutOf(WorkbookKind kind)
{
    return Layouts[int(kind)];
}

QString ColumnLetters(int column)
{
    const auto letter = [](int n) { return QChar('A' + n); };
    return column < 26 ? QString(letter(column)) : QString(letter(column / 26 - 1)) + letter(column % 26);
}

QString ShownText(const xls::Cell& cell)
{
    if (const auto* date = std::get_if<QDateTime>(&cell.value))
        return date->time() == QTime(0, 0) ? date->toString("d/M/yyyy") : date->toString("d/M/yyyy h:mm:ss");
    if (const auto* flag = std::get_if<bool>(&cell.value))
        return *flag ? "True" : "False";
    if (const auto* number = std::get_if<double>(&cell.value)) {
        // Codes and citizen ids typed as numbers come back with all their digits, never as 1.1037E+12.
        if (*number == std::floor(*number) && std::abs(*number) < 1e15)
            return QString::number(qint64(*number));
    }
    return cell.Text();
}

SheetRows ReadImportSheet(const QString& path, WorkbookKind kind)
{
    if (!QFileInfo(path).isFile())
        throw Error(QString("ไม่พบแฟ้ม %1: เลือกแฟ้ม Excel ที่มีอยู่").arg(QFileInfo(path).fileName()));
    xls::Workbook book;
    try {
        book = xls::Workbook::Load(path);
    } catch (const Error& error) {
        throw Error(QString("อ่านแฟ้ม %1 ไม่ได้: %2 ให้เปิดแฟ้มใน Excel แล้วบันทึกเป็นชนิด Excel 97-2003 (.xls) "
                            "แล้วถ่ายโอนอีกครั้ง")
                        .arg(QFileInfo(path).fileName(), error.Message()));
    }
    SheetRows rows;
    if (book.sheets.empty())
        return rows;
    const xls::Sheet& sheet = book.sheets.front();
    const int columns = int(LayoutOf(kind).Titles.size());
    // Each column runs down to its own last cell; the longest gives the number of records.
    int last = 0;
    for (const auto& [key, cell] : sheet.Cells())
        if (xls::Sheet::ColumnOf(key) < columns && !cell.IsBlank())
            last = std::max(last, xls::Sheet::RowOf(key));
    rows.assign(size_t(last), QStringList(columns, QString()));
    for (const auto& [key, cell] : sheet.Cells()) {
        const int column = xls::Sheet::ColumnOf(key), row = xls::Sheet::RowOf(key);
        if (row >= 1 && column < columns)
            rows[size_t(row - 1)][column] = ShownText(cell);
    }
    return rows;
}

xls::Table TemplateTable(WorkbookKind kind)
{
    const WorkbookLayout& layout = LayoutOf(kind);
    xls::Table table;
    table.sheet = layout.Caption;
    table.footer = "Page &P of &N";
    table.fitWidths = true;
    for (const QString& title : layout.Titles)
        table.columns.push_back({title});
    return table;
}

} // namespace pelorin
