/*
 * Times an import of generated student records through RunMisExchange. One function builds the
 * whole CSV in memory from the row number alone, so equal counts give equal bytes. The other
 * writes it to a temporary folder and hands TimeTwice callbacks that work on that path.
 */
#include "Commands.h"
#include "Measures.h"

#include "platform/base/Error.h"
#include "transfer/exchange/Csv.h"
#include "transfer/mis/MisExchange.h"

#include <QFile>
#include <QTemporaryDir>
#include <iostream>

namespace pelorin::dev {
namespace {

/// The school-MIS system's student file of `students` lines, as it hands it out: every column that the five record
/// steps read, the names, places and classes varied.
QByteArray StudentFile(int students)
{
    QStringList header;
    for (int column = 0; column < 36; ++column)
        header << QString("ช่อง %1").arg(column);
    QString text = CsvLine(header) + "\r\n";
    for (int at = 0; at < students; ++at) {
        QStringList line(36);
        // Wraps round a list shorter than the row count, so names and classes repeat while the
        // numbers built from the row stay distinct.
        const auto pick = [&](const auto& list) { return QString(list[at % std::size(list)]); };
        line[0] = QString::number(at + 1);
        line[1] = QString("'6%1").arg(at, 5, 10, QChar('0'));
        line[2] = at % 2 ? "ด.ญ." : "ด.ช.";
        line[3] = pick(BenchFirstNames);
        line[4] = pick(BenchLastNames);
        line[5] = pick(BenchClasses);
        line[6] = QString::number(1 + at % 8);
        // Row 123 gives 1-1037-00123-23-3.
        line[7] = QString("1-1037-%1-%2-3").arg(at, 5, 10, QChar('0')).arg(at % 100, 2, 10, QChar('0'));
        line[8] = at % 2 ? "หญิง" : "ชาย";
        // Days stop at 28 so that every month has them: row 30 gives 3/7/2550.
        line[9] = QString("%1/%2/255%3").arg(1 + at % 28).arg(1 + at % 12).arg(at % 10);
        line[12] = "พุทธ";
        line[13] = "ไทย";
        line[14] = "O";
        const auto& place = BenchPlaces[at % std::size(BenchPlaces)];
        // Two address blocks of the same layout and values; the column at first + 2 stays empty in
        // both.
        for (const int first : {16, 25}) {
            line[first] = QString("%1/%2").arg(at % 300).arg(at % 9);
            line[first + 1] = QString::number(1 + at % 12);
            line[first + 3] = place[0];
            line[first + 4] = place[1];
            line[first + 5] = place[2];
            line[first + 6] = "50200";
        }
        line[23] = QString("053%1").arg(at, 6, 10, QChar('0'));
        line[33] = pick(BenchFirstNames) + " " + line[4];
        // The next first name in the list, wrapping at its end, so it differs from the one in
        // column 33.
        line[34] = QString(BenchFirstNames[(at + 1) % std::size(BenchFirstNames)]) + " " + line[4];
        line[35] = line[33];
        text += CsvLine(line) + "\r\n";
    }
    // The UTF-8 byte order mark goes in front of the encoded bytes.
    return "\xef\xbb\xbf" + text.toUtf8();
}

} // namespace

int BenchMisStudents(const QString& dir, int students)
{
    try {
        // Deletes the folder when it goes out of scope, so the timing must finish inside this
        // block.
        QTemporaryDir folder;
        const QString path = folder.filePath("students.csv");
        QFile file(path);
        const QByteArray bytes = StudentFile(students);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw Error("cannot write " + path);
        // Flushes what is still buffered before the callbacks open the file by its path.
        file.close();
        MisChoices choices;
        choices.Mode = MisMode::Records;
        choices.Files = {path};
        choices.Year = 2567;
        // QDate counts Gregorian years, the fields beside it Buddhist ones: 2567 - 543 = 2024.
        choices.EntryDate = QDate(2024, 5, 16);
        choices.AcademicYear = 2567;
        choices.UserId = 1;
        TimeTwice(TargetOf(dir),
                  {.Name = "mis_students",
                   .Rows = students,
                   .Start = MakeNew,
                   .Import = [choices](TransferContext& context) { RunMisExchange(context, choices); },
                   .Read = [path] { ReadCsvFile(path); },
                   .Tables = {"ComMPerson", "ComMAddress", "RegTEducation", "RegTClassRoom", "RegMStudent"}});
        return 0;
    } catch (const Error& error) {
        std::cerr << error.Message().toStdString() << '\n';
        return 1;
    }
}

} // namespace pelorin::dev
