#pragma once

// Lets GoogleTest show Qt's and our own values in its failure messages.

#include "platform/data/Value.h"

#include <QDate>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace pelorin {

inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << (value.IsNull() ? "NULL" : value.AsString().toStdString());
}

} // namespace pelorin
