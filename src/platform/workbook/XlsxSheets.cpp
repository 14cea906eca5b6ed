#include "platform/workbook/XlsxParts.h"

#include "platform/base/Error.h"

#include <QXmlStreamReader>
#include <optional>

// The sheets: the workbook's list of them, the texts that they share, and the rows and cells of the first.

namespace pelorin::xlsx {
namespace {

/// The 0-based column and row of a reference such as "AB12", within a sheet (A1 to XFD1048576); nothing for a
/// reference that is no cell of a sheet.
std::optional<std::pair<int, int>> CellAt(QStringView reference)
{
    qint64 column = 0, row = 0;
    qsizetype at = 0;
    const auto letter = [](QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (; at < reference.size() && at < 3 && letter(reference[at]); ++at)
        column = column * 26 + (reference[at].toUpper().unicode() - 'A' + 1);
    const qsizetype letters = at;
    for (; at < reference.size() && at - letters < 7 && reference[at] >= '0' && reference[at] <= '9'; ++at)
        row = row * 10 + (reference[at].unicode() - '0');
    if (letters == 0 || at == letters || at != reference.size() || column > SheetColumns || row < 1 || row > SheetRows)
        return std::nullopt;
    return std::pair{int(column - 1), int(row - 1)};
}

QString NamespacesText(const QXmlStreamReader& reader)
{
    QString text;
    for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
        text +=
            declaration.prefix().isEmpty()
                ? QString(" xmlns=\"%1\"").arg(Escape(declaration.namespaceUri().toString()))
                : QString(" xmlns:%1=\"%2\"").arg(declaration.prefix(), Escape(declaration.namespaceUri().toString()));
    return text;
}

QString AttributesText(const QXmlStreamReader& reader, std::initializer_list<const char*> leaveOut)
{
    QString text = NamespacesText(reader);
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        bool left = false;
        for (const char* name : leaveOut)
            left = left || attribute.qualifiedName() == QLatin1String(name);
        if (!left)
            text += QString(" %1=\"%2\"").arg(attribute.qualifiedName(), Escape(attribute.value().toString()));
    }
    return text;
}

/// The 0-based column of a cell's reference, which must stand within a sheet.
int ReferencedColumn(QStringView text)
{
    const auto at = CellAt(text);
    if (!at)
        throw Beyond{
            QString("เซลล์ \"%1\" อยู่นอกแผ่นงาน (แผ่นงานของ Excel มีเซลล์ได้ตั้งแต่ A1 ถึง XFD1048576)").arg(text.left(32))};
    return at->first;
}

} // namespace

void Book::ReadWorkbook()
{
    // XML has no place for a zero byte, and the reader would miscount the places of what follows one.
    if (FindPart(WorkbookPart_)->contains('\0'))
        throw Error(Damaged.arg(WorkbookPart_));
    const QString xml = QString::fromUtf8(*FindPart(WorkbookPart_));
    const QByteArray* rels = FindPart(RelationshipsOf(WorkbookPart_));
    if (!rels)
        throw Error(Damaged.arg(WorkbookPart_));
    const Relationships relationships = ReadRelationships(*rels, WorkbookPart_, WorkbookPart_);
    QXmlStreamReader reader(xml);
    QString sheetId;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("sheet")) {
            SheetNames_ << reader.attributes().value("name").toString();
            if (SheetNames_.size() == 1) {
                const qint64 after = reader.characterOffset();
                // The reader stands just past the tag's '>'; a value holds no '<'.
                const qint64 before = xml.lastIndexOf('<', after - 1);
                WorkbookHead_ = xml.left(before);
                WorkbookTail_ = xml.mid(after);
                // The tag is written anew with its name changed; its namespaces go with it.
                SheetTagName_ = reader.qualifiedName().toString() + NamespacesText(reader);
                SheetTagEnd_ = xml.mid(before, after - before).endsWith("/>") ? "/>" : ">";
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    SheetTagAttributes_.emplace_back(attribute.qualifiedName().toString(),
                                                     attribute.value().toString());
                sheetId = reader.attributes().value(OfficeRelationships, "id").toString();
            }
        }
    }
    if (reader.hasError() || SheetNames_.isEmpty() || !relationships.ById.contains(sheetId))
        throw Error(Damaged.arg(WorkbookPart_));
    SheetPart_ = relationships.ById.at(sheetId);
    if (!FindPart(SheetPart_))
        throw Error(Damaged.arg(SheetPart_));
    QString strings = relationships.OfType("/sharedStrings");
    if (!FindPart(strings))
        strings.clear();
    CheckRoles(strings);
    if (!strings.isEmpty())
        ReadSharedTexts(strings);
}

void Book::ReadSharedTexts(const QString& part)
{
    if (Starts(*FindPart(part), "si", MaxSharedTexts) > MaxSharedTexts)
        throw Beyond{SharedTooMany()};
    QXmlStreamReader shared(*FindPart(part));
    QString text;
    int depth = 0;
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si"))
            text.clear(), depth = 1;
        else if (shared.isStartElement() && shared.name() == QLatin1String("rPh"))
            depth = 2; // a phonetic reading is no part of the text
        else if (shared.isEndElement() && shared.name() == QLatin1String("rPh"))
            depth = 1;
        else if (shared.isStartElement() && shared.name() == QLatin1String("t") && depth == 1)
            text += shared.readElementText();
        else if (shared.isEndElement() && shared.name() == QLatin1String("si")) {
            if (Shared_.size() == MaxSharedTexts)
                throw Beyond{SharedTooMany()};
            Shared_ << text, depth = 0;
        }
    }
    if (shared.hasError())
        throw Error(Damaged.arg(part));
}

