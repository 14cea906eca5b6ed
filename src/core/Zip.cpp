/*
 * Packs a single file into a zip archive and reads archives back through libzip, turning libzip's
 * failures into Error with a Thai message. Writing only queues work on the archive handle until
 * zip_close does it, and a failure after the archive is opened discards the handle and removes the
 * target. ZipReader owns one handle from construction to destruction, and the position of a name
 * in Names is the index its other methods take. Extract writes to a device that the caller has
 * opened and does not consult PointsOutside, so code that builds a path from an entry name must
 * ask that first.
 */
#include "core/Zip.h"

#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <limits>
#include <unistd.h>
#include <zip.h>

namespace pelorin {
namespace {

// libzip takes its paths as UTF-8 on Windows and as the locale's bytes elsewhere.
QByteArray NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString Describe(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    // The message may live inside the error struct, so it is copied into `text` before this frees
    // it.
    zip_error_fini(&error);
    return text;
}

// The error still belongs to its archive or entry, so call this before closing or discarding that
// owner.
QString Describe(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void Report(const Progress& progress, double done)
{
    // Rounds down and clamps: 0.256 gives 25, and 100 appears only once `done` reaches 1.
    if (progress)
        progress(qBound(0, int(done * 100), 100));
}

void OnProgress(zip_t*, double done, void* progress)
{
    Report(*static_cast<const Progress*>(progress), done);
}

/// The entry's directory record, which has its size. Throws Error.
zip_stat_t Stat(zip_t* archive, int index)
{
    // A successful call may still lack the size, hence the test of the valid bit as well.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw Error(QString("เกิดข้อผิดพลาดกับแฟ้มข้อมูล %1\n%2")
                        .arg(QString::fromUtf8(zip_get_name(archive, index, ZIP_FL_ENC_GUESS)),
                             Describe(zip_get_error(archive))));
    return stat;
}

} // namespace

Progress PartOf(const Progress& whole, int from, int to)
{
    if (!whole)
        return {};
    // With `from` 20 and `to` 60, 50 percent of the step reports 20 + 50 * 40 / 100 = 40. `whole`
    // is captured by copy, so the result may outlive the argument.
    return [whole, from, to](int percent) { whole(from + percent * (to - from) / 100); };
}

void WriteZip(const QString& path, const QString& name, const QString& source, const Progress& progress)
{
    int code = 0;
    zip_t* archive = zip_open(NativePath(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw Error(QString("ไม่สามารถสร้างแฟ้ม %1\n%2").arg(Shown(path), Describe(code)));

    // The reason is copied first, because zip_discard frees the archive that holds the error.
    const auto fail = [&](zip_error_t* error) {
        const QString reason = Describe(error);
        zip_discard(archive);
        QFile::remove(path);
        return Error(QString("ไม่สามารถบันทึกแฟ้ม %1\n%2").arg(Shown(path), reason));
    };
    zip_source_t* content = zip_source_file(archive, NativePath(source).constData(), 0, -1);
    if (!content)
        throw fail(zip_get_error(archive));
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8);
    // The archive takes over the source only when the add succeeds; until then it must be freed
    // here.
    if (index < 0) {
        zip_source_free(content);
        throw fail(zip_get_error(archive));
    }
    // Deflated at zlib's usual level, as other zip programs do: the library's own, the highest, takes nine times as
    // long on a school's database for an archive 4 % smaller.
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0)
        throw fail(zip_get_error(archive));
    // The archive keeps the address of `progress`, which stays valid because zip_close runs before
    // this function returns.
    if (progress)
        zip_register_progress_callback_with_state(archive, 0.01, OnProgress, nullptr, const_cast<Progress*>(&progress));
    // The content is read, deflated and written only here.
    if (zip_close(archive) != 0)
        throw fail(zip_get_error(archive));
    Report(progress, 1);
}

ZipReader::ZipReader(const QString& path) : Path_(path)
{
    int code = 0;
    // Opened through the one door: what is no plain file in the archive's place is said, never waited on.
    const int descriptor = OpenPlainDescriptor(path, std::numeric_limits<qint64>::max());
    // On success libzip takes over the descriptor; on failure it stays ours and is closed below,
    // since a throwing constructor runs no destructor.
    Archive_ = zip_fdopen(descriptor, ZIP_CHECKCONS, &code);
    if (Archive_)
        return;
    ::close(descriptor);
    // Codes not listed count as damage, among them ZIP_ER_INCONS from the consistency check.
    switch (code) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ: throw Error(QString("ไม่สามารถเปิดแฟ้ม %1\n%2").arg(Shown(path), Describe(code)));
    case ZIP_ER_NOZIP: throw Error(QString("แฟ้ม %1 ไม่ใช่แฟ้มสำรองข้อมูล (zip)").arg(Shown(path)));
    default: throw Error(QString("แฟ้มสำรองข้อมูล %1 เสียหาย\n%2").arg(Shown(path), Describe(code)));
    }
}

