/*
 * Turns cell texts into numbers, dates and codes, each function working from its arguments alone.
 * A text that does not read gives nullopt, except in RoomOf, which falls back to 1, and
 * PaddedCode, which returns a text for any cell. WholeNumber serves the date parts and the room,
 * while LastDigit serves the class functions, which go by a text's first and last characters.
 */
#include "transfer/exchange/Conversions.h"

namespace pelorin {

namespace {

// Unlike QChar::isDigit this refuses Thai digits, for which subtracting u'0' in LastDigit would
// give a number far above 9.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<int> LastDigit(const QString& text)
{
    if (text.isEmpty() || !IsDigit(text.back()))
        return std::nullopt;
    return text.back().unicode() - u'0';
}

} // namespace

std::optional<int> WholeNumber(QStringView text)
{
    const QStringView digits = text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
    // At most nine digits keep toInt within an int: 999999999 fits, ten digits may not. A lone
    // sign leaves no digits and is refused here too.
    if (digits.isEmpty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    const int value = digits.toInt();
    return text.startsWith(u'-') ? -value : value;
}

std::optional<QString> CitizenIdOf(const QString& text)
{
    QString id = text;
    // Skips the characters at indexes 1, 6, 12 and 15 and joins 1 + 4 + 5 + 2 + 1 = 13.
    if (text.size() == 17)
        id = text.mid(0, 1) + text.mid(2, 4) + text.mid(7, 5) + text.mid(13, 2) + text.mid(16, 1);
    if (id.size() != 13)
        return std::nullopt;
    return id;
}

std::optional<int> GenderOf(const QString& text)
{
    static const QString Boys[] = {u"ชาย"_qs, u"ช"_qs, u"ช."_qs, u"M"_qs, u"M."_qs, u"m"_qs, u"m."_qs};
    static const QString Girls[] = {u"หญิง"_qs, u"ญ"_qs, u"ญ."_qs, u"F"_qs, u"F."_qs, u"f"_qs, u"f."_qs};
    if (std::find(std::begin(Boys), std::end(Boys), text) != std::end(Boys))
        return 0;
    if (std::find(std::begin(Girls), std::end(Girls), text) != std::end(Girls))
        return 1;
    return std::nullopt;
}

std::optional<QDate> DayMonthYear(const QString& text)
{
    if (text.size() < 8)
        return std::nullopt;
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return std::nullopt;
    const std::optional<int> day = WholeNumber(QStringView(text).left(first).trimmed());
    const std::optional<int> month = WholeNumber(QStringView(text).mid(first + 1, second - first - 1).trimmed());
    // A third "/" stays in this part, so WholeNumber refuses the year.
    const QStringView yearText = QStringView(text).mid(second + 1).trimmed();
    std::optional<int> year = WholeNumber(yearText);
    if (!day || !month || !year || yearText.size() < 4)
        return std::nullopt;
    // 2501 becomes 1958, while 2500 stays 2500.
    if (*year > 2500)
        *year -= 543;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<int> CurriculumOfClass(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text.front() == u'อ')
        return 0;
    if (text.front() == u'ป')
        return 1;
    // A missing digit counts as -1 and so gives 2; "ม.3" gives 2 and "ม.4" gives 3.
    return LastDigit(text).value_or(-1) >= 4 ? 3 : 2;
}

std::optional<ClassYears> ClassAndYearsBack(const QString& text)
{
    const std::optional<int> level = LastDigit(text);
    if (!level)
        return std::nullopt;
    // LastDigit has already refused an empty text, so front() is valid below. "ม.2" keeps its 2
    // years and becomes class 11.
    ClassYears found{*level, *level};
    if (text.front() == u'ป') {
        found.ClassId = *level + 3;
    } else if (text.front() == u'ม') {
        found.ClassId = *level + 9;
        if (*level > 3)
            found.Years = *level - 3;
    }
    return found;
}

std::optional<int> OldClassOf(const QString& text)
{
    const std::optional<int> level = LastDigit(text);
    if (!level)
        return std::nullopt;
    if (text.front() == u'ป')
        return *level + 3;
    if (text.front() == u'ม')
        return *level + 9;
    return level;
}

int RoomOf(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    // Blanks after the number are not skipped, so "2 " gives 1, while "0" and "-2" come back as 0
    // and -2.
    return WholeNumber(QStringView(text).mid(start)).value_or(1);
}

QString PaddedCode(const QString& cell, bool pad, int width)
{
    QString code = (cell.startsWith(u'\'') ? cell.mid(1) : cell).trimmed();
    // A code longer than the width is never cut, and an empty cell is padded to all zeros.
    if (pad && code.size() < width)
        code.prepend(QString(width - code.size(), u'0'));
    return code;
}

std::optional<QString> CodeNumber(const QString& code)
{
    QStringView digits = code.startsWith(u'\'') ? QStringView(code).mid(1) : QStringView(code);
    digits = digits.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    // Works on the text, not on an int, so a long code cannot overflow.
    while (!digits.isEmpty() && digits.front() == u'0')
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    return digits.toString();
}

} // namespace pelorin
