#include "platform/data/Value.h"

#include <QHash>
#include <charconv>
#include <cmath>

namespace pelorin {

Value::Value(QDate date)
{
    if (date.isValid())
        Content_ = date;
}

qint64 Value::AsInt64() const
{
    return Type() == Kind::Integer ? std::get<qint64>(Content_) : std::llround(AsFloat());
}

double Value::AsFloat() const
{
    switch (Type()) {
    case Kind::Integer: return double(std::get<qint64>(Content_));
    case Kind::Float: return std::get<double>(Content_);
    case Kind::Text: return std::get<QString>(Content_).toDouble();
    default: return 0;
    }
}

QString Value::AsString() const
{
    switch (Type()) {
    case Kind::Integer: return QString::number(std::get<qint64>(Content_));
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 reads "0.3".
    case Kind::Float: return QString::number(std::get<double>(Content_), 'g', 15);
    case Kind::Text: return std::get<QString>(Content_);
    case Kind::Date: return std::get<QDate>(Content_).toString(Qt::ISODate);
    default: return {};
    }
}

void Value::AppendTo(QString& text) const
{
    if (Type() != Kind::Integer) {
        text += AsString();
        return;
    }
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, std::get<qint64>(Content_)).ptr;
    text += QLatin1StringView(digits, end - digits);
}

QDate Value::AsDate() const
{
    return Type() == Kind::Date ? std::get<QDate>(Content_) : QDate::fromString(AsString(), Qt::ISODate);
}

QByteArray Value::AsBytes() const
{
    return Type() == Kind::Blob ? std::get<QByteArray>(Content_) : AsString().toUtf8();
}

std::partial_ordering operator<=>(const Value& a, const Value& b)
{
    using enum Value::Kind;
    if (a.Type() != b.Type())
        return a.IsNumber() && b.IsNumber() ? a.AsFloat() <=> b.AsFloat() : a.Type() <=> b.Type();
    switch (a.Type()) {
    case Integer: return a.AsInt64() <=> b.AsInt64();
    case Float: return a.AsFloat() <=> b.AsFloat();
    case Text: return std::get<QString>(a.Content_).compare(std::get<QString>(b.Content_)) <=> 0;
    case Date: return a.AsDate().toJulianDay() <=> b.AsDate().toJulianDay();
    case Blob: return a.AsBytes().compare(b.AsBytes()) <=> 0;
    default: return std::partial_ordering::equivalent;
    }
}

size_t qHash(const Value& value, size_t seed)
{
    return value.IsNumber() ? ::qHash(value.AsFloat(), seed) : ::qHash(value.AsString(), seed);
}

} // namespace pelorin
