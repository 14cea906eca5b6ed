#include "core/frames/PanelLook.h"

#include "platform/widgets/Grid.h"

#include <QBoxLayout>
#include <QLabel>

namespace pelorin {

// Words of few marks above and below take the most room for their letters.
const QString WidestFirstName = "สุขเกียรติสิทธิ์ประเสริฐวงศ์ณณ";
const QString WidestLastName = "สิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญฤทธิ์ณณ";

QString PanelStyle()
{
    return "QLabel { color: #F0F0F0; } QRadioButton, QCheckBox { color: #F0F0F0; }"
           "QLabel[counter=\"true\"] { color: #FFCD4A; }"
           "QToolButton#BtnAdd, QToolButton#BtnDel, QToolButton#BtnAddAll, QToolButton#BtnDelAll {"
           " font-size: 16pt; min-width: 36px; min-height: 32px; }";
}

QWidget* CounterBar(Grid* grid, QLabel*& counter, const char* objectName, QWidget* parent, const QString& unit)
{
    auto* bar = new QWidget(parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(new QLabel("จำนวน", bar));
    counter = new QLabel(grid->Counter(), bar);
    counter->setObjectName(objectName);
    counter->setProperty("counter", true);
    counter->setMinimumWidth(56);
    counter->setAlignment(Qt::AlignCenter);
    layout->addWidget(counter);
    layout->addWidget(new QLabel(unit, bar));
    layout->addStretch();
    QLabel* shown = counter;
    grid->Counted.Add(shown, [shown](const QString& text) { shown->setText(text); });
    return bar;
}

} // namespace pelorin
