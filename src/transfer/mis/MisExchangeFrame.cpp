#include "transfer/mis/MisExchangeFrame.h"

#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/widgets/Guard.h"
#include "rules/DateText.h"
#include "transfer/TransferDisplay.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {

/// The file in hand as the grid shows it: a copy that the worker handed over, never the worker's own rows.
class MisGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(const MisGrid::Shown& shown)
    {
        beginResetModel();
        Rows_ = shown.Rows;
        Columns_ = shown.Columns;
        endResetModel();
    }
    /// An empty grid of `columns` columns and one row, as the screen opens.
    void Clear(int columns) { Show({std::make_shared<const CsvRows>(CsvRows{QStringList()}), columns, 0}); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !Rows_ ? 0 : int(Rows_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !Rows_)
            return {};
        const QStringList& row = (*Rows_)[index.row()];
        return index.column() < row.size() ? row[index.column()] : QString();
    }

private:
    std::shared_ptr<const CsvRows> Rows_;
    int Columns_ = 0;
};

namespace {

const char* const Look = R"(
    #FrameSystemImportExportSchoolMIS { background: #44484F; }
    #PanelTop, #PanelBottom, #PanelOptions { background: #727982; }
    #Shape7, #Shape1 { background: #44484F; border: 1px solid #FFCD4A; }
    #Label3, #Label6 { color: #A4D1FF; }
    #LabelStatus { color: white; }
    #LabelStatus[failed="true"] { color: #FF8080; }
    #LabelMulti { color: #FFCD4A; }
    #PanelOptions QCheckBox, #PanelOptions QRadioButton, #PanelOptions QLabel { color: white; }
    #PanelOptions #Label1 { color: #FFCD4A; }
    #ProgressBarTotal, #ProgressBarProcess { background: white; border: 1px solid #727982; color: black;
                                             text-align: center; max-height: 16px; }
    #ProgressBarTotal::chunk { background: #28D300; }
    #ProgressBarProcess::chunk { background: #0080FF; }
    #BtnTransfer { color: white; border: none; }
    #BtnTransfer:hover { background: #545863; }
    #BtnTransfer:disabled { color: #727982; }
)";

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QWidget* Strip(QWidget* parent, const char* name, int height)
{
    auto* strip = Named(new QWidget(parent), name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(height);
    return strip;
}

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
    : Frame(shell, parent), Db_(db), ProgressBarTotal_(Named(new QProgressBar, "ProgressBarTotal")),
      ProgressBarProcess_(Named(new QProgressBar, "ProgressBarProcess")),
      LabelStatus_(Named(new QLabel("Status"), "LabelStatus")), BtnTransfer_(Named(new QToolButton, "BtnTransfer")),
      EditStudent_(Named(new QRadioButton("นำเข้าประวัติ"), "EditStudent")),
      EditRegister_(Named(new QRadioButton("นำเข้าข้อมูลการลงทะเบียน"), "EditRegister")),
      EditTranscriptInport_(Named(new QRadioButton("นำเข้าข้อมูลผลการเรียน"), "EditTranscriptInport")),
      EditTranscriptExport_(Named(new QRadioButton("ส่งออกข้อมูลผลการเรียน"), "EditTranscriptExport")),
      EditZero_(Named(new QCheckBox("เติม 0 นำหน้ารหัสให้ครบ"), "EditZero")), EditZeroCnt_(Spin("EditZeroCnt", 1, 20, 5)),
      EditDate_(Named(new QLineEdit, "EditDate")), EditYear_(Spin("EditYear", 0, 9999, 0)),
      DataGrid_(Named(new QTableView, "DataGrid")), Model_(new MisGridModel(this)),
      RichEdit_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName("FrameSystemImportExportSchoolMIS");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look);
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    const auto showGrid = [this] {
        if (const std::optional<MisGrid::Shown> shown = Grid_->Since(GridShown_)) {
            GridShown_ = shown->Version;
            Model_->Show(*shown);
        }
    };
    GridTimer_.setInterval(250);
    connect(&GridTimer_, &QTimer::timeout, this, showGrid);
    Runner_.Finished = [this, showGrid] {
        GridTimer_.stop();
        showGrid();
        Display_->ShowEnd();
        BtnTransfer_->setEnabled(!ReadOnly_);
    };

    auto* status = Named(new QFrame, "Shape7");
    auto* statusLayout = new QGridLayout(status);
    statusLayout->setContentsMargins(8, 6, 8, 6);
    statusLayout->setVerticalSpacing(4);
    statusLayout->addWidget(Named(new QLabel("สถานะโดยรวม"), "Label3"), 0, 0);
    statusLayout->addWidget(ProgressBarTotal_, 0, 1);
    statusLayout->addWidget(Named(new QLabel("สถานะเฉพาะ"), "Label6"), 1, 0);
    // A long status gives way to the note beside it rather than pushing it out.
    auto* statusLine = new QHBoxLayout;
    LabelStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusLine->addWidget(LabelStatus_, 1);
    statusLine->addWidget(Named(new QLabel("สามารถนำเข้าได้หลายไฟล์หร้อมกัน"), "LabelMulti"));
    statusLayout->addLayout(statusLine, 1, 1);
    statusLayout->addWidget(ProgressBarProcess_, 2, 1);
    statusLayout->setColumnStretch(1, 1);
    ProgressBarTotal_->setRange(0, 5);
    ProgressBarTotal_->setValue(0);
    ProgressBarProcess_->setRange(0, 100);
    ProgressBarProcess_->setValue(0);

    auto* buttonBox = Named(new QFrame, "Shape1");
    buttonBox->setFixedWidth(109);
    auto* buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(10, 4, 10, 4);
    buttonLayout->addWidget(BtnTransfer_);
    BtnTransfer_->setText("ถ่ายโอนข้อมูล");
    BtnTransfer_->setIcon(QIcon(":/art/archive-restore.svg"));
    BtnTransfer_->setIconSize({36, 36});
    BtnTransfer_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtnTransfer_->setFixedSize(89, 68);
    BtnTransfer_->setAutoRaise(true);
    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });

    auto* top = Named(new QWidget, "PanelMainTop");
    top->setFixedHeight(95);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 8, 0, 8);
    topLayout->addWidget(status, 1);
    topLayout->addWidget(buttonBox);

    auto* options = Named(new QWidget, "PanelOptions");
    options->setAttribute(Qt::WA_StyledBackground);
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->setContentsMargins(8, 4, 8, 4);
    optionsLayout->setHorizontalSpacing(14);
    auto* modes = new QHBoxLayout;
    modes->setSpacing(14);
    modes->addWidget(Named(new QLabel("ถ่ายโอน"), "Label1"));
    auto* kinds = new QButtonGroup(this);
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
    Model_->Clear(OpeningColumns);
    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* split = Named(new QSplitter(Qt::Vertical), "Splitter1");
    split->addWidget(DataGrid_);
    split->addWidget(RichEdit_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->setSpacing(4);
    body->addWidget(top);
    body->addWidget(options);
    body->addWidget(split, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip(this, "PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(Strip(this, "PanelBottom", 9));
}

MisExchangeFrame::~MisExchangeFrame() = default;

void MisExchangeFrame::ShowFrame(int permit)
{
    Frame::ShowFrame(permit);
    if (!IsShowing())
        return;
    EditYear_->setValue(Dm().State.AcademicYear);
    EditDate_->setText(DateText(QDate::currentDate()));
    EditDate_->setFocus();
    Model_->Clear(OpeningColumns);
}

void MisExchangeFrame::AskSave()
{
    Runner_.CheckLeave();
}

void MisExchangeFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

void MisExchangeFrame::ModeChanged()
{
    for (QWidget* option : RecordOptions_)
        option->setVisible(EditStudent_->isChecked());
}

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
        if (!entry.Date.isValid())
            throw Error("กำหนดวันที่เข้าเรียน \"" + EditDate_->text() + "\" ไม่ใช่วันที่: " +
                        (entry.Problem.isEmpty() ? u"พิมพ์ วัน/เดือน/ปี พ.ศ. เช่น 16/05/2567"_qs : entry.Problem));
        choices.EntryDate = entry.Date;
    }
    return choices;
}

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
    const bool started = Runner_.Start(Db_.Settings(), [choices, grid = Grid_](TransferContext& context) {
        RunMisExchange(context, choices, grid.get());
    });
    if (!started)
        throw Error(TransferRunner::Refused);
    BtnTransfer_->setEnabled(false);
    Display_->Started();
    GridTimer_.start();
}

Frame* NewMisExchangeScreen(Shell& shell, QWidget* owner)
{
    return new MisExchangeFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
