/*
 * Turns person records into elements of a SoapRequest, and elements of a SoapReply back into
 * records. Both directions take the text members from the table that Record::Texts() gives, and
 * leave pictures, nested records and lists to the WriteParts and ReadPart overloads, which come
 * back to the shared templates for each nested record. Reading passes one Reading through the
 * whole descent: it resolves references and counts what they bring in, so a reply over a limit
 * stops with an exception.
 */
#include "core/webservice/RecordXml.h"

#include "core/webservice/ReplyLimits.h"
#include "core/webservice/WebServiceError.h"

namespace pelorin {

namespace {

// The writer takes the type names as plain attribute values and does not see the prefix in them,
// so it has to be declared on the request through RecordPrefixes().
const QString RecordsPrefix = "NS2";

// Each record type that is written needs its own specialization: the null here compiles and would
// leave the type name empty.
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

// For PersonStruct this gives "NS2:TPersonStruct".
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
// These must stand ahead of WriteRecord. Its call looks up names in the unnamed namespace only
// where the template is defined, so an overload declared later would be ignored and the empty
// template above chosen, without an error.
void WriteParts(SoapRequest& request, const StudentStruct& student);
void WriteParts(SoapRequest& request, const TeacherStruct& teacher);
void WriteParts(SoapRequest& request, const PersonStruct& person);

// Writes the texts in table order and then the parts. WriteParts may come back here for a nested
// record, so BeginRecord and End must stay paired.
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
    // The size is announced before the items: three results give "NS2:TTranscriptStruct[3]", and
    // an empty list still writes its element, with [0].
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
    // Written even when there is no picture, as an empty element; the three parts below are left
    // out when absent.
    request.Bytes("Picture", person.Picture);
    WritePart(request, "Address", person.Address);
    WritePart(request, "Student", person.Student);
    WritePart(request, "Teacher", person.Teacher);
}

// Reading ------------------------------------------------------------------------------------------------------

WebServiceError TooMuch(const QString& what)
{
    return WebServiceError(WebServiceError::Kind::Reply,
                           "คำตอบของบริการเว็บมีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ จึงไม่อ่านคำตอบนี้: " + what);
}

/// One reply being read, and what reading it has taken so far. References let a short reply name one record any
/// number of times, and each time is a copy: the counts bound the copies, not the bytes.
class Reading {
public:
    explicit Reading(const SoapReply& reply) : Reply_(reply) {}

    // Goes ahead of each look at a node's text, children or nil mark, since a referring element
    // has its content elsewhere. A chain of references counts once here; SoapReply bounds its
    // length.
    const XmlNode& Resolve(const XmlNode& node)
    {
        if (!node.Href.isEmpty() && ++References_ > MaxReplyReferences)
            throw TooMuch(QString("มีการอ้างถึงข้อมูลอื่นเกิน %L1 ครั้ง").arg(MaxReplyReferences));
        return Reply_.Resolve(node);
    }

    void CountRecord()
    {
        if (++Records_ > MaxReplyRecords)
            throw TooMuch(QString("มีระเบียนเกิน %L1 ระเบียน").arg(MaxReplyRecords));
    }

