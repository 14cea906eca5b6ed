/*
 * Builds two pages of the score screen: a grid where scores, ratings and grades are typed, and a
 * tally of the results. ResultsPage makes its widgets once, and Bind() then turns the group's
 * column list into grid columns over QueryTranscript. SummaryPage lays out its labels from
 * SummaryTable and keeps them by name, so that Show() can count the same QueryTranscript rows and
 * write each figure into its label.
 */
#include "assessment/ScorePages.h"

#include "core/frames/StudentList.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Look.h"
#include "rules/ScoreSummary.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {
namespace {

// The 'f' format rounds to the given decimals and avoids an exponent: Figure(87.6, 0) gives "88".
QString Figure(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Sums, grades and results are worked out, and look it; remedial work has its own pale red.
QColor FillOf(ScoreColumnKind kind)
{
    switch (kind) {
    case ScoreColumnKind::Remedial:
    case ScoreColumnKind::RemedialSum: return {253, 227, 228};
    case ScoreColumnKind::SectionSum:
    case ScoreColumnKind::Total:
    case ScoreColumnKind::Grade:
    case ScoreColumnKind::RatingResult: return Colours::Selection;
    default: return {};
    }
}

CellLook LookOf(ScoreMark mark)
{
    switch (mark) {
    case ScoreMark::Over: return {QColor(255, 0, 0), QColor(255, 255, 0)};
    case ScoreMark::Low: return {{}, QColor(255, 0, 0)};
    case ScoreMark::None: break;
    }
    return {};
}

bool IsSum(ScoreColumnKind kind)
{
    return kind == ScoreColumnKind::SectionSum || kind == ScoreColumnKind::RemedialSum ||
           kind == ScoreColumnKind::Total;
}

/// The summary's labels: name, caption, and where the table puts them.
struct SummaryLabel {
    const char* Name;
    const char* Caption;
    // Row counts within the table below, not in the page's grid; the constructor shifts it to make
    // room for the headings. The count itself goes in the column to the right of Column.
    int Row;
    int Column;
};

// Show() finds its labels by these names, so a name it writes has to have an entry here.
const SummaryLabel SummaryTable[] = {
    {"LStdA", "จำนวนนักเรียนเต็ม (คน)", 0, 0},
    {"LStdT", "จำนวนนักเรียนเข้าสอบ (คน)", 1, 0},
    {"LG4", "4", 3, 0},
    {"LG35", "3.5", 4, 0},
    {"LG3", "3", 5, 0},
    {"LG25", "2.5", 6, 0},
    {"LG2", "2", 7, 0},
    {"LG15", "1.5", 8, 0},
    {"LG1", "1", 9, 0},
    {"LG0", "0", 10, 0},
    {"LGi", "ร", 3, 2},
    {"LGu", "มส", 4, 2},
    {"LSH", "คะแนนสูงสุด", 6, 2},
    {"LSL", "คะแนนต่ำสุด", 7, 2},
    {"LGL3", "ดีเยี่ยม", 3, 4},
    {"LGL2", "ดี", 4, 4},
    {"LGL1", "ผ่าน", 5, 4},
    {"LGL0", "ไม่ผ่าน", 6, 4},
    {"LGQ3", "ดีเยี่ยม", 3, 6},
    {"LGQ2", "ดี", 4, 6},
    {"LGQ1", "ผ่าน", 5, 6},
    {"LGQ0", "ไม่ผ่าน", 6, 6},
};

} // namespace

// Shared by both pages and the choice bar. A later setStyleSheet() replaces the whole sheet, the
// white included, as ResultsPage does for its counter.
QLabel* Caption(const QString& text, QWidget* parent, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QString("color: white;") + (bold ? "font-weight: bold;" : ""));
    return label;
}

ResultsPage::ResultsPage(ScoreGroup& group, std::shared_ptr<LookupList> grades, std::shared_ptr<LookupList> assessments,
                         QWidget* formButtons, QWidget* parent)
    : QWidget(parent), Group_(group), Grades_(std::move(grades)), Assessments_(std::move(assessments))
{
    setObjectName("TabSheet2");
    GridSubject = new Grid(this);
    GridSubject->setObjectName("GridSubject");
    GridSubject->SetAppending(false);
    GridSubject->SetEnterMoves(Grid::EnterMoves::NextRow);
    // The students' codes and names stay beside whichever column is being typed.
    GridSubject->SetFrozenColumns(3);
    LabeCnt = Caption("00/00", this);
    LabeCnt->setObjectName("LabeCnt");
    // In the counters' colour and room, as on the other screens.
    LabeCnt->setStyleSheet(QString("color: %1;").arg(Colours::Caption.name()));
    LabeCnt->setMinimumWidth(56);
    LabeCnt->setAlignment(Qt::AlignCenter);
    GridSubject->ShowCounterIn(LabeCnt);
    BtnTransfer = NamedButton("BtnTransfer", "ส่งผลการประเมิน", "ส่งผลการประเมิน เข้าสู่ฐานข้อมูลผลการเรียน", this);
    BtnSetScore = NamedButton("BtnSetScore", "ช่วยใส่คะแนนอ่านคิดฯ/คุณลักษณะ",
                              "ช่วยใส่คะแนนอ่านคิดวิเคราะห์และเขียน และคุณลักษณะอันพึงประสงค์", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Caption("จำนวน", this));
    bottom->addWidget(LabeCnt);
    bottom->addWidget(Caption("รายการ", this));
    bottom->addStretch();
    bottom->addWidget(BtnTransfer);
    bottom->addWidget(BtnSetScore);
    // The buttons come from the caller; once this row joins the page's layout, Qt makes the page
    // their parent and so their owner.
    bottom->addWidget(formButtons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridSubject, 1);
    layout->addLayout(bottom);
}

