#pragma once

// Gnumeric's converter, a spreadsheet program we did not write, as the judge of our files.

#include "platform/workbook/Workbook.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <gmock/gmock.h>

namespace pelorin::xls {

inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.index() << ":" << Cell{value}.Text().toStdString();
}

/// Converts `from` into `to` (the kind follows the extension, or `exporter`); fails the test when it cannot.
inline void Convert(const QString& from, const QString& to, const QStringList& options = {})
{
    QProcess process;
    process.start("ssconvert", QStringList(options) << from << to);
    ASSERT_TRUE(process.waitForFinished(60000)) << "ssconvert did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

/// The fields of a comma-separated file, with quoted fields that hold commas, quotes and line feeds.
inline std::vector<QStringList> ParseCsv(const QString& text)
{
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back() << field, field.clear();
        } else if (c == '\n') {
            rows.back() << field, field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !rows.back().isEmpty())
        rows.back() << field;
    if (rows.back().isEmpty())
        rows.pop_back();
    return rows;
}

// openpyxl, a second reader and writer of .xlsx that we did not write. The script gets the path as its argument.
inline QJsonObject Python(const QString& script, const QString& path)
{
    QProcess process;
    process.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(process.waitForFinished(60000)) << "python3 did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Every sheet's name, and its cells as "A1" -> [value, type, bold].
inline const char ReadBack[] = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames}
for sheet in book.worksheets:
    out[sheet.title] = {c.coordinate: [c.value if not hasattr(c.value, "isoformat") else c.value.isoformat(),
                                       c.data_type, bool(c.font.b)]
                        for row in sheet.iter_rows() for c in row if c.value is not None}
print(json.dumps(out, ensure_ascii=False))
)";

} // namespace pelorin::xls
