#include "transfer/exchange/KeptNames.h"

#include "core/Transfer.h"

namespace pelorin {

bool KeptNames::Put(NamedValues& columns, bool stored, const QString& prefix, const QString& first, const QString& last,
                    int row)
{
    const bool keepsPrefix = stored && prefix.trimmed().isEmpty();
    bool keeps = keepsPrefix;
    for (const auto& [column, name] : {std::pair{"FirstName", first}, std::pair{"LastName", last}}) {
        if (!name.trimmed().isEmpty() || !stored)
            columns.push_back({column, name});
        else
            keeps = true;
    }
    if (keeps && Lines_++ == 0)
        FirstRow_ = row;
    return keepsPrefix;
}

QString KeptNames::Line(const QString& row, const QString& again) const
{
    if (Lines_ == 0)
        return {};
    return QString("%1 แถว (แถวแรกคือ%2) เว้นช่องคำนำหน้า ชื่อ หรือสกุลไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น: ใส่ค่าในแฟ้มถ้าจะแก้ แล้ว%3"
                   "อีกครั้ง")
        .arg(CountText(Lines_), row.arg(FirstRow_), again);
}

} // namespace pelorin
