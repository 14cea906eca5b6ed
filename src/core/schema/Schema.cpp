#include "core/schema/Schema.h"

#include "platform/base/Files.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <set>

namespace pelorin {
namespace {

// In the order they run: the first rows, views and places need the tables.
const char* const Scripts[] = {"tables", "rows", "views", "places"};

/// Removes what an interrupted build may have left. A journal left beside a new file would otherwise be played
/// back into it.
void RemoveBuilding(const QString& path)
{
    for (const QString& each : {path, path + "-journal"})
        if (QFileInfo::exists(each) && !QFile::remove(each))
            throw Error(QString("ไม่สามารถลบแฟ้ม %1").arg(QDir::toNativeSeparators(each)));
}

void CreateFile(const QString& path, const QString& script)
{
    if (QFileInfo::exists(path))
        throw Error(QString("ไม่สามารถสร้างฐานข้อมูลใหม่ เพราะมีแฟ้ม %1 อยู่แล้ว").arg(QDir::toNativeSeparators(path)));
    // Said of the file chosen, before the working file beside it is tried, whose failure would speak of room and
    // rights.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw Error(QString("สร้างฐานข้อมูลใหม่ไม่ได้ เพราะไม่พบโฟลเดอร์ %1 ที่จะเก็บแฟ้ม %2 ที่เลือกไว้ "
                            "ให้สร้างโฟลเดอร์นี้ก่อน หรือเลือกแฟ้มในโฟลเดอร์ที่มีอยู่ แล้วลองอีกครั้ง")
                        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)),
                    {QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)});
    const QString building = path + ".new";
    RemoveBuilding(building);
    auto cleanUp = qScopeGuard([&] {
        try {
            RemoveBuilding(building);
        } catch (const Error& error) {
            // The failure that brought us here is the one to report; this one only leaves a spare file.
            qWarning("%s", qPrintable(error.Message()));
        }
    });
    // The file holds the users' password digests and every student's record.
    CreateOwnerOnlyFile(building);
    {
        Connection connection({.Database = building});
        FillDatabase(connection, script);
    }
    // Another copy of the program may have made the school's file meanwhile: that one is never written over.
    if (!MoveToFreeName(building, path))
        throw Error(QString("ไม่สามารถสร้างฐานข้อมูลใหม่ เพราะมีแฟ้ม %1 อยู่แล้ว").arg(QDir::toNativeSeparators(path)));
    cleanUp.dismiss();
}

void CreateOnServer(const ConnectionSettings& settings, const QString& script)
{
    Connection connection(settings);
    const Value tables =
        connection.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()");
    if (tables.AsInt() > 0)
        throw Error(QString("ไม่สามารถสร้างฐานข้อมูลใหม่ เพราะฐานข้อมูล %1 มีตารางอยู่แล้ว").arg(settings.Database));
    FillDatabase(connection, script);
}

} // namespace

QString NewDatabaseScript()
{
    QString script;
    for (const char* name : Scripts)
        script += QString::fromUtf8(ReadFile(QString(":/database/%1.sql").arg(name))) + ";\n";
    return script;
}

void CreateDatabase(const ConnectionSettings& settings, const QString& script)
{
    if (settings.Provider == Engine::SQLite)
        CreateFile(settings.Database, script);
    else
        CreateOnServer(settings, script);
}

