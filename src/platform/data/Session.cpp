#include "platform/data/Session.h"

#include "platform/base/Files.h"
#include "platform/base/Memory.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/ThaiCollation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

namespace pelorin {
namespace {

constexpr size_t MostPrepared = 200;

QVariant ToVariant(const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Integer: return value.AsInt64();
    case Value::Kind::Float: return value.AsFloat();
    // Qt would write its null byte array and its null string as NULL.
    case Value::Kind::Blob: return value.AsBytes().isNull() ? QByteArray("") : value.AsBytes();
    default: return value.AsString().isNull() ? QString("") : value.AsString();
    }
}

Value FromVariant(const QVariant& variant, bool mayBeDate)
{
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return variant.toLongLong();
    case QMetaType::Double: return variant.toDouble();
    case QMetaType::QDate: return variant.toDate();
    case QMetaType::QByteArray: return variant.toByteArray();
    }
    const QString text = variant.toString();
    const QDate date = mayBeDate && text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    return date.isValid() ? Value(date) : Value(text);
}

/// A statement refused by the machine rather than by the data, in the office's words, naming the file or the
/// server; empty for any other. `opening` is the connection's first contact, when nothing was being saved.
QString Cause(Engine engine, const QSqlError& error, const QString& where, bool opening)
{
    const QString code = error.nativeErrorCode();
    const QString unsaved = opening ? QString() : QString(" ข้อมูลที่กำลังบันทึกยังไม่ถูกบันทึก");
    if (engine == Engine::SQLite) {
        // The primary result code, whatever the extended code in the bits above.
        switch (code.toInt() & 0xff) {
        case 8: // SQLITE_READONLY
            return QString("แฟ้มฐานข้อมูล %1 อ่านได้อย่างเดียว เขียนไม่ได้%2 "
                           "ให้ตรวจว่าผู้ใช้เครื่องนี้มีสิทธิ์เขียนแฟ้มนี้และโฟลเดอร์ของแฟ้ม")
                .arg(where, unsaved);
        case 13: // SQLITE_FULL
            return QString("ดิสก์ที่เก็บแฟ้มฐานข้อมูล %1 เต็ม%2 ให้ลบแฟ้มที่ไม่ใช้ออกจากดิสก์นั้นแล้วบันทึกอีกครั้ง").arg(where, unsaved);
        case 10: // SQLITE_IOERR: the file, or its journal, could not be read or written.
            return QString("อ่านหรือเขียนแฟ้มฐานข้อมูล %1 ไม่ได้ ดิสก์อาจเต็มหรือเขียนไม่ได้%2").arg(where, unsaved);
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return QString("แฟ้ม %1 เสียหาย หรือไม่ใช่ฐานข้อมูล SQLite ให้เลือกแฟ้มฐานข้อมูลอื่น หรือนำฐานข้อมูลสำรองกลับมาใช้")
                .arg(where);
        case 14: // SQLITE_CANTOPEN
            return QString("เปิดแฟ้มฐานข้อมูล %1 ไม่ได้").arg(where);
        }
        return {};
    }
    // SQLSTATE class 08 is a lost connection; 57P01 to 57P03 a server that is stopping or not yet started.
    if (error.type() == QSqlError::ConnectionError || code.startsWith("08") || code.startsWith("57P"))
        return opening ? QString("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล %1 ไม่ได้ ให้ตรวจชื่อเครื่อง ชื่อฐานข้อมูล ผู้ใช้และรหัสผ่าน "
                                 "และว่าเซิร์ฟเวอร์เปิดอยู่")
                             .arg(where)
                       : QString("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล %1 ไม่ได้%2").arg(where, unsaved);
    if (code == "53100")
        return QString("ดิสก์ของเซิร์ฟเวอร์ฐานข้อมูล %1 เต็ม%2").arg(where, unsaved);
    if (code == "25006")
        return QString("ฐานข้อมูล %1 บนเซิร์ฟเวอร์เปิดให้อ่านได้อย่างเดียว%2").arg(where, unsaved);
    return {};
}

} // namespace

Connection::Session::Link::Link(Engine engine)
{
    static std::atomic<int> count;
    Database = QSqlDatabase::addDatabase(engine == Engine::SQLite ? "QSQLITE" : "QPSQL", QString::number(++count));
}

Connection::Session::Link::~Link()
{
    const QString name = std::exchange(Database, {}).connectionName();
    QSqlDatabase::removeDatabase(name);
}

