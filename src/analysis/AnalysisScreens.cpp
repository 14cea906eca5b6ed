/*
 * Builds the table of analysis screens and turns an entry of it into a frame. The GPA bands are
 * the shared source for the band query and the band table's columns, so the SQL aliases and the
 * grid fields come from the same rows. The three summary screens made here are joined with the
 * graph screens on the first lookup, and the combined list is kept from then on. A caller finds a
 * screen by its code and then passes it to the factory, which picks the frame class by the
 * screen's host.
 */
#include "analysis/AnalysisScreens.h"

#include "analysis/FilterBar.h"
#include "analysis/GraphFrame.h"
#include "analysis/GraphScreens.h"
#include "analysis/InformationFrame.h"
#include "analysis/ScreenTable.h"

namespace pelorin {
namespace {

GridColumn Count(const char* field, const char* caption)
{
    return {field, caption, 40, ColumnKind::Number, Qt::AlignCenter};
}

// Lower limits inclusive, upper exclusive; a GPA above 4 or none falls in no band. The chart's legend spaces the
// range out, the table's header keeps it narrow.
const GpaBand GpaBandList[] = {
    {"G0", "0.00-0.99", "0.00 - 0.99", "GPA < 1.0", 0xFF0000},
    {"G1", "1.00-1.49", "1.00 - 1.49", "GPA >= 1.0 AND GPA < 1.5", 0xFF8040},
    {"G15", "1.50-1.99", "1.50 - 1.99", "GPA >= 1.5 AND GPA < 2.0", 0xFF80FF},
    {"G2", "2.00-2.49", "2.00 - 2.49", "GPA >= 2.0 AND GPA < 2.5", 0xFFFF80},
    {"G25", "2.50-2.99", "2.50 - 2.99", "GPA >= 2.5 AND GPA < 3.0", 0x80FFFF},
    {"G3", "3.00-3.49", "3.00 - 3.49", "GPA >= 3.0 AND GPA < 3.5", 0x0080FF},
    {"G35", "3.50-3.99", "3.50 - 3.99", "GPA >= 3.5 AND GPA < 4.0", 0x008000},
    {"G4", "4.00", "4.00", "GPA = 4.0", 0x80FF80},
};

} // namespace

std::span<const GpaBand> GpaBands()
{
    return GpaBandList;
}

// Each band becomes one conditional sum: G15 yields SUM(CASE WHEN GPA >= 1.5 AND GPA < 2.0 THEN 1
// ELSE 0 END) AS G15. A null GPA meets no condition and adds 0 to every band, yet its class still
// gets a row.
QString GpaBandSql()
{
    QStringList counts;
    for (const GpaBand& band : GpaBands())
        counts << QString("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS %2").arg(band.Condition, band.Column);
    return "SELECT ClassID, ClassSName, " + counts.join(", ") +
           " FROM VRegGPANumber WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND "
           "CurriculumID = :CurriculumID GROUP BY ClassID, ClassSName ORDER BY ClassID";
}

namespace {

// The fields are the aliases that GpaBandSql gives its sums, so a band added to the list reaches
// both the query and the table. ClassID is selected for grouping and order only and has no column
// here.
std::vector<GridColumn> BandColumns()
{
    std::vector<GridColumn> columns{{"ClassSName", "ชั้นปี", 80}};
    for (const GpaBand& band : GpaBands())
        columns.push_back(Count(band.Column, band.Caption));
    return columns;
}

/// The grade counts of a summary table. GradeI counts grade 10, ร, and GradeU grade 9, มส: each count stands under
/// the caption of the grade it counts.
std::vector<GridColumn> GradeColumns(std::vector<GridColumn> first)
{
    for (auto [field, caption] : {std::pair{"Grade4", "4"},
                                  {"Grade35", "3.5"},
                                  {"Grade3", "3"},
                                  {"Grade25", "2.5"},
                                  {"Grade2", "2"},
                                  {"Grade15", "1.5"},
                                  {"Grade1", "1"},
                                  {"Grade0", "0"},
                                  {"GradeI", "ร"},
                                  {"GradeU", "มส."},
                                  {"Cnt", "รวม"}})
        first.push_back(Count(field, caption));
    return first;
}

// Spliced into both grade queries; these names must match the fields in GradeColumns, or a grid
// column has no query field to show.
const QString GradeCounts = "Grade4, Grade35, Grade3, Grade25, Grade2, Grade15, Grade1, Grade0, GradeI, GradeU, Cnt";

std::vector<AnalysisScreen> Make()
{
    // The flags must cover the parameters each query names: 3103 adds FilterSubject because its
    // SQL also reads :SubjectID.
    const unsigned yearTermClass = FilterYear | FilterTerm | FilterClass;
    return {
        {3101, "TFrameInformationSumGPA", AnalysisHost::Information, FilterYear | FilterTerm | FilterCurriculum,
         GpaBandSql(), BandColumns()},
        {3102, "TFrameInformationSumGrade", AnalysisHost::Information, yearTermClass,
         "SELECT SubjectCode, SubjectName, " + GradeCounts +
             " FROM VRegSumGPA WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND ClassID = :ClassID "
             "ORDER BY SubjectCode COLLATE Thai",
         GradeColumns({{"SubjectCode", "รหัส", 70}, {"SubjectName", "ชื่อวิชา", 150}})},
        {3103, "TFrameInformationSumGradeSubject", AnalysisHost::Information, yearTermClass | FilterSubject,
         "SELECT RoomName, " + GradeCounts +
             " FROM VRegSumGPAByRoom WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND "
             "ClassID = :ClassID AND SubjectID = :SubjectID ORDER BY RoomID",
         GradeColumns({{"RoomName", "ห้อง", 80}})},
    };
}

} // namespace

const AnalysisScreen* FindAnalysisScreen(int code)
{
    // Built once, on the first call, and not changed afterwards, so the addresses of its elements
    // stay valid for later callers.
    static const std::vector<AnalysisScreen> screens = [] {
        std::vector<AnalysisScreen> made = Make();
        for (const GraphEntry& graph : GraphEntries())
            made.push_back(graph.Screen);
        return made;
    }();
    return FindByCode(screens, code);
}

Frame* NewAnalysisFrame(Shell& shell, const AnalysisScreen& screen, QWidget* owner)
{
    switch (screen.Host) {
    case AnalysisHost::Information: return new InformationFrame(shell, screen, owner);
    case AnalysisHost::Graph: return new GraphFrame(shell, screen, owner);
    }
    // Reached only if Host holds a value outside the two enumerators; a new host needs its own
    // case above.
    return nullptr;
}

} // namespace pelorin
