#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace pelorin {

/// What the start of a file says it is.
enum class FileKind { Missing, Access, SQLite, Other };
FileKind KindOfFile(const QString& path);
/// KindOfFile for a file that the user picked to read (an import's source): what lies there that is no plain file
/// (a pipe, a device, a folder, a link to nothing) and a file that this login may not read are thrown as an Error
/// that says so, as ReadFile says it; Missing is nothing there at all.
FileKind KindOfPickedFile(const QString& path);

/// Why SQLite must not open the database `path`: beside the file it is (a link's, where it points) lies, in the
/// place of its journal or its write-ahead log, something that is no plain file (a pipe that would hold the opening
/// for good, a folder, a link). Said in Thai, naming the entry and what lies there; empty when nothing is in the way.
QString SideFilesProblem(const QString& path);

/// Writes the content of the SQLite database file `source` into the database file `target`, page by page, as one
/// transaction of `target` (SQLite's online backup). `target` stays the same file, with its mode and owner, and every
/// connection to it, in this program or in another, reads the new content from its next statement on; a kill on the
/// way leaves its journal, which the next connection plays back. `locked` runs once `target` is locked against every
/// other connection and before any page of it changes: the file then holds what was last committed, and nobody
/// writes to it until this returns. Waits up to `lockWait` for other connections to finish; `progress` is called
/// with 0 to 100 on this thread. Throws DatabaseError; `target` is then as it was.
void OverwriteDatabase(const QString& target, const QString& source, const std::function<void()>& locked,
                       const std::function<void(int percent)>& progress, std::chrono::milliseconds lockWait);

} // namespace pelorin
