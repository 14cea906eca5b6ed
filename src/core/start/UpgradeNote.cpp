#include "core/start/UpgradeNote.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "platform/data/DatabaseFile.h"
#include "platform/widgets/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace pelorin {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// Whether `path` is a plain file itself, not a link to one, nor a pipe or a folder: what an upgrade leaves.
bool PlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

/// A name of a file in `folder`, as the note holds it: a bare name, nothing that leads out of the folder.
QString InFolder(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == "." || name == "..")
        return {};
    return QDir(folder).absoluteFilePath(name);
}

/// Why the start makes nothing where `sign`, which shows that `databaseFile` has been upgraded (the database that
/// the note names, a kept copy, the new database beside it), is `what` and no plain file: it is never opened, nor
/// followed where it is a link, which may point anywhere; an upgrade leaves files of its own.
UpgradeNote StrangeSign(const QString& databaseFile, const QString& sign, const QString& what)
{
    return {.NewFile = sign,
            .Problem = QString("แฟ้ม %1 ซึ่งบอกว่าฐานข้อมูล %2 ถูกปรับปรุงรุ่นไปแล้ว เป็น%3 ไม่ใช่แฟ้มธรรมดา "
                               "โปรแกรมจึงไม่เปิดอ่าน และไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %2 "
                               "ให้ผู้ดูแลเครื่องย้ายแฟ้มจริงมาไว้ที่ %1 หรือให้ Config.ini ชี้ไปที่แฟ้มฐานข้อมูลที่จะใช้โดยตรง "
                               "แล้วเปิดโปรแกรมอีกครั้ง")
                           .arg(Shown(sign), Shown(databaseFile), what)};
}

bool IsDatabase(const QString& path)
{
    return !path.isEmpty() && PlainFile(path) && KindOfFile(path) == FileKind::SQLite;
}

/// Whether this login may read `path`: opened as ReadPlainFile opens, so that a pipe swapped in never holds the start.
bool Readable(const QString& path)
{
    return ReadPlainFile(path, 0).Found != PlainFileFound::CannotRead;
}

/// An upgrade that this login cannot follow: `file`, which shows it, is there but may not be read.
UpgradeNote CannotRead(const QString& databaseFile, const QString& file)
{
    const QString owner = FolderLock::OwnerOf(file);
    const QString me = FolderLock::ThisLogin();
    return {.NewFile = file,
            .Problem = QString("ฐานข้อมูล %1 ถูกปรับปรุงรุ่นไปแล้ว แต่ผู้ใช้ %2 อ่านแฟ้ม %3 ที่บอกการปรับปรุงนั้นไม่ได้ "
                               "(แฟ้มนั้นเป็นของผู้ใช้ %4) โปรแกรมจึงไม่ได้สร้างฐานข้อมูลใหม่ และไม่ได้ปรับปรุงรุ่นซ้ำ "
                               "ให้ผู้ใช้ %4 หรือผู้ดูแลเครื่องให้ผู้ใช้ %2 อ่านและเขียนแฟ้ม %3 ได้ แล้วเปิดโปรแกรมอีกครั้ง")
                           .arg(Shown(databaseFile), me, Shown(file), owner)};
}

/// Why the start makes nothing where the note beside `databaseFile`, which is gone, names no database that an
/// upgrade leaves (a file of another folder, an Access file, some other file): a new database in the old file's
/// place would split the school's work in two.
UpgradeNote StrangeNote(const QString& databaseFile, const QString& note, const QString& named)
{
    if (named.isEmpty())
        return {.Problem = QString("บันทึกการปรับปรุงรุ่น %1 ไม่ได้ระบุฐานข้อมูลที่ปรับปรุงแล้ว (แฟ้มอาจเสียหาย) "
                                   "โปรแกรมจึงไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %2 "
                                   "ให้ผู้ดูแลเครื่องตรวจหรือลบ %1 หรือให้ Config.ini ชี้ไปที่แฟ้มฐานข้อมูลที่จะใช้โดยตรง "
                                   "แล้วเปิดโปรแกรมอีกครั้ง")
                               .arg(Shown(note), Shown(databaseFile))};
    return {.Problem = QString("บันทึกการปรับปรุงรุ่น %1 ระบุแฟ้ม %3 ซึ่งไม่ใช่ฐานข้อมูลที่ปรับปรุงแล้วในโฟลเดอร์เดียวกัน "
                               "โปรแกรมจึงไม่เปิดแฟ้มนั้น และไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %2 "
                               "ให้ผู้ดูแลเครื่องตรวจหรือลบ %1 หรือให้ Config.ini ชี้ไปที่แฟ้มฐานข้อมูลที่จะใช้โดยตรง "
                               "แล้วเปิดโปรแกรมอีกครั้ง")
                           .arg(Shown(note), Shown(databaseFile), named)};
}

