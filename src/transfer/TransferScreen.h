#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QTableView;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace pelorin {

class TransferBand;
class TransferDisplay;

/// A screen whose button starts a transfer on a thread of its own and shows its run: the bar of the whole run, the
/// status and the bar of the step in a box at the top with the button beside it (and the screen's further commands,
/// where it has any), the screen's own options under them, and the log of what could not be stored filling the rest,
/// under the grid of the rows read on a screen that shows them. It cannot be left while its run goes, and its button
/// is back when the run has ended, however it ended.
class TransferFrame : public Frame {
public:
    /// The look is written for the screen's object name; `look` holds the screen's own rules.
    TransferFrame(Shell& shell, QWidget* parent, const char* objectName, int totalSteps, const char* look = "");

    void AskSave() override;
    /// The click of BtnTransfer.
    virtual void Transfer() = 0;

    /// The status of a file choice that was cancelled.
    static constexpr const char* Cancelled = "ยกเลิก";

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;

    /// Asks for the file to read (the dialog OpenDialogDB); nothing when the choice was cancelled, which the status
    /// then says. A name typed that names no file is taken: the run says that it cannot be opened.
    std::optional<QString> ChooseFile(const QString& title, const QString& filter);
    /// Puts the screen's options between the status and the log.
    void ShowOptions(QWidget* options);
    /// Puts `grid` above the log, the two parted by a splitter, in place of the log's caption.
    void ShowGrid(QTableView* grid);
    /// Called once a run has ended, however it ended, after the display's last refresh and the button's return.
    virtual void RunEnded() {}
    TransferBand& Band() { return *Band_; }
    /// Starts `work` with a connection of its own to the database of `target`, the screen's connection, which refuses
    /// writes as long as `target` does; a start refused while another transfer runs throws the refusal.
    void StartRun(const Connection& target, std::function<void(TransferContext&)> work);

    QProgressBar* ProgressBarTotal_ = nullptr;
    QProgressBar* ProgressBarProcess_ = nullptr;
    QLabel* LabelStatus_ = nullptr;
    QToolButton* BtnTransfer_ = nullptr;
    QTextEdit* RichEdit_;

private:
    TransferRunner Runner_;
    TransferBand* Band_;
    QVBoxLayout* Body_;
    QLabel* LogCaption_;
    TransferDisplay* Display_;
    bool ReadOnly_ = false;
};

} // namespace pelorin
