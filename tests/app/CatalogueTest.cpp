/*
 * Checks the menu catalogue, the table of menus, groups and items that the main window is built
 * from, against figures written out by hand. The tests read the same catalogue from several sides:
 * its full set of codes, the size and opening group of each menu, the place of chosen items, and
 * the item types and lookup tables behind two of the menus. They open no window and no database. A
 * change to the catalogue therefore usually means changing the expected values in more than one
 * test.
 */
#include "app/Catalogue.h"
#include "basic/LookupTables.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

// Both ends are included, so Range(2109, 2109) gives the one code 2109; a last below first gives
// an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(code);
    return codes;
}

// A caption that is not found throws, which GoogleTest reports as a failure naming the caption, so
// callers need no check of their own.
const Menu& MenuNamed(const QString& caption)
{
    for (const Menu& menu : MenuCatalogue())
        if (menu.Caption == caption)
            return menu;
    throw std::out_of_range(caption.toStdString());
}

const MenuGroup& GroupNamed(const Menu& menu, const QString& caption)
{
    for (const MenuGroup& group : menu.Groups)
        if (group.Caption == caption)
            return group;
    throw std::out_of_range(caption.toStdString());
}

TEST(Catalogue, EveryModuleOfTheDatabaseIsOneItem)
{
    // The module rows of a new database, by ranges.
    std::vector<int> expected;
    // 2108 is left out on purpose of the ranges: an item with that code would fail the comparison
    // below.
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{
             {1101, 1108}, {1201, 1208}, {1301, 1304}, {2101, 2107}, {2109, 2109}, {2201, 2205}, {2301, 2310},
             {2401, 2413}, {2501, 2511}, {3101, 3103}, {3201, 3204}, {3301, 3305}, {4101, 4107}, {4201, 4215},
             {4301, 4303}, {4401, 4407}, {4501, 4506}, {5101, 5102}, {5201, 5209}, {5301, 5305}})
        std::ranges::copy(Range(first, last), std::back_inserter(expected));
    // Guards the hand-written ranges themselves: a mistyped bound stops the test here, before the
    // catalogue is blamed.
    ASSERT_EQ(expected.size(), 133u);

    std::vector<int> codes;
    int withoutCode = 0;
    for (const Menu& menu : MenuCatalogue())
        for (const MenuGroup& group : menu.Groups)
            for (const MenuItem& item : group.Items)
                item.Code ? codes.push_back(item.Code) : void(++withoutCode);
    // Menu order is not code order (4212 stands before 4204). Sorting a vector, rather than
    // filling a set, keeps duplicates, so a code used by two items fails.
    std::ranges::sort(codes);
    EXPECT_EQ(codes, expected);
    // Only the password change has none.
    EXPECT_EQ(withoutCode, 1);
}

TEST(Catalogue, MenusGroupsAndTheGroupOpenAtStart)
{
    struct Case {
        QString Menu;
        int Items;
        QString OpenGroup;
    };
    // The counts add up to 134: the 133 coded items and the one without a code, which is among the
    // 17 of the last menu.
    const Case cases[] = {{"ข้อมูล", 20, "ผลการเรียน"},
                          {"รายงาน", 47, "สารสนเทศ"},
                          {"สารสนเทศ", 12, "วิเคราะห์ข้อมูล"},
                          {"ข้อมูลพื้นฐาน", 38, "ทั่วไป"},
                          {"จัดการระบบ", 17, "ตั้งค่าตัวเลือก"}};
    // Has to stop the test on a mismatch, since the loop indexes the catalogue by the length of
    // the cases.
    ASSERT_EQ(MenuCatalogue().size(), std::size(cases));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Menu& menu = MenuCatalogue()[index];
        EXPECT_EQ(menu.Caption, cases[index].Menu);
        int items = 0;
        for (const MenuGroup& group : menu.Groups)
            items += int(group.Items.size());
        EXPECT_EQ(items, cases[index].Items) << menu.Caption.toStdString();
        // OpenGroup is an index into the menu's groups; at() throws if it is out of range.
        EXPECT_EQ(menu.Groups.at(menu.OpenGroup).Caption, cases[index].OpenGroup);
    }
}

TEST(Catalogue, ItemsStandInTheOrderShownWithTheirOwnCodes)
{
    struct Case {
        QString Menu, Group;
        // Counted from zero within the group.
        size_t Index;
        QString Caption;
        int Code;
    };
    const Case cases[] = {
        {"ข้อมูลพื้นฐาน", "นักเรียน", 3, "กลุ่มเรียน", 4212},
        {"ข้อมูลพื้นฐาน", "นักเรียน", 4, "หลักสูตร", 4204},
        {"ข้อมูลพื้นฐาน", "นักเรียน", 9, "สถานภาพบิดา-มารดา", 4209},
        {"ข้อมูลพื้นฐาน", "นักเรียน", 14, "เหตุที่จำหน่าย", 4215},
        {"ข้อมูลพื้นฐาน", "ทั่วไป", 3, "ตำบล", 4504},
        {"รายงาน", "จบการศึกษา", 3, "แบบแสดงผลคุณลักษณะฯ ปพ.4", 2412},
        {"รายงาน", "จบการศึกษา", 5, "Transcript", 2407},
        {"รายงาน", "ทะเบียนประวัติ", 7, "รายชื่อผู้ใช้งานระบบ", 2109},
        {"ข้อมูล", "ผลการเรียน", 3, "ผลการประเมิน (ปพ.5)", 1304},
        {"จัดการระบบ", "ตั้งค่าตัวเลือก", 5, "เปลี่ยนรหัสผ่าน", 0},
    };
    for (const Case& c : cases) {
        const MenuGroup& group = GroupNamed(MenuNamed(c.Menu), c.Group);
        ASSERT_LT(c.Index, group.Items.size());
        EXPECT_EQ(group.Items[c.Index].Caption, c.Caption);
        EXPECT_EQ(group.Items[c.Index].Code, c.Code) << c.Caption.toStdString();
    }
    // Index 5 is within range here because the last case above has already asserted it for this
    // same group.
    const MenuItem& password = GroupNamed(MenuNamed("จัดการระบบ"), "ตั้งค่าตัวเลือก").Items[5];
    EXPECT_EQ(password.Type, MenuItem::Everyone);
}

TEST(Catalogue, ReportsOpenThePreviewAndTheBasicMenuItsEditors)
{
    for (const MenuGroup& group : MenuNamed("รายงาน").Groups)
        for (const MenuItem& item : group.Items)
            EXPECT_EQ(item.Type, MenuItem::Report) << item.Caption.toStdString();

    // Each lookup table is edited from exactly one item, under the table's own code; the school record is apart.
    std::set<int> edited;
    for (const MenuGroup& group : MenuNamed("ข้อมูลพื้นฐาน").Groups)
        for (const MenuItem& item : group.Items)
            if (item.Create)
                edited.insert(item.Code);
    std::set<int> tables;
    for (const LookupTable& table : LookupTables())
        tables.insert(table.Code);
    EXPECT_EQ(tables.size(), 37u);
    // Checked before 4501 is added: were it already a table's code, the insert would change
    // nothing and the comparison would still pass. With it the 37 tables make 38 codes, as many as
    // the menu has items.
    EXPECT_FALSE(tables.contains(4501));
    tables.insert(4501);
    EXPECT_EQ(edited, tables);
}

} // namespace
} // namespace pelorin
