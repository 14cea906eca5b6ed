#pragma once

#include "core/frames/FormMasterDialog.h"
#include "core/frames/Frame.h"
#include "core/start/Restore.h"

#include <functional>

class QProgressBar;
class QTextEdit;
class QToolButton;

namespace pelorin {

class Connection;
class RestoredDatabase;
struct ArchiveWork;

/// Asked before a restore replaces the database: the school, the last change and the file of each side, the time of
/// the backup, and where the current database will be kept. Cancel is the default answer.
class FormDialogRestore : public FormMasterDialog {
public:
    FormDialogRestore(const RestoredDatabase& restored, const QString& archive, const QString& databaseFile,
                      QWidget* parent = nullptr);
    /// True to restore.
    bool Execute();
};

/// The two screens of the system menu that copy the file database into a zip archive of the user's choice and bring
/// such a copy back: a status box with a progress bar, one button that runs the work, and a numbered log. On the
/// server engine they only say that they do not apply.
class ArchiveFrame : public Frame {
public:
    enum Kind { Backup, Restore };

    /// A restore is refused while a transfer runs.
    ArchiveFrame(Shell& shell, Kind kind, Connection& db, QWidget* parent = nullptr);

    /// Said, instead of restoring, while another transfer is running.
    static constexpr const char* TransferRunning = "มีการถ่ายโอนข้อมูลกำลังทำงานอยู่ จะนำข้อมูลกลับได้เมื่อการถ่ายโอนนั้นเสร็จสิ้นแล้ว";
    /// Said when the question of a restore is answered no.
    static constexpr const char* Cancelled = "ยกเลิกการนำข้อมูลกลับ ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม";

    /// A screen that is working stays, whatever asks it to close.
    void AskSave() override;
    /// Adds a line to the log, numbered from 1 since the screen was made, and shows it at once.
    void Log(const QString& text, bool failure = false);

protected:
    void MakeReadOnly() override;

private:
    void Transfer();
    QString ChooseArchive();
    /// Runs `work` on a thread of its own while this window keeps painting; its exception comes back here.
    void Aside(const std::function<void()>& work);

    const ArchiveWork& Work_;
    Connection& Db_;
    QProgressBar* Progress_;
    QToolButton* Button_;
    QTextEdit* Log_;
    int LogCount_ = 0;
    bool ReadOnly_ = false;
    bool Busy_ = false;
};

/// The screens of the items "สำรองข้อมูล" (5101) and "นำข้อมูลกลับ" (5102), on the program's connection.
Frame* NewBackupScreen(Shell& shell, QWidget* owner);
Frame* NewRestoreScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
