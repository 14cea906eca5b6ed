/*
 * Keeps a data field and a rich-text document in step. Show() reads the field's RTF into the
 * document, and Typed() turns a change in the document back into RTF and offers it to the field
 * through Link_. Showing_ keeps the first from setting off the second. The style methods write
 * nothing themselves: formatting selected text raises textChanged, which leads to Typed().
 */
#include "basic/RichTextBox.h"

#include "platform/print/Fonts.h"
#include "platform/rtf/Rtf.h"

#include <QScopedValueRollback>
#include <cmath>

namespace pelorin {

RichTextBox::RichTextBox(DataSet* data, const QString& field, const QString& fontFamily, QWidget* parent)
    : QTextEdit(parent), Link_(this, [this] { Show(); })
{
    setObjectName(field);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont face(ChooseFont(fontFamily).Family);
    face.setPointSize(14);
    document()->setDefaultFont(face);
    // The selection stays visible when the focus goes to the style buttons.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(palette);
    connect(this, &QTextEdit::textChanged, this, [this] { Typed(); });
    Link_.Bind(data, field);
}

RichTextBox::~RichTextBox()
{
    // The members are destroyed before the QTextEdit base, so a textChanged raised while the base
    // goes down would reach Typed() with Link_ and Shown_ already gone.
    blockSignals(true);
}

void RichTextBox::SetReadOnly(bool readOnly)
{
    Link_.SetReadOnly(readOnly);
    setReadOnly(!Link_.CanWrite());
}

void RichTextBox::Show()
{
    setReadOnly(!Link_.CanWrite());
    const QString stored = Link_.Read().AsString();
    if (stored == Shown_ && !document()->isEmpty())
        return;
    // Filling the document raises textChanged; without the flag, merely showing a plain text would
    // write it back as RTF. The rollback clears the flag on an exception too.
    const QScopedValueRollback showing(Showing_, true);
    Shown_ = stored;
    ReadRtf(stored, *document());
    moveCursor(QTextCursor::Start);
}

void RichTextBox::Typed()
{
    if (Showing_)
        return;
    const QString written = WriteRtf(*document());
    if (Link_.TryWrite(written)) {
        Shown_ = written;
        return;
    }
    // Refused: the field keeps what it had, and so does the box.
    Shown_.clear();
    Show();
}

void RichTextBox::SetBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    mergeCurrentCharFormat(format);
}

// The whole selection gets one size, counted from the size at the cursor: 20 there and `points` 1
// make every selected letter 21.
int RichTextBox::GrowBy(int points)
{
    const int size = SelectionSize() + points;
    QTextCharFormat format;
    format.setFontPointSize(size);
    mergeCurrentCharFormat(format);
    return size;
}

bool RichTextBox::HasStyle() const
{
    const QTextCharFormat format = currentCharFormat();
    return format.fontWeight() >= QFont::DemiBold || format.fontItalic() || format.fontUnderline() ||
           format.fontStrikeOut();
}

int RichTextBox::SelectionSize() const
{
    // A format that names no size reports 0, and then the default font's 14 from the constructor
    // counts. A size of 13.5 rounds to 14.
    const double size = currentCharFormat().fontPointSize();
    return int(std::lround(size > 0 ? size : document()->defaultFont().pointSizeF()));
}

} // namespace pelorin
