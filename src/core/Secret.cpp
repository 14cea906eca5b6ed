#include "core/Secret.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

namespace pelorin {
namespace {

constexpr QLatin1StringView Prefix("secretbox:");

void StartSodium()
{
    if (sodium_init() < 0)
        throw Error("ไม่สามารถเริ่มระบบเข้ารหัสได้");
}

QByteArray ReadKey()
{
    const QByteArray key = ReadFile(SecretKeyPath(), 1024);
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error("แฟ้มกุญแจ " + SecretKeyPath() + " เสียหาย");
    return key;
}

QByteArray KeyOrNew()
{
    const QString path = SecretKeyPath();
    // A link to nothing is a key that is not there now, never one to make anew through the link.
    if (QFile::exists(path) || QFileInfo(path).isSymLink())
        return ReadKey();
    QDir().mkpath(QFileInfo(path).path());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Made with the owner's rights alone from the first byte, never widened afterwards.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key) != key.size() || !file.flush())
        throw Error("ไม่สามารถสร้างแฟ้มกุญแจ " + path + ": " + file.errorString());
    return key;
}

const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

} // namespace

// The same file for the program and for the developers' tool, whatever the name of the running executable.
QString SecretKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Pelorin/config.key";
}

bool IsProtectedSecret(const QString& stored)
{
    return stored.startsWith(Prefix);
}

QString ProtectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    StartSodium();
    const QByteArray key = KeyOrNew();
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, Bytes(message), message.size(), nonce, Bytes(key));
    return Prefix + QString::fromLatin1(box.toBase64());
}

QString RevealSecret(const QString& stored)
{
    if (!IsProtectedSecret(stored))
        return stored;
    StartSodium();
    const QByteArray box = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    const qsizetype length = box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    const QString failure = "รหัสผ่านใน Config.ini เปิดด้วยกุญแจ " + SecretKeyPath() + " ไม่ได้";
    // A key that is a link to nothing is said by its reading, as what it is.
    if (length < 0 || (!QFile::exists(SecretKeyPath()) && !QFileInfo(SecretKeyPath()).isSymLink()))
        throw Error(failure);
    const QByteArray key = ReadKey();
    QByteArray message(length, Qt::Uninitialized);
    const unsigned char* nonce = Bytes(box);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   Bytes(key)) != 0)
        throw Error(failure);
    return QString::fromUtf8(message);
}

} // namespace pelorin
