/*
 * Draws the rows of one query as a chart and runs the query again when a filter changes. A run
 * goes from the filters' parameters into the data set, from there into series and categories, and
 * then to the chart view, which saving, printing and copying all read. The chart view also holds
 * the mouse tool, the kind and the 3-D setting: the buttons change it and are then set again from
 * what it reports. The constructor builds the widgets but runs no query; rows are read when the
 * frame is showing.
 */
#include "analysis/GraphFrame.h"

#include "analysis/FilterBar.h"
#include "analysis/GraphScreens.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/chart/ChartEditor.h"
#include "platform/chart/ChartView.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>

namespace pelorin {

// The screen's code must be one that FindGraphShape knows, since its result is dereferenced here
// without a test. Screen and Shape are kept as references, so both must outlive the frame; the
// entries of GraphEntries last until the program ends.
GraphFrame::GraphFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent)
    : Frame(shell, parent), Screen(screen), Shape(*FindGraphShape(screen.Code)), QueryGraph(Dm().Db(), "QueryGraph"),
      Filters(new FilterBar(screen.Filters, this)), DBChart(new ChartView(this))
{
    setObjectName(screen.Name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#%1 { background: #44484F; } #FilterBar QLabel { color: #FFCD4A; }"
                          "#PanelBottom { background: #727A82; } #PanelBottom QToolButton { color: #A4D0FF; "
                          "font-weight: bold; padding: 3px 8px; } #PanelBottom QToolButton:checked { color: #FFCD4A; }"
                          "#PanelBottom QToolButton:disabled { color: #9AA0A6; }"
                          "#PanelBottom QRadioButton { color: #FFCD4A; }")
                      .arg(screen.Name));
    QueryGraph.SetSql(screen.Sql);
    QueryGraph.SetReadOnly(true);
    QueryGraph.SetBreadth(Breadth::School);
    DBChart->SetFoot(Dm().State.SchoolName);
    DBChart->SetEmptyText("ไม่มีข้อมูลตามที่เลือก  ให้เลือกปีการศึกษาหรือตัวเลือกอื่นด้านบน");
    // A choice changed while the frame is not showing does no work, because OpenData returns at
    // once then.
    Filters->Changed.Add(this, [this] { OpenData(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Filters);
    layout->addWidget(DBChart, 1);
    // The bar's buttons are connected to DBChart, so the chart view has to exist before this call.
    layout->addWidget(MakeBottomBar());
}

/// Two lines: the chart's command bar above, and under it the commands that take the chart elsewhere and its kind.
QWidget* GraphFrame::MakeBottomBar()
{
    auto* bottom = new QWidget(this);
    bottom->setObjectName("PanelBottom");
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* lines = new QVBoxLayout(bottom);
    lines->setContentsMargins(8, 2, 8, 3);
    lines->setSpacing(0);
    // This call also fills the button fields that ShowState uses without a null test, so it must
    // come before anything that can lead there, such as the pie button below.
    lines->addWidget(MakeCommander());
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    lines->addLayout(bar);
    // SaveChart has two overloads; the type of Run picks the one without arguments, which asks for
    // the file.
    const struct {
        const char* Name;
        const char* Caption;
        void (GraphFrame::*Run)();
    } commands[] = {
        {"BtnSave", "จัดเก็บ", &GraphFrame::SaveChart},
        {"BtnPreview", "พิมพ์", &GraphFrame::PreviewChart},
        {"BtnCopy", "คัดลอก", &GraphFrame::CopyChart},
    };
    for (const auto& command : commands) {
        auto* button = CommandButton(new QToolButton(bottom));
        button->setObjectName(command.Name);
        button->setText(command.Caption);
        button->setAutoRaise(true);
        // The member pointer is copied into the lambda because the table of commands is gone when
        // this method returns, long before a click.
        OnSignal(button, &QToolButton::clicked, this, [this, run = command.Run] { (this->*run)(); });
        bar->addWidget(button);
    }
    bar->addStretch();
    // Without a pie on offer, BtnBar_ and BtnPie_ stay null, so other code may not count on them.
    if (Shape.OffersPie) {
        // Radio buttons exclude each other among the children of one parent, so this pair has a
        // panel of its own.
        auto* kinds = new QWidget(bottom);
        kinds->setObjectName("PanelGraphType");
        auto* row = new QHBoxLayout(kinds);
        row->setContentsMargins(0, 0, 0, 0);
        BtnBar_ = new QRadioButton("แท่ง", kinds);
        BtnBar_->setObjectName("BtnBar");
        // Checked before the connection below is made, so building the bar does not touch the
        // chart.
        BtnBar_->setChecked(true);
        BtnPie_ = new QRadioButton("วงกลม", kinds);
        BtnPie_->setObjectName("BtnPie");
        row->addWidget(BtnBar_);
        row->addWidget(BtnPie_);
        // Only the drawing changes: the rows are those of the last run.
        connect(BtnPie_, &QRadioButton::toggled, this, [this](bool pie) {
            // Listening to the pie button alone covers both ways: choosing the bar button switches
            // this one off, and the signal arrives with false. ShowState follows because the zoom
            // buttons depend on the kind.
            DBChart->SetKind(pie ? ChartKind::Pie : ChartKind::Bar);
            ShowState();
        });
        bar->addWidget(kinds);
    }
    return bottom;
}

/// The chart's command bar: "ปกติ" puts the chart back as first drawn and the mouse to zooming on a rectangle;
/// "หมุน", "ย้าย" and "ระยะลึก" give a drag of the mouse over the chart to turning the 3-D view, moving the chart
/// and deepening the 3-D view; the zoom about the middle, the 3-D view, the editor, and the legend and values
/// shown or not.
QWidget* GraphFrame::MakeCommander()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelCommander");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // This lambda captures the local panel and row by reference, so it must not be kept beyond
    // this method.
    const auto button = [&](const char* name, const QString& caption, const QString& hint) {
        auto* made = CommandButton(new QToolButton(panel));
        made->setObjectName(name);
        made->setText(caption);
        made->setToolTip(hint);
        made->setAutoRaise(true);
        row->addWidget(made);
        return made;
    };
    BtnNormal_ = button("BtnNormal", "ปกติ", "ปกติ");
    BtnRotate_ = button("BtnRotate", "หมุน", "หมุน");
    BtnMove_ = button("BtnMove", "ย้าย", "ย้าย");
    BtnZoomIn_ = button("BtnZoomIn", "ขยาย", "ย่อ/ขยาย");
    BtnZoomOut_ = button("BtnZoomOut", "ย่อ", "ย่อ/ขยาย");
    BtnDepth_ = button("BtnDepth", "ระยะลึก", "ระยะลึก");
    Btn3D_ = button("Btn3D", "3 มิติ", "3 มิติ");
    QToolButton* edit = button("BtnEdit", "แก้ไข", "แก้ไข");
    for (QToolButton* tool : {BtnRotate_, BtnMove_, BtnDepth_, Btn3D_})
        tool->setCheckable(true);
    // The signal is clicked, not toggled: ShowState sets these buttons by code, which emits
    // toggled but not clicked, so it cannot call ChooseTool again. The 3-D button below relies on
    // the same difference.
    for (QToolButton* tool : {BtnRotate_, BtnMove_, BtnDepth_})
        connect(tool, &QToolButton::clicked, this, [this, tool] { ChooseTool(tool); });
    // Resetting the view comes first; then a null choice gives the mouse back to zooming and
    // unchecks the three tool buttons.
    connect(BtnNormal_, &QToolButton::clicked, this, [this] {
        DBChart->ResetView();
        ChooseTool(nullptr);
    });
    connect(BtnZoomIn_, &QToolButton::clicked, DBChart, &ChartView::ZoomIn);
    connect(BtnZoomOut_, &QToolButton::clicked, DBChart, &ChartView::ZoomOut);
    connect(Btn3D_, &QToolButton::clicked, this, [this](bool on) { DBChart->Set3D(on); });
    OnSignal(edit, &QToolButton::clicked, this, [this] { EditChart(); });
    // Connected once all the buttons that ShowState sets have been made. It keeps them right when
    // the view changes by another way than these buttons.
    DBChart->ViewChanged.Add(this, [this] { ShowState(); });
    const auto toggle = [&](const char* name, const char* caption, void (ChartView::*show)(bool)) {
        QToolButton* made = button(name, caption, caption);
        made->setCheckable(true);
        // Checked before it is connected, so nothing is sent to the chart while the bar is built.
        made->setChecked(true);
        connect(made, &QToolButton::toggled, DBChart, show);
    };
    row->addSpacing(12);
    toggle("BtnLegend", "คำอธิบาย", &ChartView::SetLegendShown);
    toggle("BtnLabels", "แสดงค่า", &ChartView::SetLabelsShown);
    row->addStretch();
    return panel;
}

