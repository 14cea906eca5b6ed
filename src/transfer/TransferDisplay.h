#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QLabel;
class QProgressBar;
class QTextEdit;

namespace pelorin {

class TransferRunner;

/// Adds `lines` to a transfer's log, each a paragraph of plain text. A log shows what files and servers said, which
/// is never markup: a cell that reads "<h1>" shows as those letters, and a cell of nested tables costs no layout.
/// The log follows its newest line, whole, unless the reader has scrolled up from the end; back there, it follows
/// again.
void AppendLogLines(QTextEdit& log, const QStringList& lines);

/// What a transfer's screen or dialog shows of its run: the bar of steps, the bar of records in the step, the status
/// and the log. It refreshes them on a timer while the run goes, and once more when it has ended: both bars full
/// after a run that went through; after one that failed the bars stay where the run stopped and the status says so.
/// While a step has not yet counted its records, the bar of records runs as a busy bar.
class TransferDisplay : public QObject {
public:
    TransferDisplay(TransferRunner& runner, QProgressBar* steps, QProgressBar* records, QLabel* status, QTextEdit* log,
                    QObject* parent = nullptr);

    /// The status after a run that ended on an error in one of its steps; one that ended before its first step keeps
    /// the status it set (an old database that cannot be opened).
    static const QString Failed;

    /// Empties the log and starts the timer; the runner has just started.
    void Started();
    /// Copies the progress onto the controls.
    void Refresh();
    /// The last refresh, once the run has ended.
    void ShowEnd();
    /// Whether the last run ended on an error.
    bool EndedInFailure() const { return Failed_; }

private:
    TransferRunner& Runner_;
    QProgressBar* Steps_;
    QProgressBar* Records_;
    QLabel* Status_;
    QTextEdit* Log_;
    QTimer Timer_;
    int Shown_ = 0;
    bool Failed_ = false;
};

} // namespace pelorin
