#include "analysis/InformationFrame.h"

#include "analysis/FilterBar.h"
#include "core/DataModule.h"
#include "platform/widgets/Grid.h"

#include <QBoxLayout>
#include <QLabel>

namespace pelorin {

InformationFrame::InformationFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent)
    : Frame(shell, parent), Screen(screen), QueryInfor(Dm().Db(), "QueryInfor"),
      Filters(new FilterBar(screen.Filters, this)), GridInfor(new Grid(this)), LabeRecordCoun(new QLabel("0/0", this))
{
    setObjectName(screen.Name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#%1 { background: #44484F; } #FilterBar QLabel, #PanelBottom QLabel { color: #FFCD4A; }")
                      .arg(screen.Name));
    QueryInfor.SetSql(screen.Sql);
    QueryInfor.SetReadOnly(true);
    GridInfor->setObjectName("GridInfor");
    GridInfor->Bind(QueryInfor, screen.Columns);
    GridInfor->SetReadOnly(true);
    GridInfor->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridInfor->Counted.Add(this, [this](const QString& counter) { LabeRecordCoun->setText(counter); });
    LabeRecordCoun->setObjectName("LabeRecordCoun");
    Filters->Changed.Add(this, [this] { OpenData(); });

    auto* bottom = new QWidget(this);
    bottom->setObjectName("PanelBottom");
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addStretch();
    bar->addWidget(new QLabel("จำนวน", bottom));
    bar->addWidget(LabeRecordCoun);
    bar->addWidget(new QLabel("รายการ", bottom));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Filters);
    layout->addWidget(GridInfor, 1);
    layout->addWidget(bottom);
}

void InformationFrame::FindData()
{
    if (Filters->Has(FilterSubject))
        Filters->FindSubject();
}

void InformationFrame::OpenData()
{
    if (!IsShowing())
        return;
    if (!Filters->QueryBTerm.IsOpen() && !Filters->QueryBClass.IsOpen() && !Filters->QueryBCurriculum.IsOpen())
        Filters->Open();
    QueryInfor.Close();
    for (const auto& [name, value] : Filters->Parameters())
        QueryInfor.SetParameter(name, value);
    QueryInfor.Open();
}

} // namespace pelorin