/// Where the reading of the first sheet stands: the row and cell being read, and what was counted so far.
struct Book::SheetCursor {
    Row* InRow = nullptr; // the row being read, within the sheet's data
    int RowNumber = -1, Column = 0, NextColumn = 0;
    qint64 Rows = 0, Cells = 0;
    qint64 CellStart = 0;
    Cell Pending; // the cell being read
    QString Kind, Value, Inline;
    // A few styles serve every cell: each cell's name of its style is the one text.
    std::map<QString, QString> Styles;
};

void Book::StartRow(const QXmlStreamReader& reader, SheetCursor& at)
{
    const auto attributes = reader.attributes();
    if (++at.Rows > SheetRows)
        throw Beyond{RowsTooMany()};
    if (attributes.hasAttribute("r")) {
        bool number = false;
        const qint64 r = attributes.value("r").toLongLong(&number);
        if (!number || r < 1 || r > SheetRows)
            throw Beyond{QString("แถวที่ \"%1\" อยู่นอกแผ่นงาน (แผ่นงานของ Excel มีแถวที่ 1 ถึง %2)")
                             .arg(attributes.value("r").left(32))
                             .arg(Count(SheetRows))};
        at.RowNumber = int(r - 1);
    } else if (++at.RowNumber >= SheetRows) {
        throw Beyond{RowsTooMany()};
    }
    at.InRow = &Rows_[at.RowNumber];
    at.InRow->Attributes = AttributesText(reader, {"r", "spans"});
    at.NextColumn = 0;
}

void Book::StartCell(const QXmlStreamReader& reader, qint64 start, SheetCursor& at)
{
    const auto attributes = reader.attributes();
    if (++at.Cells > MaxCells)
        throw Beyond{CellsTooMany()};
    at.CellStart = start;
    if (attributes.hasAttribute("r"))
        at.Column = ReferencedColumn(attributes.value("r"));
    else if ((at.Column = at.NextColumn) >= SheetColumns)
        throw Beyond{QString("แถวที่ %1 มีเซลล์เกิน %2 คอลัมน์ ซึ่งมากกว่าที่แผ่นงานของ Excel มีได้")
                         .arg(at.RowNumber + 1)
                         .arg(Count(SheetColumns))};
    at.Kind = attributes.value("t").toString();
    const QString style = attributes.value("s").toString();
    at.Pending = Cell{-1, 0, {}, style.isEmpty() ? style : at.Styles.try_emplace(style, style).first->second};
    at.Value.clear();
    at.Inline.clear();
}

void Book::EndCell(qint64 end, SheetCursor& at)
{
    Cell& cell = at.Pending;
    cell.XmlAt = at.CellStart;
    cell.XmlSize = end - at.CellStart;
    if (at.Kind == QLatin1String("s")) {
        const int index = at.Value.toInt();
        cell.Text = index >= 0 && index < Shared_.size() ? Shared_[index] : QString();
    } else if (at.Kind == QLatin1String("inlineStr")) {
        cell.Text = at.Inline;
    } else {
        cell.Text = at.Value;
    }
    at.InRow->Cells[at.Column] = cell;
    at.NextColumn = at.Column + 1;
}

void Book::ReadSheet()
{
    const QByteArray& bytes = *FindPart(SheetPart_);
    CheckSheetBounds(bytes, SheetPart_);
    SheetText_ = QString::fromUtf8(bytes);
    const QString& xml = SheetText_;
    QXmlStreamReader reader(xml);
    bool inData = false, seenData = false;
    SheetCursor at;
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.name();
        if (reader.isStartElement()) {
            // The reader stands just past the tag's '>' (a text before it may have read on into it); a value holds
            // no '<'.
            const qint64 before = xml.lastIndexOf('<', reader.characterOffset() - 1);
            if (name == QLatin1String("sheetData") && !seenData) {
                SheetHead_ = xml.left(before);
                inData = seenData = true;
            } else if (!inData) {
                continue;
            } else if (name == QLatin1String("row")) {
                StartRow(reader, at);
            } else if (at.InRow && name == QLatin1String("c")) {
                StartCell(reader, before, at);
            } else if (name == QLatin1String("v")) {
                at.Value = reader.readElementText();
            } else if (name == QLatin1String("t")) {
                at.Inline += reader.readElementText();
            } else if (name == QLatin1String("rPh")) {
                reader.skipCurrentElement(); // a phonetic reading is no part of the text
            }
        } else if (reader.isEndElement() && inData) {
            if (name == QLatin1String("c") && at.InRow) {
                EndCell(reader.characterOffset(), at);
            } else if (name == QLatin1String("row")) {
                at.InRow = nullptr;
            } else if (name == QLatin1String("sheetData")) {
                SheetTail_ = xml.mid(reader.characterOffset());
                inData = false;
            }
        }
    }
    if (reader.hasError() || !seenData)
        throw Error(Damaged.arg(SheetPart_));
}

} // namespace pelorin::xlsx