namespace {

/// SQLite keeps count of the memory that it takes, under one lock for all its links, which links that read at once
/// would each wait for at every step. The count can only be turned off before the first link is opened anywhere in
/// the program, so it is as the program starts.
[[maybe_unused]] const bool MemoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

} // namespace

Connection::Session::Session(const ConnectionSettings& settings)
    : Engine_(settings.Provider), Link_(Engine_),
      Where_(Engine_ == Engine::SQLite ? QDir::toNativeSeparators(settings.Database)
                                       : settings.Database + " ที่ " + settings.Server)
{
    QSqlDatabase& database = Link_.Database;
    database.setDatabaseName(settings.Database);
    database.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (Engine_ == Engine::SQLite) {
        // Judged as it is opened, without waiting: SQLite would wait on a pipe for good.
        if (const PlainFileRead read = ReadPlainFile(settings.Database, 0, true); read.Found != PlainFileFound::Read)
            throw DatabaseError(read.Found == PlainFileFound::Missing ? "ไม่พบแฟ้มฐานข้อมูล " + settings.Database
                                                                      : UnreadFile(settings.Database, read));
        if (const QString problem = SideFilesProblem(settings.Database); !problem.isEmpty())
            throw DatabaseError(problem);
    } else {
        database.setHostName(settings.Server.section(':', 0, 0));
        if (settings.Server.contains(':'))
            database.setPort(settings.Server.section(':', 1).toInt());
        database.setUserName(settings.Username);
        database.setPassword(settings.Password);
        database.setConnectOptions("connect_timeout=5");
    }
    if (!database.open())
        Fail(database.lastError());

    if (Engine_ == Engine::SQLite) {
        // SQLite does not look at the file before the first query.
        Command("SELECT COUNT(*) FROM sqlite_master");
        AddThaiCollation(database);
        Reader_.emplace(NativeLink(database), [this](const QSqlError& error) { Fail(error); });
        Command("PRAGMA foreign_keys = ON");
        Command("PRAGMA synchronous = FULL");
        // Pages the link keeps for reading again, all day: SQLite's own 2 MB. The file's pages the system keeps anyway
        // are read again at a small cost; neither 8 MB nor 32 MB gave the screens, the imports or the exports any
        // speed, and a report's read of the whole school filled what it was given.
        Command("PRAGMA cache_size = -2000");
    } else {
        // Statements stay prepared, but each run is planned for its own values, and is too short to be worth compiling.
        Command("SET plan_cache_mode = force_custom_plan");
        Command("SET jit = off");
        Command("SET client_min_messages = warning");
        // A server's default of 4 MB a sort writes the whole school's rows, sorted for an export, to disk and back.
        Command("SET work_mem = '32MB'");
        if (pg_conn* link = NativeServerLink(database))
            ServerReader_.emplace(link, [this](const QSqlError& error) { Fail(error); });
    }
    Opening_ = false;
    if (Engine_ == Engine::PostgreSQL && !settings.CopySource)
        PrepareTextOrder();
}

Connection::Session::~Session() = default;

/// A further link to the same database, for reads at once. One to a server takes the settings of the connection's
/// own session, which decide how the server plans and how it writes its values.
struct Connection::Session::SideLink {
    SideLink(const ConnectionSettings& settings, const NamedValues& sessionSettings, const Failure& fail)
    {
        if (settings.Provider == Engine::SQLite)
            OpenFile(settings.Database, fail);
        else
            OpenServer(settings, sessionSettings, fail);
    }
    SideLink(const SideLink&) = delete;
    SideLink& operator=(const SideLink&) = delete;

    QStringList Read(const Statement& statement, const QSet<QString>& dateColumns, int spare,
                     const std::function<void(Record)>& row)
    {
        if (!FileReader)
            return ServerReader->Read(statement, spare, row);
        QStringList names = FileReader->Read(statement, dateColumns, true, spare, row);
        // The link stays open for the next read, but keeps none of this one's pages until then.
        sqlite3_db_release_memory(File.get());
        return names;
    }

private:
    void OpenFile(const QString& file, const Failure& fail)
    {
        // One thread at a time reads through a link, so the link takes no lock of its own around each call: at
        // every step and every cell of a read of the whole school that lock cost a tenth of the read.
        sqlite3* link = nullptr;
        const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &link,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        File.reset(link);
        if (opened != SQLITE_OK)
            fail(QSqlError("", sqlite3_errmsg(link), QSqlError::ConnectionError, QString::number(opened)));
        sqlite3_busy_timeout(link, 5000);
        // Its part of a read goes by once: the pages it needs again are the small tables of names.
        sqlite3_exec(link, "PRAGMA cache_size = -4000", nullptr, nullptr, nullptr);
        AddThaiCollation(link);
        FileReader.emplace(link, fail);
    }

