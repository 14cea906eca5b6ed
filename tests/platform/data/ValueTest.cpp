#include "platform/data/Value.h"
#include "platform/base/Error.h"
#include "platform/data/Record.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

/// A value of each kind, the `nth` of it, made afresh: a text or a blob of its own, not shared with another.
Value Each(int kind, int nth)
{
    switch (kind) {
    case 1: return 7 + nth;
    case 2: return 2.5 + nth;
    case 3: return QString("ข้อความ").repeated(nth + 1);
    case 4: return QDate(2020, 5, 20).addDays(nth);
    case 5: return QByteArray("\x01\x00\x02", 3).repeated(nth + 1);
    default: return Value();
    }
}

TEST(Values, AValueTakesWhateverKindItIsGivenAndTheOneGivenStaysAsItWas)
{
    const int kinds = 6;
    for (int before = 0; before < kinds; ++before) {
        for (int after = 0; after < kinds; ++after) {
            SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(after));
            Value copied = Each(before, 0);
            const Value given = Each(after, 1);
            copied = given;
            EXPECT_EQ(copied.Type(), given.Type());
            EXPECT_EQ(copied, Each(after, 1));
            EXPECT_EQ(given, Each(after, 1));

            Value moved = Each(before, 0);
            Value taken = Each(after, 1);
            moved = std::move(taken);
            EXPECT_EQ(moved.Type(), given.Type());
            EXPECT_EQ(moved, Each(after, 1));

            // A copy keeps its text when the one that it was made from goes.
            std::optional<Value> source = Each(after, 1);
            const Value kept(*source);
            source.reset();
            EXPECT_EQ(kept, Each(after, 1));
        }
        Value self = Each(before, 1);
        const Value& same = self;
        self = same;
        EXPECT_EQ(self, Each(before, 1));
        Value& alias = self;
        self = std::move(alias);
        EXPECT_EQ(self, Each(before, 1));

        // What a value was moved from takes another as any value does.
        Value from = Each(before, 1);
        const Value to(std::move(from));
        from = Each((before + 1) % kinds, 2);
        EXPECT_EQ(from, Each((before + 1) % kinds, 2));
        EXPECT_EQ(to, Each(before, 1));
    }
}

TEST(Values, EachKindReadsAsTheOthers)
{
    const Value date = QDate(2020, 5, 20);
    EXPECT_EQ(date.Type(), Value::Kind::Date);
    EXPECT_EQ(date.AsDate(), QDate(2020, 5, 20));
    EXPECT_EQ(date.AsString(), "2020-05-20");
    EXPECT_TRUE(Value(QDate()).IsNull());
    EXPECT_EQ(Value("2020-05-20").AsDate(), QDate(2020, 5, 20));
    EXPECT_LT(Value(QDate(2020, 5, 19)), date);

    EXPECT_EQ(Value(2.5).AsInt64(), 3);
    EXPECT_EQ(Value(-2.5).AsInt(), -3);
    EXPECT_EQ(Value("12.25").AsFloat(), 12.25);
    EXPECT_EQ(Value(qint64(1) << 40).AsString(), "1099511627776");
    EXPECT_EQ(Value(0.1 + 0.2).AsString(), "0.3");
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_LT(Null, Value(-1));
    EXPECT_EQ(Value(QByteArray("ab")).AsString(), "");
    EXPECT_EQ(Value("ab").AsBytes(), QByteArray("ab"));
    EXPECT_EQ(Value(7).Text(), "");
    EXPECT_EQ(Value("เจ็ด").Text(), "เจ็ด");
}

// A loop over the rows of two reads in turn, whose names stand in other places: each name is found again for the
// other read's names, in any letter case, and a name that the read lacks throws as the record itself does.
TEST(Records, FieldsFoundByNameOnceFollowTheReadTheirRecordComesFrom)
{
    const auto names = [](QStringList list) { return std::make_shared<const FieldNames>(std::move(list)); };
    const auto first = names({"PersonCode", "GradeName"});
    const auto second = names({"gradename", "Extra", "personcode"});
    const Record rows[] = {
        {first, {"001", "4"}}, {first, {"002", "3.5"}}, {second, {"ร", 9, "003"}}, {first, {"004", "0"}}};
    FieldsByName fields;
    QStringList read;
    for (const Record& row : rows)
        read << fields(row, "PersonCode").AsString() + ":" + fields(row, "GradeName").AsString();
    EXPECT_EQ(read, QStringList({"001:4", "002:3.5", "003:ร", "004:0"}));
    EXPECT_THROW(fields(rows[0], "Extra"), Error);
    EXPECT_TRUE(fields(Record(), "PersonCode").IsNull());
}

} // namespace
} // namespace pelorin
