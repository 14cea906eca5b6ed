#pragma once

#include <QByteArray>
#include <QStringList>

namespace pelorin {

/// A line per element of `xml`: indented by depth, then the element's name, its attributes other than namespace
/// declarations, and " = text" when it holds text. The namespaces of SOAP and XML Schema show as env:, enc:, xsd:
/// and xsi: whatever prefixes the document used, also inside QName values; other namespaces show as {uri}.
/// A document that does not read gives "unreadable: " and the reader's message.
QStringList XmlOutline(const QByteArray& xml);

} // namespace pelorin