std::optional<UpgradeNote> ReadNote(const QString& databaseFile, bool gone)
{
    const QString path = UpgradeNotePath(databaseFile);
    // A pipe put in its place would hold the start until something writes into it. A note holds four short lines.
    constexpr qint64 NoteBytes = 64 * 1024;
    const PlainFileRead read = ReadPlainFile(path, NoteBytes + 1);
    if (read.Found == PlainFileFound::Missing)
        return std::nullopt;
    if (read.Found == PlainFileFound::NotPlain)
        return UpgradeNote{.Problem = QString("ในที่ของบันทึกการปรับปรุงรุ่น %1 มี%3 ซึ่งไม่ใช่แฟ้มธรรมดา "
                                              "โปรแกรมจึงไม่เปิดอ่าน และไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %2 "
                                              "ให้ผู้ดูแลเครื่องลบ %1 แล้วเปิดโปรแกรมอีกครั้ง")
                                          .arg(Shown(path), Shown(databaseFile), read.What)};
    if (read.Found == PlainFileFound::CannotRead)
        return CannotRead(databaseFile, path);
    const QString folder = QFileInfo(path).absolutePath();
    UpgradeNote note;
    QString named;
    for (const QString& line : QString::fromUtf8(read.Content).split('\n')) {
        const QString key = line.section('=', 0, 0);
        const QString value = line.section('=', 1);
        if (key == "new")
            note.NewFile = InFolder(folder, named = value);
        else if (key == "kept")
            note.KeptFile = InFolder(folder, value);
        else if (key == "machine")
            note.Machine = value;
        else if (key == "time")
            note.When = QDateTime::fromString(value, Qt::ISODate);
    }
    if (QFileInfo(note.KeptFile).isSymLink())
        note.KeptFile.clear();
    if (read.Content.size() > NoteBytes)
        named.clear();
    if (note.NewFile.isEmpty() || read.Content.size() > NoteBytes)
        return gone ? std::optional(StrangeNote(databaseFile, path, named)) : std::nullopt;
    const PlainFileRead file = ReadPlainFile(note.NewFile, 0);
    if (file.Found == PlainFileFound::NotPlain)
        return StrangeSign(databaseFile, note.NewFile, file.What);
    if (file.Found == PlainFileFound::CannotRead)
        return CannotRead(databaseFile, note.NewFile);
    if (!IsDatabase(note.NewFile))
        return gone && file.Found == PlainFileFound::Read
                   ? std::optional(StrangeNote(databaseFile, path, Shown(note.NewFile)))
                   : std::nullopt;
    return note;
}

