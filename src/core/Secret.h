#pragma once

#include <QString>

namespace pelorin {

// The server password in Config.ini is kept enciphered with a key that lives apart from it, in a file of the user's
// own settings folder that only the user may read. Anyone who copies Config.ini alone learns nothing.

/// "secretbox:" and the nonce and cipher text in base64. The empty text stays empty. Makes the key on first use.
/// Throws Error when the key cannot be read or made.
QString ProtectSecret(const QString& plain);

/// The plain text of a protected value. A value that is not protected is a password written by hand, or by an
/// older version, and is returned as it stands. Throws Error when a protected value does not open with the key.
QString RevealSecret(const QString& stored);

bool IsProtectedSecret(const QString& stored);

/// Where the key is kept.
QString SecretKeyPath();

} // namespace pelorin
