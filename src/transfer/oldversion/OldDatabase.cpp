/*
 * Opens an older database from a server, an Access file or an SQLite file, and gives the import
 * steps one table interface over it. The constructor either ends with readable tables that hold a
 * SysMConfig row or throws an Error worded for the user. ImportOldVersion opens the source, reads
 * it through and checks its tables before it starts the steps. An Error on that path is logged and
 * turned into an Abort, with nothing copied.
 */
#include "transfer/oldversion/OldDatabase.h"

#include "core/Transfer.h"
#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/TableSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelorin {

const QString CannotOpenOldDatabase = "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้";

QString OldDatabaseSource::Shown() const
{
    if (!IsServer())
        return QDir::toNativeSeparators(File);
    // Both names go in by one arg call, so a "%1" or "%2" inside a database name is not replaced
    // in turn.
    return QString("%1 บนเครื่อง %2").arg(Server.Database, Server.Server);
}

OldDatabase::OldDatabase(const OldDatabaseSource& source)
{
    const QString shown = source.Shown();
    if (source.IsServer()) {
        try {
            // Its rows are read in no order and copied, whatever its own order of texts; nothing is added to it.
            ConnectionSettings settings = source.Server;
            settings.CopySource = true;
            Connection_ = std::make_unique<Connection>(settings);
        } catch (const Error& error) {
            throw Error(QString("ติดต่อฐานข้อมูลเดิม %1 ไม่ได้ ให้ตรวจสอบชื่อเครื่อง ชื่อฐานข้อมูล ชื่อผู้ใช้ และรหัสผ่าน\n%2")
                            .arg(shown, error.Message()));
        }
        Tables_ = std::make_unique<ConnectionTables>(*Connection_);
    } else {
        // Missing and Other throw, so past the switch Tables_ is set.
        switch (KindOfPickedFile(source.File)) {
        case FileKind::Missing: throw Error(QString("ไม่พบแฟ้ม %1 ให้เลือกแฟ้มฐานข้อมูลเดิมที่มีอยู่").arg(shown));
        case FileKind::Other:
            throw Error(QString("แฟ้ม %1 ไม่ใช่ฐานข้อมูล Access หรือ SQLite ให้เลือกแฟ้มฐานข้อมูลของโปรแกรมรุ่นเดิม").arg(shown));
        case FileKind::Access:
            try {
                auto access = std::make_unique<AccessFile>(source.File);
                // Taken before the move, which empties the unique_ptr. Tables_ owns the object;
                // this pointer stays null for SQLite and servers, which is how CheckWhole knows to
                // skip them.
                Access_ = access.get();
                Tables_ = std::move(access);
            } catch (const Error& error) {
                throw Error(QString("อ่านแฟ้ม Access %1 ไม่ได้ แฟ้มอาจเสียหายหรือถูกเข้ารหัสไว้ ให้ซ่อมแฟ้มหรือถอดรหัสด้วย "
                                    "โปรแกรมที่สร้างแฟ้มนั้นก่อน แล้วลองใหม่\n%2")
                                .arg(shown, error.Message()));
            }
            break;
        case FileKind::SQLite:
            try {
                Connection_ = std::make_unique<Connection>(ConnectionSettings{.Database = source.File});
                Tables_ = std::make_unique<ConnectionTables>(*Connection_);
                // The result is dropped: the call forces a first read inside this try, so that its
                // Error gets the message about a damaged file.
                Tables_->Tables();
            } catch (const Error& error) {
                throw Error(QString("อ่านแฟ้ม %1 ไม่ได้ แฟ้มอาจเสียหาย\n%2").arg(shown, error.Message()));
            }
            break;
        }
    }
    bool known = false;
    try {
        // Has comes first, so a missing table is never counted. A SysMConfig with zero rows leaves
        // known false too.
        known = Tables_->Has("SysMConfig") && Tables_->Count("SysMConfig") > 0;
    } catch (const Error& error) {
        throw Error(QString("อ่านฐานข้อมูลเดิม %1 ไม่ได้\n%2").arg(shown, error.Message()));
    }
    if (!known)
        throw Error(QString("ฐานข้อมูล %1 ไม่ได้บอกรุ่นของตน (ไม่มีตาราง SysMConfig) จึงไม่ใช่ฐานข้อมูลของโปรแกรมรุ่นเดิมที่นำเข้าได้ "
                            "ให้เลือกฐานข้อมูลของโปรแกรมรุ่นเดิม")
                        .arg(shown));
}

void OldDatabase::CheckWhole()
{
    if (Access_)
        Access_->CheckEveryTable();
}

OldDatabase::~OldDatabase()
{
    // The tables read through the connection: they go first.
    Tables_.reset();
}

void ImportOldVersion(TransferContext& context, const OldDatabaseSource& source, ImportGroups groups)
{
    context.Progress.StepCount = OldVersionImport::StepCount;
    std::unique_ptr<OldDatabase> old;
    try {
        // Canonical paths resolve links and relative parts, so the program's own SQLite file is
        // recognised under another path, before it is opened as a source.
        const ConnectionSettings& target = context.Db.Settings();
        if (!source.IsServer() && target.Provider == Engine::SQLite &&
            QFileInfo(source.File).canonicalFilePath() == QFileInfo(target.Database).canonicalFilePath())
            throw Error(QString("แฟ้ม %1 คือฐานข้อมูลที่โปรแกรมใช้อยู่ ให้เลือกแฟ้มฐานข้อมูลของโปรแกรมรุ่นเดิม").arg(source.Shown()));
        old = std::make_unique<OldDatabase>(source);
        old->CheckWhole();
        CheckOldTables(old->Tables(), groups, source.Shown());
    } catch (const Error& error) {
        context.Progress.Log(error.Message() + "\nยังไม่ได้คัดลอกข้อมูลใด ๆ ฐานข้อมูลปัจจุบันไม่เปลี่ยนแปลง");
        context.Progress.SetStatus(CannotOpenOldDatabase);
        throw Abort();
    }
    // Outside the try, since the message there says that nothing was copied. The import reads
    // through old, which must live until Run returns.
    OldVersionImport(context, old->Tables(), groups).Run();
}

} // namespace pelorin