namespace {

/// A view's or an index's name and the statement that makes it.
struct Definition {
    QString Name;
    QString Statement;
};

/// The statements of a script of database/ ("tables", "views"), in their order in it, as SplitScript splits it: the
/// build splits them once (schema-split), and a start only reads them.
QStringList StatementsOf(const char* script)
{
    const QByteArray stored = ReadFile(QString(":/statements/%1").arg(script));
    QDataStream stream(stored);
    stream.setVersion(QDataStream::Qt_6_4);
    QStringList statements;
    stream >> statements;
    if (stream.status() != QDataStream::Ok)
        throw Error(QString("คำสั่งของโครงสร้างฐานข้อมูล (%1) ในโปรแกรมเสียหาย ให้ติดตั้งโปรแกรมใหม่").arg(script));
    return statements;
}

/// The statements of a script of database/ that begin with `words` ("CREATE VIEW"), in their order in it.
std::vector<Definition> DefinitionsIn(const char* script, const char* words)
{
    const QRegularExpression name(QString(R"(^\s*%1\s+(\w+))").arg(QString(words).replace(' ', R"(\s+)")),
                                  QRegularExpression::CaseInsensitiveOption);
    std::vector<Definition> definitions;
    for (const QString& statement : StatementsOf(script))
        if (const auto match = name.match(statement); match.hasMatch())
            definitions.push_back({match.captured(1), statement});
    return definitions;
}

/// The program's views, in the order they are made: a view reads those above it.
std::vector<Definition> ProgramViews()
{
    return DefinitionsIn("views", "CREATE VIEW");
}

QString Digest(const QString& statement)
{
    return QCryptographicHash::hash(statement.simplified().toUtf8(), QCryptographicHash::Sha1).toHex();
}

/// On the server each view carries the digest of the text it was made from, so that a later program knows it.
void MarkViews(Connection& connection, const std::vector<Definition>& views)
{
    for (const Definition& view : views)
        connection.ExecuteScript(QString("COMMENT ON VIEW %1 IS '%2'").arg(view.Name, Digest(view.Statement)));
}

bool ViewsAreTheProgramsOwn(Connection& connection, const std::vector<Definition>& views)
{
    std::map<QString, QString> found;
    if (connection.Provider() == Engine::SQLite) {
        for (const Record& row : connection.Select("SELECT name, sql FROM sqlite_master WHERE type = 'view'"))
            found[row["name"].AsString().toLower()] = row["sql"].AsString().simplified();
    } else {
        for (const Record& row :
             connection.Select("SELECT c.relname AS name, obj_description(c.oid, 'pg_class') AS digest FROM pg_class c "
                               "WHERE c.relkind = 'v' AND c.relnamespace = to_regnamespace(current_schema())"))
            found[row["name"].AsString().toLower()] = row["digest"].AsString();
    }
    if (found.size() != views.size())
        return false;
    for (const Definition& view : views) {
        const auto each = found.find(view.Name.toLower());
        const QString expected = connection.Provider() == Engine::SQLite
                                     ? TranslateDefinition(Engine::SQLite, view.Statement).simplified()
                                     : Digest(view.Statement);
        if (each == found.end() || each->second != expected)
            return false;
    }
    return true;
}

void UpdateViews(Connection& connection)
{
    const std::vector<Definition> views = ProgramViews();
    if (ViewsAreTheProgramsOwn(connection, views))
        return;
    QStringList existing;
    const QString sql = connection.Provider() == Engine::SQLite
                            ? "SELECT name FROM sqlite_master WHERE type = 'view'"
                            : "SELECT c.relname AS name FROM pg_class c WHERE c.relkind = 'v' "
                              "AND c.relnamespace = to_regnamespace(current_schema())";
    for (const Record& row : connection.Select(sql))
        existing << row["name"].AsString();
    connection.Transaction([&] {
        // The names are the database's own and the program's.
        for (const QString& name : existing)
            connection.ExecuteScript(QString("DROP VIEW IF EXISTS %1%2")
                                         .arg(name, connection.Provider() == Engine::SQLite ? "" : " CASCADE"));
        for (const Definition& view : views)
            connection.ExecuteScript(view.Statement);
        if (connection.Provider() == Engine::PostgreSQL)
            MarkViews(connection, views);
    });
}

/// Indexes that an earlier build made and a wider one of the program's now does the work of.
const char* const RetiredIndexes[] = {"RegTTranscript_Person"};

/// The program's indexes that serve searches only, by name. Unique ones are left out: an earlier file may hold
/// rows that such an index would refuse, and those are for the user to mend, not for the start-up to stop on.
std::vector<Definition> ProgramIndexes()
{
    return DefinitionsIn("tables", "CREATE INDEX");
}

/// Makes the program's search indexes that the database lacks, and drops the retired ones, so that a database
/// of an earlier build reads as fast as a new one. Building an index over a large school's results takes a few
/// seconds, once.
void UpdateIndexes(Connection& connection)
{
    std::set<QString> existing;
    const QString sql = connection.Provider() == Engine::SQLite
                            ? "SELECT name FROM sqlite_master WHERE type = 'index'"
                            : "SELECT indexname AS name FROM pg_indexes WHERE schemaname = current_schema()";
    for (const Record& row : connection.Select(sql))
        existing.insert(row["name"].AsString().toLower());
    std::vector<QString> missing;
    std::set<QString> tables;
    const QRegularExpression table(R"(\bON\s+(\w+))", QRegularExpression::CaseInsensitiveOption);
    for (const Definition& index : ProgramIndexes())
        if (!existing.contains(index.Name.toLower())) {
            missing.push_back(index.Statement);
            tables.insert(table.match(index.Statement).captured(1));
        }
    std::vector<QString> retired;
    for (const char* name : RetiredIndexes)
        if (existing.contains(QString(name).toLower()))
            retired.push_back(name);
    if (missing.empty() && retired.empty())
        return;
    connection.Transaction([&] {
        for (const QString& statement : missing)
            connection.ExecuteScript(statement);
        // The server plans by an index over an expression only once it has the expression's statistics, which it
        // gathers with the table's; a school's tables are analysed while they fill, a table of an earlier build
        // not before it changes a good deal. SQLite keeps no statistics in our files and plans without them.
        // The tables' names are the program's own.
        if (connection.Provider() == Engine::PostgreSQL)
            for (const QString& name : tables)
                connection.ExecuteScript("ANALYZE " + name);
        // The names are the program's own.
        for (const QString& name : retired)
            connection.ExecuteScript("DROP INDEX IF EXISTS " + name);
    });
}

/// Earlier files held ten characters of password; SQLite keeps the limit as a check in the table's text, which it
/// lets the program rewrite in place: the rows stay as they are, and the table reads as the program's own.
void WidenPasswordColumn(Connection& connection)
{
    const QString stored =
        connection.Scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'SysMUser'").AsString();
    // Only such a file needs the table's text of the script, which is read and split for it alone.
    if (stored.isEmpty() || !stored.contains("length(UserPassword) <= 10"))
        return;
    QString table;
    for (const QString& statement : StatementsOf("tables"))
        if (statement.simplified().startsWith("CREATE TABLE SysMUser "))
            table = TranslateDefinition(Engine::SQLite, statement).trimmed();
    if (table.isEmpty())
        return;
    const int version = connection.Scalar("PRAGMA schema_version").AsInt();
    connection.Transaction([&] {
        connection.ExecuteScript("PRAGMA writable_schema = ON");
        connection.Execute("UPDATE sqlite_master SET sql = :Table WHERE type = 'table' AND name = 'SysMUser'",
                           {{"Table", table}});
        connection.ExecuteScript(QString("PRAGMA schema_version = %1").arg(version + 1));
        connection.ExecuteScript("PRAGMA writable_schema = OFF");
        const QString check = connection.Scalar("PRAGMA integrity_check").AsString();
        if (check != "ok")
            throw DatabaseError("ขยายช่องรหัสผ่านของตาราง SysMUser ไม่สำเร็จ (" + check + ")");
    });
}

/// What a SQLite file keeps in its header's user version once its indexes and views are found to be the program's:
/// a digest of the program's tables and views scripts and of the file's schema cookie, which SQLite changes with
/// every change of the schema, whoever makes it. A file whose mark is still the one it would be now has had nothing
/// changed since it was checked, and is not checked again: a start does not read, split and compare the scripts.
int SchemaMark(qint64 cookie)
{
    static const QByteArray scripts = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char* name : {"tables", "views"})
            hash.addData(ReadFile(QString(":/database/%1.sql").arg(name)));
        return hash.result();
    }();
    const QByteArray digest = QCryptographicHash::hash(scripts + QByteArray::number(cookie), QCryptographicHash::Sha1);
    // Positive and never 0, the version of a file that no program has marked.
    const quint32 mark = quint32(uchar(digest[0])) << 24 | quint32(uchar(digest[1])) << 16 |
                         quint32(uchar(digest[2])) << 8 | quint32(uchar(digest[3]));
    return int(mark & 0x7fffffff) | 1;
}

