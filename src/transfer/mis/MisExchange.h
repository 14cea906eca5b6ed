#pragma once

#include "transfer/exchange/Csv.h"

#include <QDate>
#include <QMutex>
#include <memory>

namespace pelorin {

class TransferProgress;
struct TransferContext;

/// What a run of the school-MIS exchange does with each file.
enum class MisMode {
    /// The five record steps: persons, addresses, education, class rooms, family.
    Records,
    /// The rows of each student's subjects, grades left alone.
    Registration,
    /// The same rows with the grades of the file.
    Results,
    /// The grades that the program holds, written into the file.
    Export,
};

/// The choices of the screen, taken when the run starts.
struct MisChoices {
    MisMode Mode = MisMode::Records;
    QStringList Files;
    /// The day of entry that the education step writes.
    QDate EntryDate;
    /// The academic year of the class rooms.
    int Year = 0;
    /// Codes padded with zeros to `PadWidth` characters before the persons are stored.
    bool Pad = true;
    int PadWidth = 5;
    /// The current academic year, for a results file whose header names none.
    int AcademicYear = 0;
    /// Whom the stored rows name as their writer.
    int UserId = 0;
};

/// The file in hand, as the screen's grid shows it: the worker sets it after each load and after the export has
/// filled it, the screen takes it when it has changed. The rows are the worker's own; the screen gets a copy that
/// nothing changes any more.
class MisGrid {
public:
    struct Shown {
        std::shared_ptr<const CsvRows> Rows;
        int Columns = 1;
        int Version = 0;
    };

    void Set(CsvRows rows, int columns);
    /// The grid when it has changed since `version`, else nothing.
    std::optional<Shown> Since(int version) const;

private:
    mutable QMutex Lock_;
    Shown Shown_;
};

/// Runs the exchange on the worker thread of a transfer. A file that cannot be read is logged and passed over, and
/// the run then ends as failed once the other files are done.
void RunMisExchange(TransferContext& context, const MisChoices& choices, MisGrid* shown = nullptr);

} // namespace pelorin
