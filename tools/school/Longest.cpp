#include "school/Builder.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace pelorin {
namespace {

// Thai words with vowels and tone marks above and below, and one of a single letter: a text of any length is made
// of whole words, as a name or a subject is, so that it can break between them.
const char* const NameWords[] = {"ศักดิ์", "ภูมิ",   "พัฒน์", "กุล", "ชู",   "ศรี", "สุข", "เกียรติ", "สิทธิ์", "ประเสริฐ", "วงศ์",
                                 "รุ่ง",  "เรือง", "ทอง", "บุญ", "ฤทธิ์", "ปู่",  "จุ้ย", "ชื่น",    "ฤดี",  "ณ"};
const char* const SubjectWords[] = {"เพิ่มเติม", "และเทคโนโลยี", "การประยุกต์", "ขั้นสูง", "เชิงวิเคราะห์",
                                    "ศึกษา",   "พัฒนา",        "ทอง",       "ชู",    "ณ"};
const char* const SchoolWords[] = {"วิทยาคม", "อนุสรณ์", "ราษฎร์บำรุง", "พัฒนา", "สามัคคี", "หนองบัว", "ทุ่ง", "ศึกษา", "ชู", "ณ"};
const char* const PlaceWords[] = {"หมู่บ้าน", "สุขุมวิท", "หนองบัว", "ทุ่ง", "ซอย", "ถนน", "ทอง", "ชู", "ณ"};
const char* const PostWords[] = {"ผู้อำนวยการ", "โรงเรียน", "ชำนาญการพิเศษ", "ปฏิบัติหน้าที่", "เชี่ยวชาญ", "มัธยมศึกษา", "สำนักงาน",
                                 "ชู",         "ณ"};
const char* const EnglishWords[] = {"Thanakritsada",   "Phumiphattharakul", "Na", "Ayutthaya", "Wongsawatdikul",
                                    "Sirisakdisombat", "Prasertsuksawat"};

/// `start` lengthened by whole words from `words`, taken in turn from the `seed`-th, to exactly `length` letters.
/// The last of the words is a single letter, so the length is always met.
template <typename Word, std::size_t N>
QString Lengthened(QString start, int length, int seed, const Word (&words)[N], const QString& between = {})
{
    for (std::size_t at = std::size_t(seed) % N; start.size() < length; at = (at + 1) % N) {
        const QString word = QString(words[at]);
        const QString next = start.isEmpty() ? word : between + word;
        if (start.size() + next.size() <= length)
            start += next;
        else if (at == N - 1)
            start += QString(length - start.size(), word.front());
    }
    return start;
}

QString Thai(int length, int seed)
{
    return Lengthened(QString(), length, seed, NameWords);
}

/// An English name of `length` letters and spaces, after `title` if any, words cut to fit at the end.
QString English(const QString& title, int length, int seed)
{
    QString name = title;
    for (std::size_t at = std::size_t(seed); name.size() < length; ++at) {
        const QString word = EnglishWords[at % std::size(EnglishWords)];
        const QString between = name.isEmpty() ? QString() : u" "_qs;
        name += between + word.left(length - name.size() - between.size());
        if (name.size() == length - 1)
            name += 'a';
    }
    return name;
}

/// The room a Thai text takes on a line: its letters less the vowels and tone marks set above or below them.
int SpacingLetters(const QString& text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar letter) {
        const char16_t code = letter.unicode();
        return !(code == 0x0E31 || (code >= 0x0E34 && code <= 0x0E3A) || (code >= 0x0E47 && code <= 0x0E4E));
    }));
}

/// The id of the row of `table` whose `name` is widest, the lowest id among equals.
Value Widest(Connection& db, const QString& table, const QString& id, const QString& name)
{
    Value widest;
    int width = -1;
    for (const Record& row : db.Select(QString("SELECT %1, %2 FROM %3 ORDER BY %1").arg(id, name, table))) {
        if (const int next = SpacingLetters(row[name].AsString()); next > width) {
            width = next;
            widest = row[id];
        }
    }
    return widest;
}

