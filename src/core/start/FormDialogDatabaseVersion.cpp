/*
 * Shows a modal notice that the database's version differs from the one the program needs. The
 * constructor lays out the fixed sentences and two blank labels; Execute fills those labels and
 * blocks until the dialog closes. It returns nothing, so the caller decides what follows.
 */
#include "core/start/FormDialogDatabaseVersion.h"

#include "core/frames/DialogLook.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {

FormDialogDatabaseVersion::FormDialogDatabaseVersion(QWidget* parent) : FormMasterDialog(parent, "รุ่นของฐานข้อมูล")
{
    setObjectName("FormDialogDatabaseVersion");
    QHBoxLayout* row = PictureRow("version", {72, 72});

    auto* grid = new QGridLayout;
    grid->addWidget(Message("ท่านใช้รุ่นของฐานข้อมูลไม่ตรงกับโปรแกรม", "Label1"), 0, 0, 1, 2);
    grid->addWidget(new QLabel("ฐานข้อมูลที่ท่านใช้คือรุ่น"), 1, 0);
    grid->addWidget(Message({}, "LabelCur"), 1, 1);
    grid->addWidget(new QLabel("ฐานข้อมูลที่โปรแกรมต้องการคือรุ่น"), 2, 0);
    grid->addWidget(Message({}, "LabelReq"), 2, 1);
    grid->addWidget(Message("ให้ท่านนำเข้าข้อมูลเดิมไปยังฐานข้อมูลรุ่นใหม่", "Label4"), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid, 1);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // Each sentence on a line of its own reads better than one broken between its words.
    for (QLabel* label : findChildren<QLabel*>())
        label->setWordWrap(false);
}

void FormDialogDatabaseVersion::Execute(int found, int required)
{
    // The labels are found by the object names set in the constructor; renaming one only there
    // makes findChild return null, which is dereferenced here.
    findChild<QLabel*>("LabelCur")->setText(QString::number(found));
    findChild<QLabel*>("LabelReq")->setText(QString::number(required));
    exec();
}

} // namespace pelorin
