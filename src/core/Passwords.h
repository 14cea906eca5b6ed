#pragma once

#include <QString>

namespace pelorin {

// How a user's password is kept in SysMUser.UserPassword. A password set by this program is stored as a salted,
// deliberately slow hash, one that names its own method and costs. Older databases hold the first ten hexadecimal
// digits of an unsalted MD5 instead: such a digest still signs its user in, and is replaced by the hash at that
// user's next login.

/// The stored form of a new password: "$argon2id$...", under 128 characters.
QString PasswordHash(const QString& password);

/// Whether `password` is the one that `stored` keeps, in either form. An empty stored value matches nothing.
bool PasswordMatches(const QString& stored, const QString& password);

/// Whether `stored` should be written anew: an old digest, or a hash of weaker costs than the program's.
bool PasswordNeedsUpgrade(const QString& stored);

/// The old digest: the first ten lowercase hexadecimal digits of the MD5 of the password's Thai code-page bytes.
/// The person web service still checks this form, so the login keeps it in memory for its calls; it is never
/// stored again.
QString OldPasswordDigest(const QString& password);

} // namespace pelorin
