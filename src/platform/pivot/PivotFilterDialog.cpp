/*
 * Builds a list with a line for all values above one line per value, and turns its ticks back into
 * the set of values to hide. List row i + 1 stands for Values_[i], so neither may be reordered
 * alone. A user's tick passes through Ticked, which keeps the first line and the value lines in
 * step; Hidden reads the lines themselves and needs no stored result.
 */
#include "platform/pivot/PivotFilterDialog.h"

#include "platform/widgets/DialogButtons.h"

#include <QBoxLayout>
#include <QListWidget>

namespace pelorin {

PivotFilterDialog::PivotFilterDialog(const QString& caption, std::vector<Value> values, const std::set<Value>& hidden,
                                     QWidget* parent)
    : QDialog(parent), ListValues(new QListWidget(this)), Values_(std::move(values))
{
    setObjectName("PivotFilterDialog");
    setWindowTitle(caption);
    ListValues->setObjectName("ListValues");
    auto* all = new QListWidgetItem("(แสดงทั้งหมด)", ListValues);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    for (const Value& value : Values_) {
        auto* item = new QListWidgetItem(value.IsNull() ? QString("(ว่าง)") : PivotKeyText(value), ListValues);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(hidden.contains(value) ? Qt::Unchecked : Qt::Checked);
    }
    all->setCheckState(hidden.empty() ? Qt::Checked : Qt::PartiallyChecked);
    // Connected after the lines are filled, so that setting their first ticks does not run Ticked.
    connect(ListValues, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { Ticked(item); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListValues);
    layout->addLayout(OkCancelRow(this));
    resize(280, 360);
}

// A hidden value given to the constructor but missing from Values_ has no line here and drops out
// of the result.
std::set<Value> PivotFilterDialog::Hidden() const
{
    std::set<Value> hidden;
    for (int i = 0; i < int(Values_.size()); ++i)
        if (ListValues->item(i + 1)->checkState() != Qt::Checked)
            hidden.insert(Values_[i]);
    return hidden;
}

void PivotFilterDialog::Ticked(QListWidgetItem* item)
{
    // setCheckState raises itemChanged again; without this flag the first line and the value lines
    // would set each other off.
    if (Ticking_)
        return;
    Ticking_ = true;
    const int count = ListValues->count();
    if (item == ListValues->item(0)) {
        // The first line ticks all or clears all; a partial tick counts as a wish to see all.
        const Qt::CheckState state = item->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        item->setCheckState(state);
        for (int i = 1; i < count; ++i)
            ListValues->item(i)->setCheckState(state);
    } else {
        int ticked = 0;
        for (int i = 1; i < count; ++i)
            ticked += ListValues->item(i)->checkState() == Qt::Checked;
        ListValues->item(0)->setCheckState(ticked == count - 1 ? Qt::Checked
                                           : ticked == 0       ? Qt::Unchecked
                                                               : Qt::PartiallyChecked);
    }
    Ticking_ = false;
}

} // namespace pelorin
