#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <compare>
#include <concepts>
#include <new>
#include <optional>

namespace pelorin {

/// What a database cell holds. NULL, the default, is apart from 0 and from the empty text.
///
/// A transfer copies millions of values row after row, most of them numbers or NULL: those are copied as the bits
/// they are, and only a text or a blob has a copy of its own to look after.
class Value {
public:
    enum class Kind : quint8 { Null, Integer, Float, Text, Date, Blob };

    constexpr Value() noexcept {}
    Value(std::integral auto number) noexcept : Number_{.Integer = qint64(number)}, Kind_(Kind::Integer) {}
    Value(double number) noexcept : Number_{.Float = number}, Kind_(Kind::Float) {}
    Value(QString text) noexcept : Text_(std::move(text)), Kind_(Kind::Text) {}
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(QByteArray bytes) noexcept : Bytes_(std::move(bytes)), Kind_(Kind::Blob) {}
    /// An invalid date is NULL.
    Value(QDate date) noexcept
    {
        if (date.isValid()) {
            Kind_ = Kind::Date;
            Number_.Day = date.toJulianDay();
        }
    }
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {
    }

    Value(const Value& other) noexcept : Kind_(other.Kind_) { CopyFrom(other); }
    Value(Value&& other) noexcept : Kind_(other.Kind_) { MoveFrom(other); }
    Value& operator=(const Value& other) noexcept
    {
        if (Kind_ == other.Kind_) {
            if (Kind_ == Kind::Text)
                Text_ = other.Text_;
            else if (Kind_ == Kind::Blob)
                Bytes_ = other.Bytes_;
            else
                Number_ = other.Number_;
        } else {
            Release();
            Kind_ = other.Kind_;
            CopyFrom(other);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (Kind_ == other.Kind_) {
            if (Kind_ == Kind::Text)
                Text_ = std::move(other.Text_);
            else if (Kind_ == Kind::Blob)
                Bytes_ = std::move(other.Bytes_);
            else
                Number_ = other.Number_;
        } else {
            Release();
            Kind_ = other.Kind_;
            MoveFrom(other);
        }
        return *this;
    }
    ~Value() { Release(); }

    Kind Type() const { return Kind_; }
    bool IsNull() const { return Kind_ == Kind::Null; }
    bool IsNumber() const { return Kind_ == Kind::Integer || Kind_ == Kind::Float; }

    // NULL, and whatever does not convert, reads as 0, the empty text or the invalid date.
    int AsInt() const { return int(AsInt64()); }
    qint64 AsInt64() const { return Kind_ == Kind::Integer ? Number_.Integer : ConvertedInt64(); }
    double AsFloat() const;
    /// Numbers in their shortest form ("2.5", "3"), dates as YYYY-MM-DD.
    QString AsString() const { return Kind_ == Kind::Text ? Text_ : ConvertedString(); }
    /// Appends the value as AsString gives it, without a text of its own for a whole number: for keys built row
    /// after row.
    void AppendTo(QString& text) const;
    QDate AsDate() const;
    QByteArray AsBytes() const;

    /// The text of a value that holds one, without a copy; the empty text for any other.
    const QString& Text() const
    {
        static const QString none;
        return Kind_ == Kind::Text ? Text_ : none;
    }

    std::optional<int> OptionalInt() const { return IsNull() ? std::nullopt : std::optional(AsInt()); }
    std::optional<double> OptionalFloat() const { return IsNull() ? std::nullopt : std::optional(AsFloat()); }

    /// NULL equals NULL and comes first; 3 equals 3.0; texts compare by code unit.
    friend std::partial_ordering operator<=>(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b) { return a <=> b == 0; }

private:
    qint64 ConvertedInt64() const;
    QString ConvertedString() const;

    /// Builds the content of `other`, of the kind already set.
    void CopyFrom(const Value& other) noexcept
    {
        if (Kind_ == Kind::Text)
            new (&Text_) QString(other.Text_);
        else if (Kind_ == Kind::Blob)
            new (&Bytes_) QByteArray(other.Bytes_);
        else
            Number_ = other.Number_;
    }
    /// Takes over the content of `other`, of the kind already set; a text or a blob is left empty, of its kind.
    void MoveFrom(Value& other) noexcept
    {
        if (Kind_ == Kind::Text)
            new (&Text_) QString(std::move(other.Text_));
        else if (Kind_ == Kind::Blob)
            new (&Bytes_) QByteArray(std::move(other.Bytes_));
        else
            Number_ = other.Number_;
    }
    void Release() noexcept
    {
        if (Kind_ == Kind::Text)
            Text_.~QString();
        else if (Kind_ == Kind::Blob)
            Bytes_.~QByteArray();
    }

    union Numbers {
        qint64 Integer;
        double Float;
        /// A date's Julian day.
        qint64 Day;
    };
    union {
        Numbers Number_ = {};
        QString Text_;
        QByteArray Bytes_;
    };
    Kind Kind_ = Kind::Null;
};

inline const Value Null;

size_t qHash(const Value& value, size_t seed = 0);

} // namespace pelorin
