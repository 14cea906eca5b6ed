#pragma once

// The Thai order of texts, one on both engines and in the program.

#include <QStringView>

class QSqlDatabase;
struct sqlite3;

namespace pelorin {

/// The server's collation that `COLLATE Thai` stands for: the Thai dictionary's order with blanks and punctuation
/// counted, as SQLite's collation below and CompareThai order. PostgreSQL's own th-TH-x-icu ignores them, which puts
/// "ม.4 ทั่วไป" after "ม.4/3" and a name that begins with a blank anywhere.
inline constexpr char ServerThaiCollation[] = "th-TH-u-ka-noignore";

/// Teaches an open SQLite link the collation `Thai`: the order of the Thai dictionary, where a leading vowel such
/// as เ sorts by the consonant after it ("เกศินี" before "ขวัญใจ"), and a blank, then punctuation, then digits come
/// before letters ("ม.4 ทั่วไป", "ม.4-5", "ม.4/1", "ม.4/10", "ม.4/2"). Texts that it takes as equal fall back on their
/// code points, as the server's deterministic collations fall back on their bytes. For Connection.
void AddThaiCollation(QSqlDatabase& database);
void AddThaiCollation(sqlite3* link);

/// The same order in the program, for what it sorts itself: less than 0 when `a` comes first.
int CompareThai(QStringView a, QStringView b);

} // namespace pelorin