    void OpenServer(const ConnectionSettings& settings, const NamedValues& sessionSettings, const Failure& fail)
    {
        const QByteArray host = settings.Server.section(':', 0, 0).toUtf8();
        const QByteArray port = settings.Server.contains(':') ? settings.Server.section(':', 1).toUtf8() : "5432";
        const QByteArray name = settings.Database.toUtf8(), user = settings.Username.toUtf8();
        const QByteArray password = settings.Password.toUtf8();
        const char* const keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "client_encoding",
                                    nullptr};
        const char* const values[] = {
            host.constData(), port.constData(), name.constData(), user.constData(), password.constData(), "5",
            "UTF8",           nullptr};
        Server.reset(PQconnectdbParams(keys, values, 0));
        if (PQstatus(Server.get()) != CONNECTION_OK)
            fail(QSqlError("", QString::fromUtf8(PQerrorMessage(Server.get())), QSqlError::ConnectionError));
        ServerReader.emplace(Server.get(), fail);
        QStringList sets;
        NamedValues parameters;
        for (const NamedValue& setting : sessionSettings) {
            const QString at = QString::number(parameters.size());
            sets << QString("set_config(:Name%1, :Value%1, FALSE)").arg(at);
            parameters.push_back({"Name" + at, setting.Name});
            parameters.push_back({"Value" + at, setting.Content});
        }
        if (!sets.isEmpty())
            ServerReader->Read(Translate(Engine::PostgreSQL, "SELECT " + sets.join(", "), parameters), 0,
                               [](Record) {});
    }

    // Each reader goes before its link.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> File{nullptr, sqlite3_close};
    std::optional<SqliteReader> FileReader;
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> Server{nullptr, PQfinish};
    std::optional<PostgresReader> ServerReader;
};

namespace {

/// The order of ORDER BY column COLLATE Thai: NULL first.
bool Before(const Value& a, const Value& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && !b.IsNull();
    return CompareThai(a.AsString(), b.AsString()) < 0;
}

/// Whether each part's rows, which are in the order of the column, come after the rows of the part before.
bool InOrder(const std::vector<QueryResult>& parts, std::size_t column)
{
    const Value* last = nullptr;
    for (const QueryResult& part : parts) {
        if (part.Rows.empty())
            continue;
        if (last != nullptr && Before(part.Rows.front().Values()[column], *last))
            return false;
        last = &part.Rows.back().Values()[column];
    }
    return true;
}

/// Merges the parts' rows, each part in the order of the column, into that order; of equal rows the earlier
/// part's first.
void Merge(std::vector<QueryResult>& parts, std::size_t column, Records& into)
{
    struct Next {
        std::size_t Part, Row;
    };
    const auto key = [&](const Next& next) -> const Value& { return parts[next.Part].Rows[next.Row].Values()[column]; };
    // A heap whose top is the row to take next.
    const auto later = [&](const Next& a, const Next& b) {
        return Before(key(b), key(a)) || (!Before(key(a), key(b)) && b.Part < a.Part);
    };
    std::vector<Next> heap;
    for (std::size_t part = 0; part < parts.size(); ++part)
        if (!parts[part].Rows.empty())
            heap.push_back({part, 0});
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Next& next = heap.back();
        into.push_back(std::move(parts[next.Part].Rows[next.Row]));
        if (++next.Row < parts[next.Part].Rows.size())
            std::push_heap(heap.begin(), heap.end(), later);
        else
            heap.pop_back();
    }
}

} // namespace

