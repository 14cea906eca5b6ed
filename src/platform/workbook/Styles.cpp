#include "platform/workbook/Biff.h"

namespace pelorin::xls {

const std::array<Rgb, 56> DefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

QString BuiltInFormat(int index)
{
    static const std::pair<int, const char*> formats[] = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/??"},
        {14, "m/d/yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
        // The dates and times that Excel set to Thai keeps under numbers of its own.
        {71, "d/m/yyyy"},
        {72, "d-mmm-yy"},
        {73, "d-mmm"},
        {74, "mmm-yy"},
        {75, "h:mm"},
        {76, "h:mm:ss"},
        {77, "d/m/yyyy h:mm"},
        {78, "mm:ss"},
        {79, "[h]:mm:ss"},
        {80, "mm:ss.0"},
        {81, "d/m/bb"},
    };
    for (const auto& [known, code] : formats)
        if (known == index)
            return code;
    // The East Asian dates, which a file written in such a place may use.
    if ((index >= 27 && index <= 36) || (index >= 50 && index <= 58))
        return "yyyy/m/d";
    return {};
}

bool IsDateFormat(const QString& code)
{
    // Only what is shown as a number counts: quoted text, escaped characters and [Red] or [$-41E] do not, while
    // the elapsed-time brackets [h], [mm] and [ss] do.
    bool quoted = false, bracket = false;
    QString bracketed;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            if (c == ']') {
                bracket = false;
                if (!bracketed.isEmpty() && QString("hms").contains(bracketed[0]) &&
                    bracketed.count(bracketed[0]) == bracketed.size())
                    return true;
            } else {
                bracketed += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
            bracketed.clear();
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == ';') {
            break; // the first section decides
        } else if (QString("dmyhsb").contains(c) || QString("วดปชนท").contains(c)) {
            // "General" holds none of these letters; "e" alone is the exponent of "0.00E+00".
            return true;
        }
    }
    return false;
}

} // namespace pelorin::xls
