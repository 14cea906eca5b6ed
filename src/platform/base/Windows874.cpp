#include "platform/base/Windows874.h"

#include "platform/base/Error.h"

#include <QTextCodec>

namespace pelorin {
namespace {

const QTextCodec& Codec()
{
    static const QTextCodec* const codec = QTextCodec::codecForName("windows-874");
    if (!codec)
        throw Error("ระบบนี้ไม่มีรหัสอักขระ Windows-874");
    return *codec;
}

} // namespace

QByteArray ToWindows874(const QString& text)
{
    // ICU substitutes a control character where Windows writes a question mark.
    QByteArray bytes = Codec().fromUnicode(text);
    if (bytes.contains('\x1a'))
        bytes.replace('\x1a', '?');
    return bytes;
}

QString FromWindows874(const QByteArray& bytes)
{
    return Codec().toUnicode(bytes);
}

} // namespace pelorin
