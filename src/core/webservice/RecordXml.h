#pragma once

#include "core/webservice/Records.h"
#include "core/webservice/SoapMessage.h"

// The person records in the SOAP encoding. Records are written inline; replies may also give them, their parts
// and the items of their lists by reference (href and id), and any of them as nil.

namespace pelorin {

/// The prefixes that a request carrying records declares.
std::vector<std::pair<QString, QString>> RecordPrefixes();

/// Writes `person` as the parameter `name`. An absent part is left out.
void WritePerson(SoapRequest& request, const QString& name, const PersonStruct& person);

/// Reads one person; nothing for a nil element. Elements that no record declares are passed over, and a
/// picture that is not base64 reads as none. A reply beyond the limits of ReplyLimits.h throws WebServiceError.
std::optional<PersonStruct> ReadPerson(const SoapReply& reply, const XmlNode& node);
/// Reads a list of persons in the reply's order; nil items are passed over, and a nil list is empty.
std::vector<PersonStruct> ReadPersons(const SoapReply& reply, const XmlNode& node);

} // namespace pelorin
