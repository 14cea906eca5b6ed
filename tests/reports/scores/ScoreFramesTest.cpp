#include "core/DataModule.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/scores/ClassSheet.h"
#include "reports/scores/SubjectRecord.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

class ScoreFrames : public DatabaseTest<Content::New> {
protected:
    ScoreFrames()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2567;
    }

    DataModule Module;
};

TEST_P(ScoreFrames, EachKindOfSheetPrintsItsFormAndTheScoreSectionsAreChosenForTheScoresAlone)
{
    ParamsPanel panel(ParamsT2K(), Module.Db());
    panel.ShowParams();
    EXPECT_EQ(panel.Form(), "Grades");
    EXPECT_FALSE(panel.Current().Enabled("EditScore1"));
    const std::pair<const char*, const char*> kinds[] = {
        {"EditQuality", "Quality"}, {"EditLiterature", "Literature"}, {"EditScore", "Scores"}, {"EditGrade", "Grades"}};
    for (const auto& [button, form] : kinds) {
        panel.Use(button, "1");
        EXPECT_EQ(panel.Form(), form) << button;
    }
    // The sections keep their ticks while another kind is chosen; all four are ticked at first.
    panel.Use("EditScore", "1");
    EXPECT_TRUE(panel.Current().Enabled("EditScore1"));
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
    EXPECT_EQ(ReadPP5Params(pp5.Current()).SubjectID, -1);
    EXPECT_FALSE(pp5.Current().Enabled("EditStudyGroup"));
    pp5.Use("EditPrintGroup", "1");
    EXPECT_TRUE(pp5.Current().Enabled("EditStudyGroup"));
    EXPECT_FALSE(pp5.Current().Enabled("EditClass"));
    pp5.Use("EditPrintSum", "1");
    EXPECT_EQ(pp5.Form(), "Summary");
    EXPECT_TRUE(ReadPP5Params(pp5.Current()).ByGroup);
}

ON_BOTH_ENGINES(ScoreFrames);

} // namespace
} // namespace pelorin
