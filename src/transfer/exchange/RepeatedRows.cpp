/*
 * Add gathers the rows under their key, with the places in the order of the calls; Later and Lines
 * read them afterwards. Order_ keeps the keys as they were first seen, an order that the hash does
 * not have.
 */
#include "transfer/exchange/RepeatedRows.h"

namespace pelorin {

void RepeatedRows::Add(int row, const QString& key, const QString& named)
{
    if (key.isEmpty())
        return;
    Rows& rows = Keys_[key];
    if (rows.Places.empty()) {
        rows.Named = named;
        Order_ << key;
    }
    rows.Places.push_back(row);
}

std::vector<int> RepeatedRows::Later() const
{
    std::vector<int> later;
    // Add leaves no key without a place, so begin() + 1 is valid; a key given once adds nothing
    // here.
    for (const Rows& rows : Keys_)
        later.insert(later.end(), rows.Places.begin() + 1, rows.Places.end());
    return later;
}

QStringList RepeatedRows::Lines(const QString& file, const QString& row, const QString& again) const
{
    // "แถวที่ 2, 4 และ 5"
    const auto places = [&](auto from, auto to) {
        // takeLast needs at least one number. Both ranges given below have one, as keys with fewer
        // than two places are passed over.
        QStringList numbers;
        for (auto at = from; at != to; ++at)
            numbers << QString::number(*at);
        const QString last = numbers.takeLast();
        return row.arg(numbers.isEmpty() ? last : numbers.join(", ") + " และ " + last);
    };
    QStringList lines;
    for (const QString& key : Order_) {
        const Rows& rows = Keys_[key];
        if (rows.Places.size() < 2)
            continue;
        const QString first = row.arg(rows.Places.front());
        lines << QString("%1 อยู่ในแฟ้ม %2 %3 แถว (%4) จึงโอน%5 แถวเดียว ส่วน%6 ไม่ได้โอน: ลบแถวที่ซ้ำออกจากแฟ้ม "
                         "แล้ว%7อีกครั้งหาก%5 ไม่ใช่แถวที่ถูกต้อง")
                     .arg(rows.Named, file, QString::number(rows.Places.size()),
                          places(rows.Places.begin(), rows.Places.end()), first,
                          places(rows.Places.begin() + 1, rows.Places.end()), again);
    }
    return lines;
}

} // namespace pelorin
