#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"
#include "transfer/oldversion/OldDatabase.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTextEdit;
class QToolButton;

namespace pelorin {

class TransferDisplay;

/// The screen that brings an older version's database into the program's: the groups to copy, the kind of the older
/// database (a file, or a database on a server), one button that starts the run on a thread of its own, and the
/// run's progress and log. It cannot be left while its run goes.
class OldVersionImportFrame : public Frame {
public:
    OldVersionImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);

    static constexpr int ModuleCode = 5201;
    static constexpr const char* NoFile = "ไม่พบแฟ้มข้อมูลดังกล่าว";
    static constexpr const char* NoServer = "ไม่สามารถติดต่อฐานข้อมูลดังกล่าวได้";

    void AskSave() override;
    /// The click of BtnTransfer.
    void Transfer();

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;

private:
    /// The older database as the user chooses it; nothing when the choice was cancelled (the status says so).
    std::optional<OldDatabaseSource> ChooseSource();

    Connection& Db_;
    TransferRunner Runner_;
    QProgressBar* ProgressBarTotal_;
    QProgressBar* ProgressBarProcess_;
    QLabel* LabelStatus_;
    QToolButton* BtnTransfer_;
    QCheckBox* EditStudent_;
    QCheckBox* EditCheacher_;
    QCheckBox* EditSchool_;
    QCheckBox* EditBasic_;
    QRadioButton* EditAccess_;
    QRadioButton* EditSQL_;
    QTextEdit* RichEdit_;
    TransferDisplay* Display_;
    bool ReadOnly_ = false;
};

Frame* NewImportFromOldVersionScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
