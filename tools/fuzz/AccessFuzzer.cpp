// Feeds the Access reader damaged files under the address sanitizer: every input must end in rows or in an Error,
// never in a crash, a leak or a hang of this process, whatever libmdb does in the reader. Built and run by run.sh in
// this folder, not by the build.
//
// The first byte chooses what the rest is: 0 a whole file, read through the reader program as the imports read it;
// 1 the reader's replies themselves (its table list, then scans and checks in turn), as a reader that went wrong
// might send them.
// The reader runs under the sanitizers too, and ends with the exit code 77 when they find a fault in its own code:
// that is a finding as much as a fault here.

#include "platform/access/AccessFile.h"
#include "platform/access/ReaderReplies.h"
#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace pelorin;

namespace {

void ReadFile(const QByteArray& bytes)
{
    static const QString path = QDir::current().filePath(QString("access-fuzz-%1.mdb").arg(getpid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    try {
        AccessFile access(path);
        for (const QString& table : access.Tables()) {
            (void)access.Count(table);
            access.Scan(table, [](const Record& row) { (void)row.Values().size(); });
        }
        access.CheckEveryTable();
    } catch (const Error& error) {
        // The expected end of a damaged file, unless the reader's own code is at fault.
        if (error.Message().contains("รหัส 77")) {
            std::fprintf(stderr, "%s\n", error.what());
            std::abort();
        }
    }
}

void ReadReplies(const QByteArray& bytes)
{
    qsizetype at = 0;
    ReaderReplies replies(
        [&](char* data, qsizetype size) {
            if (at >= bytes.size())
                throw Error("ends");
            const qsizetype taken = std::min(size, bytes.size() - at);
            std::copy_n(bytes.constData() + at, taken, data);
            at += taken;
            return taken;
        },
        "fuzz.mdb");
    try {
        replies.TableList();
        for (;;) {
            replies.Rows("Table", [](const Record& row) { (void)row.Values().size(); });
            replies.Checked();
        }
    } catch (const Error&) {
        // Every stream ends so, sooner or later.
    }
}

} // namespace

// The reader's sanitizers report with their own exit code, and leave the library's own calls of memcpy and the
// like unchecked: what libmdb does wrong ends the reader, as in the program, and is no finding.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ASAN_OPTIONS",
           "exitcode=77:replace_intrin=0:replace_str=0:intercept_strlen=0:intercept_strchr=0:intercept_strndup=0:"
           "detect_leaks=0",
           1);
    setenv("UBSAN_OPTIONS", "exitcode=77:halt_on_error=1:print_stacktrace=1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 1)
        ReadReplies(input);
    else
        ReadFile(input);
    return 0;
}
