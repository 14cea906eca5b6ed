/*
 * Fills the person, address, family and picture tables for the pupils already listed in the
 * School. LoadPlaces has to run first, since addresses and citizen numbers are made from its list
 * of places. WritePupils then works in two passes: the first draws names and writes the person
 * rows, the second needs the ids that the database gave those rows and writes what hangs on them.
 * Between the passes the pupil itself carries the drawn names and the id. Random draws and serial
 * numbers are taken from the School by pupil, so their order shapes the data.
 */
#include "school/Builder.h"
#include "school/Names.h"
#include "school/RowWriter.h"

#include "rules/Calendar.h"

#include <QBuffer>
#include <QImage>

namespace pelorin {
namespace {

// The school stands in Chiang Mai, when the database has its places.
constexpr int HomeProvince = 50;

// The name tables hold UTF-8 bytes, so they are decoded explicitly here and in Latin.
QString Name(const ThaiName& name)
{
    return QString::fromUtf8(name.Thai);
}

QString Latin(const ThaiName& name)
{
    return QString::fromUtf8(name.Latin);
}

QString Phone(Random& draw)
{
    // Gives ten digits: 0, a digit from 6 to 9, then eight digits padded with zeros. Draws of 2
    // and 4567 make 0800004567.
    return QString("0%1%2").arg(6 + draw.Below(4)).arg(draw.Below(100000000), 8, 10, QChar('0'));
}

/// A head and shoulders on a plain background, as a stand-in for a photograph.
QByteArray Silhouette(int hue)
{
    QImage image(90, 120, QImage::Format_RGB32);
    const QRgb background = QColor::fromHsv(hue, 60, 235).rgb(), figure = QColor::fromHsv(hue, 90, 90).rgb();
    // A new QImage has undefined pixels, so the loop sets each one, background included.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A point is inside an ellipse when this sum is at most 1. The head is centred on (45,
            // 45) and covers rows 20 to 70.
            const double head = std::pow((x - 45) / 20.0, 2) + std::pow((y - 45) / 25.0, 2);
            // The centre at row 125 lies below the last row, 119, so only the top of the ellipse
            // shows, as shoulders starting at row 80.
            const double body = std::pow((x - 45) / 42.0, 2) + std::pow((y - 125) / 45.0, 2);
            image.setPixel(x, y, head <= 1 || body <= 1 ? figure : background);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails, for one, when Qt has no JPEG plugin at run time; the throw keeps an empty
    // picture out of the database.
    if (!image.save(&buffer, "JPG", 80))
        throw Error("เขียนรูปแบบ JPEG ไม่ได้");
    return bytes;
}

// The values are matched to these columns by position, here and in the two lists below. A column
// added or moved needs the same change in the matching Add call.
const QStringList PersonColumns = {"PersonTypeID", "PersonCode", "PrefixID", "FirstName", "LastName",
                                   "GenderID",     "BloodID",    "PID",      "BirthDate", "NationID",
                                   "LineageID",    "ReligionID", "Version",  "UserID",    "ActiveStatus"};
const QStringList AddressColumns = {"PersonID",    "RHomeCode", "RHomeNo",  "RGroupNo", "RProvinceID", "RDistrictID",
                                    "RTambonID",   "RPostCode", "HomeCode", "HomeNo",   "GroupNo",     "ProvinceID",
                                    "DistrictID",  "TambonID",  "PostCode", "Tel",      "Mobile",      "BProvinceID",
                                    "BDistrictID", "BTambonID", "Version",  "UserID"};

const QStringList FamilyColumns = {"PersonID",
                                   "FatherPrefixID",
                                   "FatherFirstName",
                                   "FatherLastName",
                                   "FatherPID",
                                   "FatherTel",
                                   "FatherOccupationID",
                                   "FatherSalary",
                                   "MotherPrefixID",
                                   "MotherFirstName",
                                   "MotherLastName",
                                   "MotherPID",
                                   "MotherTel",
                                   "MotherOccupationID",
                                   "MotherSalary",
                                   "GuardianPrefixID",
                                   "GuardianFirstName",
                                   "GuardianLastName",
                                   "GuardianPID",
                                   "GuardianTel",
                                   "RelationID",
                                   "MarryID",
                                   "CrippleID",
                                   "Brother",
                                   "StudyBrother",
                                   "Tall",
                                   "Weight",
                                   "NickName",
                                   "FirstNameEng",
                                   "LastNameEng",
                                   "FatherNameEng",
                                   "MotherNameEng",
                                   "GuardianNameEng",
                                   "DisposeID",
                                   "DisposeDate",
                                   "Version",
                                   "UserID"};

void AddAddress(School& school, Random& draw, RowWriter& writer, int personId, const QString& stamp)
{
    // Most live in the school's own district, the first of the list.
    const int nearby = std::max<int>(1, int(school.Places.size()) / 8);
    // The other draw covers the whole list, nearby places included. With 200 places, nearby is 25,
    // and about 0.7 + 0.3 / 8, or 74%, of pupils live there.
    const Place& place = school.Places[draw.Chance(0.7) ? draw.Below(nearby) : draw.Below(int(school.Places.size()))];
    const QString home =
        QString::number(draw.Between(1, 250)) + (draw.OneIn(4) ? "/" + QString::number(draw.Between(1, 9)) : "");
    // Eleven digits: the district in four and a drawn number in seven. District 5001 and a draw of
    // 42 give 50010000042.
    const QString houseCode =
        QString("%1%2").arg(place.District, 4, 10, QChar('0')).arg(draw.Below(10000000), 7, 10, QChar('0'));
    // Five digits made from the ids, not looked up: province 50 and district 5014 give 50 and 14 *
    // 10, so 50140.
    const QString postCode =
        QString("%1%2").arg(place.Province, 2, 10, QChar('0')).arg(place.District % 100 * 10, 3, 10, QChar('0'));
    const int group = draw.Between(1, 15);
    // One address fills both the R columns and the plain ones, and its place the B columns too.
    // Tel stays null; the drawn number goes to Mobile.
    writer.Add({personId,       houseCode,    home,      group, place.Province, place.District,
                place.Tambon,   postCode,     houseCode, home,  group,          place.Province,
                place.District, place.Tambon, postCode,  Null,  Phone(draw),    place.Province,
                place.District, place.Tambon, stamp,     1});
}

/// The student's family: father, mother and guardian, the student's own details and, for one who left, why and when.
void AddFamily(School& school, Random& draw, RowWriter& writer, Pupil& pupil, const QString& stamp)
{
    const auto father = draw.Pick(FirstNames(0)), mother = draw.Pick(FirstNames(1));
    const auto family = draw.Pick(LastNames()), motherFamily = draw.OneIn(5) ? draw.Pick(LastNames()) : family;
    // The serial is advanced before each use, so that father and mother do not share a number.
    // WritePersons advances it in the same way for the pupil's own.
    const QString fatherPid = CitizenId(3, school.Places.front().District, ++school.SerialFor(pupil));
    const QString motherPid = CitizenId(3, school.Places.front().District, ++school.SerialFor(pupil));
    const QString fatherTel = Phone(draw), motherTel = Phone(draw);
    const int fatherJob = draw.Between(1, 8), motherJob = draw.Between(1, 8);
    // This one draw decides all the guardian's columns below, prefix, names, number, telephone and
    // relation, so they describe the same parent.
    const bool byMother = draw.OneIn(4);
    // For a pupil who left, the age is that of the last year at school. It is a difference of
    // years and ignores the birthday.
    const int age = std::min(school.Options.Year, pupil.LastYear) - BuddhistYear(pupil.BirthDate.year());
    // At age 10 the height is 146 give or take 8, and the weight 36 less up to 5 or plus up to 9.
    const double tall = 100 + age * 4.6 + draw.Between(-8, 8), weight = 10 + age * 2.6 + draw.Between(-5, 9);
    const bool left = pupil.LastYear < school.Options.Year;
    // 0 marks a pupil who has not left and becomes a null DisposeID below. Causes 4 and 5 map to 2
    // and 3, and any other cause to 1.
    const int dispose = !left ? 0 : pupil.LeaveCause == 4 ? 2 : pupil.LeaveCause == 5 ? 3 : 1;
    // A braced list is evaluated from left to right, so the draws inside it happen in column
    // order. Moving one changes the values drawn after it.
    writer.Add({pupil.PersonID,
                2,
                Name(father),
                Name(family),
                fatherPid,
                fatherTel,
                fatherJob,
                draw.Between(8, 60) * 10000,
                4,
                Name(mother),
                Name(motherFamily),
                motherPid,
                motherTel,
                motherJob,
                draw.Between(8, 60) * 10000,
                byMother ? 4 : 2,
                Name(byMother ? mother : father),
                Name(byMother ? motherFamily : family),
                byMother ? motherPid : fatherPid,
                byMother ? motherTel : fatherTel,
                byMother ? 2 : 1,
                draw.OneIn(8) ? draw.Between(2, 6) : 1,
                draw.OneIn(60) ? draw.Between(2, 10) : 1,
                draw.Between(0, 3),
                draw.Between(0, 2),
                tall,
                weight,
                QString::fromUtf8(draw.Pick(NickNames())),
                Latin(*pupil.FirstName),
                Latin(*pupil.LastName),
                Latin(father) + " " + Latin(family),
                Latin(mother) + " " + Latin(motherFamily),
                Latin(byMother ? mother : father) + " " + Latin(byMother ? motherFamily : family),
                dispose ? Value(dispose) : Null,
                dispose ? Value(school.Day(pupil.LastYear, 3, 31)) : Value(),
                stamp,
                1});
}

/// The students' person rows, their names drawn.
void WritePersons(School& school)
{
    const int year = school.Options.Year;
    RowWriter persons(school.Db, "ComMPerson", PersonColumns);
    for (Pupil& pupil : school.Pupils) {
        // Held by reference, so that the draws made here advance the generator that WritePupils
        // goes on using for addresses and families.
        Random& draw = school.DrawFor(pupil);
        const ThaiName& first = draw.Pick(FirstNames(pupil.Gender));
        const ThaiName& last = draw.Pick(LastNames());
        // The pointers outlive this loop, as AddFamily reads them for the Latin names. They must
        // point into the static tables, not at a local copy.
        pupil.FirstName = &first;
        pupil.LastName = &last;
        // At fifteen a boy becomes นาย and a girl นางสาว.
        const int age = std::min(year, pupil.LastYear) - BuddhistYear(pupil.BirthDate.year());
        // Gender 0 or 1 is itself the child's prefix, and 2 more gives the adult one: a girl of 14
        // gets 1, and at 15 gets 3.
        const int prefix = pupil.Gender + (age >= 15 ? 2 : 0);
        const bool onRoll = pupil.LastYear == year;
        persons.Add({0, pupil.Code, prefix, Name(first), Name(last), pupil.Gender, draw.Between(1, 4),
                     CitizenId(1, school.Places.front().District, ++school.SerialFor(pupil)), pupil.BirthDate,
                     draw.OneIn(40) ? 2 : 1, draw.OneIn(40) ? 2 : 1, draw.OneIn(15) ? 2 : 1,
                     school.Stamp(pupil.FirstYear), 1, onRoll ? 1 : 0});
    }
    // The rows must be in the table before WritePupils reads their ids back.
    persons.Flush();
}

/// The persons of one kind that the database has numbered, by code.
QHash<QString, int> PersonIds(Connection& db, int personType)
{
    QHash<QString, int> ids;
    for (const Record& row :
         db.Select("SELECT PersonID, PersonCode FROM ComMPerson WHERE PersonTypeID = :Type", {{"Type", personType}}))
        ids.insert(row["PersonCode"].AsString(), row["PersonID"].AsInt());
    return ids;
}

} // namespace

// Tries the home province, then the one with the lowest id, and keeps the first that has any
// tambon. It throws when neither has, so later code can take Places.front() without a check. Rows
// are appended, so it is meant for an empty list.
void LoadPlaces(School& school)
{
    const QString sql = "SELECT TambonID, DistrictID, ProvinceID FROM ComBTambon WHERE ProvinceID = :Province "
                        "ORDER BY TambonID";
    for (const int province : {HomeProvince, school.Db.Scalar("SELECT MIN(ProvinceID) FROM ComBTambon").AsInt()}) {
        for (const Record& row : school.Db.Select(sql, {{"Province", province}}))
            school.Places.push_back({row["ProvinceID"].AsInt(), row["DistrictID"].AsInt(), row["TambonID"].AsInt()});
        if (!school.Places.empty())
            return;
    }
    throw Error("ฐานข้อมูลยังไม่มีตำบล อำเภอ และจังหวัด");
}

// Expects pupils with code, gender, birth date and years already set, and leaves their names and
// PersonID filled in.
void WritePupils(School& school)
{
    Connection& db = school.Db;
    WritePersons(school);
    const QHash<QString, int> ids = PersonIds(db, 0);
    // A code that was not found would give 0, the default of QHash::value.
    for (Pupil& pupil : school.Pupils)
        pupil.PersonID = ids.value(pupil.Code);

    RowWriter addresses(db, "ComMAddress", AddressColumns);
    RowWriter families(db, "RegMStudent", FamilyColumns);
    RowWriter pictures(db, "ComMPersonPicture", {"PersonID", "Picture", "Version", "UserID"});
    std::vector<QByteArray> photos;
    for (int hue = 0; hue < 360; hue += 60)
        photos.push_back(Silhouette(hue));

    for (Pupil& pupil : school.Pupils) {
        const QString stamp = school.Stamp(pupil.FirstYear);
        Random& draw = school.DrawFor(pupil);
        AddAddress(school, draw, addresses, pupil.PersonID, stamp);
        AddFamily(school, draw, families, pupil, stamp);
        // A few of those who have not left have a picture.
        if (pupil.LastYear >= school.Options.Year && pupil.PersonID % 25 == 7) {
            // The added line contains the searched word itself, so only the first pupil with a
            // picture is listed. The tab sets the code apart as a word, which LengthenTexts needs
            // to replace it.
            if (school.Summary.Examples.filter("รูป").isEmpty())
                school.Summary.Examples << QString("นักเรียนที่มีรูป\t%1").arg(pupil.Code);
            // Pupil 32 qualifies, as 32 % 25 is 7, and gets photo 32 % 6 = 2, of hue 120. The
            // next, 57, gets photo 3, so the six colours take turns.
            pictures.Add({pupil.PersonID, photos[pupil.PersonID % photos.size()], stamp, 1});
        }
    }
    addresses.Flush();
    families.Flush();
    pictures.Flush();
}

} // namespace pelorin
