#pragma once

#include "platform/base/Error.h"
#include "platform/data/Dialect.h"
#include "platform/data/Record.h"
#include "platform/data/TableShape.h"

#include <functional>
#include <memory>

namespace pelorin {

/// The engine refused a statement, or could not be reached. The message is the engine's own.
class TableWriter;

class DatabaseError : public Error {
public:
    /// What kind of rule the engine named in refusing a change.
    enum class Refusal {
        Other,
        /// A row refers to one that is not there, or is referred to by another that would be left without it.
        Reference,
        /// The row would repeat the key, or another unique value, of a row that is stored.
        Duplicate,
    };

    using Error::Error;
    /// `code` is the engine's own: SQLite's extended result code, PostgreSQL's SQLSTATE.
    DatabaseError(const QString& message, QString code) : Error(message), Code_(std::move(code)) {}

    /// Empty when the program, not the engine, refused.
    const QString& Code() const { return Code_; }
    Refusal Kind() const;

private:
    QString Code_;
};

struct ConnectionSettings {
    Engine Provider = Engine::SQLite;
    /// The path of the file, or the name of the database on the server.
    QString Database;
    /// "host" or "host:port".
    QString Server;
    QString Username;
    QString Password;
    /// A server database read only to copy its rows elsewhere. Any other is opened only if it orders texts as SQLite
    /// does, by their code points, and is given the server's Thai collation when it lacks it; this one is left as
    /// it is, since the copy reads it in no order.
    bool CopySource = false;
};

/// How much of the school a read goes over. A server reads a year's or the whole school's rows with several of its
/// processes at once, which would cost a read of a room more than it gains. A server plans every other read for its
/// own values each time it runs, except a record's: one row found by its key, read again with the key of another,
/// as a screen does for each student a list steps to, or rows found by keys alone, as the replaced years of a room's
/// students and then of another's, whose values do not change its plan. That one is planned once,
/// for any key, and the plan kept; inside a transaction it is planned as the transaction found the session, for its
/// own values. SQLite reads all alike, and plans a statement once.
enum class Breadth { Narrow, School, Record };

struct QueryResult {
    QStringList Names;
    Records Rows;
};

/// A connection to either engine. It takes portable SQL (see Translate) and belongs to the thread that opened it;
/// a worker opens one of its own from Settings(). Everything throws DatabaseError.
class Connection {
public:
    Connection();
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();

    /// A file must exist, and be a database or empty: opening never creates or changes one.
    void Open(const ConnectionSettings& settings);
    void Close();
    bool IsOpen() const;
    const ConnectionSettings& Settings() const { return Settings_; }
    Engine Provider() const { return Settings_.Provider; }

    Records Select(const QString& sql, const NamedValues& parameters = {});
    /// Like Select, for a caller that needs the field names even when there is no row. Each row has room for
    /// `spare` values more, for fields that the caller adds after the query's.
    QueryResult Query(const QString& sql, const NamedValues& parameters = {}, int spare = 0,
                      Breadth breadth = Breadth::Narrow);
    /// The rows of `whole`, read as `part` once for each of `parts`, all at the same time, each on a link of its own
    /// to the database, where one link would work them out one after the other; the rows come part after part.
    /// Each part's values go with `parameters`, and the parts must give the rows of `whole` between them, each once.
    /// Inside a transaction, whose writes the other links would not see, it reads `whole`. Parts begun a moment
    /// apart could see a change that another program keeps meanwhile in some of them only: for the screens that
    /// sum up a year or the school, not for a record.
    /// If `ordered` names a column, `whole` and `part` are in its order (ORDER BY it COLLATE Thai), and so are the
    /// rows returned: the parts' rows are merged.
    /// `meanwhile` reads, and only reads, on this connection while the parts are read on the others, even a single
    /// part (after `whole` when there are none); a read in parts that it asks for is read whole.
    QueryResult QueryParts(const QString& whole, const QString& part, const NamedValues& parameters,
                           const std::vector<NamedValues>& parts, int spare = 0, const QString& ordered = {},
                           const std::function<void()>& meanwhile = {});
    /// The rows of each read, in the reads' order, all read at the same time on a server, each on a link of its own,
    /// where one link would work them out one after the other. On SQLite, inside a transaction, or asked for while
    /// a read at once goes on, they are read one after the other on this connection. `meanwhile` reads, and only
    /// reads, on this connection while the others are read (after them where they are read here).
    std::vector<Records> QueryEach(const std::vector<std::pair<QString, NamedValues>>& reads,
                                   const std::function<void()>& meanwhile = {});
    /// `count` parts of about as many numbers each of those that `numbers` selects, ordered, as the values
    /// :PartFrom and :PartTo of the bounds of each: between them they take in every number there is. No more parts
    /// than numbers, and none for fewer than two.
    std::vector<NamedValues> NumberParts(const QString& numbers, const NamedValues& parameters, int count);
    /// Hands the rows to `row` one at a time as the engine gives them, holding no more than one in memory: for reads
    /// too large to keep. The connection takes no other statement until it returns.
    void Scan(const QString& sql, const NamedValues& parameters, const std::function<void(const Record&)>& row);
    /// The first row, or a blank record.
    Record First(const QString& sql, const NamedValues& parameters = {});
    /// The first field of the first row, or NULL.
    Value Scalar(const QString& sql, const NamedValues& parameters = {});