/// The tambon, district and province that belong together and whose names are widest together.
Place WidestPlace(Connection& db)
{
    Place widest{};
    int width = -1;
    for (const Record& row : db.Select("SELECT t.TambonID, d.DistrictID, p.ProvinceID, t.TambonName, d.DistrictName, "
                                       "p.ProvinceName FROM ComBTambon t JOIN ComBDistrict d ON d.DistrictID = "
                                       "t.DistrictID JOIN ComBProvince p ON p.ProvinceID = d.ProvinceID "
                                       "ORDER BY t.TambonID")) {
        const int next = SpacingLetters(row["TambonName"].AsString()) + SpacingLetters(row["DistrictName"].AsString()) +
                         SpacingLetters(row["ProvinceName"].AsString());
        if (next > width) {
            width = next;
            widest = {row["ProvinceID"].AsInt(), row["DistrictID"].AsInt(), row["TambonID"].AsInt()};
        }
    }
    return widest;
}

/// Every person and parent, and the school, given the widest names that the lookup tables hold: the place, the
/// prefix, the occupation, the religion, the nationality and the lineage, which the reports print by their ids.
void WidenLookups(Connection& db, const Value& schoolId)
{
    const Place place = WidestPlace(db);
    db.Update("ComMSchool",
              {{"ProvinceID", place.Province}, {"DistrictID", place.District}, {"TambonID", place.Tambon}},
              {{"SchoolID", schoolId}});
    db.Execute("UPDATE ComMAddress SET ProvinceID = :Province, DistrictID = :District, TambonID = :Tambon, "
               "RProvinceID = :Province, RDistrictID = :District, RTambonID = :Tambon, BProvinceID = :Province, "
               "BDistrictID = :District, BTambonID = :Tambon",
               {{"Province", place.Province}, {"District", place.District}, {"Tambon", place.Tambon}});
    const Value prefix = Widest(db, "ComBPrefix", "PrefixID", "PrefixName");
    // The persons keep their own prefixes, which the screens show in a box held to the prefixes that schools use.
    db.Execute("UPDATE ComMPerson SET ReligionID = :Religion, NationID = :Nation, LineageID = :Lineage",
               {{"Religion", Widest(db, "ComBReligion", "ReligionID", "ReligionName")},
                {"Nation", Widest(db, "ComBNation", "NationID", "NationName")},
                {"Lineage", Widest(db, "ComBLineage", "LineageID", "LineageName")}});
    const Value occupation = Widest(db, "RegBOccupation", "OccupationID", "OccupationName");
    db.Execute("UPDATE RegMStudent SET FatherPrefixID = :Prefix, MotherPrefixID = :Prefix, GuardianPrefixID = "
               ":Prefix, FatherOccupationID = :Occupation, MotherOccupationID = :Occupation, GuardianOccupationID = "
               ":Occupation",
               {{"Prefix", prefix}, {"Occupation", occupation}});
}

} // namespace

