#include "core/DataModule.h"

#include "core/Config.h"
#include "platform/base/Files.h"
#include "platform/data/DatabaseFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace pelorin {
namespace {

DataModule* Current = nullptr;

const char* const ParamSql = "SELECT * FROM SysMParam WHERE ParamID = :ParamID AND ParamIndex = :ParamIndex";

/// Why the file at `path` is no database to open, in the office's words; empty when it may be one. SQLite itself
/// takes an empty file, or one that only says it is empty, for a new database, and would open it.
QString DatabaseFileProblem(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    static const QByteArray Header("SQLite format 3\0", 16);
    // Opened before it is judged, and never waited on: a pipe in its place would hold the start, with no window,
    // until something wrote into it. A link is followed, as to a database shared from another folder.
    const PlainFileRead read = ReadPlainFile(path, Header.size(), true);
    switch (read.Found) {
    case PlainFileFound::Missing: return {};
    case PlainFileFound::NotPlain:
        return QString("%1 เป็น%2 ไม่ใช่แฟ้มฐานข้อมูล โปรแกรมจึงไม่เปิดอ่าน ให้เลือกแฟ้มฐานข้อมูล SQLite "
                       "หรือให้ผู้ดูแลเครื่องนำแฟ้มฐานข้อมูลมาไว้ที่นั่นแทน")
            .arg(shown, read.What);
    case PlainFileFound::CannotRead:
    case PlainFileFound::TooLarge: return QString("อ่านแฟ้มฐานข้อมูล %1 ไม่ได้: %2").arg(shown, read.What);
    case PlainFileFound::Read: break;
    }
    const QByteArray& start = read.Content;
    if (start.isEmpty())
        return QString("แฟ้ม %1 ว่างเปล่า ไม่ใช่ฐานข้อมูลของโปรแกรม ให้เลือกแฟ้มฐานข้อมูลที่ถูกต้อง "
                       "หรือลบแฟ้มนี้เพื่อให้โปรแกรมสร้างฐานข้อมูลใหม่")
            .arg(shown);
    if (start != Header)
        return QString("แฟ้ม %1 ไม่ใช่ฐานข้อมูล SQLite (อาจเป็นแฟ้มข้อความหรือแฟ้มของโปรแกรมอื่น) "
                       "ให้เลือกแฟ้มฐานข้อมูลที่ถูกต้อง")
            .arg(shown);
    return SideFilesProblem(path);
}

} // namespace

DataModule::DataModule(QString appDir) : Previous_(Current)
{
    State.AppDir = appDir.isEmpty() ? QDir::currentPath() : std::move(appDir);
    Current = this;
}

DataModule::~DataModule()
{
    Current = Previous_;
}

DataModule& DataModule::Instance()
{
    Q_ASSERT(Current);
    return *Current;
}

ConnectionSettings DataModule::ReadConfig()
{
    const DatabaseConfig config = pelorin::ReadConfig(State.AppDir);
    // Any other word once chose the server without a word said; a mistyped engine is now named instead.
    if (!config.IsFile() && config.Provider != DatabaseConfig::ServerProvider)
        throw DatabaseError(QString("Config.ini ระบุประเภทฐานข้อมูล (Provider) เป็น \"%1\" ซึ่งโปรแกรมไม่รู้จัก "
                                    "ให้เลือกประเภทฐานข้อมูลแล้วกดตกลง (MSAccess คือแฟ้ม SQLite, MSSQL คือ PostgreSQL Server)")
                                .arg(config.Provider));
    State.ServerEngine = !config.IsFile();
    if (config.IsFile()) {
        const DatabasePath path = ResolveDatabaseFile(State.AppDir, config.DatabaseFile);
        State.DatabaseFile = path.File;
        State.DatabaseDir = path.Dir;
    }
    return ConnectionSettingsOf(State.AppDir, config);
}

void DataModule::Open(const ConnectionSettings& settings)
{
    LastOpenError_.clear();
    try {
        if (settings.Provider == Engine::SQLite)
            if (const QString problem = DatabaseFileProblem(settings.Database); !problem.isEmpty())
                throw DatabaseError(problem);
        Db_.Open(settings);
    } catch (const DatabaseError& error) {
        LastOpenError_ = error.Message();
        throw;
    }
}

void DataModule::Reconnect()
{
    Db_.Close();
    try {
        Open(ReadConfig());
    } catch (const DatabaseError& error) {
        LastOpenError_ = error.Message();
        // Callers look at Db().IsOpen(); the reason stays in LastOpenError().
    }
}

void DataModule::Disconnect()
{
    Db_.Close();
}

// The services below fail quietly when their query cannot be run (a table missing, the connection closed): they
// give their neutral value, and what went wrong after the query ran goes on to the caller.

int DataModule::GetPermit(int moduleId)
{
    if (State.UserID == 1)
        return 2;
    try {
        const int level =
            Db_.Scalar("SELECT PermitID FROM SysTUserPermit WHERE UserID = :UserID AND ModuleID = :ModuleID",
                       {{"UserID", State.UserID}, {"ModuleID", moduleId}})
                .AsInt();
        // A number that is not a level gives nothing.
        return level >= 0 && level <= 3 ? level : 0;
    } catch (const DatabaseError&) {
        return 0;
    }
}

QString DataModule::GetParam(int paramId, int paramIndex)
{
    return Lookup(ParamSql, "ParamValue", {{"ParamID", paramId}, {"ParamIndex", paramIndex}});
}

void DataModule::SetParam(int paramId, int paramIndex, const QString& value, const QString& group, const QString& name)
{
    DataSet param(Db_, "QuerySys");
    param.SetSql(ParamSql);
    param.SetParameter("ParamID", paramId);
    param.SetParameter("ParamIndex", paramIndex);
    try {
        param.Open();
    } catch (const DatabaseError&) {
        return;
    }
    if (param.IsEmpty()) {
        param.Append();
        param.Set("ParamID", paramId);
        param.Set("ParamIndex", paramIndex);
        param.Set("ParamGroup", group);
        param.Set("ParamName", name);
    } else {
        param.Edit();
    }
    param.Set("ParamValue", value);
    param.Post();
}

QString DataModule::Lookup(const QString& sql, const QString& field, const NamedValues& parameters)
{
    Record row;
    try {
        row = Db_.First(sql, parameters);
    } catch (const DatabaseError&) {
        return {};
    }
    return row.IsBlank() ? QString() : row[field].AsString();
}

void DataModule::Stamp(DataSet& dataSet) const
{
    dataSet.Set("Version", VersionStamp());
    // Where a table's key is UserID (SysMUser), the one who changed the row is UpdateUserID.
    if (dataSet.HasField("UpdateUserID"))
        dataSet.Set("UpdateUserID", State.UserID);
    else if (dataSet.HasField("UserID"))
        dataSet.Set("UserID", State.UserID);
}

QString DataModule::VersionStamp()
{
    // A transfer stamps every row that it writes. The clock is cheap to read, the local time and its text are not (the
    // time zone's file is looked at again each time), so the text is made again only when the second changes.
    thread_local qint64 second = -1;
    thread_local QString text;
    if (const qint64 now = QDateTime::currentSecsSinceEpoch(); now != second) {
        second = now;
        text = QLocale::c().toString(QDateTime::fromSecsSinceEpoch(now), "yyyyMMddHHmmss");
    }
    return text;
}

} // namespace pelorin
