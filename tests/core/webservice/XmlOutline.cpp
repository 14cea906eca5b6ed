/*
 * Reads the document once as a stream and builds a line per start tag, adding the text when the
 * element ends. A stack of namespace scopes, one for each open element, gives both the indentation
 * and the meaning of prefixes inside attribute values.
 */
#include "XmlOutline.h"

#include <QHash>
#include <QXmlStreamReader>

namespace pelorin {

namespace {

QString Short(const QString& uri)
{
    static const QHash<QString, QString> known = {
        {"http://schemas.xmlsoap.org/soap/envelope/", "env:"},
        {"http://schemas.xmlsoap.org/soap/encoding/", "enc:"},
        {"http://www.w3.org/2001/XMLSchema", "xsd:"},
        {"http://www.w3.org/2001/XMLSchema-instance", "xsi:"},
    };
    // No namespace gives no mark at all, so a plain UserName shows bare.
    return uri.isEmpty() ? QString() : known.value(uri, "{" + uri + "}");
}

} // namespace

QStringList XmlOutline(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QStringList lines;
    // Starts with one empty scope below the root's, hence the 2 taken off for the indentation: at
    // the root the size is 2, giving no spaces.
    std::vector<QHash<QString, QString>> scopes{{}};
    QString text;
    const auto resolve = [&](const QString& prefix) {
        // Innermost first, so a prefix declared again further in wins.
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
            if (scope->contains(prefix))
                return scope->value(prefix);
        return QString();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QHash<QString, QString> scope;
            for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                scope.insert(declaration.prefix().toString(), declaration.namespaceUri().toString());
            // Pushed before the attributes are read, as they may use prefixes declared on this
            // same element.
            scopes.push_back(scope);
            QString line = QString(int(scopes.size()) - 2, ' ') + Short(reader.namespaceUri().toString()) +
                           reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                QString value = attribute.value().toString();
                const qsizetype colon = value.indexOf(':');
                // Only a declared prefix is replaced; a value with a slash, such as the
                // encodingStyle address, stays as it is.
                if (colon > 0 && !value.contains('/') && !resolve(value.left(colon)).isEmpty())
                    value = Short(resolve(value.left(colon))) + value.mid(colon + 1);
                line += " " + Short(attribute.namespaceUri().toString()) + attribute.name().toString() + "=" + value;
            }
            lines << line;
            text.clear();
            break;
        }
        case QXmlStreamReader::Characters: text += reader.text(); break;
        case QXmlStreamReader::EndElement:
            // Blank text between tags is ignored, but other text is added untrimmed, so a trailing
            // space in a name shows.
            if (!text.trimmed().isEmpty())
                lines.last() += " = " + text;
            text.clear();
            scopes.pop_back();
            break;
        default: break;
        }
    }
    // An error drops the lines gathered so far, so a broken document cannot pass for a short one.
    if (reader.hasError())
        return {"unreadable: " + reader.errorString()};
    return lines;
}

} // namespace pelorin