/// The kept copy "DBB<14 digits>" of the same kind beside a file that is gone, the latest one, and the database that
/// the upgrade of that moment named: "<name>-<time>.sqlite", else "<name>.sqlite". A kept copy that this login may
/// not read counts by its name, with the database beside it.
std::optional<UpgradeNote> ReadFolder(const QString& databaseFile)
{
    const QFileInfo gone(databaseFile);
    const QString suffix = gone.suffix().isEmpty() ? QString() : "." + gone.suffix();
    const QRegularExpression kept("^DBB([0-9]{14})" + QRegularExpression::escape(suffix) + "$");
    const QRegularExpression upgraded("^" + QRegularExpression::escape(gone.completeBaseName()) +
                                      "(-[0-9]{14})?\\.sqlite$");
    // Every entry that may show the upgrade, links, pipes and folders too: a sign that is no plain file is named,
    // and nothing is made in the old file's place (a new database there would split the school's work in two).
    const QStringList entries =
        QDir(gone.absolutePath())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        const QString path = gone.dir().absoluteFilePath(name);
        if (path == gone.absoluteFilePath() || (!kept.match(name).hasMatch() && !upgraded.match(name).hasMatch()))
            continue;
        if (const PlainFileRead sign = ReadPlainFile(path, 0); sign.Found == PlainFileFound::NotPlain)
            return StrangeSign(databaseFile, path, sign.What);
    }
    QStringList stamps;
    for (const QString& name : entries)
        if (const auto match = kept.match(name);
            match.hasMatch() &&
            (!Readable(gone.dir().filePath(name)) || KindOfFile(gone.dir().filePath(name)) != FileKind::Other))
            stamps << match.captured(1);
    if (stamps.isEmpty())
        return std::nullopt;
    std::sort(stamps.begin(), stamps.end());
    const QString stamp = stamps.last();
    for (const QString& name :
         {gone.completeBaseName() + "-" + stamp + ".sqlite", gone.completeBaseName() + ".sqlite"}) {
        const QString file = gone.dir().absoluteFilePath(name);
        if (file == gone.absoluteFilePath() || !PlainFile(file))
            continue;
        if (!Readable(file))
            return CannotRead(databaseFile, file);
        if (IsDatabase(file))
            return UpgradeNote{.NewFile = file,
                               .KeptFile = gone.dir().absoluteFilePath("DBB" + stamp + suffix),
                               .When = QDateTime::fromString(stamp, "yyyyMMddHHmmss")};
    }
    return std::nullopt;
}

QString WhoAndWhen(const UpgradeNote& upgrade)
{
    QString said = upgrade.Machine.isEmpty() ? QString("จากเครื่องอื่นหรือโปรแกรมอีกชุดหนึ่ง")
                                             : QString("จากโปรแกรมบนเครื่อง %1").arg(upgrade.Machine);
    if (upgrade.When.isValid()) {
        const QDateTime local = upgrade.When.toLocalTime();
        said += QString(" เมื่อวันที่ %1/%2/%3 เวลา %4\u00a0น.")
                    .arg(local.date().day())
                    .arg(local.date().month())
                    .arg(local.date().year() + 543)
                    .arg(local.toString("HH:mm"));
    }
    return said;
}

} // namespace

QString LinkedFile(const QString& path)
{
    // Followed as the system follows a name, to its 40th link: a longer chain, or one that leads round in a circle,
    // is no file of the system's either, and is left as it was named, for the start to say what it is.
    constexpr int LinksFollowed = 40;
    const QString named = QFileInfo(path).absoluteFilePath();
    QString file = named;
    for (int step = 0; step < LinksFollowed && QFileInfo(file).isSymLink(); ++step)
        file = QFileInfo(file).symLinkTarget();
    return QFileInfo(file).isSymLink() ? named : file;
}

QString UpgradeNotePath(const QString& oldFile)
{
    return oldFile + ".upgraded-to";
}

QString WriteUpgradeNote(const QString& oldFile, const UpgradeNote& note)
{
    const QString text = QString("new=%1\nkept=%2\nmachine=%3\ntime=%4\n")
                             .arg(QFileInfo(note.NewFile).fileName(), QFileInfo(note.KeptFile).fileName(), note.Machine,
                                  note.When.toString(Qt::ISODate));
    // Given before it takes its place: the other logins are never shown a note that they may not read.
    return WriteFileWithAccessOf(UpgradeNotePath(oldFile), text.toUtf8(), oldFile);
}

std::optional<UpgradeNote> FindUpgrade(const QString& databaseFile)
{
    // A link is read where it points: the note lies beside the shared file, which the link names once it is gone.
    const QString file = LinkedFile(databaseFile);
    // An Access file that is still there is the school's until its note says otherwise.
    const bool there = QFileInfo::exists(file) || QFileInfo(file).isSymLink();
    if (auto note = ReadNote(file, !there))
        return note;
    if (there)
        return std::nullopt;
    return ReadFolder(file);
}

