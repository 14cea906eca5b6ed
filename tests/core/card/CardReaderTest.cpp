/*
 * Reads a virtual card, whose file is built here from a table of fields, through the real card
 * reader and compares the result with the same person written out as decoded values. The fixture
 * takes a lock and makes a card but leaves it out of the reader; a test changes the card first,
 * then inserts it, opens the reader and reads. Two parameterised suites follow that sequence, one
 * for blocks that the card withholds, one for readings that end in an exception. The last test
 * opens readers in child processes, against services that have no reader or do not exist.
 */
#include "core/card/CardReader.h"
#include "VirtualCard.h"
#include "platform/base/Windows874.h"
#include "support/Printers.h"

#include <PCSC/pcsclite.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

namespace pelorin {

// GoogleTest finds this by the namespace of its argument, so it stands in pelorin itself: that
// lookup would not search the unnamed namespace below. The bars keep an empty part visible, as in
// "สมชาย||ใจดี" for a person without a middle name.
void PrintTo(const CardPerson& person, std::ostream* out)
{
    *out << QStringList{person.CitizenID,
                        person.Thai.Prefix,
                        person.Thai.First,
                        person.Thai.Middle,
                        person.Thai.Last,
                        person.English.Prefix,
                        person.English.First,
                        person.English.Middle,
                        person.English.Last,
                        person.BirthDateText,
                        person.BirthDate.toString(Qt::ISODate),
                        person.Gender}
                .join('|')
                .toStdString();
}

void PrintTo(const CardAddress& address, std::ostream* out)
{
    *out << QStringList{address.HomeNo, address.GroupNo, address.Trok,     address.Soi,
                        address.Road,   address.Tambon,  address.District, address.Province}
                .join('|')
                .toStdString();
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Status = CardBlockStatus;

// The card of an invented person, by the places of the identity application's file. The texts are padded with
// spaces, as on a real card.
struct Field {
    // Counted from the start of the whole file, not of a block: the birth date is at 217 here, and
    // at 213 in the person block, which starts at 4.
    int Offset;
    // In bytes of Windows-874, where a Thai character takes one, so it is not the UTF-8 length of
    // Text.
    int Length;
    const char* Text;
};
// The person's fields adjoin: 4 + 13 = 17, 17 + 100 = 117, 117 + 100 = 217, 217 + 8 = 225. Two
// separators in a row stand for an empty part, here the middle name and the third part of the
// address.
const Field Somchai[] = {
    {4, 13, "3100600123451"},
    {17, 100, "นาย#สมชาย##ใจดี"},
    {117, 100, "Mr.#Somchai Wan##Jaidee"},
    {217, 8, "25250815"},
    {225, 1, "1"},
    {5497, 160, "99/1#หมู่ที่ 4##ซอยสุขใจ#ถนนพหลโยธิน#ตำบลบางเขน#อำเภอเมืองนนทบุรี#จังหวัดนนทบุรี"},
};

// What decoding must make of the fields above: the year 2525 less 543 is 1982, and the single
// space in "Somchai Wan" does not end the name.
const CardPerson SomchaiPerson{"3100600123451", {"นาย", "สมชาย", "", "ใจดี"}, {"Mr.", "Somchai Wan", "", "Jaidee"},
                               "25250815",      QDate(1982, 8, 15),          "1"};
const CardAddress SomchaiAddress{"99/1",       "หมู่ที่ 4",          "",          "ซอยสุขใจ", "ถนนพหลโยธิน",
                                 "ตำบลบางเขน", "อำเภอเมืองนนทบุรี", "จังหวัดนนทบุรี"};

// A small JPEG, then filler that differs from byte to byte, so that a chunk read from a wrong place shows.
QByteArray PhotoArea()
{
    QImage image(30, 36, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so nothing is painting on
    // the image when it is saved.
    QPainter(&image).fillRect(8, 4, 14, 18, Qt::darkBlue);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPG");
    QByteArray area = jpeg.data();
    // The filler repeats every 251 bytes, while photo chunks start 254 bytes apart, so the same
    // place in two neighbouring chunks differs by 254 * 7 % 251 = 21, modulo 251. The qualified
    // name is needed because plain PhotoArea means this function here.
    for (qsizetype at = area.size(); at < pelorin::PhotoArea.Length; ++at)
        area += char(at * 7 % 251);
    return area;
}

QByteArray SomchaiFile()
{
    // The file ends with the address, and the card refuses a read that goes past this end.
    // Whatever no field covers stays zero.
    QByteArray file(AddressArea.Offset + AddressArea.Length, '\0');
    // leftJustified pads a short text but does not cut a long one. A text of more than Length
    // bytes would make the file grow and push what lies behind it out of place.
    for (const Field& field : Somchai)
        file.replace(field.Offset, field.Length,
                     ToWindows874(QString::fromUtf8(field.Text)).leftJustified(field.Length, ' '));
    // The replacement is as long as the area as long as the JPEG fits into it, so the address
    // behind the photo keeps its offset.
    file.replace(pelorin::PhotoArea.Offset, pelorin::PhotoArea.Length, PhotoArea());
    return file;
}

// There is one virtual reader, and each test runs in a process of its own: they take turns.
class CardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, and TearDown still runs, with no card and Turn at
        // -1.
        if (CardServiceSocket().isEmpty())
            GTEST_SKIP() << "No smart-card service with a virtual reader: ./test.sh starts one where it can.";
        // Set before a card is inserted, as the wait in Insert already calls the service.
        qputenv("PCSCLITE_CSOCK_NAME", CardServiceSocket());
        // The lock belongs to the open descriptor, so the system releases it even when a test
        // process crashes.
        Turn = open(qgetenv("PELORIN_TEST_DIR") + "/card-reader.lock", O_CREAT | O_RDWR, 0600);
        ASSERT_EQ(flock(Turn, LOCK_EX), 0);
        Card = std::make_unique<VirtualCard>(SomchaiFile());
    }

    void TearDown() override
    {
        // The card goes first: its destructor waits until the service sees the reader empty.
        // Closing the lock file before that would let the next process insert its card too early.
        Card.reset();
        if (Turn >= 0)
            close(Turn);
    }

    int Turn = -1;
    std::unique_ptr<VirtualCard> Card;
    CardReader Reader;
};

TEST_F(CardTest, AReadingGivesEverythingOnTheCard)
{
    Card->Insert();
    Reader.Open();
    const CardReading reading = Reader.ReadCard();

    EXPECT_EQ(reading.Person.Status, Status::Read);
    EXPECT_EQ(reading.Person.Value, SomchaiPerson);
    EXPECT_EQ(reading.Address.Status, Status::Read);
    EXPECT_EQ(reading.Address.Value, SomchaiAddress);
    EXPECT_EQ(reading.Photo.Status, Status::Read);
    // The value is the whole photo area with its filler, not only the JPEG at its start.
    EXPECT_EQ(reading.Photo.Value, PhotoArea());
    EXPECT_THAT(reading.Missing(), IsEmpty());
    // The test never calls Connect: ReadCard makes the connection itself and has given it up when
    // it returns.
    EXPECT_FALSE(Reader.IsConnected());
}

TEST_F(CardTest, WithoutACardTheReaderOpensAndConnectingSaysSo)
{
    Reader.Open();
    EXPECT_FALSE(Reader.ReaderName().isEmpty());
    try {
        Reader.Connect();
        ADD_FAILURE() << "connected to no card";
    } catch (const CardError& error) {
        EXPECT_EQ(error.Status(), SCARD_E_NO_SMARTCARD);
        EXPECT_EQ(error.Message(), "ไม่มีบัตรในเครื่องอ่าน");
    }

    // The failed connection leaves the reader usable, so no second Open is needed.
    Card->Insert();
    EXPECT_EQ(Reader.ReadCard().Person.Value, SomchaiPerson);
}

// A block that the card will not give comes back without a value, and the other blocks are read as ever.
struct MissingCase {
    const char* Name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*Change)(VirtualCard& card);
    Status Person, Address, Photo;
    // One line for each block not read, in the order person, address, photo.
    QStringList Missing;
};

