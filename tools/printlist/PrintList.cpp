// print-list: the year's placements as a ruled list through the program's own data and print layers, written to a
// PDF. The benchmark runs it beside bare-print, which draws the same rows with nothing but Qt SQL and QPainter; it
// links what a report needs and no more, as the bare program does.
//
//   print-list DIR OUT.pdf       (DIR's Config.ini names the database, as the program reads it; OUT.pdf is taken
//                                 as the shell gives it, from the folder the tool was started in)

#include "core/DataModule.h"
#include "dev/OwnPeak.h"
#include "platform/print/Output.h"
#include "platform/print/RuledList.h"
#include "platform/print/Units.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <iostream>

namespace {

// The same rows and the same page as the bare program (tools/bareprint).
const char* const PlacementsSql =
    "SELECT p.PersonCode, p.FirstName, p.LastName, c.ClassName || '/' || r.RoomName AS Room "
    "FROM RegTClassRoom t JOIN ComMPerson p ON p.PersonID = t.PersonID "
    "LEFT JOIN RegBClass c ON c.ClassID = t.ClassID LEFT JOIN RegBRoom r ON r.RoomID = t.RoomID "
    "WHERE t.AcademicYear = (SELECT MAX(AcademicYear) FROM RegTClassRoom) "
    "ORDER BY t.ClassID, t.RoomID, t.OrderNumber, p.PersonCode";

} // namespace

int main(int argc, char** argv)
{
    std::atexit(pelorin::dev::ReportOwnPeak);
    using namespace pelorin;
    // It draws onto a file alone: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    // The output as the caller named it, before the program's folder becomes the current one.
    const QString output = arguments.size() == 2 ? QFileInfo(arguments[1]).absoluteFilePath() : QString();
    if (arguments.size() != 2 || !QDir::setCurrent(arguments[0])) {
        std::cerr << "usage: print-list DIR OUT.pdf\n";
        return 2;
    }
    const Column columns[] = {
        {"รหัส", 30_mm, "PersonCode"},
        {"ชื่อ", 50_mm, "FirstName"},
        {"นามสกุล", 60_mm, "LastName"},
        {"ห้อง", 50_mm, "Room"},
    };
    DataModule dataModule;
    try {
        dataModule.Open(dataModule.ReadConfig());
        // Straight onto the file: each page is drawn as soon as it is complete, and goes.
        const Records rows = dataModule.Db().Select(PlacementsSql);
        PdfFile pdf(output);
        Prepare(RuledList({.Title = "รายชื่อนักเรียนทั้งโรงเรียน"}, columns), rows, [&](Page&& page) { pdf.Add(page); });
        pdf.Finish();
    } catch (const Error& error) {
        std::cerr << error.Message().toStdString() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
