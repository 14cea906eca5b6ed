#pragma once

#include "core/DataModule.h"

#include <functional>
#include <optional>

namespace pelorin {

/// How a start-up ended; the program opens its main window unless the user ended it.
enum class StartUpEnd {
    /// Every step ran: a user is signed in.
    Ready,
    /// The user cancelled the settings, the first password or the login: the program ends.
    EndedByUser,
    /// An error was shown; the main window opens with what the steps before it found, and no rights if no login ran.
    EndedByError,
};

/// Turns a launch into a signed-in run: opens the database (the settings dialog while it cannot), creates a new
/// database file when there is none, checks the layout version, mends the columns that older databases lack or hold
/// too short,
/// asks for the administrator's first password, signs the user in, and reads the school and the user's person.
StartUpEnd RunStartUp(DataModule& dm);

/// What the start-up does with a file database that the program cannot work on as it is: one of another layout
/// version (`found`), or an Access file that Config.ini names (`found` empty). It may put a new database in its
/// place and reconnect; the start-up then goes on with whatever the connection opens. Without one, the notice of the
/// version is shown and an Access file is refused as any foreign file.
using DatabaseUpgrade = std::function<void(DataModule& dm, const QString& file, std::optional<int> found)>;
void SetDatabaseUpgrade(DatabaseUpgrade upgrade);

/// The kind of work folder in which an upgrade fills its new database beside the old one (see WorkFolder).
inline constexpr char UpgradeWork[] = "upgrade";
/// Removes what upgrades that were killed left beside `databaseFile`; a running upgrade's folder stays. The start-up
/// does it before it opens the database.
void RemoveUpgradeLeftovers(const QString& databaseFile);
/// The mark beside a new database that an Access file's upgrade has put in place while Config.ini does not name it
/// yet. A start that opens the database removes it: from then on the school works in that file.
QString UpgradeMark(const QString& databaseFile);

// The steps, for the restore screen and for tests.

/// Throws Error, in Thai, for a server database that holds none of the program's tables (one made with createdb
/// alone), naming the scripts that prepare it. The start-up and the developers' tool refuse such a database alike.
void CheckServerDatabaseMade(Connection& db);
/// Brings a database of this layout to this build's views and indexes (UpdateSchema) before anyone works in it, as
/// the start-up and the developers' tool both do. The views hold every figure that the screens and reports show, so
/// a server database that the user may not bring to them is not worked in: throws Error, in Thai, saying that the
/// database's owner must open it once with this build, the engine's own text after it. Any other failure is said on
/// standard error, and the database keeps the views it has.
void BringSchemaUpToDate(Connection& db);

/// Opens the connection, asking for other settings as long as it fails. False when the user cancelled.
bool OpenConnection(DataModule& dm);
/// Adds RegTEducation.RemarkPP3 where a database up to the required version lacks it.
void EnsureRemarkPP3(Connection& db, int version);
/// The length of SysMUser.UserPassword that a stored hash needs.
constexpr int PasswordColumnLength = 128;
/// Widens SysMUser.UserPassword on a server database of an older program, which holds only the old digests.
void EnsurePasswordColumn(Connection& db);
/// Whether any user of `db` has a password: none has before the first start.
bool AnyUserHasPassword(Connection& db);
/// Asks for the administrator's password when no user has one. False when the user cancelled.
bool EnsureFirstPassword(DataModule& dm);
/// The school's texts, and the year, term and permit date as of `today`.
void LoadSchool(DataModule& dm, const QDate& today);
void LoadUserPerson(DataModule& dm);
/// The web service's addresses from the school's setting, and whether it knows the signed-in user, as the start-up
/// asks after the login. In the background the question goes on a thread of its own and the call returns at once,
/// the windows open to the user meanwhile: RunState::WebServiceChecking holds until the answer is in, and
/// RunState::WebServiceProblem says, in Thai, why the service did not verify the user, as standard error does.
/// `asked` says when, in the reason of a failure: at the sign-in unless said otherwise; the time follows it.
void ConnectWebService(DataModule& dm, bool background = true, const QString& asked = "ตอนเข้าสู่ระบบ");
/// Asks again, as ConnectWebService does, when the school's address of the web service is no longer the one asked
/// at start-up (set since on the settings screen, here or on another machine); true when it asks.
bool FollowWebServiceAddress(DataModule& dm, bool background = true, const QString& asked = "ตอนเปิดหน้าจอ");
/// Adds the program's fonts that the Fonts folder holds; the number added.
int AddFonts(const QString& appDir);

} // namespace pelorin
