#include "school/SchoolCommand.h"

#include "school/School.h"

#include "core/schema/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <iostream>

namespace pelorin {
namespace {

/// The values of one section of an INI file; a missing file or key reads as nothing.
std::map<QString, QString> IniSection(const QString& path, const QString& section)
{
    std::map<QString, QString> values;
    QFile file(path);
    if (!file.exists())
        return values;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QString("อ่านแฟ้ม %1 ไม่ได้: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    bool inSection = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            inSection = line.compare("[" + section + "]", Qt::CaseInsensitive) == 0;
        else if (inSection && line.contains('='))
            values[line.section('=', 0, 0).trimmed().toLower()] = line.section('=', 1).trimmed();
    }
    return values;
}

QString Key(const std::map<QString, QString>& section, const QString& name, const QString& fallback)
{
    const auto found = section.find(name.toLower());
    return found == section.end() ? fallback : found->second;
}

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
    std::cerr << "usage: pelorin-dev school DIR --students N\n";
    return 2;
}

} // namespace

ConnectionSettings SchoolDatabase(const QString& appDir)
{
    const QString ini = QDir(appDir).filePath("Config.ini");
    if (Key(IniSection(ini, "Database"), "Provider", "MSAccess") == "MSAccess") {
        // A name without a folder is a file in the application directory.
        const QString file = Key(IniSection(ini, "MSAccess"), "Database File", "PelorinDB.sqlite");
        const bool bare = !file.contains('/') && !file.contains('\\');
        return {.Provider = Engine::SQLite, .Database = bare ? QDir(appDir).filePath(file) : file};
    }
    const auto server = IniSection(ini, "MSSQL");
    const QString password = Key(server, "Password", "");
    // The program keeps the password enciphered; this tool reads only one written in the clear.
    if (password.startsWith("secretbox:"))
        throw Error(QString("รหัสผ่านใน %1 ถูกเข้ารหัสไว้: ให้เขียน [MSSQL] Password เป็นข้อความธรรมดาสำหรับเครื่องมือนี้")
                        .arg(QDir::toNativeSeparators(ini)));
    QString host = Key(server, "Database Server", "(local)");
    if (host.startsWith("(local)", Qt::CaseInsensitive))
        host = "localhost" + host.mid(7);
    return {Engine::PostgreSQL, Key(server, "Database Name", "Pelorin"), host, Key(server, "User ID", "sa"), password};
}

int SchoolCommand(const QStringList& arguments)
{
    if (arguments.size() != 3 || arguments[1] != "--students")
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
        const ConnectionSettings settings = SchoolDatabase(arguments[0]);
        const SchoolOptions options{.Students = students, .Year = SchoolYearOf(QDate::currentDate())};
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
