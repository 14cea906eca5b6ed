#include "transfer/xls/WorkbookImportFrame.h"

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferDisplay.h"
#include "transfer/xls/WorkbookImport.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {

/// The workbook's rows under the kind's titles, read only.
class SheetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(QStringList titles, std::shared_ptr<const SheetRows> rows)
    {
        beginResetModel();
        Titles_ = std::move(titles);
        Rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !Rows_ ? 0 : int(Rows_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(Titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !Rows_ || index.row() >= int(Rows_->size()))
            return {};
        return (*Rows_)[size_t(index.row())].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 2; // the sheet's row
        return ColumnLetters(section) + "  " + Titles_.value(section);
    }

private:
    QStringList Titles_;
    std::shared_ptr<const SheetRows> Rows_;
};

namespace {

const char* const Look = R"(
    #Label1, #Label2 { color: #FFCD4A; }
    #BtnExport { color: white; border: none; }
    #BtnExport:hover { background: #545863; }
    #BtnExport:disabled { color: #727982; }
)";

struct KindButton {
    const char* Name;
    WorkbookKind Kind;
};

const KindButton KindButtons[] = {
    {"EditStudent", WorkbookKind::Student},
    {"EditTeacher", WorkbookKind::Teacher},
    {"EditTranscript", WorkbookKind::Transcript},
    {"EditONet", WorkbookKind::ONet},
    {"EditBNet", WorkbookKind::BNet},
};

} // namespace

WorkbookImportFrame::WorkbookImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : Frame(shell, parent), Db_(db), EditYear_(Named(new QSpinBox, "EditYear")),
      DataGrid_(Named(new QTableView, "DataGrid")), Sheet_(new SheetModel(this)),
      RichEdit_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName("FrameSystemImportFromXLS");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(TransferLook(objectName(), Look));
    auto* top = new TransferBand("ถ่ายโอนข้อมูล");
    ProgressBarTotal_ = top->ProgressBarTotal;
    ProgressBarProcess_ = top->ProgressBarProcess;
    LabelStatus_ = top->LabelStatus;
    BtnTransfer_ = top->BtnTransfer;
    BtnExport_ = top->AddButton("BtnExport", "สร้างแบบนำเข้า", ":/art/save.svg");
    ProgressBarTotal_->setRange(0, 100);
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    Runner_.Finished = [this] { Finish(); };

    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });
    OnSignal(BtnExport_, &QToolButton::clicked, this, [this] { ExportTemplate(); });

    auto* select = Named(new QWidget, "PanelOptions");
    select->setAttribute(Qt::WA_StyledBackground);
    auto* selectLayout = new QHBoxLayout(select);
    selectLayout->setContentsMargins(8, 4, 8, 4);
    selectLayout->setSpacing(14);
    selectLayout->addWidget(Named(new QLabel("ข้อมูลจากปีการศึกษา"), "Label1"));
    EditYear_->setRange(0, 9999);
    EditYear_->setMinimumWidth(72);
    selectLayout->addWidget(EditYear_);
    selectLayout->addWidget(Named(new QLabel("ถ่ายโอน"), "Label2"));
    auto* kinds = new QButtonGroup(this);
    for (const KindButton& kind : KindButtons) {
        auto* button = Named(new QRadioButton(LayoutOf(kind.Kind).Caption), kind.Name);
        kinds->addButton(button);
        selectLayout->addWidget(button);
        Kinds_.push_back(button);
        OnSignal(button, &QRadioButton::clicked, this, [this] { SetupLayout(); });
    }
    Kinds_.front()->setChecked(true);
    selectLayout->addStretch(1);

    DataGrid_->setModel(Sheet_);
    DataGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid_->verticalHeader()->setDefaultSectionSize(22);
    DataGrid_->horizontalHeader()->setDefaultSectionSize(110);
    // The widths follow the first rows read: a long workbook is not measured whole.
    DataGrid_->horizontalHeader()->setResizeContentsPrecision(200);
    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* work = Named(new QSplitter(Qt::Vertical), "Splitter1");
    work->addWidget(DataGrid_);
    work->addWidget(RichEdit_);
    work->setStretchFactor(0, 3);
    work->setStretchFactor(1, 2);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->setSpacing(4);
    body->addWidget(top);
    body->addWidget(select);
    body->addWidget(work, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TransferStrip(this, "PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(TransferStrip(this, "PanelBottom", 9));
}

WorkbookImportFrame::~WorkbookImportFrame() = default;

void WorkbookImportFrame::OpenData()
{
    EditYear_->setValue(Dm().State.AcademicYear);
    EditYear_->setFocus();
    SetupLayout();
}

void WorkbookImportFrame::AskSave()
{
    Runner_.CheckLeave();
}

void WorkbookImportFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

WorkbookKind WorkbookImportFrame::Kind() const
{
    for (size_t at = 0; at < Kinds_.size(); ++at)
        if (Kinds_[at]->isChecked())
            return KindButtons[at].Kind;
    return WorkbookKind::Teacher;
}

void WorkbookImportFrame::SetupLayout()
{
    Sheet_->Show(LayoutOf(Kind()).Titles, nullptr);
    DataGrid_->resizeColumnsToContents();
}

void WorkbookImportFrame::ExportTemplate()
{
    QFileDialog dialog(this, "สร้างแบบนำเข้า Microsoft Excel", {}, Filter);
    dialog.setObjectName("SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The office writes its empty workbook over the last one without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xls");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The captions alone, whatever the grid shows: the rows of a run are no part of an empty workbook.
    xls::WriteTable(TemplateTable(Kind()), dialog.selectedFiles().front());
}

void WorkbookImportFrame::Transfer()
{
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit_->clear();
    QFileDialog dialog(this, "เลือกแฟ้มข้อมูล Microsoft Excel", {}, Filter);
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name typed that names no file goes on: the run says that it cannot be read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("xls");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const WorkbookJob job{dialog.selectedFiles().front(), Kind(), EditYear_->value(), Dm().State.UserID};
    // The run reads into rows of its own, which the grid shows once it has ended.
    auto read = std::make_shared<SheetRows>();
    const bool started = Runner_.Start(Db_.Settings(), [job, read](TransferContext& context) {
        WorkbookImport import(context, job);
        try {
            import.Run();
        } catch (...) {
            *read = import.Rows();
            throw;
        }
        *read = import.Rows();
    });
    if (!started)
        throw Error(TransferRunner::Refused);
    Read_ = read;
    Sheet_->Show(LayoutOf(job.Kind).Titles, nullptr);
    // What the run took stays as it took it until the run ends.
    for (QWidget* control : std::initializer_list<QWidget*>{BtnTransfer_, BtnExport_, EditYear_})
        control->setEnabled(false);
    for (QRadioButton* kind : Kinds_)
        kind->setEnabled(false);
    Display_->Started();
}

void WorkbookImportFrame::Finish()
{
    Display_->ShowEnd();
    Sheet_->Show(LayoutOf(Kind()).Titles, std::move(Read_));
    DataGrid_->resizeColumnsToContents();
    BtnTransfer_->setEnabled(!ReadOnly_);
    BtnExport_->setEnabled(true);
    EditYear_->setEnabled(true);
    for (QRadioButton* kind : Kinds_)
        kind->setEnabled(true);
}

Frame* NewImportFromWorkbookScreen(Shell& shell, QWidget* owner)
{
    return new WorkbookImportFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
