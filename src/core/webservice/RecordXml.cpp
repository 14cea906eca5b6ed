#include "core/webservice/RecordXml.h"

namespace pelorin {

namespace {

const QString RecordsPrefix = "NS2";

template <typename Record>
constexpr const char* TypeName = nullptr;
template <>
constexpr const char* TypeName<PersonStruct> = "TPersonStruct";
template <>
constexpr const char* TypeName<AddressStruct> = "TAddressStruct";
template <>
constexpr const char* TypeName<StudentStruct> = "TStudentStruct";
template <>
constexpr const char* TypeName<TranscriptStruct> = "TTranscriptStruct";
template <>
constexpr const char* TypeName<TeacherStruct> = "TTeacherStruct";
template <>
constexpr const char* TypeName<GraduateStruct> = "TGraduateStruct";
template <>
constexpr const char* TypeName<KnowledgeStruct> = "TKnowledgeStruct";

template <typename Record>
QString QualifiedType()
{
    return RecordsPrefix + ":" + TypeName<Record>;
}

// Writing ------------------------------------------------------------------------------------------------------

// What follows the texts of a record; the records without parts have nothing.
template <typename Record>
void WriteParts(SoapRequest&, const Record&)
{
}
void WriteParts(SoapRequest& request, const StudentStruct& student);
void WriteParts(SoapRequest& request, const TeacherStruct& teacher);
void WriteParts(SoapRequest& request, const PersonStruct& person);

template <typename Record>
void WriteRecord(SoapRequest& request, const QString& name, const Record& record)
{
    request.BeginRecord(name, QualifiedType<Record>());
    for (const TextField<Record>& field : Record::Texts())
        request.Text(field.Name, record.*field.Member);
    WriteParts(request, record);
    request.End();
}

template <typename Record>
void WriteArray(SoapRequest& request, const QString& name, const std::vector<Record>& items)
{
    request.BeginArray(name, QualifiedType<Record>(), qsizetype(items.size()));
    for (const Record& item : items)
        WriteRecord(request, "item", item);
    request.End();
}

template <typename Record>
void WritePart(SoapRequest& request, const QString& name, const std::optional<Record>& part)
{
    if (part)
        WriteRecord(request, name, *part);
}

void WriteParts(SoapRequest& request, const StudentStruct& student)
{
    WriteArray(request, "Transcript", student.Transcript);
}

void WriteParts(SoapRequest& request, const TeacherStruct& teacher)
{
    WriteArray(request, "Graduates", teacher.Graduates);
    WriteArray(request, "Knowledges", teacher.Knowledges);
}

void WriteParts(SoapRequest& request, const PersonStruct& person)
{
    request.Bytes("Picture", person.Picture);
    WritePart(request, "Address", person.Address);
    WritePart(request, "Student", person.Student);
    WritePart(request, "Teacher", person.Teacher);
}

// Reading ------------------------------------------------------------------------------------------------------

QString TextOf(const SoapReply& reply, const XmlNode& node)
{
    const XmlNode& value = reply.Resolve(node);
    return value.Nil ? QString() : value.Text;
}

QByteArray BytesOf(const SoapReply& reply, const XmlNode& node)
{
    QByteArray text = TextOf(reply, node).toLatin1();
    text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// The children of a record that are not among its texts; the records without parts have none.
template <typename Record>
void ReadPart(const SoapReply&, const XmlNode&, Record&)
{
}
void ReadPart(const SoapReply& reply, const XmlNode& child, StudentStruct& student);
void ReadPart(const SoapReply& reply, const XmlNode& child, TeacherStruct& teacher);
void ReadPart(const SoapReply& reply, const XmlNode& child, PersonStruct& person);

template <typename Record>
std::optional<Record> ReadRecord(const SoapReply& reply, const XmlNode& node)
{
    const XmlNode& value = reply.Resolve(node);
    if (value.Nil)
        return std::nullopt;
    Record record;
    const auto texts = Record::Texts();
    for (const XmlNode& child : value.Children) {
        const auto field = std::ranges::find_if(texts, [&](const auto& text) { return child.Name == text.Name; });
        if (field != texts.end())
            record.*field->Member = TextOf(reply, child);
        else
            ReadPart(reply, child, record);
    }
    return record;
}

template <typename Record>
std::vector<Record> ReadArray(const SoapReply& reply, const XmlNode& node)
{
    std::vector<Record> items;
    const XmlNode& value = reply.Resolve(node);
    if (!value.Nil)
        for (const XmlNode& child : value.Children)
            if (std::optional<Record> item = ReadRecord<Record>(reply, child))
                items.push_back(std::move(*item));
    return items;
}

void ReadPart(const SoapReply& reply, const XmlNode& child, StudentStruct& student)
{
    if (child.Name == "Transcript")
        student.Transcript = ReadArray<TranscriptStruct>(reply, child);
}

void ReadPart(const SoapReply& reply, const XmlNode& child, TeacherStruct& teacher)
{
    if (child.Name == "Graduates")
        teacher.Graduates = ReadArray<GraduateStruct>(reply, child);
    else if (child.Name == "Knowledges")
        teacher.Knowledges = ReadArray<KnowledgeStruct>(reply, child);
}

void ReadPart(const SoapReply& reply, const XmlNode& child, PersonStruct& person)
{
    if (child.Name == "Picture")
        person.Picture = BytesOf(reply, child);
    else if (child.Name == "Address")
        person.Address = ReadRecord<AddressStruct>(reply, child);
    else if (child.Name == "Student")
        person.Student = ReadRecord<StudentStruct>(reply, child);
    else if (child.Name == "Teacher")
        person.Teacher = ReadRecord<TeacherStruct>(reply, child);
}

} // namespace

std::vector<std::pair<QString, QString>> RecordPrefixes()
{
    return {{RecordsPrefix, RecordsNamespace}};
}

void WritePerson(SoapRequest& request, const QString& name, const PersonStruct& person)
{
    WriteRecord(request, name, person);
}

std::optional<PersonStruct> ReadPerson(const SoapReply& reply, const XmlNode& node)
{
    return ReadRecord<PersonStruct>(reply, node);
}

std::vector<PersonStruct> ReadPersons(const SoapReply& reply, const XmlNode& node)
{
    return ReadArray<PersonStruct>(reply, node);
}

} // namespace pelorin