    // Checks the single picture before adding it, so the sum grows by at most MaxPictureBytes
    // before it is compared and cannot overflow.
    void CountPicture(qsizetype bytes)
    {
        if (bytes > MaxPictureBytes)
            throw TooMuch(QString("รูปของบุคคลใหญ่เกิน %L1 กิโลไบต์").arg(MaxPictureBytes / 1024));
        PictureBytes_ += bytes;
        if (PictureBytes_ > MaxReplyPictureBytes)
            throw TooMuch(QString("รูปทั้งหมดรวมกันใหญ่เกิน %1 เมกะไบต์").arg(MaxReplyPictureBytes / (1024 * 1024)));
    }

private:
    // Held by reference: the reply must outlive the Reading, which lives only for one ReadPerson
    // or ReadPersons call.
    const SoapReply& Reply_;
    int References_ = 0;
    int Records_ = 0;
    qsizetype PictureBytes_ = 0;
};

QString TextOf(Reading& reading, const XmlNode& node)
{
    const XmlNode& value = reading.Resolve(node);
    return value.Nil ? QString() : value.Text;
}

QByteArray BytesOf(Reading& reading, const XmlNode& node)
{
    QByteArray text = TextOf(reading, node).toLatin1();
    // Base64 is often broken into lines. The strict decoding below would refuse the white space,
    // and the size estimate would count it.
    text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Counted before it is decoded: four characters of base64 are three bytes.
    reading.CountPicture(text.size() / 4 * 3);
    // Without the abort option the decoder skips characters it does not know and returns bytes
    // that are no picture.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// The children of a record that are not among its texts; the records without parts have none.
template <typename Record>
void ReadPart(Reading&, const XmlNode&, Record&)
{
}
// Declared ahead of ReadRecord for the same reason as WriteParts: otherwise the empty template
// would take these children and drop them.
void ReadPart(Reading& reading, const XmlNode& child, StudentStruct& student);
void ReadPart(Reading& reading, const XmlNode& child, TeacherStruct& teacher);
void ReadPart(Reading& reading, const XmlNode& child, PersonStruct& person);

// Reads the node, or what it refers to, as one record. References cannot make this recurse without
// end, even in a circle, because the descent follows the record types: person, student,
// transcript, and then only texts.
template <typename Record>
std::optional<Record> ReadRecord(Reading& reading, const XmlNode& node)
{
    const XmlNode& value = reading.Resolve(node);
    if (value.Nil)
        return std::nullopt;
    // Counted after the nil test, so nil elements cost nothing, and before the record is filled.
    reading.CountRecord();
    Record record;
    const auto texts = Record::Texts();
    for (const XmlNode& child : value.Children) {
        // Matches the name of the child itself, not of the element it may refer to, which can be
        // called anything. Order and namespace do not matter, a text that is not sent stays null,
        // and of two children with one name the last wins.
        const auto field = std::ranges::find_if(texts, [&](const auto& text) { return child.Name == text.Name; });
        if (field != texts.end())
            record.*field->Member = TextOf(reading, child);
        else
            ReadPart(reading, child, record);
    }
    return record;
}

// Takes every child as an item, whatever its name.
template <typename Record>
std::vector<Record> ReadArray(Reading& reading, const XmlNode& node)
{
    std::vector<Record> items;
    const XmlNode& value = reading.Resolve(node);
    if (!value.Nil)
        for (const XmlNode& child : value.Children)
            if (std::optional<Record> item = ReadRecord<Record>(reading, child))
                items.push_back(std::move(*item));
    return items;
}

void ReadPart(Reading& reading, const XmlNode& child, StudentStruct& student)
{
    if (child.Name == "Transcript")
        student.Transcript = ReadArray<TranscriptStruct>(reading, child);
}

void ReadPart(Reading& reading, const XmlNode& child, TeacherStruct& teacher)
{
    if (child.Name == "Graduates")
        teacher.Graduates = ReadArray<GraduateStruct>(reading, child);
    else if (child.Name == "Knowledges")
        teacher.Knowledges = ReadArray<KnowledgeStruct>(reading, child);
}

void ReadPart(Reading& reading, const XmlNode& child, PersonStruct& person)
{
    if (child.Name == "Picture")
        person.Picture = BytesOf(reading, child);
    else if (child.Name == "Address")
        person.Address = ReadRecord<AddressStruct>(reading, child);
    else if (child.Name == "Student")
        person.Student = ReadRecord<StudentStruct>(reading, child);
    else if (child.Name == "Teacher")
        person.Teacher = ReadRecord<TeacherStruct>(reading, child);
}

} // namespace

// To be given to the constructor of a SoapRequest that WritePerson will write to.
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
    Reading reading(reply);
    return ReadRecord<PersonStruct>(reading, node);
}

// One Reading serves the whole list, so the limits apply to all its persons together, not to each.
std::vector<PersonStruct> ReadPersons(const SoapReply& reply, const XmlNode& node)
{
    Reading reading(reply);
    return ReadArray<PersonStruct>(reading, node);
}

} // namespace pelorin
