/*
 * Converts a cell's value from the kind it holds to the one asked for, and gives values an order
 * and a hash. Whole-number reads of other kinds pass through AsFloat, while dates, bytes and
 * hashes of the remaining kinds pass through AsString.
 */
#include "platform/data/Value.h"

#include <QHash>
#include <charconv>
#include <cmath>

namespace pelorin {

qint64 Value::ConvertedInt64() const
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(AsFloat());
}

double Value::AsFloat() const
{
    switch (Kind_) {
    case Kind::Integer: return double(Number_.Integer);
    case Kind::Float: return Number_.Float;
    case Kind::Text: return Text_.toDouble();
    default: return 0;
    }
}

QString Value::ConvertedString() const
{
    switch (Kind_) {
    case Kind::Integer: return QString::number(Number_.Integer);
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 reads "0.3".
    case Kind::Float: return QString::number(Number_.Float, 'g', 15);
    case Kind::Text: return Text_;
    case Kind::Date: return AsDate().toString(Qt::ISODate);
    default: return {};
    }
}

void Value::AppendTo(QString& text) const
{
    if (Kind_ != Kind::Integer) {
        text += AsString();
        return;
    }
    // The longest qint64, -9223372036854775808, takes 20 characters, so to_chars has room; it
    // writes no terminator, hence the length taken from `end`.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, Number_.Integer).ptr;
    text += QLatin1StringView(digits, end - digits);
}

QDate Value::AsDate() const
{
    return Kind_ == Kind::Date ? QDate::fromJulianDay(Number_.Day) : QDate::fromString(AsString(), Qt::ISODate);
}

QByteArray Value::AsBytes() const
{
    return Kind_ == Kind::Blob ? Bytes_ : AsString().toUtf8();
}

std::partial_ordering operator<=>(const Value& a, const Value& b)
{
    using enum Value::Kind;
    // Other mixed kinds follow the order of Kind's enumerators, so that order matters: Text "9"
    // comes before any Date.
    if (a.Type() != b.Type())
        return a.IsNumber() && b.IsNumber() ? a.AsFloat() <=> b.AsFloat() : a.Type() <=> b.Type();
    switch (a.Type()) {
    case Integer: return a.AsInt64() <=> b.AsInt64();
    case Float: return a.AsFloat() <=> b.AsFloat();
    case Text: return a.Text_.compare(b.Text_) <=> 0;
    case Date: return a.Number_.Day <=> b.Number_.Day;
    case Blob: return a.Bytes_.compare(b.Bytes_) <=> 0;
    default: return std::partial_ordering::equivalent;
    }
}

size_t qHash(const Value& value, size_t seed)
{
    // Integer 3 equals Float 3.0, so both must hash as the same double.
    return value.IsNumber() ? ::qHash(value.AsFloat(), seed) : ::qHash(value.AsString(), seed);
}

} // namespace pelorin
