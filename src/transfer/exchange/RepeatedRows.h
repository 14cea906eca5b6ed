#pragma once

#include <QHash>
#include <QStringList>
#include <vector>

namespace pelorin {

/// The rows of a school's file that give a key again (a student's code): the first row of each key is the one taken,
/// since a later one would write over what the first gave and the file does not say which the school meant; the others
/// are read by no step, and each key is named once with all its rows.
class RepeatedRows {
public:
    /// A row of the file: `row` its place, as the log counts it; `key` what finds its record (nothing when empty);
    /// `named` how the log names it ("รหัส301").
    void Add(int row, const QString& key, const QString& named);
    /// The rows that no step reads: all but the first of each key, in no order.
    std::vector<int> Later() const;
    /// A line for each key that several rows give, in the order of their first rows: `file` is the file's name, `row`
    /// names a row by its place ("แถวที่ %1"), `again` says how the import is run again ("โอน").
    QStringList Lines(const QString& file, const QString& row, const QString& again) const;

private:
    struct Rows {
        QString Named;
        std::vector<int> Places;
    };
    QHash<QString, Rows> Keys_;
    QStringList Order_;
};

} // namespace pelorin
