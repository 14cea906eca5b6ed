#include "platform/widgets/DialogTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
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

// Qt writes a file's size, kind and date in the system's locale ("1.5 KiB", "pdf File", "30 Dec"); the dialogs
// show them in Thai, with the Buddhist year.
TEST(DialogTexts, TheFileDialogsColumnsAreThai)
{
    struct Size {
        qint64 Bytes;
        const char* Shown;
    };
    for (const Size c : {Size{0, "0 ไบต์"}, Size{1023, "1,023 ไบต์"}, Size{1536, "1.5 กิโลไบต์"},
                         Size{20 * 1024 * 1024 + 1, "20 เมกะไบต์"}, Size{3LL << 30, "3.0 กิกะไบต์"}})
        EXPECT_EQ(ThaiFileSize(c.Bytes), c.Shown) << c.Bytes;
    EXPECT_EQ(ThaiFileTime(QDateTime(QDate(2026, 12, 30), QTime(9, 5))), "30 ธ.ค. 2569 09:05");

    QTemporaryDir folder;
    QDir(folder.path()).mkdir("ส่งแล้ว");
    QFile file(folder.filePath("ปพ1.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    const QFileInfo pdf(file.fileName());
    const QFileInfo sent(folder.filePath("ส่งแล้ว"));
    EXPECT_EQ(FileColumnText(pdf, 1), "2.0 กิโลไบต์");
    EXPECT_EQ(FileColumnText(pdf, 2), "แฟ้ม PDF");
    EXPECT_EQ(FileColumnText(sent, 1), "");
    EXPECT_EQ(FileColumnText(sent, 2), "โฟลเดอร์");
    EXPECT_EQ(FileColumnText(pdf, 3), ThaiFileTime(pdf.lastModified()));
    EXPECT_TRUE(FileColumnText(pdf, 0).isNull()) << "the name stays as it is";

    // Every file dialog takes them as it opens, whoever made it.
    InstallDialogTexts(*qApp);
    QFileDialog dialog(nullptr, "เปิด", folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* details = dialog.findChild<QAbstractItemView*>("treeView");
    ASSERT_NE(details, nullptr);
    QAbstractItemDelegate* before = details->itemDelegate();
    dialog.show();
    EXPECT_NE(details->itemDelegate(), before);
    // The columns hold their widest texts whole.
    const auto* header = static_cast<QTreeView*>(details)->header();
    EXPECT_GT(header->sectionSize(1), details->fontMetrics().horizontalAdvance("1,023 กิโลไบต์"));
    EXPECT_GT(header->sectionSize(3), details->fontMetrics().horizontalAdvance("30 ธ.ค. 2569 09:05"));
    QAbstractItemDelegate* taken = details->itemDelegate();
    dialog.hide();
    dialog.show();
    EXPECT_EQ(details->itemDelegate(), taken) << "once";
}

// A folder made in the save dialog and entered, still empty: Enter saves the name typed into it, as the hand does:
// the new folder's name taken with Enter, the folder opened with Enter, then Enter again.
TEST(DialogTexts, EnterInANewEmptyFolderOfTheSaveDialogSaves)
{
    InstallDialogTexts(*qApp);
    QTemporaryDir folder;
    QFileDialog dialog(nullptr, "ส่งออก", folder.path(), "PDF (*.pdf)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QSignalSpy listed(files, &QFileSystemModel::directoryLoaded);
    dialog.selectFile("ปพ1.pdf");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The hand makes a folder in a folder it sees: a folder made while the dialog still reads the one it opened on is
    // taken away and put back by the reading, and the editor of its name with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed.isEmpty(); }, 5000));
    auto* newFolder = dialog.findChild<QToolButton*>("newFolderButton");
    ASSERT_NE(newFolder, nullptr);
    newFolder->click();
    const QString made = QDir(folder.path()).filePath("โฟลเดอร์ใหม่");
    ASSERT_TRUE(QFileInfo(made).isDir());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && editor->text() == "โฟลเดอร์ใหม่";
        },
        5000));
    const auto enter = [] {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(200);
    };
    // The dialog reads folders on a thread of its own: the name taken (the focus back on the view from its editor, the
    // new folder its current row), the folder entered and the dialog closed are each waited for, however busy the
    // machine.
    enter();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
            return view && view->currentIndex().data().toString() == "โฟลเดอร์ใหม่";
        },
        5000));
    enter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.directory().absolutePath() == made; }, 5000));
    ASSERT_TRUE(dialog.isVisible());
    enter();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(made).filePath("ปพ1.pdf")});
}

// A dark screen's light captions do not reach the file dialogs it opens, whose face is light: "มองหาใน",
// "ชื่อแฟ้ม" and "ชนิดแฟ้ม" stay in the dialog's own text colour.
TEST(DialogTexts, TheFileDialogsCaptionsKeepTheirColourOnADarkScreen)
{
    InstallDialogTexts(*qApp);
    QWidget screen;
    screen.setStyleSheet("QLabel { color: #F0F0F0; }");
    for (const auto mode : {QFileDialog::ExistingFiles, QFileDialog::AnyFile, QFileDialog::Directory}) {
        QFileDialog dialog(&screen, "เลือกแฟ้ม");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(mode);
        dialog.show();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* label = dialog.findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->palette().color(label->foregroundRole()),
                      dialog.style()->standardPalette().color(QPalette::WindowText))
                << name << " " << mode;
        }
    }
}

} // namespace
} // namespace pelorin
