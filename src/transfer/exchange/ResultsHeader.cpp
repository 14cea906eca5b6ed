/*
 * Reads the header from left to right with a running year and term, and gives each subject column
 * the two as they stand when it is reached. FirstYearOf reads the year that ResultColumnsOf takes
 * as its start.
 */
#include "transfer/exchange/ResultsHeader.h"

#include "transfer/exchange/Conversions.h"

namespace pelorin {

namespace {

constexpr int FirstHeaderColumn = 3;

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool IsBlank(const QString& header)
{
    return std::all_of(header.begin(), header.end(), IsBlankOrControl);
}

QString FirstWord(const QString& header)
{
    const qsizetype space = header.indexOf(u' ');
    return space < 0 ? header : header.left(space);
}

} // namespace

int FirstYearOf(const QStringList& header, int academicYear)
{
    if (header.size() <= FirstHeaderColumn)
        return academicYear;
    const QString word = FirstWord(header[FirstHeaderColumn]);
    return word.size() == 4 ? WholeNumber(word).value_or(academicYear) : academicYear;
}

std::vector<ResultColumn>
ResultColumnsOf(const QStringList& header, int firstYear, int academicYear, int curriculumId,
                const std::function<std::optional<qint64>(int year, const QString& code)>& subjectId)
{
    std::vector<ResultColumn> columns;
    int year = firstYear;
    int term = 0;
    bool afterYear = false;
    for (int column = FirstHeaderColumn; column < header.size(); ++column) {
        const QString& text = header[column];
        if (IsBlank(text)) {
            // A blank leaves afterYear as it is, so several blanks right after a year all give
            // term 1, while a blank after a subject gives term 2.
            if (curriculumId > 1)
                term = afterYear ? 1 : 2;
            continue;
        }
        afterYear = false;
        const QString word = FirstWord(text);
        const bool hasSpace = word.size() < text.size();
        if (word.size() == 4) {
            afterYear = true;
            year = WholeNumber(word).value_or(academicYear);
            if (hasSpace) {
                QString trimmed = text;
                while (!trimmed.isEmpty() && IsBlankOrControl(trimmed.back()))
                    trimmed.chop(1);
                // "2567 ภาคเรียนที่ 1" gives term 1. In a year's header without "ภาค" the term
                // reached before stays in force.
                if (trimmed.contains(u"ภาค"_qs)) {
                    const QChar last = trimmed.back();
                    term = last >= u'0' && last <= u'9' ? last.unicode() - u'0' : 0;
                }
            }
        } else if (hasSpace) {
            // The code is searched for in the year reached so far, so a subject belongs to the
            // nearest year's header on its left.
            if (const std::optional<qint64> subject = subjectId(year, word))
                columns.push_back({column, *subject, year, term});
        }
    }
    return columns;
}

} // namespace pelorin
