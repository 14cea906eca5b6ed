/*
 * Lets the user pick a kind of workbook and a year, write an empty workbook to fill in, or start
 * an import and see the rows it read. Transfer copies the choices into a job, hands it to a
 * background run and locks the controls. The run leaves its rows in an ImportSheet shared through
 * Read_, which the grid does not touch until RunEnded shows it and unlocks the controls. OpenData
 * and the kind buttons go through SetupLayout, which puts the chosen kind's titles over an empty
 * grid.
 */
#include "transfer/xls/WorkbookImportFrame.h"

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferGrid.h"
#include "transfer/xls/WorkbookImport.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {

/// The workbook's rows under the kind's titles, each row under the sheet's own number.
class SheetModel : public TransferGridModel {
public:
    using TransferGridModel::TransferGridModel;

    /// The rows, the first of them the sheet's row `firstRow`.
    void Show(QStringList titles, std::shared_ptr<const SheetRows> rows, int firstRow = 2)
    {
        // `titles` is emptied by the move, so the column count below has to come from Titles_.
        Titles_ = std::move(titles);
        FirstRow_ = firstRow;
        TransferGridModel::Show(std::move(rows), int(Titles_.size()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Sections count from 0: with FirstRow_ 2, the fourth row is section 3 and is labelled 5.
        if (orientation == Qt::Vertical)
            return section + FirstRow_; // the sheet's row
        // value() gives an empty string for a section beyond the titles, so such a column shows
        // its letters alone.
        return ColumnLetters(section) + "  " + Titles_.value(section);
    }

private:
    QStringList Titles_;
    int FirstRow_ = 2;
};

namespace {

// The selectors go by object name, so they must agree with the names given to the labels and the
// button in the constructor.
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

// The order matters: the buttons are created in it, Kind() finds a kind by its position, and the
// first entry is the one checked at the start.
const KindButton KindButtons[] = {
    {"EditStudent", WorkbookKind::Student},
    {"EditTeacher", WorkbookKind::Teacher},
    {"EditTranscript", WorkbookKind::Transcript},
    {"EditONet", WorkbookKind::ONet},
    {"EditBNet", WorkbookKind::BNet},
};

} // namespace

WorkbookImportFrame::WorkbookImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : TransferFrame(shell, parent, "FrameSystemImportFromXLS", 100, Look), Db_(db),
      BtnExport_(Band().AddButton("BtnExport", "สร้างแบบนำเข้า", ":/art/save.svg")),
      EditYear_(Named(new QSpinBox, "EditYear")), DataGrid_(Named(new QTableView, "DataGrid")),
      Sheet_(new SheetModel(this))
{
    OnSignal(BtnExport_, &QToolButton::clicked, this, [this] { ExportTemplate(); });
    LabelStatus_->setText(Ready);

    auto* select = new QWidget;
    auto* selectLayout = new QHBoxLayout(select);
    selectLayout->setContentsMargins(8, 4, 8, 4);
    selectLayout->setSpacing(14);
    selectLayout->addWidget(Named(new QLabel("ข้อมูลจากปีการศึกษา"), "Label1"));
    EditYear_->setRange(0, 9999);
    EditYear_->setMinimumWidth(72);
    selectLayout->addWidget(EditYear_);
    selectLayout->addWidget(Named(new QLabel("ถ่ายโอน"), "Label2"));
    // A button group is exclusive by default, so checking one kind unchecks the one before it.
    auto* kinds = new QButtonGroup(this);
    for (const KindButton& kind : KindButtons) {
        auto* button = Named(new QRadioButton(LayoutOf(kind.Kind).Caption), kind.Name);
        kinds->addButton(button);
        selectLayout->addWidget(button);
        Kinds_.push_back(button);
        OnSignal(button, &QRadioButton::clicked, this, [this] { SetupLayout(); });
    }
    // setChecked does not emit clicked, so SetupLayout does not run here; the first titles arrive
    // with OpenData.
    Kinds_.front()->setChecked(true);
    selectLayout->addStretch(1);

    DataGrid_->setModel(Sheet_);
    DataGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid_->verticalHeader()->setDefaultSectionSize(22);
    DataGrid_->horizontalHeader()->setDefaultSectionSize(110);
    // The widths follow the first rows read: a long workbook is not measured whole.
    DataGrid_->horizontalHeader()->setResizeContentsPrecision(200);
    ShowOptions(select);
    ShowGrid(DataGrid_);
}

WorkbookImportFrame::~WorkbookImportFrame() = default;

void WorkbookImportFrame::OpenData()
{
    EditYear_->setValue(Dm().State.AcademicYear);
    EditYear_->setFocus();
    SetupLayout();
}

WorkbookKind WorkbookImportFrame::Kind() const
{
    // Kinds_ was filled by a loop over KindButtons, so one index serves both. The return after the
    // loop is reached only when no button is checked.
    for (size_t at = 0; at < Kinds_.size(); ++at)
        if (Kinds_[at]->isChecked())
            return KindButtons[at].Kind;
    return WorkbookKind::Teacher;
}

void WorkbookImportFrame::SetupLayout()
{
    // Null rows leave the titles alone. Rows from an earlier run go too, or they would stand under
    // another kind's titles.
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
    // Added when the name is typed without an extension: "students" becomes "students.xls".
    dialog.setDefaultSuffix("xls");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The captions alone, whatever the grid shows: the rows of a run are no part of an empty workbook.
    xls::WriteTable(TemplateTable(Kind()), dialog.selectedFiles().front());
}

void WorkbookImportFrame::Transfer()
{
    // Refused before anything is cleared, so the text on the screen survives the attempt.
    // Cancelling the dialog further down does leave it cleared.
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
    // The widgets and the session state are read here, before the run starts, and the run works
    // from this copy without touching the screen.
    const WorkbookJob job{dialog.selectedFiles().front(), Kind(), EditYear_->value(), Dm().State.UserID};
    // The run reads into rows of its own, which the grid shows once it has ended.
    auto read = std::make_shared<ImportSheet>();
    // Both captures are copies. The shared pointer keeps the ImportSheet alive for as long as
    // either the run or the screen holds it.
    StartRun(Db_, [job, read](TransferContext& context) {
        WorkbookImport import(context, job);
        // The import object is gone when this function returns, so its rows are copied out first.
        // That happens on failure too, which lets the user compare the log's row numbers with the
        // grid.
        const auto keep = [&] {
            read->Rows = import.Rows();
            read->FirstRow = import.FirstRow();
        };
        try {
            import.Run();
        } catch (...) {
            keep();
            throw;
        }
        keep();
        // Reached only when Run returns normally; an exception has already left through the
        // rethrow above.
        RefreshStatistics(context);
    });
    Read_ = read;
    // The grid shows titles without rows while the run works, since `read` is still to be filled
    // by it.
    Sheet_->Show(LayoutOf(job.Kind).Titles, nullptr);
    // What the run took stays as it took it until the run ends.
    for (QWidget* control : std::initializer_list<QWidget*>{BtnExport_, EditYear_})
        control->setEnabled(false);
    for (QRadioButton* kind : Kinds_)
        kind->setEnabled(false);
}

void WorkbookImportFrame::RunEnded()
{
    // Moving leaves Read_ null, so the screen does not hold on to this result for the next run.
    const std::shared_ptr<ImportSheet> read = std::move(Read_);
    // The kind buttons are still disabled, so Kind() is the kind the job was started with and the
    // titles fit the rows.
    Sheet_->Show(LayoutOf(Kind()).Titles,
                 read ? std::shared_ptr<const SheetRows>(read, &read->Rows) : std::shared_ptr<const SheetRows>(),
                 read ? read->FirstRow : 2);
    // Measured again because the widths so far were fitted to the titles or to the previous rows.
    DataGrid_->resizeColumnsToContents();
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
