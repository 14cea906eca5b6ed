#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Navigator.h"
#include "support/ModalScript.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

/// The program's presenters in place for a test, as its start puts them, and the plain ones back after it.
class ProgramMessages : public testing::Test {
protected:
    ProgramMessages() { InstallMessages(); }
    ~ProgramMessages() override
    {
        SetErrorPresenter({});
        SetMessagePresenter({});
    }
};

bool IsMessageDialog(QWidget* dialog)
{
    const bool ours = dynamic_cast<FormDialogMessage*>(dialog) != nullptr;
    EXPECT_TRUE(ours) << dialog->metaObject()->className();
    return ours;
}

TEST_F(ProgramMessages, AnErrorAndTheDeleteQuestionComeInTheProgramsDialog)
{
    // An error that no database refused: its text as written, a tag in it too, and its one button.
    ModalScript script;
    QString said;
    script.Then("ErrorMessage", [&](QWidget* dialog) {
        if (!IsMessageDialog(dialog))
            return static_cast<QDialog*>(dialog)->reject();
        said = TextOf(dialog, "LabelMessage");
        EXPECT_EQ(dialog->findChild<QLabel*>("LabelMessage")->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 1);
        Click(dialog, "BtnOk");
    });
    EXPECT_FALSE(Guard(nullptr, [] { throw Error("แฟ้ม <b>คะแนน.xls</b> เปิดไม่ได้"); }));
    EXPECT_EQ(said, "แฟ้ม <b>คะแนน.xls</b> เปิดไม่ได้");

    // The navigator's question before a delete: yes deletes; no, Enter on the default no, Escape and the title
    // bar's close keep the row.
    Navigator navigator;
    struct Answer {
        const char* How;
        std::function<void(QWidget*)> Act;
        bool Deletes;
    };
    const Answer answers[] = {
        {"yes", Press("BtnOk"), true},
        {"no", Press("BtnCancel"), false},
        {"Enter", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); }, false},
        {"Escape", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, false},
        {"close", Press("BtnClose"), false},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.How);
        script.Then("ConfirmDelete", [&](QWidget* dialog) {
            if (!IsMessageDialog(dialog))
                return static_cast<QDialog*>(dialog)->reject();
            EXPECT_EQ(TextOf(dialog, "LabelMessage"), "ลบข้อมูลนี้หรือไม่ ?");
            EXPECT_EQ(DialogChild<QPushButton>(dialog, "BtnOk")->text(), "ใช่");
            EXPECT_EQ(DialogChild<QPushButton>(dialog, "BtnCancel")->text(), "ไม่ใช่");
            answer.Act(dialog);
        });
        EXPECT_EQ(navigator.ConfirmDelete(&navigator), answer.Deletes);
    }
    EXPECT_TRUE(script.IsDone());
    EXPECT_THAT(script.Unexpected, testing::IsEmpty());
}

TEST(Messages, NoPartOfTheProgramShowsThePlatformsOwnBox)
{
    // Every message goes through ShowMessage; the plain box behind it serves only a program that puts none of its
    // own in place. A box of the platform's own anywhere else would show a message in a look of its own.
    const QRegularExpression plain(R"(\bQ(MessageBox|InputDialog|ErrorMessage)\b)");
    const QString root = SOURCE_ROOT;
    QStringList found;
    for (const char* folder : {"src", "tools"}) {
        QDirIterator files(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith("/src/platform/widgets/Messages.cpp"))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
            for (int line = 0; line < lines.size(); ++line)
                if (plain.match(lines[line]).hasMatch())
                    found << QString("%1:%2").arg(path.mid(root.size() + 1)).arg(line + 1);
        }
    }
    EXPECT_THAT(found, testing::IsEmpty()) << found.join('\n').toStdString();
}

} // namespace
} // namespace pelorin
