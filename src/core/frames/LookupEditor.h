#pragma once

#include "core/frames/Frame.h"
#include "core/frames/NamedLists.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/GridColumn.h"

class QLabel;

namespace pelorin {

class Grid;

struct LookupColumn {
    QString Field;
    QString Caption;
    ColumnKind Kind = ColumnKind::Text;
    /// The list the column picks from. While open, a list with a parent key offers the rows whose parent equals
    /// the edited row's field of that name (a NULL there offers every row).
    const NamedList* List = nullptr;
    /// What a new row starts with.
    Value Default;
};

/// One lookup table and how its editor shows it.
struct LookupTable {
    const char* ClassName;
    int Code;
    QString Table;
    /// The first column, typed in by the user.
    QString Key;
    /// The columns after the key, in the order shown; ActiveStatus comes last by itself.
    std::vector<LookupColumn> Columns;
    /// Leaves out the reserved row 0 that other screens rely on.
    bool HidesRowZero = false;
    /// Where ActiveStatus's check box stands in its cell; by default in the middle.
    Qt::Alignment ActiveAlignment = {};
};

LookupColumn Text(QString field, QString caption);
/// A 1-or-0 flag shown as a check box.
LookupColumn Flag(QString field, QString caption, Value initial = {});
LookupColumn Pick(QString field, QString caption, const NamedList& list);

/// The editor of one lookup table: the whole table in a grid ordered by its id, edited in place and with the
/// navigator, read only at level 1, with a record counter. Every post is stamped with the time and the user.
class LookupEditor : public Frame {
public:
    LookupEditor(Shell& shell, const LookupTable& table, QWidget* parent = nullptr);
    ~LookupEditor() override;

    /// With pending edits, asks whether to save them and posts or cancels. A post that fails is shown and stops
    /// the caller, so the screen stays with the row pending.
    void AskSave() override;

    DataSet& Data() { return Data_; }
    QString SelectSql() const;

protected:
    DataSet* MainData() override { return &Data_; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    void ShowCount();

    const LookupTable& Table_;
    DataSet Data_;
    /// The rows of the pick lists, read once when the editor is shown.
    std::vector<std::unique_ptr<DataSet>> Lists_;
    Grid* Grid_;
    QLabel* Count_;
};

} // namespace pelorin
