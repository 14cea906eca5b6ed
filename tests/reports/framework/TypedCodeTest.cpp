#include "app/Reports.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "support/ModalScript.h"
#include "support/SchoolWindow.h"
#include "support/Typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelorin {
namespace {

/// Every report's frame, opened through its menu in a shown window on a small invented school, its code boxes
/// worked as the hand works them: a code typed over another without Enter, then a click on a button of the preview
/// with the focus still in the box.
class TypedCodes : public SchoolWindowTest {
protected:
    PreviewFrame* Open(int id) { return dynamic_cast<PreviewFrame*>(OpenItem(id, MenuItem::Report)); }

    /// Two codes that the box finds, and the name each shows: students or teachers, or subjects of the year and
    /// curriculum that the frame has chosen.
    std::vector<std::pair<QString, QString>> Codes(const Control& control, const ParamChoices& choices)
    {
        Records rows;
        if (control.Type == Control::Person) {
            // Students of a room this year, whom every report prints.
            rows = Db.Select("SELECT PersonCode AS Code, FirstName AS Name FROM ComMPerson WHERE PersonTypeID = :Type "
                             "AND PersonCode IS NOT NULL AND (PersonTypeID = 1 OR PersonID IN (SELECT PersonID FROM "
                             "RegTClassRoom WHERE AcademicYear = 2568)) ORDER BY PersonID",
                             {{"Type", control.PersonType}});
        } else {
            const QString ofClass = control.CurriculumControl + ".CurriculumID";
            const Value curriculum = choices.Has(ofClass) ? choices[ofClass] : choices[control.CurriculumControl];
            rows = Db.Select("SELECT SubjectCode AS Code, SubjectName AS Name FROM RegMSubject WHERE AcademicYear = "
                             ":Year AND CurriculumID = :Curriculum ORDER BY SubjectID",
                             {{"Year", choices[control.YearControl]}, {"Curriculum", curriculum}});
        }
        std::vector<std::pair<QString, QString>> codes;
        for (const Record& row : rows)
            if (codes.size() < 2)
                codes.emplace_back(row["Code"].AsString(), row["Name"].AsString());
        return codes;
    }
};

// Each student, teacher and subject box of every report frame, as the catalogue declares them, so that a box added to
// a frame is tried by itself. Typed over with Enter, then another code typed without Enter and the preview clicked:
// the preview runs on the typed code, and the name under the box is its own. Typed over and left by Tab: the same.
// A code that finds nobody, then a click on the preview or print: the notice once, the choice dropped, nothing
// prepared and no print dialog.
TEST_P(TypedCodes, EveryCodeBoxOfEveryReportIsTakenBeforeItsButtonsAct)
{
    int tried = 0;
    for (const ReportEntry& entry : BuiltReports()) {
        for (const Control& control : entry.Params->Controls) {
            if (control.Type != Control::Person && control.Type != Control::Subject)
                continue;
            SCOPED_TRACE(QString("%1 %2").arg(entry.Id).arg(control.Name).toStdString());
            PreviewFrame* preview = Open(entry.Id);
            ASSERT_TRUE(preview);
            ParamsPanel& panel = *preview->Params();
            // A box that another choice turns on (by person, not by room) is turned on by that choice.
            for (const Control& radio : entry.Params->Controls)
                if (!panel.Current().Enabled(control.Name) && radio.Type == Control::Radio)
                    panel.Use(radio.Name, "1");
            ASSERT_TRUE(panel.Current().Enabled(control.Name));
            const auto codes = Codes(control, panel.Current());
            ASSERT_EQ(codes.size(), 2u) << "the school has no two codes for this box";
            auto* box = panel.findChild<QLineEdit*>(control.Name);
            auto* name = panel.findChild<QLabel*>("Label" + control.Name.mid(4) + "Name");
            auto* previewButton = preview->findChild<QPushButton*>("BtnPreview");
            const auto id = [&] { return panel.Current().Int(control.Name); };
            ModalScript script;

            TypeOver(box, codes[0].first);
            QTest::keyClick(box, Qt::Key_Return);
            const int first = id();
            EXPECT_NE(first, -1);
            EXPECT_THAT(name->text().toStdString(), testing::HasSubstr(codes[0].second.toStdString()));

            TypeOver(box, codes[1].first);
            ASSERT_TRUE(box->hasFocus());
            QTest::mouseClick(previewButton, Qt::LeftButton);
            const int second = id();
            EXPECT_NE(second, -1);
            EXPECT_NE(second, first);
            EXPECT_THAT(name->text().toStdString(), testing::HasSubstr(codes[1].second.toStdString()));

            TypeOver(box, codes[0].first);
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(id(), first);
            QTest::mouseClick(previewButton, Qt::LeftButton);
            EXPECT_EQ(id(), first);

            // Nobody: the notice, once for each click, and nothing else.
            const Pages before = preview->Shown();
            for (const char* button : {"BtnPreview", "BtnPrint", "BtnExport"}) {
                TypeOver(box, "ฮ0000000");
                script.Then("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
                QTest::mouseClick(preview->findChild<QPushButton*>(button), Qt::LeftButton);
                EXPECT_TRUE(script.IsDone()) << button;
                EXPECT_EQ(id(), -1) << button;
                EXPECT_EQ(name->text(), "") << button;
            }
            EXPECT_EQ(script.Seen, QStringList(3, "FormDialogDataNotFound"));
            EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
            EXPECT_EQ(preview->Shown().size(), before.size());
            ++tried;
        }
    }
    // The record book's and the notices' students, the teachers' lists, the subjects' lists at the least.
    EXPECT_GE(tried, 8);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// F5 on a report's frame opens the search of its student box, as it does on the data screens; the student chosen
// there is the frame's. On a frame printing a room, whose student box is off, it opens nothing.
TEST_P(TypedCodes, F5OpensTheSearchOfTheFramesCodeBox)
{
    PreviewFrame* preview = Open(2401);
    ASSERT_TRUE(preview);
    ParamsPanel& panel = *preview->Params();
    const Record student =
        Db.First("SELECT PersonID, PersonCode FROM ComMPerson WHERE PersonTypeID = 0 AND PersonID IN "
                 "(SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = 2568) ORDER BY PersonID");
    ModalScript script;
    script.Then("FormDialogFindPerson", [code = student["PersonCode"].AsString()](QWidget* dialog) {
        Type(dialog, "EditFind", code);
        Click(dialog, "BtnOk");
    });
    QTest::keyClick(Window.windowHandle(), Qt::Key_F5);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditPerson")->text(), student["PersonCode"].AsString());
    EXPECT_EQ(panel.Current().Int("EditPerson"), student["PersonID"].AsInt());

    panel.Use("EditPrintRoom", "1");
    QTest::keyClick(Window.windowHandle(), Qt::Key_F5);
    EXPECT_TRUE(script.Seen == QStringList{"FormDialogFindPerson"}) << script.Seen.join(", ").toStdString();
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

ON_BOTH_ENGINES(TypedCodes);

} // namespace
} // namespace pelorin
