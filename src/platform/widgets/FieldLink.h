#pragma once

#include "platform/data/DataSet.h"

#include <QPointer>
#include <QWidget>

namespace pelorin {

/// Ties an editor to a field of a data set. It tells the editor when to show the field anew, and writes for it:
/// the data set goes into edit (into insert when it is empty) and the field is assigned.
class FieldLink {
public:
    /// `show` puts the field's value into the editor; `flush`, if any, writes what the editor holds but has not
    /// written yet, as the row is flushed before its checks and its post (DataSet::Flushing), and throws Error to
    /// refuse the post.
    FieldLink(QWidget* editor, std::function<void()> show, std::function<void()> flush = {});

    /// Binds to `field` of `data`, or unbinds with null.
    void Bind(DataSet* data, const QString& field);
    DataSet* Data() const { return Data_; }
    const QString& Field() const { return Field_; }

    /// The field's value; NULL when unbound, closed or without a row.
    Value Read() const;
    /// Read-only by the editor's own wish, whatever the data set allows.
    void SetReadOnly(bool readOnly) { ReadOnly_ = readOnly; }
    bool IsReadOnly() const { return ReadOnly_; }
    /// Whether a write could go through now.
    bool CanWrite() const;
    /// The longest text the field can hold; 0 for no limit or no text.
    int MaxLength() const;

    /// Puts the data set in edit and assigns the field. Throws Error when it is refused.
    void Write(const Value& value);
    /// Write, and on a refusal the message, once; returns whether it went through.
    bool TryWrite(const Value& value);
    /// Only puts the data set in edit, as the first key typed into a box does.
    bool TryEdit();
    /// Whether the editor itself is writing, so that the echo of its own change is not shown back to it.
    bool IsWriting() const { return Writing_; }

private:
    void Follow(const DataChange& change, int generation);

    QPointer<QWidget> Editor_;
    std::function<void()> Show_;
    std::function<void()> Flush_;
    DataSet* Data_ = nullptr;
    QString Field_;
    bool ReadOnly_ = false;
    bool Writing_ = false;
    /// Handlers of an earlier binding are not removed from their data set; they tell by this that they are stale.
    int Generation_ = 0;
};

} // namespace pelorin
