#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamWriter>
#include <memory>
#include <utility>
#include <vector>

// SOAP 1.1 messages in the remote-procedure-call style with the SOAP encoding: an operation element in the
// interface's namespace, unqualified parameter elements typed by xsi:type, the result in the element "return".

namespace pelorin {

/// A call being written. Parameters are written in the order the operation declares them.
class SoapRequest {
public:
    /// `prefixes` are declared on the envelope, for the xsi:type values of records.
    SoapRequest(const QString& interfaceNamespace, const QString& operation,
                const std::vector<std::pair<QString, QString>>& prefixes = {});

    /// The SOAPAction header: the interface's namespace, "#" and the operation.
    const QString& Action() const { return Action_; }

    void Text(const QString& name, const QString& value);
    /// base64Binary.
    void Bytes(const QString& name, const QByteArray& value);
    /// A record, typed "prefix:TypeName"; close it with End().
    void BeginRecord(const QString& name, const QString& type);
    /// An encoded array of `count` items of the record type; its items are records named "item".
    void BeginArray(const QString& name, const QString& itemType, qsizetype count);
    void End();

    /// Closes the envelope and gives the UTF-8 bytes to post.
    QByteArray Finish();

private:
    QString Action_;
    QByteArray Body_;
    QXmlStreamWriter Writer_;
};

/// One element of a reply, as read: no DTD, no entity beyond XML's own.
struct XmlNode {
    QString Name;
    QString NamespaceUri;
    /// The element's own character data, joined.
    QString Text;
    /// The id that a multi-reference points at, and the "#id" of an element that points.
    QString Id, Href;
    /// xsi:nil was true.
    bool Nil = false;
    std::vector<XmlNode> Children;

    /// The first child of that local name, or null.
    const XmlNode* Child(const QString& name) const;
};

/// The answer to a call. Parsing throws WebServiceError: a fault as Kind::Fault with its faultstring, anything that
/// is not an envelope with a result as Kind::Reply.
class SoapReply {
public:
    static SoapReply Parse(const QByteArray& body);

    /// The result element of the operation, with its reference followed.
    const XmlNode& Result() const { return *Result_; }
    /// The element itself, or the one its href names (anywhere in the envelope). Throws for a dangling or circular
    /// reference.
    const XmlNode& Resolve(const XmlNode& node) const;

private:
    SoapReply() = default;

    std::unique_ptr<XmlNode> Envelope_;
    QHash<QString, const XmlNode*> Ids_;
    const XmlNode* Result_ = nullptr;
};

} // namespace pelorin
