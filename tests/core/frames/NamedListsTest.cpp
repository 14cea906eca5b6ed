/*
 * Checks the SQL built from the Named lists on each database engine. The first test runs every
 * list's query, so a wrong table or column name fails when the database rejects it. The second
 * hides one term and compares the rows that the active and the full query give, then compares the
 * SQL text itself for a list with a parent and for one with extra columns.
 */
#include "core/frames/NamedLists.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

using NamedLists = DatabaseTest<Content::New>;

// Every list names a table and columns that the database has, on each engine.
TEST_P(NamedLists, EachNamesItsTablesColumns)
{
    const NamedList lists[] = {Named::Term,        Named::Room,        Named::Curriculum, Named::Class,
                               Named::OldClass,    Named::Major,       Named::StudyGroup, Named::SubjectGroup,
                               Named::Grade,       Named::Decision,    Named::Assess,     Named::Cause,
                               Named::Entrance,    Named::Cripple,     Named::Occupation, Named::Relation,
                               Named::Marriage,    Named::Transpose,   Named::Dispose,    Named::Prefix,
                               Named::ShortPrefix, Named::Gender,      Named::Blood,      Named::Nation,
                               Named::Lineage,     Named::Religion,    Named::Province,   Named::District,
                               Named::Tambon,      Named::TeacherType, Named::Graduate,   Named::Knowledge};
    for (const NamedList& list : lists) {
        SCOPED_TRACE(list.Table);
        // Only the names are tested, so an empty table passes. A list that fails does not stop the
        // ones after it.
        EXPECT_NO_THROW(Db.Select(AllRowsSql(list)));
    }
}

TEST_P(NamedLists, GiveTheActiveRowsByKeyWithTheParentKeyAndTheColumnsAsked)
{
    // Makes the two queries differ by one known row: term 1 must leave the active list and stay in
    // the full one.
    Db.Execute("UPDATE RegBTerm SET ActiveStatus = 0 WHERE TermID = 1");
    const auto ids = [&](const QString& sql) {
        std::vector<int> out;
        for (const Record& row : Db.Select(sql))
            out.push_back(row["TermID"].AsInt());
        return out;
    };
    const std::vector<int> active = ids(ActiveRowsSql(Named::Term));
    const std::vector<int> all = ids(AllRowsSql(Named::Term));
    ASSERT_FALSE(active.empty());
    EXPECT_TRUE(std::ranges::is_sorted(active) && std::ranges::is_sorted(all));
    EXPECT_EQ(std::ranges::count(active, 1), 0);
    EXPECT_EQ(std::ranges::count(all, 1), 1);
    // An equal count shows that the full query neither drops nor repeats a row.
    EXPECT_EQ(qint64(all.size()), Db.Scalar("SELECT COUNT(*) FROM RegBTerm").AsInt64());

    EXPECT_EQ(
        ActiveRowsSql(Named::District),
        "SELECT DistrictID, DistrictName, ProvinceID FROM ComBDistrict WHERE ActiveStatus = 1 ORDER BY DistrictID");
    // The columns asked for follow the key and the name, in the order given.
    EXPECT_EQ(
        ActiveRowsSql(Named::Class, {"CurriculumID", "ClassName"}),
        "SELECT ClassID, ClassSName, CurriculumID, ClassName FROM RegBClass WHERE ActiveStatus = 1 ORDER BY ClassID");
}

ON_BOTH_ENGINES(NamedLists);

} // namespace
} // namespace pelorin
