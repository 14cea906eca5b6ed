#include "platform/widgets/DialogTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace pelorin {
namespace {

// Qt's open and save dialog in the program's Thai: its captions by their places, its buttons by their roles.
TEST(DialogTexts, TheFileDialogSpeaksThai)
{
    InstallDialogTexts(*qApp);
    QFileDialog dialog(nullptr, "ส่งออก");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const std::pair<const char*, const char*> captions[] = {
        {"lookInLabel", "มองหาใน:"}, {"fileNameLabel", "&ชื่อแฟ้ม:"}, {"fileTypeLabel", "ชนิดแฟ้ม:"}};
    for (const auto& [name, caption] : captions) {
        const auto* label = dialog.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption) << name;
    }
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "ยกเลิก");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), "&บันทึก");
}

} // namespace
} // namespace pelorin
