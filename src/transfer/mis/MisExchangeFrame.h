#pragma once

#include "transfer/TransferScreen.h"
#include "transfer/mis/MisExchange.h"

#include <QTimer>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace pelorin {

class TransferGridModel;

/// The screen that exchanges CSV files with the school-MIS system: student records, registrations and results come
/// in, results go back into the system's files. One button chooses the files and starts the run on a thread of its
/// own; the screen shows the file in hand, the progress and the log, and cannot be left while the run goes.
class MisExchangeFrame : public TransferFrame {
public:
    MisExchangeFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);
    ~MisExchangeFrame() override;

    static constexpr int ModuleCode = 5204;

    void ShowFrame(int permit) override;
    /// The click of BtnTransfer: the files, then the run.
    void Transfer() override;

protected:
    void RunEnded() override;

private:
    /// The options of the record import show only while it is chosen.
    void ModeChanged();
    /// The screen's choices for a run of these files. Throws Error for a date of entry that is no date.
    MisChoices Choices(const QStringList& files) const;

    /// Shows the file in hand when the worker has handed over a newer one.
    void RefreshGrid();
    void FitColumns();
    /// An empty grid, as the screen opens.
    void ClearGrid();

    Connection& Db_;
    std::shared_ptr<MisGrid> Grid_ = std::make_shared<MisGrid>();
    int GridShown_ = 0;
    QTimer GridTimer_;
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
    TransferGridModel* Model_;
};

Frame* NewMisExchangeScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
