#pragma once

#include "transfer/TransferScreen.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <memory>

class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;

namespace pelorin {

class SheetModel;

/// The screen that brings the workbooks that a school fills in into the database: the kind of data and its year, a
/// command that writes the empty workbook of the kind, and one that reads a filled workbook and imports it on a
/// thread of its own, with the run's progress, the rows read and the log. It cannot be left while its run goes, and
/// the kind and year stay as the run took them until it ends.
class WorkbookImportFrame : public TransferFrame {
public:
    WorkbookImportFrame(Shell& shell, Connection& db, QWidget* parent = nullptr);
    ~WorkbookImportFrame() override;

    static constexpr int ModuleCode = 5202;
    static constexpr const char* Filter = "Microsoft Excel Files 2003 (*.xls)";
    /// The status line before a run.
    static constexpr const char* Ready = "เลือกปีการศึกษาและชนิดข้อมูล แล้วกด ถ่ายโอนข้อมูล เพื่อเลือกแฟ้ม Excel";

    /// The click of BtnTransfer: asks for the workbook and starts the run.
    void Transfer() override;
    /// The click of BtnExport: writes the empty workbook of the kind chosen where the user says.
    void ExportTemplate();
    /// The kind that the buttons choose.
    WorkbookKind Kind() const;

protected:
    void OpenData() override;
    void RunEnded() override;

private:
    /// Shows the kind's titles over the grid, and no row.
    void SetupLayout();

    Connection& Db_;
    QToolButton* BtnExport_;
    QSpinBox* EditYear_;
    std::vector<QRadioButton*> Kinds_;
    QTableView* DataGrid_;
    SheetModel* Sheet_;
    /// What the running import reads into; the grid shows it once the run has ended.
    std::shared_ptr<ImportSheet> Read_;
};

Frame* NewImportFromWorkbookScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
