#include "reports/framework/PersonRows.h"
#include "platform/data/Connection.h"
#include "support/TestDatabase.h"

#include <set>

namespace pelorin {
namespace {

class ReadForPersonsTest : public DatabaseTest<Content::New> {};

// Lists from none to more than a class, read whole or in parts of the students at once: each student's row once,
// and no row of a student not asked for.
TEST_P(ReadForPersonsTest, GivesEachStudentsRowsOnceWhateverTheParts)
{
    QStringList people;
    for (int id = 1; id <= 450; ++id)
        people << QString("(%1, 0, '%1', 'ก', 'ข')").arg(id);
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES " +
               people.join(", "));
    const auto statement = [](const QString& students) {
        return "SELECT PersonID FROM ComMPerson WHERE PersonTypeID = :Type AND " + students;
    };
    for (const int count : {0, 1, 99, 100, 101, 230, 403}) {
        SCOPED_TRACE(count);
        // Every other student from the newest down, so that the list is neither in order nor a range.
        std::vector<int> ids;
        for (int at = 0; at < count; ++at)
            ids.push_back(450 - 2 * (at % 225) - at / 225);
        std::multiset<int> read;
        for (const Record& row : ReadForPersons(Db, "PersonID", ids, statement, {{"Type", 0}}))
            read.insert(row["PersonID"].AsInt());
        EXPECT_EQ(read, std::multiset<int>(ids.begin(), ids.end()));
    }
}

ON_BOTH_ENGINES(ReadForPersonsTest);

} // namespace
} // namespace pelorin
