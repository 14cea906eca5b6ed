#include "people/WebFill.h"

#include "core/DataModule.h"
#include "core/frames/NamedLists.h"
#include "people/PersonPicker.h"

#include <QHash>

namespace pelorin {
namespace {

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
    QString Column;
    QString Source;
    Rule How = Rule::Text;
    /// A refused value passes the column over rather than ending the fill.
    bool Guarded = false;
    const NamedList* From = nullptr;
    /// For a place: our column that holds the province or district it lies in.
    QString Parent;
};

using Steps = std::vector<Step>;

Step Text(const QString& column)
{
    return {column, column};
}
Step Kept(const QString& column)
{
    return {column, column, Rule::Text, true};
}
Step Id(const QString& column, const QString& source, const NamedList& from, const QString& parent = {})
{
    return {column, source, Rule::Id, false, &from, parent};
}

Steps operator+(Steps steps, const Steps& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const Steps PersonSteps{
    Text("PersonCode"),
    Id("PrefixID", "PrefixName", Named::Prefix),
    Text("FirstName"),
    Text("LastName"),
    Id("GenderID", "GenderName", Named::Gender),
    Id("BloodID", "BloodName", Named::Blood),
    Text("PID"),
    {"BirthDate", "BirthDate", Rule::Date},
    Id("NationID", "NationName", Named::Nation),
    Id("LineageID", "LineageName", Named::Lineage),
    Id("ReligionID", "ReligionName", Named::Religion),
};

/// The house, the road and the place of an address; `r` is "R" for that of the house registration.
Steps Place(const QString& r, bool keepGroup)
{
    return {Text(r + "HomeNo"),
            keepGroup ? Kept(r + "GroupNo") : Text(r + "GroupNo"),
            Text(r + "Soi"),
            Text(r + "Road"),
            Id(r + "ProvinceID", r + "ProvinceName", Named::Province),
            Id(r + "DistrictID", r + "DistrictName", Named::District, r + "ProvinceID"),
            Id(r + "TambonID", r + "TambonName", Named::Tambon, r + "DistrictID")};
}

// The current address, then that of the house registration, whose group number is not passed over: a wrong one
// ends the fill there.
const Steps AddressSteps = Place("", true) + Steps{Text("PostCode"), Text("Tel"), Text("Mobile"), Text("Email")} +
                           Place("R", false) + Steps{Text("RPostCode")};

/// A parent or the guardian: the title, the names and the citizen id.
Steps Parent(const QString& who)
{
    return {Id(who + "PrefixID", who + "PrefixName", Named::Prefix), Kept(who + "FirstName"), Kept(who + "LastName"),
            Kept(who + "PID")};
}

/// The father or the mother: as a parent, then the disability and the occupation.
Steps FatherOrMother(const QString& who)
{
    return Parent(who) + Steps{Id(who + "CrippleID", who + "CrippleName", Named::Cripple),
                               Id(who + "OccupationID", who + "OccupationName", Named::Occupation)};
}

const Steps StudentSteps = FatherOrMother("Father") + FatherOrMother("Mother") + Parent("Guardian") +
                           Steps{Id("RelationID", "RelationName", Named::Relation),
                                 Id("GuardianOccupationID", "GuardianOccupationName", Named::Occupation),
                                 Id("CrippleID", "CrippleName", Named::Cripple),
                                 Kept("Tall"),
                                 Kept("Weight"),
                                 Id("MarryID", "MarryName", Named::Marriage),
                                 Kept("Brother"),
                                 Kept("StudyBrother"),
                                 Kept("NickName")};

const Steps TeacherSteps{
    Id("TeacherTypeID", "TeacherTypeName", Named::TeacherType),
    Id("SubjectGroupID", "SubjectGroupName", Named::SubjectGroup),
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
const Steps GraduateSteps{Kept("DegreeName"), Kept("MajorName"), Kept("MinorName")};
// The course year is stored as sent, in the Buddhist era.
const Steps KnowledgeSteps{Kept("Course"), Kept("CourseYear")};

using Texts = QHash<QString, QString>;

template <typename Record>
Texts TextsOf(const Record& record)
{
    Texts texts;
    for (const TextField<Record>& field : Record::Texts())
        texts.insert(field.Name, record.*field.Member);
    return texts;
}

QString KeyOf(DataModule& dm, const NamedList& from, const QString& name, const Value& parent)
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
        const QString key = KeyOf(dm, *step.From, text, step.Parent.isEmpty() ? Value() : row[step.Parent]);
        if (!key.isEmpty())
            row.Set(step.Column, key);
        break;
    }
    }
}

/// Runs a write whose failure does no harm: the column keeps its own value, and the user may type it.
template <typename Write>
void Guarded(const Write& write)
{
    try {
        write();
    } catch (const Error&) {
        // Passed over: the column keeps its value.
    }
}

void Fill(DataModule& dm, DataSet& row, const Steps& steps, const Texts& texts)
{
    for (const Step& step : steps) {
        if (step.Guarded)
            Guarded([&] { Write(dm, row, step, texts.value(step.Source)); });
        else
            Write(dm, row, step, texts.value(step.Source));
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
void FillLast(DataModule& dm, DataSet* row, const std::vector<Item>& items, const NamedList& from, const QString& kind,
              const Steps& steps)
{
    if (!row || items.empty())
        return;
    const Texts texts = TextsOf(items.back());
    const QString key = KeyOf(dm, from, texts.value(kind), {});
    if (key.isEmpty())
        return;
    Begin(*row);
    // The row stays even without one of its values.
    Guarded([&] { row->Set(from.Key, key); });
    for (const Step& step : steps)
        Guarded([&] { Write(dm, *row, step, texts.value(step.Source)); });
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
    FillLast(dm, rows.Graduate, person.Teacher->Graduates, Named::Graduate, "GraduateName", GraduateSteps);
    FillLast(dm, rows.Knowledge, person.Teacher->Knowledges, Named::Knowledge, "KnowledgeName", KnowledgeSteps);
}

} // namespace pelorin
