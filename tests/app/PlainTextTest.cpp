/*
 * Sends names full of quotes, SQL text and Thai letters through the program's searches and checks
 * that each comes back as an ordinary name. The fixture connects Module to the test database and
 * stores the same four names as students, users and subjects. One test reduces every search to a
 * function from text to the names found, so that a single loop can compare them all; the other
 * checks the wildcards of two search dialogs. Both end by checking that the stored rows are still
 * there.
 */
#include "analysis/FilterBar.h"
#include "core/DataModule.h"
#include "core/FormDialogFindUser.h"
#include "core/frames/FindDialog.h"
#include "core/frames/SubjectSearch.h"
#include "platform/data/DataSet.h"
#include "platform/pivot/PivotTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/LookupList.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/pp1/RecordParams.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace pelorin {
namespace {

/// Names that would end a quoted string or a statement if they were ever written into SQL, a Thai name, and one
/// that begins like the first, to show that a search finds one name and not all.
struct Name {
    // Stored as the first name, the user name and the subject name; every search is judged by
    // getting this text back.
    QString Text;
    // Stored as the person code, the login and the subject code. The codes carry quotes too, so a
    // search by code meets the same characters.
    QString Code;
};
// A fifth entry would also need the count of four students in ExpectNothingChanged and the
// expected lists of the wildcard test changed.
const Name Names[] = {
    {"O'Brien", "O'B1"},
    {"\"; DROP TABLE ComMPerson; --", "\";DROP--"},
    {"สมชาย ใจดี", "ท๑๐๐๑"},
    {"Olivia", "O1"},
};

/// The same names as students, as users and as subjects of ป.1 in 2567.
class PlainText : public DatabaseTest<Content::New> {
protected:
    PlainText()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2567;
        for (const Name& name : Names) {
            // PersonTypeID 0 is what the queries below select by, so these students are the people
            // they find.
            Db.Insert("ComMPerson", {{"PersonTypeID", 0},
                                     {"PersonCode", name.Code},
                                     {"FirstName", name.Text},
                                     {"LastName", "สกุล"},
                                     {"ActiveStatus", 1}});
            Db.Insert("SysMUser", {{"UserLogin", name.Code}, {"UserName", name.Text}});
            Db.Insert("RegMSubject", {{"CurriculumID", 1},
                                      {"AcademicYear", 2567},
                                      {"SubjectCode", name.Code},
                                      {"SubjectName", name.Text},
                                      {"SubjectTypeID", 1}});
        }
    }

    /// The names a search dialog lists for the text typed into it.
    template <class Dialog>
    static QStringList Listed(Dialog& dialog, const QString& text, const std::function<int()>& run)
    {
        QStringList names;
        // Queued before run() starts the dialog, because run() does not return until the dialog
        // closes; the timer then fires in the dialog's own event loop. Capturing by reference
        // works because the locals outlive that loop.
        QTimer::singleShot(0, [&] {
            dialog.template findChild<QLineEdit*>("EditFind")->setText(text);
            // The rows are read straight after setText, so the list must follow the text within
            // that call. Column 1 holds the name.
            const QAbstractItemModel* model = dialog.template findChild<Grid*>("GridFind")->model();
            for (int row = 0; row < model->rowCount(); ++row)
                names << model->index(row, 1).data().toString();
            // Cancelling ends the dialog and lets run() return; its result is ignored, as only the
            // listed rows matter.
            dialog.template findChild<QPushButton*>("BtnCancel")->click();
        });
        run();
        return names;
    }

    QStringList FirstNameOf(const Value& personId)
    {
        // Turns the id that the report panel holds back into a name, so that this search can be
        // compared like the others.
        return {Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :PersonID", {{"PersonID", personId}})
                    .AsString()};
    }

    /// The rows and tables are as they were.
    void ExpectNothingChanged()
    {
        // At least four, since a table may hold rows besides the fixture's; a dropped table would
        // fail the query itself.
        for (const char* table : {"ComMPerson", "SysMUser", "RegMSubject"})
            EXPECT_GE(Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt(), 4) << table;
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 4);
    }

    DataModule Module;
};

