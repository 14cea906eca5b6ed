/*
 * Runs the current test a second time inside a private mount namespace, where a small tmpfs can
 * fill up without touching the real disk. The outer process first probes whether such a mount can
 * be had, then starts its own executable with a filter for that one test and judges its output. An
 * environment variable carries the folder to the inner process, where the same `Enter` finds it
 * and lets the test body go on.
 */
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace pelorin::test {
namespace {

const char* const Marker = "PELORIN_SMALL_DISK";

/// Runs `program` in a mount namespace of its own with a tmpfs of `kilobytes` over `folder`.
QStringList InNamespace(int kilobytes, const QString& folder, const QStringList& program)
{
    // The script sees the size as $1 and the folder as $2, so 64 gives `size=64k`, and `shift 2`
    // leaves just the program and its arguments. Through `exec` the program's exit code becomes
    // the shell's; 97 means that the mount failed.
    return QStringList{
               "--mount", "--propagation",
               "private", "sh",
               "-c",      R"(mount -t tmpfs -o "size=$1k" pelorin-small-disk "$2" || exit 97; shift 2; exec "$@")",
               "sh",      QString::number(kilobytes),
               folder} +
           program;
}

} // namespace

SmallDisk SmallDisk::Enter(int kilobytes)
{
    SmallDisk disk;
    if (const QString inside = qEnvironmentVariable(Marker); !inside.isEmpty()) {
        disk.At = Where::Inside;
        disk.Folder = inside;
        // Written on the disk that the test meant, or not at all.
        const QStorageInfo storage(inside);
        if (storage.rootPath() != inside || storage.fileSystemType() != "tmpfs") {
            ADD_FAILURE() << "the folder " << inside.toStdString() << " is no tmpfs of its own";
            disk.At = Where::Reported;
        }
        return disk;
    }
    const QTemporaryDir mountPoint;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // Mounting for `true` alone tells a machine that cannot mount, a skip, from a test that fails
    // on the small disk.
    probe.start("unshare", InNamespace(kilobytes, mountPoint.path(), {"true"}));
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        disk.Why = "no tmpfs in a mount namespace of its own can be had here (it needs root and unshare): " +
                   QString::fromLocal8Bit(probe.readAll()).trimmed() + probe.errorString();
        return disk;
    }
    disk.At = Where::Reported;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child only: it sends the child into the first branch above, which keeps it from
    // starting a further run.
    environment.insert(Marker, mountPoint.path());
    run.setProcessEnvironment(environment);
    run.start("unshare", InNamespace(kilobytes, mountPoint.path(),
                                     {QCoreApplication::applicationFilePath(),
                                      QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())}));
    const bool ended = run.waitForFinished(240000);
    const QByteArray output = run.readAll();
    // A filter that names no test, or a test that skips inside, ends well too: the one test must have passed.
    if (!ended || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
        !output.contains("[  PASSED  ] 1 test."))
        ADD_FAILURE() << "on a disk of " << kilobytes << " KB:\n" << output.toStdString();
    return disk;
}

void FillDisk(const QString& folder, qint64 left)
{
    QFile filler(folder + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const QByteArray block(512, 'f');
    // The file is unbuffered, so each block reaches the disk before the free space is asked again.
    // With `left` at 1000, another block goes in only while more than 1512 bytes are free.
    while (QStorageInfo(folder).bytesAvailable() > left + block.size())
        ASSERT_EQ(filler.write(block), block.size()) << filler.errorString().toStdString();
}

} // namespace pelorin::test
