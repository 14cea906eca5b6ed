#include "transfer/exchange/Csv.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace pelorin {

CsvRows ParseCsv(QStringView text)
{
    if (text.startsWith(QChar(0xfeff)))
        text = text.mid(1);
    CsvRows rows;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
            lineStarted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
            lineStarted = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            fields << field;
            rows << fields;
            fields.clear();
            field.clear();
            lineStarted = false;
        } else {
            field += c;
            lineStarted = true;
        }
    }
    if (lineStarted) {
        fields << field;
        rows << fields;
    }
    // Empty lines at the end are where the file ends, not rows.
    while (!rows.isEmpty() && rows.back() == QStringList{QString()})
        rows.removeLast();
    return rows;
}

CsvFile ReadCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("เปิดแฟ้ม " + path + " ไม่ได้: ตรวจว่ามีแฟ้มนี้และมีสิทธิ์อ่าน (" + file.errorString() + ")");
    const QByteArray bytes = file.readAll();
    // A text never holds a zero byte; a workbook, or text of two bytes a letter, does.
    if (bytes.contains('\0'))
        throw Error("แฟ้ม " + QFileInfo(path).fileName() +
                    " ไม่ใช่แฟ้ม CSV ที่เป็นข้อความ (อาจเป็นแฟ้ม Excel): เปิดแฟ้มแล้วบันทึกเป็นชนิด CSV UTF-8 ก่อนโอน");
    CsvFile read;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // A file of Thai in the old code page is hardly ever UTF-8: most of its letters break. A UTF-8 file with a
        // damaged byte or two keeps its own reading, the damaged letters marked.
        const qsizetype broken = text.count(QChar::ReplacementCharacter);
        const qsizetype letters = std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; });
        if (broken > letters - broken) {
            text = FromWindows874(bytes);
            read.Windows874 = true;
        } else {
            read.Damaged = int(broken);
        }
    }
    read.Rows = ParseCsv(text);
    return read;
}

QString CsvField(const QString& value, bool quoted)
{
    const bool needed = value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r');
    if (!quoted && !needed)
        return value;
    QString escaped = value;
    escaped.replace(u'"', u"\"\""_qs);
    return u'"' + escaped + u'"';
}

QString CsvLine(const QStringList& fields, const std::function<bool(int column, const QString& value)>& quoted)
{
    QStringList written;
    written.reserve(fields.size());
    for (int column = 0; column < fields.size(); ++column)
        written << CsvField(fields[column], quoted && quoted(column, fields[column]));
    return written.join(u',');
}

} // namespace pelorin
