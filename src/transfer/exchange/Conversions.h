#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace pelorin {

// How the texts of the school's own files (its workbooks, the school-MIS system's CSV files) read as the program's
// values. A text that does not read gives nothing, and the caller leaves its column as it was.

/// A whole number: an optional sign and the digits 0 to 9, nothing else; "" and "12a" are none.
std::optional<int> WholeNumber(QStringView text);

/// A citizen id as the files write it: 17 characters are the 13 digits with a separator after the 1st, 5th, 10th
/// and 12th ("1-2345-67890-12-3"), whatever the separators are; any other text stands as it is. Only a result of
/// exactly 13 characters is an id. No digit or check digit is tested: the files are the school's own record.
std::optional<QString> CitizenIdOf(const QString& text);

/// 0 for a boy ("ชาย", "ช", "ช.", "M", "M.", "m", "m."), 1 for a girl ("หญิง", "ญ", "ญ.", "F", "F.", "f", "f."); any
/// other text, even with a blank around it, is none.
std::optional<int> GenderOf(const QString& text);

/// A date written day/month/year, at least 8 characters, the parts split at the first two "/": "15/5/2553" and
/// "15/05/2010" are both 15 May 2010. A year above 2500 is of the Buddhist era; one of 2500 or below is Christian.
/// A year that is no number, or has fewer than four digits ("15/5/53"), and a day that the month lacks
/// ("31/02/2567") give no date rather than a guessed one.
std::optional<QDate> DayMonthYear(const QString& text);

/// The curriculum of a class text, by its first and last characters: "อ" kindergarten 0, "ป" primary 1; otherwise
/// secondary, upper (3) when the last character is a digit of 4 or more, lower (2) else. An empty text is none.
std::optional<int> CurriculumOfClass(const QString& text);

/// The class of a class text in the year it names, and how many years of the same level lead up to it: "ป.4" is
/// class 7 after classes 4, 5 and 6, so 4 years; "ม.5" is 14 with 13 before it, 2 years, since the upper secondary
/// level starts again at 13; a text of another first letter is its bare number. Only the last character counts
/// ("ม.6/1" is class 10); a text that does not end in a digit 0 to 9 is none, and level 0 leads up by no years.
struct ClassYears {
    int ClassId = 0;
    int Years = 0;

    friend bool operator==(const ClassYears&, const ClassYears&) = default;
};
std::optional<ClassYears> ClassAndYearsBack(const QString& text);

/// The class last finished at the previous school, numbered as RegBClassOld numbers them: "อ.3" 3, "ป.1" 4,
/// "ม.6" 15. A text that does not end in a digit is none.
std::optional<int> OldClassOf(const QString& text);

/// The room number of a cell: a whole number, blanks before it allowed; 1 for anything else, an empty cell included.
int RoomOf(const QString& text);

/// A code as the school-MIS files write it, one leading apostrophe dropped (it keeps a spreadsheet from taking the
/// zeros away), the blanks around it too, and then padded with zeros in front to `width` characters when `pad` is
/// set: "'123" and " 123" are "00123".
QString PaddedCode(const QString& cell, bool pad, int width);

/// The number a student code stands for, as digits without leading zeros: "'00123", "123" and " 00123 " are all
/// "123". A code that is no such number ("12a", "0", "'", "") is none, and so finds no student.
std::optional<QString> CodeNumber(const QString& code);

} // namespace pelorin
