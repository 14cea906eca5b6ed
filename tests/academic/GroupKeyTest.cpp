#include "academic/GroupKey.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(GroupKeys, ReadBackWhatTheyWriteAndTakeMinusOneForWhatIsMissing)
{
    const GroupKey key{2567, 1, 345, 0, 7, 2};
    EXPECT_EQ(key.Text(), "2567,1,345,0,7,2");
    EXPECT_EQ(GroupKey::Parse(key.Text()), key);
    const struct {
        const char* Text;
        GroupKey Key;
    } cases[] = {
        {"2564,x,35,0,3,2", {2564, -1, 35, 0, 3, 2}},
        {" 2564, 1,35,4,3,2 ", {2564, 1, 35, 4, 3, 2}},
        // Cut short: each piece ends at its comma, the last takes what is left, so no subject is named.
        {"2567,1", {2567, -1, -1, -1, -1, 1}},
        {"12", {-1, -1, -1, -1, -1, 12}},
        {"", {}},
        // More than six: the sixth is no number.
        {"2567,1,345,0,7,2,9", {2567, 1, 345, 0, 7, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupKey::Parse(c.Text), c.Key) << c.Text;
}

} // namespace
} // namespace pelorin
