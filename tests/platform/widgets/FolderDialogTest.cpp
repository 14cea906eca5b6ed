#include "platform/widgets/FolderDialog.h"

#include "platform/base/UserSettings.h"
#include "platform/widgets/DialogTexts.h"
#include "support/ModalScript.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

const char* const Key = "Test/Folder";

/// A home of its own with a documents folder, the program's folder elsewhere, and no folder kept yet.
class FolderDialogTest : public testing::Test {
protected:
    FolderDialogTest() : Before_(qgetenv("HOME")), Program_(QDir::currentPath())
    {
        InstallDialogTexts(*qApp);
        qputenv("HOME", Home.path().toLocal8Bit());
        QDir(Home.path()).mkpath("Documents");
        QDir::setCurrent(Elsewhere.path());
        UserSettings().remove(Key);
    }
    ~FolderDialogTest() override
    {
        UserSettings().remove(Key);
        QDir::setCurrent(Program_);
        qputenv("HOME", Before_);
    }

    /// The folder the dialog shows as it opens, then the answer.
    QString Ask(const std::function<void(QWidget*)>& answer)
    {
        Script.Then(FolderDialogName, [&](QWidget* dialog) {
            Opened << static_cast<QFileDialog*>(dialog)->directory().absolutePath();
            answer(dialog);
        });
        return AskFolder(nullptr, "เลือกโฟลเดอร์", Key);
    }

    QTemporaryDir Home, Elsewhere, Chosen;
    ModalScript Script;
    QStringList Opened;

private:
    QByteArray Before_;
    QString Program_;
};

// It opens on the documents folder, never on the program's own; a path typed and Entered is chosen and kept, and
// the next dialog opens on it; Cancel chooses nothing and keeps what was kept.
TEST_F(FolderDialogTest, ATypedPathIsChosenAndTheNextDialogOpensOnIt)
{
    const QString documents = QDir(Home.path()).filePath("Documents");
    EXPECT_EQ(Ask([&](QWidget* dialog) { TypeFolder(dialog, Chosen.path()); }), Chosen.path());
    EXPECT_EQ(Ask([](QWidget* dialog) {
                  dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
              }),
              "");
    // Enter on the empty box chooses the folder shown.
    EXPECT_EQ(Ask([](QWidget* dialog) {
                  auto* box = DialogChild<QLineEdit>(dialog, "fileNameEdit");
                  box->clear();
                  QTest::keyClick(box, Qt::Key_Return);
              }),
              Chosen.path());
    EXPECT_EQ(Opened, QStringList({documents, Chosen.path(), Chosen.path()}));
    EXPECT_TRUE(Script.IsDone());
}

// A folder that is not there is not chosen: the dialog says so and stays open.
TEST_F(FolderDialogTest, AFolderThatIsNotThereIsRefused)
{
    bool stayed = false;
    QString said;
    EXPECT_EQ(Ask([&](QWidget* dialog) {
                  // The message comes up inside the dialog's own answer: a script of its own answers it.
                  ModalScript inner;
                  inner.Whenever("", [&](QWidget* message) {
                      said = static_cast<QMessageBox*>(message)->text();
                      static_cast<QDialog*>(message)->accept();
                  });
                  TypeFolder(dialog, QDir(Chosen.path()).filePath("ไม่มี"));
                  stayed = dialog->isVisible();
                  static_cast<QDialog*>(dialog)->reject();
              }),
              "");
    EXPECT_TRUE(stayed);
    EXPECT_THAT(said.toStdString(), testing::HasSubstr("ไม่พบโฟลเดอร์"));
}

// Qt's own dialog, in Thai: a box for the path, a button that makes a folder, and a folder made there is chosen.
TEST_F(FolderDialogTest, ItIsThaiAndMakesANewFolder)
{
    const QString made = QDir(Chosen.path()).filePath("โฟลเดอร์ใหม่");
    UserSettings().setValue(Key, Chosen.path());
    EXPECT_EQ(Ask([&](QWidget* dialog) {
                  EXPECT_EQ(TextOf(dialog, "lookInLabel"), "มองหาใน:");
                  EXPECT_EQ(TextOf(dialog, "fileNameLabel"), "โฟลเดอร์:");
                  const auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
                  ASSERT_NE(buttons, nullptr);
                  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "เ&ลือก");
                  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "ยกเลิก");
                  auto* newFolder = DialogChild<QToolButton>(dialog, "newFolderButton");
                  ASSERT_TRUE(newFolder && newFolder->isVisibleTo(dialog));
                  EXPECT_EQ(newFolder->toolTip(), "สร้างโฟลเดอร์ใหม่");
                  newFolder->click();
                  EXPECT_TRUE(QFileInfo(made).isDir());
                  TypeFolder(dialog, made);
              }),
              made);
}

} // namespace
} // namespace pelorin