// Works from the setup and teaching row as they stand now. Captions, read-only state and widths
// are fixed here, so a changed setup shows in them after the next Bind().
void ResultsPage::Bind()
{
    std::vector<GridColumn> columns{{"PersonCode", "รหัส", 46, ColumnKind::Text, {}, true},
                                    {"FirstName", "ชื่อ", 73, ColumnKind::Text, {}, true},
                                    {"LastName", "สกุล", 79, ColumnKind::Text, {}, true}};
    for (GridColumn& student : columns)
        student.Band = "นักเรียน";
    // The code tells the rows apart: it stays whole, as on every list of persons, and the names give way first on
    // a narrow screen.
    columns.front().Holds = PersonCodeSample();
    const Record& teach = Group_.QueryTeach.Current();
    const ScoreSetup& setup = Group_.Setup();
    const FullScores& full = setup.Full;
    for (const ScoreColumn& column : Group_.Columns()) {
        QString second;
        int decimals = -1;
        switch (column.Kind) {
        case ScoreColumnKind::Score: second = teach["SC" + QString::number(column.Slot)].AsString(); break;
        case ScoreColumnKind::SectionSum: {
            // The section's enum value is the index, so Before, Middle, After and Final must
            // number 0 to 3 in that order to match the array.
            const int index = int(column.Section);
            const double sums[] = {full.Sections.Before, full.Sections.Middle, full.Sections.After,
                                   full.Sections.Final};
            // Rounded by the section's rule; a decimal shows only where there is one, as in the students' sums.
            second = QString::number(sums[index], 'g', 15);
            break;
        }
        case ScoreColumnKind::Total: second = QString::number(full.Total), decimals = 0; break;
        case ScoreColumnKind::RemedialSum: decimals = 0; break;
        case ScoreColumnKind::Rating: second = "3"; break;
        default: break;
        }
        // A kind with no second figure still gets the line break, so its heading has two lines
        // like the others; the note column replaces its caption below.
        GridColumn made{column.Field, ColumnHeading(column, setup.RemedialOpen) + "\n" + second, 30,
                        ColumnKind::Number};
        made.ReadOnly = !column.Typed;
        made.Decimals = decimals;
        made.Fill = FillOf(column.Kind);
        made.Band = SectionCaption(column.Section);
        // A sum's "รวม.ส" and its "100.0" take more room than a score's figures.
        if (IsSum(column.Kind))
            made.Weight = 42;
        if (column.Typed || IsSum(column.Kind))
            made.Look = [this, column](const DataSet& data, int row) {
                // The column is captured by copy because the grid calls this after the loop has
                // ended. The setup is read from Group_ at each call, so the mark follows the setup
                // of that moment.
                return LookOf(MarkOf(column, data.ValueAt(row, column.Field), Group_.Setup()));
            };
        if (column.Kind == ScoreColumnKind::Grade || column.Kind == ScoreColumnKind::SpecialGrade) {
            made.Kind = ColumnKind::Lookup;
            made.Lookup = Grades_;
            made.Weight = 34;
        } else if (column.Kind == ScoreColumnKind::RatingResult) {
            made.Kind = ColumnKind::Lookup;
            made.Lookup = Assessments_;
        } else if (column.Kind == ScoreColumnKind::Note) {
            made.Kind = ColumnKind::Text;
            made.Caption = ColumnHeading(column, false);
            made.Weight = 121;
        }
        columns.push_back(std::move(made));
    }
    // A band of few columns, such as a final exam alone, widens them until its caption fits over them.
    for (size_t first = 0; first < columns.size();) {
        // From first up to end is one band, a run of neighbours with equal Band text. A column
        // matches itself, so the run holds at least one and the division below cannot be by zero.
        size_t end = first;
        int width = 0;
        for (; end < columns.size() && columns[end].Band == columns[first].Band; ++end)
            width += columns[end].Weight;
        const int needed = GridSubject->fontMetrics().horizontalAdvance(columns[first].Band) + 12;
        // Divides the missing width among the columns, rounded up so that the total does not fall
        // short. The three student columns hold 46 + 73 + 79 = 198; if their caption needs 212,
        // (212 - 198 + 2) / 3 gives 5 each and 213 in all. A band that is wide enough gives zero
        // or less, and the loop leaves it alone.
        const int more = (needed - width + int(end - first) - 1) / int(end - first);
        for (size_t column = first; more > 0 && column < end; ++column)
            columns[column].Weight += more;
        first = end;
    }
    GridSubject->Bind(Group_.QueryTranscript, std::move(columns));
    GridSubject->SetReadOnly(!Group_.IsEditable());
}

