#include "platform/workbook/Xlsx.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <optional>
#include <set>
#include <zip.h>

namespace pelorin::xlsx {
namespace {

// What a workbook may hold once inflated. The offices' lists of a whole school are a few megabytes of XML.
constexpr quint64 PartBytes = quint64(128) << 20;
constexpr quint64 WorkbookBytes = quint64(256) << 20;

const QString Damaged = "แฟ้ม %1 ไม่ใช่แฟ้ม Excel (.xlsx) ที่อ่านได้ หรือแฟ้มเสียหาย ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่";
const QString Refused = "แฟ้ม %1 เสียหาย จึงไม่ได้แก้ไขแฟ้มนี้: %2 ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่";

/// Why a part of the package cannot be taken as it stands; Load says so with the file's name.
struct Beyond {
    QString Reason;
};

QString Count(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

QString Escape(QString text)
{
    text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    // XML 1.0 has no place for the other control characters.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
    return text.replace('\r', "&#13;").replace('\n', "&#10;").replace('\t', "&#9;");
}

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

/// How many elements named `name`, with a namespace prefix or without, start in `xml`: counted up to one past
/// `most`, on the bytes as they stand, so that a part that holds more than a bound is refused before any of it is
/// held. A text holds no '<' of its own; what comes between the tags is not looked at.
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

/// Whether an XML part declares a document type, which no part of a workbook does: a declaration's entities could
/// make a few kilobytes of a part read as gigabytes. The part is read up to its first element only, a piece at a
/// time, so that a large part costs no more than its prolog.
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

/// A part's name that stays inside the package: no folder above it, no root, no drive.
bool Inside(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || (name.size() > 1 && name[1] == ':'))
        return false;
    for (const QString& segment : name.split(QRegularExpression(R"([/\\])")))
        if (segment == "..")
            return false;
    return true;
}

/// The part that `target` names, from the folder of the part whose relationships name it.
QString Resolve(const QString& from, const QString& target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    const QString folder = from.contains('/') ? from.left(from.lastIndexOf('/')) : QString();
    return QDir::cleanPath(folder.isEmpty() ? target : folder + "/" + target);
}

QString RelationshipsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

/// The targets of a relationships part by their id, and the first of a type ending in `type`.
struct Relationships {
    std::map<QString, QString> ById;
    QString OfType(const QString& type) const
    {
        for (const auto& [key, target] : Types)
            if (key.endsWith(type))
                return target;
        return {};
    }
    std::vector<std::pair<QString, QString>> Types;
};

Relationships ReadRelationships(const QByteArray& xml, const QString& owner, const QString& path)
{
    Relationships found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")) {
            const auto attributes = reader.attributes();
            const QString target = attributes.value("TargetMode") == QLatin1String("External")
                                       ? attributes.value("Target").toString()
                                       : Resolve(owner, attributes.value("Target").toString());
            found.ById[attributes.value("Id").toString()] = target;
            found.Types.emplace_back(attributes.value("Type").toString(), target);
        }
    }
    if (reader.hasError())
        throw Error(Damaged.arg(path));
    return found;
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

// A package is put together in memory, then written through QSaveFile: libzip writes into a buffer source.
QByteArray Zipped(const std::vector<std::pair<QString, QByteArray>>& parts, const QString& path)
{
    const QString failed = QString("สร้างแฟ้ม Excel %1 ไม่ได้: ").arg(QDir::toNativeSeparators(path));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        throw Error(failed + QString::fromUtf8(zip_error_strerror(&error)));
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        throw Error(failed + QString::fromUtf8(zip_error_strerror(&error)));
    }
    zip_source_keep(buffer);
    const auto fail = [&] {
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return Error(failed + text);
    };
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (!source)
            throw fail();
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw fail();
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(archive) != 0)
        throw fail();
    QByteArray bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        if (zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size())) != bytes.size())
            bytes.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (bytes.isEmpty())
        throw Error(failed + "อ่านข้อมูลที่บีบอัดไว้ไม่ได้");
    return bytes;
}

