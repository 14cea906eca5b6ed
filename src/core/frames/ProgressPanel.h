#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pelorin {

/// The panel of the long commands (transfers, processing, workbooks): a title over the overall bar, a second title
/// over the detail bar when the command has one, the status text and the OK button that hides it. It floats over
/// its screen, centred, and stays with its last status until OK is pressed, so the user can read how it ended.
/// While it is up it holds the focus, and nothing of its window behind it (the screen, the main window's buttons,
/// menus and watched keys) takes a key, a click or a shortcut, and the window does not close, as behind a modal
/// dialog: Tab stays within the panel, and Enter or Escape close it as OK does. The work runs on the UI thread, so a
/// key that reaches the panel comes once the work is done.
class ProgressPanel : public QFrame {
public:
    /// Without `detailTitle` the panel has no detail bar and `ProgressDetail` is null.
    ProgressPanel(QWidget& screen, const QString& overallTitle, const QString& detailTitle = {});

    /// Centres the panel over its screen (half the height less 42, half the width less 206) and shows it, raised
    /// where it would reach below the screen.
    void ShowCentred();
    /// Sets the status text and repaints it at once: the commands run on the UI thread.
    void SetStatus(const QString& text);
    /// Sets the overall bar and repaints it: at its start and end, and in between at most every 100 ms, so that a
    /// run of many short steps spends its time on them and not on painting.
    void SetOverall(int position, int maximum);
    void SetOverall(int position);
    /// Adds a line to the run's log, which the panel shows from its first line on.
    void Log(const QString& line);
    void ClearLog();

    QProgressBar* ProgressBar;
    QProgressBar* ProgressDetail = nullptr;
    QLabel* LabelStatus;
    /// What a batch skipped, and why; hidden while empty.
    QPlainTextEdit* ListLog;
    QPushButton* BtnOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Raises a panel that reaches below its screen, as far as its top.
    void KeepOnScreen();
    /// Whether `widget` belongs to the window under the panel rather than to the panel.
    bool IsBehind(const QObject* widget) const;
    /// Takes a key that the window system hands the panel's window, before any watcher of that window sees it.
    bool FromWindow(const QObject* watched, QEvent* event);

    QElapsedTimer Painted;
    /// What had the focus before the panel took it, to have it back when the panel goes.
    QPointer<QWidget> FocusBefore_;
    /// Laid over the whole screen under the panel while it is up: a click behind the panel lands on it and goes no
    /// further, and moves no focus.
    QWidget* Shield_;
};

/// How a batch ended.
struct BatchOutcome {
    /// Steps that returned true.
    int Done = 0;
    /// Steps that refused their item in a batch that goes on past them.
    int Skipped = 0;
    /// Whether a step refused (returned false or threw); the later steps did not run.
    bool Stopped = false;
    /// The 0-based index of the step that refused, or -1.
    int StoppedAt = -1;
};

/// The steps of a batch and their texts. A step returns false when it refuses its item, having said why; an
/// exception stops the batch too and goes on to the caller's error handling.
struct Batch {
    int Count = 0;
    std::function<bool(int index)> Step;
    /// The name of an item in the status text of a stopped batch (a file's name, a group's).
    std::function<QString(int index)> Name;
    /// The status while running and at the end. A stopped batch says "<Stopped> <name> (<k> of <n>)" instead of
    /// the finished text, so that nobody takes a half-done run for a whole one.
    QString Running, Finished, Stopped;
    /// A refused item is skipped and the batch goes on with the next, rather than stopping there; an exception
    /// still stops it.
    bool GoesOn = false;
};

/// Runs a batch on the panel: shows it with the running status and the overall bar at 0 of Count, runs each step
/// in turn, moves the bar after each, and lets the screen repaint between two steps (user input to other windows
/// waits, as behind any modal dialog). Stops at the first step that refuses, unless the batch goes on. The log starts
/// empty.
BatchOutcome RunBatch(ProgressPanel& panel, const Batch& batch);

/// The status text of a batch stopped at `index`, e.g. "นำเข้าหยุดที่แฟ้ม ก.xls (2 จาก 3)".
QString StoppedText(const Batch& batch, int index);

} // namespace pelorin