    /// Returns the number of rows changed.
    int Execute(const QString& sql, const NamedValues& parameters = {});
    /// Runs statements separated by semicolons; they may change the schema.
    void ExecuteScript(const QString& script);

    // Table and column names come from the program, never from its input.
    /// Returns the row as stored, with its generated key and its defaults.
    Record Insert(const QString& table, const NamedValues& values);
    int Update(const QString& table, const NamedValues& values, const NamedValues& key);
    /// Adds rows of the same columns in one statement, each row's values in the columns' order.
    void InsertRows(const QString& table, const QStringList& columns, const std::vector<std::vector<Value>>& rows);

    // A row found by its key and changed, as a transfer stores what it brings: the same on both engines, through the
    // table's statements kept on SQLite (Writer) and statements of many on a server.
    /// The primary key, in its columns' order, of the first row in that order whose columns hold the values of `key`
    /// (a NULL finds a NULL); a blank record when none does.
    Record FindByKey(const QString& table, const NamedValues& key);
    /// The same for each row of values of `keys`, a row's values in the keys' order: on a server in one statement for
    /// the rows that hold no NULL, on SQLite one after the other. A row found by the statement of many holds the
    /// found row's values of the `stored` columns after its primary key, read with it; one found alone, its primary
    /// key only.
    std::vector<Record> FindByKey(const QString& table, const QStringList& keys,
                                  const std::vector<std::vector<Value>>& rows, const QStringList& stored = {});
    /// Changes the row whose primary key is `primary` to the values, less those of its primary key's columns, which
    /// it keeps. A row that holds those values already is left as it is: written again, it would cost each of its
    /// indexes an entry taken out and put back, and a server a new version of the row. The values named among
    /// `stamps` (the run's version and user) go with a row that changes, and alone change nothing: a row that differs
    /// in them only is left as it is, stamps and all. Returns the rows changed.
    int ChangeByKey(const QString& table, const NamedValues& values, const Record& primary,
                    const QStringList& stamps = {});
    /// The same for rows of the same columns, whole or not at all: each row holds the values of the primary key's
    /// columns, in their order, then those of `columns`. One statement on a server.
    int ChangeByKey(const QString& table, const QStringList& columns, const std::vector<std::vector<Value>>& rows,
                    const QStringList& stamps = {});
    int Delete(const QString& table, const NamedValues& key);
    /// The table's statements kept for writing row after row, or null on a server, which takes many rows through
    /// InsertRows instead. Writes that are refused refuse it too. The writer is the connection's: ask for it again
    /// for each row, since a change of the schema or a reconnection replaces it.
    TableWriter* Writer(const QString& table);

    /// Runs `work` whole or not at all: whatever it throws undoes it and goes on to the caller. Transactions nest.
    /// To carry on after a refused statement, run that statement in a transaction of its own.
    void Transaction(const std::function<void()>& work);
    /// How many transactions are open, one inside the other.
    int TransactionDepth() const;

    const TableShape& Shape(const QString& table);

    /// While `reason` is not empty, every statement that changes the database is refused with it as the error's
    /// message, and nothing reaches the engine; an empty reason lifts the refusal. It outlives a reconnection.
    void RefuseWrites(const QString& reason) { Refusal_ = reason; }
    bool RefusesWrites() const { return !Refusal_.isEmpty(); }
    /// The reason that writes are refused with, empty while they are not.
    const QString& WriteRefusal() const { return Refusal_; }

    /// After rows were stored with their numbers given, lets the numbers that the database gives go on past the
    /// highest one stored (SQLite's do so by themselves).
    void FollowIdentity(const QString& table);

private:
    struct Session;

    Session& Current();
    /// Throws the refusal for a statement that writes while writes are refused.
    void CheckWrite(const QString& sql) const;

    ConnectionSettings Settings_;
    QString Refusal_;
    std::unique_ptr<Session> Session_;
};

} // namespace pelorin
