#include "app/Reports.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/ParamsPanel.h"
#include "support/FrameModule.h"
#include "support/TestDatabase.h"

#include <QGroupBox>
#include <QLabel>

namespace pelorin {
namespace {

using testing::HasSubstr;

/// The message of the Error that `run` throws; empty when it throws none.
template <typename Run>
std::string Thrown(Run run)
{
    try {
        run();
    } catch (const Error& error) {
        return error.Message().toStdString();
    }
    return {};
}

class ReportForms : public FrameModuleTest {};

// Every report of the catalogue: its frame's declaration names only its own controls, each form of the frame has a
// variant and each variant prints a form of the frame, every reader asks only for names of its frame, and the frame
// opens with the focus where its users start (the person's code where it prints one student first, the date of
// issue on the record book, else the year, else the first control).
TEST_P(ReportForms, EveryReportReadsOnlyItsFramesNamesAndPrintsEachOfItsForms)
{
    const std::map<int, QString> focus{
        {2101, "EditPerson"},      {2102, "EditYear"},   {2103, "EditYear"},        {2104, "EditYear"},
        {2105, "EditYear"},        {2106, "EditPerson"}, {2107, "EditPersonStart"}, {2109, ""},
        {2201, "EditYear"},        {2202, "EditYear"},   {2203, "EditYear"},        {2204, "EditPerson"},
        {2205, "EditYear"},        {2301, "EditYear"},   {2302, "EditYear"},        {2303, "EditYear"},
        {2304, "EditYear"},        {2305, "EditYear"},   {2306, "EditYear"},        {2307, "EditYear"},
        {2308, "EditYear"},        {2310, "EditYear"},   {2309, "EditPerson"},      {2401, "EditDate"},
        {2402, "EditDate"},        {2403, "EditDate"},   {2404, "EditPerson"},      {2407, "EditDate"},
        {2408, "EditPerson"},      {2409, "EditDate"},   {2411, "EditYear"},        {2413, "EditYear"},
        {2501, "EditYear"},        {2502, "EditYear"},   {2503, "EditYear"},        {2504, "EditYear"},
        {2505, "EditYear"},        {2506, "EditYear"},   {2507, "EditYear"},        {2508, "EditYear"},
        {2509, "EditYear"},        {2510, "EditYear"},   {2511, "EditYear"},        {2405, "EditExpenseDate"},
        {2406, "EditExpenseDate"}, {2410, "EditYear"},   {2412, "EditDate"}};
    ASSERT_FALSE(BuiltReports().empty());
    for (const ReportEntry& entry : BuiltReports()) {
        SCOPED_TRACE(entry.Id);
        std::unique_ptr<ParamsPanel> panel;
        ASSERT_EQ(Thrown([&] { panel = std::make_unique<ParamsPanel>(*entry.Params, Module.Db()); }), "");
        panel->ShowParams();
        const QStringList forms = entry.Params->Forms.isEmpty() ? QStringList{""} : entry.Params->Forms;
        for (const QString& form : forms)
            EXPECT_NE(entry.Find(form), nullptr) << form.toStdString();
        for (const ReportVariant& variant : entry.Variants) {
            EXPECT_TRUE(forms.contains(variant.Form)) << variant.Form.toStdString();
            EXPECT_EQ(Thrown([&] { variant.Read(panel->Current()); }), "") << variant.Form.toStdString();
        }
        EXPECT_EQ(Thrown([&] { EXPECT_EQ(panel->ReportIndex(), 0); }), "");
        ASSERT_TRUE(focus.contains(entry.Id)) << "no focus worked out for this report";
        QWidget* focused = panel->focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(), focus.at(entry.Id));
    }
}

ON_BOTH_ENGINES(ReportForms);

const ParamsFrame Small{"TFrameParamsSmall",
                        {Param::Year("", "EditYear", "ปี"), Param::List("", "EditClass", "ชั้น", Lists::Class),
                         Param::Person("", "EditPerson", "รหัสนักเรียน")}};

TEST(ParamChoicesNames, ANameTheFrameHasNotThrowsNamingIt)
{
    ParamsFrame frame = Small;
    frame.Facts = {"ArtSchool"};
    ParamChoices choices(frame);
    choices.Set("EditYear", 2567);
    EXPECT_EQ(choices.Int("EditYear"), 2567);
    // A name of the frame that holds nothing yet reads NULL: kept columns, a person's code, the facts.
    EXPECT_TRUE(choices["EditClass.CurriculumID"].IsNull());
    EXPECT_TRUE(choices["EditPerson.Code"].IsNull());
    EXPECT_FALSE(choices.On("ArtSchool"));
    EXPECT_TRUE(choices.Has("EditClass") && !choices.Has("EditTerm"));

    EXPECT_THAT(Thrown([&] { choices.Int("EditTermID"); }), HasSubstr("EditTermID"));
    EXPECT_THAT(Thrown([&] { choices.On("EditClass.ClassName"); }), HasSubstr("EditClass.ClassName"));
    EXPECT_THAT(Thrown([&] { choices.Set("EditYaer", 2567); }), HasSubstr("EditYaer"));
    EXPECT_THAT(Thrown([&] { choices.Enable("EditRoom", false); }), HasSubstr("EditRoom"));
}

class FrameDeclarations : public ReportForms {};

TEST_P(FrameDeclarations, ADeclarationOrAFormRuleNamingWhatTheFrameHasNotThrowsNamingIt)
{
    ParamsFrame enabling = Small;
    enabling.Enablings = {{{"EditClass", "EditRooms"}, [](const ParamChoices&) { return true; }}};
    EXPECT_THAT(Thrown([&] { ParamsPanel(enabling, Module.Db()); }), HasSubstr("EditRooms"));
    ParamsFrame focus = Small;
    focus.Focus = "EditDate";
    EXPECT_THAT(Thrown([&] { ParamsPanel(focus, Module.Db()); }), HasSubstr("EditDate"));

    ParamsFrame forms = Small;
    forms.Forms = {"Front", "Back"};
    forms.Form = [](const ParamChoices& c) { return c.Int("EditYear") > 2567 ? u"Bak"_qs : u"Back"_qs; };
    ParamsPanel panel(forms, Module.Db());
    panel.ShowParams();
    EXPECT_EQ(panel.Form(), "Back");
    EXPECT_EQ(panel.ReportIndex(), 1);
    panel.Use("EditYear", "2568");
    EXPECT_THAT(Thrown([&] { panel.Form(); }), HasSubstr("Bak"));
}

ON_BOTH_ENGINES(FrameDeclarations);

} // namespace
} // namespace pelorin
