#pragma once

#include "platform/data/Value.h"

#include <QHash>
#include <QString>
#include <optional>

namespace pelorin {

class Connection;

/// The provinces, districts and sub-districts (tambons) by name, read once for a run of a transfer. A district is
/// found only within its province and a tambon only within its district: the same names recur across the country.
class PlaceFinder {
public:
    explicit PlaceFinder(Connection& db);

    struct Ids {
        Value Province;
        Value District;
        Value Tambon;
    };
    struct Names {
        QString Province;
        QString District;
        QString Tambon;
    };

    /// The ids of an address that holds `held` once the names are written into it: each name that is found replaces
    /// its id and each that is not keeps it, a district being looked for within the province that the address holds
    /// by then, and a tambon within its district. So a district of another province is never taken; without a
    /// province none is found. Names match as written, blanks and letter case included.
    Ids Resolve(const Names& names, Ids held) const;

    std::optional<qint64> Province(const QString& name) const;
    std::optional<qint64> District(const Value& province, const QString& name) const;
    std::optional<qint64> Tambon(const Value& district, const QString& name) const;

private:
    static std::optional<qint64> Find(const QHash<QString, qint64>& ids, const QString& key);
    static QString Within(const Value& parent, const QString& name);

    QHash<QString, qint64> Provinces_;
    QHash<QString, qint64> Districts_;
    QHash<QString, qint64> Tambons_;
};

} // namespace pelorin
