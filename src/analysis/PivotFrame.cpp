/*
 * Joins a pivot grid, the chart drawn from it, a bar of choices above and a bar of commands below
 * into one frame, set up from a PivotScreen. A change of choice leads to OpenData, which queries
 * the database and fills the grid; the grid's Changed signal leads to DrawChart, so OpenData
 * doesn't draw by itself. The chart, the export and the printed pages all start from the grid's
 * Sheet, which keeps them in agreement with what the user has arranged. The screen is held by
 * reference and must outlive the frame.
 */
#include "analysis/PivotFrame.h"

#include "analysis/FilterBar.h"
#include "analysis/FramePanels.h"
#include "analysis/PagesPreview.h"
#include "core/DataModule.h"
#include "platform/pivot/PivotChart.h"
#include "platform/pivot/PivotGrid.h"
#include "platform/pivot/PivotPrint.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>

namespace pelorin {

PivotFrame::PivotFrame(Shell& shell, const PivotScreen& screen, QWidget* parent)
    : Frame(shell, parent), Screen(screen), Filters(new FilterBar(screen.Filters, this)),
      DBPivotGrid(new PivotGrid(this)), Splitter(new QSplitter(Qt::Vertical, this)), ChartGrid(new PivotChart(this))
{
    // The style sheet below picks the frame out by this object name, so both must come from
    // screen.Name. WA_StyledBackground is needed for a plain QWidget subclass to paint a
    // background set that way.
    setObjectName(screen.Name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#%1 { background: #44484F; } #FilterBar QLabel, #PanelBottom QLabel, #PanelBottom "
                          "QRadioButton { color: #FFCD4A; } #PanelBottom QToolButton { color: #A4D0FF; "
                          "padding: 3px 5px; }")
                      .arg(screen.Name));
    Filters->setVisible(screen.Filters != 0);
    Filters->Changed.Add(this, [this] { OpenData(); });
    // The fields are set before Changed is connected: DrawChart reads BtnSelect and BtnRow, which
    // the constructor has not created yet.
    DBPivotGrid->SetFields(screen.Fields);
    DBPivotGrid->Changed.Add(this, [this] { DrawChart(); });
    DBPivotGrid->SelectionChanged.Add(this, [this] {
        // With all cells charted the selection has no part in the drawing, so a change of it is
        // ignored.
        if (BtnSelect->isChecked())
            DrawChart();
    });

    Splitter->setObjectName("Splitter");
    Splitter->addWidget(DBPivotGrid);
    Splitter->addWidget(ChartGrid);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    Splitter->setSizes({300, 200});
    Splitter->setChildrenCollapsible(false);
    Splitter->setStyleSheet("QSplitter::handle { background: silver; }");
    Splitter->setHandleWidth(5);
    auto* main = new QWidget(this);
    main->setObjectName("PanelMain");
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(Splitter);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("PanelBottom");
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(8, 4, 8, 4);
    const auto button = [&](const char* name, const QString& caption, std::function<void()> action) {
        auto* created = CommandButton(new QToolButton(bottom));
        created->setObjectName(name);
        created->setText(caption);
        created->setAutoRaise(true);
        bar->addWidget(created);
        // Export can throw Error and an exception must not leave a Qt slot, so the action runs
        // inside Guard. It is captured by value because the click comes long after the constructor
        // has returned.
        connect(created, &QToolButton::clicked, this, [this, action] { Guard(this, action); });
        return created;
    };
    BtnPrint = button("BtnPrint", "พิมพ์", [this] { Print(); });
    BtnExcel = button("BtnExcel", "Excel", [this] { ExportAs(PivotFormat::Excel); });
    BtnText = button("BtnText", "ข้อความ", [this] { ExportAs(PivotFormat::Text); });
    BtnXML = button("BtnXML", "เอกสาร XML", [this] { ExportAs(PivotFormat::Xml); });
    BtnHTML = button("BtnHTML", "หน้าเว็บ", [this] { ExportAs(PivotFormat::Html); });
    BtnText->setToolTip("ส่งออกเป็นแฟ้มข้อความ (.txt)");
    BtnXML->setToolTip("ส่งออกเป็นเอกสาร XML (.xml)");
    BtnHTML->setToolTip("ส่งออกเป็นหน้าเว็บ (.html)");
    bar->addStretch();

