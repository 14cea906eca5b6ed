#include "platform/rtf/RichText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace pelorin {

QString TextParagraph::PlainText() const
{
    QString text;
    for (const TextRun& run : Runs)
        text += run.Text;
    return text;
}

QString PlainText(const RichText& text)
{
    QStringList paragraphs;
    for (const TextParagraph& paragraph : text)
        paragraphs << paragraph.PlainText();
    return paragraphs.join(u'\n');
}

void ToDocument(const RichText& text, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const TextParagraph& paragraph : text) {
        // A cleared document already has one block, which takes the first paragraph: three
        // paragraphs insert two blocks, not three.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const TextRun& run : paragraph.Runs) {
            QTextCharFormat format;
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            if (run.PointSize > 0)
                format.setFontPointSize(run.PointSize);
            cursor.insertText(run.Text, format);
        }
    }
}

RichText FromDocument(const QTextDocument& document)
{
    RichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TextParagraph& paragraph = text.emplace_back();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // Pictures and other objects have no place in the stored text.
            const QString part = fragment.fragment().text().remove(QChar::ObjectReplacementCharacter);
            const TextRun run{part, format.fontWeight() >= QFont::DemiBold, format.fontPointSize()};
            if (run.Text.isEmpty())
                continue;
            // Fragments may differ only in formatting that is not kept, such as colour, so
            // neighbours equal in bold and size are joined here.
            if (!paragraph.Runs.empty() && paragraph.Runs.back().Bold == run.Bold &&
                paragraph.Runs.back().PointSize == run.PointSize)
                paragraph.Runs.back().Text += run.Text;
            else
                paragraph.Runs.push_back(run);
        }
    }
    return text;
}

} // namespace pelorin
