#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <memory>

class QLabel;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QToolButton;

namespace pelorin {

class SheetModel;
class TransferDisplay;

/// The screen that brings the workbooks that a school fills in into the database: the kind of data and its year, a
/// command that writes the empty workbook of the kind, and one that reads a filled workbook and imports it on a
/// thread of its own, with the run's progress, the rows read and the log. It cannot be left while its run goes, and
/// the kind and year stay as the run took them until it ends.
class WorkbookImportFrame : public Frame {
public:
    WorkbookImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);
    ~WorkbookImportFrame() override;

    static constexpr int ModuleCode = 5202;
    static constexpr const char* Filter = "Microsoft Excel Files 2003 (*.xls)";

    void AskSave() override;
    /// The click of BtnTransfer: asks for the workbook and starts the run.
    void Transfer();
    /// The click of BtnExport: writes the empty workbook of the kind chosen where the user says.
    void ExportTemplate();
    /// The kind that the buttons choose.
    WorkbookKind Kind() const;

    TransferRunner& Runner() { return Runner_; }
    const TransferDisplay& Display() const { return *Display_; }

protected:
    void MakeReadOnly() override;
    void OpenData() override;

private:
    /// Shows the kind's titles over the grid, and no row.
    void SetupLayout();
    void Finish();

    Connection& Db_;
    TransferRunner Runner_;
    QProgressBar* ProgressBarTotal_;
    QProgressBar* ProgressBarProcess_;
    QLabel* LabelStatus_;
    QToolButton* BtnTransfer_;
    QToolButton* BtnExport_;
    QSpinBox* EditYear_;
    std::vector<QRadioButton*> Kinds_;
    QTableView* DataGrid_;
    SheetModel* Sheet_;
    QTextEdit* RichEdit_;
    TransferDisplay* Display_;
    /// What the running import reads into; the grid shows it once the run has ended.
    std::shared_ptr<SheetRows> Read_;
    bool ReadOnly_ = false;
};

Frame* NewImportFromWorkbookScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
