#include "platform/workbook/Formula.h"
#include "platform/workbook/Workbook.h"

#include <cmath>

namespace pelorin::xls {
namespace {

struct Token {
    enum Kind { Digit, Point, Comma, Percent, Literal } kind;
    QChar placeholder; // '0', '#' or '?' for a digit
    QString text;      // a literal's
};

struct Section {
    std::vector<Token> tokens;
    bool general = false;
    /// Exponents, fractions and text sections, which this reader does not lay out.
    bool unsupported = false;
};

/// The sections of a format, split at the semicolons that are not quoted, escaped or bracketed.
QStringList SplitSections(const QString& format)
{
    QStringList sections{QString()};
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quoted && !bracket && c == '\\' && i + 1 < format.size()) {
            sections.back() += c;
            sections.back() += format[++i];
            continue;
        }
        if (!bracket && c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            bracket = true;
        else if (!quoted && c == ']')
            bracket = false;
        else if (!quoted && !bracket && c == ';') {
            sections << QString();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Section Parse(const QString& code)
{
    Section section;
    bool point = false, digits = false;
    const auto literal = [&](const QString& text) {
        if (!section.tokens.empty() && section.tokens.back().kind == Token::Literal)
            section.tokens.back().text += text;
        else
            section.tokens.push_back({Token::Literal, {}, text});
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '"') {
            const qsizetype end = code.indexOf('"', i + 1);
            literal(code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1));
            i = end < 0 ? code.size() : end;
        } else if (c == '\\') {
            if (i + 1 < code.size())
                literal(code[++i]);
        } else if (c == '_') {
            ++i; // room the width of the next character
            literal(" ");
        } else if (c == '*') {
            ++i; // the fill character repeats to the cell's width
        } else if (c == '[') {
            // A colour, a locale or a condition: nothing that is shown.
            const qsizetype end = code.indexOf(']', i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == '0' || c == '#' || c == '?') {
            section.tokens.push_back({Token::Digit, c, {}});
            digits = true;
        } else if (c == '.' && !point) {
            section.tokens.push_back({Token::Point, {}, {}});
            point = true;
        } else if (c == ',') {
            section.tokens.push_back({Token::Comma, {}, {}});
        } else if (c == '%') {
            section.tokens.push_back({Token::Percent, {}, {}});
        } else if (c == 'E' || c == 'e' || c == '@' || (c == '/' && digits)) {
            section.unsupported = true;
        } else if (code.mid(i, 7).compare("General", Qt::CaseInsensitive) == 0) {
            section.general = true;
            i += 6;
        } else {
            literal(c);
        }
    }
    return section;
}

/// The digits of a non-negative number rounded half away from zero at `decimals`, as a spreadsheet rounds: from its
/// fifteen significant digits, so that 2.675 shows as 2.68. The whole part has no leading zeros ("" for none).
std::pair<QString, QString> Rounded(double value, int decimals)
{
    // d.dddddddddddddde±x: fifteen significant digits and the exponent.
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e = scientific.indexOf('e');
    QString digits = scientific.left(e).remove('.');
    int whole = scientific.mid(e + 1).toInt() + 1; // digits before the point
    if (value == 0)
        whole = 1;
    if (whole < 0) {
        digits.prepend(QString(-whole, '0'));
        whole = 0;
    }
    const int kept = whole + decimals;
    if (digits.size() < kept)
        digits += QString(kept - digits.size(), '0');
    const bool up = kept < digits.size() && digits[kept] >= '5';
    digits.truncate(kept);
    if (up) {
        int at = kept - 1;
        for (; at >= 0 && digits[at] == '9'; --at)
            digits[at] = '0';
        if (at >= 0)
            digits[at] = QChar(digits[at].unicode() + 1);
        else {
            digits.prepend('1');
            ++whole;
        }
    }
    QString integer = digits.left(whole);
    while (!integer.isEmpty() && integer.front() == '0')
        integer.remove(0, 1);
    return {integer, digits.mid(whole)};
}

QString Render(double number, const Section& section, bool sign)
{
    const std::vector<Token>& tokens = section.tokens;
    const auto point =
        std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::Point; });
    const size_t pointAt = size_t(point - tokens.begin());
    std::vector<size_t> whole, fraction;
    for (size_t at = 0; at < tokens.size(); ++at)
        if (tokens[at].kind == Token::Digit)
            (at < pointAt ? whole : fraction).push_back(at);
    // A comma between two digits of the whole part groups the thousands; one after its last digit divides by 1000.
    bool grouping = false;
    int scale = 0, percent = 0;
    std::vector<bool> literalComma(tokens.size(), false);
    for (size_t at = 0; at < tokens.size(); ++at) {
        if (tokens[at].kind == Token::Percent)
            ++percent;
        if (tokens[at].kind != Token::Comma)
            continue;
        const bool before = !whole.empty() && whole.front() < at;
        const bool after = !whole.empty() && whole.back() > at;
        if (before && after)
            grouping = true;
        else if (before && at < pointAt)
            ++scale;
        else
            literalComma[at] = true;
    }
    double value = std::abs(number) * std::pow(100.0, percent) / std::pow(1000.0, scale);
    auto [integer, decimals] = Rounded(value, int(fraction.size()));
    const bool negative = sign && number < 0 && (!integer.isEmpty() || decimals.count('0') != decimals.size());

