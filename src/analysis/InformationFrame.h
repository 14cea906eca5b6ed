#pragma once

#include "analysis/AnalysisScreens.h"
#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"
#include "platform/print/Page.h"

class QLabel;
class QStandardItemModel;
class QToolButton;
class QTreeView;

namespace pelorin {

class FilterBar;
class Grid;
class GroupByBox;

/// A table of one query, read only, whose rows the navigator moves through and whose counter says where it is.
/// The choices above it re-run the query at every change. A column's header dragged into the box above the table
/// groups the rows by that column; the table prints, and goes out to an .xls workbook, as it stands.
class InformationFrame : public Frame {
public:
    InformationFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent = nullptr);

    void FindData() override;

    /// Groups the rows by the grid's column; -1 shows them ungrouped.
    void GroupBy(int column);
    int GroupColumn() const { return GroupColumn_; }
    /// The pages that printing gives now.
    Pages PrintPages() const;
    /// The preview of those pages, from which the user prints.
    void PrintData();
    /// The save dialog, then the workbook, grouped as the table is.
    void ExportData();

    const AnalysisScreen& Screen;
    DataSet QueryInfor;
    FilterBar* Filters;
    GroupByBox* GroupBox;
    Grid* GridInfor;
    /// The grouped rows, shown in the grid's place while a column groups them.
    QTreeView* TreeInfor;
    QToolButton* BtnExport;
    QToolButton* BtnPrint;
    QLabel* LabeRecordCoun;

protected:
    DataSet* MainData() override { return &QueryInfor; }
    void OpenData() override;

private:
    void ShowGroups();

    QStandardItemModel* Groups_;
    int GroupColumn_ = -1;
    QString LastPath_;
};

} // namespace pelorin
