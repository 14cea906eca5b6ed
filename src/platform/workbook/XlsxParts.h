#pragma once

// What the files of the .xlsx layer share: their messages, the bounds and checks of a package's parts, the
// relationships between the parts, and the writing of a package. Only the layer's own files include it.

#include "platform/workbook/Xlsx.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace pelorin::xlsx {

// What a workbook may hold once inflated. The offices' lists of a whole school are a few megabytes of XML.
inline constexpr quint64 PartBytes = quint64(128) << 20;
inline constexpr quint64 WorkbookBytes = quint64(256) << 20;

inline constexpr char Main[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char OfficeRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

inline const QString Damaged = "แฟ้ม %1 ไม่ใช่แฟ้ม Excel (.xlsx) ที่อ่านได้ หรือแฟ้มเสียหาย ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่";
inline const QString Refused = "แฟ้ม %1 เสียหาย จึงไม่ได้แก้ไขแฟ้มนี้: %2 ตรวจสอบแฟ้ม หรือเลือกชื่อแฟ้มใหม่";

/// Why a part of the package cannot be taken as it stands; Load says so with the file's name.
struct Beyond {
    QString Reason;
};

/// A number as the messages write it: 1,048,576.
QString Count(qint64 number);
/// A text as it stands in an attribute's value or between tags.
QString Escape(QString text);

QString RowsTooMany();
QString CellsTooMany();
QString SharedTooMany();
/// How many elements named `name`, with a namespace prefix or without, start in `xml`: counted up to one past
/// `most`, on the bytes as they stand, so that a part that holds more than a bound is refused before any of it is
/// held. A text holds no '<' of its own; what comes between the tags is not looked at.
qint64 Starts(QByteArrayView xml, QByteArrayView name, qint64 most);
/// Whether an XML part declares a document type, which no part of a workbook does: a declaration's entities could
/// make a few kilobytes of a part read as gigabytes. The part is read up to its first element only, a piece at a
/// time, so that a large part costs no more than its prolog.
bool DeclaresDocumentType(const QByteArray& part);
/// A part's name that stays inside the package: no folder above it, no root, no drive.
bool Inside(const QString& name);
/// Refuses a sheet's XML that has more rows or cells than the bounds, counted on its bytes before any is held.
void CheckSheetBounds(const QByteArray& bytes, const QString& part);

QString RelationshipsOf(const QString& part);

/// The targets of a relationships part by their id, and the first of a type ending in `type`.
struct Relationships {
    std::map<QString, QString> ById;
    QString OfType(const QString& type) const
    {
        for (const auto& [key, target] : Types)
            if (key.endsWith(type))
                return target;
        return {};
    }
    std::vector<std::pair<QString, QString>> Types;
};

Relationships ReadRelationships(const QByteArray& xml, const QString& owner, const QString& path);

/// The package of these parts, put together in memory. Throws Error, naming `path`.
QByteArray Zipped(const std::vector<std::pair<QString, QByteArray>>& parts, const QString& path);

} // namespace pelorin::xlsx
