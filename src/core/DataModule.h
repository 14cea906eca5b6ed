#pragma once

#include "core/webservice/Endpoints.h"
#include "platform/data/DataSet.h"

#include <QDate>
#include <QMutex>
#include <QStringList>
#include <memory>

namespace pelorin {

/// What the start-up works out once and every screen reads: the signed-in user, the school, the current year.
struct RunState {
    /// The current directory at start: Config.ini, the Fonts folder and kept files are here.
    QString AppDir;
    /// The server engine is in use (the settings' "MSSQL"), rather than the file.
    bool ServerEngine = false;
    QString DatabaseFile;
    QString DatabaseDir;

    /// 0 before the login, -1 after a login left without a sign-in. User 1 has every right.
    int UserID = 0;
    QString UserLogin;
    /// The old digest of the password typed at the login, as the web service wants it; kept in memory only.
    QString UserPassword;
    /// The teacher that the user is, -1 when none.
    int PersonID = 0;

    QString SchoolCode;
    /// Prefix and name.
    QString SchoolName;
    /// Written between class and room.
    QString Spliter;
    int GenderSorting = 0;
    /// Buddhist era.
    int AcademicYear = 0;
    int TermID = 0;
    QDate PermitDate;

    QString WebServiceURL;
    /// Built from WebServiceURL at start-up, and again once the upload finds the school's address changed since.
    Endpoints WebServiceEndpoints;
    /// The service at WebServiceURL knew the signed-in user: the person lookups and the upload may use it.
    bool WebServiceVerified = false;
    /// The start-up's question to the service has not been answered yet.
    bool WebServiceChecking = false;
    /// Why the service did not verify the user, in the registrar's words; empty when it did or none is set.
    QString WebServiceProblem;
    /// Held while the question goes; its answer is taken only while this is the one held.
    std::shared_ptr<void> WebServiceCheck;
    bool CardReaderReady = false;
};

/// The program's one connection and the services that many screens share. It lives for the whole run, on the
/// user-interface thread; a worker opens a connection of its own from Db().Settings().
class DataModule {
public:
    /// The newest instance is the one that Instance() gives; main() makes one, a test as many as it needs.
    explicit DataModule(QString appDir = {});
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    static DataModule& Instance();

    Connection& Db() { return Db_; }
    RunState State;

    /// Reads Config.ini afresh into the engine fields of State and returns what to open. Throws Error, and
    /// DatabaseError for a provider that is neither of the two.
    ConnectionSettings ReadConfig();
    /// Closes, reads Config.ini and opens again. A failure to open is not reported: callers ask Db().IsOpen(),
    /// and LastOpenError() says why.
    void Reconnect();
    void Disconnect();
    const QString& LastOpenError() const { return LastOpenError_; }
    /// Opens with settings read by ReadConfig; throws DatabaseError, also for a file that is no SQLite database
    /// (empty, a text), which the engine would take for a new one.
    void Open(const ConnectionSettings& settings);

    /// The signed-in user's level on a module code: 0 none, 1 read only, 2 full, 3 a teacher's own groups (read only
    /// on a screen that has none); user 1 has 2 on every code, and any other stored number is 0.
    int GetPermit(int moduleId);
    /// A value of SysMParam, empty when there is none or the table cannot be read.
    QString GetParam(int paramId, int paramIndex);
    /// Group and name are written only when the row is new. Nothing is stored when the table cannot be read.
    void SetParam(int paramId, int paramIndex, const QString& value, const QString& group, const QString& name);
    /// The text of `field` in the first row of the query, empty when there is none.
    QString Lookup(const QString& sql, const QString& field, const NamedValues& parameters = {});

    /// Sets Version to now ("YYYYMMDDHHNNSS", Christian era) and the user column (UserID, or UpdateUserID where the
    /// table names it so) of the pending row. The editing screens call it from BeforePost.
    void Stamp(DataSet& dataSet) const;

    /// Now as "YYYYMMDDHHNNSS", local time, Christian era.
    static QString VersionStamp();

private:
    Connection Db_;
    QString LastOpenError_;
    DataModule* Previous_ = nullptr;
};

inline DataModule& Dm()
{
    return DataModule::Instance();
}

} // namespace pelorin
