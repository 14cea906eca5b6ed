#pragma once

#include "platform/data/Connection.h"
#include "support/Printers.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {

enum class Content {
    /// No tables at all.
    Blank,
    /// The tables, views and first rows of a new installation.
    New,
    /// The invented school, with 480 students.
    Sample,
    /// The same school with every text the reports print as long as its column holds.
    Longest,
};

/// A private database on a real engine, gone when the object goes. The server is the one that test.sh starts.
class TestDatabase {
public:
    TestDatabase(Engine engine, Content content);
    ~TestDatabase();

    const ConnectionSettings& Settings() const { return Settings_; }
    /// An application directory of its own; on SQLite it holds the database under the default name.
    QString Folder() const { return Folder_.path(); }

private:
    QTemporaryDir Folder_;
    ConnectionSettings Settings_;
};

/// An empty database on the test server, made by CREATE DATABASE with `options` (a locale, say), for the tests of
/// what the program makes of such a database; gone when the object goes.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& options);
    ~ServerDatabase();

    const ConnectionSettings& Settings() const { return Settings_; }

private:
    ConnectionSettings Settings_;
};

/// A Thai locale of the C library that the test server knows, made by test.sh.
QString ServerThaiLocale();

/// The base of a suite whose TEST_Ps run on each engine, once ON_BOTH_ENGINES(Suite) follows them.
template <Content Start>
class DatabaseTest : public testing::TestWithParam<Engine> {
protected:
    TestDatabase Database{GetParam(), Start};
    Connection Db{Database.Settings()};
};

inline void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

#define ON_BOTH_ENGINES(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Engine::SQLite, Engine::PostgreSQL),                             \
                             testing::PrintToStringParamName())

} // namespace pelorin
