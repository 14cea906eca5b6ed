#pragma once

#include "analysis/AnalysisScreens.h"
#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

class QLabel;

namespace pelorin {

class FilterBar;
class Grid;

/// A table of one query, read only, whose rows the navigator moves through and whose counter says where it is.
/// The choices above it re-run the query at every change.
class InformationFrame : public Frame {
public:
    InformationFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent = nullptr);

    void FindData() override;

    const AnalysisScreen& Screen;
    DataSet QueryInfor;
    FilterBar* Filters;
    Grid* GridInfor;
    QLabel* LabeRecordCoun;

protected:
    DataSet* MainData() override { return &QueryInfor; }
    void OpenData() override;
};

} // namespace pelorin
