#include "platform/base/Files.h"

#include "platform/base/Error.h"
#include "support/AccessList.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <map>
#include <set>

#ifdef Q_OS_LINUX
#include <acl/libacl.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/acl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

TEST(SafeFileNames, StayOneFileInTheirFolderAndReadable)
{
    const struct {
        const char* Name;
        const char* Safe;
    } cases[] = {
        {"ท21101.2_ม.1.1.xls", "ท21101.2_ม.1.1.xls"},
        // A room or group named with the school's separator.
        {"ท21101.2_ม.1/2.xls", "ท21101.2_ม.1-2.xls"},
        // Separators gone, the dots between them name no folder.
        {"ท21101.2_../../etc.xls", "ท21101.2_..-..-etc.xls"},
        {"../ท21101.xls", "-ท21101.xls"},
        {"..ห้อง\\ฟ้า:1.xls", "ห้อง-ฟ้า-1.xls"},
        {"a*b?c\"d<e>f|g\th.xls", "a-b-c-d-e-f-g-h.xls"},
        // Names that would be a folder, or nothing at all.
        {"..", "-"},
        {".", "-"},
        {"", "-"},
        {" ท11101. ", "ท11101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.Name), c.Safe) << c.Name;
}

TEST(SafeFileNames, TooLongForTheFileSystemAreCutAtAWholeLetterAndStayApart)
{
    const QTemporaryDir folder;
    // A room of fifty Thai letters, each with its mark: three bytes each, 300 in all.
    const QString room = QString("ห้อง").repeated(25);
    const QString names[] = {
        "ท21101.2_ม.1." + room + "(ครูเอ สกุล).xls",
        "ท21101.2_ม.1." + room + "(ครูบี สกุล).xls",
        "ท21101.2_ม.1." + room + room + room + ".xls",
        "ท21101.2_ม.1." + room + " . . . . . .xls",
    };
    std::set<QString> made;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GT(name.toUtf8().size(), 255);
        const QString safe = SafeFileName(name);
        EXPECT_LE(safe.toUtf8().size(), 240);
        EXPECT_TRUE(safe.startsWith("ท21101.2_ม.1.ห้อง"));
        EXPECT_TRUE(safe.endsWith(".xls"));
        // The cut falls between letters: no vowel or tone mark is parted from its consonant.
        const QString kept = safe.left(safe.lastIndexOf('~'));
        ASSERT_TRUE(name.startsWith(kept));
        EXPECT_FALSE(name[kept.size()].isMark());
        EXPECT_FALSE(kept.endsWith('.') || kept.endsWith(' '));
        // The same name gives the same file.
        EXPECT_EQ(SafeFileName(name), safe);
        EXPECT_NO_THROW(WriteFile(folder.filePath(safe), "x"));
        made.insert(safe);
    }
    EXPECT_EQ(made.size(), std::size(names));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), qsizetype(std::size(names)));
}

TEST(FileSuffixes, ReplaceTheExtensionUnlessItIsAlreadyTheOne)
{
    EXPECT_EQ(WithSuffix("/tmp/a.txt", "xls"), "/tmp/a.xls");
    EXPECT_EQ(WithSuffix("/tmp/a.b.txt", "xls"), "/tmp/a.b.xls");
    EXPECT_EQ(WithSuffix("/tmp/a.XLS", "xls"), "/tmp/a.XLS");
    EXPECT_EQ(WithSuffix("/tmp/a", "xls"), "/tmp/a.xls");
    EXPECT_EQ(WithSuffix("/tmp/ม.1/a", "xls"), "/tmp/ม.1/a.xls");
}

// A file its owner marked read-only stays as it was, and the failure says so in Thai; the folder's rights alone would
// let the new one take its place.
// A move to a name that must stay free: a file that has the name by then is never written over (nor a link that
// points nowhere), and the moved file keeps its own name until its move goes.
void MoveToAFreeNameOnly()
{
    const QTemporaryDir folder;
    const QString from = folder.filePath("new.sqlite");
    const QString to = folder.filePath("school.sqlite");
    WriteFile(from, "the new database");
    WriteFile(to, "the school's own file");
    EXPECT_FALSE(MoveToFreeName(from, to));
    EXPECT_EQ(ReadFile(from), "the new database");
    EXPECT_EQ(ReadFile(to), "the school's own file");

    ASSERT_TRUE(QFile::remove(to));
    ASSERT_TRUE(QFile::link(folder.filePath("gone.sqlite"), to));
    EXPECT_FALSE(MoveToFreeName(from, to));
    EXPECT_EQ(ReadFile(from), "the new database");
    EXPECT_EQ(QFileInfo(to).symLinkTarget(), folder.filePath("gone.sqlite"));

    ASSERT_TRUE(QFile::remove(to));
    EXPECT_TRUE(MoveToFreeName(from, to));
    EXPECT_EQ(ReadFile(to), "the new database");
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_THROW(MoveToFreeName(folder.filePath("none.sqlite"), folder.filePath("other.sqlite")), Error);
}

