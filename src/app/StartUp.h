#pragma once

#include <QString>

namespace pelorin {

/// Opens the database that Config.ini of the current directory names, for the developers' tool. Throws Error when it
/// cannot be opened. A database of this layout is brought to this build's views and indexes, as the start-up does.
void OpenDatabase();
/// Signs in the user of that login without a password, as the developers' tool does, and reads what the start-up
/// reads after a sign-in. Throws Error when there is no such user.
void SignInAs(const QString& login);

} // namespace pelorin