SummaryPage::SummaryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheet3");
    auto* grid = new QGridLayout(this);
    // Room between the four tables, each a caption and its count.
    grid->setHorizontalSpacing(14);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(Caption("สรุปผลการเรียน", this, true), 0, 2, 1, 4);
    const int headingRow = 3;
    for (auto [column, text] : std::initializer_list<std::pair<int, const char*>>{
             {0, "ระดับผลการเรียน"}, {2, "ผลการเรียน"}, {4, "อ่าน คิด ฯ"}, {6, "คุณลักษณะ ฯ"}}) {
        grid->addWidget(Caption(text, this, true), headingRow, column);
        grid->addWidget(Caption("จำนวน", this, true), headingRow, column + 1);
    }
    for (const SummaryLabel& entry : SummaryTable) {
        // Grid row 0 has the title and row 3 the table headings, so the two student counts move
        // down by one to rows 1 and 2, and the rest by two: "LG4" goes from 3 to 5 and "LG0" from
        // 10 to 12.
        const int row = entry.Row < 3 ? entry.Row + 1 : entry.Row + 2;
        grid->addWidget(Caption(entry.Caption, this), row, entry.Column);
        auto* value = Caption("0", this);
        value->setObjectName(entry.Name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(40);
        value->setContentsMargins(0, 0, 16, 0);
        grid->addWidget(value, row, entry.Column + 1);
        SummaryLabels[entry.Name] = value;
    }
    // Row 14 and column 8 lie past the last labels, which end at row 12 and column 7. They take
    // the spare room and keep the tables together at the top left.
    grid->setRowStretch(14, 1);
    grid->setColumnStretch(8, 1);
}

// Counts afresh on each call and overwrites every figure, so nothing is carried over from an
// earlier group. A closed query gives no rows, and Summarise() then works on an empty list.
void SummaryPage::Show(const ScoreGroup& group)
{
    const DataSet& rows = group.QueryTranscript;
    std::vector<SummaryRow> counted;
    if (rows.IsOpen())
        for (int row = 0; row < rows.Count(); ++row) {
            ScoreSlots slots;
            for (int slot = 1; slot <= ScoreSlotCount; ++slot)
                slots[slot - 1] = rows.ValueAt(row, "SC" + QString::number(slot)).OptionalFloat();
            const auto value = [&](const char* field) { return rows.ValueAt(row, field); };
            // The fields fill SummaryRow by position, so this order has to match its declaration;
            // the four grades are all ints, and a swap would still compile.
            counted.push_back({value("SGradeID").AsInt(), value("CGradeID").AsInt(), value("LGradeID").AsInt(),
                               value("QGradeID").AsInt(), value("SumST").AsFloat(),
                               SatFinalExam(slots, group.Setup().Counts)});
        }
    const ScoreSummary summary = Summarise(counted);
    const auto show = [this](const char* name, const QString& text) { SummaryLabels.at(name)->setText(text); };
    show("LStdA", QString::number(summary.Students));
    show("LStdT", QString::number(summary.SatFinalExam));
    // In the order of summary.Grades: index 0 is grade 0, index 1 is grade 1, and each further
    // index is half a grade more, so index 4 is "2.5".
    const char* grades[] = {"LG0", "LG1", "LG15", "LG2", "LG25", "LG3", "LG35", "LG4"};
    for (int grade = 0; grade < 8; ++grade)
        show(grades[grade], QString::number(summary.Grades[grade]));
    show("LGu", QString::number(summary.NotAllowed));
    show("LGi", QString::number(summary.Incomplete));
    show("LSH", Figure(summary.Highest, 0));
    show("LSL", Figure(summary.Lowest, 0));
    for (int level = 0; level < 4; ++level) {
        // Level 0 is the failing one and level 3 the best. The buffer behind qPrintable() lives
        // until the end of the full statement, which is long enough for show() to find the label.
        show(qPrintable(QString("LGL%1").arg(level)), QString::number(summary.Reading[level]));
        show(qPrintable(QString("LGQ%1").arg(level)), QString::number(summary.Quality[level]));
    }
}

} // namespace pelorin
