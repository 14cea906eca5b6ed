#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "platform/widgets/Guard.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace pelorin {
namespace {

class PersonSearches : public DatabaseTest<Content::Blank> {
protected:
    PersonSearches()
    {
        Db.ExecuteScript(R"(
            CREATE TABLE ComMPerson (PersonID INTEGER NOT NULL PRIMARY KEY, PersonTypeID SMALLINT, PersonCode VARCHAR(13),
                FirstName VARCHAR(30), LastName VARCHAR(40), PID VARCHAR(13));
            INSERT INTO ComMPerson VALUES (1, 0, '1002', 'สมชาย', 'ใจดี', '1101700012345'),
                (2, 0, '1001', 'สมหญิง', 'รักเรียน', '3101700054321'),
                (3, 1, '9001', 'สมศรี', 'สอนดี', '1101799999999'),
                (4, 0, '1003', 'มานะ', 'สมใจ', NULL))");
        Module.Db().Open(Database.Settings());
    }

    /// Runs the search for a person of the type, typing `text` and then doing `finish` in the open dialog.
    int Run(int type, const QString& text, const std::function<void(PersonSearch&)>& finish)
    {
        PersonSearch dialog(nullptr);
        QTimer::singleShot(0, [&] {
            auto* box = dialog.findChild<QLineEdit*>("EditFind");
            // The grid stays empty until the text changes, so an empty text is typed and rubbed out.
            if (text.isEmpty())
                box->setText("-");
            box->setText(text);
            Shown = dialog.findChild<Grid*>("GridFind")->model()->rowCount();
            Codes.clear();
            Grid* grid = dialog.findChild<Grid*>("GridFind");
            for (int row = 0; row < Shown; ++row)
                Codes.push_back(grid->model()->index(row, 0).data().toString());
            finish(dialog);
        });
        return dialog.Execute(type);
    }

    DataModule Module;
    int Shown = 0;
    std::vector<QString> Codes;
};

TEST_P(PersonSearches, MatchesTheBeginningOfCodeAndNamesAndOfTheIdFromFiveCharacters)
{
    auto cancel = [](PersonSearch& dialog) { dialog.findChild<QPushButton*>("BtnCancel")->click(); };
    struct Case {
        int Type;
        QString Text;
        std::vector<QString> Codes;
    };
    const Case cases[] = {
        {0, "สม", {"1001", "1002", "1003"}}, // first names and a last name, ordered by code
        {1, "สม", {"9001"}},
        {0, "100", {"1001", "1002", "1003"}},
        {0, "1101", {}},        // four digits of an id are not searched
        {0, "11017", {"1002"}}, // five are
        {0, "", {"1001", "1002", "1003"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.Type, c.Text, cancel), -1) << c.Text.toStdString();
        EXPECT_EQ(Codes, c.Codes) << c.Text.toStdString();
    }
}

TEST_P(PersonSearches, APastedPageOfTextIsCutToWhatTheBoxTakesAndSearchesWithoutError)
{
    std::vector<QString> shown;
    const ErrorPresenter previous =
        SetErrorPresenter([&shown](QWidget*, const Error& error) { shown.push_back(error.Message()); });
    QString kept;
    // Thai letters take three bytes each in the pattern.
    EXPECT_EQ(Run(0, QString(100000, QChar(u'ม')),
                  [&kept](PersonSearch& dialog) {
                      kept = dialog.findChild<QLineEdit*>("EditFind")->text();
                      dialog.findChild<QPushButton*>("BtnCancel")->click();
                  }),
              -1);
    SetErrorPresenter(previous);
    EXPECT_EQ(kept.size(), FindDialog::SearchTextLength);
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    EXPECT_TRUE(Codes.empty());
}

TEST_P(PersonSearches, EnterTakesTheCurrentRowAndNothingWithoutOne)
{
    EXPECT_EQ(
        Run(0, "มานะ",
            [](PersonSearch& dialog) { QTest::keyClick(dialog.findChild<QLineEdit*>("EditFind"), Qt::Key_Return); }),
        4);
    EXPECT_EQ(Run(0, "1001", [](PersonSearch& dialog) { dialog.findChild<QPushButton*>("BtnOk")->click(); }), 2);
    // Down moves to the next row before Enter.
    EXPECT_EQ(Run(0, "100",
                  [](PersonSearch& dialog) {
                      auto* box = dialog.findChild<QLineEdit*>("EditFind");
                      QTest::keyClick(box, Qt::Key_Down);
                      QTest::keyClick(box, Qt::Key_Return);
                  }),
              1);
    // With no row, Enter and OK leave the dialog open.
    EXPECT_EQ(Run(0, "ไม่มี",
                  [](PersonSearch& dialog) {
                      QTest::keyClick(dialog.findChild<QLineEdit*>("EditFind"), Qt::Key_Return);
                      dialog.findChild<QPushButton*>("BtnOk")->click();
                      EXPECT_TRUE(dialog.isVisible());
                      dialog.reject();
                  }),
              -1);
}

// A code of thirteen figures and a citizen id show whole in the dialog's width, as a person's code does on every list;
// the names give way.
TEST_P(PersonSearches, ALongCodeAndTheIdShowWhole)
{
    Db.Execute("INSERT INTO ComMPerson VALUES (5, 0, '0000000010762', 'ศักดิ์สิทธิ์', 'ศรีสุวรรณภูมิ', '1101700203450')");
    std::vector<int> widths, needed;
    EXPECT_EQ(Run(0, "00000",
                  [&](PersonSearch& dialog) {
                      QApplication::processEvents();
                      auto* grid = dialog.findChild<Grid*>("GridFind");
                      for (const int column : {0, 3}) {
                          widths.push_back(grid->columnWidth(column));
                          needed.push_back(
                              grid->fontMetrics().horizontalAdvance(grid->model()->index(0, column).data().toString()) +
                              6);
                      }
                      dialog.reject();
                  }),
              -1);
    ASSERT_EQ(Codes, std::vector<QString>{"0000000010762"});
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_GE(widths[i], needed[i]) << (i == 0 ? "the code" : "the id");
}

ON_BOTH_ENGINES(PersonSearches);

} // namespace
} // namespace pelorin
