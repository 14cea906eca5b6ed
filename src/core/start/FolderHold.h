#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/base/Error.h"
#include "platform/base/FolderLock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QScreen;

namespace pelorin {

/// Another copy of the program holds the folder, and this one stopped waiting for it (or its time ran out): nothing
/// was changed, and the message says who holds the folder and what to do.
class FolderBusy : public Error {
public:
    using Error::Error;
};

/// The hold on the folder of `databaseFile` that every step which puts a new file in the database's place takes,
/// from its plan to its last move: the upgrade, the first database made, the restore. Copies of the program may
/// share a database; they may not both replace it.
///
/// While another copy holds the folder, a notice says which copy and how long this one has waited, until the hold
/// is free: a second start on the day of an upgrade then opens the upgraded database. The notice's button stops the
/// wait, which throws FolderBusy; a folder that lets no file be made in it throws Error. A hold that a copy of another
/// login left when it ended, which this login may not take over, is said as such, with the files to remove.
std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, QWidget* parent = nullptr);
/// The same without a notice, for work that the user waits on: up to `wait`, away from the windows' thread, then it
/// throws FolderBusy; at once for a hold that can only be removed by hand.
std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, std::chrono::milliseconds wait);

/// Removes the hold on the folder of `databaseFile` that a copy of this machine left when it was killed during its
/// work, as a start does before it opens the database: a copy on another machine could not tell that it ended.
void RemoveEndedHold(const QString& databaseFile);

/// The screen of one machine as two copies of the program share it while one waits for the other's upgrade of their
/// folder: the copy that holds the folder shows its upgrade in `Holder`, the one that waits shows its notice, then
/// its login, in `Waiter`, and neither covers the other. On a wide screen they stand side by side, the upgrade at the
/// right; on a narrow one (`Stacked`) the upgrade takes the upper part and gives up some of its log.
struct SharedScreen {
    QRect Holder;
    QRect Waiter;
    bool Stacked = false;
};
SharedScreen ShareScreen(const QScreen* screen);

/// Keeps `dialog`, the upgrade of the folder of `databaseFile`, in the holder's part of the screen from the moment
/// that a copy of this machine waits for it; until then it stands where it opened. The waiting copy's notice says
/// that it waits.
void StandApartFromWaitingCopies(QDialog& dialog, const QString& databaseFile);

/// Where the notice of a wait that ended with the hold last stood, once: the login window of a start that waited for
/// another copy opens there, apart from that copy's, which opens in the middle of the screen. Empty when no such wait
/// was shown since the last call.
std::optional<QRect> TakeWaitNoticePlace();

/// The notice of the wait; it closes by itself, accepted, once it holds the folder. It stands in the waiter's part of
/// the screen and above the other copy's windows, and takes no key from them: it has no default button, and it shows
/// without taking the keyboard. A path in what it says stays whole on its line.
class FormDialogFolderBusy : public FormMasterDialog {
public:
    FormDialogFolderBusy(FolderLock& lock, const QString& databaseFile, QWidget* parent = nullptr);

    /// Why the wait ended without the hold, when the folder could not be tried any more.
    QString Failure;

    void done(int result) override;
    ~FormDialogFolderBusy() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Try();
    void Say();
    void Place();

    FolderLock& Lock_;
    QString DatabaseFile_;
    QLabel* LabelMsg_;
    QLabel* LabelWaited_;
    QString Said_;
    QString Mark_;
    qint64 Touched_ = 0;
    QTimer Timer_;
    QElapsedTimer Waited_;
};

} // namespace pelorin
