#include "reports/framework/PersonRows.h"

#include <gtest/gtest.h>

#include <set>

namespace pelorin {
namespace {

// A class read in parts: every student falls in some part, every part names as many students as the condition
// has marks, and a class too small to pay for the links is read whole.
TEST(PersonsInReadParts, EveryStudentFallsInAPartOfOneSize)
{
    struct Case {
        int Students;
        std::size_t Parts, Each;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{99, 0, 0}, Case{100, 2, 50}, Case{101, 2, 51},
                          Case{230, 4, 58}, Case{403, 4, 101}}) {
        SCOPED_TRACE(c.Students);
        std::vector<int> ids;
        for (int at = 0; at < c.Students; ++at)
            ids.push_back(9000 - 7 * at);
        const PersonParts parts = PersonsInReadParts("r.PersonID", ids);
        EXPECT_EQ(parts.Whole.Values.size(), ids.size());
        ASSERT_EQ(parts.Parts.size(), c.Parts);
        if (c.Parts == 0) {
            EXPECT_EQ(parts.Part, parts.Whole.Sql);
            continue;
        }
        EXPECT_EQ(parts.Part.count(":Part"), qsizetype(c.Each));
        std::set<int> seen;
        for (const NamedValues& part : parts.Parts) {
            EXPECT_EQ(part.size(), c.Each);
            for (const auto& [name, value] : part) {
                EXPECT_TRUE(parts.Part.contains(':' + name + ',') || parts.Part.endsWith(':' + name + ')'))
                    << qPrintable(name);
                seen.insert(value.AsInt());
            }
        }
        EXPECT_EQ(seen, std::set<int>(ids.begin(), ids.end()));
    }
}

} // namespace
} // namespace pelorin
