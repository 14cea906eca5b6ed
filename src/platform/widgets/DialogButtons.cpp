/*
 * Makes two buttons that belong to the dialog, wires them to its accept and reject, and hands back
 * their layout.
 */
#include "platform/widgets/DialogButtons.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace pelorin {

QHBoxLayout* OkCancelRow(QDialog* dialog)
{
    auto* ok = CommandButton(new QPushButton("ตกลง", dialog));
    ok->setObjectName("BtnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("ยกเลิก", dialog);
    cancel->setObjectName("BtnCancel");
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The layout has no parent here, so the caller must add it to the dialog's own layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace pelorin
