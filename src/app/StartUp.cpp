#include "app/StartUp.h"

#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/schema/Schema.h"
#include "core/start/StartUp.h"

#include <QDir>
#include <QFileInfo>

namespace pelorin {

void OpenDatabase()
{
    DataModule& dm = Dm();
    dm.State.AppDir = QDir::currentPath();
    const ConnectionSettings settings = dm.ReadConfig();
    // A link to nothing is said by the opening, as what it is.
    if (!dm.State.ServerEngine && !QFileInfo::exists(settings.Database) && !QFileInfo(settings.Database).isSymLink())
        throw Error(QString("ไม่พบแฟ้มฐานข้อมูล %1").arg(settings.Database));
    dm.Open(settings);
    // As the start-up does: a server database without the program's tables is refused, and one that an earlier
    // build made reads through this build's views and indexes, or is not worked in.
    CheckServerDatabaseMade(dm.Db());
    if (ReadDatabaseVersion(dm.Db()) == RequiredDatabaseVersion)
        BringSchemaUpToDate(dm.Db());
}

void SignInAs(const QString& login)
{
    DataModule& dm = Dm();
    RunState& state = dm.State;
    const Record user = dm.Db().First(
        "SELECT UserID, UserLogin, PersonID FROM SysMUser WHERE LOWER(UserLogin) = LOWER(:Login) ORDER BY UserID",
        {{"Login", login}});
    if (user.IsBlank())
        throw Error(QString("ไม่มีผู้ใช้ %1").arg(login));
    state.UserID = user["UserID"].AsInt();
    state.UserLogin = user["UserLogin"].AsString();
    // What the start-up reads after a sign-in: the school, the year and term, and the user's person.
    LoadSchool(dm, QDate::currentDate());
    LoadUserPerson(dm);
}

void SignIn(const QString& login, const QString& password)
{
    DataModule& dm = Dm();
    const int user = CheckCredentials(dm, login, password);
    if (user == -1)
        throw Error(FormLogin::Refused);
    dm.State.UserID = user;
    LoadSchool(dm, QDate::currentDate());
    LoadUserPerson(dm);
    // The developers' tool goes on with the screen at once: it waits for the answer.
    ConnectWebService(dm, false);
}

} // namespace pelorin