void GraphFrame::ChooseTool(QToolButton* chosen)
{
    // One tool at a time; none, or the chosen one clicked again, leaves the mouse to zoom.
    const bool on = chosen && chosen->isChecked();
    // Qt has already flipped the button when clicked arrives. A first click on BtnRotate_ finds it
    // checked and chooses Rotate; a second finds it unchecked and leaves Zoom. A checked button
    // that is neither BtnRotate_ nor BtnMove_ is taken for BtnDepth_, so a fourth tool needs a
    // case of its own here.
    ChartTool tool = ChartTool::Zoom;
    if (on)
        tool = chosen == BtnRotate_ ? ChartTool::Rotate : chosen == BtnMove_ ? ChartTool::Move : ChartTool::Depth;
    DBChart->SetTool(tool);
    ShowState();
}

void GraphFrame::ShowState()
{
    // The tool is read back from the chart instead of from the buttons, so a button left checked
    // from the tool before is cleared. With Zoom all three end unchecked.
    const ChartTool tool = DBChart->Tool();
    BtnRotate_->setChecked(tool == ChartTool::Rotate);
    BtnMove_->setChecked(tool == ChartTool::Move);
    BtnDepth_->setChecked(tool == ChartTool::Depth);
    Btn3D_->setChecked(DBChart->Is3D());
    // A flat pie has nothing to zoom; in 3-D the whole drawing grows or shrinks.
    const bool zooms = DBChart->Kind() != ChartKind::Pie || DBChart->Shows3D();
    BtnZoomIn_->setEnabled(zooms);
    BtnZoomOut_->setEnabled(zooms);
}

