#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <compare>
#include <concepts>
#include <optional>
#include <variant>

namespace pelorin {

/// What a database cell holds. NULL, the default, is apart from 0 and from the empty text.
class Value {
public:
    enum class Kind { Null, Integer, Float, Text, Date, Blob };

    Value() = default;
    Value(std::integral auto number) : Content_(qint64(number)) {}
    Value(double number) : Content_(number) {}
    Value(QString text) : Content_(std::move(text)) {}
    Value(const char* text) : Content_(QString::fromUtf8(text)) {}
    Value(QByteArray bytes) : Content_(std::move(bytes)) {}
    /// An invalid date is NULL.
    Value(QDate date);
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {
    }

    Kind Type() const { return Kind(Content_.index()); }
    bool IsNull() const { return Type() == Kind::Null; }
    bool IsNumber() const { return Type() == Kind::Integer || Type() == Kind::Float; }

    // NULL, and whatever does not convert, reads as 0, the empty text or the invalid date.
    int AsInt() const { return int(AsInt64()); }
    qint64 AsInt64() const;
    double AsFloat() const;
    /// Numbers in their shortest form ("2.5", "3"), dates as YYYY-MM-DD.
    QString AsString() const;
    /// Appends the value as AsString gives it, without a text of its own for a whole number: for keys built row
    /// after row.
    void AppendTo(QString& text) const;
    QDate AsDate() const;
    QByteArray AsBytes() const;

    std::optional<int> OptionalInt() const { return IsNull() ? std::nullopt : std::optional(AsInt()); }
    std::optional<double> OptionalFloat() const { return IsNull() ? std::nullopt : std::optional(AsFloat()); }

    /// NULL equals NULL and comes first; 3 equals 3.0; texts compare by code unit.
    friend std::partial_ordering operator<=>(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b) { return a <=> b == 0; }

private:
    std::variant<std::monostate, qint64, double, QString, QDate, QByteArray> Content_;
};

inline const Value Null;

size_t qHash(const Value& value, size_t seed = 0);

} // namespace pelorin
