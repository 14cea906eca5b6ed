// The workbook stream lives in a compound file, the small file system of old office documents.

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/workbook/Biff.h"
#include "platform/workbook/Bytes.h"

#include <QDir>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>

namespace pelorin::xls {
namespace {

// Drops the one reference that the library's constructor handed over. unique_ptr does not run its
// deleter on null, so the result of a failed constructor can be wrapped first and tested
// afterwards.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

// Larger than any workbook a school keeps; a stream that says it is bigger is damaged.
constexpr gsf_off_t LargestStream = 512 << 20;

void StartLibrary()
{
    static const bool started = (gsf_init(), true);
    (void)started;
}

QString Shown(const QString& path)
{
    return path.isEmpty() ? QString("ที่เลือก") : QDir::toNativeSeparators(path);
}

QByteArray StreamOf(const QByteArray& file, const QString& path)
{
    StartLibrary();
    // The input borrows file's buffer, FALSE telling it not to free it, so file has to outlive
    // input, folder and stream. As locals these go in reverse order, the stream first.
    const Owned<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()), gsf_off_t(file.size()), FALSE));
    GError* error = nullptr;
    const Owned<GsfInfile> folder(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!folder) {
        if (file.startsWith("PK\x03\x04"))
            throw Error(QString("แฟ้ม %1 เป็นสมุดงาน Excel แบบใหม่ (.xlsx) ให้บันทึกเป็นแบบ Excel 97-2003 (.xls) ก่อน")
                            .arg(Shown(path)));
        throw Error(QString("แฟ้ม %1 ไม่ใช่สมุดงาน Excel 97-2003 (.xls)").arg(Shown(path)));
    }
    // Excel 97 names the stream "Workbook", Excel 5.0 and 95 "Book"; some writers use capitals.
    Owned<GsfInput> stream;
    for (int i = 0; i < gsf_infile_num_children(folder.get()) && !stream; ++i) {
        const QString name = QString::fromUtf8(gsf_infile_name_by_index(folder.get(), i));
        if (name.compare("Workbook", Qt::CaseInsensitive) == 0 || name.compare("Book", Qt::CaseInsensitive) == 0)
            stream.reset(gsf_infile_child_by_index(folder.get(), i));
    }
    if (!stream)
        throw Error(QString("แฟ้ม %1 ไม่มีสมุดงาน Excel อยู่ข้างใน").arg(Shown(path)));
    const gsf_off_t size = gsf_input_size(stream.get());
    QByteArray bytes;
    // Zero, negative and oversized lengths skip the read and leave bytes empty, as a failed read
    // does, so a single test below reports them all as damage. The limit is checked before resize,
    // so that a damaged length cannot ask for that much memory.
    if (size > 0 && size <= LargestStream) {
        bytes.resize(qsizetype(size));
        if (!gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data())))
            bytes.clear();
    }
    if (bytes.isEmpty())
        throw Error(QString("สมุดงาน %1 เสียหายหรือไม่ครบถ้วน อ่านไม่ได้").arg(Shown(path)));
    return bytes;
}

Workbook Parse(const QByteArray& file, const QString& path)
{
    // Damaged is the reader's internal signal; it becomes here the Error that names the file. The
    // Errors of StreamOf pass through with their own texts.
    try {
        return ReadStream(StreamOf(file, path));
    } catch (const Damaged&) {
        throw Error(QString("สมุดงาน %1 เสียหายหรือไม่ครบถ้วน อ่านไม่ได้").arg(Shown(path)));
    }
}

} // namespace

QByteArray Workbook::ToBytes() const
{
    QByteArray stream = WriteStream(*this);
    // Excel refuses a workbook stream small enough to be kept among the compound file's short streams.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');

    StartLibrary();
    const Owned<GsfOutput> sink(gsf_output_memory_new());
    {
        // The inner block lets go of child and folder before sink is read. The child is closed
        // ahead of its folder, since the folder writes its directory on closing, and && stops at
        // the first failure.
        const Owned<GsfOutfile> folder(gsf_outfile_msole_new(sink.get()));
        const Owned<GsfOutput> child(gsf_outfile_new_child(folder.get(), "Workbook", FALSE));
        const bool written =
            gsf_output_write(child.get(), size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData())) &&
            gsf_output_close(child.get()) && gsf_output_close(GSF_OUTPUT(folder.get()));
        if (!written)
            throw Error("สร้างสมุดงานไม่สำเร็จ");
    }
    // Copies the bytes, because the buffer belongs to sink and goes with it on return.
    return QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()))),
                      qsizetype(gsf_output_size(sink.get())));
}

Workbook Workbook::FromBytes(const QByteArray& file)
{
    // With an empty path, Shown puts a general word in the messages where the file name would
    // stand.
    return Parse(file, QString());
}

void Workbook::Save(const QString& path) const
{
    // ToBytes finishes before WriteFile is entered, so a workbook that cannot be built throws
    // without touching the file at path.
    WriteFile(path, ToBytes());
}

Workbook Workbook::Load(const QString& path)
{
    return Parse(ReadFile(path), path);
}

} // namespace pelorin::xls