std::vector<QueryResult> Connection::Session::FetchEach(const ConnectionSettings& settings,
                                                        const std::vector<Statement>& statements, int spare,
                                                        const std::function<void()>& meanwhile)
{
    CheckUsable();
    Reach(Breadth::School);
    // Half the machine's processors, four at most: the window and the rest of the machine go on meanwhile.
    const int links = std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, std::min(4, int(statements.size())));
    if (int(Side_.size()) < links) {
        NamedValues sessionSettings;
        if (Engine_ == Engine::PostgreSQL)
            for (const Record& row :
                 Fetch(Statement{"SELECT name, current_setting(name) FROM pg_settings WHERE source = 'session'", {}})
                     .Rows)
                sessionSettings.push_back({row.Values().at(0).AsString(), row.Values().at(1)});
        while (int(Side_.size()) < links)
            Side_.push_back(
                std::make_unique<SideLink>(settings, sessionSettings, [this](const QSqlError& error) { Fail(error); }));
    }
    const QSet<QString>& dates = DateColumns();
    // The rows of the last such read, given back since, are still kept by the reading threads' heaps.
    ReturnFreeMemory();

    std::vector<QueryResult> parts(statements.size());
    std::vector<std::exception_ptr> failures(links);
    std::atomic<int> next = 0;
    std::vector<std::thread> readers;
    for (int at = 0; at < links; ++at)
        readers.emplace_back([&, at] {
            try {
                for (int part = next++; part < int(statements.size()); part = next++)
                    parts[part].Names =
                        Side_[at]->Read(statements[part], dates, spare,
                                        [&rows = parts[part].Rows](Record row) { rows.push_back(std::move(row)); });
            } catch (...) {
                failures[at] = std::current_exception();
                next = int(statements.size());
            }
        });
    // The readers are joined whatever becomes of what runs meanwhile; its failure is told once they are.
    std::exception_ptr aside;
    if (meanwhile) {
        ReadingAtOnce = true;
        try {
            meanwhile();
        } catch (...) {
            aside = std::current_exception();
        }
        ReadingAtOnce = false;
    }
    for (std::thread& reader : readers)
        reader.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) {
            // A link that failed may be lost: the next read opens them anew.
            Side_.clear();
            std::rethrow_exception(failure);
        }
    if (aside)
        std::rethrow_exception(aside);
    return parts;
}

QueryResult Connection::Session::FetchAtOnce(const ConnectionSettings& settings,
                                             const std::vector<Statement>& statements, int spare,
                                             const QString& ordered, const std::function<void()>& meanwhile)
{
    std::vector<QueryResult> parts = FetchEach(settings, statements, spare, meanwhile);
    QueryResult result{std::move(parts.front().Names), {}};
    std::size_t count = 0;
    for (const QueryResult& part : parts)
        count += part.Rows.size();
    result.Rows.reserve(count);
    // A server gives the names in small letters.
    qsizetype column = -1;
    for (qsizetype at = 0; !ordered.isEmpty() && at < result.Names.size() && column < 0; ++at)
        if (SameName(result.Names[at], ordered))
            column = at;
    if (!ordered.isEmpty() && column < 0)
        throw DatabaseError("อ่านข้อมูลไม่ได้: ไม่พบคอลัมน์ " + ordered +
                            " ที่จะใช้เรียงแถว เพราะคำสั่งของโปรแกรมไม่ได้เลือกคอลัมน์นี้ แจ้งผู้ดูแลโปรแกรม");
    if (column < 0 || InOrder(parts, column)) {
        for (QueryResult& part : parts)
            std::move(part.Rows.begin(), part.Rows.end(), std::back_inserter(result.Rows));
    } else {
        Merge(parts, column, result.Rows);
    }
    parts.clear();
    // Each reading thread takes its memory from a heap of its own, which keeps what it gave back unless told to
    // let it go.
    ReturnFreeMemory();
    return result;
}

