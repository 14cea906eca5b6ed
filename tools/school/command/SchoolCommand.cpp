#include "school/command/SchoolCommand.h"

#include "school/School.h"

#include "core/Config.h"
#include "core/schema/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <iostream>

namespace pelorin {
namespace {

void Print(const QString& text)
{
    std::cout << text.toStdString() << '\n';
}

int Fail(const QString& message)
{
    std::cerr << message.toStdString() << '\n';
    return 1;
}

int Usage()
{
    std::cerr << "usage: pelorin-dev school DIR --students N [--longest]\n";
    return 2;
}

} // namespace

int SchoolCommand(const QStringList& arguments)
{
    const bool longest = arguments.size() == 4 && arguments[3] == "--longest";
    if ((arguments.size() != 3 && !longest) || arguments[1] != "--students")
        return Usage();
    bool number = false;
    const int students = arguments[2].toInt(&number);
    if (!number)
        return Usage();
    QElapsedTimer clock;
    clock.start();
    try {
        if (!QFileInfo(arguments[0]).isDir())
            throw Error(QString("ไม่พบโฟลเดอร์ %1").arg(QDir::toNativeSeparators(arguments[0])));
        // The engine and the database, as the program reads them from Config.ini.
        const ConnectionSettings settings = ConnectionSettingsOf(arguments[0], ReadConfig(arguments[0]));
        const SchoolOptions options{
            .Students = students, .Year = SchoolYearOf(QDate::currentDate()), .Longest = longest};
        SchoolSummary summary;
        if (settings.Provider == Engine::SQLite) {
            // CreateDatabase refuses a file that is there: an existing database is never overwritten.
            CreateDatabase(settings);
            try {
                Connection db(settings);
                summary = MakeSchool(db, options);
            } catch (...) {
                // The file is the one made a moment ago and holds no school; a second try needs it gone.
                QFile::remove(settings.Database);
                throw;
            }
            Print("ฐานข้อมูล\t" + QDir::toNativeSeparators(QFileInfo(settings.Database).absoluteFilePath()));
        } else {
            Connection db(settings);
            // An empty database gets the tables first; one that has them must be new (MakeSchool checks).
            if (!ReadDatabaseVersion(db)) {
                db.Close();
                CreateDatabase(settings);
                db.Open(settings);
            }
            summary = MakeSchool(db, options);
            Print(QString("ฐานข้อมูล\t%1 บน %2").arg(settings.Database, settings.Server));
        }
        for (const QString& line : summary.Counts + summary.Examples)
            Print(line);
        Print(QString("รวมเวลา\t%1 วินาที").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        return 0;
    } catch (const Error& error) {
        return Fail(error.Message());
    }
}

} // namespace pelorin
