/*
 * Writes RichText as RTF that the reader in this folder takes back with the same paragraphs, bold
 * and half-point sizes. The constructor writes the header; Write then adds for each run only the
 * style words that change and its escaped text. A writer serves one text, since its output and
 * current style build up in its fields.
 */
#include "platform/rtf/Rtf.h"

#include "platform/base/Windows874.h"

#include <QTextDocument>

namespace pelorin {
namespace {

class Writer {
public:
    explicit Writer(const QString& fontName)
    {
        Out_ = "{\\rtf1\\ansi\\ansicpg874\\deff0{\\fonttbl{\\f0\\fnil\\fcharset222 " + Escaped(fontName) +
               ";}}\n\\viewkind4\\uc1\\pard\\f0 ";
    }

    QString Write(const RichText& text)
    {
        for (const TextParagraph& paragraph : text) {
            for (const TextRun& run : paragraph.Runs) {
                Style(run);
                Out_ += Escaped(run.Text);
            }
            Out_ += "\\par\n";
        }
        return Out_ + "}";
    }

private:
    void Style(const TextRun& run)
    {
        // After \plain both fields are reset to match, so a bold run without a size gets its \b
        // again below.
        if (run.PointSize != PointSize_ && run.PointSize <= 0) {
            // Only \plain forgets a size, and it forgets bold with it.
            Out_ += "\\plain ";
            PointSize_ = 0;
            Bold_ = false;
        }
        if (run.Bold != Bold_)
            Out_ += run.Bold ? "\\b " : "\\b0 ";
        // RTF counts in half points: 12.5 becomes `\fs25`, and 12.3 is rounded to the same.
        if (run.PointSize != PointSize_)
            Out_ += "\\fs" + QString::number(qRound(run.PointSize * 2)) + " ";
        Bold_ = run.Bold;
        PointSize_ = run.PointSize;
    }

    /// Plain ASCII stands as itself; Thai becomes the \'xx of its byte, anything else \uN with "?" for readers that
    /// know no Unicode.
    static QString Escaped(const QString& text)
    {
        QString out;
        for (const QChar c : text) {
            if (c == u'\\' || c == u'{' || c == u'}')
                out += u'\\' + QString(c);
            else if (c == u'\t')
                out += "\\tab ";
            else if (c == QChar::LineSeparator || c == u'\n')
                out += "\\line ";
            else if (c >= u' ' && c < u'\x7f')
                out += c;
            else if (const QByteArray byte = ToWindows874(c); c.unicode() >= 0x80 && byte.size() == 1 && byte != "?")
                out += "\\'" + QString::number(quint8(byte[0]), 16).rightJustified(2, u'0');
            else if (c != u'\r')
                out += "\\u" + QString::number(qint16(c.unicode())) + "?";
        }
        return out;
    }

    QString Out_;
    bool Bold_ = false;
    double PointSize_ = 0;
};

} // namespace

QString WriteRtf(const RichText& text, const QString& fontName)
{
    return Writer(fontName).Write(text);
}

QString WriteRtf(const QTextDocument& document, const QString& fontName)
{
    return WriteRtf(FromDocument(document), fontName);
}

} // namespace pelorin
