#pragma once

// Thai order for SQLite. Private to Connection.

class QSqlDatabase;
struct sqlite3;

namespace pelorin {

/// Teaches an open SQLite link the collation `Thai`: the order of the Thai dictionary, where a leading vowel such
/// as เ sorts by the consonant after it ("เกศินี" before "ขวัญใจ"). It is the order that PostgreSQL's collation
/// th-TH-x-icu gives, texts that it takes as equal falling back on their code points as they do there.
void AddThaiCollation(QSqlDatabase& database);
void AddThaiCollation(sqlite3* link);

} // namespace pelorin
