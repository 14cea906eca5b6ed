#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/base/Error.h"
#include "platform/base/FolderLock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>

class QLabel;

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
/// wait, which throws FolderBusy; a folder that lets no file be made in it throws Error.
std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, QWidget* parent = nullptr);
/// The same without a notice, for a command that the user waits on: up to `wait`, then it throws FolderBusy.
std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, std::chrono::milliseconds wait);

/// The notice of the wait; it closes by itself, accepted, once it holds the folder.
class FormDialogFolderBusy : public FormMasterDialog {
public:
    FormDialogFolderBusy(FolderLock& lock, QWidget* parent = nullptr);

    /// Why the wait ended without the hold, when the folder could not be tried any more.
    QString Failure;

private:
    void Try();

    FolderLock& Lock_;
    QLabel* LabelMsg_;
    QLabel* LabelWaited_;
    QTimer Timer_;
    QElapsedTimer Waited_;
};

} // namespace pelorin
