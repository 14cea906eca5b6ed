#pragma once

#include "analysis/ExportScreens.h"
#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

#include <map>

class QLabel;
class QSpinBox;
class QToolButton;

namespace pelorin {

class Grid;

/// A grid of one query, read only, that the user writes out to an .xls workbook: a caption row, then every row in
/// the grid's order, numbers and dates as such. The navigator moves through its rows and the counter says where.
class ExportFrame : public Frame {
public:
    ExportFrame(Shell& shell, const ExportScreen& screen, QWidget* parent = nullptr);

    /// As every screen; a screen by year first puts the current academic year into its box.
    void ShowFrame(int permit) override;

    /// The save dialog, then the workbook.
    void ExportData();

    const ExportScreen& Screen;
    DataSet QueryExport;
    Grid* GridExport;
    QSpinBox* EditYear = nullptr;
    QToolButton* BtnExport;
    QLabel* LabeRecordCoun;

protected:
    DataSet* MainData() override { return &QueryExport; }
    /// Opens the query once; a screen by year opens it afresh for the year in the box.
    void OpenData() override;

private:
    void LoadDetails();

    /// Per detail prefix, per key: the entries of the first five rows.
    std::map<QString, std::map<qint64, QStringList>> Details_;
    QString LastPath_;
};

} // namespace pelorin
