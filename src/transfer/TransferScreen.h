#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace pelorin {

class TransferDisplay;

/// A screen whose one button starts a transfer on a thread of its own and shows its run: the bar of the whole run,
/// the status and the bar of the step in a box at the top with the button beside it, the screen's own options under
/// them where it has any, and the log of what could not be stored filling the rest. It cannot be left while its run
/// goes, and its button is back when the run has ended, however it ended.
class TransferFrame : public Frame {
public:
    /// The look is written for the screen's object name.
    TransferFrame(Shell& shell, QWidget* parent, const char* objectName, int totalSteps);

    void AskSave() override;
    /// The click of BtnTransfer.
    virtual void Transfer() = 0;

    /// The status of a file choice that was cancelled.
    static constexpr const char* NoFile = "ไม่พบแฟ้มข้อมูลดังกล่าว";

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;

    /// Asks for the file to read (the dialog OpenDialogDB); nothing when the choice was cancelled, which the status
    /// then says. A name typed that names no file is taken: the run says that it cannot be opened.
    std::optional<QString> ChooseFile(const QString& title, const QString& filter);
    /// Puts the screen's options between the status and the log.
    void ShowOptions(QWidget* options);
    /// Starts `work` with a connection to `target`; a start refused while another transfer runs throws the refusal.
    void StartRun(const ConnectionSettings& target, std::function<void(TransferContext&)> work);

    QProgressBar* ProgressBarTotal_ = nullptr;
    QProgressBar* ProgressBarProcess_ = nullptr;
    QLabel* LabelStatus_ = nullptr;
    QToolButton* BtnTransfer_ = nullptr;
    QTextEdit* RichEdit_;

private:
    TransferRunner Runner_;
    QVBoxLayout* Body_;
    TransferDisplay* Display_;
    bool ReadOnly_ = false;
};

} // namespace pelorin
