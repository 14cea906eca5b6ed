/*
 * Drives the modal subject search through its widgets against a real database and checks the rows
 * it lists and the id it returns. The fixture stores five subjects, three of them in the year and
 * curriculum the searches ask for. Run works the open dialog from a timer callback and leaves what
 * it saw in Codes and Empty, which the tests compare after the dialog has closed.
 */
#include "core/frames/SubjectSearch.h"
#include "core/DataModule.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace pelorin {
namespace {

class SubjectSearches : public DatabaseTest<Content::New> {
protected:
    SubjectSearches()
    {
        Module.Db().Open(Database.Settings());
        const auto subject = [&](int year, int curriculum, const char* code, const char* name) {
            return Db
                .Insert("RegMSubject", {{"AcademicYear", year},
                                        {"CurriculumID", curriculum},
                                        {"SubjectCode", code},
                                        {"SubjectName", name}})["SubjectID"]
                .AsInt();
        };
        Thai = subject(2567, 2, "ท21101", "ภาษาไทย 1");
        Maths = subject(2567, 2, "ค21101", "คณิตศาสตร์ 1");
        Science = subject(2567, 2, "ว21101", "วิทยาศาสตร์ ค");
        // This subject and the next begin with ค too, but one has another year and the other
        // another curriculum, so a search for "ค" shows a lost filter at once.
        subject(2566, 2, "ค21102", "คณิตศาสตร์ 2");
        subject(2567, 3, "ค31101", "คณิตศาสตร์ 4");
    }

    /// Types `text` into the open dialog, notes the codes listed, then does `finish`.
    int Run(const QString& text, const std::function<void(SubjectSearch&)>& finish)
    {
        SubjectSearch dialog(nullptr);
        // Queued before Execute, which returns after the dialog closes; the callback runs in the
        // dialog's event loop. It follows that `finish` must close the dialog, or Run never
        // returns.
        QTimer::singleShot(0, [&] {
            auto* box = dialog.findChild<QLineEdit*>("EditFind");
            Codes.clear();
            auto* grid = dialog.findChild<QTableView*>("GridFind");
            Empty = grid->model()->rowCount() == 0;
            // Setting "" in a box that is already empty emits no change signal, so "-" goes in
            // first to make the clearing a real change.
            if (text.isEmpty())
                box->setText("-");
            box->setText(text);
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                Codes << grid->model()->index(row, 0).data().toString();
            finish(dialog);
        });
        return dialog.Execute(2567, 2);
    }

    DataModule Module;
    int Thai, Maths, Science;
    QStringList Codes;
    bool Empty = false;
};

TEST_P(SubjectSearches, ListsTheSubjectsOfTheYearAndCurriculumWhoseCodeOrNameBeginsWithTheText)
{
    const auto cancel = [](SubjectSearch& dialog) { dialog.findChild<QPushButton*>("BtnCancel")->click(); };
    struct Case {
        QString Text;
        QStringList Codes;
    };
    // The text acts as a LIKE prefix: "_2" matches a code whose second character is 2. Codes are
    // expected in code order, not in the order inserted.
    const Case cases[] = {
        {"ค", {"ค21101"}}, // the code and the name of one subject list it once
        {"ว", {"ว21101"}},
        {"21101", {}}, // the middle of a code finds nothing
        {"", {"ค21101", "ท21101", "ว21101"}},
        {"%", {"ค21101", "ท21101", "ว21101"}},
        {"_2", {"ค21101", "ท21101", "ว21101"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.Text, cancel), -1);
        EXPECT_TRUE(Empty);
        EXPECT_EQ(Codes, c.Codes) << c.Text.toStdString();
    }
}

// A code stored with blanks around it, as an import of an older database may leave it, begins where its letters do.
TEST_P(SubjectSearches, ACodeStoredWithBlanksAroundItIsFoundByItsBeginning)
{
    Db.Execute("UPDATE RegMSubject SET SubjectCode = '  ว21101 ' WHERE SubjectID = :ID", {{"ID", Science}});
    EXPECT_EQ(Run("ว21", [](SubjectSearch& dialog) { dialog.findChild<QPushButton*>("BtnCancel")->click(); }), -1);
    EXPECT_EQ(Codes, QStringList{"  ว21101 "});
}

TEST_P(SubjectSearches, ChoosesTheHighlightedRowAndNothingWithoutOne)
{
    EXPECT_EQ(
        Run("ภ",
            [](SubjectSearch& dialog) { QTest::keyClick(dialog.findChild<QLineEdit*>("EditFind"), Qt::Key_Return); }),
        Thai);
    // The list is ค, ท, ว with its first row highlighted, so two steps down reach the third,
    // Science.
    EXPECT_EQ(Run("",
                  [](SubjectSearch& dialog) {
                      auto* box = dialog.findChild<QLineEdit*>("EditFind");
                      QTest::keyClick(box, Qt::Key_Down);
                      QTest::keyClick(box, Qt::Key_Down);
                      dialog.findChild<QPushButton*>("BtnOk")->click();
                  }),
              Science);
    // With no row to choose, OK leaves the dialog open, so it has to be rejected for Run to
    // return.
    EXPECT_EQ(Run("ไม่มี",
                  [](SubjectSearch& dialog) {
                      dialog.findChild<QPushButton*>("BtnOk")->click();
                      EXPECT_TRUE(dialog.isVisible());
                      dialog.reject();
                  }),
              -1);
}

ON_BOTH_ENGINES(SubjectSearches);

} // namespace
} // namespace pelorin