ZipReader::~ZipReader()
{
    zip_discard(Archive_);
}

QStringList ZipReader::Names() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(Archive_, 0);
    for (zip_int64_t index = 0; index < count; ++index)
        names << QString::fromUtf8(zip_get_name(Archive_, index, ZIP_FL_ENC_GUESS));
    return names;
}

quint64 ZipReader::DeclaredSize(int index) const
{
    return Stat(Archive_, index).size;
}

QDateTime ZipReader::Written(int index) const
{
    const zip_stat_t stat = Stat(Archive_, index);
    // Without the valid bit `mtime` means nothing, so an invalid QDateTime is returned instead.
    return stat.valid & ZIP_STAT_MTIME ? QDateTime::fromSecsSinceEpoch(stat.mtime) : QDateTime();
}

void ZipReader::Extract(int index, QIODevice& out, const Progress& progress) const
{
    const QString name = QString::fromUtf8(zip_get_name(Archive_, index, ZIP_FL_ENC_GUESS));
    const auto damaged = [&](const QString& reason) {
        return Error(QString("เกิดข้อผิดพลาดกับแฟ้มข้อมูล %1\n%2").arg(name, reason));
    };
    const zip_uint64_t declared = Stat(Archive_, index).size;
    zip_file_t* entry = zip_fopen_index(Archive_, index, 0);
    if (!entry)
        throw damaged(Describe(zip_get_error(Archive_)));

    QByteArray buffer(1 << 20, Qt::Uninitialized);
    zip_uint64_t done = 0;
    // Runs until a read returns 0, not until `done` reaches `declared`: libzip compares the CRC at
    // the end of the data and reports a mismatch as a failed read.
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), buffer.size());
        if (read < 0) {
            const QString reason = Describe(zip_file_get_error(entry));
            zip_fclose(entry);
            throw damaged(reason);
        }
        if (read == 0)
            break;
        // Tested before writing, which keeps `done` at or below `declared`, so the unsigned
        // subtraction cannot wrap. With 10 declared and 8 done, a read of 3 is refused.
        if (zip_uint64_t(read) > declared - done) {
            zip_fclose(entry);
            throw damaged(
                QString("ข้อมูลยาวกว่าขนาดที่แฟ้มสำรองระบุไว้ (%1 ไบต์) แฟ้มสำรองข้อมูลนี้จึงเสียหายหรือถูกแก้ไข").arg(declared));
        }
        // A short write counts as failure. Chunks written earlier stay in `out`, so the caller has
        // to drop them.
        if (out.write(buffer.constData(), read) != read) {
            zip_fclose(entry);
            throw Error(QString("ไม่สามารถเขียนแฟ้ม %1\n%2").arg(name, out.errorString()));
        }
        done += read;
        // An empty entry would otherwise divide by zero.
        if (declared > 0)
            Report(progress, double(done) / double(declared));
    }
    if (const int code = zip_fclose(entry); code != 0)
        throw damaged(Describe(code));
    Report(progress, 1);
}

bool PointsOutside(const QString& entryName)
{
    // Either separator, since the archive may come from Windows: "/x", "\x", "C:x", "a/../../x".
    if (entryName.startsWith('/') || entryName.startsWith('\\') || entryName.contains(':'))
        return true;
    // Only a whole part equal to ".." counts: "a/../b" is refused, "a..b/c" is not.
    return entryName.split(QRegularExpression("[/\\\\]")).contains("..");
}

} // namespace pelorin