QSqlQuery& Connection::Session::Run(const Statement& statement)
{
    CheckUsable();
    auto found = Prepared_.find(statement.Text);
    if (found == Prepared_.end()) {
        if (Prepared_.size() >= MostPrepared)
            Prepared_.clear();
        QSqlQuery query(Link_.Database);
        // Forward-only, Qt fetches from PostgreSQL row by row, which is slower than all at once.
        query.setForwardOnly(Engine_ == Engine::SQLite);
        if (!query.prepare(statement.Text))
            Fail(query.lastError());
        found = Prepared_.emplace(statement.Text, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    Bind(query, statement);
    return query;
}

void Connection::Session::Bind(QSqlQuery& query, const Statement& statement)
{
    for (int index = 0; const Value& value : statement.Values)
        query.bindValue(index++, ToVariant(value));
    if (!query.exec())
        Fail(query.lastError());
}

namespace {

// The server's planner settings that a breadth changes, and their values for it; null keeps the session's own.
//  - A read of a year or of the whole school lets the server share it out: a year's GPAs or every placement of the
//    school read by several of its processes at once. By its own defaults it counts handing rows over from its
//    workers so dear, and a table of a year's placements so small, that it almost never does so.
//  - A record's statement keeps the plan made at its first run. One student's row of the graduation rules runs in
//    1.5 ms, and took the server 40 ms to plan again for each student; a room's replaced years run in 6 ms, and
//    took 6 to 8 to plan.
struct Planning {
    const char* Name;
    const char* School;
    const char* Record;
};
constexpr std::array<Planning, 5> Plannings{{
    {"max_parallel_workers_per_gather", "4", nullptr},
    {"parallel_setup_cost", "100", nullptr},
    {"parallel_tuple_cost", "0.01", nullptr},
    {"min_parallel_table_scan_size", "512kB", nullptr},
    {"plan_cache_mode", nullptr, "force_generic_plan"},
}};

Statement SetPlanning(const std::vector<QString>& values)
{
    QStringList sets;
    NamedValues parameters;
    for (int at = 0; at < int(Plannings.size()); ++at) {
        sets << QString("set_config(:Name%1, :Value%1, FALSE)").arg(at);
        parameters.push_back({QString("Name%1").arg(at), QString(Plannings[at].Name)});
        parameters.push_back({QString("Value%1").arg(at), values[at]});
    }
    return Translate(Engine::PostgreSQL, "SELECT " + sets.join(", "), parameters);
}

} // namespace

void Connection::Session::Reach(Breadth breadth)
{
    // Inside a transaction a setting would go back with it if it were undone: the statements there are planned as
    // the transaction found the session.
    if (Engine_ != Engine::PostgreSQL || breadth == Breadth_ || Depth > 0)
        return;
    if (NarrowPlanning_.empty()) {
        QStringList settings;
        for (const Planning& planning : Plannings)
            settings << QString("current_setting('%1')").arg(planning.Name);
        const Record now = Fetch(Statement{"SELECT " + settings.join(", "), {}}).Rows.at(0);
        for (const Value& value : now.Values())
            NarrowPlanning_.push_back(value.AsString());
    }
    std::vector<QString> values = NarrowPlanning_;
    for (size_t at = 0; at < Plannings.size(); ++at) {
        const char* value = breadth == Breadth::School   ? Plannings[at].School
                            : breadth == Breadth::Record ? Plannings[at].Record
                                                         : nullptr;
        if (value)
            values[at] = value;
    }
    Fetch(SetPlanning(values));
    Breadth_ = breadth;
}

QueryResult Connection::Session::Fetch(const Statement& statement, int spare)
{
    QueryResult result;
    if (Reader_) {
        CheckUsable();
        result.Names = Reader_->Read(statement, DateColumns(), true, spare,
                                     [&](Record row) { result.Rows.push_back(std::move(row)); });
        return result;
    }
    if (ServerReader_) {
        CheckUsable();
        result.Names =
            ServerReader_->Read(statement, spare, [&](Record row) { result.Rows.push_back(std::move(row)); });
        return result;
    }
    QSqlQuery& query = Run(statement);
    result.Names = Read(query, spare, [&](Record row) { result.Rows.push_back(std::move(row)); });
    return result;
}

void Connection::Session::Stream(const Statement& statement, const std::function<void(const Record&)>& row)
{
    CheckUsable();
    if (Reader_) {
        Reader_->Read(statement, DateColumns(), false, 0, [&](Record each) { row(each); });
        return;
    }
    // Forward-only, PostgreSQL hands the rows over one at a time instead of all at once.
    QSqlQuery query(Link_.Database);
    query.setForwardOnly(true);
    if (!query.prepare(statement.Text))
        Fail(query.lastError());
    Bind(query, statement);
    Read(query, 0, [&](Record each) { row(each); });
}

QStringList Connection::Session::Read(QSqlQuery& query, int spare, const std::function<void(Record)>& row)
{
    const QSet<QString>& dateColumns = DateColumns();
    QStringList names;
    std::vector<bool> mayBeDate;
    const QSqlRecord fields = query.record();
    for (int index = 0; index < fields.count(); ++index) {
        names << fields.fieldName(index);
        mayBeDate.push_back(dateColumns.contains(names.last().toLower()));
    }
    const auto shared = std::make_shared<const FieldNames>(names);
    while (query.next()) {
        std::vector<Value> values;
        values.reserve(mayBeDate.size() + size_t(spare));
        for (int index = 0; index < fields.count(); ++index)
            values.push_back(FromVariant(query.value(index), mayBeDate[index]));
        row(Record(shared, std::move(values)));
    }
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        Fail(error);
    return names;
}

int Connection::Session::Change(const Statement& statement)
{
    QSqlQuery& query = Run(statement);
    const int count = query.numRowsAffected();
    query.finish();
    return count;
}

void Connection::Session::Command(const QString& sql)
{
    CheckUsable();
    QSqlQuery query(Link_.Database);
    if (!query.exec(sql))
        Fail(query.lastError());
}

void Connection::Session::ForgetSchema()
{
    Writers_.clear();
    LastWriter_ = nullptr;
    Prepared_.clear();
    if (Reader_)
        Reader_->Forget();
    if (ServerReader_)
        ServerReader_->Forget();
    Shapes.clear();
    LastShape = nullptr;
    DateColumns_.reset();
    Side_.clear();
}

TableWriter* Connection::Session::Writer(const QString& table, const TableShape& shape)
{
    CheckUsable();
    if (!Reader_)
        return nullptr;
    if (LastWriter_ && SameText(LastWritten_, table))
        return LastWriter_;
    std::unique_ptr<TableWriter>& writer = Writers_[table];
    if (!writer)
        writer = std::make_unique<TableWriter>(NativeLink(Link_.Database), table, shape.PrimaryKey,
                                               [this](const QSqlError& error) { FailWrite(error); });
    LastWritten_ = table;
    LastWriter_ = writer.get();
    return writer.get();
}

// SQLite keeps a date as text, and Qt does not pass on the declared type: go by the names of the date columns.
const QSet<QString>& Connection::Session::DateColumns()
{
    if (!DateColumns_) {
        QSet<QString> names;
        if (Engine_ == Engine::SQLite) {
            QSqlQuery& query = Run({"SELECT LOWER(c.name) FROM sqlite_master t, pragma_table_info(t.name) c "
                                    "WHERE t.type = 'table' AND c.type = 'DATE'"});
            while (query.next())
                names << query.value(0).toString();
            query.finish();
        }
        DateColumns_ = names;
    }
    return *DateColumns_;
}

void Connection::Session::Begin()
{
    // A transaction keeps the session's planning: a record's would keep the first plan of every statement in it.
    if (Depth == 0 && Breadth_ == Breadth::Record)
        Reach(Breadth::Narrow);
    Command(Depth > 0 ? "SAVEPOINT nested" : Engine_ == Engine::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
    ++Depth;
}

void Connection::Session::Commit()
{
    Command(Depth > 1 ? "RELEASE nested" : "COMMIT");
    --Depth;
}

void Connection::Session::RollBack() noexcept
{
    QSqlQuery query(Link_.Database);
    const bool undone =
        --Depth > 0 ? query.exec("ROLLBACK TO nested") && query.exec("RELEASE nested") : query.exec("ROLLBACK");
    // A full disk or a lost server ends the outer transactions too, and they must not go on as if they were open.
    if (undone || Depth == 0)
        Refusal_.reset();
    else if (!Refusal_)
        Refusal_ = query.lastError().databaseText();
}

// After a refusal PostgreSQL would turn COMMIT into a silent rollback. Both engines say so instead.
void Connection::Session::CheckUsable() const
{
    if (Refusal_)
        throw DatabaseError(*Refusal_);
}

void Connection::Session::Fail(const QSqlError& error)
{
    QString message = (error.databaseText().isEmpty() ? error.driverText() : error.databaseText()).trimmed();
    if (const QString cause = Cause(Engine_, error, Where_, Opening_); !cause.isEmpty())
        message = cause + "\n(" + message + ")";
    if (Depth > 0)
        Refusal_ = message;
    throw DatabaseError(message, error.nativeErrorCode());
}

void Connection::Session::FailWrite(const QSqlError& error)
{
    // A refused statement is undone alone; a full disk or a failed write can end the whole transaction.
    if (Depth == 0 || sqlite3_get_autocommit(NativeLink(Link_.Database)) != 0)
        Fail(error);
    const std::optional<QString> refusal = Refusal_;
    try {
        Fail(error);
    } catch (const DatabaseError&) {
        Refusal_ = refusal;
        throw;
    }
}

} // namespace pelorin
