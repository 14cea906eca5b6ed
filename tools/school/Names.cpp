/*
 * Holds fixed tables of Thai names and hands them out as spans, so that a caller can draw an entry
 * without copying a table. The tables and their strings have static storage and stay valid for the
 * whole run. People.cpp relies on this: it keeps pointers to drawn entries in the pupils and reads
 * them again when it writes the family rows. Nothing here changes at run time, so the calls can
 * come in any order.
 */
#include "school/Names.h"

namespace pelorin {
namespace {

// Both spellings sit in one entry, so a drawn person's Thai name in ComMPerson and Latin name in
// RegMStudent stay in step.
const ThaiName MaleNames[] = {
    {"ธนกฤต", "Thanakrit"}, {"ภูมิพัฒน์", "Phumiphat"},   {"ณัฐวุฒิ", "Nattawut"},   {"กิตติพงษ์", "Kittipong"},
    {"ศุภกร", "Supakorn"},   {"พีรพัฒน์", "Peerapat"},    {"ธีรภัทร", "Teerapat"},  {"วรเมธ", "Woramet"},
    {"ปฏิภาณ", "Patiphan"},  {"อภิสิทธิ์", "Apisit"},      {"จิรายุ", "Jirayu"},     {"ณัฐพล", "Nattapon"},
    {"สิรวิชญ์", "Sirawit"},   {"ชยพล", "Chayapon"},     {"ภาคิน", "Pakin"},      {"กฤษดา", "Kritsada"},
    {"ธนวัฒน์", "Thanawat"},  {"พงศกร", "Pongsakorn"},  {"วีรภัทร", "Weerapat"},  {"สุรเชษฐ์", "Surachet"},
    {"อนุชา", "Anucha"},     {"ชาญวิทย์", "Chanwit"},    {"ปิยะพงษ์", "Piyapong"}, {"เจษฎา", "Jetsada"},
    {"ธีรวัฒน์", "Teerawat"},  {"นพดล", "Noppadon"},     {"สมชาย", "Somchai"},   {"ประเสริฐ", "Prasert"},
    {"วิชัย", "Wichai"},      {"สุทธิพงษ์", "Sutthipong"}, {"ก้องภพ", "Kongpop"},   {"รัชชานนท์", "Ratchanon"},
    {"ปุณณวิช", "Punnawit"},  {"ภัทรพล", "Pattarapon"},  {"ศักดิ์ชัย", "Sakchai"},   {"บุญมี", "Boonmee"},
};

const ThaiName FemaleNames[] = {
    {"ณัฐธิดา", "Natthida"},      {"พิมพ์ชนก", "Pimchanok"}, {"กัญญาณัฐ", "Kanyanat"},    {"ชนิดา", "Chanida"},
    {"ศิริพร", "Siriporn"},       {"ปวีณา", "Paweena"},     {"อรอุมา", "On-uma"},       {"สุภัสสรา", "Supatsara"},
    {"ธัญญารัตน์", "Thanyarat"},   {"วรรณิศา", "Wannisa"},   {"พัชราภา", "Patcharapa"},  {"กมลชนก", "Kamonchanok"},
    {"ณิชาภัทร", "Nichapat"},     {"ปุณยาพร", "Punyaporn"}, {"จิราพร", "Jiraporn"},     {"สุชาดา", "Suchada"},
    {"รัตนาภรณ์", "Rattanaporn"}, {"เบญจมาศ", "Benjamas"}, {"ขวัญใจ", "Kwanjai"},      {"มณีรัตน์", "Maneerat"},
    {"อัญชลี", "Anchalee"},       {"นภัสสร", "Napatsorn"},  {"ธิดารัตน์", "Thidarat"},    {"ศศิธร", "Sasithorn"},
    {"พรทิพย์", "Pornthip"},      {"ลลิตา", "Lalita"},      {"สมศรี", "Somsri"},        {"วิไลวรรณ", "Wilaiwan"},
    {"กนกวรรณ", "Kanokwan"},    {"ชุติมา", "Chutima"},     {"ปิยะนุช", "Piyanuch"},     {"บุษบา", "Butsaba"},
    {"ณัฐณิชา", "Natnicha"},      {"อริสา", "Arisa"},       {"ภัทรวดี", "Pattarawadee"}, {"มาลัย", "Malai"},
};

// One table serves both genders, and pupils and parents alike. An entry can be added without
// touching LastNames, as the span takes its length from the array, but a new length or order can
// change which name a given draw lands on.
const ThaiName FamilyNames[] = {
    {"ใจดี", "Jaidee"},          {"สุขสวัสดิ์", "Suksawat"},      {"ศรีสุข", "Srisuk"},          {"แก้วมณี", "Kaewmanee"},
    {"บุญมา", "Boonma"},         {"ทองดี", "Thongdee"},        {"วงศ์สวัสดิ์", "Wongsawat"},    {"จันทร์เพ็ญ", "Janpen"},
    {"สมบูรณ์ชัย", "Somboonchai"}, {"รุ่งเรือง", "Rungruang"},     {"ชัยมงคล", "Chaimongkol"},   {"พรหมมา", "Phromma"},
    {"อินทร์แก้ว", "Inkaew"},      {"คำแสน", "Khamsaen"},       {"ปัญญาดี", "Panyadee"},       {"ศรีวงศ์", "Sriwong"},
    {"มีสุข", "Meesuk"},          {"ทองคำ", "Thongkham"},      {"นาคสวัสดิ์", "Naksawat"},     {"เพชรรัตน์", "Phetcharat"},
    {"สายสุวรรณ", "Saisuwan"},   {"บุญเรือง", "Boonruang"},     {"กาญจนวงศ์", "Kanjanawong"}, {"วิเศษศักดิ์", "Wisetsak"},
    {"ธนากร", "Thanakorn"},     {"สิทธิชัย", "Sitthichai"},     {"อุดมสุข", "Udomsuk"},        {"เจริญผล", "Charoenphon"},
    {"ดวงแก้ว", "Duangkaew"},    {"ประเสริฐศรี", "Prasertsri"}, {"มั่นคง", "Mankong"},         {"ศักดิ์สิทธิ์", "Saksit"},
    {"ยอดยิ่ง", "Yodying"},       {"ปิ่นทอง", "Pinthong"},       {"คงเจริญ", "Kongcharoen"},   {"ชุ่มชื่น", "Chumchuen"},
    {"แสงอรุณ", "Saeng-arun"},   {"ภู่ระหงษ์", "Phurahong"},     {"หอมจันทร์", "Homjan"},       {"เรืองศรี", "Ruangsri"},
    {"พึ่งบุญ", "Phuengboon"},     {"ทิพย์มณี", "Thipmanee"},      {"ลิ้มสกุล", "Limsakul"},       {"ตันติวงศ์", "Tantiwong"},
    {"แซ่ลี้", "Saelee"},          {"บัวแก้ว", "Buakaew"},        {"สีทอง", "Seethong"},        {"วงศ์ใหญ่", "Wongyai"},
};

// Plain strings without a Latin spelling, because the family row stores a nickname in Thai only.
// They are not split by gender.
const char* const Nicknames[] = {"ต้น",    "บอส", "เบียร์", "แบงค์", "ปอ",  "มิว", "ฟ้า",  "แพรว", "น้ำ",   "ฝน",
                                 "ใบเตย", "ออม", "ภูมิ",   "กัปตัน", "ไอซ์", "เจ", "โอ๊ต", "แป้ง",  "มายด์", "ปาล์ม"};

} // namespace

// Any value but 1 gets the male names, so an unknown gender raises no error. AddFamily passes 0
// for a father and 1 for a mother.
std::span<const ThaiName> FirstNames(int genderId)
{
    if (genderId == 1)
        return FemaleNames;
    return MaleNames;
}

std::span<const ThaiName> LastNames()
{
    return FamilyNames;
}

std::span<const char* const> NickNames()
{
    return Nicknames;
}

} // namespace pelorin
