#include "people/WebFill.h"

#include "core/DataModule.h"
#include "people/PersonPicker.h"

#include <QHash>

namespace pelorin {
namespace {

/// A lookup table of ours, found by the display name that the service sends.
struct NameTable {
    const char* Table;
    const char* Key;
    const char* Name;
    /// The column that ties a district to its province, a sub-district to its district.
    const char* ParentKey = nullptr;
};

constexpr NameTable Prefixes{"ComBPrefix", "PrefixID", "PrefixName"};
constexpr NameTable Genders{"ComBGender", "GenderID", "GenderName"};
constexpr NameTable Bloods{"ComBBlood", "BloodID", "BloodName"};
constexpr NameTable Nations{"ComBNation", "NationID", "NationName"};
constexpr NameTable Lineages{"ComBLineage", "LineageID", "LineageName"};
constexpr NameTable Religions{"ComBReligion", "ReligionID", "ReligionName"};
constexpr NameTable Provinces{"ComBProvince", "ProvinceID", "ProvinceName"};
constexpr NameTable Districts{"ComBDistrict", "DistrictID", "DistrictName", "ProvinceID"};
constexpr NameTable Tambons{"ComBTambon", "TambonID", "TambonName", "DistrictID"};
constexpr NameTable Cripples{"RegBCripple", "CrippleID", "CrippleName"};
constexpr NameTable Occupations{"RegBOccupation", "OccupationID", "OccupationName"};
constexpr NameTable Relations{"RegBRelation", "RelationID", "RelationName"};
constexpr NameTable Marriages{"RegBMarry", "MarryID", "MarryName"};
constexpr NameTable TeacherTypes{"PsnBTeacherType", "TeacherTypeID", "TeacherTypeName"};
constexpr NameTable SubjectGroups{"RegBSubjectGroup", "SubjectGroupID", "SubjectGroupName"};
constexpr NameTable Graduates{"PsnBGraduate", "GraduateID", "GraduateName"};
constexpr NameTable Knowledges{"PsnBKnowledge", "KnowledgeID", "KnowledgeName"};

enum class Rule {
    /// The text as sent; the column converts it, an empty text to NULL for a number or a date.
    Text,
    /// "dd/MM/yyyy" of the Buddhist era; another length keeps the column.
    Date,
    /// The key of the lookup row of that name; none found keeps the column.
    Id,
};

/// One column of ours and the element of the service's record that it takes.
struct Step {
    const char* Column;
    const char* Source;
    Rule How = Rule::Text;
    /// A refused value passes the column over rather than ending the fill.
    bool Guarded = false;
    const NameTable* From = nullptr;
    /// For a place: our column that holds the province or district it lies in.
    const char* Parent = nullptr;
};

constexpr Step Text(const char* column, const char* source = nullptr)
{
    return {column, source ? source : column};
}
constexpr Step Kept(const char* column)
{
    return {column, column, Rule::Text, true};
}
constexpr Step Id(const char* column, const char* source, const NameTable& from, const char* parent = nullptr)
{
    return {column, source, Rule::Id, false, &from, parent};
}

const Step PersonSteps[] = {
    Text("PersonCode"),
    Id("PrefixID", "PrefixName", Prefixes),
    Text("FirstName"),
    Text("LastName"),
    Id("GenderID", "GenderName", Genders),
    Id("BloodID", "BloodName", Bloods),
    Text("PID"),
    {"BirthDate", "BirthDate", Rule::Date},
    Id("NationID", "NationName", Nations),
    Id("LineageID", "LineageName", Lineages),
    Id("ReligionID", "ReligionName", Religions),
};

// The current address, then that of the house registration, whose group number is not passed over: a wrong one
// ends the fill there.
const Step AddressSteps[] = {
    Text("HomeNo"),
    Kept("GroupNo"),
    Text("Soi"),
    Text("Road"),
    Id("ProvinceID", "ProvinceName", Provinces),
    Id("DistrictID", "DistrictName", Districts, "ProvinceID"),
    Id("TambonID", "TambonName", Tambons, "DistrictID"),
    Text("PostCode"),
    Text("Tel"),
    Text("Mobile"),
    Text("Email"),
    Text("RHomeNo"),
    Text("RGroupNo"),
    Text("RSoi"),
    Text("RRoad"),
    Id("RProvinceID", "RProvinceName", Provinces),
    Id("RDistrictID", "RDistrictName", Districts, "RProvinceID"),
    Id("RTambonID", "RTambonName", Tambons, "RDistrictID"),
    Text("RPostCode"),
};

const Step StudentSteps[] = {
    Id("FatherPrefixID", "FatherPrefixName", Prefixes),
    Kept("FatherFirstName"),
    Kept("FatherLastName"),
    Kept("FatherPID"),
    Id("FatherCrippleID", "FatherCrippleName", Cripples),
    Id("FatherOccupationID", "FatherOccupationName", Occupations),
    Id("MotherPrefixID", "MotherPrefixName", Prefixes),
    Kept("MotherFirstName"),
    Kept("MotherLastName"),
    Kept("MotherPID"),
    Id("MotherCrippleID", "MotherCrippleName", Cripples),
    Id("MotherOccupationID", "MotherOccupationName", Occupations),
    Id("GuardianPrefixID", "GuardianPrefixName", Prefixes),
    Kept("GuardianFirstName"),
    Kept("GuardianLastName"),
    Kept("GuardianPID"),
    Id("RelationID", "RelationName", Relations),
    Id("GuardianOccupationID", "GuardianOccupationName", Occupations),
    Id("CrippleID", "CrippleName", Cripples),
    Kept("Tall"),
    Kept("Weight"),
    Id("MarryID", "MarryName", Marriages),
    Kept("Brother"),
    Kept("StudyBrother"),
    Kept("NickName"),
};

const Step TeacherSteps[] = {
    Id("TeacherTypeID", "TeacherTypeName", TeacherTypes),
    Id("SubjectGroupID", "SubjectGroupName", SubjectGroups),
    Kept("PositionName"),
    Kept("LevelName"),
    {"WorkDate", "WorkDate", Rule::Date, true},
    {"TeachDate", "TeachDate", Rule::Date, true},
    Kept("Salary"),
    Kept("LicenseStatus"),
    Kept("CertificateStatus"),
    Kept("SchedularName"),
    Kept("Talent"),
};

// The key of the degree or training comes first: without it no row is added.
const Step GraduateSteps[] = {Kept("DegreeName"), Kept("MajorName"), Kept("MinorName")};
// The course year is stored as sent, in the Buddhist era.
const Step KnowledgeSteps[] = {Kept("Course"), Kept("CourseYear")};

using Texts = QHash<QString, QString>;

template <typename Record>
Texts TextsOf(const Record& record)
{
    Texts texts;
    for (const TextField<Record>& field : Record::Texts())
        texts.insert(field.Name, record.*field.Member);
    return texts;
}

QString KeyOf(DataModule& dm, const NameTable& from, const QString& name, const Value& parent)
{
    if (name.isEmpty())
        return {};
    // The names here are our own tables' and columns', never the service's: only the name travels as a parameter.
    QString sql = QString("SELECT %1 AS ID FROM %2 WHERE %3 = :Name").arg(from.Key, from.Table, from.Name);
    NamedValues parameters{{"Name", name}};
    if (from.ParentKey) {
        if (parent.IsNull())
            return {};
        sql += QString(" AND %1 = :Parent").arg(from.ParentKey);
        parameters.push_back({"Parent", parent});
    }
    return dm.Lookup(sql, "ID", parameters);
}

void Write(DataModule& dm, DataSet& row, const Step& step, const QString& text)
{
    switch (step.How) {
    case Rule::Text: row.Set(step.Column, text); break;
    case Rule::Date:
        if (const QDate date = WebServiceDate(text); date.isValid())
            row.Set(step.Column, date);
        break;
    case Rule::Id: {
        const QString key = KeyOf(dm, *step.From, text, step.Parent ? row[step.Parent] : Value());
        if (!key.isEmpty())
            row.Set(step.Column, key);
        break;
    }
    }
}

template <std::size_t Count>
void Fill(DataModule& dm, DataSet& row, const Step (&steps)[Count], const Texts& texts)
{
    for (const Step& step : steps) {
        if (!step.Guarded) {
            Write(dm, row, step, texts.value(step.Source));
            continue;
        }
        try {
            Write(dm, row, step, texts.value(step.Source));
        } catch (const Error&) {
            // A value that does no harm when missing: the column keeps its own, and the user may type it.
        }
    }
}

/// A second fill of the same new person writes over the row of the first.
void Begin(DataSet& row)
{
    if (row.State() != DataState::Insert)
        row.Append();
}

/// The last degree or training of the list, when our table knows its kind.
template <typename Item>
void FillLast(DataModule& dm, DataSet* row, const std::vector<Item>& items, const NameTable& from, const QString& kind,
              std::span<const Step> steps)
{
    if (!row || items.empty())
        return;
    const Texts texts = TextsOf(items.back());
    const QString key = KeyOf(dm, from, texts.value(kind), {});
    if (key.isEmpty())
        return;
    Begin(*row);
    const auto keep = [&](const auto& write) {
        try {
            write();
        } catch (const Error&) {
            // As a guarded column above: the row stays, without this value.
        }
    };
    keep([&] { row->Set(from.Key, key); });
    for (const Step& step : steps)
        keep([&] { Write(dm, *row, step, texts.value(step.Source)); });
}

} // namespace

void FillFromWebPerson(DataModule& dm, const WebFillRows& rows, int personType, const PersonStruct& person)
{
    rows.Person.Set("PersonTypeID", personType);
    Fill(dm, rows.Person, PersonSteps, TextsOf(person));
    if (person.Address) {
        Begin(rows.Address);
        Fill(dm, rows.Address, AddressSteps, TextsOf(*person.Address));
    }
    const bool student = person.PersonTypeName == StudentTypeName;
    if (personType == 0) {
        if (student && rows.Student && person.Student) {
            Begin(*rows.Student);
            Fill(dm, *rows.Student, StudentSteps, TextsOf(*person.Student));
        }
        return;
    }
    if (student || !person.Teacher)
        return;
    if (rows.Teacher) {
        Begin(*rows.Teacher);
        Fill(dm, *rows.Teacher, TeacherSteps, TextsOf(*person.Teacher));
    }
    FillLast(dm, rows.Graduate, person.Teacher->Graduates, Graduates, "GraduateName", GraduateSteps);
    FillLast(dm, rows.Knowledge, person.Teacher->Knowledges, Knowledges, "KnowledgeName", KnowledgeSteps);
}

} // namespace pelorin
