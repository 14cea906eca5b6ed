#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/base/Error.h"
#include "platform/base/FolderLock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>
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
/// that a copy of this machine waits for it, whatever its contents ask for later; until then it stands where it
/// opened. The waiting copy's notice says that it waits.
void StandApartFromWaitingCopies(QDialog& dialog, const QString& databaseFile);
/// Keeps `dialog` whole on its screen once it shows, wherever it was put, whatever its contents ask for later (a
/// run's status that comes): its log gives up height, and it moves no further than it must.
void KeepOnScreen(QDialog& dialog);

/// Whether a copy of this login on this machine waits for the hold on the folder of `databaseFile` with its notice.
/// It is known at once, and no more once that copy's wait is over or the copy has ended, however it ended: the
/// waiting copy listens on a local socket named after the folder, which the system takes away with it.
bool CopyWaits(const QString& databaseFile);

/// Tells the copies that waited for the hold on the folder of `databaseFile` and now sign in that `window` of this
/// copy comes up over the screen: its showing, its activation and its moves. A waiting copy's login that it would
/// cover comes up over it, and over nothing else: neither over the dialogs that this copy opens later, nor over
/// another program's windows. Nothing is said while a dialog of this copy stands over `window`.
void LetWaitingCopiesStandOver(QWidget& window, const QString& databaseFile);

/// Where the notice of a wait for the hold stood, from its end until the login after it is answered (EndOfWait): the
/// dialogs of that start, its upgrade's question, its settings and its login, open there, apart from the other
/// copy's, which open in the middle of the screen. Empty when this start waited for no other copy.
std::optional<QRect> WaitNoticePlace();
/// Moves `dialog` to where the wait's notice stood, clear of the middle of the screen where the other copy's dialogs
/// open, and of the other copy's upgrade, wholly on the screen. Returns false, moving nothing, when this start waited
/// for no other copy.
bool StandWhereTheWaitStood(QWidget& dialog);
/// Calls `covered` with the place and the window system's number of a window of the copy that this start waited for,
/// each time that window comes up over the screen (see LetWaitingCopiesStandOver), until EndOfWait or the end of
/// `receiver`.
void OnWaitedCopysWindow(QObject* receiver, std::function<void(const QRect& covered, WId window)> covered);
/// Puts `window` just above `below`, a window of another program, and no higher: what stands over `below` stays over
/// `window` too. On an X desktop the window manager is asked for it as a pager asks; elsewhere `window` is raised.
void StandJustAbove(QWidget& window, WId below);
/// The start that waited has signed in, or ended: its dialogs open where they will again, and the other copies no
/// longer know it as waiting.
void EndOfWait();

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

    /// Shows the notice until the wait ends, without taking the keyboard from the window that has it, and returns
    /// Accepted once it holds the folder.
    int Wait();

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
    QTimer Timer_;
    QElapsedTimer Waited_;
};

} // namespace pelorin