constexpr char Main[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char OfficeRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

QString ColumnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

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
    Book book{Loading{}};
    const QString shown = QDir::toNativeSeparators(path);
    try {
        book.ReadPackage(path);
        for (const auto& [name, content] : book.Parts_)
            if (DeclaresDocumentType(content))
                throw Beyond{QString("ส่วน \"%1\" ของแฟ้มมีการประกาศ DTD ซึ่งแฟ้ม Excel ไม่มี").arg(name)};
        const QByteArray* root = book.FindPart("_rels/.rels");
        if (!root)
            throw Error(Damaged.arg(path));
        book.WorkbookPart_ = ReadRelationships(*root, "", path).OfType("/officeDocument");
        if (book.WorkbookPart_.isEmpty() || !book.FindPart(book.WorkbookPart_))
            throw Error(Damaged.arg(path));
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

void Book::ReadPackage(const QString& path)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        if (code == ZIP_ER_NOENT)
            throw Error(QString("เปิดแฟ้ม %1 ไม่ได้ เพราะไม่มีแฟ้มนี้").arg(path));
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ)
            throw Error(QString("เปิดแฟ้ม %1 ไม่ได้ แฟ้มอาจถูกเปิดค้างไว้ในโปรแกรมอื่น หรือไม่มีสิทธิ์อ่าน ปิดแฟ้มนั้นแล้วลองใหม่").arg(path));
        throw Error(Damaged.arg(path));
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // What the parts say they inflate to, all of them before any is inflated: a small file of zeros that inflates to
    // gigabytes is refused as it stands.
    quint64 whole = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            zip_discard(archive);
            throw Error(Damaged.arg(path));
        }
        if (const QString name = QString::fromUtf8(stat.name); !Inside(name)) {
            zip_discard(archive);
            throw Beyond{QString("ส่วน \"%1\" ของแฟ้มมีชื่อที่ชี้ออกนอกแฟ้ม").arg(name)};
        }
        whole += stat.size;
        if (stat.size > PartBytes || whole > WorkbookBytes) {
            zip_discard(archive);
            throw Error(QString("แฟ้ม %1 เมื่อขยายออกจะใหญ่เกินกว่าที่โปรแกรมเปิดได้ (ไม่เกิน %2 MB ทั้งแฟ้ม และ %3 MB "
                                "ต่อส่วนของแฟ้ม) แฟ้มอาจเสียหาย จึงไม่ได้แก้ไขแฟ้มนี้: ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(WorkbookBytes >> 20)
                            .arg(PartBytes >> 20));
        }
    }
    std::set<QString> names;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_file_t* entry = nullptr;
        QByteArray content;
        bool read = zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
                    (entry = zip_fopen_index(archive, zip_uint64_t(index), 0)) != nullptr;
        const QString name = read ? QString::fromUtf8(stat.name) : QString();
        if (read) {
            content.resize(qsizetype(stat.size));
            read = zip_fread(entry, content.data(), stat.size) == zip_int64_t(stat.size);
            // The end is read too: there the part's checksum is compared, and a part longer than it says is found.
            char beyond = 0;
            const zip_int64_t after = read ? zip_fread(entry, &beyond, 1) : 0;
            const bool checksum = after < 0 && zip_error_code_zip(zip_file_get_error(entry)) == ZIP_ER_CRC;
            read = read && after == 0;
            zip_fclose(entry);
            if (checksum) {
                zip_discard(archive);
                throw Beyond{QString("ส่วน \"%1\" ของแฟ้มไม่ตรงกับค่าตรวจสอบ (CRC) ที่บันทึกไว้กับส่วนนั้น").arg(name)};
            }
        }
        if (!read) {
            zip_discard(archive);
            throw Error(Damaged.arg(path));
        }
        // Two parts of one name cannot both be meant, and the save could not write them back.
        if (!names.insert(name).second) {
            zip_discard(archive);
            throw Beyond{QString("ส่วน \"%1\" มีอยู่ในแฟ้มสองครั้ง").arg(name)};
        }
        Parts_.emplace_back(name, content);
    }
    zip_discard(archive);
}

