#pragma once

#include "platform/data/Record.h"
#include "transfer/mis/MisExchange.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <vector>

namespace pelorin {

class Connection;
class RowCopier;

/// One run of the school-MIS exchange on its worker thread: the files one after the other, each read into the grid
/// and handed to the steps of the mode. What the steps share is here; each step is a function of its own.
class MisRun {
public:
    MisRun(TransferContext& context, const MisChoices& choices, MisGrid* shown);
    ~MisRun();

    void Run();

    /// How a step moves the overall bar over its file's hundred.
    enum class Share {
        /// A fifth from `base` on, as each of the five record steps.
        Fifth,
        /// The whole hundred, the row's number before the row.
        Import,
        /// The whole hundred, the row's number after the row.
        Export,
    };

    /// Logs the status, then hands `row` each data row of the grid with the bars moved for it, and calls `last` after
    /// the last, all in one transaction: the rows that the database refuses are logged and the rest stored.
    void ForEachRow(int base, Share share, const std::function<void(int row)>& row,
                    const std::function<void()>& last = {});

    /// The text of a cell; a cell that its line lacks is empty.
    const QString& Cell(int column, int row) const;
    int RowCount() const { return int(Grid_.size()); }
    const QStringList& Header() const { return Grid_.front(); }
    const CsvRows& Grid() const { return Grid_; }
    void SetCell(int column, int row, const QString& text);
    /// Hands the screen the grid as it stands.
    void ShowGrid();
    int Columns() const { return Columns_; }
    const QString& File() const { return Choices_.Files[FileIndex_]; }

    void Log(const QString& text);
    TransferProgress& Progress();
    Connection& Db();
    RowCopier& Copier() { return *Copier_; }
    const MisChoices& Choices() const { return Choices_; }
    /// Version and UserID, as every row that the exchange stores carries them.
    NamedValues Stamp() const;

    /// Reads the students' codes again, as a step starts.
    void ReadStudents();
    /// The student whose code stands for the same number as the cell's ("'00123" and " 123" find 0123); of several,
    /// the first stored. Every step finds its students so, the persons step too, so that the data of a line land on
    /// one person. A code that is no number finds nobody. With `tell` set, the log says so, and names the others of
    /// a number that several students share.
    std::optional<qint64> StudentOf(const QString& cell, bool tell);
    /// The student that the cell's code finds from now on: one that the persons step has just added.
    void Know(const QString& cell, qint64 student);
    /// The curriculum of each student's class room in `year`, by student.
    QHash<qint64, int> CurriculaIn(int year);

    /// The education rows, by student and curriculum, whose day of entry the run wrote: the day chosen on the
    /// screen, for a row that had none. No day that the school held before the run.
    void EntryWritten(qint64 student, int curriculum) { EntriesWritten_.insert({student, curriculum}); }
    const QSet<QPair<qint64, int>>& EntriesWritten() const { return EntriesWritten_; }

    /// "รหัส" and the code as the file writes it, then what happened to the row.
    static QString CodeLine(const QString& cell, const QString& what);
    /// The line of a row whose code is no number ("12a", "0"), which no step can find the student by.
    static QString NotACode(const QString& cell);

private:
    /// False, with the reason logged, for a file that cannot be read as the system's CSV.
    bool Load(const QString& path);

    TransferContext& Context_;
    const MisChoices& Choices_;
    MisGrid* Shown_;
    std::unique_ptr<RowCopier> Copier_;
    CsvRows Grid_;
    int Columns_ = 1;
    /// Names each code that several lines of an import's file give, once, and marks all but the first of them for
    /// no step to read.
    void MarkRepeated(const QString& name);

    /// The lines, by row, that no step reads: those that hold more cells than the header names, and those that repeat
    /// a code of a line above them. Each is named once, as the file is read.
    std::vector<bool> Unread_;
    int FileIndex_ = 0;
    struct Known {
        qint64 Student = 0;
        /// The stored codes of this number, the first stored first.
        QStringList Codes;
    };
    /// The students by the number of their codes.
    QHash<QString, Known> Students_;
    QSet<QPair<qint64, int>> EntriesWritten_;
};

// The steps, each for the file in hand.
void ImportPersons(MisRun& run);
void ImportAddresses(MisRun& run);
void ImportEducation(MisRun& run);
void ImportClassRooms(MisRun& run);
void ImportFamily(MisRun& run);
/// The registration import, and with `grades` the results import.
void ImportTranscripts(MisRun& run, bool grades);
void ExportTranscripts(MisRun& run);

} // namespace pelorin
