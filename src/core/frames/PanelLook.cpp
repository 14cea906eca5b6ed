#include "core/frames/PanelLook.h"

#include "platform/widgets/Grid.h"

#include <QBoxLayout>
#include <QLabel>

namespace pelorin {

// Words of few marks above and below take the most room for their letters.
const QString WidestFirstName = "สุขเกียรติสิทธิ์ประเสริฐวงศ์ณณ";
const QString WidestLastName = "สิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญฤทธิ์ณณ";

void NameLabel::SetName(const QString& firstName, const QString& lastName)
{
    // A name is shown as it is stored, whatever marks it holds.
    setTextFormat(Qt::PlainText);
    First_ = firstName;
    Last_ = lastName;
    if (First_.isEmpty() && Last_.isEmpty())
        setText({});
    else
        Fit();
}

void NameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // A caption set in place of a name, or a label cleared since, stays as it is.
    if (!text().isEmpty() && (!First_.isEmpty() || !Last_.isEmpty()))
        Fit();
}

void NameLabel::Fit()
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QString line = First_ + "  " + Last_;
    setText(fontMetrics().horizontalAdvance(line) <= contentsRect().width() ? line : First_ + '\n' + Last_);
}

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
    grid->ShowCounterIn(counter);
    return bar;
}

} // namespace pelorin
