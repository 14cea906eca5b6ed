#pragma once

#include "platform/rtf/RichText.h"

#include <QString>

class QTextDocument;

namespace pelorin {

/// The font that the program names in the RTF it writes.
inline const QString DefaultRtfFont = QStringLiteral("EucrosiaUPC");

/// Whether a stored text is RTF; anything else is plain text.
bool IsRtf(const QString& stored);

/// Reads a stored text: RTF by its paragraphs, bold and font sizes, its `\'xx` bytes in the code page of their font
/// (874 where none is named) and its `\uN` characters, skipping the header tables and every control word or
/// destination that it does not know. A text that is not RTF is plain text, one paragraph a line. Never fails: a
/// damaged RTF gives what could be read of it.
RichText ReadRtf(const QString& stored);

/// RTF in code page 874, in plain ASCII: Thai as `\'xx`, what the code page lacks as `\uN`. Each paragraph ends
/// with \par.
QString WriteRtf(const RichText& text, const QString& fontName = DefaultRtfFont);

/// The same, to and from the document of a rich-text editor.
void ReadRtf(const QString& stored, QTextDocument& document);
QString WriteRtf(const QTextDocument& document, const QString& fontName = DefaultRtfFont);

} // namespace pelorin
