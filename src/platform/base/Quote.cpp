#include "platform/base/Quote.h"

#include <QList>
#include <QLocale>

namespace pelorin {
namespace {

bool WrittenBefore(uint letter)
{
    return letter >= 0x0E40 && letter <= 0x0E44;
}

} // namespace

qsizetype LetterCount(QStringView text)
{
    // Only a low surrogate that ends a pair is the second half of a letter: a lone one is a letter of its own.
    qsizetype letters = text.size();
    for (qsizetype at = 1; at < text.size(); ++at)
        letters -= text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
    return letters;
}

QString CutAtLetter(const QString& text, qsizetype letters)
{
    // A letter takes at most two code units; one letter past the cut tells whether a mark follows it.
    const QList<uint> start = QStringView(text).left(2 * (letters + 1)).toUcs4();
    qsizetype end = std::min(letters, start.size());
    while (end > 0 && end < start.size() && QChar::isMark(start[end]))
        --end;
    if (end < start.size())
        while (end > 0 && WrittenBefore(start[end - 1]))
            --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(start.constData()), end);
}

QString Shortened(const QString& text)
{
    if (text.size() <= QuotedLetters || LetterCount(text) <= QuotedLetters)
        return text;
    return CutAtLetter(text, QuotedLetters) + "…";
}

QString Quoted(const QString& text)
{
    // Fewer code units than the limit are fewer letters too.
    if (text.size() <= QuotedLetters)
        return '"' + text + '"';
    const qsizetype letters = LetterCount(text);
    if (letters <= QuotedLetters)
        return '"' + text + '"';
    return QString("\"%1…\" (ยาว %2 ตัวอักษร)")
        .arg(CutAtLetter(text, QuotedLetters), QLocale(QLocale::English).toString(letters));
}

} // namespace pelorin
