/*
 * Builds SOAP 1.1 requests and parses replies into a tree of XmlNode. A SoapRequest opens the
 * envelope in its constructor, takes parameters in the order of the calls, and is closed by
 * Finish. SoapReply::Parse bounds the size and the attributes before the parser runs, reads the
 * tree, indexes its ids, and then either throws the service's fault or finds the result. The index
 * and the result are pointers into the tree that the reply owns, so nodes must not be used after
 * the reply is gone.
 */
#include "core/webservice/SoapMessage.h"

#include "core/webservice/ReplyLimits.h"
#include "core/webservice/WebServiceError.h"

#include <QXmlStreamReader>

namespace pelorin {

namespace {

// Parse compares this exactly, so an envelope of SOAP 1.2, which has another namespace, is
// refused.
const QString EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const QString EncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
const QString SchemaNamespace = "http://www.w3.org/2001/XMLSchema";
const QString InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Deeper than any record of ours goes; a reply nested further is nonsense, and reading it must not exhaust the stack.
constexpr int MaxDepth = 64;
// A reference to a reference is legal; a longer chain than this is a loop.
constexpr int MaxReferences = 16;

WebServiceError Unreadable(const QString& why)
{
    return WebServiceError(WebServiceError::Kind::Reply, "คำตอบของบริการเว็บอ่านไม่ได้: " + why);
}

/// What the parser stopped at, in Thai, with its own words after them where they say more.
WebServiceError NotXml(const QXmlStreamReader& reader)
{
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return Unreadable(QString("คำตอบจบลงก่อนครบ (บรรทัด %1) เช่นเมื่อความยาวที่บริการเว็บบอกไว้ไม่ตรงกับที่ส่งมา: "
                                  "ลองอีกครั้ง หากยังเป็นเช่นนี้ให้แจ้งผู้ดูแลเครื่องแม่ข่าย")
                              .arg(reader.lineNumber()));
    return Unreadable(QString("ไม่ใช่ XML ที่ถูกต้อง (บรรทัด %1: %2)").arg(reader.lineNumber()).arg(reader.errorString()));
}

WebServiceError TooMuch(const QString& what)
{
    return WebServiceError(WebServiceError::Kind::Reply,
                           "คำตอบของบริการเว็บมีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ จึงไม่อ่านคำตอบนี้: " + what);
}

/// Refuses a tag with more attributes than any of ours has, before the parser, which checks each attribute against
/// every other, spends minutes on it. Comments, character data sections and processing instructions are passed over;
/// whatever else is amiss, the parser says.
void CheckAttributeCounts(const QByteArray& body)
{
    // Gives the position just after the end mark, or the end of the body when the mark is missing,
    // which ends the loop below.
    const auto skipTo = [&body](qsizetype from, const char* end) {
        const qsizetype found = body.indexOf(end, from);
        return found < 0 ? body.size() : found + qsizetype(qstrlen(end));
    };
    qsizetype at = 0;
    while ((at = body.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = QByteArrayView(body).sliced(at);
        if (rest.startsWith("<!--")) {
            at = skipTo(at, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = skipTo(at, "]]>");
        } else if (rest.startsWith("<?") || rest.startsWith("<!")) {
            at = skipTo(at, ">");
        } else {
            // Counts the equals signs outside quotes, so namespace declarations count too. In <a
            // href="x=1>2" id='b'> that makes two: the = and > inside the quotes are text and
            // neither count nor end the tag.
            int attributes = 0;
            char quote = 0;
            for (++at; at < body.size(); ++at) {
                const char c = body[at];
                if (quote) {
                    // Only the character that opened the value closes it; an apostrophe between
                    // double quotes is text.
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > MaxElementAttributes)
                        throw TooMuch(QString("มีส่วนที่มีคุณสมบัติเกิน %1 รายการ").arg(MaxElementAttributes));
                } else if (c == '>') {
                    break;
                }
            }
        }
    }
}

// XML 1.0 cannot carry most control characters at all, not even escaped; a stray one in an old record would make
// every send of it fail at the service.
QString XmlText(const QString& text)
{
    // Works on UTF-16 units. Surrogates pass, so characters beyond the first plane stay whole.
    // Forbidden characters are dropped without notice: A, U+0001, B is sent as AB.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                clean += c;
    return clean;
}

// Expects the reader on a start tag and returns with it on the matching end tag. `elements` is
// shared by the whole descent and counts the entire reply, while `depth` is that of this branch,
// with the envelope at 0.
XmlNode ReadElement(QXmlStreamReader& reader, int depth, int& elements)
{
    if (depth > MaxDepth)
        throw Unreadable("ชั้นของข้อมูลลึกเกินไป");
    if (++elements > MaxReplyElements)
        throw TooMuch(QString("มีส่วนของข้อมูลเกิน %L1 ส่วน").arg(MaxReplyElements));
    XmlNode node;
    node.Name = reader.name().toString();
    node.NamespaceUri = reader.namespaceUri().toString();
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        // id and href count only without a namespace, and nil only in the schema instance
        // namespace; other attributes are ignored.
        if (attribute.namespaceUri().isEmpty() && attribute.name() == u"id")
            node.Id = attribute.value().toString();
        else if (attribute.namespaceUri().isEmpty() && attribute.name() == u"href")
            node.Href = attribute.value().toString();
        else if (attribute.namespaceUri() == InstanceNamespace && attribute.name() == u"nil")
            node.Nil = attribute.value() == u"true" || attribute.value() == u"1";
    }
    // Ends at this element's end tag or by an exception: a body that is cut short comes as
    // Invalid.
    for (;;) {
        switch (reader.readNext()) {
        // The nested call consumes the child's end tag, so an EndElement seen here belongs to this
        // node.
        case QXmlStreamReader::StartElement: node.Children.push_back(ReadElement(reader, depth + 1, elements)); break;
        // Text may arrive in several pieces, for instance around a comment or a child, and is
        // joined.
        case QXmlStreamReader::Characters: node.Text += reader.text(); break;
        case QXmlStreamReader::EndElement: return node;
        case QXmlStreamReader::Invalid: throw NotXml(reader);
        default: break;
        }
    }
}

// Must run on the finished tree, since adding children can move nodes and leave the pointers
// dangling. When an id occurs twice, the first in document order is kept.
void IndexIds(const XmlNode& node, QHash<QString, const XmlNode*>& ids)
{
    if (!node.Id.isEmpty() && !ids.contains(node.Id))
        ids.insert(node.Id, &node);
    for (const XmlNode& child : node.Children)
        IndexIds(child, ids);
}

// The first element that is not a multi-reference value: those may stand beside the element they belong to.
const XmlNode* FirstEntry(const XmlNode& parent)
{
    for (const XmlNode& child : parent.Children)
        if (child.Id.isEmpty())
            return &child;
    return nullptr;
}

} // namespace

// Looks at direct children only and compares the local name; a caller that cares about the
// namespace checks it itself.
const XmlNode* XmlNode::Child(const QString& name) const
{
    for (const XmlNode& child : Children)
        if (child.Name == name)
            return &child;
    return nullptr;
}

// Leaves the envelope, its body and the operation open, so that what is written next becomes a
// parameter of the operation.
SoapRequest::SoapRequest(const QString& interfaceNamespace, const QString& operation,
                         const std::vector<std::pair<QString, QString>>& prefixes)
    : Action_(interfaceNamespace + "#" + operation), Writer_(&Body_)
{
    Writer_.writeStartDocument();
    // Declarations made before the first element land on the envelope. They are needed up front
    // because values such as "xsd:string" are plain text to the writer, which would not declare
    // their prefixes.
    Writer_.writeNamespace(EnvelopeNamespace, "SOAP-ENV");
    Writer_.writeNamespace(SchemaNamespace, "xsd");
    Writer_.writeNamespace(InstanceNamespace, "xsi");
    Writer_.writeNamespace(EncodingNamespace, "SOAP-ENC");
    Writer_.writeNamespace(interfaceNamespace, "NS1");
    for (const auto& [prefix, uri] : prefixes)
        Writer_.writeNamespace(uri, prefix);
    Writer_.writeStartElement(EnvelopeNamespace, "Envelope");
    Writer_.writeStartElement(EnvelopeNamespace, "Body");
    // Has to follow the start of Body directly: attributes can be written only until the element
    // gets content.
    Writer_.writeAttribute(EnvelopeNamespace, "encodingStyle", EncodingNamespace);
    Writer_.writeStartElement(interfaceNamespace, operation);
}

// An empty value still gives an element, without content. The writer escapes markup characters
// itself.
void SoapRequest::Text(const QString& name, const QString& value)
{
    Writer_.writeStartElement(name);
    Writer_.writeAttribute(InstanceNamespace, "type", "xsd:string");
    Writer_.writeCharacters(XmlText(value));
    Writer_.writeEndElement();
}

// No XmlText is needed, as base64 holds only plain letters, digits and a few signs. One byte "A"
// travels as "QQ==".
void SoapRequest::Bytes(const QString& name, const QByteArray& value)
{
    Writer_.writeStartElement(name);
    Writer_.writeAttribute(InstanceNamespace, "type", "xsd:base64Binary");
    Writer_.writeCharacters(QString::fromLatin1(value.toBase64()));
    Writer_.writeEndElement();
}

// Leaves the element open: the caller writes the members and then calls End. The prefix in `type`
// must be among those given to the constructor.
void SoapRequest::BeginRecord(const QString& name, const QString& type)
{
    Writer_.writeStartElement(name);
    Writer_.writeAttribute(InstanceNamespace, "type", type);
}

// `count` is written as given, so exactly that many items must follow before End.
void SoapRequest::BeginArray(const QString& name, const QString& itemType, qsizetype count)
{
    Writer_.writeStartElement(name);
    Writer_.writeAttribute(InstanceNamespace, "type", "SOAP-ENC:Array");
    Writer_.writeAttribute(EncodingNamespace, "arrayType", QString("%1[%2]").arg(itemType).arg(count));
}

// Closes the innermost open element, so calls must balance BeginRecord and BeginArray; one too
// many would close the operation.
void SoapRequest::End()
{
    Writer_.writeEndElement();
}

// Closes whatever is still open, the operation, Body and Envelope, so it has to be the last call
// on the request.
QByteArray SoapRequest::Finish()
{
    Writer_.writeEndDocument();
    return Body_;
}

SoapReply SoapReply::Parse(const QByteArray& body)
{
    if (body.size() > MaxReplyBytes)
        throw TooMuch(QString("ยาวเกิน %1 เมกะไบต์").arg(MaxReplyBytes / (1024 * 1024)));
    CheckAttributeCounts(body);
    QXmlStreamReader reader(body);
    SoapReply reply;
    int elements = 0;
    // Stops once the root element is complete; what follows it is not parsed.
    while (!reply.Envelope_) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            reply.Envelope_ = std::make_unique<XmlNode>(ReadElement(reader, 0, elements));
            break;
        // A SOAP message may not declare a document type; refusing it also keeps entity expansion out.
        case QXmlStreamReader::DTD: throw Unreadable("มีการประกาศ DTD");
        case QXmlStreamReader::Invalid: throw NotXml(reader);
        default: break;
        }
    }

    const XmlNode& envelope = *reply.Envelope_;
    const XmlNode* soapBody = envelope.Child("Body");
    // Child has matched the local name only, so the namespace of Body is checked here.
    if (envelope.Name != "Envelope" || envelope.NamespaceUri != EnvelopeNamespace || !soapBody ||
        soapBody->NamespaceUri != EnvelopeNamespace)
        throw Unreadable("ไม่ใช่ซองข้อความ SOAP 1.1");
    IndexIds(envelope, reply.Ids_);

    const XmlNode* entry = FirstEntry(*soapBody);
    // Tested before any result is looked for. The namespace keeps an ordinary element that happens
    // to be called Fault from being taken for one.
    if (entry && entry->Name == "Fault" && entry->NamespaceUri == EnvelopeNamespace) {
        const XmlNode* code = entry->Child("faultcode");
        const XmlNode* text = entry->Child("faultstring");
        QString message = text ? text->Text.trimmed() : QString();
        if (message.isEmpty())
            message = "บริการเว็บปฏิเสธคำขอโดยไม่ระบุสาเหตุ";
        throw WebServiceError(WebServiceError::Kind::Fault, message, code ? code->Text.trimmed() : QString());
    }
    if (!entry)
        throw Unreadable("ไม่มีคำตอบของคำสั่ง");
    const XmlNode& response = reply.Resolve(*entry);
    // The result is preferably the element called "return"; otherwise the first one without an id
    // is taken, whatever its name.
    reply.Result_ = response.Child("return");
    if (!reply.Result_)
        reply.Result_ = FirstEntry(response);
    if (!reply.Result_)
        throw Unreadable("ไม่มีผลลัพธ์ในคำตอบ");
    // Callers of the result thus get the element with the content, not one that refers to it.
    reply.Result_ = &reply.Resolve(*reply.Result_);
    return reply;
}

// Follows references until an element has none; a node without href comes back as itself. Sixteen
// steps are allowed and a seventeenth throws, which is how two elements that refer to each other
// end.
const XmlNode& SoapReply::Resolve(const XmlNode& node) const
{
    const XmlNode* current = &node;
    for (int step = 0; !current->Href.isEmpty(); ++step) {
        if (step == MaxReferences)
            throw Unreadable("การอ้างอิง " + node.Href + " วนเป็นวง");
        // Only references within the reply are followed: "#1" looks up the id "1". Any other form,
        // like an unknown id, gives null and throws below.
        const XmlNode* target = current->Href.startsWith('#') ? Ids_.value(current->Href.mid(1)) : nullptr;
        if (!target)
            throw Unreadable("ไม่พบข้อมูลที่อ้างถึง " + current->Href);
        current = target;
    }
    return *current;
}

} // namespace pelorin
