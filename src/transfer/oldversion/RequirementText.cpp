/*
 * Turns two plain texts into one RTF document by writing their Thai code page bytes as hexadecimal
 * escapes between fixed control words.
 */
#include "transfer/oldversion/RequirementText.h"

#include "platform/base/Windows874.h"

namespace pelorin {

QByteArray EscapeForRtf(const QByteArray& windows874)
{
    QByteArray escaped;
    escaped.reserve(windows874.size() * 4);
    for (const char byte : windows874) {
        // The cast matters for Thai bytes, which a signed char would make negative; 0xA1 gives a1,
        // and a tab is padded to 09.
        if (byte == '\n')
            escaped += "\\par\\n";
        else if (byte != '\r')
            escaped += "\\'" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
    }
    return escaped;
}

QString RequirementDocument(const QString& requirements, const QString& grading)
{
    const auto escape = [](const QString& text) { return EscapeForRtf(ToWindows874(text)); };
    const QByteArray document = "{\\rtf1\\ansi\\ansicpg874\\deff0{\\fonttbl{\\f0\\fnil\\fcharset222 EucrosiaUPC;}}\n"
                                "\\viewkind4\\uc1\\pard\\lang1033\\b\\f0\\fs20" +
                                escape("เกณฑ์การจบระดับมัธยมศึกษาตอนต้น") + "\\b0\\par\n" + escape(requirements) +
                                "\\par\n\\b" + escape("คำอธิบายระดับผลการเรียนรายวิชา") + "\\b0\\par\n" + escape(grading) +
                                "\\lang1054\\par\n}";
    // Escaping leaves nothing but ASCII in the document, so reading it as Latin-1 loses no
    // character.
    return QString::fromLatin1(document);
}

} // namespace pelorin
