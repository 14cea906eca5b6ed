#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace pelorin::dev {

/// Nobody answers a dialog in the developers' tool: while one of these lives, each dialog shown is closed at once,
/// its texts kept, so that a command ends with what the dialog said rather than waiting for a click.
class DialogRefuser : public QObject {
public:
    DialogRefuser() { qApp->installEventFilter(this); }
    ~DialogRefuser() override { qApp->removeEventFilter(this); }

    QStringList Texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        QStringList lines;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                lines << label->text();
        Texts << (lines.isEmpty() ? dialog->windowTitle() : lines.join(' '));
        // Closed once its event loop runs: a dialog closed while it is being shown would wait on.
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return false;
    }
};

} // namespace pelorin::dev
