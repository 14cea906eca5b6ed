#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"
#include "transfer/mis/MisExchange.h"

#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QToolButton;

namespace pelorin {

class MisGridModel;
class TransferDisplay;

/// The screen that exchanges CSV files with the school-MIS system: student records, registrations and results come
/// in, results go back into the system's files. One button chooses the files and starts the run on a thread of its
/// own; the screen shows the file in hand, the progress and the log, and cannot be left while the run goes.
class MisExchangeFrame : public Frame {
public:
    MisExchangeFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);
    ~MisExchangeFrame() override;

    static constexpr int ModuleCode = 5204;

    void ShowFrame(int permit) override;
    void AskSave() override;
    /// The click of BtnTransfer: the files, then the run.
    void Transfer();

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;

private:
    /// The options of the record import show only while it is chosen.
    void ModeChanged();
    /// The screen's choices for a run of these files. Throws Error for a date of entry that is no date.
    MisChoices Choices(const QStringList& files) const;

    Connection& Db_;
    TransferRunner Runner_;
    std::shared_ptr<MisGrid> Grid_ = std::make_shared<MisGrid>();
    int GridShown_ = 0;
    QTimer GridTimer_;
    QProgressBar* ProgressBarTotal_;
    QProgressBar* ProgressBarProcess_;
    QLabel* LabelStatus_;
    QToolButton* BtnTransfer_;
    QRadioButton* EditStudent_;
    QRadioButton* EditRegister_;
    QRadioButton* EditTranscriptInport_;
    QRadioButton* EditTranscriptExport_;
    QCheckBox* EditZero_;
    QSpinBox* EditZeroCnt_;
    QLineEdit* EditDate_;
    QSpinBox* EditYear_;
    QList<QWidget*> RecordOptions_;
    QTableView* DataGrid_;
    MisGridModel* Model_;
    QTextEdit* RichEdit_;
    TransferDisplay* Display_;
    bool ReadOnly_ = false;
};

Frame* NewMisExchangeScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