QString GoneLinkTarget(const QString& databaseFile)
{
    if (!QFileInfo(databaseFile).isSymLink() || QFileInfo::exists(databaseFile))
        return {};
    // Links that lead round in a circle, or further than the system follows, reach no file that is gone.
    if (const PlainFileRead read = ReadPlainFile(databaseFile, 0, true);
        read.Found == PlainFileFound::NotPlain && !read.LinkToNothing)
        return QString("แฟ้ม %1 เป็น%2 โปรแกรมจึงเปิดฐานข้อมูลนี้ไม่ได้ และไม่ได้สร้างฐานข้อมูลใหม่ "
                       "ให้เลือกแฟ้มฐานข้อมูลที่จะใช้ หรือแก้ลิงก์ให้ชี้ไปที่แฟ้มที่มีอยู่")
            .arg(Shown(databaseFile), read.What);
    return QString("แฟ้ม %1 เป็นลิงก์ไปยังแฟ้ม %2 ซึ่งไม่มีแล้ว (ถูกย้าย เปลี่ยนชื่อ หรือลบไป) "
                   "และโฟลเดอร์ของแฟ้มนั้นไม่มีบันทึกว่าฐานข้อมูลถูกปรับปรุงรุ่นไปเป็นแฟ้มใด โปรแกรมจึงไม่ได้สร้างฐานข้อมูลใหม่ "
                   "ให้เลือกแฟ้มฐานข้อมูลที่จะใช้ หรือแก้ลิงก์ให้ชี้ไปที่แฟ้มที่มีอยู่")
        .arg(Shown(databaseFile), Shown(LinkedFile(databaseFile)));
}

bool OfferUpgradedDatabase(DataModule& dm, const QString& databaseFile, const UpgradeNote& upgrade)
{
    const QString kept = upgrade.KeptFile.isEmpty() || !QFileInfo::exists(upgrade.KeptFile)
                             ? QString()
                             : QString(" (ฐานข้อมูลเดิมเก็บไว้ที่ %1)").arg(Shown(upgrade.KeptFile));
    const QString question =
        QString("ฐานข้อมูล %1 ที่ Config.ini ของโปรแกรมนี้ระบุ ถูกปรับปรุงรุ่นไปแล้ว%2 ฐานข้อมูลที่ปรับปรุงแล้วคือ %3%4 "
                "ซึ่งทุกเครื่องที่ใช้ฐานข้อมูลนี้ร่วมกันควรใช้แฟ้มเดียวกัน\n\nให้โปรแกรมนี้ใช้ฐานข้อมูล %3 "
                "และแก้ Config.ini ของโปรแกรมนี้ให้ชี้ไปที่แฟ้มนั้นหรือไม่")
            .arg(Shown(databaseFile), WhoAndWhen(upgrade), Shown(upgrade.NewFile), kept);
    if (ShowMessage(nullptr, {.Kind = UserMessage::Tone::Question,
                              .Title = "ฐานข้อมูลถูกปรับปรุงรุ่นแล้ว",
                              .Text = question,
                              .Buttons = {"ใช้ฐานข้อมูลนี้", "ไม่ใช้"},
                              .Name = "FormDialogUpgradedElsewhere"}) != 0)
        return false;
    // Config.ini changes in this one key, named as it named the old file: by its name alone, or by its path.
    const QString appDir = dm.State.AppDir;
    const DatabaseConfig read = ReadConfig(appDir);
    // A link's file lies in another folder, which the name alone does not reach.
    const bool bare = !read.DatabaseFile.contains('/') && !read.DatabaseFile.contains('\\') &&
                      QFileInfo(upgrade.NewFile).absolutePath() == QFileInfo(databaseFile).absolutePath();
    DatabaseConfig config = read;
    config.DatabaseFile = bare ? QFileInfo(upgrade.NewFile).fileName() : Shown(upgrade.NewFile);
    WriteConfigChanges(appDir, read, config);
    return true;
}

QString UpgradedDatabaseRefused(const QString& databaseFile, const UpgradeNote& upgrade)
{
    QString said = QString("ไม่ได้สร้างฐานข้อมูลใหม่แทน %1 และไม่ได้ปรับปรุงรุ่นซ้ำ เพราะฐานข้อมูลนี้ถูกปรับปรุงรุ่นเป็น %2 %3 แล้ว "
                           "ให้เลือกฐานข้อมูลที่จะใช้")
                       .arg(Shown(databaseFile), Shown(upgrade.NewFile), WhoAndWhen(upgrade));
    if (const QString note = UpgradeNotePath(LinkedFile(databaseFile)); QFileInfo::exists(note))
        said += QString(" ถ้าจะใช้แฟ้ม %1 ต่อจริง ให้ลบแฟ้ม %2 ก่อน").arg(Shown(databaseFile), Shown(note));
    return said;
}

} // namespace pelorin
