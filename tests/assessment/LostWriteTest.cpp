#include "ScoreEntry.h"

#include <QLabel>
#include <csignal>
#include <sys/resource.h>

namespace pelorin {
namespace {

/// While it lives, the score screen's writes fail as they do in the office: on the file engine the disk is full
/// (no file may grow, not even the journal that every write begins with); on the server the screen's backend
/// is ended, as when the server stops.
class Fault {
public:
    Fault(Engine engine, Connection& screen, Connection& other) : Engine_(engine)
    {
        if (engine == Engine::SQLite) {
            Previous_ = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &Limit_);
            const rlimit full{0, Limit_.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
        } else {
            const Value backend = screen.Scalar("SELECT pg_backend_pid()");
            other.Scalar("SELECT pg_terminate_backend(:Backend)", {{"Backend", backend}});
        }
    }
    ~Fault() { End(); }

    /// The disk has room again; a server is back at once, as only the backend went.
    void End()
    {
        if (Engine_ == Engine::SQLite && Previous_ != SIG_ERR) {
            setrlimit(RLIMIT_FSIZE, &Limit_);
            std::signal(SIGXFSZ, Previous_);
            Previous_ = SIG_ERR;
        }
    }

private:
    Engine Engine_;
    rlimit Limit_{};
    void (*Previous_)(int) = SIG_ERR;
};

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