// The filler is as long as the area, so the other blocks stay where they are.
void Blank(VirtualCard& card, CardArea area, char filler)
{
    card.File.replace(area.Offset, area.Length, QByteArray(area.Length, filler));
}

// A refusal applies only to a read that starts exactly at its offset: 4 is the person, and 379 +
// 10 * 254 = 2919 is the eleventh photo chunk. That one chunk costs the whole photo.
const MissingCase MissingCases[] = {
    {"PersonRefused",
     [](VirtualCard& card) { card.RefusedReads[4] = 0x6A82; },
     Status::Refused,
     Status::Read,
     Status::Read,
     {"ข้อมูลบุคคล: บัตรไม่ยอมให้อ่าน"}},
    {"PersonEmpty",
     [](VirtualCard& card) { Blank(card, PersonArea, ' '); },
     Status::Empty,
     Status::Read,
     Status::Read,
     {"ข้อมูลบุคคล: ไม่มีข้อมูลในบัตร"}},
    {"AddressEmpty",
     [](VirtualCard& card) { Blank(card, AddressArea, '\0'); },
     Status::Read,
     Status::Empty,
     Status::Read,
     {"ที่อยู่: ไม่มีข้อมูลในบัตร"}},
    {"OnePhotoChunkRefused",
     [](VirtualCard& card) { card.RefusedReads[379 + 10 * 254] = 0x6982; },
     Status::Read,
     Status::Read,
     Status::Refused,
     {"รูปถ่าย: บัตรไม่ยอมให้อ่าน"}},
    {"PhotoNoJpeg",
     [](VirtualCard& card) { card.File.replace(pelorin::PhotoArea.Offset, 13, "not a picture"); },
     Status::Read,
     Status::Read,
     Status::NotPicture,
     {"รูปถ่าย: รูปถ่ายในบัตรไม่ใช่รูปภาพ JPEG"}},
    {"Everything",
     [](VirtualCard& card) {
         // The status word differs from those of the cases above, yet the blocks count as refused
         // just the same.
         card.RefusedReads = {{4, 0x6B00}, {5497, 0x6B00}};
         Blank(card, pelorin::PhotoArea, '\0');
     },
     Status::Refused,
     Status::Refused,
     Status::Empty,
     {"ข้อมูลบุคคล: บัตรไม่ยอมให้อ่าน", "ที่อยู่: บัตรไม่ยอมให้อ่าน", "รูปถ่าย: ไม่มีข้อมูลในบัตร"}},
};

