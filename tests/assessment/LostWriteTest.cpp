#include "ScoreEntry.h"
#include "support/Fault.h"

#include <QLabel>

namespace pelorin {
namespace {

/// The texts of a dialog's labels, one to a line.
QString Said(QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts.join('\n');
}

using LostWrite = ScoreEntry;

TEST_P(LostWrite, AScoreThatCannotBeWrittenIsSaidAndStaysOnTheScreenToBeSavedLater)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    const int final = ColumnOf("SC1");
    TypeCell(0, final, "40");
    ASSERT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);

    QString said;
    Script.Then("FormDialogDBError", [&said](QWidget* box) {
        said = Said(box);
        static_cast<QDialog*>(box)->accept();
    });
    {
        Fault fault(GetParam(), Module.Db(), Db);
        Type("77");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(Script.IsDone());
        EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
        // The message names the cause in the office's words, not only the engine's.
        const char* cause = GetParam() == Engine::SQLite ? "ดิสก์" : "เซิร์ฟเวอร์";
        EXPECT_TRUE(said.contains(cause)) << said.toStdString();
        // Nothing is stored, and the row stays as typed, still to be saved.
        fault.End();
        EXPECT_TRUE(Stored(Students[1], Thai, "SC1").IsNull());
        EXPECT_TRUE(Screen->QueryTranscript.IsEditing());
        EXPECT_EQ(Screen->GridSubject->currentIndex().row(), 1);
        EXPECT_EQ(Cell(1, "SC1"), "77");
        EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);
    }

    // Once it can be written, the same Enter saves the row that waited.
    Shell.Panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 77);
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);
    if (GetParam() == Engine::SQLite) {
        EXPECT_EQ(Db.Scalar("PRAGMA integrity_check"), "ok");
    }
}

ON_BOTH_ENGINES(LostWrite);

} // namespace
} // namespace pelorin
