#pragma once

#include "platform/pivot/PivotSheet.h"

#include <QDialog>
#include <set>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace pelorin {

/// The value filter of one field: each value ticked to be shown, "(แสดงทั้งหมด)" ticking or clearing them all.
class PivotFilterDialog : public QDialog {
public:
    PivotFilterDialog(const QString& caption, std::vector<Value> values, const std::set<Value>& hidden,
                      QWidget* parent = nullptr);

    /// The values left unticked.
    std::set<Value> Hidden() const;

    QListWidget* ListValues;

private:
    void Ticked(QListWidgetItem* item);

    std::vector<Value> Values_;
    bool Ticking_ = false;
};

} // namespace pelorin
