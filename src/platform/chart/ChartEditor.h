#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace pelorin {

class ChartView;

/// "แก้ไข": the chart's texts and look, changed at once on OK: the title lines, the foot, the legend and the values
/// on the bars, and the 3-D view with its angles and depth. The screen writes its title anew at the next run of its
/// query, as it does after every change of a choice.
class ChartEditor : public QDialog {
public:
    ChartEditor(const ChartView& chart, QWidget* parent = nullptr);

    /// Gives the chart what the dialog holds.
    void ApplyTo(ChartView& chart) const;

    QPlainTextEdit* EditTitle;
    QLineEdit* EditFoot;
    QCheckBox* CheckLegend;
    QCheckBox* CheckLabels;
    QCheckBox* Check3D;
    QSpinBox* EditRotation;
    QSpinBox* EditElevation;
    QSpinBox* EditDepth;
};

} // namespace pelorin
