/*
 * Works the parameter panels of the score reports as a user would and checks what they choose,
 * without printing a sheet. Each panel is built from one report's parameters and the module's
 * database, shown with ShowParams, and then changed one control at a time with Use. Form names the
 * sheet chosen, Enabled tells which controls are open, and the Read functions turn the current
 * values into the report's parameters. Choices build up within a panel, so the order of the Use
 * calls matters.
 */
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/scores/ClassSheet.h"
#include "reports/scores/PP6Covers.h"
#include "reports/scores/SectionSheet.h"
#include "reports/scores/SubjectRecord.h"
#include "reports/scores/SubjectSheet.h"
#include "reports/scores/TopScores.h"
#include "support/FrameModule.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

// Adds nothing to its base, whose Module supplies the database; it gives these tests a suite name
// of their own.
class ScoreFrames : public FrameModuleTest {};

TEST_P(ScoreFrames, EachKindOfSheetPrintsItsFormAndTheScoreSectionsAreChosenForTheScoresAlone)
{
    ParamsPanel panel(ParamsT2K(), Module.Db());
    panel.ShowParams();
    EXPECT_EQ(panel.Form(), "Grades");
    EXPECT_FALSE(panel.Current().Enabled("EditScore1"));
    // EditGrade comes last because Grades is the form at the start: choosing it first would change
    // nothing and prove nothing.
    const std::pair<const char*, const char*> kinds[] = {
        {"EditQuality", "Quality"}, {"EditLiterature", "Literature"}, {"EditScore", "Scores"}, {"EditGrade", "Grades"}};
    for (const auto& [button, form] : kinds) {
        panel.Use(button, "1");
        EXPECT_EQ(panel.Form(), form) << button;
    }
    // The sections keep their ticks while another kind is chosen; all four are ticked at first.
    panel.Use("EditScore", "1");
    EXPECT_TRUE(panel.Current().Enabled("EditScore1"));
    // Clears the second section, then leaves for another sheet and comes back; the second flag
    // read below must still be false.
    panel.Use("EditScore2", "0");
    panel.Use("EditQuality", "1");
    panel.Use("EditScore", "1");
    const T2KParams params = ReadT2KParams(panel.Current());
    EXPECT_EQ(params.Sections, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(params.AcademicYear, 2567);
    EXPECT_FALSE(params.NotShow);

    ParamsPanel pp5(ParamsPP5(), Module.Db());
    pp5.ShowParams();
    EXPECT_EQ(pp5.Form(), "Scores");
    // -1 stands for no subject chosen yet.
    EXPECT_EQ(ReadPP5Params(pp5.Current()).SubjectID, -1);
    EXPECT_FALSE(pp5.Current().Enabled("EditStudyGroup"));
    // Printing by study group opens the group's control and closes the class's.
    pp5.Use("EditPrintGroup", "1");
    EXPECT_TRUE(pp5.Current().Enabled("EditStudyGroup"));
    EXPECT_FALSE(pp5.Current().Enabled("EditClass"));
    // The form and the choice of class or group are independent: going to the summary leaves
    // ByGroup set.
    pp5.Use("EditPrintSum", "1");
    EXPECT_EQ(pp5.Form(), "Summary");
    EXPECT_TRUE(ReadPP5Params(pp5.Current()).ByGroup);
}

TEST_P(ScoreFrames, TheSheetsFramesChooseTheirFormsAndReadTheirChoices)
{
    ParamsPanel score(ParamsScore(), Module.Db());
    score.ShowParams();
    EXPECT_EQ(score.Form(), "Before");
    const SectionSheetParams first = ReadSectionSheetParams(score.Current());
    EXPECT_EQ(first.ActivityMode, 2);
    EXPECT_TRUE(first.Ranks);
    EXPECT_FALSE(first.Consultant);
    const std::pair<const char*, const char*> sheets[] = {
        {"BtnReport2", "Middle"}, {"BtnReport3", "After"}, {"BtnReport4", "Final"}, {"BtnReport1", "Before"}};
    for (const auto& [button, form] : sheets) {
        score.Use(button, "1");
        EXPECT_EQ(score.Form(), form) << button;
    }
    // The number in the button's name is not the mode: the panel opens with mode 2, and
    // BtnActivity2 gives 1.
    score.Use("BtnActivity2", "1");
    score.Use("EditRange", "0");
    EXPECT_EQ(ReadSectionSheetParams(score.Current()).ActivityMode, 1);
    EXPECT_FALSE(ReadSectionSheetParams(score.Current()).Ranks);

    ParamsPanel covers(ParamsPP6(), Module.Db());
    covers.ShowParams();
    EXPECT_EQ(covers.Form(), "Inner");
    EXPECT_EQ(ReadPP6Params(covers.Current()).TeacherID, -1);
    EXPECT_TRUE(ReadPP6Params(covers.Current()).PhotoFrame);
    covers.Use("EditCoverOut", "1");
    EXPECT_EQ(covers.Form(), "Outer");

    // A room's subject is found in the class's curriculum, a study group's in the one chosen.
    ParamsPanel subject(ParamsSubjectClassRoom(), Module.Db());
    subject.ShowParams();
    EXPECT_EQ(subject.Current().Int("EditCurriculum"), 1);
    // Class 13 moves the curriculum from 1 to 3 by itself, and the control stays closed to the
    // user.
    subject.Use("EditClass", "13");
    EXPECT_EQ(subject.Current().Int("EditCurriculum"), 3);
    EXPECT_FALSE(subject.Current().Enabled("EditCurriculum"));
    subject.Use("EditPrintGroup", "1");
    subject.Use("EditCurriculum", "2");
    // With a study group the class no longer decides: the curriculum stays at the chosen 2
    // although the class changes to 4.
    subject.Use("EditClass", "4");
    EXPECT_EQ(subject.Current().Int("EditCurriculum"), 2);
    // Printing all subjects needs no subject, and the curriculum picked for the group gives way:
    // it goes from 2 back to 1.
    subject.Use("EditPrintAll", "1");
    EXPECT_FALSE(subject.Current().Enabled("EditSubject"));
    EXPECT_EQ(subject.Current().Int("EditCurriculum"), 1);
    EXPECT_TRUE(ReadSubjectSheetParams(subject.Current()).AllSubjects);

    ParamsPanel top(ParamsTopScore(), Module.Db());
    top.ShowParams();
    EXPECT_EQ(ReadTopScoreParams(top.Current()).Limit, 3);
    // The number is spelled out as a Thai word. The panel takes the text as it is, and the error
    // comes only when the parameters are read.
    top.Use("EditOrder", "สาม");
    EXPECT_THROW(ReadTopScoreParams(top.Current()), Error);
}

ON_BOTH_ENGINES(ScoreFrames);

} // namespace
} // namespace pelorin
