/*
 * Copies a chart's texts, switches and angles into input fields and, through ApplyTo, writes them
 * back with the chart's own setters. The constructor only reads the chart and keeps no reference
 * to it, so editing changes nothing until ApplyTo runs on the chart it is given. Between the two,
 * the fields themselves hold the state.
 */
#include "platform/chart/ChartEditor.h"

#include "platform/chart/ChartView.h"
#include "platform/widgets/DialogButtons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace pelorin {

ChartEditor::ChartEditor(const ChartView& chart, QWidget* parent)
    : QDialog(parent), EditTitle(new QPlainTextEdit(this)), EditFoot(new QLineEdit(this)),
      CheckLegend(new QCheckBox("แสดงคำอธิบาย", this)), CheckLabels(new QCheckBox("แสดงค่า", this)),
      Check3D(new QCheckBox("3 มิติ", this)), EditRotation(new QSpinBox(this)), EditElevation(new QSpinBox(this)),
      EditDepth(new QSpinBox(this))
{
    setObjectName("ChartEditor");
    setWindowTitle("แก้ไขแผนภูมิ");
    EditTitle->setObjectName("EditTitle");
    EditTitle->setPlainText(chart.Title().join('\n'));
    EditTitle->setFixedHeight(EditTitle->fontMetrics().height() * 4);
    EditFoot->setObjectName("EditFoot");
    EditFoot->setText(chart.Foot());
    CheckLegend->setObjectName("CheckLegend");
    CheckLegend->setChecked(chart.LegendShown());
    CheckLabels->setObjectName("CheckLabels");
    CheckLabels->setChecked(chart.LabelsShown());
    Check3D->setObjectName("Check3D");
    Check3D->setChecked(chart.Is3D());
    const ChartAngles& angles = chart.Angles();
    const auto spin = [](QSpinBox* box, const char* name, int least, int most, int value, const char* unit) {
        box->setObjectName(name);
        // The range goes first because a spin box clamps its value to it: under the default 0 to
        // 99, a rotation of -30 would become 0.
        box->setRange(least, most);
        box->setValue(value);
        box->setSuffix(unit);
    };
    spin(EditRotation, "EditRotation", -ChartAngles::MostRotation, ChartAngles::MostRotation, angles.Rotation, " องศา");
    spin(EditElevation, "EditElevation", 0, ChartAngles::MostElevation, angles.Elevation, " องศา");
    spin(EditDepth, "EditDepth", 0, ChartAngles::MostDepth, angles.Depth, " %");
    // The angles mean something only in 3-D.
    for (QSpinBox* box : {EditRotation, EditElevation, EditDepth}) {
        // The toggled signal comes only on a change, and the box was ticked before this
        // connection, so the first state is set by hand.
        box->setEnabled(Check3D->isChecked());
        connect(Check3D, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }

    auto* form = new QFormLayout;
    form->addRow("ชื่อแผนภูมิ", EditTitle);
    form->addRow("ข้อความท้าย", EditFoot);
    form->addRow("", CheckLegend);
    form->addRow("", CheckLabels);
    form->addRow("", Check3D);
    form->addRow("หมุน", EditRotation);
    form->addRow("มุมมอง", EditElevation);
    form->addRow("ระยะลึก", EditDepth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(this));
    resize(460, sizeHint().height());
}

void ChartEditor::ApplyTo(ChartView& chart) const
{
    QStringList lines = EditTitle->toPlainText().split('\n');
    // Blank lines at the end go, those between texts stay: "A", "", "B", " " becomes "A", "", "B".
    // An emptied field leaves an empty list.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    chart.SetTitle(lines);
    chart.SetFoot(EditFoot->text());
    chart.SetLegendShown(CheckLegend->isChecked());
    chart.SetLabelsShown(CheckLabels->isChecked());
    // Starts from the chart's present angles because the dialog has no fields for Offset and Zoom:
    // a fresh ChartAngles would throw the user's move and zoom away.
    ChartAngles angles = chart.Angles();
    angles.Rotation = EditRotation->value();
    angles.Elevation = EditElevation->value();
    angles.Depth = EditDepth->value();
    chart.SetAngles(angles);
    chart.Set3D(Check3D->isChecked());
}

} // namespace pelorin
