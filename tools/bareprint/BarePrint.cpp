// bare-print: the year's placements drawn as a ruled list with nothing but Qt SQL and QPainter. The benchmark sets
// the program's print layer beside it: the same rows, the same page, the least a program can do to print them.
//
//   bare-print sqlite FILE OUT.pdf
//   bare-print postgres HOST:PORT DATABASE USER OUT.pdf      (the password in PELORIN_BARE_PASSWORD)

#include "dev/OwnPeak.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <iostream>
#include <vector>

namespace {

// The layout of the program's ruled list: A4, 10 mm margins, a title as tall as its line and 2 mm, captions of 8 mm,
// rows of 7 mm, and the page number at the foot, in Kinnari at two thirds of 14 points (the title of 16); a rule across
// each row's foot and one upright a column edge a page, as the program's list draws them.
constexpr double Margin = 10, CaptionHeight = 8, RowHeight = 7, FooterHeight = 8;
constexpr double Widths[] = {30, 50, 60, 50};
const char* const Captions[] = {"รหัส", "ชื่อ", "นามสกุล", "ห้อง"};
const char* const Title = "รายชื่อนักเรียนทั้งโรงเรียน";

struct Row {
    QString Cells[4];
};

} // namespace

int main(int argc, char** argv)
{
    std::atexit(pelorin::dev::ReportOwnPeak);
    // It draws onto a file alone: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 3) {
        std::cerr << "usage: bare-print sqlite FILE OUT.pdf | postgres HOST:PORT DATABASE USER OUT.pdf\n";
        return 2;
    }
    QSqlDatabase db;
    if (arguments[0] == "sqlite") {
        db = QSqlDatabase::addDatabase("QSQLITE");
        db.setDatabaseName(arguments[1]);
    } else {
        db = QSqlDatabase::addDatabase("QPSQL");
        db.setHostName(arguments[1].section(':', 0, 0));
        db.setPort(arguments[1].section(':', 1).toInt());
        db.setDatabaseName(arguments[2]);
        db.setUserName(arguments[3]);
        db.setPassword(qEnvironmentVariable("PELORIN_BARE_PASSWORD"));
    }
    if (!db.open()) {
        std::cerr << db.lastError().text().toStdString() << '\n';
        return 1;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec("SELECT p.PersonCode, p.FirstName, p.LastName, c.ClassName || '/' || r.RoomName "
                    "FROM RegTClassRoom t JOIN ComMPerson p ON p.PersonID = t.PersonID "
                    "LEFT JOIN RegBClass c ON c.ClassID = t.ClassID LEFT JOIN RegBRoom r ON r.RoomID = t.RoomID "
                    "WHERE t.AcademicYear = (SELECT MAX(AcademicYear) FROM RegTClassRoom) "
                    "ORDER BY t.ClassID, t.RoomID, t.OrderNumber, p.PersonCode")) {
        std::cerr << query.lastError().text().toStdString() << '\n';
        return 1;
    }
    std::vector<Row> rows;
    while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()});

    QFile file(arguments.last());
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageMargins({});
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    // As the print layer draws: in units of 1/1200 inch, its fonts set by their pixels at that resolution (the
    // painter's one scale then takes them to the writer's 600 without rounding them again), its rules the finest
    // line the writer draws.
    constexpr double Units = 1200, PerMm = Units / 25.4;
    painter.scale(writer.resolution() / Units, writer.resolution() / Units);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto in = [](double x, double y, double width, double height) {
        return QRectF(x * PerMm, y * PerMm, width * PerMm, height * PerMm);
    };
    const auto fontOf = [](double points, bool bold) {
        QFont font("Kinnari");
        font.setPixelSize(qRound(points * 0.67 * Units / 72));
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    };
    const QFont font = fontOf(14, false), bold = fontOf(14, true), title = fontOf(16, true);
    const double TitleHeight = QFontMetricsF(title).height() / PerMm + 2;
    QPen rule(Qt::black, 1);
    rule.setCosmetic(true);
    painter.setPen(rule);
    const auto line = [&](double x1, double y1, double x2, double y2) {
        painter.drawLine(QPointF(x1 * PerMm, y1 * PerMm), QPointF(x2 * PerMm, y2 * PerMm));
    };

    const double width = 210 - 2 * Margin;
    const int perPage = int((297 - 2 * Margin - TitleHeight - CaptionHeight - FooterHeight) / RowHeight);
    const int pages = std::max(1, int((rows.size() + perPage - 1) / perPage));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        double top = Margin;
        painter.setFont(title);
        painter.drawText(in(Margin, top, width, TitleHeight), Qt::AlignHCenter | Qt::AlignTop, Title);
        painter.setFont(bold);
        top += TitleHeight;
        const double tableTop = top;
        double x = Margin;
        for (int column = 0; column < 4; ++column) {
            painter.drawText(in(x, top, Widths[column], CaptionHeight), Qt::AlignCenter, Captions[column]);
            x += Widths[column];
        }
        const double right = x;
        line(Margin, top, right, top);
        top += CaptionHeight;
        line(Margin, top, right, top);
        painter.setFont(font);
        for (int index = page * perPage; index < std::min(int(rows.size()), (page + 1) * perPage); ++index) {
            x = Margin;
            for (int column = 0; column < 4; ++column) {
                painter.drawText(in(x + 1, top, Widths[column] - 2, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 rows[size_t(index)].Cells[column]);
                x += Widths[column];
            }
            top += RowHeight;
            line(Margin, top, right, top);
        }
        // One upright a column edge, from the captions to the last row's foot.
        x = Margin;
        line(x, tableTop, x, top);
        for (const double each : Widths) {
            x += each;
            line(x, tableTop, x, top);
        }
        painter.drawText(in(Margin, 297 - Margin - FooterHeight + 2, width, 6), Qt::AlignRight,
                         QString("หน้า %1/%2").arg(page + 1).arg(pages));
    }
    return 0;
}