void LengthenTexts(School& school)
{
    Connection& db = school.Db;
    std::map<QString, QString> codes;
    for (const Record& row : db.Select("SELECT PersonID, PersonCode FROM ComMPerson")) {
        const int id = row["PersonID"].AsInt();
        const QString code = row["PersonCode"].AsString();
        codes[code] = code.rightJustified(13, '0');
        db.Update("ComMPerson",
                  {{"FirstName", Thai(30, id)}, {"LastName", Thai(40, id + 7)}, {"PersonCode", codes[code]}},
                  {{"PersonID", id}});
    }
    // The codes that the examples name are the ones a user types: as they are stored now.
    for (Pupil& pupil : school.Pupils)
        if (const auto found = codes.find(pupil.Code); found != codes.end())
            pupil.Code = found->second;
    static const QRegularExpression word(R"([^\s()]+)");
    for (QStringList* lines : {&school.Summary.Examples, &school.KindExamples})
        for (QString& line : *lines) {
            QString stored;
            qsizetype from = 0;
            for (const QRegularExpressionMatch& match : word.globalMatch(line)) {
                const auto found = codes.find(match.captured());
                stored += line.mid(from, match.capturedStart() - from) +
                          (found == codes.end() ? match.captured() : found->second);
                from = match.capturedEnd();
            }
            line = stored + line.mid(from);
        }
    for (const Record& row : db.Select("SELECT PersonID FROM RegMStudent")) {
        const int id = row["PersonID"].AsInt();
        db.Update("RegMStudent",
                  {{"FatherFirstName", Thai(30, id + 1)},
                   {"FatherLastName", Thai(40, id + 2)},
                   {"MotherFirstName", Thai(30, id + 3)},
                   {"MotherLastName", Thai(40, id + 4)},
                   {"GuardianFirstName", Thai(30, id + 5)},
                   {"GuardianLastName", Thai(40, id + 6)},
                   {"FirstNameEng", English({}, 50, id)},
                   {"LastNameEng", English({}, 50, id + 1)},
                   {"BirthPlaceEng", English({}, 100, id + 2)},
                   {"AddressEng", English(QString::number(id) + "/", 255, id + 3)},
                   {"FatherNameEng", English("Mr.", 100, id)},
                   {"MotherNameEng", English("Mrs.", 100, id + 1)},
                   {"GuardianNameEng", English("Mr.", 100, id + 2)}},
                  {{"PersonID", id}});
    }
    for (const Record& row : db.Select("SELECT PersonID FROM ComMAddress")) {
        const int id = row["PersonID"].AsInt();
        const QString number = Lengthened(QString::number(id) + "/", 80, id, PlaceWords);
        const QString lane = Lengthened(QString(), 50, id + 1, PlaceWords);
        const QString road = Lengthened(QString(), 50, id + 2, PlaceWords);
        db.Update(
            "ComMAddress",
            {{"HomeNo", number}, {"Soi", lane}, {"Road", road}, {"RHomeNo", number}, {"RSoi", lane}, {"RRoad", road}},
            {{"PersonID", id}});
    }
    int serial = 0;
    for (const Record& row :
         db.Select("SELECT PersonID, CurriculumID FROM RegTEducation ORDER BY PersonID, CurriculumID")) {
        ++serial;
        db.Update("RegTEducation",
                  {{"PP1SET", QString::number(1000000000 + serial)},
                   {"OldSchoolNameEng", English({}, 100, serial)},
                   {"PP4NO", QString("%1/%2").arg(serial, 5, 10, QChar('0')).arg(school.Options.Year)}},
                  {{"PersonID", row["PersonID"]}, {"CurriculumID", row["CurriculumID"]}});
    }
    for (const Record& row : db.Select("SELECT SubjectID, SubjectName FROM RegMSubject")) {
        const int id = row["SubjectID"].AsInt();
        db.Update("RegMSubject",
                  {{"SubjectName", Lengthened(row["SubjectName"].AsString(), 60, id, SubjectWords)},
                   {"SubjectNameEng", English({}, 100, id)}},
                  {{"SubjectID", id}});
    }
    const Value schoolId = db.Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    db.Update("ComMSchool",
              {{"SchoolName", Lengthened("บ้านสวน", 100, 0, SchoolWords)},
               {"AcademicArea", Lengthened("สำนักงานเขตพื้นที่การศึกษา", 100, 0, PlaceWords)},
               {"HomeNo", Lengthened("99/", 80, 0, PlaceWords)},
               {"Soi", Lengthened(QString(), 50, 1, PlaceWords)},
               {"Road", Lengthened(QString(), 50, 2, PlaceWords)},
               {"DirectorName", "นาย" + Thai(30, 3) + ' ' + Thai(46, 4)},
               {"DirectorNameEng", English("Mr.", 80, 3)},
               {"RegisterNameEng", English("Mrs.", 80, 4)},
               {"SchoolNameEng", English({}, 150, 5)},
               {"SchoolAddressEng", English("99/", 255, 6)}},
              {{"SchoolID", schoolId}});
    WidenLookups(db, schoolId);
    db.Execute("UPDATE ComBDirectorPost SET DirectorPostName = :Name, DirectorPostNameEng = :English WHERE "
               "DirectorPostID = (SELECT DirectorPostID FROM ComMSchool WHERE SchoolID = :School)",
               {{"Name", Lengthened("ผู้อำนวยการโรงเรียน", 150, 2, PostWords)},
                {"English", English("Director of", 150, 7)},
                {"School", schoolId}});
}

} // namespace pelorin
