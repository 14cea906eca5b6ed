#pragma once

#include "analysis/AnalysisScreens.h"

#include <QColor>
#include <QStringList>
#include <vector>

namespace pelorin {

class FilterBar;

/// A query column drawn as a series: a bar per row.
struct GraphSeries {
    const char* Field;
    QString Title;
    /// Invalid: each bar its own colour.
    QColor Colour;
};

/// How a chart screen draws its query: the column that labels each row's bars, the columns drawn, whether the user
/// may turn it into a pie, and its title lines from the choices above it.
struct GraphShape {
    const char* LabelField;
    std::vector<GraphSeries> Series;
    bool OffersPie;
    QStringList (*Title)(const FilterBar& filters);
};

struct GraphEntry {
    AnalysisScreen Screen;
    GraphShape Shape;
};

/// The chart screens of the information menu.
const std::vector<GraphEntry>& GraphEntries();
/// Null when no chart screen has the code.
const GraphShape* FindGraphShape(int code);

} // namespace pelorin