void PrintTo(const MissingCase& example, std::ostream* out)
{
    *out << example.Name;
}

class CardBlockTest : public CardTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(CardBlockTest, IsMissingAndTheRestIsRead)
{
    const MissingCase& example = GetParam();
    // The change comes before Insert, because from then on the card's own thread reads these
    // fields without a lock.
    example.Change(*Card);
    Card->Insert();
    Reader.Open();
    const CardReading reading = Reader.ReadCard();

    EXPECT_EQ(reading.Person.Status, example.Person);
    // A block that is not read must equal a default value, with no part of it filled in.
    EXPECT_EQ(reading.Person.Value, example.Person == Status::Read ? SomchaiPerson : CardPerson());
    EXPECT_EQ(reading.Address.Status, example.Address);
    EXPECT_EQ(reading.Address.Value, example.Address == Status::Read ? SomchaiAddress : CardAddress());
    EXPECT_EQ(reading.Photo.Status, example.Photo);
    EXPECT_EQ(reading.Photo.Value, example.Photo == Status::Read ? PhotoArea() : QByteArray());
    EXPECT_EQ(reading.Missing(), example.Missing);
}

// The names become the last part of the test names, as in IsMissingAndTheRestIsRead/PersonRefused,
// so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, CardBlockTest, testing::ValuesIn(MissingCases),
                         [](const auto& info) { return info.param.Name; });