TEST(FilesMoved, ToAFreeNameNeverWriteOverAFileThatHasIt)
{
    MoveToAFreeNameOnly();
}

#ifdef Q_OS_LINUX
/// Makes this process's system calls `calls` fail with their error, as an older kernel, a share or a stick without
/// them answers. The filter stays with the process to its end.
void Refuse(const std::vector<std::pair<long, int>>& calls)
{
    std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const auto& [call, error] : calls) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (__u32(error) & SECCOMP_RET_DATA)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{.len = static_cast<unsigned short>(program.size()), .filter = program.data()};
    ASSERT_EQ(::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    ASSERT_EQ(::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0) << std::strerror(errno);
}

/// The ways a system may lack the one-step move that never replaces, each tried in a process of its own: the same
/// test, run again with the way's name in PELORIN_MOVE_WITHOUT.
const std::map<std::string, std::vector<std::pair<long, int>>> Without = {
    // An older kernel: the link and the unlink, as on the systems that have no such move at all.
    {"an older kernel", {{SYS_renameat2, ENOSYS}}},
    // A share that knows no such move.
    {"a share", {{SYS_renameat2, EINVAL}}},
    // A stick of a file system without links either: a look just before a plain rename.
    {"a stick", {{SYS_renameat2, EINVAL}, {SYS_link, EPERM}, {SYS_linkat, EPERM}}},
};

TEST(FilesMoved, ToAFreeNameTheOtherWaysWhereTheSystemLacksTheOneStepMove)
{
    if (const QString way = qEnvironmentVariable("PELORIN_MOVE_WITHOUT"); !way.isEmpty()) {
        Refuse(Without.at(way.toStdString()));
        // The refusal holds: the move in one step is not what runs below.
        EXPECT_EQ(::syscall(SYS_renameat2, AT_FDCWD, "/nonexistent/a", AT_FDCWD, "/nonexistent/b", RENAME_NOREPLACE),
                  -1);
        EXPECT_EQ(errno, Without.at(way.toStdString()).front().second);
        MoveToAFreeNameOnly();
        return;
    }
    for (const auto& [way, calls] : Without) {
        SCOPED_TRACE(way);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELORIN_MOVE_WITHOUT", QString::fromStdString(way));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=FilesMoved.ToAFreeNameTheOtherWaysWhereTheSystemLacksTheOneStepMove"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
    }
}
#endif

TEST(WrittenFiles, AFileMarkedReadOnlyIsNotWrittenOver)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("ผลการเรียน.csv");
    WriteFile(path, "earlier");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    try {
        WriteFile(path, "later");
        ADD_FAILURE() << "written over";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(),
                    testing::StartsWith("บันทึกแฟ้ม ผลการเรียน.csv ในโฟลเดอร์ " +
                                        QDir::toNativeSeparators(folder.path()).toStdString() + " ไม่ได้ แฟ้มเดิมยังอยู่ครบ"));
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("(แฟ้มนี้ตั้งไว้ให้อ่านได้อย่างเดียว)"));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1)
        << "no work folder is left";
}