    std::vector<QString> shown(tokens.size());
    if (grouping) {
        const qsizetype least =
            std::count_if(whole.begin(), whole.end(), [&](size_t at) { return tokens[at].placeholder == '0'; });
        QString block = integer.rightJustified(least, '0');
        for (qsizetype at = block.size() - 3; at > 0; at -= 3)
            block.insert(at, ',');
        shown[whole.front()] = block;
    } else if (!whole.empty()) {
        // Right to left, a digit each; the first placeholder takes every digit left over.
        qsizetype left = integer.size();
        for (size_t k = whole.size(); k-- > 0;) {
            const size_t at = whole[k];
            if (k == 0 && left > 0)
                shown[at] = integer.left(left);
            else if (left > 0)
                shown[at] = integer[--left];
            else
                shown[at] = tokens[at].placeholder == '0' ? "0" : tokens[at].placeholder == '?' ? " " : "";
        }
    }
    // Trailing zeros give way where the format allows it.
    bool trailing = true;
    for (size_t k = fraction.size(); k-- > 0;) {
        const size_t at = fraction[k];
        const QChar digit = decimals[qsizetype(k)];
        if (trailing && digit == '0' && tokens[at].placeholder != '0')
            shown[at] = tokens[at].placeholder == '?' ? " " : "";
        else {
            shown[at] = digit;
            trailing = false;
        }
    }

    QString text = negative ? "-" : "";
    for (size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (at == pointAt && whole.empty())
            text += integer; // a format without whole digits still shows them: ".00" gives 12.50
        switch (token.kind) {
        case Token::Digit: text += shown[at]; break;
        case Token::Point: text += '.'; break;
        case Token::Comma: text += literalComma[at] ? "," : ""; break;
        case Token::Percent: text += '%'; break;
        case Token::Literal: text += token.text; break;
        }
    }
    return text;
}

} // namespace

QString NumberText(double number, const QString& format)
{
    if (!std::isfinite(number))
        return GeneralText(number);
    const QStringList sections = SplitSections(format);
    // One section for every number; two for positive and zero, then negative; three for positive, negative, zero.
    qsizetype chosen = 0;
    if (number < 0 && sections.size() >= 2)
        chosen = 1;
    else if (number == 0 && sections.size() >= 3)
        chosen = 2;
    const Section section = Parse(sections[chosen]);
    if (section.general || section.unsupported)
        return chosen == 1 ? GeneralText(std::abs(number)) : GeneralText(number);
    return Render(number, section, chosen == 0);
}

} // namespace pelorin::xls
