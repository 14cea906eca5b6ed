#include "platform/print/Output.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/print/TextBlock.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <map>

namespace pelorin {
namespace {

QPen PenOf(double width, Qt::PenStyle style, const QColor& colour)
{
    QPen pen(colour, width, style);
    pen.setCosmetic(width <= 0);
    if (width <= 0)
        pen.setWidthF(1);
    return pen;
}

void DrawMark(QPainter& painter, const Mark& mark)
{
    if (const auto* text = std::get_if<TextMark>(&mark)) {
        DrawText(painter, *text);
    } else if (const auto* line = std::get_if<LineMark>(&mark)) {
        painter.setPen(PenOf(line->Width, line->Style, line->Color));
        painter.drawLine(line->From, line->To);
    } else if (const auto* rect = std::get_if<RectMark>(&mark)) {
        painter.setPen(rect->Style == Qt::NoPen ? QPen(Qt::NoPen) : PenOf(rect->Width, rect->Style, rect->Color));
        painter.setBrush(rect->Fill.isValid() ? QBrush(rect->Fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect->Box);
        painter.setBrush(Qt::NoBrush);
    } else if (const auto* picture = std::get_if<PictureMark>(&mark)) {
        QRectF box = picture->Box;
        if (picture->KeepAspect) {
            const QSizeF fitted = QSizeF(picture->Picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            box = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        painter.drawImage(box, picture->Picture);
    } else if (const auto* rich = std::get_if<RichMark>(&mark)) {
        DrawRich(painter, *rich);
    }
}

QPageSize PageSizeOf(const Page& page)
{
    return QPageSize(page.Paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void PaintPage(QPainter& painter, const Page& page, QPointF shift)
{
    painter.save();
    const double perMm = painter.device()->logicalDpiX() / 25.4;
    painter.scale(perMm, painter.device()->logicalDpiY() / 25.4);
    painter.translate(shift);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Mark& mark : page.Marks)
        DrawMark(painter, mark);
    painter.restore();
}

void WritePdf(const Pages& pages, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QString("ไม่สามารถบันทึกแฟ้ม %1\n%2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setPageMargins({});
        if (!pages.empty())
            writer.setPageSize(PageSizeOf(pages.front()));
        QPainter painter(&writer);
        for (size_t index = 0; index < pages.size(); ++index) {
            if (index > 0) {
                writer.setPageSize(PageSizeOf(pages[index]));
                writer.newPage();
            }
            PaintPage(painter, pages[index]);
        }
    }
    if (!file.commit())
        throw Error(QString("ไม่สามารถบันทึกแฟ้ม %1\n%2").arg(path, file.errorString()));
}

void PrintPages(const Pages& pages, QPrinter& printer, int first, int last, QPointF shift)
{
    if (pages.empty())
        return;
    const int from = first <= 0 ? 1 : first;
    const int to = last <= 0 ? int(pages.size()) : std::min(last, int(pages.size()));
    // A range that begins past the last page prints nothing.
    if (from > to)
        return;
    printer.setFullPage(true);
    printer.setPageSize(PageSizeOf(pages[size_t(from - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("ไม่สามารถเริ่มพิมพ์ได้");
    for (int number = from; number <= to; ++number) {
        if (number > from && !printer.newPage())
            throw Error("ไม่สามารถพิมพ์หน้าต่อไปได้");
        PaintPage(painter, pages[size_t(number - 1)], shift);
    }
    painter.end();
}

QByteArray CsvText(const Pages& pages)
{
    QString csv;
    for (const Page& page : pages) {
        // Lines by the top of their texts, to a tenth of a millimetre; within a line from the left.
        std::map<long, std::multimap<double, QString>> lines;
        for (const TextMark* text : page.Texts())
            lines[std::lround(text->Box.top() * 10)].emplace(text->Box.left(), text->Text);
        for (const auto& [top, texts] : lines) {
            QStringList cells;
            for (const auto& [left, text] : texts) {
                QString cell = text;
                if (cell.contains(',') || cell.contains('"') || cell.contains('\n'))
                    cell = '"' + cell.replace('"', "\"\"") + '"';
                cells << cell;
            }
            csv += cells.join(',') + "\r\n";
        }
    }
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

void WriteCsv(const Pages& pages, const QString& path)
{
    WriteFile(path, CsvText(pages));
}

QString TextDump(const Pages& pages)
{
    QString dump;
    for (size_t index = 0; index < pages.size(); ++index) {
        for (const TextMark* text : pages[index].Texts()) {
            QString shown = text->Text;
            shown.replace('\t', ' ').replace('\n', "\\n").remove('\r');
            dump += QString("%1\t%2\t%3\t%4\n")
                        .arg(index + 1)
                        .arg(text->Box.left(), 0, 'f', 1)
                        .arg(text->Box.top(), 0, 'f', 1)
                        .arg(shown);
        }
    }
    return dump;
}

} // namespace pelorin
