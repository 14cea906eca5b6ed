/*
 * Shares the look and layout of the table screens: colours, a read-only grid with its counter, and
 * the bar of buttons below it. The style sheet reaches its targets by object name, so the names
 * given to the bars are part of how the pieces fit. Two further helpers hand sorted keys to the
 * connection, which returns parameter sets for reading in parts.
 */
#include "analysis/FramePanels.h"

#include "platform/data/Connection.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace pelorin {

// The frame must have its object name before this call, because the name is copied into the
// selector once. A plain QWidget paints a style sheet background only with WA_StyledBackground
// set.
void PaintTableFrame(QWidget* frame)
{
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QString("#%1 { background: #44484F; } #FilterBar QLabel, #PanelTop QLabel, "
                                 "#PanelBottom QLabel { color: #FFCD4A; } #PanelBottom QToolButton { color: #FFD0A4; }")
                             .arg(frame->objectName()));
}

void BindTable(Grid& grid, const char* name, DataSet& data, std::vector<GridColumn> columns, QLabel* counter)
{
    grid.setObjectName(name);
    grid.Bind(data, std::move(columns));
    grid.SetReadOnly(true);
    grid.SetAppending(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    counter->setObjectName("LabeRecordCoun");
    grid.ShowCounterIn(counter);
}

QToolButton* BarButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = CommandButton(new QToolButton(parent));
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

// The buttons and the counter become children of the bar, which is how its colours reach them and
// why they are deleted with it. The caller still has to place the returned bar in a layout.
QWidget* BottomBar(QWidget* parent, std::initializer_list<QToolButton*> buttons, QLabel* counter)
{
    auto* bottom = new QWidget(parent);
    bottom->setObjectName("PanelBottom");
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(8, 4, 8, 4);
    for (QToolButton* button : buttons) {
        button->setParent(bottom);
        bar->addWidget(button);
    }
    bar->addStretch();
    bar->addWidget(new QLabel("จำนวน", bottom));
    counter->setParent(bottom);
    bar->addWidget(counter);
    bar->addWidget(new QLabel("รายการ", bottom));
    return bottom;
}

// The parameters must bring AcademicYear, as FilterBar::Parameters does when the bar has a year
// box.
std::vector<NamedValues> YearsStudentsInParts(Connection& db, const NamedValues& parameters)
{
    return db.NumberParts("SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear ORDER BY PersonID",
                          parameters, 8);
}

std::vector<NamedValues> SchoolYearsInParts(Connection& db)
{
    // DISTINCT leaves one entry for each year however many students it has: rows of 2565, 2565 and
    // 2566 give 2565 and 2566.
    return db.NumberParts("SELECT DISTINCT AcademicYear FROM RegTClassRoom ORDER BY AcademicYear", {}, 12);
}

} // namespace pelorin
