#pragma once

#include "platform/widgets/GridColumn.h"

#include <QRgb>
#include <QString>
#include <span>
#include <vector>

class QWidget;

namespace pelorin {

class Frame;
class Shell;

/// The two kinds of analysis screen: each shows one query of the database its own way. The pivots and the grid
/// exports have tables of their own (PivotScreens.h, ExportScreens.h).
enum class AnalysisHost { Information, Graph };

/// One analysis screen: its menu code, what it reads and how it shows it. The screens differ only in these.
struct AnalysisScreen {
    int Code;
    const char* Name;
    AnalysisHost Host;
    /// FilterControl flags: the choices above the screen, which are also the query's parameters.
    unsigned Filters;
    QString Sql;
    std::vector<GridColumn> Columns;
};

/// A band of GPA that the analysis screens count students in: its query column, its table caption, its chart
/// legend and bar colour, and the condition on GPA that puts a student in it.
struct GpaBand {
    const char* Column;
    const char* Caption;
    const char* Legend;
    const char* Condition;
    QRgb Colour;
};
/// The eight bands, from below 1 to exactly 4.
std::span<const GpaBand> GpaBands();
/// Per class of the year, term and curriculum chosen, in class order: ClassID, ClassSName and a count per band.
QString GpaBandSql();
/// Null when no screen has the code.
const AnalysisScreen* FindAnalysisScreen(int code);

Frame* NewAnalysisFrame(Shell& shell, const AnalysisScreen& screen, QWidget* owner);

} // namespace pelorin
