#include "core/frames/ProgressPanel.h"

#include "core/frames/SharedDialogs.h"
#include "platform/widgets/TypedEntry.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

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

ProgressPanel::ProgressPanel(QWidget& screen, const QString& overallTitle, const QString& detailTitle)
    : QFrame(&screen), Shield_(new QWidget(&screen))
{
    Shield_->setObjectName("PanelShield");
    Shield_->setFocusPolicy(Qt::NoFocus);
    Shield_->hide();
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
    // It says where a run stopped, with what a file or the engine said.
    LabelStatus->setTextFormat(Qt::PlainText);
    ListLog = new QPlainTextEdit(this);
    ListLog->setObjectName("ListLog");
    ListLog->setReadOnly(true);
    ListLog->setFixedHeight(7 * ListLog->fontMetrics().lineSpacing());
    ListLog->hide();
    layout->addWidget(ListLog);
    BtnOk = CommandButton(new QPushButton("ตกลง", this));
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

void ProgressPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Installed once for as long as the panel is up: the keys and clicks of every widget pass here first.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    Shield_->setGeometry(parentWidget()->rect());
    Shield_->show();
    Shield_->raise();
    raise();
    // The window's own focus when it is not the active one yet, as just after the file dialog of an export.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window()->focusWidget();
    if (focus && focus != BtnOk && !isAncestorOf(focus))
        FocusBefore_ = focus;
    BtnOk->setFocus(Qt::OtherFocusReason);
}

void ProgressPanel::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    Shield_->hide();
    QFrame::hideEvent(event);
    const QPointer<QWidget> before = std::exchange(FocusBefore_, nullptr);
    if (QWidget* focus = QApplication::focusWidget(); !focus || focus == this || isAncestorOf(focus))
        if (before && before->isVisible() && before->isEnabled())
            before->setFocus(Qt::OtherFocusReason);
}

bool ProgressPanel::IsBehind(const QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    const QWidget* shown = window();
    return (widget == shown || shown->isAncestorOf(widget)) && widget != this && !isAncestorOf(widget);
}

bool ProgressPanel::FromWindow(const QObject* watched, QEvent* event)
{
    if (watched != window()->windowHandle())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed for the panel: no shortcut of the window, the menus or the program acts while it is up.
        event->accept();
        return true;
    }
    // The window's watchers (the main window's F5) see a key before its focused control does: it goes to the
    // panel's control directly instead, and nowhere else.
    QWidget* focus = window()->focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus)))
        focus = BtnOk;
    QCoreApplication::sendEvent(focus, event);
    return true;
}

bool ProgressPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == parentWidget())
            Shield_->setGeometry(parentWidget()->rect());
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        if (FromWindow(watched, event))
            return true;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool inside =
            watched == this || (watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched)));
        if (IsBehind(watched)) {
            // A key meant for the window behind, as one propagated from the panel: it goes nowhere, and the focus
            // comes back.
            if (event->type() == QEvent::KeyPress)
                BtnOk->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Tab would hand the focus on to the screen's boxes under the panel: the focus stays on OK.
        if (inside && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            if (event->type() == QEvent::KeyPress)
                BtnOk->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    case QEvent::Close:
        if (watched != window())
            return false;
        // The window manager's close (Alt+F4) is refused as the title bar's is, as behind a modal dialog: OK first.
        event->ignore();
        BtnOk->setFocus(Qt::OtherFocusReason);
        return true;
    case QEvent::MouseButtonPress:
        if (!IsBehind(watched))
            return false;
        // The focus follows a click before any filter sees it: it comes back at once.
        BtnOk->setFocus(Qt::OtherFocusReason);
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut: return IsBehind(watched);
    default: return false;
    }
}

void ProgressPanel::keyPressEvent(QKeyEvent* event)
{
    // What the panel's own controls leave goes no further, to the screen or its window.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: hide(); break;
    default: break;
    }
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