void GraphFrame::EditChart()
{
    // The editor is modal and lives for this call. Its settings reach the chart through ApplyTo
    // after OK; any other way of closing it skips that step.
    ChartEditor editor(*DBChart, this);
    if (editor.exec() == QDialog::Accepted)
        editor.ApplyTo(*DBChart);
}

void GraphFrame::FindData()
{
    // On a chart without the subject filter the command does nothing.
    if (Filters->Has(FilterSubject))
        Filters->FindSubject();
}

void GraphFrame::OpenData()
{
    if (!IsShowing())
        return;
    // The lists and the year's default are taken once: later runs follow the user's choices.
    if (!FiltersOpen_) {
        // Set before the lists are opened: should opening them raise Changed, the nested OpenData
        // finds the flag set and does not open them again.
        FiltersOpen_ = true;
        Filters->Open();
    }
    // The title is made from the filters, so it has to wait until they are open. It is set before
    // the query runs, so an empty chart after a failure still names the choices that were asked
    // for.
    DBChart->SetTitle(Shape.Title(*Filters));
    QueryGraph.Close();
    for (const auto& [name, value] : Filters->Parameters())
        QueryGraph.SetParameter(name, value);
    // A failed run leaves no rows: the chart is drawn empty before the error goes on to be shown.
    try {
        QueryGraph.Open();
    } catch (const Error&) {
        Draw();
        // Passes on the same error after the redraw, so the caller still learns that the run
        // failed.
        throw;
    }
    Draw();
}

void GraphFrame::Draw()
{
    ChartData data;
    // The series are set up before the rows are looked at, so a query without rows still gives the
    // chart its titles and colours, with no categories.
    for (const GraphSeries& series : Shape.Series)
        data.Series.push_back({series.Title, {}, series.Colour});
    if (QueryGraph.IsOpen())
        for (int row = 0; row < QueryGraph.Count(); ++row) {
            // Each row adds one category and one value to each series, which keeps the lists
            // equally long: three rows and two series give three categories and two lists of three
            // values. A row must not be skipped for one series alone.
            data.Categories << QueryGraph.ValueAt(row, Shape.LabelField).AsString();
            for (std::size_t at = 0; at < Shape.Series.size(); ++at)
                data.Series[at].Values.push_back(QueryGraph.ValueAt(row, Shape.Series[at].Field).AsFloat());
        }
    DBChart->SetData(std::move(data));
}

void GraphFrame::SaveChart()
{
    const QString path = QFileDialog::getSaveFileName(this, "จับเก็บแผนภูมิเป็นรูปภาพ", "แผนภูมิ.bmp",
                                                      "Bitmap (*.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg)");
    // Cancelling the dialog returns an empty path, and nothing is written.
    if (!path.isEmpty())
        SaveChart(path);
}

void GraphFrame::SaveChart(const QString& path)
{
    // The last extension counts, in any case of letters: "year.1.JPEG" gives "jpeg" and is written
    // as JPG, while a name without an extension is written as a bitmap.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const char* format = suffix == "png" ? "PNG" : suffix == "jpg" || suffix == "jpeg" ? "JPG" : "BMP";
    // This builds the error and leaves the throwing to its callers, so both failures carry the
    // path in the same words.
    const auto fail = [&](const QString& why) {
        return Error(QString("จัดเก็บแผนภูมิที่ %1 ไม่ได้: %2").arg(QDir::toNativeSeparators(path), why));
    };
    // The picture is encoded in memory first, so a failure to encode it is thrown before the file
    // is touched.
    QByteArray content;
    QBuffer picture(&content);
    picture.open(QIODevice::WriteOnly);
    if (!DBChart->Picture().save(&picture, format))
        throw fail("เขียนรูปภาพไม่สำเร็จ");
    // WriteWhole answers with the reason for a failure, and an empty string means that the file
    // was written.
    if (const QString reason = WriteWhole(path, content); !reason.isEmpty())
        throw fail(reason);
}

void GraphFrame::PreviewChart()
{
    // The preview keeps a pointer to this printer, so the printer is declared first and destroyed
    // last.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("ChartPreviewer");
    preview.setWindowTitle("พิมพ์แผนภูมิ");
    // Qt asks for the pages again whenever the preview has to be made anew, so the chart is
    // printed at each request and not once beforehand. The work runs inside Guard because an
    // exception must not escape from a slot into Qt.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { Guard(this, [this, target] { DBChart->Print(*target); }); });
    preview.exec();
}

void GraphFrame::CopyChart()
{
    // The image is the same Picture that SaveChart encodes, so a pasted chart and a saved one show
    // the same drawing.
    QGuiApplication::clipboard()->setImage(DBChart->Picture());
}

} // namespace pelorin
