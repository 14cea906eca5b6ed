/*
 * Lets the user choose a kind of school-MIS exchange and its CSV files, runs it in the background
 * and shows the file in hand while it runs. Transfer turns the widgets into a plain MisChoices
 * value and hands it to the run, so the work itself reads no widget. The run and the screen share
 * Grid_: the run puts rows in, and a timer here polls for a newer version. RunEnded stops the
 * polling and fetches what the last tick missed.
 */
#include "transfer/mis/MisExchangeFrame.h"

#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/widgets/Guard.h"
#include "rules/DateText.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>

namespace pelorin {

namespace {

// The selectors match object names, so the names given through Named are part of the styling.
// Label1 turns yellow in spite of the white rule because a selector with two names outranks one
// with a name and a type.
const char* const Look = R"(
    #LabelMulti, #PanelOptions #Label1 { color: #FFCD4A; }
    #PanelOptions QLabel { color: white; }
)";

// The range goes in before the value because QSpinBox clamps a value to its current range, which
// by default ends at 99.
QSpinBox* Spin(const char* name, int minimum, int maximum, int value)
{
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

constexpr int OpeningColumns = 20;

} // namespace

MisExchangeFrame::MisExchangeFrame(Shell& shell, Connection& db, QWidget* parent)
    : TransferFrame(shell, parent, "FrameSystemImportExportSchoolMIS", 5, Look), Db_(db),
      EditStudent_(Named(new QRadioButton("นำเข้าประวัติ"), "EditStudent")),
      EditRegister_(Named(new QRadioButton("นำเข้าข้อมูลการลงทะเบียน"), "EditRegister")),
      EditTranscriptInport_(Named(new QRadioButton("นำเข้าข้อมูลผลการเรียน"), "EditTranscriptInport")),
      EditTranscriptExport_(Named(new QRadioButton("ส่งออกข้อมูลผลการเรียน"), "EditTranscriptExport")),
      EditZero_(Named(new QCheckBox("เติม 0 นำหน้ารหัสให้ครบ"), "EditZero")), EditZeroCnt_(Spin("EditZeroCnt", 1, 20, 5)),
      EditDate_(Named(new QLineEdit, "EditDate")), EditYear_(Spin("EditYear", 0, 9999, 0)),
      DataGrid_(Named(new QTableView, "DataGrid")), Model_(new TransferGridModel(this))
{
    Band().StatusLine->addWidget(Named(new QLabel("สามารถนำเข้าได้หลายไฟล์หร้อมกัน"), "LabelMulti"));
    GridTimer_.setInterval(250);
    connect(&GridTimer_, &QTimer::timeout, this, [this] { RefreshGrid(); });

    auto* options = new QWidget;
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->setContentsMargins(8, 4, 8, 4);
    optionsLayout->setHorizontalSpacing(14);
    auto* modes = new QHBoxLayout;
    modes->setSpacing(14);
    modes->addWidget(Named(new QLabel("ถ่ายโอน"), "Label1"));
    auto* kinds = new QButtonGroup(this);
    // Each button is connected before the first one is checked below, so that check already calls
    // ModeChanged. RecordOptions_ is still empty then and nothing is hidden, which suits the
    // opening mode, where the record options are visible.
    for (QRadioButton* mode : {EditStudent_, EditRegister_, EditTranscriptInport_, EditTranscriptExport_}) {
        kinds->addButton(mode);
        modes->addWidget(mode);
        connect(mode, &QRadioButton::toggled, this, [this] { ModeChanged(); });
    }
    modes->addStretch(1);
    EditStudent_->setChecked(true);
    optionsLayout->addLayout(modes, 0, 0);

    auto* record = new QHBoxLayout;
    record->setSpacing(6);
    EditZero_->setChecked(true);
    EditZero_->setToolTip("เติม 0 นำหน้ารหัสให้ครบก่อนโอนเข้า Pelorin");
    auto* digits = Named(new QLabel("หลัก"), "Label5");
    auto* dateLabel = Named(new QLabel("กำหนดวันที่เข้าเรียน"), "Label4");
    auto* yearLabel = Named(new QLabel("ปีการศึกษา"), "Label2");
    EditDate_->setFixedWidth(100);
    EditDate_->setPlaceholderText("วว/ดด/ปปปป");
    EditYear_->setFixedWidth(80);
    // The labels are listed with their fields so that a caption disappears together with the input
    // it describes.
    RecordOptions_ = {EditZero_, EditZeroCnt_, digits, dateLabel, EditDate_, yearLabel, EditYear_};
    record->addWidget(EditZero_);
    record->addWidget(EditZeroCnt_);
    record->addWidget(digits);
    record->addSpacing(18);
    record->addWidget(dateLabel);
    record->addWidget(EditDate_);
    record->addSpacing(18);
    record->addWidget(yearLabel);
    record->addWidget(EditYear_);
    record->addStretch(1);
    optionsLayout->addLayout(record, 1, 0);

    DataGrid_->setModel(Model_);
    DataGrid_->horizontalHeader()->hide();
    DataGrid_->verticalHeader()->hide();
    DataGrid_->horizontalHeader()->setDefaultSectionSize(64);
    DataGrid_->verticalHeader()->setDefaultSectionSize(22);
    DataGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ClearGrid();
    ShowOptions(options);
    ShowGrid(DataGrid_);
}

MisExchangeFrame::~MisExchangeFrame() = default;

// Puts the year, the entry date and the blank grid back to their starting state each time the
// screen is shown. The early return leaves them alone when the base class did not end up showing
// the frame.
void MisExchangeFrame::ShowFrame(int permit)
{
    Frame::ShowFrame(permit);
    if (!IsShowing())
        return;
    EditYear_->setValue(Dm().State.AcademicYear);
    EditDate_->setText(DateText(QDate::currentDate()));
    EditDate_->setFocus();
    ClearGrid();
}

// Shows one row without fields across the opening columns. GridShown_ stays as it is, so a grid
// already shown from an earlier run does not come back at the next refresh.
void MisExchangeFrame::ClearGrid()
{
    Model_->Show(std::make_shared<const CsvRows>(CsvRows{QStringList()}), OpeningColumns);
}

// Takes the shared grid when its version differs from the one last shown. Remembering that version
// keeps the idle ticks from resetting the model and measuring the columns again.
void MisExchangeFrame::RefreshGrid()
{
    if (const std::optional<MisGrid::Shown> shown = Grid_->Since(GridShown_)) {
        GridShown_ = shown->Version;
        Model_->Show(shown->Rows, shown->Columns);
        FitColumns();
    }
}

void MisExchangeFrame::FitColumns()
{
    // Wide enough for the rows in sight, a long name whole; no column wider than a third of the grid. Only the
    // columns in sight are measured, each once, from the first: the others keep the default width, so that a line of
    // a thousand fields costs no more than one of ten.
    QHeaderView* header = DataGrid_->horizontalHeader();
    // QTableView makes sizeHintForColumn protected, while the base class has it public, hence the
    // base reference.
    const QAbstractItemView& view = *DataGrid_;
    const int room = DataGrid_->viewport()->width();
    // The floor of 64 keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow. A grid 150 wide would give 50 and gets 64; one 900 wide gives 300.
    const int widest = std::max(64, DataGrid_->width() / 3);
    int used = 0;
    for (int column = 0; column < Model_->columnCount() && used < room; ++column) {
        const int width = std::clamp(view.sizeHintForColumn(column), 64, widest);
        header->resizeSection(column, width);
        used += width;
    }
}

// The timer ticks every 250 ms, so rows set after its last tick would stay unseen without this
// final refresh.
void MisExchangeFrame::RunEnded()
{
    GridTimer_.stop();
    RefreshGrid();
}

// A switch of mode can call this twice, once for the button going off and once for the one coming
// on. It reads the state afresh instead of toggling, so the repeat does no harm.
void MisExchangeFrame::ModeChanged()
{
    for (QWidget* option : RecordOptions_)
        option->setVisible(EditStudent_->isChecked());
}

// Throws Error when the records mode has an entry date that cannot be read. The other modes ignore
// that field and leave EntryDate invalid.
MisChoices MisExchangeFrame::Choices(const QStringList& files) const
{
    MisChoices choices;
    choices.Mode = EditStudent_->isChecked()            ? MisMode::Records
                   : EditRegister_->isChecked()         ? MisMode::Registration
                   : EditTranscriptInport_->isChecked() ? MisMode::Results
                                                        : MisMode::Export;
    choices.Files = files;
    choices.Year = EditYear_->value();
    choices.Pad = EditZero_->isChecked();
    choices.PadWidth = EditZeroCnt_->value();
    choices.AcademicYear = Dm().State.AcademicYear;
    choices.UserId = Dm().State.UserID;
    if (choices.Mode == MisMode::Records) {
        const TypedDate entry = ReadDateText(EditDate_->text());
        // The reader's own explanation is preferred; the general hint with a sample date stands in
        // when it gives none.
        if (!entry.Date.isValid())
            throw Error("กำหนดวันที่เข้าเรียน \"" + EditDate_->text() + "\" ไม่ใช่วันที่: " +
                        (entry.Problem.isEmpty() ? u"พิมพ์ วัน/เดือน/ปี พ.ศ. เช่น 16/05/2567"_qs : entry.Problem));
        choices.EntryDate = entry.Date;
    }
    return choices;
}

// The choices are read after the dialog is accepted and before the run starts, so an unreadable
// date leaves by exception with neither run nor timer started. The log is cleared first, even if
// the dialog is then cancelled.
void MisExchangeFrame::Transfer()
{
    RichEdit_->clear();
    QFileDialog dialog(this, "เลือกแฟ้มข้อมูล Comma-Separated Value", {}, "Comma-Separated Value (*.csv)");
    dialog.setObjectName("OpenDialog");
    dialog.setDefaultSuffix("csv");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const MisChoices choices = Choices(dialog.selectedFiles());
    // The lambda captures copies of the choices and of the Grid_ pointer, so later edits on the
    // screen do not reach a run in progress. The statistics are refreshed after the exchange, once
    // its rows are in place.
    StartRun(Db_, [choices, grid = Grid_](TransferContext& context) {
        RunMisExchange(context, choices, grid.get());
        RefreshStatistics(context);
    });
    GridTimer_.start();
}

Frame* NewMisExchangeScreen(Shell& shell, QWidget* owner)
{
    return new MisExchangeFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
