#pragma once

#include "platform/widgets/FieldLink.h"

#include <QLineEdit>

namespace pelorin {

class TypedEntry;

/// A one-line box bound to a field. The first key typed puts the row in edit. What is typed is written when the box
/// is left or Enter is pressed, before a command of its window runs, and at the latest just before the row is posted;
/// a value that the field refuses is shown with its reason, and the box keeps the typed text (see TypedEntry).
class LineBox : public QLineEdit {
public:
    LineBox(DataSet* data, const QString& field, QWidget* parent = nullptr);
    ~LineBox() override;

    FieldLink& Link() { return Link_; }
    const FieldLink& Link() const { return Link_; }
    void Bind(DataSet* data, const QString& field) { Link_.Bind(data, field); }
    void SetReadOnly(bool readOnly);

    /// Writes the typed text now; false, after the message, when it is refused.
    bool Commit();
    /// Whether the text was typed since the field's value was last shown.
    bool IsDirty() const { return isModified(); }

protected:
    /// The text as the field stores it. Throws Error for a text it cannot mean.
    virtual Value Parse(const QString& text) const;
    virtual QString Format(const Value& value) const;
    /// A text box writes every key at once, where no half-typed text can be refused.
    virtual bool WritesAsTyped() const { return false; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show();
    void Typed(const QString& text);
    void Flush();

    FieldLink Link_;
    TypedEntry* Entry_;
    bool Committing_ = false;
};

/// Text of any field, as the database gives it; its longest length comes from the column.
class TextBox : public LineBox {
public:
    using LineBox::LineBox;

protected:
    bool WritesAsTyped() const override;
};

/// A number, right-aligned.
class NumberBox : public LineBox {
public:
    NumberBox(DataSet* data, const QString& field, QWidget* parent = nullptr);
    /// Figures after the point when the number is shown; -1 shows it as it is.
    void SetDecimals(int decimals) { Decimals_ = decimals; }

protected:
    Value Parse(const QString& text) const override;
    QString Format(const Value& value) const override;

private:
    int Decimals_ = -1;
};

/// A date, shown and typed day first with the Buddhist year, "28/12/2569".
class DateBox : public LineBox {
public:
    DateBox(DataSet* data, const QString& field, QWidget* parent = nullptr);

protected:
    Value Parse(const QString& text) const override;
    QString Format(const Value& value) const override;
};

/// Reads a typed number: blank is NULL, whole numbers stay whole. Throws Error.
Value ParseNumber(const QString& text);

} // namespace pelorin
