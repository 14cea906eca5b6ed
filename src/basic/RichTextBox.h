#pragma once

#include "platform/widgets/FieldLink.h"

#include <QTextEdit>

namespace pelorin {

/// A long text kept as RTF in its field, edited with bold and sizes. A stored text that is not RTF shows as it is,
/// and stays as it is until it is changed; each change is written back as RTF at once.
class RichTextBox : public QTextEdit {
public:
    /// `fontFamily` is the face of text that names none; a missing face gives way to its look-alike.
    RichTextBox(DataSet* data, const QString& field, const QString& fontFamily, QWidget* parent = nullptr);
    ~RichTextBox() override;

    FieldLink& Link() { return Link_; }
    void SetReadOnly(bool readOnly);

    /// The selection becomes bold alone, or loses every style.
    void SetBold(bool bold);
    /// The selection's size grows by `points` (less than 0 shrinks it); no bound of its own. Returns the new size.
    int GrowBy(int points);
    /// Whether the selection has any style: bold, italic, underline or strike-out.
    bool HasStyle() const;
    /// The selection's size in whole points.
    int SelectionSize() const;

private:
    void Show();
    void Typed();

    FieldLink Link_;
    /// The stored text last shown or written, so that the echo of a write or a post does not reset the cursor.
    QString Shown_;
    bool Showing_ = false;
};

} // namespace pelorin
