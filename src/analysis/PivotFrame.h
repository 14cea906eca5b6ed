#pragma once

#include "analysis/PivotScreens.h"
#include "core/frames/Frame.h"
#include "platform/pivot/PivotExport.h"
#include "platform/print/Page.h"

class QRadioButton;
class QSplitter;
class QToolButton;

namespace pelorin {

class FilterBar;
class PivotChart;
class PivotGrid;

/// A pivot of one query with the chart that follows it, printed or exported to Excel, text, XML or HTML. The
/// screens differ only in their query, their fields and the choices above them.
class PivotFrame : public Frame {
public:
    PivotFrame(Shell& shell, const PivotScreen& screen, QWidget* parent = nullptr);

    /// Writes the pivot as shown to the chosen name, its extension made the format's. Throws Error; a file already
    /// there stays as it was when the writing fails.
    void Export(PivotFormat format, const QString& chosen);
    /// The save dialog, then Export.
    void ExportAs(PivotFormat format);
    /// The print preview of the pivot as shown.
    void Print();
    Pages PrintedPages() const;
    void DrawChart();

    const PivotScreen& Screen;
    FilterBar* Filters;
    PivotGrid* DBPivotGrid;
    QSplitter* Splitter;
    PivotChart* ChartGrid;
    QToolButton* BtnPrint;
    QToolButton* BtnExcel;
    QToolButton* BtnText;
    QToolButton* BtnXML;
    QToolButton* BtnHTML;
    QRadioButton* BtnAll;
    QRadioButton* BtnSelect;
    QRadioButton* BtnRow;
    QRadioButton* BtnColumn;

protected:
    void OpenData() override;

private:
    /// The year's students in parts by their numbers, for Screen.PartSql; none for a year of few students.
    std::vector<NamedValues> StudentParts(const NamedValues& parameters);

    bool Opened_ = false;
};

} // namespace pelorin
