#pragma once

#include <QString>

namespace pelorin {

/// Opens the database that Config.ini of the current directory names, for the developers' tool. Throws Error when it
/// cannot be opened. A database of this layout is brought to this build's views and indexes, as the start-up does.
void OpenDatabase();
/// Signs in the user of that login without a password, as the developers' tool does, and reads what the start-up
/// reads after a sign-in. Throws Error when there is no such user.
void SignInAs(const QString& login);
/// Signs in as the login window does, the password checked, and does what the start-up does after a login: reads the
/// school and the user's person, and asks the web service whether it knows the user. Throws Error with the login
/// window's refusal when the login and the password do not match.
void SignIn(const QString& login, const QString& password);

} // namespace pelorin
