#pragma once

#include "platform/data/DataSet.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSortFilterProxyModel>

namespace pelorin {

struct LookupItem {
    Value Key;
    QString Name;
};

/// The names that a lookup column or box offers for its keys: the rows of a data set, or a fixed list. It follows
/// the data set, and finds the name of a key at once, so that a grid of 7,400 rows draws as fast as one of ten.
class LookupList : public QAbstractListModel {
public:
    LookupList(DataSet& data, QString keyField, QString nameField, QObject* parent = nullptr);
    explicit LookupList(std::vector<LookupItem> items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return int(Items_.size()); }
    const Value& KeyAt(int row) const { return Items_.at(row).Key; }
    const QString& NameAt(int row) const { return Items_.at(row).Name; }
    /// -1 for NULL and for a key that the list does not hold.
    int RowOf(const Value& key) const;
    /// The empty text for NULL and for a key that the list does not hold.
    QString NameOf(const Value& key) const;
    /// Another field of a row, for narrowing the list; a fixed list has only "Key" and "Name".
    Value FieldAt(int row, const QString& field) const;

    /// The role of what the open list shows beside each name, in a column of its own: a code's name.
    static constexpr int BesideRole = Qt::UserRole + 1;
    /// The fields of the data set whose values the open list shows beside each name, one space apart. The box and
    /// a cell still show, take and narrow by the name alone.
    void ShowBeside(QStringList fields) { Beside_ = std::move(fields); }
    /// What stands beside the name of `row`; empty without fields to show.
    QString BesideAt(int row) const;

    /// A list of every student of the school is slow to read on a server, while a screen shows the names of one
    /// room. Its data set may then hold only the rows on show, and `whole` reads the rest into it: once, when a box
    /// first offers the list or looks a typed name up in it (Need). Opening the data set again does not arm it
    /// again; the screen says so each time it narrows the list.
    void SetPartial(std::function<void()> whole);
    bool IsPartial() const { return bool(Whole_); }
    /// Reads the whole list now, if it is partial. Throws what the query throws; the list stays partial then.
    void Need();

private:
    void Reload();

    std::function<void()> Whole_;
    DataSet* Data_ = nullptr;
    QString KeyField_;
    QString NameField_;
    QStringList Beside_;
    std::vector<LookupItem> Items_;
    QHash<Value, int> Rows_;
};

/// A lookup list narrowed by a typed text, and, while the list is open, by a condition on its rows.
class LookupFilter : public QSortFilterProxyModel {
public:
    explicit LookupFilter(LookupList& list, QObject* parent = nullptr);

    LookupList& List() const { return List_; }
    /// Keeps the names that contain `text`, in any letter case; the empty text keeps all.
    void SetText(const QString& text);
    /// Keeps the rows for which `keep` is true; an empty function keeps all.
    void SetCondition(std::function<bool(int listRow)> keep);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LookupList& List_;
    QString Text_;
    std::function<bool(int)> Keep_;
};

} // namespace pelorin
