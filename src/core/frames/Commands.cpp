#include "core/frames/Commands.h"

#include "platform/data/DataSet.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace pelorin {
namespace {

QString TextOf(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->Message();
    return QString::fromUtf8(failure.what());
}

/// A small modal dialog of texts and buttons; returns the object name of the button clicked, empty when closed.
QString Ask(QWidget* owner, const QString& name, const QStringList& lines,
            const std::vector<std::pair<QString, QString>>& buttons)
{
    QDialog dialog(owner ? owner->window() : nullptr);
    dialog.setObjectName(name);
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setStyleSheet("QDialog { background: #44484F; } QLabel { color: #FFCD4A; }"
                         "QLabel#Title { color: #53A9FF; } QPushButton { min-width: 80px; min-height: 26px; }");
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, &dialog);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (line.endsWith(':'))
            label->setObjectName("Title");
        layout->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    QString answer;
    for (const auto& [object, caption] : buttons) {
        auto* button = new QPushButton(caption, &dialog);
        button->setObjectName(object);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&, object = object] {
            answer = object;
            dialog.accept();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    dialog.exec();
    return answer;
}

void ShowFailure(const std::exception& failure)
{
    if (const auto* refused = dynamic_cast<const DataSetError*>(&failure))
        Ask(QApplication::activeWindow(), "FormDialogDBError",
            {"Data set:", refused->DataSetName(), "Error Message:", refused->Message()}, {{"BtnOk", "ตกลง"}});
    else
        Ask(QApplication::activeWindow(), "FormDialogError", {TextOf(failure)}, {{"BtnOk", "ตกลง"}});
}

Presenter& Current()
{
    static Presenter presenter = ShowFailure;
    return presenter;
}

} // namespace

Presenter SetPresenter(Presenter presenter)
{
    return std::exchange(Current(), std::move(presenter));
}

void Present(const std::exception& failure)
{
    Current()(failure);
}

bool Guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const Abort&) {
    } catch (const std::exception& failure) {
        Present(failure);
    }
    return false;
}

bool AskSaveData(QWidget* owner)
{
    return Ask(owner, "FormDialogSaveData", {"ข้อมูลยังไม่ได้ถูกจัดเก็บ", "ท่านจะจัดเก็บหรือไม่ ?"},
               {{"BtnOk", "จัดเก็บ"}, {"BtnCancel", "ไม่จัดเก็บ"}}) == "BtnOk";
}

bool ConfirmDelete(QWidget* owner)
{
    return Ask(owner, "FormDialogDelete", {"ลบข้อมูลปัจจุบันหรือไม่ ?"}, {{"BtnOk", "ลบ"}, {"BtnCancel", "ไม่ลบ"}}) == "BtnOk";
}

} // namespace pelorin
