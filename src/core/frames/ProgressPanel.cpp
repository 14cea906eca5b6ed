#include "core/frames/ProgressPanel.h"

#include "core/frames/SharedDialogs.h"

#include <algorithm>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelorin {
namespace {

QLabel* Title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("font-weight: bold;");
    return label;
}

QProgressBar* Bar(const char* name, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

} // namespace

ProgressPanel::ProgressPanel(QWidget& screen, const QString& overallTitle, const QString& detailTitle) : QFrame(&screen)
{
    setObjectName("PanelTransfer");
    setFrameShape(QFrame::Box);
    // Dark text of its own: the screens under it write their labels light on their dark background.
    setStyleSheet("#PanelTransfer { background: #F4F4F4; border: 2px solid #3A6EA5; } "
                  "#PanelTransfer QLabel { color: #202020; }");
    setFixedWidth(415);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title(overallTitle, this));
    ProgressBar = Bar("ProgressBar", this);
    layout->addWidget(ProgressBar);
    if (!detailTitle.isEmpty()) {
        layout->addWidget(Title(detailTitle, this));
        ProgressDetail = Bar("ProgressDetail", this);
        layout->addWidget(ProgressDetail);
    }
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->setWordWrap(true);
    ListLog = new QPlainTextEdit(this);
    ListLog->setObjectName("ListLog");
    ListLog->setReadOnly(true);
    ListLog->setFixedHeight(7 * ListLog->fontMetrics().lineSpacing());
    ListLog->hide();
    layout->addWidget(ListLog);
    BtnOk = new QPushButton("ตกลง", this);
    BtnOk->setObjectName("BtnOk");
    connect(BtnOk, &QPushButton::clicked, this, &QWidget::hide);
    auto* status = new QHBoxLayout;
    status->addWidget(LabelStatus, 1);
    status->addWidget(BtnOk, 0, Qt::AlignBottom);
    layout->addLayout(status);
    hide();
}

void ProgressPanel::ShowCentred()
{
    adjustSize();
    const QWidget* screen = parentWidget();
    move(screen->width() / 2 - 206, screen->height() / 2 - 42);
    KeepOnScreen();
    raise();
    show();
    repaint();
}

void ProgressPanel::SetStatus(const QString& text)
{
    LabelStatus->setText(text);
    // A status that wraps to another line, or a closing one that names the file and the folder, makes the panel
    // taller rather than being cut.
    if (isVisible() || LabelStatus->heightForWidth(LabelStatus->width()) > LabelStatus->height()) {
        adjustSize();
        KeepOnScreen();
    }
    LabelStatus->repaint();
}

void ProgressPanel::KeepOnScreen()
{
    // A panel grown by its log or a long status rises, so that its end and its OK button stay in sight on a small
    // window; one that fits keeps its place.
    const int lowest = parentWidget()->height() - height();
    if (y() > lowest)
        move(x(), std::max(0, lowest));
}

void ProgressPanel::SetOverall(int position, int maximum)
{
    ProgressBar->setRange(0, maximum);
    SetOverall(position);
}

void ProgressPanel::SetOverall(int position)
{
    ProgressBar->setValue(position);
    if (position > ProgressBar->minimum() && position < ProgressBar->maximum() && Painted.isValid() &&
        Painted.elapsed() < 100)
        return;
    ProgressBar->repaint();
    Painted.start();
}

void ProgressPanel::Log(const QString& line)
{
    ListLog->appendPlainText(line);
    if (ListLog->isHidden()) {
        ListLog->show();
        adjustSize();
        KeepOnScreen();
    }
    ListLog->repaint();
}

void ProgressPanel::ClearLog()
{
    ListLog->clear();
    if (!ListLog->isHidden()) {
        ListLog->hide();
        adjustSize();
    }
}

QString StoppedText(const Batch& batch, int index)
{
    const QString name = batch.Name ? batch.Name(index) : QString::number(index + 1);
    return QString("%1 %2 (%3 จาก %4)").arg(batch.Stopped, name).arg(index + 1).arg(batch.Count);
}

BatchOutcome RunBatch(ProgressPanel& panel, const Batch& batch)
{
    panel.ClearLog();
    panel.ShowCentred();
    panel.SetStatus(batch.Running);
    panel.SetOverall(0, batch.Count);
    // A modal pause that closes at its first tick: the screen repaints, and clicks elsewhere are refused as they
    // would be behind any dialog, instead of waiting to run after the batch.
    FormDialogAutoClose pause(&panel, 1);
    BatchOutcome outcome;
    for (int index = 0; index < batch.Count; ++index) {
        bool done = false;
        try {
            done = batch.Step(index);
        } catch (...) {
            panel.SetStatus(StoppedText(batch, index));
            throw;
        }
        if (!done && batch.GoesOn) {
            ++outcome.Skipped;
        } else if (!done) {
            outcome.Stopped = true;
            outcome.StoppedAt = index;
            panel.SetStatus(StoppedText(batch, index));
            return outcome;
        } else {
            ++outcome.Done;
        }
        panel.SetOverall(index + 1);
        if (index + 1 < batch.Count)
            pause.exec();
    }
    panel.SetStatus(batch.Finished);
    return outcome;
}

} // namespace pelorin
