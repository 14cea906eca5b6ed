#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"
#include "core/webservice/SoapOptions.h"
#include "platform/data/DataSet.h"

#include <memory>

class QLabel;
class QPushButton;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTextEdit;
class QTimer;
class QToolButton;

namespace pelorin {

class Grid;

/// Sends the students of a year, or every active teacher, to the person web service of the school's office, one
/// record a person, on a worker thread while the screen keeps painting. The list shows whom a send would reach; the
/// log says how the service answered each of them.
class UploadFrame : public Frame {
public:
    static const QString NotVerified;
    static const QString ReadOnlyRefused;

    explicit UploadFrame(Shell& shell, QWidget* parent = nullptr);
    ~UploadFrame() override;

    /// A send still running keeps the screen.
    void AskSave() override;

    void OpenPersonList();
    /// Starts a send of the list's persons as the year and kind now stand; refuses, saying why, while any transfer
    /// of the program runs, at the read-only level, and when the service did not know the user: asked at start-up,
    /// or now, when the school's address has changed since.
    void StartUpload();
    /// Ends the send under way within a second; the log names each person not sent.
    void StopUpload();
    /// Asks the service again whether it knows the user, in the background, and shows its answer once it is in.
    void AskAgain();
    /// Brings the bar, the status and the log up to what the send has done.
    void ShowProgress();

    QSpinBox* EditYear;
    QRadioButton* EditStudent;
    QRadioButton* EditTeacher;
    QWidget* PanelUpload;
    QLabel* LabelWSstatus;
    QProgressBar* ProgressBarProcess;
    QToolButton* BtnTransfer;
    /// On while a send runs.
    QToolButton* BtnStop;
    QPushButton* BtnAskAgain;
    Grid* GridSend;
    QSplitter* Splitter1;
    QTextEdit* RichEdit;
    QLabel* LabeAllCount;
    DataSet QueryPerson;
    TransferRunner Runner;

protected:
    DataSet* MainData() override { return &QueryPerson; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    // The constructor's parts, in their order.
    void SetUpChoices();
    void SetUpSending();
    void SetUpLists();
    void LayOut();
    void SetUpTimers();

    /// The service's state in light red, or how the send goes.
    void ShowStatus(const QString& text, bool alarm);
    /// Whether the service knew the user at start-up, and why not.
    void ShowServiceStatus();

    QTimer* Watch_;
    /// Looks for the answer of the start-up's question to the service while it is not in.
    QTimer* Checking_;
    /// The stop of the send under way, which its worker reads.
    std::shared_ptr<CallStop> Stop_;
    int LinesShown_ = 0;
    /// The person of the run that the list last moved to, from 1.
    int Followed_ = 0;
    bool ReadOnly_ = false;
};

} // namespace pelorin