// Every place where a user's text meets the stored names: the search dialogs (the room search goes through the
// person search), the analysis screens' subject box, a report's person box, a lookup box, a data set's locate and
// a pivot's value filter. Each gives back the names it found for the text.
TEST_P(PlainText, QuotesAndStatementsInNamesAreSearchedAsTheNamesThemselves)
{
    struct Path {
        const char* Where;
        // True where the search takes the code. The answer is compared with the name all the same.
        bool ByCode;
        std::function<QStringList(const QString&)> Find;
    };
    const Path paths[] = {
        {"person search", false,
         [](const QString& text) {
             PersonSearch dialog(nullptr);
             return Listed(dialog, text, [&] { return dialog.Execute(0); });
         }},
        {"subject search", false,
         [](const QString& text) {
             SubjectSearch dialog(nullptr);
             return Listed(dialog, text, [&] { return dialog.Execute(2567, 1); });
         }},
        {"user search", false,
         [](const QString& text) {
             FormDialogFindUser dialog(nullptr);
             return Listed(dialog, text, [&] { return dialog.Execute(); });
         }},
        {"analysis subject code", true,
         [](const QString& code) {
             FilterBar bar(FilterYear | FilterClass | FilterSubject);
             bar.Open();
             bar.EditYear->setValue(2567);
             bar.EditClass->Choose(4);
             bar.EditSubject->setText(code);
             // Called directly, as setting the text from code is not the user's editing; the name
             // found is read from the label beside the box.
             bar.FindSubjectByCode();
             return QStringList{bar.LabelSubjectName->text()};
         }},
        {"report person box", true,
         [this](const QString& code) {
             ParamsPanel panel(ParamsPP1(), Module.Db());
             panel.ShowParams();
             panel.Use("EditPerson", code);
             // The box was given a code, but its current value is the person's id, hence the
             // look-up of the name.
             return FirstNameOf(panel.Current()["EditPerson"]);
         }},
        {"lookup box", false,
         [this](const QString& text) {
             DataSet people(Db, "QueryPeople");
             people.SetSql("SELECT PersonID, FirstName FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonID");
             people.Open();
             LookupList list(people, "PersonID", "FirstName");
             LookupFilter offered(list);
             offered.SetText(text);
             QStringList names;
             for (int row = 0; row < offered.rowCount(); ++row)
                 names << offered.index(row, 0).data().toString();
             return names;
         }},
        {"data set locate", false,
         [this](const QString& text) {
             DataSet people(Db, "QueryPeople");
             people.SetSql("SELECT PersonID, FirstName FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonID");
             people.Open();
             // Partial matching would accept a beginning alone, but the whole name is given, so
             // only its own row fits. Not finding it gives an empty list, which fails the
             // comparison.
             if (!people.Locate({{"FirstName", text}}, {.IgnoreCase = true, .Partial = true}))
                 return QStringList();
             return QStringList{people["FirstName"].AsString()};
         }},
        {"pivot value filter", false,
         [this](const QString& text) {
             // Fields are known by their position from here on: 0 is the name, which makes the row
             // groups, and 1 the id, which is the data.
             PivotTable pivot({{"FirstName", "ชื่อ"}, {"PersonID", "จำนวน"}});
             pivot.SetData(Db.Query("SELECT FirstName, PersonID FROM ComMPerson WHERE PersonTypeID = 0"));
             PivotLayout layout;
             layout.Rows = {0};
             layout.Data = {1};
             // Hides every name but the one sought. For Olivia the other three go into Hidden[0],
             // and the row root keeps one group.
             for (const Value& value : pivot.Values(0))
                 if (value.AsString() != text)
                     layout.Hidden[0].insert(value);
             pivot.Arrange(layout);
             QStringList names;
             for (const PivotNode& group : pivot.RowRoot().Children)
                 names << group.Key.AsString();
             return names;
         }},
    };
    // A name not found would say so in a dialog: the script records it, and the case fails.
    ModalScript script;
    // Eight searches by four names make 32 cases, and the trace tells which one failed.
    for (const Path& path : paths)
        for (const Name& name : Names) {
            SCOPED_TRACE(QString("%1: %2").arg(path.Where, name.Text).toStdString());
            // The whole list is compared, so an extra name fails as a missing one does: O'Brien
            // must not bring Olivia along, and the code O1 must give Olivia alone.
            EXPECT_EQ(path.Find(path.ByCode ? name.Code : name.Text), QStringList{name.Text});
        }
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
    ExpectNothingChanged();
}

TEST_P(PlainText, PercentAndUnderscoreStayWildcardsInTheSearchDialogs)
{
    // A name may go on after the pattern: %DROP finds the name that continues with TABLE, and O%i
    // fits O'Brien as far as its i. In O_Brien the underscore stands for the quote, and a lone
    // underscore fits all four names.
    const struct {
        QString Text;
        QStringList Persons;
    } cases[] = {
        {"O_Brien", {"O'Brien"}},
        {"%DROP", {"\"; DROP TABLE ComMPerson; --"}},
        {"%ใจ_ี", {"สมชาย ใจดี"}},
        {"O%i", {"O'Brien", "Olivia"}},
        {"_", {"\"; DROP TABLE ComMPerson; --", "O'Brien", "Olivia", "สมชาย ใจดี"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        PersonSearch people(nullptr);
        QStringList persons = Listed(people, c.Text, [&] { return people.Execute(0); });
        // Sorting makes the order of the dialog's rows irrelevant. The expected lists are written
        // in QString's order, by character code: the double quote, then O'Brien before Olivia,
        // then Thai.
        persons.sort();
        EXPECT_EQ(persons, c.Persons);
        // Subjects carry the same names as the students, so one expected list serves both dialogs.
        SubjectSearch subjects(nullptr);
        QStringList found = Listed(subjects, c.Text, [&] { return subjects.Execute(2567, 1); });
        found.sort();
        EXPECT_EQ(found, c.Persons);
    }
    ExpectNothingChanged();
}

// Quoting and pattern matching depend on the engine, so a pass on one says nothing of the other.
ON_BOTH_ENGINES(PlainText);

} // namespace
} // namespace pelorin
