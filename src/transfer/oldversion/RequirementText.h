#pragma once

#include <QByteArray>
#include <QString>

namespace pelorin {

/// Before version 17 a curriculum kept its requirements and its grading as two plain texts; now they are one document.
constexpr int RequirementDocumentSince = 17;

/// A text as RTF escapes of its Thai code page bytes: a line feed is a paragraph break, a carriage return is dropped,
/// and every other byte is written as \'hh.
QByteArray EscapeForRtf(const QByteArray& windows874);

/// The one rich-text document in which the program keeps a curriculum's graduation requirements, made from the two
/// plain texts of a version before 17: each under a bold heading, in EucrosiaUPC at 10 points.
QString RequirementDocument(const QString& requirements, const QString& grading);

} // namespace pelorin
