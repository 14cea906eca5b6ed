#pragma once

#include "platform/print/Page.h"

#include <QPointF>
#include <memory>

class QPainter;
class QPrinter;

namespace pelorin {

/// Draws a page at true scale. The painter's origin is the paper's top left corner; `shift` moves everything,
/// as the margins the user types at printing do.
void PaintPage(QPainter& painter, const Page& page, QPointF shift = {});

/// Writes the pages as a PDF file, beside `path` first and then moved into place. Throws Error.
void WritePdf(const Pages& pages, const QString& path);

/// A PDF file drawn a page at a time as the pages come (Prepare's page sink), so that a run that hands its pages on
/// as they are complete need not hold them: written beside `path`, and put in its place only by Finish, whole. One
/// dropped unfinished leaves the earlier file as it was and nothing beside it. Throws Error.
class PdfFile {
public:
    explicit PdfFile(const QString& path);
    ~PdfFile();

    void Add(const Page& page);
    void Finish();

private:
    struct Drawing;
    QString Path_;
    std::unique_ptr<Drawing> Drawing_;
};

/// Prints pages `first` to `last` (from 1; 0 and 0 for all). Throws Error.
void PrintPages(const Pages& pages, QPrinter& printer, int first = 0, int last = 0, QPointF shift = {});

/// The texts of the pages as comma-separated lines: the texts that stand at one height form a line, from the
/// left. UTF-8 with a byte order mark, which spreadsheet programs need to read Thai. A text that would open as a
/// formula opens as text.
QByteArray CsvText(const Pages& pages);
void WriteCsv(const Pages& pages, const QString& path);

/// `page<TAB>x<TAB>y<TAB>text` per text, in millimetres, pages from 1: a developer's view of prepared pages.
QString TextDump(const Pages& pages);

} // namespace pelorin
