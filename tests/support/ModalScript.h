#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace pelorin {

/// Answers the modal dialogs that the code under test shows, in order, each by its object name. A dialog that the
/// script does not expect is recorded and rejected, so that a test fails instead of waiting forever.
class ModalScript {
public:
    using Act = std::function<void(QWidget*)>;

    ModalScript()
    {
        Timer_.setInterval(15);
        QObject::connect(&Timer_, &QTimer::timeout, [this] { Tick(); });
        Timer_.start();
    }

    /// The next step, on a dialog of this name; a dialog that stays open takes the next step of its name as well.
    ModalScript& Then(const QString& dialog, Act act)
    {
        Steps_.push_back({dialog, std::move(act)});
        return *this;
    }

    /// A standing answer to a dialog of this name that may or may not come, used when it is not the next step.
    ModalScript& Whenever(const QString& dialog, Act act)
    {
        Standing_[dialog] = std::move(act);
        return *this;
    }

    bool IsDone() const { return Steps_.empty(); }
    QStringList Seen;
    QStringList Unexpected;

private:
    struct Step {
        QString Dialog;
        Act Run;
    };

    /// A dialog that waits without taking the keyboard from another program's window, and so is not modal.
    static QWidget* WaitingDialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->testAttribute(Qt::WA_ShowWithoutActivating) &&
                qobject_cast<QDialog*>(window))
                return window;
        return nullptr;
    }

    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            modal = WaitingDialog();
        if (!modal || !modal->isVisible())
            return;
        if (Steps_.empty() || Steps_.front().Dialog != modal->objectName()) {
            if (const auto standing = Standing_.find(modal->objectName()); standing != Standing_.end()) {
                Seen << modal->objectName();
                return standing->second(modal);
            }
            Unexpected << modal->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        const Step step = Steps_.front();
        Steps_.pop_front();
        Seen << modal->objectName();
        step.Run(modal);
    }

    QTimer Timer_;
    std::deque<Step> Steps_;
    std::map<QString, Act> Standing_;
};

/// A control of a dialog by its object name. Without one the test fails naming it, and a dialog is rejected, so
/// that the test goes on to its end rather than wait on the dialog; the caller then does nothing.
template <typename Widget>
Widget* DialogChild(QWidget* dialog, const char* name)
{
    auto* found = dialog->findChild<Widget*>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name << " on " << dialog->objectName().toStdString();
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
    }
    return found;
}

/// Types into a box of the dialog as a user would, replacing what it held.
inline void Type(QWidget* dialog, const char* box, const QString& text)
{
    auto* edit = DialogChild<QLineEdit>(dialog, box);
    if (!edit)
        return;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key by key; Qt Test spells out only Latin keys, so a Thai letter comes as the text of an unnamed key.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

/// A file chosen in a file dialog as a user types its name. QFileDialog::selectFile leaves a name box that has the
/// focus as it was, and the box takes the focus when the dialog's window is activated, which comes at no set time.
inline void ChooseFile(QWidget* dialog, const QString& path)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) {
        ADD_FAILURE() << dialog->objectName().toStdString() << " is no file dialog";
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
        return;
    }
    files->setDirectory(QFileInfo(path).path());
    if (auto* name = DialogChild<QLineEdit>(dialog, "fileNameEdit"))
        name->setText(QFileInfo(path).fileName());
}

/// A folder chosen in the folder dialog as a user does it: its path typed into the dialog's box, then Enter. The
/// dialog's window is made active first, as a click on it would: the dialog fills a box without the focus with the
/// names selected in its list, and selects them as the box is typed in.
inline void TypeFolder(QWidget* dialog, const QString& path)
{
    auto* box = DialogChild<QLineEdit>(dialog, "fileNameEdit");
    if (!box)
        return;
    QApplication::setActiveWindow(dialog);
    box->setFocus();
    if (!box->hasFocus()) {
        ADD_FAILURE() << "the path box of " << dialog->objectName().toStdString() << " takes no focus";
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
        return;
    }
    Type(dialog, "fileNameEdit", path);
    QTest::keyClick(box, Qt::Key_Return);
}

inline void Click(QWidget* dialog, const char* button)
{
    if (auto* found = DialogChild<QAbstractButton>(dialog, button))
        found->click();
}

inline ModalScript::Act Press(const char* button)
{
    return [=](QWidget* dialog) { Click(dialog, button); };
}

inline QString TextOf(QWidget* dialog, const char* label)
{
    auto* found = dialog->findChild<QLabel*>(label);
    return found ? found->text() : "(no " + QString(label) + ")";
}

} // namespace pelorin
