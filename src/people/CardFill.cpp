#include "people/CardFill.h"

#include "core/DataModule.h"
#include "people/PersonRecord.h"

namespace pelorin {
namespace {

/// The card puts its Thai word before a place ("จังหวัด", "อำเภอ", "ตำบล"); the lookup tables hold the bare name.
QString WithoutWord(const QString& text, int wordLength)
{
    return text.mid(wordLength);
}

QString WithoutPrefix(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

/// Looks the place up without its word and, when that finds no row, by the whole text: Bangkok's province has no
/// word, and its districts and sub-districts have shorter ones. Writes the key found; keeps the column otherwise.
void LookUpPlace(DataModule& dm, DataSet& address, const QString& column, const QString& sql, const QString& text,
                 int wordLength, NamedValues within = {})
{
    for (const QString& name : {WithoutWord(text, wordLength), text}) {
        if (name.isEmpty())
            continue;
        NamedValues parameters = within;
        parameters.push_back({"Name", name});
        const QString key = dm.Lookup(sql, "ID", parameters);
        if (!key.isEmpty()) {
            address.Set(column, key.toInt());
            return;
        }
    }
}

void FillPerson(DataModule& dm, DataSet& person, const CardPerson& card)
{
    person.Set("PID", card.CitizenID.left(13));
    const QString prefix = dm.Lookup("SELECT PrefixID AS ID FROM ComBPrefix WHERE PrefixSName = :Name", "ID",
                                     {{"Name", card.Thai.Prefix}});
    if (!prefix.isEmpty())
        person.Set("PrefixID", prefix.toInt());
    person.Set("FirstName", card.Thai.First.left(30));
    person.Set("LastName", card.Thai.Last.left(40));
    // The card writes 1 for male and 2 for female; the program keeps 0 and 1.
    bool number = false;
    const int gender = card.Gender.toInt(&number);
    person.Set("GenderID", number ? std::max(gender - 1, 0) : 0);
    // A day or month of 00 is a birth date that nobody knows: the one the row holds stays.
    if (card.BirthDate.isValid())
        person.Set("BirthDate", card.BirthDate);
}

void FillAddress(DataModule& dm, DataSet& address, const CardAddress& card)
{
    address.Edit();
    address.Set("RHomeNo", card.HomeNo.left(80));
    // "หมู่ที่ 4": the number follows an eight-character word.
    if (card.GroupNo.size() > 8)
        address.Set("RGroupNo", card.GroupNo.mid(8).trimmed().toInt());
    address.Set("RSoi", WithoutPrefix(card.Soi, "ซอย").left(50));
    address.Set("RRoad", WithoutPrefix(card.Road, "ถนน").left(50));
    LookUpPlace(dm, address, "RProvinceID", "SELECT ProvinceID AS ID FROM ComBProvince WHERE ProvinceName = :Name",
                card.Province, 7);
    const Value province = address["RProvinceID"];
    const bool bangkok = province == Value(10);
    LookUpPlace(dm, address, "RDistrictID",
                "SELECT DistrictID AS ID FROM ComBDistrict WHERE DistrictName = :Name AND ProvinceID = :Province",
                card.District, bangkok ? 3 : 5, {{"Province", province.IsNull() ? Value(-1) : province}});
    const Value district = address["RDistrictID"];
    LookUpPlace(dm, address, "RTambonID",
                "SELECT TambonID AS ID FROM ComBTambon WHERE TambonName = :Name AND DistrictID = :District",
                card.Tambon, 4, {{"District", district.IsNull() ? Value(-1) : district}});
}

} // namespace

void FillFromCard(PersonRecord& record, const CardReading& reading)
{
    if (reading.Person.IsRead())
        FillPerson(record.Dm(), record.Person, reading.Person.Value);
    if (reading.Address.IsRead())
        FillAddress(record.Dm(), record.Address, reading.Address.Value);
    if (reading.Photo.IsRead()) {
        record.Picture.Edit();
        record.Picture.Set("Picture", reading.Photo.Value);
    }
}

} // namespace pelorin