const QByteArray* Book::FindPart(const QString& name) const
{
    for (const auto& [part, content] : Parts_)
        if (part == name)
            return &content;
    return nullptr;
}

QByteArray& Book::Part(const QString& name)
{
    for (auto& [part, content] : Parts_)
        if (part == name)
            return content;
    throw Error(Damaged.arg(name));
}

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
    if (!strings.isEmpty()) {
        if (Starts(*FindPart(strings), "si", MaxSharedTexts) > MaxSharedTexts)
            throw Beyond{SharedTooMany()};
        QXmlStreamReader shared(*FindPart(strings));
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
                    throw Beyond{
                        QString("มีข้อความที่ใช้ร่วมกันเกิน %1 รายการ ซึ่งมากกว่าที่โปรแกรมเปิดได้").arg(Count(MaxSharedTexts))};
                Shared_ << text, depth = 0;
            }
        }
        if (shared.hasError())
            throw Error(Damaged.arg(strings));
    }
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

namespace {

/// Refuses a sheet's XML that has more rows or cells than the bounds, counted on its bytes before any is held.
void CheckSheetBounds(const QByteArray& bytes, const QString& part)
{
    if (bytes.contains('\0'))
        throw Error(Damaged.arg(part));
    if (Starts(bytes, "row", SheetRows) > SheetRows)
        throw Beyond{RowsTooMany()};
    if (Starts(bytes, "c", MaxCells) > MaxCells)
        throw Beyond{CellsTooMany()};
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

QStringList Book::SheetNames() const
{
    return SheetNames_;
}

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
    if (row < 0 || row >= SheetRows || column < 0 || column >= SheetColumns)
        throw Error(QString("เขียนเซลล์ %1%2 ไม่ได้ เพราะอยู่นอกแผ่นงาน (แผ่นงานของ Excel มีเซลล์ได้ตั้งแต่ A1 ถึง XFD1048576)")
                        .arg(column >= 0 && column < SheetColumns ? ColumnName(column) : QString::number(column))
                        .arg(qint64(row) + 1));
    if (text.isEmpty()) {
        if (const auto found = Rows_.find(row); found != Rows_.end())
            found->second.Cells.erase(column);
        return;
    }
    Cell& cell = Rows_[row].Cells[column];
    cell.XmlAt = -1;
    cell.Text = text;
}

void Book::ClearColumns(const std::vector<int>& columns, int fromRow)
{
    for (auto at = Rows_.lower_bound(fromRow); at != Rows_.end(); ++at)
        for (int column : columns)
            at->second.Cells.erase(column);
}

int Book::RowCount() const
{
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
            if (cell.XmlAt >= 0) {
                data += QStringView(SheetText_).mid(cell.XmlAt, cell.XmlSize);
            } else {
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
    head.replace(dimension, QString("\\1A1:%1%2\"").arg(ColumnName(lastColumn)).arg(lastRow + 1));
    return (head + data + SheetTail_).toUtf8();
}

void Book::Save(const QString& path) const
{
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
        static const QRegularExpression reference(
            R"(<(?:\w+:)?(?:Relationship|Override)\b[^>]*calcChain\.xml"[^>]*/>)");
        for (auto& [part, content] : parts)
            if (part == "[Content_Types].xml" || part == RelationshipsOf(WorkbookPart_))
                content = QString::fromUtf8(content).remove(reference).toUtf8();
    }
    const QByteArray bytes = Zipped(parts, path);
    WriteFile(path, bytes);
}

} // namespace pelorin::xlsx
