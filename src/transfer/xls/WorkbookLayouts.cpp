/*
 * Turns the first sheet of an .xls workbook into rows of text laid out by one of five column
 * layouts, and builds the empty template of the same layout. Reading loads the book, copies the
 * cells inside the layout into a full grid of strings, finds the title row near the top, and keeps
 * what stands below it as records. What is passed over or assumed goes into Notes as a line for
 * the log, while a file that cannot be read ends in an Error. The reader and the template take
 * their titles from one table through LayoutOf, so a filled template is recognised by the titles
 * it was written with.
 */
#include "transfer/xls/WorkbookLayouts.h"

#include "platform/base/Error.h"

#include <QFileInfo>

namespace pelorin {
namespace {

// The order is the sheet's column order from A. The teachers' layout is cut from the front of this
// list, so a title added or moved among the first 31 changes both kinds. It must stand before
// Layouts, which copies it during static initialisation.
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

// Entries stand in the order of the WorkbookKind enumerators, because LayoutOf uses the
// enumerator's value as the index. A new kind needs its entry at the same place here. mid(0, 31)
// ends with the e-mail column.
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
    // The index is not checked, so kind must be one of the enumerators. The reference stays valid
    // for the whole run, as the table is static.
    return Layouts[int(kind)];
}

QString ColumnLetters(int column)
{
    const auto letter = [](int n) { return QChar('A' + n); };
    // From 26 on, the first letter counts whole alphabets less one: 52 gives 52 / 26 - 1 = 1, B,
    // and 52 % 26 = 0, A. Two letters reach as far as ZZ, column 701.
    return column < 26 ? QString(letter(column)) : QString(letter(column / 26 - 1)) + letter(column % 26);
}

QString ShownText(const xls::Cell& cell, const xls::Format& format)
{
    // Midnight stands for a date without a time: 5 March 2025 at 0:00 reads "5/3/2025", at 8:05
    // "5/3/2025 8:05:00".
    if (const auto* date = std::get_if<QDateTime>(&cell.value))
        return date->time() == QTime(0, 0) ? date->toString("d/M/yyyy") : date->toString("d/M/yyyy h:mm:ss");
    if (const auto* flag = std::get_if<bool>(&cell.value))
        return *flag ? "True" : "False";
    // Codes kept with their zeros ("00000") and citizen ids typed as numbers come as the sheet shows them, and never
    // as 1.1037E+12.
    if (const auto* number = std::get_if<double>(&cell.value))
        return xls::NumberText(*number, format.numberFormat);
    return cell.Text();
}

namespace {

/// Whether a row is the kind's titles: its first cell is the first title, or two of its cells are their columns'.
bool IsTitleRow(const QStringList& row, const QStringList& titles)
{
    if (row.value(0).trimmed() == titles[0])
        return true;
    int same = 0;
    for (int column = 0; column < row.size(); ++column)
        if (!row[column].isEmpty() && row[column].trimmed() == titles.value(column))
            ++same;
    // One match could be a record whose value happens to equal a title, so two are asked for when
    // the first cell differs, as when a school has reworded column A.
    return same >= 2;
}

/// How far down the title row is looked for, below headings that a school puts over its list.
constexpr int TitleSearch = 20;

} // namespace

// The cells are walked twice, first to size the grid and then to fill it, and the rest works on
// the grid by row number. Only columns of the layout count, so remarks typed to the right of it
// neither add rows nor reach the records.
ImportSheet ReadImportSheet(const QString& path, WorkbookKind kind)
{
    // isFile is also false for a folder, which gets the same message as a missing file.
    if (!QFileInfo(path).isFile())
        throw Error(QString("ไม่พบแฟ้ม %1: เลือกแฟ้ม Excel ที่มีอยู่").arg(QFileInfo(path).fileName()));
    xls::Workbook book;
    try {
        book = xls::Workbook::Load(path);
    } catch (const Error& error) {
        // The reader's own message is kept inside a new one that names the file and tells the user
        // how to save it in the right format.
        throw Error(QString("อ่านแฟ้ม %1 ไม่ได้: %2 ให้เปิดแฟ้มใน Excel แล้วบันทึกเป็นชนิด Excel 97-2003 (.xls) "
                            "แล้วถ่ายโอนอีกครั้ง")
                        .arg(QFileInfo(path).fileName(), error.Message()));
    }
    ImportSheet read;
    // A book without sheets gives no rows and no note, with FirstRow at its default of 2.
    if (book.sheets.empty())
        return read;
    const xls::Sheet& sheet = book.sheets.front();
    const QStringList& titles = LayoutOf(kind).Titles;
    const int columns = int(titles.size());
    // Each column runs down to its own last cell; the longest gives the number of rows.
    int rowCount = 0;
    for (const auto& [key, cell] : sheet.Cells())
        if (xls::Sheet::ColumnOf(key) < columns && !cell.IsBlank())
            rowCount = std::max(rowCount, xls::Sheet::RowOf(key) + 1);
    // Every row starts with an empty string for each title, so a cell absent from the sheet reads
    // as empty and later code can index any column of the layout.
    SheetRows all(size_t(rowCount), QStringList(columns, QString()));
    for (const auto& [key, cell] : sheet.Cells())
        if (const int column = xls::Sheet::ColumnOf(key), row = xls::Sheet::RowOf(key);
            row < rowCount && column < columns)
            // The first column finds the row's record (a code, a citizen id, a year): a blank typed around it would
            // make a second student of the same code.
            all[size_t(row)][column] =
                column == 0 ? ShownText(cell, sheet.FormatOf(cell)).trimmed() : ShownText(cell, sheet.FormatOf(cell));

    int titleRow = -1;
    // The search stops at the first match, so a later repeat of the titles is left for the loop
    // over Rows below.
    for (int row = 0; row < std::min(rowCount, TitleSearch) && titleRow < 0; ++row)
        if (IsTitleRow(all[size_t(row)], titles))
            titleRow = row;
    if (titleRow < 0) {
        // Without a title row, row 1 is sacrificed as if it held the titles, and the note says so.
        // An empty sheet gets no note, having no row to lose.
        titleRow = 0;
        if (rowCount > 0)
            read.Notes << QString("ไม่พบแถวหัวข้อของแบบนำเข้า%1 (\"%2\" ในคอลัมน์ A) จึงถือว่าแถว 1 เป็นหัวข้อ "
                                  "และไม่ได้นำเข้าแถวนั้น ให้ตรวจว่าเลือกชนิดข้อมูลถูกต้อง")
                              .arg(LayoutOf(kind).Caption, titles[0]);
    }
    // What stands above the titles is a heading, never a record.
    for (int row = 0; row < titleRow; ++row) {
        const QStringList& cells = all[size_t(row)];
        // The first cell with text stands for the whole heading in the note; a row that is empty
        // across the layout is passed over silently.
        const auto text = std::find_if(cells.begin(), cells.end(), [](const QString& cell) { return !cell.isEmpty(); });
        if (text != cells.end())
            read.Notes << QString("แถว %1 \"%2\" อยู่เหนือแถวหัวข้อ (แถว %3) ไม่ใช่ข้อมูล จึงไม่ได้นำเข้า")
                              .arg(QString::number(row + 1), *text, QString::number(titleRow + 1));
    }
    // titleRow counts from 0 and FirstRow from 1, and the records start one row lower. With the
    // titles in sheet row 3, titleRow is 2 and FirstRow is 4.
    read.FirstRow = titleRow + 2;
    // The strings are moved out, so all must not be read after this. Empty rows between records
    // stay in Rows.
    if (titleRow + 1 < rowCount)
        read.Rows.assign(std::make_move_iterator(all.begin() + titleRow + 1), std::make_move_iterator(all.end()));
    for (int at = 0; at < int(read.Rows.size()); ++at)
        if (IsTitleRow(read.Rows[size_t(at)], titles)) {
            // A repeated title row is marked and not erased, so that FirstRow plus the place in
            // Rows remains the sheet's row number: place 5 with FirstRow 4 is row 9.
            read.TitleRows.push_back(at);
            read.Notes << QString("แถว %1 เป็นแถวหัวข้อซ้ำ (\"%2\") ไม่ใช่ข้อมูล จึงไม่ได้นำเข้า")
                              .arg(read.FirstRow + at)
                              .arg(read.Rows[size_t(at)][0]);
        }
    return read;
}

xls::Table TemplateTable(WorkbookKind kind)
{
    const WorkbookLayout& layout = LayoutOf(kind);
    xls::Table table;
    table.sheet = layout.Caption;
    // &P and &N are Excel's footer codes for the page number and the number of pages.
    table.footer = "Page &P of &N";
    table.fitWidths = true;
    for (const QString& title : layout.Titles)
        table.columns.push_back({title});
    return table;
}

} // namespace pelorin
