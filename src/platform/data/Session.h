#pragma once

#include "platform/data/Connection.h"
#include "platform/data/PostgresReader.h"
#include "platform/data/SqliteReader.h"
#include "platform/data/TableWriter.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <map>

namespace pelorin {

/// An open link through Qt SQL, with what it remembers. Private to Connection.
struct Connection::Session {
    explicit Session(const ConnectionSettings& settings);
    ~Session();

    bool IsLost() const { return !Link_.Database.isOpen(); }

    /// `spare`: the room to leave in each row for values that the caller adds.
    QueryResult Fetch(const Statement& statement, int spare = 0);
    /// Reads the statements at the same time, each on a link of its own to the database of `settings`, and returns
    /// their rows one statement after the other.
    /// If `ordered` names a column, the statements' rows are each in its Thai order, and come merged in that order.
    /// `meanwhile` runs on this link, in the caller's thread, while the others read.
    QueryResult FetchAtOnce(const ConnectionSettings& settings, const std::vector<Statement>& statements, int spare,
                            const QString& ordered, const std::function<void()>& meanwhile);
    /// Reads the statements as FetchAtOnce does and returns each one's rows and names, in the statements' order.
    std::vector<QueryResult> FetchEach(const ConnectionSettings& settings, const std::vector<Statement>& statements,
                                       int spare, const std::function<void()>& meanwhile);
    void Stream(const Statement& statement, const std::function<void(const Record&)>& row);
    int Change(const Statement& statement);
    /// Lets the statements that follow be planned for that breadth; inside a transaction they keep the planning that
    /// it began with.
    void Reach(Breadth breadth);
    /// Runs SQL that has no parameters and is not worth keeping prepared.
    void Command(const QString& sql);
    void ForgetSchema();
    /// The table's writer, made at its first use; null on a server.
    TableWriter* Writer(const QString& table, const TableShape& shape);

    void Begin();
    void Commit();
    void RollBack() noexcept;

    /// The number of open transactions, one inside the other.
    int Depth = 0;
    /// While the further links read, what runs meanwhile reads on this one alone.
    bool ReadingAtOnce = false;
    std::map<QString, TableShape> Shapes;
    /// The table whose shape was last asked for, and its shape: a transfer asks row after row for one table's.
    QString LastShaped;
    const TableShape* LastShape = nullptr;

private:
    struct Link {
        explicit Link(Engine engine);
        ~Link();

        QSqlDatabase Database;
    };

    /// Refuses a server database whose own collation does not order texts by their code points, and gives one that
    /// lacks it the collation that `COLLATE Thai` names. Throws DatabaseError, in Thai.
    void PrepareTextOrder();
    QSqlQuery& Run(const Statement& statement);
    void Bind(QSqlQuery& query, const Statement& statement);
    /// Hands the rows of a query that has run to `row`; returns the field names.
    QStringList Read(QSqlQuery& query, int spare, const std::function<void(Record)>& row);
    const QSet<QString>& DateColumns();
    void CheckUsable() const;
    [[noreturn]] void Fail(const QSqlError& error);
    /// Fails with a writer's refusal, which spoils the transaction only when SQLite has ended it.
    [[noreturn]] void FailWrite(const QSqlError& error);

    Engine Engine_;
    Link Link_;
    /// Reads go past Qt's driver, whole results through one of these; each goes before the link closes.
    std::optional<SqliteReader> Reader_;
    std::optional<PostgresReader> ServerReader_;
    std::map<QString, std::unique_ptr<TableWriter>> Writers_;
    /// The table whose writer was last asked for, and its writer.
    QString LastWritten_;
    TableWriter* LastWriter_ = nullptr;
    using Failure = std::function<void(const QSqlError&)>;
    /// Further links to the same database, opened as reads at once first need them.
    struct SideLink;
    std::vector<std::unique_ptr<SideLink>> Side_;
    /// The file, or the database and its server, as messages name it.
    QString Where_;
    /// Until the connection has answered its first statements.
    bool Opening_ = true;
    std::map<QString, QSqlQuery> Prepared_;
    Breadth Breadth_ = Breadth::Narrow;
    /// The server's own planner settings that a read of the school or of a record changes, as the session began
    /// with them.
    std::vector<QString> NarrowPlanning_;
    std::optional<QSet<QString>> DateColumns_;
    /// The refusal that has spoilt the innermost transaction.
    std::optional<QString> Refusal_;
};

} // namespace pelorin
