#pragma once

#include "platform/widgets/GridColumn.h"

#include <QString>
#include <vector>

class QWidget;

namespace pelorin {

class Frame;
class Shell;

/// The four kinds of analysis screen: each shows one query of the database its own way.
enum class AnalysisHost { Information, Graph, Pivot, Export };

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

const std::vector<AnalysisScreen>& AnalysisScreens();
/// Null when no screen has the code.
const AnalysisScreen* FindAnalysisScreen(int code);

Frame* NewAnalysisFrame(Shell& shell, const AnalysisScreen& screen, QWidget* owner);

} // namespace pelorin