qint64 SchemaCookie(Connection& connection)
{
    return connection.Scalar("PRAGMA schema_version").AsInt64();
}

} // namespace

void FillDatabase(Connection& connection, const QString& script)
{
    connection.Transaction([&] {
        connection.ExecuteScript(script);
        if (connection.Provider() == Engine::PostgreSQL && script == NewDatabaseScript())
            MarkViews(connection, ProgramViews());
    });
}

bool SchemaIsMarkedCurrent(Connection& connection)
{
    return connection.Provider() == Engine::SQLite &&
           connection.Scalar("PRAGMA user_version").AsInt() == SchemaMark(SchemaCookie(connection));
}

void UpdateSchema(Connection& connection)
{
    const bool sqlite = connection.Provider() == Engine::SQLite;
    if (SchemaIsMarkedCurrent(connection))
        return;
    if (sqlite)
        WidenPasswordColumn(connection);
    UpdateIndexes(connection);
    UpdateViews(connection);
    // A file that cannot be written is checked again at its next opening, as before there was a mark.
    if (sqlite && QFileInfo(connection.Settings().Database).isWritable())
        connection.ExecuteScript(QString("PRAGMA user_version = %1").arg(SchemaMark(SchemaCookie(connection))));
}

std::optional<int> ReadDatabaseVersion(Connection& connection)
{
    try {
        return connection.Scalar("SELECT DatabaseVersion FROM SysMConfig").AsInt();
    } catch (const DatabaseError&) {
        // No such table: this is no database of ours, or one too old to say, and the caller treats it as neither.
        return std::nullopt;
    }
}

} // namespace pelorin
