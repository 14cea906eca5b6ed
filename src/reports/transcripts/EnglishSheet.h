#pragma once

#include "platform/data/Record.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/Units.h"
#include "reports/framework/TranscriptSelection.h"
#include "reports/transcripts/EnglishTranscript.h"
#include "rules/Credits.h"

#include <QImage>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The parts of the English transcript's sheets: the student's record at the head of a front page, the summary of a
// back page, and the run that the course table flows through, which the parts share.
namespace pelorin::english {

// Millimetres of the A4 form: two columns of 95 under a front page's student record.
constexpr double ColumnWidth = 94.7;
inline constexpr double RuleXs[] = {0.1, 15.5, 76.3, 85.9, 94.9};
// A subject's name takes a second line past 225 pixels of 12 points, and a third past twice that: the longest name
// a subject holds.
constexpr double NameLimit = 225_px;
constexpr int CourseLines = 3;

struct Layout {
    double HeaderHeight;
    double FrontRules, BackRules;
    double DirectorDateTop, DirectorDateLowered;
};
constexpr Layout PrimaryLayout{82.3, 193.4, 258.0, 237.3, 244.2};
constexpr Layout SecondaryLayout{87.8, 187.9, 259.3, 260.6, 267.0};

/// What a student's pages print beside the rows, worked out from them once before the pages are laid out.
struct Student {
    Record His;
    QString Name;
    QImage Photo;
    double Transfer = 0;
    double CommunityHours = 0;
    CreditSums Sums;
    /// A row of the secondary credit table: its academic year, and the sums of its results.
    struct TableRow {
        QString Year;
        CreditSums Sums;
    };
    /// The rows above the total: class levels 1 to 3, each by its latest year ("-" when it has none), and a row of
    /// its own for each year whose class is not settled, among them by its year; they add up to the total.
    std::vector<TableRow> CreditTable;
    /// The last year's rows: the names of its subjects and its terms, to tell the room the year takes.
    int LastYear = 0;
    QStringList LastNames;
    std::set<int> LastTerms;
};

struct EnglishRun {
    EnglishLevel Level = EnglishLevel::Primary;
    int Curriculum = 0;
    bool Primary46 = false;
    bool PrintPicture = false;
    Records Rows;
    std::map<int, Student> Students;
    // The page being laid out: whose sheet it belongs to, and which of its pages it is.
    int SheetPerson = -1;
    int SheetPage = 0;
    bool Closed = false;
    // The column flow of the student's years.
    int ColumnNo = 0, YearCount = 0, LastYear = 0;
    RepeatedYears Repeated;
    // The columns of the page that carry the course table's frame, as bits: column 1 is bit 1.
    unsigned Framed = 0;

    bool Back() const { return SheetPage % 2 == 0; }
    int SheetColumn(const Printing& p) const { return (SheetPage - 1) * 2 + p.Column(); }
    const Student& Current() const
    {
        static const Student none;
        const auto found = Students.find(SheetPerson);
        return found == Students.end() ? none : found->second;
    }
    QString His(const char* field) const { return Current().His[field].AsString(); }
};

/// Moves each value named "Value..." to the right of the caption before it when the caption is wider than designed,
/// so that the two never overlap.
void KeepClear(Band& band, Printing& p);

/// The student's record at the head of a front page: the school, the student's particulars on their dots, and the
/// photograph; the rows grow down with a value that takes more lines than they hold.
void AddPageHeader(Report& report, const std::shared_ptr<EnglishRun>& run, const Layout& layout, const Record& school,
                   const QImage& emblem);

/// The summary that ends a student's sheet, in a back page's right column: the curriculum's requirements, the
/// results (the credit table of a secondary level), and the signatures with the date of issue.
Band Summary(const std::shared_ptr<EnglishRun>& run, const Layout& layout, const Record& school,
             const QString& requirements, const QString& issued);

} // namespace pelorin::english
