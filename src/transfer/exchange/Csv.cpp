#include "transfer/exchange/Csv.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Windows874.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

namespace pelorin {

namespace {

QString Counted(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

} // namespace

CsvRows ParseCsv(QStringView text)
{
    if (text.startsWith(QChar(0xfeff)))
        text = text.mid(1);
    CsvRows rows;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineStarted = false;
    qsizetype widest = 0;
    // Checked as the fields come, so that a line of millions of commas stops at the first field past the cap.
    const auto checkLine = [&] {
        if (fields.size() >= CsvCaps::LineFields)
            throw Error(QString("บรรทัดที่ %1 มีเกิน %2 ช่อง ซึ่งเกินกว่าที่แฟ้มของ SchoolMIS มี แฟ้มอาจเสียหายหรือไม่ใช่แฟ้มที่ส่งออกจาก "
                                "SchoolMIS: ส่งออกแฟ้มจาก SchoolMIS ใหม่แล้วโอนอีกครั้ง")
                            .arg(Counted(rows.size() + 1), Counted(CsvCaps::LineFields)));
    };
    const auto checkGrid = [&] {
        widest = std::max(widest, fields.size());
        if (qint64(rows.size() + 1) * widest > CsvCaps::GridFields)
            throw Error(QString("แฟ้มมีข้อมูลเกิน %1 ช่อง (จำนวนบรรทัดคูณจำนวนช่องของบรรทัดที่ยาวที่สุด) ที่บรรทัดที่ %2: "
                                "แบ่งแฟ้มเป็นหลายแฟ้มที่เล็กลงแล้วโอนทีละแฟ้ม")
                            .arg(Counted(CsvCaps::GridFields), Counted(rows.size() + 1)));
    };
    // The line where the quoted field in hand began, counted from 1.
    qsizetype quotedFrom = 0;
    const auto checkField = [&] {
        if (field.size() > CsvCaps::FieldLetters)
            throw Error(QString("บรรทัดที่ %1 มีช่องที่ยาวเกิน %2 ตัวอักษร ซึ่งเกินกว่าที่แฟ้มของ SchoolMIS มี แฟ้มอาจเสียหาย%3: "
                                "ตรวจช่องนั้นในแฟ้ม หรือส่งออกแฟ้มจาก SchoolMIS ใหม่แล้วโอนอีกครั้ง")
                            .arg(Counted(quoted ? quotedFrom : rows.size() + 1), Counted(CsvCaps::FieldLetters),
                                 quoted ? " (ช่องนี้เริ่มด้วยเครื่องหมายคำพูด ตรวจว่ามีตัวปิด)" : ""));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (field.size() > CsvCaps::FieldLetters)
            checkField();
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
            quotedFrom = rows.size() + 1;
            lineStarted = true;
        } else if (c == u',') {
            checkLine();
            fields << field;
            field.clear();
            lineStarted = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            checkLine();
            fields << field;
            checkGrid();
            rows << fields;
            fields.clear();
            field.clear();
            lineStarted = false;
        } else {
            field += c;
            lineStarted = true;
        }
    }
    checkField();
    if (quoted)
        throw Error(QString("บรรทัดที่ %1 มีเครื่องหมายคำพูด (\") เปิดไว้โดยไม่มีตัวปิด ทุกบรรทัดหลังจากนั้นจึงอ่านไม่ได้: "
                            "แก้เครื่องหมายคำพูดในบรรทัดนั้น หรือส่งออกแฟ้มจาก SchoolMIS ใหม่แล้วโอนอีกครั้ง")
                        .arg(Counted(quotedFrom)));
    if (lineStarted) {
        checkLine();
        fields << field;
        checkGrid();
        rows << fields;
    }
    // Empty lines at the end are where the file ends, not rows.
    while (!rows.isEmpty() && rows.back() == QStringList{QString()})
        rows.removeLast();
    return rows;
}

CsvFile ReadCsvFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A pipe would hold the transfer until some other program writes to it, and a device such as /dev/zero never
    // ends: only a plain file is read, judged once it is opened.
    // Its own bound is said below, in its own words.
    const std::unique_ptr<QIODevice> opened = OpenPlainFile(path, std::numeric_limits<qint64>::max());
    QIODevice& file = *opened;
    const auto tooLarge = [&](qint64 size) {
        return Error(QString("แฟ้ม %1 ใหญ่ %2 MB เกินกว่า %3 MB ที่โอนได้ในครั้งเดียว จึงไม่ได้โอนแฟ้มนี้: "
                             "แบ่งแฟ้มเป็นหลายแฟ้มที่เล็กลงแล้วโอนทีละแฟ้ม")
                         .arg(name, Counted((size + (1 << 20) - 1) >> 20), Counted(CsvCaps::FileBytes >> 20)));
    };
    if (file.size() > CsvCaps::FileBytes)
        throw tooLarge(file.size());
    // What is read is capped, whatever the file said of its size before (one that grows meanwhile).
    const QByteArray bytes = file.read(CsvCaps::FileBytes + 1);
    if (bytes.size() > CsvCaps::FileBytes)
        throw tooLarge(bytes.size());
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
    try {
        read.Rows = ParseCsv(text);
    } catch (const Error& error) {
        throw Error("แฟ้ม " + name + " โอนไม่ได้: " + error.Message());
    }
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
