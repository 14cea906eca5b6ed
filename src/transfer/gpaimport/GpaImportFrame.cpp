/*
 * Asks for the GPA database file, takes the user, year and term from the program's state, and
 * hands both to a run that imports and then refreshes the statistics.
 */
#include "transfer/gpaimport/GpaImportFrame.h"

#include "core/DataModule.h"
#include "transfer/gpaimport/GpaDatabase.h"

#include <QTextEdit>

namespace pelorin {

GpaImportFrame::GpaImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : TransferFrame(shell, parent, "FrameSystemImportFromeGPA", GpaImport::TotalSteps), Db_(db)
{
}

void GpaImportFrame::Transfer()
{
    // Refused before the file is asked for: the log of the run that goes on stays as it is.
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit_->clear();
    const std::optional<QString> chosen = ChooseFile("เลือกแฟ้ม Microsoft Access Executable Files",
                                                     "ฐานข้อมูลของโปรแกรม GPA (*.mde *.mdb);;Microsoft Access Executable "
                                                     "Files (*.mde);;Microsoft Access Files (*.mdb)");
    // A cancelled choice starts no run, but the log is already empty by then.
    if (!chosen)
        return;
    const QString path = *chosen;
    const RunState& state = Dm().State;
    // Filled by position: all three are ints, so a changed order would still compile.
    const GpaImportState run{state.UserID, state.AcademicYear, state.TermID};
    // Path and state are captured by value, since the worker may outlive this call's locals.
    StartRun(Db_, [path, run](TransferContext& context) {
        ImportGpaDatabase(context, path, run);
        // Comes after the import so that it sees the new rows; an exception from the import skips
        // it.
        RefreshStatistics(context);
    });
}

Frame* NewImportFromGpaScreen(Shell& shell, QWidget* owner)
{
    return new GpaImportFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
