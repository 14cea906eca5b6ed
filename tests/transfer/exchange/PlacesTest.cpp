/*
 * Checks how names of a province, a district and a tambon become IDs, each searched for inside the
 * parent settled just before it, with the IDs already held as the fallback. The planted rows
 * repeat names across provinces and within one, so an ID found under the wrong parent shows up as
 * a wrong number.
 */
#include "transfer/exchange/Places.h"

#include "support/TestDatabase.h"

namespace pelorin {
namespace {

// Two provinces of their own, each with a district "เมืองทดสอบ", and a tambon of one name in both districts.
class Places : public DatabaseTest<Content::New> {
protected:
    void SetUp() override
    {
        Db.Execute("INSERT INTO ComBProvince (ProvinceID, ProvinceName) VALUES (250, 'จังหวัดก'), (251, 'จังหวัดข')");
        // 29003 and 29004 share both name and province, so the parent alone cannot tell them
        // apart.
        Db.Execute("INSERT INTO ComBDistrict (DistrictID, ProvinceID, DistrictName) VALUES (29001, 250, 'เมืองทดสอบ'), "
                   "(29002, 251, 'เมืองทดสอบ'), (29003, 251, 'อำเภอข'), (29004, 251, 'อำเภอข')");
        Db.Execute("INSERT INTO ComBTambon (TambonID, DistrictID, TambonName) VALUES (9900001, 29001, 'ตำบลทดสอบ'), "
                   "(9900002, 29002, 'ตำบลทดสอบ'), (9900003, 29003, 'ตำบลข')");
    }

    PlaceFinder::Ids Resolve(const PlaceFinder::Names& names, const PlaceFinder::Ids& held = {})
    {
        return PlaceFinder(Db).Resolve(names, held);
    }
};

TEST_P(Places, EachNameIsLookedUpWithinTheParentTheAddressHoldsByThen)
{
    const auto a = Resolve({"จังหวัดข", "เมืองทดสอบ", "ตำบลทดสอบ"});
    EXPECT_EQ(a.Province, 251);
    EXPECT_EQ(a.District, 29002) << "the district of the province named, not the other of its name";
    EXPECT_EQ(a.Tambon, 9900002);

    // No tambon is held here, so 9900001 can only come from a search within the kept district
    // 29001.
    const auto kept = Resolve({"ไม่มีจังหวัดนี้", "เมืองทดสอบ", "ตำบลทดสอบ"}, {250, 29001, Null});
    EXPECT_EQ(kept.Province, 250) << "a province not found keeps the stored one";
    EXPECT_EQ(kept.District, 29001) << "and the district is looked for within it";
    EXPECT_EQ(kept.Tambon, 9900001);

    // The IDs need not form a chain afterwards: province 251 stands beside district 29001, which
    // belongs to 250. An empty name keeps the held ID too.
    const auto moved = Resolve({"จังหวัดข", "ไม่มีอำเภอนี้", ""}, {250, 29001, 9900001});
    EXPECT_EQ(moved.Province, 251);
    EXPECT_EQ(moved.District, 29001) << "a district not found in the new province keeps the stored one";
    EXPECT_EQ(moved.Tambon, 9900001);

    const auto none = Resolve({"", "เมืองทดสอบ", "ตำบลทดสอบ"});
    EXPECT_TRUE(none.Province.IsNull());
    EXPECT_TRUE(none.District.IsNull()) << "without a province no district is found";
    EXPECT_TRUE(none.Tambon.IsNull());

    EXPECT_EQ(Resolve({"จังหวัดข", "อำเภอข", "ตำบลข"}).District, 29003) << "of two in one province, the first";
    EXPECT_TRUE(Resolve({" จังหวัดข", "", ""}).Province.IsNull()) << "names match as written";
}

ON_BOTH_ENGINES(Places);

} // namespace
} // namespace pelorin
