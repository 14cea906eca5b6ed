/*
 * Two counters of cells that an import left unwritten share one sentence of the log: KeptNames
 * counts its lines in Put and hands the count to the static KeptCells::Line, which words both.
 */
#include "transfer/exchange/KeptNames.h"

#include "core/Transfer.h"

namespace pelorin {

QString KeptCells::Line(const QString& unit, const QString& what, const QString& again) const
{
    return Line(Count_, unit, First_, what, again);
}

QString KeptCells::Line(int count, const QString& unit, const QString& first, const QString& what, const QString& again)
{
    if (count == 0)
        return {};
    // One arg call fills all the places at once, so a "%1" inside a name is not taken for a place.
    return QString("%1 %2 (%2แรกคือ%3) เว้น%4ไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น: ใส่ค่าในแฟ้มถ้าจะแก้ แล้ว%5อีกครั้ง")
        .arg(CountText(count), unit, first, what, again);
}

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
    // The count goes up once for a keeping line, however many names it keeps; the first such line
    // leaves its number.
    if (keeps && Lines_++ == 0)
        FirstRow_ = row;
    return keepsPrefix;
}

QString KeptNames::Line(const QString& row, const QString& again) const
{
    return KeptCells::Line(Lines_, u"แถว"_qs, row.arg(FirstRow_), u"ช่องคำนำหน้า ชื่อ หรือสกุล"_qs, again);
}

} // namespace pelorin