// The commands go select, then a read and GET RESPONSE for the person, the address and each of 21 photo chunks.
struct FailureCase {
    const char* Name;
    void (*Change)(VirtualCard& card);
    long Status;
    QString Message;
};

// Command 3 is the GET RESPONSE for the person, so the card leaves with the data announced but not
// fetched. The photo begins at command 6 with two commands a chunk, so 30 is the read of the
// thirteenth chunk, when person and address have already been read.
const FailureCase FailureCases[] = {
    {"PulledOutDuringThePerson", [](VirtualCard& card) { card.LeaveAt = 3; }, SCARD_W_REMOVED_CARD,
     "บัตรถูกดึงออกก่อนอ่านเสร็จ"},
    {"PulledOutDuringThePhoto", [](VirtualCard& card) { card.LeaveAt = 30; }, SCARD_W_REMOVED_CARD,
     "บัตรถูกดึงออกก่อนอ่านเสร็จ"},
    {"AnotherKindOfCard", [](VirtualCard& card) { card.Applet = QByteArray::fromHex("A0000000031010"); },
     SCARD_E_CARD_UNSUPPORTED, "บัตรนี้ไม่ใช่บัตรประจำตัวประชาชน"},
};

void PrintTo(const FailureCase& example, std::ostream* out)
{
    *out << example.Name;
}

class CardFailureTest : public CardTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(CardFailureTest, EndsTheReadingWithAnErrorAndNothingRead)
{
    const FailureCase& example = GetParam();
    example.Change(*Card);
    Card->Insert();
    Reader.Open();
    try {
        const CardReading reading = Reader.ReadCard();
        ADD_FAILURE() << "a reading came back, missing " << reading.Missing().join(", ").toStdString();
    } catch (const CardError& error) {
        EXPECT_EQ(error.Status(), example.Status);
        EXPECT_EQ(error.Message(), example.Message);
    }
    EXPECT_FALSE(Reader.IsConnected());

    // The same reader reads the right card, put in afterwards.
    Card = std::make_unique<VirtualCard>(SomchaiFile());
    // The assignment above destroyed the old card, which took it out of the reader, so the reader
    // is free for this one.
    Card->Insert();
    EXPECT_EQ(Reader.ReadCard().Photo.Value, PhotoArea());
}

INSTANTIATE_TEST_SUITE_P(, CardFailureTest, testing::ValuesIn(FailureCases),
                         [](const auto& info) { return info.param.Name; });

// Which service a process talks to is settled at its first call, so each opening runs in a process of its own.
[[noreturn]] void OpenThrough(const QByteArray& socket)
{
    qputenv("PCSCLITE_CSOCK_NAME", socket);
    CardReader reader;
    try {
        reader.Open();
    } catch (const CardError& error) {
        // EXPECT_EXIT matches its pattern against what the child writes to stderr, so the message
        // has to go there.
        std::fputs(error.what(), stderr);
        std::fflush(stderr);
        // _Exit runs no destructors and need not flush streams, hence the flush before it. Code 1
        // stands for a CardError, and 0 for a reader that opened, which fails the expectation.
        std::_Exit(1);
    }
    std::_Exit(0);
}

TEST(CardServiceTest, OpeningSaysWhenThereIsNoReaderOrNoService)
{
    if (CardServiceWithoutReaderSocket().isEmpty())
        GTEST_SKIP() << "No smart-card service without a reader: ./test.sh starts one where it can.";
    // In this style the child starts the test program afresh and runs only this test up to the
    // EXPECT_EXIT, so it inherits no connection to a service from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenThrough(CardServiceWithoutReaderSocket()), testing::ExitedWithCode(1), "ไม่พบเครื่องอ่านบัตร");
    EXPECT_EXIT(OpenThrough(qgetenv("PELORIN_TEST_DIR") + "/no-service"), testing::ExitedWithCode(1),
                "บริการเครื่องอ่านบัตรไม่ทำงาน");
}

} // namespace
} // namespace pelorin