    auto* tools = new QWidget(bottom);
    tools->setObjectName("PanelGraphTools");
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->addWidget(new QLabel("รูปแบบแผนภูมิ", tools));
    const auto radio = [&](const char* name, const QString& caption, QButtonGroup* group) {
        auto* created = new QRadioButton(caption, tools);
        created->setObjectName(name);
        group->addButton(created);
        toolsLayout->addWidget(created);
        connect(created, &QRadioButton::toggled, this, [this](bool on) {
            // Switching within a group toggles two buttons, one off and one on. Acting only on the
            // one turned on draws the chart once per choice.
            if (on)
                Guard(this, [this] { DrawChart(); });
        });
        return created;
    };
    auto* cells = new QButtonGroup(this);
    BtnAll = radio("BtnAll", "ทั้งหมด", cells);
    BtnSelect = radio("BtnSelect", "ที่เลือก", cells);
    toolsLayout->addSpacing(12);
    auto* direction = new QButtonGroup(this);
    BtnRow = radio("BtnRow", "แนวนอน", direction);
    BtnColumn = radio("BtnColumn", "แนวตั้ง", direction);
    // The defaults are checked only after all four buttons exist, since each setChecked(true)
    // fires toggled and runs DrawChart. The first draws with BtnRow still off, the second with the
    // final state: all cells, categories from the rows.
    BtnAll->setChecked(true);
    BtnRow->setChecked(true);
    bar->addWidget(tools);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Filters);
    layout->addWidget(main, 1);
    layout->addWidget(bottom);
}

void PivotFrame::OpenData()
{
    // A frame that is not showing runs no query, whichever choice has changed.
    if (!IsShowing())
        return;
    // The screens without choices read their view once a showing; the others at every change of a choice.
    if (Screen.Filters == 0 && Opened_)
        return;
    if (Screen.Filters != 0 && !Opened_) {
        // Set before Filters->Open(), so that a Changed raised while the choices open re-enters
        // OpenData without opening them a second time.
        Opened_ = true;
        Filters->Open();
    }
    Opened_ = true;
    const NamedValues parameters = Filters->Parameters();
    Connection& db = Dm().Db();
    // Each way ends in the same SetData and differs only in how the rows are fetched. The parts by
    // students need the parameters, as the students depend on the chosen year; the parts by years
    // need only the database.
    switch (Screen.PartBy) {
    case PivotScreen::Parts::None: DBPivotGrid->SetData(db.Query(Screen.Sql, parameters, 0, Breadth::School)); break;
    case PivotScreen::Parts::Students:
        DBPivotGrid->SetData(
            db.QueryParts(Screen.Sql, Screen.PartSql, parameters, YearsStudentsInParts(db, parameters)));
        break;
    case PivotScreen::Parts::Years:
        DBPivotGrid->SetData(db.QueryParts(Screen.Sql, Screen.PartSql, parameters, SchoolYearsInParts(db)));
        break;
    }
}

void PivotFrame::DrawChart()
{
    PivotChartSource source;
    source.SelectedOnly = BtnSelect->isChecked();
    // The selected cells are fetched only when the chart is limited to them; otherwise
    // source.Selected stays empty and SelectedOnly is false.
    if (source.SelectedOnly)
        source.Selected = DBPivotGrid->SelectedCells();
    source.CategoriesFromRows = BtnRow->isChecked();
    ChartGrid->Draw(PivotChartOf(DBPivotGrid->Sheet(), source));
}

void PivotFrame::Export(PivotFormat format, const QString& chosen)
{
    WritePivot(DBPivotGrid->Sheet(), format, ExportFileName(chosen, format));
}

void PivotFrame::ExportAs(PivotFormat format)
{
    QFileDialog dialog(this, "ส่งออกข้อมูล", {}, FormatInfo(format).Filter);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Cancelling, or accepting with no name, ends the export before any file is touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Export(format, dialog.selectedFiles().front());
}

Pages PivotFrame::PrintedPages() const
{
    return PivotPages(DBPivotGrid->Sheet(), {.Title = Screen.Caption});
}

void PivotFrame::Print()
{
    // The pages are made before the preview opens, so it shows the pivot as it was at the click.
    // The caption goes along as the file name proposed for a print to file.
    PagesPreview preview(PrintedPages(), this, Screen.Caption);
    preview.exec();
}

} // namespace pelorin
