#pragma once

#include <QString>
#include <map>
#include <vector>

namespace pelorin {

/// A column of a person's addresses or contacts: its field, its caption, and whether it holds a number.
struct AddressColumn {
    QString Field;
    QString Caption;
    bool Number = false;
};

/// The current address, then the registered one, then the telephone, the mobile and the e-mail, as the screens
/// list them: each part's name followed by "(ปัจจุบัน)" or by `registered`, the contacts worded as `telephone` and
/// `email` say, and a column that a screen words its own way as `own` words it, by its field.
inline std::vector<AddressColumn> AddressColumns(const QString& registered, const QString& telephone,
                                                 const QString& email, const std::map<QString, QString>& own = {})
{
    const AddressColumn parts[] = {
        {"HomeCode", "รหัสประจำบ้าน"},
        {"HomeNo", "บ้านเลขที่"},
        {"GroupNo", "หมู่ที่", true},
        {"Soi", "ซอย"},
        {"Road", "ถนน"},
        {"TambonName", "ตำบล"},
        {"DistrictName", "อำเภอ"},
        {"ProvinceName", "จังหวัด"},
        {"PostCode", "รหัสไปรษณีย์"},
    };
    std::vector<AddressColumn> columns;
    for (const auto& [prefix, address] : {std::pair("", "(ปัจจุบัน)"), std::pair("R", "")})
        for (const AddressColumn& part : parts)
            columns.push_back(
                {prefix + part.Field, part.Caption + (*address ? QString(address) : registered), part.Number});
    columns.insert(columns.end(), {{"Tel", telephone}, {"Mobile", "มือถือ"}, {"Email", email}});
    for (AddressColumn& column : columns)
        if (const auto found = own.find(column.Field); found != own.end())
            column.Caption = found->second;
    return columns;
}

} // namespace pelorin
