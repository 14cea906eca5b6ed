/*
 * Hashes new passwords with libsodium and checks typed ones against either stored form.
 * IsOldDigest decides the form by shape alone, and both PasswordMatches and PasswordNeedsUpgrade
 * branch on it before handing anything to libsodium.
 */
#include "core/Passwords.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"

#include <QCryptographicHash>
#include <sodium.h>

namespace pelorin {
namespace {

// Argon2id at libsodium's interactive costs: about a tenth of a second and 64 MiB on an office computer, which a
// login can afford and a guesser cannot.
const unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
const size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void StartSodium()
{
    // sodium_init may be called repeatedly: it returns 1 when already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw Error("เริ่มส่วนเข้ารหัสของโปรแกรมไม่ได้");
}

bool IsOldDigest(const QString& stored)
{
    return stored.size() == 10 &&
           std::ranges::all_of(stored, [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

QString PasswordHash(const QString& password)
{
    StartSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The salt is drawn afresh inside this call, so hashing one password twice gives different
    // strings; compare through PasswordMatches, never by equality.
    if (crypto_pwhash_str(hash, bytes.constData(), bytes.size(), OpsLimit, MemLimit) != 0)
        throw Error("หน่วยความจำไม่พอสำหรับเข้ารหัสรหัสผ่าน ให้ปิดโปรแกรมอื่นแล้วลองใหม่");
    return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString& stored, const QString& password)
{
    if (stored.isEmpty())
        return false;
    if (IsOldDigest(stored)) {
        const QByteArray expected = stored.toLatin1();
        const QByteArray typed = OldPasswordDigest(password).toLatin1();
        // Both sides are ten bytes long here, and the comparison takes the same time wherever they
        // differ.
        return sodium_memcmp(expected.constData(), typed.constData(), expected.size()) == 0;
    }
    StartSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

bool PasswordNeedsUpgrade(const QString& stored)
{
    if (IsOldDigest(stored))
        return true;
    StartSodium();
    // Nonzero covers costs that differ from the limits either way, and also a string libsodium
    // cannot parse.
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), OpsLimit, MemLimit) != 0;
}

QString OldPasswordDigest(const QString& password)
{
    const QByteArray digest = QCryptographicHash::hash(ToWindows874(password), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().left(10));
}

} // namespace pelorin
