/*
 * Prints a fixed table of catalogue reports from a SQLite and a PostgreSQL database with the same
 * content and compares the results. Prepared looks a case up in the catalogue and runs its form
 * with the case's choices; Texts flattens the pages into lines that compare as one list. Both
 * databases are set up once per content and serve the whole table.
 */
#include "app/Reports.h"
#include "support/TestDatabase.h"

#include <QRectF>

namespace pelorin {
namespace {

/// A report of the catalogue with the choices its frame would show first on the invented school's year.
struct ListCase {
    int Id;
    const char* Form;
    // Dotted names are set separately, so they must be kept in step by hand: EditClass 13 goes
    // with curriculum 3 and EditClass 4 with curriculum 1.
    std::map<QString, Value> Choices;
};

const std::map<QString, Value> Room13{
    {"EditPrintRoom", 1}, {"EditYear", 2568}, {"EditClass", 13}, {"EditClass.CurriculumID", 3}, {"EditRoom", 1}};

// Some cases pass -1 as the person or subject, or no choices at all. They too must give at least
// one page, since the test stops at an empty result.
const ListCase Cases[] = {
    {2101, "", Room13},
    {2101, "", {{"EditPrintPerson", 1}, {"EditPerson", -1}}},
    {2106, "Record", Room13},
    {2106, "Record", {{"EditPrintPerson", 1}, {"EditPerson", -1}}},
    {2106, "List", Room13},
    {2107, "FirstPage", {{"EditPersonStart", "1"}, {"EditPersonEnd", "10040"}}},
    {2107, "SecondPage", {{"EditPersonStart", "1"}, {"EditPersonEnd", "10040"}}},
    {2107, "FirstPage", {}},
    {2501,
     "",
     {{"EditYear", 2568},
      {"EditTerm", 1},
      {"EditClass", 13},
      {"EditClass.CurriculumID", 3},
      {"EditClass.ClassName", "มัธยมศึกษาปีที่ 4"}}},
    {2501, "", {{"EditYear", 2568}, {"EditTerm", 0}, {"EditClass", 4}, {"EditClass.CurriculumID", 1}}},
    {2102, "", {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}}},
    {2102, "", {{"EditYear", 2568}, {"EditClass", 13}, {"EditRoom", 9}}},
    {2103, "NameList", {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 1}, {"EditProA4", 1}}},
    {2103, "NameList", {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 2}, {"EditTerm", 0}, {"EditProF4", 1}}},
    {2103,
     "ResultSheet",
     {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 2}, {"EditLecturer", 1}}},
    {2103, "ResultSheet", {{"EditYear", 2568}, {"EditClass", 13}, {"EditRoom", 1}, {"EditTerm", 0}, {"EditProF4", 1}}},
    {2104, "Portrait", {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 1}, {"EditProA4", 1}}},
    {2104, "Portrait", {{"EditYear", 2568}, {"EditClass", 13}, {"EditRoom", 2}, {"EditTerm", 0}, {"EditProF4", 1}}},
    {2104, "Landscape", {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 2}, {"EditLecturer", 1}}},
    {2104,
     "PortraitEnglish",
     {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 1}, {"EditProA4", 1}}},
    {2104,
     "PortraitEnglish",
     {{"EditYear", 2568}, {"EditClass", 13}, {"EditRoom", 1}, {"EditTerm", 0}, {"EditProF4", 1}}},
    {2104,
     "LandscapeEnglish",
     {{"EditYear", 2568}, {"EditClass", 4}, {"EditRoom", 1}, {"EditTerm", 1}, {"EditLecturer", 1}}},
    {2105, "", {{"EditYear", 2568}, {"EditClass", 4}}},
    {2105, "", {{"EditYear", 2568}, {"EditClass", 13}}},
    {2109, "", {}},
    {2201, "", {{"EditYear", 2568}, {"EditCurriculum", 1}}},
    {2201, "", {{"EditYear", 2568}, {"EditCurriculum", 3}}},
    {2202, "", {{"EditYear", 2568}, {"EditCurriculum", 2}}},
    {2203, "", {{"EditYear", 2568}, {"EditCurriculum", 1}}},
    {2203, "", {{"EditYear", 2568}, {"EditCurriculum", 3}}},
    {2204, "", {{"EditYear", 2568}, {"EditTerm", 1}, {"EditPrintAll", 1}}},
    {2204, "", {{"EditYear", 2568}, {"EditTerm", 1}, {"EditPerson", -1}}},
    {2205, "", {{"EditYear", 2568}, {"EditTerm", 1}, {"EditPrintAll", 1}}},
    {2205, "", {{"EditYear", 2568}, {"EditTerm", 0}, {"EditSubject", -1}}},
};

/// Every text of the pages, with its page and place to the tenth of a millimetre.
QStringList Texts(const Pages& pages)
{
    // The text is filled in last: arg replaces the lowest marker left, so a text that itself held
    // %1 would otherwise be altered by the next call.
    QStringList out;
    // Pages count from 1 and marks keep their order, so a text at 12.34 and 20.06 mm on the first
    // page starts "1 12.3 20.1".
    for (size_t n = 0; n < pages.size(); ++n)
        for (const TextMark* text : pages[n].Texts())
            out << QString("%1 %2 %3 %4")
                       .arg(n + 1)
                       .arg(text->Box.left(), 0, 'f', 1)
                       .arg(text->Box.top(), 0, 'f', 1)
                       .arg(text->Text);
    return out;
}

Pages Prepared(const ListCase& test, Connection& db)
{
    const ReportEntry* entry = FindReport(test.Id);
    // ASSERT_NE would not compile in a function that returns a value, so the failure is recorded
    // here and the empty result makes the caller stop.
    EXPECT_NE(entry, nullptr) << test.Id;
    if (!entry)
        return {};
    // The map yields its names sorted, whatever their order in the table, so EditClass is set
    // before EditClass.CurriculumID.
    ParamChoices choices(*entry->Params);
    for (const auto& [name, value] : test.Choices)
        choices.Set(name, value);
    return entry->Find(test.Form)->Run(choices, db);
}

// The parameter is the content and not the engine, because one test needs both engines side by
// side.
class CatalogueLists : public testing::TestWithParam<Content> {};

// Both engines give the same pages, and every text stays on the paper, for the invented school and an empty one.
TEST_P(CatalogueLists, PrepareAlikeOnBothEnginesAndStayOnThePaper)
{
    TestDatabase lite(Engine::SQLite, GetParam());
    TestDatabase server(Engine::PostgreSQL, GetParam());
    // Declared after the databases, the connections are destroyed before them.
    Connection liteDb(lite.Settings());
    Connection serverDb(server.Settings());
    for (const ListCase& test : Cases) {
        SCOPED_TRACE(test.Id);
        const Pages pages = Prepared(test, liteDb);
        // Without this stop, two empty results would compare equal and the loop below would check
        // nothing.
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(Texts(pages), Texts(Prepared(test, serverDb)));
        for (const Page& page : pages)
            for (const TextMark* text : page.Texts())
                EXPECT_TRUE(QRectF(QPointF(0, 0), page.Paper).contains(text->Box)) << text->Text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, CatalogueLists, testing::Values(Content::New, Content::Sample));

} // namespace
} // namespace pelorin
