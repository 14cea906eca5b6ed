#pragma once

#include "platform/widgets/FieldLink.h"
#include "platform/widgets/LookupList.h"

#include <QElapsedTimer>
#include <QLineEdit>

class QCompleter;
class QToolButton;

namespace pelorin {

class TypedEntry;

/// Chooses one name of a lookup list and stands for its key. Typing narrows the list at once to the names that
/// contain the text; the button beside it opens the whole list. Bound to a field, it writes the chosen key at once,
/// and the Delete key empties it where that is allowed. Unbound, it is a chooser whose Chosen event says what the
/// user took.
class LookupBox : public QLineEdit {
public:
    LookupBox(LookupList& list, DataSet* data = nullptr, const QString& field = {}, QWidget* parent = nullptr);
    ~LookupBox() override;

    LookupList& List() const { return List_; }
    FieldLink& Link() { return Link_; }
    void Bind(DataSet* data, const QString& field) { Link_.Bind(data, field); }
    void SetReadOnly(bool readOnly);
    /// Whether the Delete key empties the box; true by default.
    void SetClearable(bool clearable) { Clearable_ = clearable; }
    /// A short fixed list (the terms) is chosen, not typed: a click on the text opens the list, no text is typed,
    /// the up and down keys take the name before or after the shown one, and a letter the next name that starts
    /// with it, as a drop-down list does.
    void SetListOnly(bool listOnly);
    bool IsListOnly() const { return ListOnly_; }

    /// The key shown; NULL when empty.
    const Value& Key() const { return Key_; }
    /// Shows the name of `key` without writing it.
    void SetKey(const Value& key);
    /// Takes `key` as if the user chose it: writes it when bound, tells Chosen. False, after the message, when the
    /// field refuses it.
    bool Choose(const Value& key);
    /// Takes the typed text: empty is no key, a name or the one name that contains it is that key. False, after the
    /// message, when it names nothing.
    bool Commit();

    /// While the list is open it offers only the rows whose `listField` equals what `value` gives at that moment;
    /// when `value` gives NULL, every row. The district box of an address thus follows its province box.
    void SetOpenFilter(const QString& listField, std::function<Value()> value);
    /// Opens the list, narrowed by the open filter and the typed text.
    void OpenList();
    bool IsListOpen() const;
    /// Closes the list; with `take`, the highlighted name is chosen.
    void CloseList(bool take);
    /// The list as it is offered now.
    LookupFilter& Offered() const { return *Offered_; }
    /// The width at which the box, `height` high, shows its widest name beside its arrow: of every name of a short
    /// list, of the name shown of a long one.
    int WidthForNames(int height) const;

    Event<const Value&> Chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    /// Where the list opens, below the box: its width takes the widest name of a short list.
    QRect ListRoom() const;
    void Typed(const QString& text);
    /// Takes the next name that starts with what was typed in a list-only box.
    void PickTyped(const QString& text);
    void Picked(const QModelIndex& index);
    void ListClosed();
    /// A press on the open list's window: outside the list, it closes the list and goes on to the widget under it.
    bool PressedOutside(const QMouseEvent& press);

    LookupList& List_;
    FieldLink Link_;
    LookupFilter* Offered_;
    QCompleter* Completer_;
    QToolButton* Button_;
    TypedEntry* Entry_;
    Value Key_;
    bool Clearable_ = true;
    bool ListOnly_ = false;
    /// Whether a name is typed and not chosen. Kept here, not in Qt's modified flag: the list's completer shows the
    /// highlighted name by setting the text, which clears that flag.
    bool Dirty_ = false;
    QString OpenField_;
    /// What a list-only box was typed within the keyboard's input interval, and when.
    QString Spelling_;
    QElapsedTimer Spelt_;
    std::function<Value()> OpenValue_;
};

} // namespace pelorin
