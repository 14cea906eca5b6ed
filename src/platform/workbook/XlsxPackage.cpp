#include "platform/workbook/XlsxParts.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <set>
#include <unistd.h>
#include <zip.h>

// The package: its parts read whole out of the file, found by name and by their relationships, and put together again
// for a save.

namespace pelorin::xlsx {
namespace {

/// The part that `target` names, from the folder of the part whose relationships name it.
QString Resolve(const QString& from, const QString& target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    const QString folder = from.contains('/') ? from.left(from.lastIndexOf('/')) : QString();
    return QDir::cleanPath(folder.isEmpty() ? target : folder + "/" + target);
}

} // namespace

QString RelationshipsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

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

void Book::ReadPackage(const QString& path)
{
    int code = 0;
    // Opened through the one door: a pipe or a device picked as the workbook is said, never waited on.
    const int descriptor = OpenPlainDescriptor(path);
    zip_t* archive = zip_fdopen(descriptor, 0, &code);
    if (!archive) {
        ::close(descriptor);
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

} // namespace pelorin::xlsx
