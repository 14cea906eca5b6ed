#pragma once

#include "core/Transfer.h"
#include "core/frames/FormMasterDialog.h"
#include "platform/base/FolderLock.h"
#include "platform/base/WorkFolder.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace pelorin {

class DataModule;
class TransferDisplay;

/// The files of an upgrade of the file database. The new database is built and filled in a work folder of its own
/// beside the old one, and takes the old one's place only once it is whole; until then the old file is untouched
/// and Config.ini names it, so that a crash or a kill on the way leaves the program as it was, and the next start
/// sweeps the folder away.
class UpgradeFiles {
public:
    /// `databaseFile`: the file that Config.ini of `appDir` names, an SQLite file of another version or an Access
    /// file of any.
    UpgradeFiles(QString appDir, QString databaseFile, const QDateTime& when = QDateTime::currentDateTime());

    /// The database as Config.ini names it now.
    const QString& OldFile() const { return OldFile_; }
    /// Where the old file is kept once the new one is in place: "DBB" and the time (YYYYMMDDHHNNSS) beside it, with
    /// its extension.
    const QString& KeptFile() const { return KeptFile_; }
    /// Where the new database ends up: the old file's place, or beside an Access file, with the extension .sqlite.
    /// Beside an Access file, a file of that name is the school's and stays, the new one taking the time in its
    /// name; unless an earlier upgrade of this Access file put it there and was stopped before Config.ini named it,
    /// and nothing has written to it since: the new one then takes its place, so that the school never holds two
    /// copies of its data.
    const QString& NewFile() const { return NewFile_; }
    /// Whether NewFile() is such an earlier upgrade's unfinished file. Nothing has written to it when its header's
    /// change counter and its size are still those that its mark recorded.
    bool ReplacesUnfinished() const { return ReplacesUnfinished_; }
    /// Where that unfinished file is kept before the new one takes its place: "DBB" and the time, with .sqlite;
    /// empty when the upgrade replaces none.
    const QString& ReplacedFile() const { return ReplacedFile_; }
    /// Where the new database is filled, once Prepare made its folder.
    const QString& WorkFile() const { return WorkFile_; }
    bool FromAccess() const { return FromAccess_; }
    /// Whether the program's folder has a Config.ini: without one the program opens its default file by itself.
    bool HasConfig() const;
    /// What the new file could not be given of the old one's permissions and group, in Thai; empty when it took them.
    const QString& AccessUndone() const { return AccessUndone_; }

    /// Sweeps away what killed upgrades left, notes the state of the old file, and builds the empty new database at
    /// WorkFile(). Throws Error.
    void Prepare();
    /// Puts the filled database in place: the old file kept under KeptFile(), the new one at NewFile(), Config.ini
    /// naming it. Throws Error; the old file is then still where Config.ini names it. The place is judged again just
    /// before the move, and no file is moved over that the plan did not judge: an old file written to since Prepare
    /// (by a copy of the program that works in it) stays and the new one is not put in place, and a file that took
    /// the new one's name beside an Access file stays, the new one taking the dated name. Returns, in Thai, what is
    /// left undone when only the Access file could not be renamed: the new database is in place and named then.
    QString Finish();
    /// The two halves of Finish for an Access file: the new file put in place, marked as not yet named by
    /// Config.ini (the Access file and the new file's change counter and size), the file it replaces kept first;
    /// then Config.ini changed, the mark removed and the Access file kept (what NameNewFile returns).
    void PlaceNewFile();
    QString NameNewFile();
    /// Removes the work folder of a run that did not go through.
    void Discard();

private:
    /// Where the new file goes beside an Access file, by what lies there now.
    void PlanNewFile();

    QString AppDir_;
    QString Stamp_;
    /// The old file's state as the import began.
    QString Judged_;
    QString OldFile_;
    /// The folder of the file that Config.ini names, which is a link's where OldFile_ is the file it points to.
    QString NamedFolder_;
    QString KeptFile_;
    QString NewFile_;
    QString ReplacedFile_;
    QString WorkFile_;
    QString AccessUndone_;
    bool FromAccess_ = false;
    bool ReplacesUnfinished_ = false;
    std::unique_ptr<WorkFolder> Work_;
};

/// Offers to upgrade the file database at the start: the version found and the one required, then, on OK, the
/// import of every group of the old database into a new one, with its progress and log. It cannot be closed while
/// the import runs.
class FormDialogMigrate : public FormMasterDialog {
public:
    /// `found`: the version of the database; empty for an Access file, whose version is read from it when it can be.
    FormDialogMigrate(DataModule& dm, const QString& databaseFile, std::optional<int> found, QWidget* parent = nullptr);

    void Execute();
    /// The hold on the database's folder that the upgrade keeps until its work there is done: its last move, or its
    /// failure. The other copies that wait on it go on then, while this one's user reads the result.
    void HoldFolder(std::unique_ptr<FolderLock> hold) { Hold_ = std::move(hold); }
    /// The OK button's work: the old connection closed, the new database built and the import started.
    void BtnOkClick();

    TransferRunner& Runner() { return Runner_; }
    const UpgradeFiles& Files() const { return Upgrade_; }

    void reject() override;

private:
    void Ended();
    void AddLog(const QString& text);

    DataModule& Dm_;
    UpgradeFiles Upgrade_;
    TransferRunner Runner_;
    QProgressBar* ProgressBarTotal_;
    QProgressBar* ProgressBarProcess_;
    QLabel* LabelStatus_;
    QLabel* LabelMsg_;
    QTextEdit* RichEdit_;
    QPushButton* BtnOk_;
    QPushButton* BtnExit_;
    QPushButton* BtnCancel_;
    TransferDisplay* Display_;
    std::unique_ptr<FolderLock> Hold_;
};

/// The upgrade that the program's start-up offers (see SetDatabaseUpgrade).
void OfferDatabaseUpgrade(DataModule& dm, const QString& databaseFile, std::optional<int> found);

} // namespace pelorin
