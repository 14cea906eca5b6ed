#pragma once

#include "transfer/gpaexport/GpaExport.h"
#include "transfer/gpaexport/TextFile.h"

#include <memory>
#include <vector>

namespace pelorin {
class Connection;
}

namespace pelorin::gpa {

/// One run of the export as its writers see it: the choices, the lines of the file being written, the bar and the
/// status line.
class Run {
public:
    Run(TransferContext& context, const ExportChoice& choice, ShownLines& shown)
        : Context(context), Choice(choice), Shown(shown)
    {
    }

    TransferContext& Context;
    const ExportChoice& Choice;
    ShownLines& Shown;
    /// The text file being written, begun by StartFile, and its number of lines.
    std::unique_ptr<LineFile> File;
    int LineCount = 0;
    /// The files that a step did not write, since it found nothing.
    QStringList NotWritten;
    /// The workbooks saved without a list, since their step found nothing: the rows already in them stay.
    QStringList NoRows;
    /// The students whom a list leaves out, each logged with the reason.
    int LeftOut = 0;

    Connection& Db() { return Context.Db; }
    /// Clears the lines shown, and drops a file begun and not saved: an older file of its name stays as it was.
    void ClearLines();
    /// ClearLines, and begins the text file of `path`: the lines added from here on are written to it as they come.
    void StartFile(const QString& path);
    void AddLine(const QString& line);
    /// Puts the file begun by StartFile in place, with the lines added since.
    void SaveFile();
    /// Only shown: a workbook's record, counted as written.
    void ShowLine(const QString& line)
    {
        Shown.Add(line);
        Context.Progress.Counted(RowOutcome::Added);
    }
    /// The rows that a step writes, counted as read.
    void RowsRead(size_t count) { Context.Progress.RowsRead(int(count)); }
    void Bar(int position) { Context.Progress.Record = position; }
    void BarMaximum(int maximum) { Context.Progress.RecordCount = maximum; }
    void Status(const QString& text) { Context.Progress.SetStatus(text); }
    /// A step's status, given a second to be read.
    void Announce(const QString& text);
    /// A step that writes rows: its status, and the count of its rows, which EndStep logs.
    void StartStep(const QString& text);
    void EndStep();
    /// Nothing to write: the status says so, and the file is named at the end.
    void NothingFor(const QString& file);
    /// The same for a workbook, which is still saved with its sheet named.
    void NothingIn(const QString& file);
    /// A student whom the list leaves out: a line with the code, the name and why.
    void LeaveOut(const Record& student, const QString& reason);
    /// "01" to "04".
    QString CourseCode() const { return "0" + QString::number(Choice.Course + 1); }
};

// The GPA program's files.
void WriteSchool57(Run& run, const QString& path);
void WriteStudent57(Run& run, const QString& path);
void WriteSubject57(Run& run, const QString& path);
void WriteMaster57(Run& run, const QString& path);

/// The percentile rank of each GPA of the chosen class, counted from the bottom.
class PrTable {
public:
    void Add(double gpa, const QString& text) { Entries_.emplace_back(gpa, text); }
    /// The text of the first entry of exactly this GPA; "0000" when there is none.
    QString Find(double gpa) const;
    int Count() const { return int(Entries_.size()); }

private:
    std::vector<std::pair<double, QString>> Entries_;
};

/// 100 / N × (below + ties / 2), written with eleven decimals and cut to two: "92.85".
QString PrText(double classSize, double below, double ties);
PrTable PreparePR(Run& run);
/// The PR text of a GPA text: "00.00" for one that is no number.
QString PrOf(const PrTable& table, const QString& gpa);

/// The students of the chosen class (and approval date, with six terms), highest GPA first.
QString ClassGpaSql();
NamedValues ClassGpaValues(const ExportChoice& choice);
/// Those of the class (and date) whom ClassGpaSql leaves out, since they have no GPA of the class's curriculum:
/// each is logged and counted.
void LeaveOutWithoutGpa(Run& run);

void ExportDepartment(Run& run, const PrTable& pr);
void ExportObec(Run& run, const PrTable& pr);
void ExportOpec(Run& run, const QString& sheet);
void ExportPP3(Run& run);

/// The private-education office's code of a prefix, by the prefix's id; its default for a father or mother.
QString OpecPrefixCode(const QString& id, bool mother);
/// An English full name as first and last name, a title before a point dropped; nothing without a blank.
std::pair<QString, QString> SplitEnglishName(QString name);

/// An eight-digit Buddhist-era date, 25670315; empty for none.
QString BuddhistDigits(const QDate& date);

} // namespace pelorin::gpa
