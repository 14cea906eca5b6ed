/*
 * Turns the parts of an .xlsx package into an editable map of the first sheet's cells and back
 * into a file. A new book and a loaded one take the same route: Parts_ is filled, WorkbookPart_ is
 * set, then ReadWorkbook and ReadSheet run in that order. Edits change only Rows_, SheetNames_ and
 * SheetTagAttributes_, so Parts_ keeps the XML as it came. Save joins the two: it builds the
 * workbook and sheet parts anew from the stored heads, tails and edits, and passes the other parts
 * on to be zipped.
 */
#include "platform/workbook/XlsxParts.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QRegularExpression>

namespace pelorin::xlsx {

QString Escape(QString text)
{
    // The ampersand goes first, or the entities made by the later steps would be escaped again:
    // "a<b" would end as "a&amp;lt;b".
    text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    // XML 1.0 has no place for the other control characters.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
    // Written as character references because an XML parser turns a raw carriage return into a
    // line feed, and raw tabs and line breaks in an attribute into spaces.
    return text.replace('\r', "&#13;").replace('\n', "&#10;").replace('\t', "&#9;");
}

// Column letters count from 1 with no zero digit, hence the 1 taken off at each step. For 27 the
// loop starts at 28: 27 % 26 gives "B", 27 / 26 leaves 1, which gives "A", so the name is "AB".
QString ColumnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

// Writes out the smallest package as text and lets the ordinary readers parse it, so a new book
// gets its heads, tails and tag pieces the way a loaded one does. A change to this XML must stay
// readable to them.
Book::Book()
{
    const QString relationships = QString(OfficeRelationships);
    Parts_ = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         "\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
         R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
         "</Types>"},
        {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                        "\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            relationships.toUtf8() + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                            "\n<workbook xmlns=\"" +
                                QByteArray(Main) + "\" xmlns:r=\"" + relationships.toUtf8() +
                                "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         "\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relationships.toUtf8() +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             relationships.toUtf8() + "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         "\n<styleSheet xmlns=\"" +
             QByteArray(Main) +
             "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Tahoma\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
             "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
             "</styleSheet>"},
        {"xl/worksheets/sheet1.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                     "\n<worksheet xmlns=\"" +
                                         QByteArray(Main) + "\"><sheetData/></worksheet>"},
    };
    WorkbookPart_ = "xl/workbook.xml";
    ReadWorkbook();
    ReadSheet();
}

Book Book::Load(const QString& path)
{
    // The Loading constructor leaves Parts_ empty. ReadPackage appends to it, so starting from the
    // default constructor would mix the new workbook's parts with those of the file.
    Book book{Loading{}};
    const QString shown = QDir::toNativeSeparators(path);
    try {
        book.ReadPackage(path);
        // Runs over all parts before the first of them is read for its content.
        for (const auto& [name, content] : book.Parts_)
            if (DeclaresDocumentType(content))
                throw Beyond{QString("ส่วน \"%1\" ของแฟ้มมีการประกาศ DTD ซึ่งแฟ้ม Excel ไม่มี").arg(name)};
        const QByteArray* root = book.FindPart("_rels/.rels");
        if (!root)
            throw Error(Damaged.arg(path));
        // The empty owner makes relative targets resolve from the package root, so
        // "xl/workbook.xml" stays as it is.
        book.WorkbookPart_ = ReadRelationships(*root, "", path).OfType("/officeDocument");
        if (book.WorkbookPart_.isEmpty() || !book.FindPart(book.WorkbookPart_))
            throw Error(Damaged.arg(path));
        // An Error from the readers may name only a part inside the package, as the one from Part
        // does; it is replaced by one that names the file the user chose.
        try {
            book.ReadWorkbook();
            book.ReadSheet();
        } catch (const Error&) {
            throw Error(Damaged.arg(path));
        }
    } catch (const Beyond& beyond) {
        throw Error(Refused.arg(shown, beyond.Reason));
    } catch (const std::bad_alloc&) {
        // Within the bounds above a workbook fits in memory; a machine that has less is told which file it was.
        throw Error(QString("หน่วยความจำของเครื่องไม่พอสำหรับเปิดแฟ้ม %1 ซึ่งมีข้อมูลมาก จึงไม่ได้แก้ไขแฟ้มนี้: "
                            "ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่")
                        .arg(shown));
    }
    return book;
}

QStringList Book::SheetNames() const
{
    return SheetNames_;
}

// The search starts at 1, so the first sheet may be given the name it already has, or the same
// name in another case. It ends before anything is changed, which is why a throw leaves the book
// untouched.
void Book::RenameFirstSheet(const QString& name)
{
    // A workbook's sheets bear names of their own, whatever their case: a second of one name is a damaged file.
    for (qsizetype at = 1; at < SheetNames_.size(); ++at)
        if (SheetNames_[at].compare(name, Qt::CaseInsensitive) == 0)
            throw Error(QString("แผ่นงานที่ %1 ของแฟ้มชื่อ \"%2\" อยู่แล้ว ซึ่งเป็นชื่อที่แผ่นงานแรกต้องใช้: เปลี่ยนชื่อแผ่นงานนั้น "
                                "หรือเลือกแฟ้มอื่น แล้วส่งออกอีกครั้ง")
                            .arg(at + 1)
                            .arg(SheetNames_[at]));
    SheetNames_[0] = name;
    bool named = false;
    // The value is stored unescaped; Save escapes each attribute as it rebuilds the tag.
    for (auto& [attribute, value] : SheetTagAttributes_)
        if (attribute == "name")
            value = name, named = true;
    // A sheet tag without its name, as a damaged file may have, gets one.
    if (!named)
        SheetTagAttributes_.emplace(SheetTagAttributes_.begin(), "name", name);
}

