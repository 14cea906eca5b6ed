#include "platform/workbook/XlsxParts.h"

#include "platform/base/Error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

// The checks that a package's parts pass before the book takes them: their names, their bounds and what they may
// declare, and the roles that the book reads them in.

namespace pelorin::xlsx {

QString Count(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

QString RowsTooMany()
{
    return QString("แผ่นงานแรกมีแถวเกิน %1 แถว ซึ่งมากกว่าที่แผ่นงานของ Excel มีได้").arg(Count(SheetRows));
}

QString CellsTooMany()
{
    return QString("แผ่นงานแรกมีเซลล์เกิน %1 เซลล์ ซึ่งมากกว่าที่โปรแกรมเปิดได้").arg(Count(MaxCells));
}

QString SharedTooMany()
{
    return QString("มีข้อความที่ใช้ร่วมกันเกิน %1 รายการ ซึ่งมากกว่าที่โปรแกรมเปิดได้").arg(Count(MaxSharedTexts));
}

qint64 Starts(QByteArrayView xml, QByteArrayView name, qint64 most)
{
    qint64 count = 0;
    const auto ends = [](char c) { return c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\r' || c == '\n'; };
    for (qsizetype at = xml.indexOf('<'); at >= 0 && count <= most; at = xml.indexOf('<', at + 1)) {
        qsizetype from = at + 1;
        // A prefix, such as "x:" in "<x:row>".
        for (qsizetype colon = from; colon < xml.size() && colon < from + 16; ++colon) {
            if (xml[colon] == ':') {
                from = colon + 1;
                break;
            }
            if (ends(xml[colon]) || xml[colon] == '<')
                break;
        }
        if (from + name.size() < xml.size() && xml.sliced(from, name.size()) == name && ends(xml[from + name.size()]))
            ++count;
    }
    return count;
}

bool DeclaresDocumentType(const QByteArray& part)
{
    constexpr qsizetype Piece = 64 << 10;
    QXmlStreamReader reader;
    qsizetype given = 0;
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: return true;
        case QXmlStreamReader::StartElement: return false;
        case QXmlStreamReader::Invalid:
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError || given == part.size())
                return false; // no XML, or XML that the reading of the part itself refuses
            reader.addData(part.mid(given, Piece));
            given = std::min(part.size(), given + Piece);
            break;
        default: break;
        }
    }
}

bool Inside(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || (name.size() > 1 && name[1] == ':'))
        return false;
    for (const QString& segment : name.split(QRegularExpression(R"([/\\])")))
        if (segment == "..")
            return false;
    return true;
}

void CheckSheetBounds(const QByteArray& bytes, const QString& part)
{
    if (bytes.contains('\0'))
        throw Error(Damaged.arg(part));
    if (Starts(bytes, "row", SheetRows) > SheetRows)
        throw Beyond{RowsTooMany()};
    if (Starts(bytes, "c", MaxCells) > MaxCells)
        throw Beyond{CellsTooMany()};
}

void Book::CheckRoles(const QString& sharedTexts) const
{
    // A part read as two things is saved as one of them: a first sheet that is the workbook itself would lose its
    // rows on the save, though the export said it was done.
    const std::pair<QString, const char*> roles[] = {
        {"[Content_Types].xml", "รายการชนิดของส่วนต่าง ๆ"},
        {"_rels/.rels", "ความสัมพันธ์ของแฟ้ม"},
        {WorkbookPart_, "สมุดงาน"},
        {RelationshipsOf(WorkbookPart_), "ความสัมพันธ์ของสมุดงาน"},
        {SheetPart_, "แผ่นงานแรก"},
        {sharedTexts, "ข้อความที่ใช้ร่วมกัน"},
    };
    for (auto one = std::begin(roles); one != std::end(roles); ++one) {
        if (one->first.isEmpty())
            continue;
        // The save leaves out the order in which formulas were last worked out.
        if (one->first.endsWith("/calcChain.xml"))
            throw Beyond{QString("ส่วน \"%1\" ของแฟ้มถูกใช้เป็นทั้ง%2และลำดับการคำนวณสูตร").arg(one->first, one->second)};
        for (auto other = std::next(one); other != std::end(roles); ++other)
            if (other->first == one->first)
                throw Beyond{QString("ส่วน \"%1\" ของแฟ้มถูกใช้เป็นทั้ง%2และ%3").arg(one->first, one->second, other->second)};
    }
}

} // namespace pelorin::xlsx
