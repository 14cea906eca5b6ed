#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"

class QLabel;
class QProgressBar;
class QTextEdit;
class QToolButton;

namespace pelorin {

class TransferDisplay;

/// The screen that brings the GPA program's database in: one button that asks for the file and starts the run on a
/// thread of its own, the run's progress, its status and the log of what could not be stored. It cannot be left
/// while its run goes.
class GpaImportFrame : public Frame {
public:
    GpaImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);

    static constexpr int ModuleCode = 5203;
    static constexpr const char* NoFile = "ไม่พบแฟ้มข้อมูลดังกล่าว";

    void AskSave() override;
    /// The click of BtnTransfer.
    void Transfer();

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;

private:
    Connection& Db_;
    TransferRunner Runner_;
    QProgressBar* ProgressBarTotal_;
    QProgressBar* ProgressBarProcess_;
    QLabel* LabelStatus_;
    QToolButton* BtnTransfer_;
    QTextEdit* RichEdit_;
    TransferDisplay* Display_;
    bool ReadOnly_ = false;
};

Frame* NewImportFromGpaScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
