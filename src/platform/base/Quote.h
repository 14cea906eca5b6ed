#pragma once

#include <QString>

namespace pelorin {

/// How many characters of a value a message quotes at most: a line of a log stays a line, whatever was read.
constexpr qsizetype QuotedLetters = 100;

/// The characters of a text as a column counts them: code points.
qsizetype LetterCount(QStringView text);

/// The first `letters` characters of a text (code points, as a column counts them), less a last letter whose vowel
/// or tone mark the cut would part from it, and less a vowel written before its consonant (เ แ โ ใ ไ) whose consonant
/// the cut leaves out. Only the text's start is looked at, however long it is.
QString CutAtLetter(const QString& text, qsizetype letters);

/// The text as a message names it (a code in "รหัส…"): a text longer than QuotedLetters by its start, cut as
/// CutAtLetter cuts, and "…".
QString Shortened(const QString& text);

/// The text in double quotes, as a message quotes a value that it names. A text longer than QuotedLetters is quoted
/// by its start, cut as CutAtLetter cuts, with "…" inside the quotes and its whole length after them:
/// "สมชาย…" (ยาว 5,000,000 ตัวอักษร).
QString Quoted(const QString& text);

} // namespace pelorin
