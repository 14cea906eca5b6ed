/*
 * Checks how a person's screen takes over the data of an identity card when an edit begins.
 * ReadCard is replaced by a function that gives a prepared reading or throws, so no reader is
 * needed. Each test stores the old rows, marks the reader ready, opens the screen, starts an edit
 * and compares the record's data sets with the card.
 */
#include "people/PeopleTest.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"

namespace pelorin {
namespace {

using CardFill = PeopleTest;

// Values as the card gives them, not as the database keeps them: น.ส. is expected to become
// PrefixID 3, and gender "2" GenderID 1.
CardPerson Holder()
{
    CardPerson person;
    person.CitizenID = "1101700203451";
    person.Thai = {"น.ส.", "สมหญิง", "", "ใจดี"};
    person.BirthDate = QDate(2005, 3, 15);
    person.Gender = "2";
    return person;
}

// Each part carries its Thai label, which the screen has to strip or look up: "หมู่ที่ 4" becomes
// the number 4 and "ซอยสุขใจ" becomes "สุขใจ".
CardAddress Bangkok()
{
    return {.HomeNo = "99/1",
            .GroupNo = "หมู่ที่ 4",
            .Soi = "ซอยสุขใจ",
            .Road = "ถนนสีลม",
            .Tambon = "แขวงสีลม",
            .District = "เขตบางรัก",
            .Province = "กรุงเทพมหานคร"};
}

TEST_P(CardFill, RefusedAndEmptyBlocksChangeNothing)
{
    const int id = AddPerson(0, "1", "เดิม");
    Db.Insert("ComMAddress", {{"PersonID", id}, {"RHomeNo", "5"}});
    Db.Insert("ComMPersonPicture", {{"PersonID", id}, {"Picture", QByteArray("old")}});
    Module.State.CardReaderReady = true;
    StudentFrame screen(Shell);
    screen.ReadCard = [] {
        CardReading reading;
        // The refused block still holds a full person, and the photo block has bytes, so a screen
        // that ignored the status would be caught changing the record.
        reading.Person = {CardBlockStatus::Refused, Holder()};
        reading.Address.Status = CardBlockStatus::Empty;
        reading.Photo = {CardBlockStatus::NotPicture, QByteArray("junk")};
        return reading;
    };
    screen.ShowFrame(2);
    screen.EditData();
    screen.Record().Person.Edit();
    // The reading counts as done although none of its blocks was usable; only a thrown CardError
    // leaves it pending, as the next test shows.
    EXPECT_FALSE(screen.IsCardReadPending());
    EXPECT_EQ(screen.Record().Person["FirstName"], "เดิม");
    EXPECT_TRUE(screen.Record().Person["PID"].IsNull());
    EXPECT_EQ(screen.Record().Address["RHomeNo"], "5");
    EXPECT_EQ(screen.Record().Picture["Picture"], QByteArray("old"));
    // The address must not even enter editing when there is nothing to put in it.
    EXPECT_FALSE(screen.Record().Address.IsEditing());
}

TEST_P(CardFill, ABangkokCardReplacesTheWholeAddressOfAnEditedRow)
{
    const int id = AddPerson(1, "T1", "เดิม");
    // An address in Chon Buri from before.
    Db.Insert("ComMAddress", {{"PersonID", id},
                              {"RHomeNo", "5"},
                              {"RProvinceID", 20},
                              {"RDistrictID", 2001},
                              {"RTambonID", 200101},
                              {"RGroupNo", 1}});
    Module.State.CardReaderReady = true;
    TeacherFrame screen(Shell);
    int reads = 0;
    screen.ReadCard = [&] {
        // The first read fails and the second succeeds, which tells a retry from a single attempt.
        if (++reads == 1)
            throw CardError("ไม่มีบัตรในเครื่องอ่าน", 0);
        CardReading reading;
        reading.Person = {CardBlockStatus::Read, Holder()};
        reading.Address = {CardBlockStatus::Read, Bangkok()};
        reading.Photo = {CardBlockStatus::Read, QByteArray("\xFF\xD8 photo")};
        return reading;
    };
    screen.ShowFrame(2);
    DataSet& person = screen.Record().Person;
    // No card yet: nothing changes, and the next edit tries again.
    screen.EditData();
    person.Edit();
    EXPECT_TRUE(screen.IsCardReadPending());
    EXPECT_EQ(person["FirstName"], "เดิม");
    person.Cancel();
    // A second edit of the same row, this time with a card to read.
    person.Edit();

    EXPECT_FALSE(screen.IsCardReadPending());
    EXPECT_EQ(person["PID"], "1101700203451");
    EXPECT_EQ(person["PrefixID"], 3);
    EXPECT_EQ(person["FirstName"], "สมหญิง");
    EXPECT_EQ(person["LastName"], "ใจดี");
    EXPECT_EQ(person["GenderID"], 1);
    EXPECT_EQ(person["BirthDate"].AsDate(), QDate(2005, 3, 15));
    DataSet& address = screen.Record().Address;
    EXPECT_EQ(address["RHomeNo"], "99/1");
    EXPECT_EQ(address["RGroupNo"], 4);
    EXPECT_EQ(address["RSoi"], "สุขใจ");
    EXPECT_EQ(address["RRoad"], "สีลม");
    // The codes nest: 100402 lies in 1004, and that in 10. All three must change together, or an
    // old 2001 would be left under the new province.
    EXPECT_EQ(address["RProvinceID"], 10);
    EXPECT_EQ(address["RDistrictID"], 1004);
    EXPECT_EQ(address["RTambonID"], 100402);
    // This person had no picture row, so the photo waits in a new one.
    EXPECT_EQ(screen.Record().Picture.State(), DataState::Insert);
    EXPECT_EQ(screen.Record().Picture["Picture"], QByteArray("\xFF\xD8 photo"));
    // Nothing is written until the record is posted.
    EXPECT_EQ(Db.Scalar("SELECT RProvinceID FROM ComMAddress"), 20);
    // Posting the person stores the pending address and picture as well.
    person.Post();
    EXPECT_EQ(Db.Scalar("SELECT RTambonID FROM ComMAddress"), 100402);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture WHERE UserID = 7"), 1);
}

ON_BOTH_ENGINES(CardFill);

} // namespace
} // namespace pelorin