QString Book::Text(int row, int column) const
{
    const auto found = Rows_.find(row);
    if (found == Rows_.end())
        return {};
    const auto cell = found->second.Cells.find(column);
    return cell == found->second.Cells.end() ? QString() : cell->second.Text;
}

void Book::SetText(int row, int column, const QString& text)
{
    // The row is widened before 1 is added, so that the message for the largest int does not
    // overflow. A column outside the sheet has no letters to show and appears as a number.
    if (row < 0 || row >= SheetRows || column < 0 || column >= SheetColumns)
        throw Error(QString("เขียนเซลล์ %1%2 ไม่ได้ เพราะอยู่นอกแผ่นงาน (แผ่นงานของ Excel มีเซลล์ได้ตั้งแต่ A1 ถึง XFD1048576)")
                        .arg(column >= 0 && column < SheetColumns ? ColumnName(column) : QString::number(column))
                        .arg(qint64(row) + 1));
    // Returns before the lookup below, which would create the cell. The row itself stays, with its
    // attributes, even when its last cell goes.
    if (text.isEmpty()) {
        if (const auto found = Rows_.find(row); found != Rows_.end())
            found->second.Cells.erase(column);
        return;
    }
    Cell& cell = Rows_[row].Cells[column];
    // Marks the stored XML as out of date, so SheetXml writes the cell from Text. Style is left
    // alone, which is how a cell written over keeps its look.
    cell.XmlAt = -1;
    cell.Text = text;
}

void Book::ClearColumns(const std::vector<int>& columns, int fromRow)
{
    // Begins at the first stored row not above fromRow, which need not exist itself. Emptied rows
    // remain in Rows_.
    for (auto at = Rows_.lower_bound(fromRow); at != Rows_.end(); ++at)
        for (int column : columns)
            at->second.Cells.erase(column);
}

int Book::RowCount() const
{
    // Rows without cells are skipped, since erasing leaves them behind: with cells in row 0 and an
    // emptied row 4, the count is 1.
    for (auto at = Rows_.rbegin(); at != Rows_.rend(); ++at)
        if (!at->second.Cells.empty())
            return at->first + 1;
    return 0;
}

QByteArray Book::SheetXml() const
{
    QString data = "<sheetData>";
    int lastColumn = 0, lastRow = 0;
    for (const auto& [number, row] : Rows_) {
        data += QString("<row r=\"%1\"%2>").arg(number + 1).arg(row.Attributes);
        for (const auto& [column, cell] : row.Cells) {
            // A cell not written is copied from the sheet's text as read, so its formula, type and
            // style survive. XmlAt and XmlSize are positions in SheetText_, which must therefore
            // stay unchanged after reading.
            if (cell.XmlAt >= 0) {
                data += QStringView(SheetText_).mid(cell.XmlAt, cell.XmlSize);
            } else {
                // The text is stored inside the cell itself, so the shared texts part needs no
                // change.
                data += QString("<c r=\"%1%2\"").arg(ColumnName(column)).arg(number + 1);
                if (!cell.Style.isEmpty())
                    data += QString(" s=\"%1\"").arg(cell.Style);
                data += R"( t="inlineStr"><is><t xml:space="preserve">)" + Escape(cell.Text) + "</t></is></c>";
            }
            lastColumn = std::max(lastColumn, column);
            lastRow = std::max(lastRow, number);
        }
        data += "</row>";
    }
    data += "</sheetData>";
    QString head = SheetHead_;
    static const QRegularExpression dimension(R"((<(?:\w+:)?dimension\s+ref=")[^"]*")");
    // The stated extent follows the cells as they now stand: a last column of 2 and a last row of
    // 9 give "A1:C10", and a sheet without cells gives "A1:A1". A head with no dimension element
    // is left as it is.
    head.replace(dimension, QString("\\1A1:%1%2\"").arg(ColumnName(lastColumn)).arg(lastRow + 1));
    return (head + data + SheetTail_).toUtf8();
}

void Book::Save(const QString& path) const
{
    // Changes are made to a copy, so the book can be edited further and saved again.
    std::vector<std::pair<QString, QByteArray>> parts = Parts_;
    QString tag = "<" + SheetTagName_;
    for (const auto& [attribute, value] : SheetTagAttributes_)
        tag += QString(" %1=\"%2\"").arg(attribute, Escape(value));
    tag += SheetTagEnd_;
    for (auto& [name, content] : parts) {
        if (name == WorkbookPart_)
            content = (WorkbookHead_ + tag + WorkbookTail_).toUtf8();
        else if (name == SheetPart_)
            content = SheetXml();
    }
    // The order in which Excel last worked out the formulas names cells that a cleared column may no longer have,
    // and Excel then calls the file damaged. Without it, Excel works the order out anew.
    const auto chain = std::find_if(parts.begin(), parts.end(),
                                    [](const auto& part) { return part.first.endsWith("/calcChain.xml"); });
    if (chain != parts.end()) {
        parts.erase(chain);
        // Whatever names the removed part must go with it, or the package would point to a part it
        // does not hold. [^>]* keeps a match within one tag, such as an Override whose PartName is
        // "/xl/calcChain.xml".
        static const QRegularExpression reference(
            R"(<(?:\w+:)?(?:Relationship|Override)\b[^>]*calcChain\.xml"[^>]*/>)");
        for (auto& [part, content] : parts)
            if (part == "[Content_Types].xml" || part == RelationshipsOf(WorkbookPart_))
                content = QString::fromUtf8(content).remove(reference).toUtf8();
    }
    // The whole archive is built in memory before the target is touched, so a failure in zipping
    // leaves the existing file alone. Zipped uses the path only for its error text.
    const QByteArray bytes = Zipped(parts, path);
    WriteFile(path, bytes);
}

} // namespace pelorin::xlsx
