#include "analysis/ExportFrame.h"

#include "analysis/FramePanels.h"
#include "analysis/GridTable.h"
#include "core/DataModule.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace pelorin {

ExportFrame::ExportFrame(Shell& shell, const ExportScreen& screen, QWidget* parent)
    : Frame(shell, parent), Screen(screen), QueryExport(Dm().Db(), "QueryExport"), GridExport(new Grid(this)),
      BtnExport(BarButton(this, "BtnExport", "ส่งออก")), LabeRecordCoun(new QLabel("0/0", this))
{
    setObjectName(screen.Name);
    PaintTableFrame(this);
    QueryExport.SetSql(screen.Sql);
    QueryExport.SetReadOnly(true);
    QueryExport.SetBreadth(Breadth::School);
    if (!screen.PartSql.isEmpty())
        QueryExport.SetParts(screen.PartSql, YearsStudentsInParts, "PersonCode");
    for (const DetailColumns& detail : screen.Details)
        for (int slot = 0; slot < 5; ++slot)
            QueryExport.AddCalculated(detail.Prefix + QString::number(slot + 1),
                                      [this, &detail, slot](const Record& row) -> Value {
                                          const auto& byKey = Details_[detail.Prefix];
                                          const auto found = byKey.find(row[detail.Key].AsInt64());
                                          if (found == byKey.end() || found->second.size() <= slot)
                                              return {};
                                          return CutToBytes(found->second[slot], 255);
                                      });
    if (screen.SchoolFallback) {
        // A name taken from the row is the bare name; the fallback is the full name, prefix and all.
        QueryExport.AddCalculated("SchoolCodeN", [](const Record& row) {
            const QString own = row["SchoolCode"].AsString();
            return Value(CutToBytes(own.isEmpty() ? Dm().State.SchoolCode : own, 20));
        });
        QueryExport.AddCalculated("SchoolNameN", [](const Record& row) {
            const QString own = row["SchoolName"].AsString();
            return Value(CutToBytes(own.isEmpty() ? Dm().State.SchoolName : own, 100));
        });
    }
    // Each column is at least as wide as its caption, so that no caption is cut; the grid scrolls sideways.
    std::vector<GridColumn> columns = screen.Columns;
    QFont captions = GridExport->horizontalHeader()->font();
    captions.setBold(true);
    const QFontMetrics metrics(captions);
    // A code or a citizen id, thirteen figures, shows whole as well.
    for (GridColumn& column : columns) {
        column.Weight = std::max(column.Weight, metrics.horizontalAdvance(column.Caption) + 32);
        if (column.Field == "PersonCode")
            column.Holds = PersonCodeSample();
        else if (column.Field.endsWith("PID"))
            column.Holds = QString(13, '0');
    }
    BindTable(*GridExport, "GridExport", QueryExport, std::move(columns), LabeRecordCoun);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (screen.ByYear) {
        auto* top = new QWidget(this);
        top->setObjectName("PanelTop");
        top->setFixedHeight(30);
        auto* bar = new QHBoxLayout(top);
        bar->setContentsMargins(8, 2, 8, 2);
        EditYear = new QSpinBox(top);
        EditYear->setObjectName("EditYear");
        // The query takes the year as a 16-bit number, so the box keeps to the years that it can hold.
        EditYear->setRange(0, 9999);
        EditYear->setMinimumWidth(80);
        auto* label = new QLabel("ปีการศึกษา", top);
        label->setBuddy(EditYear);
        bar->addWidget(label);
        bar->addWidget(EditYear);
        bar->addStretch();
        layout->addWidget(top);
        connect(EditYear, &QSpinBox::valueChanged, this, [this] { Guard(this, [this] { OpenData(); }); });
    }
    layout->addWidget(GridExport, 1);

    layout->addWidget(BottomBar(this, {BtnExport}, LabeRecordCoun));
    connect(BtnExport, &QToolButton::clicked, this, [this] { Guard(this, [this] { ExportData(); }); });
}

void ExportFrame::ShowFrame(int permit)
{
    if (ShownLevel(permit) != NoAccess && EditYear) {
        // The open that showing ends with reads this year; the box's own change would open it twice.
        const QSignalBlocker quiet(EditYear);
        EditYear->setValue(Dm().State.AcademicYear);
    }
    Frame::ShowFrame(permit);
    if (IsShowing() && EditYear)
        EditYear->setFocus();
}

void ExportFrame::OpenData()
{
    if (!IsShowing())
        return;
    if (!EditYear && QueryExport.IsOpen())
        return;
    QueryExport.Close();
    if (EditYear)
        QueryExport.SetParameter("AcademicYear", EditYear->value());
    LoadDetails();
    QueryExport.Open();
}

void ExportFrame::LoadDetails()
{
    // One query a kind for all rows, in place of one per row each time a row is worked out.
    for (const DetailColumns& detail : Screen.Details) {
        auto& byKey = Details_[detail.Prefix];
        byKey.clear();
        for (const Record& row : Dm().Db().Select(detail.Sql)) {
            QStringList& entries = byKey[row[detail.Key].AsInt64()];
            if (entries.size() < 5)
                entries << detail.Text(row);
        }
    }
}

void ExportFrame::ExportData()
{
    ExportGrid(this, *GridExport->Model(), -1, LastPath_);
}

} // namespace pelorin