TEST(WrittenFiles, OnAFullDiskLeaveTheEarlierFileWholeAndSaySo)
{
    ON_SMALL_DISK(disk, 64);
    const QString path = disk + "/ผลการเรียน.csv";
    const QByteArray earlier(6000, 'e');
    WriteFile(path, earlier);
    // Less than fills the buffers, so that the disk refuses it only as they are written out; and more than they
    // hold, which a write takes only in part.
    for (const qsizetype size : {qsizetype(3000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        test::FillDisk(disk, 1024);
        try {
            WriteFile(path, QByteArray(size, 'n'));
            ADD_FAILURE() << "a file that did not fit was written";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith("บันทึกแฟ้ม ผลการเรียน.csv ในโฟลเดอร์ " + disk + " ไม่ได้ แฟ้มเดิมยังอยู่ครบ"))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().endsWith("(No space left on device)")) << error.Message().toStdString();
        }
        EXPECT_EQ(ReadFile(path), earlier);
        // Nothing of the new file stays behind.
        EXPECT_EQ(QDir(disk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList({"filler", "ผลการเรียน.csv"}));
        QFile::remove(disk + "/filler");
    }
    // With room again, the new file takes the place of the old.
    WriteFile(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
}

TEST(WrittenFiles, TakeTheEarlierFilesModeAndSweepWhatAKilledSaveLeft)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("GRADE57.txt");
    WriteFile(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // What a save killed on its way leaves: its work folder, locked by nobody, with the half-written file.
    const QString left = folder.filePath("GRADE57.txt.pelorin-save-k1lled00");
    ASSERT_TRUE(QDir().mkdir(left));
    WriteFile(left + "/GRADE57.txt", "half");
    WriteFile(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"GRADE57.txt"});
}

#ifdef Q_OS_LINUX
// A login that is not in the earlier file's group writes it over in a folder that gives its own group to what is made
// in it (setgid): the new file is of the folder's group, which must get nothing of what the earlier file's group
// had. The mode is the earlier file's without the group's bits, and what could not be given is said.
TEST(WrittenFiles, WhereTheGroupCannotBeGivenItsBitsGoAndItIsSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays a login outside the file's group, which needs root";
    constexpr uid_t Nobody = 65534;
    constexpr gid_t Staff = 50, Users = 100;
    const QTemporaryDir folder;
    const QByteArray dir = QFile::encodeName(folder.path());
    ASSERT_EQ(::chown(dir.constData(), Nobody, Staff), 0);
    ASSERT_EQ(::chmod(dir.constData(), 02770), 0);
    const QString path = folder.filePath("GRADE57.txt");
    WriteFile(path, "old");
    const QByteArray file = QFile::encodeName(path);
    ASSERT_EQ(::chown(file.constData(), Nobody, Users), 0);
    ASSERT_EQ(::chmod(file.constData(), 0660), 0);

    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The login nobody, in no group but its own, and a umask that would give the group everything.
        ::close(said[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::umask(0);
        QByteArray undone;
        try {
            undone = WriteFile(path, "new").toUtf8();
        } catch (const Error& error) {
            undone = "thrown: " + error.Message().toUtf8();
        }
        const bool written = ::write(said[1], undone.constData(), size_t(undone.size())) == undone.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(said[1]);
    QByteArray undone;
    char buffer[4096];
    for (ssize_t read; (read = ::read(said[0], buffer, sizeof buffer)) > 0;)
        undone.append(buffer, read);
    ::close(said[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(ReadFile(path), "new");
    struct stat made {};
    ASSERT_EQ(::stat(file.constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0600u);
    EXPECT_EQ(made.st_gid, Staff);
    EXPECT_EQ(made.st_uid, Nobody);
    EXPECT_THAT(undone.toStdString(),
                testing::HasSubstr("ให้แฟ้มเป็นของกลุ่ม users ไม่ได้ (Operation not permitted) กลุ่มของแฟ้มใหม่จึงไม่ได้สิทธิ์ใด"));
    EXPECT_THAT(undone.toStdString(), testing::HasSubstr(path.toStdString()));
}

// In a folder that gives its group to what is made in it (setgid) and names another login in its default access
// list, under a umask that takes the group's and the others' bits, a file written over and a copy both have the mode,
// group and list of the file they come from: no more, no less.
TEST(WrittenFiles, AndCopiesTakeTheAccessOfTheirFileWhateverTheFolderAndUmaskGive)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives files to other groups, which needs root";
    constexpr gid_t Staff = 50, Users = 100;
    const QTemporaryDir folder;
    const QByteArray dir = QFile::encodeName(folder.path());
    const QString earlier = folder.filePath("GRADE57.txt");
    WriteFile(earlier, "old");
    const QByteArray file = QFile::encodeName(earlier);
    ASSERT_EQ(::chown(file.constData(), 0, Users), 0);
    ASSERT_EQ(::chmod(file.constData(), 0640), 0);
    ASSERT_EQ(::chown(dir.constData(), 0, Staff), 0);
    ASSERT_EQ(::chmod(dir.constData(), 02775), 0);
    const auto set = test::SetAccessList(dir, ACL_TYPE_DEFAULT, "u::rwx,g::rwx,o::---,u:1234:rwx,m::rwx");
    if (set == test::AccessListSet::NotKept)
        GTEST_SKIP() << "the folder's disk keeps no access lists";
    ASSERT_EQ(set, test::AccessListSet::Set);

    const mode_t umask = ::umask(077);
    const QString undone = WriteFile(earlier, "new");
    const QString copy = folder.filePath("GRADE57-copy.txt");
    CopyToNewFile(earlier, copy);
    ::umask(umask);
    EXPECT_EQ(undone, "");
    for (const QString& path : {earlier, copy}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray name = QFile::encodeName(path);
        struct stat made {};
        ASSERT_EQ(::stat(name.constData(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, 0640u);
        EXPECT_EQ(made.st_gid, Users);
        EXPECT_EQ(::acl_extended_file(name.constData()), 0) << "the folder's list stayed on the file";
        EXPECT_EQ(ReadFile(path), "new");
    }
}
#endif

} // namespace
} // namespace pelorin
