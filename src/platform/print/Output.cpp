#include "platform/print/Output.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/print/TextBlock.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>
#include <map>
#include <optional>
#include <unordered_map>

namespace pelorin {
namespace {

/// Draws the marks of pages with the painter in layout units, setting the pen, the brush and the transform only
/// when they change, and shaping each distinct text once: a list repeats its captions and values page after page.
class MarkPainter {
public:
    /// Draws over what the painter's transform stands for as it is given.
    explicit MarkPainter(QPainter& painter) : Painter_(painter), Device_(painter.worldTransform())
    {
        Painter_.setRenderHint(QPainter::Antialiasing);
        Painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    /// One transform a page, in layout units from the paper's top left corner. The pen and the brush stay from the
    /// page before: a file's pages start from the painter's state, so a pen that does not change is written once a
    /// page, as any program's would be.
    void StartPage(QPointF shift)
    {
        QTransform layout;
        layout.scale(Painter_.device()->logicalDpiX() / 25.4 / LayoutPerMm,
                     Painter_.device()->logicalDpiY() / 25.4 / LayoutPerMm);
        layout.translate(shift.x() * LayoutPerMm, shift.y() * LayoutPerMm);
        if (const QTransform page = layout * Device_; Painter_.worldTransform() != page)
            Painter_.setWorldTransform(page);
    }

    void Draw(const Mark& mark)
    {
        if (const auto* text = std::get_if<TextMark>(&mark))
            DrawText(*text);
        else if (const auto* line = std::get_if<LineMark>(&mark))
            DrawLine(*line);
        else if (const auto* rect = std::get_if<RectMark>(&mark))
            DrawRect(*rect);
        else if (const auto* picture = std::get_if<PictureMark>(&mark))
            DrawPicture(*picture);
        else if (const auto* rich = std::get_if<RichMark>(&mark))
            DrawRichText(*rich);
    }

private:
    static QRectF InLayout(const QRectF& box) { return {box.topLeft() * LayoutPerMm, box.size() * LayoutPerMm}; }

    void SetPen(const QPen& pen)
    {
        if (!PenSet_ || Pen_ != pen) {
            Painter_.setPen(pen);
            Pen_ = pen;
            PenSet_ = true;
        }
    }

    void SetBrush(const QBrush& brush)
    {
        if (!BrushSet_ || Brush_ != brush) {
            Painter_.setBrush(brush);
            Brush_ = brush;
            BrushSet_ = true;
        }
    }

    /// A text takes only its colour from the pen, so any pen of that colour draws it: the one set stays for the rules
    /// around the texts, and where a new one is needed it is the finest rule's, which the rules of a list are.
    void SetTextPen(const QColor& colour)
    {
        if (!PenSet_ || Pen_.style() == Qt::NoPen || Pen_.color() != colour)
            SetLinePen(0, Qt::SolidLine, colour);
    }

    /// A width of 0 is the finest line the device draws.
    void SetLinePen(double width, Qt::PenStyle style, const QColor& colour)
    {
        QPen pen(colour, width <= 0 ? 1 : width * LayoutPerMm, style);
        pen.setCosmetic(width <= 0);
        SetPen(pen);
    }

    void DrawLine(const LineMark& line)
    {
        SetLinePen(line.Width, line.Style, line.Color);
        Painter_.drawLine(line.From * LayoutPerMm, line.To * LayoutPerMm);
    }

    void DrawRect(const RectMark& rect)
    {
        if (rect.Style == Qt::NoPen)
            SetPen(QPen(Qt::NoPen));
        else
            SetLinePen(rect.Width, rect.Style, rect.Color);
        SetBrush(rect.Fill.isValid() ? QBrush(rect.Fill) : QBrush(Qt::NoBrush));
        Painter_.drawRect(InLayout(rect.Box));
    }

    void DrawPicture(const PictureMark& picture)
    {
        QRectF box = picture.Box;
        if (picture.KeepAspect) {
            const QSizeF fitted = QSizeF(picture.Picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            box = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        Painter_.drawImage(InLayout(box), picture.Picture);
    }

    void DrawText(const TextMark& mark)
    {
        const QRectF box = InLayout(mark.Box);
        if (mark.Background.isValid())
            Painter_.fillRect(box, mark.Background);
        // A font is kept once: its place stands for it.
        ShapeKey key{mark.Text, &*mark.Font, box.size(), int(mark.Align), mark.Angle, mark.Wrap};
        auto found = Shapes_.find(key);
        if (found == Shapes_.end()) {
            // A run of many pages holds only so many shapes at once.
            if (Shapes_.size() > 300)
                Shapes_.clear();
            found = Shapes_.emplace(std::move(key), ShapeText(mark)).first;
        }
        const ShapedText& shaped = found->second;
        SetTextPen(mark.Font->Color);
        if (mark.Angle == 0) {
            shaped.Layout->draw(&Painter_, box.topLeft() + QPointF(0, shaped.Top));
            return;
        }
        // Turned text is rare: it alone moves the painter and puts it back.
        Painter_.save();
        if (mark.Angle == 90) {
            Painter_.translate(box.bottomLeft());
            Painter_.rotate(-90);
        } else {
            Painter_.translate(box.topRight());
            Painter_.rotate(90);
        }
        shaped.Layout->draw(&Painter_, QPointF(0, shaped.Top));
        Painter_.restore();
    }

    void DrawRichText(const RichMark& rich)
    {
        // Rich text draws in millimetres, with a clip of its own.
        Painter_.save();
        Painter_.scale(LayoutPerMm, LayoutPerMm);
        DrawRich(Painter_, rich);
        Painter_.restore();
        PenSet_ = BrushSet_ = false;
    }

    QPainter& Painter_;
    const QTransform Device_;
    QPen Pen_;
    QBrush Brush_;
    bool PenSet_ = false;
    bool BrushSet_ = false;
    /// What a text's shape depends on.
    struct ShapeKey {
        QString Text;
        const Font* Face;
        QSizeF Box;
        int Align;
        std::int16_t Angle;
        bool Wrap;

        bool operator==(const ShapeKey& other) const
        {
            return Face == other.Face && Box.width() == other.Box.width() && Box.height() == other.Box.height() &&
                   Align == other.Align && Angle == other.Angle && Wrap == other.Wrap && Text == other.Text;
        }
    };
    struct ShapeHash {
        size_t operator()(const ShapeKey& key) const
        {
            return qHashMulti(0, key.Text, quintptr(key.Face), key.Box.width(), key.Box.height(), key.Align, key.Angle,
                              key.Wrap);
        }
    };
    std::unordered_map<ShapeKey, ShapedText, ShapeHash> Shapes_;
};

void PaintPage(const Page& page, QPointF shift, MarkPainter& marks)
{
    marks.StartPage(shift);
    for (const Mark& mark : page.Marks)
        marks.Draw(mark);
}

QPageSize PageSizeOf(const Page& page)
{
    return QPageSize(page.Paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void PaintPage(QPainter& painter, const Page& page, QPointF shift)
{
    // A page drawn onto a screen leaves the painter as it found it.
    painter.save();
    MarkPainter marks(painter);
    PaintPage(page, shift, marks);
    painter.restore();
}

/// What a PDF being drawn holds: the file beside its place, the writer, and the painter with what it remembers. The
/// writer takes its first page's size before the painter starts on it.
struct PdfFile::Drawing {
    Drawing(const QString& path, const Page* first) : File(path)
    {
        Writer.emplace(&File);
        Writer->setResolution(600);
        Writer->setPageMargins({});
        if (first)
            Writer->setPageSize(PageSizeOf(*first));
        Painter.begin(&*Writer);
        Marks.emplace(Painter);
    }

    FileWriteDevice File;
    std::optional<QPdfWriter> Writer;
    QPainter Painter;
    std::optional<MarkPainter> Marks;
};

PdfFile::PdfFile(const QString& path) : Path_(path) {}

PdfFile::~PdfFile() = default;

void PdfFile::Add(const Page& page)
{
    if (!Drawing_)
        Drawing_ = std::make_unique<Drawing>(Path_, &page);
    else {
        Drawing_->Writer->setPageSize(PageSizeOf(page));
        Drawing_->Writer->newPage();
    }
    PaintPage(page, {}, *Drawing_->Marks);
}

void PdfFile::Finish()
{
    if (!Drawing_)
        Drawing_ = std::make_unique<Drawing>(Path_, nullptr);
    // The writer ends the file as the painter ends, and goes before the file is put in its place.
    Drawing_->Painter.end();
    Drawing_->Writer.reset();
    Drawing_->File.Finish();
    Drawing_.reset();
}

void WritePdf(const Pages& pages, const QString& path)
{
    // Written beside the file as it is drawn, and put in its place only whole: a full disk on the way leaves an
    // earlier file as it was.
    PdfFile file(path);
    for (const Page& page : pages)
        file.Add(page);
    file.Finish();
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
    MarkPainter marks(painter);
    for (int number = from; number <= to; ++number) {
        if (number > from && !printer.newPage())
            throw Error("ไม่สามารถพิมพ์หน้าต่อไปได้");
        PaintPage(pages[size_t(number - 1)], shift, marks);
    }
    painter.end();
}

namespace {

/// A cell of the CSV. A text that a spreadsheet would take for a formula (a name typed as "=HYPERLINK(...)", "@SUM",
/// "+1+2") opens as text, behind an apostrophe; a number, and the reports' dash for no value, stay as they are.
QString CsvCell(QString cell)
{
    bool number = false;
    (void)cell.toDouble(&number);
    const bool formula = !cell.isEmpty() && QString("=+-@\t\r").contains(cell[0]) && !number && cell != "-";
    if (formula)
        cell.prepend('\'');
    // A carriage return alone ends a line for a spreadsheet, as a line feed does.
    if (formula || cell.contains(',') || cell.contains('"') || cell.contains('\n') || cell.contains('\r'))
        cell = '"' + cell.replace('"', "\"\"") + '"';
    return cell;
}

} // namespace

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
            for (const auto& [left, text] : texts)
                cells << CsvCell(text);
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
