#include "transfer/TransferDisplay.h"

#include "core/Transfer.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace pelorin {

namespace {

QTextCursor EndOf(const QTextEdit& log)
{
    QTextCursor end(log.document());
    end.movePosition(QTextCursor::End);
    return end;
}

} // namespace

void AppendLogLines(QTextEdit& log, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // Whether the reader is at the end, by what he sees: the scroll bar's value may stand short of its maximum with
    // the last line in view, the layout of the lines below it not done yet.
    const bool following =
        !log.isVisible() || log.document()->isEmpty() || log.viewport()->rect().intersects(log.cursorRect(EndOf(log)));
    QTextCursor end = EndOf(log);
    for (const QString& line : lines) {
        if (!log.document()->isEmpty())
            end.insertBlock();
        end.insertText(line);
    }
    if (!following)
        return;
    // The cursor's line is laid out before it is scrolled to: the scroll bar's maximum alone may still stand a line
    // short, half the last line hidden.
    log.setTextCursor(EndOf(log));
    log.ensureCursorVisible();
}

const QString TransferDisplay::Failed = "การถ่ายโอนข้อมูลไม่สำเร็จ ดูสาเหตุในรายการข้อผิดพลาด";

TransferDisplay::TransferDisplay(TransferRunner& runner, QProgressBar* steps, QProgressBar* records, QLabel* status,
                                 QTextEdit* log, QObject* parent)
    : QObject(parent), Runner_(runner), Steps_(steps), Records_(records), Status_(status), Log_(log)
{
    // A status may name what a file holds: it is shown as it reads.
    Status_->setTextFormat(Qt::PlainText);
    // Once a second, as the office's screens always did; the window paints in between.
    Timer_.setInterval(1000);
    connect(&Timer_, &QTimer::timeout, this, [this] {
        if (TransferRunner::AnyRunning())
            Refresh();
    });
}

void TransferDisplay::Started()
{
    Log_->clear();
    Steps_->setValue(0);
    Shown_ = 0;
    Failed_ = false;
    Status_->setProperty("failed", false);
    Status_->style()->polish(Status_);
    Timer_.start();
    Refresh();
}

void TransferDisplay::Refresh()
{
    TransferProgress& progress = Runner_.Progress();
    const int step = progress.Step;
    const int records = progress.RecordCount;
    const int record = std::min(int(progress.Record), std::max(records, 0));
    if (progress.StepsOfRecords) {
        // A hundredth of a step for each hundredth of its records. A step of several tables starts each one's count
        // anew: the bar keeps the furthest it came.
        Steps_->setMaximum(std::max(1, int(progress.StepCount)) * 100);
        const int reached = std::max(0, step - 1) * 100 + (records > 0 ? int(qint64(record) * 100 / records) : 0);
        Steps_->setValue(std::max(Steps_->value(), std::min(reached, Steps_->maximum())));
    } else {
        Steps_->setMaximum(std::max(1, int(progress.StepCount)));
        Steps_->setValue(step);
    }
    if (records <= 0 && Runner_.IsRunning()) {
        // A step whose rows are not open yet (the pause that lets its status be read) has nothing to count: the bar
        // shows that the work goes on, rather than standing empty for the whole of a run of small tables.
        Records_->setRange(0, 0);
    } else {
        Records_->setRange(0, std::max(1, records));
        Records_->setValue(record);
    }
    Status_->setText(progress.Status());
    // Only the lines that came since the last tick: a long log is not written again each second.
    const QStringList lines = progress.LinesFrom(Shown_);
    if (!lines.isEmpty()) {
        Shown_ += int(lines.size());
        AppendLogLines(*Log_, lines);
    }
}

void TransferDisplay::ShowEnd()
{
    Timer_.stop();
    Refresh();
    Failed_ = !Runner_.Failure().isEmpty();
    if (Failed_) {
        // Full bars would tell a success; the bars stay where the run stopped.
        // A run that stopped before its first step keeps the status that says why (an old database that cannot be
        // opened); one that stopped in a step says that it failed.
        if (Runner_.Progress().Step > 0 || Status_->text().isEmpty())
            Status_->setText(Failed);
        Status_->setProperty("failed", true);
        Status_->style()->polish(Status_);
        return;
    }
    Steps_->setMaximum(10);
    Steps_->setValue(10);
    Records_->setMaximum(10);
    Records_->setValue(10);
}

} // namespace pelorin
