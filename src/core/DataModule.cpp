#include "core/DataModule.h"

#include "core/Config.h"
#include "platform/base/Windows874.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace pelorin {
namespace {

DataModule* Current = nullptr;

const char* const ParamSql = "SELECT * FROM SysMParam WHERE ParamID = :ParamID AND ParamIndex = :ParamIndex";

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
        Db_.Open(settings);
    } catch (const DatabaseError& error) {
        LastOpenError_ = error.Message();
        throw;
    }
}

void DataModule::Reconnect()
{
    Db_.Close();
    const ConnectionSettings settings = ReadConfig();
    try {
        Open(settings);
    } catch (const DatabaseError&) {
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

QString DataModule::PasswordDigest(const QString& password)
{
    const QByteArray digest = QCryptographicHash::hash(ToWindows874(password), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().left(10));
}

QString DataModule::VersionStamp()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), "yyyyMMddHHmmss");
}

} // namespace pelorin
