/*
 * Holds the table of chart screens: for each, the query with its filters and the shape that turns
 * its rows into a chart. The table is built at the first request and then kept, and a screen's
 * shape is found in it by code. The title functions are stored in the shapes and called later with
 * the live filters, so a title follows the choices of that moment. Field names here and column
 * names in the SQL must agree, because the chart reads its values by those names.
 */
#include "analysis/GraphScreens.h"

#include "analysis/FilterBar.h"

#include <QLabel>
#include <QLineEdit>

namespace pelorin {
namespace {

/// Two blanks and the term's name, or nothing for the term 0.
QString TermPart(const FilterBar& filters)
{
    // The blanks belong to the part itself, so a title without a term gets no gap: the callers can
    // add the result without a test.
    const QString term = filters.TermCaption();
    return term.isEmpty() ? QString() : "  " + term;
}

QStringList ByClass(const FilterBar& filters)
{
    return {"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามชั้นปี  ปีการศึกษา " + filters.YearText()};
}

QStringList ByAge(const FilterBar& filters)
{
    return {"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามอายุ  ปีการศึกษา " + filters.YearText()};
}

// Reads the class, subject and term choices, so it suits a screen that offers all of them, as 3203
// does. The two strings become two lines of title.
QStringList ByGrade(const FilterBar& filters)
{
    return {"แผนภูมิแสดงจำนวนนักเรียนชั้น" + filters.Classes.NameOf(filters.EditClass->Key()) + "  จำแนกตามระดับคะแนน",
            "รายวิชา " + filters.EditSubject->text() + "  " + filters.LabelSubjectName->text() + TermPart(filters) +
                "  ปีการศึกษา " + filters.YearText()};
}

QStringList ByGpa(const FilterBar& filters)
{
    return {"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามระดับคะแนน" + TermPart(filters) + "  ปีการศึกษา " + filters.YearText()};
}

// Makes one series for each band, in the order of GpaBands. Each band's Column must be a column
// that the query of GpaBandSql returns.
std::vector<GraphSeries> GpaSeries()
{
    std::vector<GraphSeries> series;
    for (const GpaBand& band : GpaBands())
        series.push_back({band.Column, band.Legend, QColor(band.Colour)});
    return series;
}

std::vector<GraphEntry> Make()
{
    // The empty colour is an invalid QColor, which asks for a colour of its own for each bar of
    // the single series.
    const std::vector<GraphSeries> counted{{"Cnt", "จำนวนนักเรียน", {}}};
    // The last member, the grid columns, stays empty because a chart has no grid.
    const auto chart = [](int code, const char* name, unsigned filters, QString sql) {
        return AnalysisScreen{code, name, AnalysisHost::Graph, filters, std::move(sql), {}};
    };
    // In each entry the label field and the series fields repeat names from the SELECT beside
    // them, such as ClassSName and Cnt. Renaming one means renaming the other. The three charts
    // with the single counted series offer a pie; the one with a series for each band does not.
    return {
        // Every placement of the year counts, active or not; classes of one short name make one bar, in the order
        // of the names.
        {chart(3201, "TFrameGraphClassRoom", FilterYear,
               "SELECT ClassSName, COUNT(*) AS Cnt FROM RegTClassRoom INNER JOIN RegBClass ON "
               "RegTClassRoom.ClassID = RegBClass.ClassID WHERE RegTClassRoom.AcademicYear = :AcademicYear "
               "GROUP BY ClassSName ORDER BY ClassSName COLLATE Thai"),
         {"ClassSName", counted, true, ByClass}},
        {chart(3202, "TFrameGraphAgeCount", FilterYear,
               "SELECT Age, COUNT(*) AS Cnt FROM VRegGraphAge WHERE AcademicYear = :AcademicYear GROUP BY Age "
               "ORDER BY Age"),
         {"Age", counted, true, ByAge}},
        // A grade without its row is not counted; the bars follow the grade ids, so 0 comes first and the two
        // incomplete results after 4.
        {chart(3203, "TFrameGraphGradeCount", FilterYear | FilterTerm | FilterClass | FilterSubject | FilterClassWaits,
               "SELECT RegBGrade.GradeID, RegBGrade.GradeName, COUNT(*) AS Cnt FROM VRegTTranscript "
               "INNER JOIN RegTClassRoom ON VRegTTranscript.PersonID = RegTClassRoom.PersonID AND "
               "VRegTTranscript.AcademicYear = RegTClassRoom.AcademicYear "
               "INNER JOIN RegBGrade ON VRegTTranscript.GradeID = RegBGrade.GradeID "
               "WHERE VRegTTranscript.AcademicYear = :AcademicYear AND VRegTTranscript.TermID = :TermID AND "
               "RegTClassRoom.ClassID = :ClassID AND VRegTTranscript.SubjectID = :SubjectID "
               "GROUP BY RegBGrade.GradeID, RegBGrade.GradeName ORDER BY RegBGrade.GradeID, RegBGrade.GradeName"),
         {"GradeName", counted, true, ByGrade}},
        {chart(3204, "TFrameGraphSumGPA", FilterYear | FilterTerm | FilterCurriculum, GpaBandSql()),
         {"ClassSName", GpaSeries(), false, ByGpa}},
    };
}

} // namespace

const std::vector<GraphEntry>& GraphEntries()
{
    // Built once, on the first call, and never changed after that. Pointers and references into
    // the list therefore stay valid, and GraphFrame keeps one for as long as it lives.
    static const std::vector<GraphEntry> entries = Make();
    return entries;
}

// The pointer goes into the kept list and must not be deleted. Code 3203 finds the grade chart's
// shape; a code outside the list, such as 3205, gives null.
const GraphShape* FindGraphShape(int code)
{
    for (const GraphEntry& entry : GraphEntries())
        if (entry.Screen.Code == code)
            return &entry.Shape;
    return nullptr;
}

} // namespace pelorin
