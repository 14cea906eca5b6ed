#pragma once

#include <QString>
#include <vector>

class QTextDocument;

namespace pelorin {

/// A stretch of text in one style. A point size of 0 leaves the size to whoever shows the text.
struct TextRun {
    QString Text;
    bool Bold = false;
    double PointSize = 0;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// A paragraph; a line break inside it is U+2028, as in QTextDocument.
struct TextParagraph {
    std::vector<TextRun> Runs;

    QString PlainText() const;
    friend bool operator==(const TextParagraph&, const TextParagraph&) = default;
};

/// The little of rich text that the stored requirement texts use: paragraphs of bold or regular runs in sizes.
using RichText = std::vector<TextParagraph>;

/// Paragraphs joined by line feeds.
QString PlainText(const RichText& text);

/// Replaces the content of `document`. Bold and sizes become character formats; an empty text leaves one empty
/// paragraph, as an empty document has.
void ToDocument(const RichText& text, QTextDocument& document);

/// What `document` holds, in runs of equal bold and size; runs that differ in nothing else are merged.
RichText FromDocument(const QTextDocument& document);

} // namespace pelorin
