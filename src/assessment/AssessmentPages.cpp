/*
 * Builds three tabs for a teacher's assessment of one subject: the set-up of objectives and full
 * scores, the students' results, and a summary of grades. They rest on two data sets, QueryTeach
 * with the set-up record and QueryTranscript with a row per student. Arrange turns the set-up into
 * Setup_ and then Columns_, and redraws labels, sums and grid from them, so the widgets must be
 * made before it runs. ShowPage posts pending edits before a later tab is shown. Transfer, Copy
 * and Paste act on the stored records, and the BeforePost handlers complete a record just before
 * it is saved.
 */
#include "assessment/AssessmentFrame.h"

#include "assessment/ScoreSet.h"
#include "core/DataModule.h"
#include "core/frames/ProgressPanel.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Look.h"
#include "rules/ScoreSummary.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace pelorin {
namespace {

// Word ends in a space because LabelObjectives appends the objective's number to it. The position
// in SectionLooks is the section index, 0 to 3, that the counts, sums and colours also use.
struct SectionLook {
    const char* Word;
    QColor Colour;
};

// Before, middle, after and final.
const SectionLook SectionLooks[] = {
    {"ก่อน ", {255, 255, 198}}, {"กลาง ", {187, 255, 187}}, {"หลัง ", {164, 209, 255}}, {"ปลาย ", {255, 196, 255}}};
// For boxes past the last objective in use; their caption becomes "-".
const QColor FreeColour(68, 72, 79);

// Field names in QueryTeach, in section order. DBECounts, CountCaptions and SectionLooks are read
// with the same index, so reordering one means reordering all of them.
const char* const CountFields[] = {"Before", "Middle", "After", "Final"};
const char* const CountCaptions[] = {"1. จำนวนจุดประสงค์วัดผลระหว่างเรียนก่อนวัดผลกลางภาค/ปี", "2. จำนวนจุดประสงค์วัดผลกลางภาค/ปี",
                                     "3. จำนวนจุดประสงค์วัดผลระหว่างเรียนหลังวัดผลกลางภาค/ปี", "4. จำนวนจุดประสงค์วัดผลปลายภาค/ปี"};
// One caption more than there are sections: the fifth is the grand total, which has no entry in
// SectionLooks.
const char* const SumCaptions[] = {"รวมก่อน", "รวมกลาง", "รวมหลัง", "รวมปลาย", "รวมทั้งสิ้น"};

QString Background(const QColor& colour)
{
    return QString("background: %1;").arg(colour.name());
}

// Fixed notation keeps the decimals asked for, even when they are zero: Figure(20, 1) gives "20.0"
// and Figure(20, 0) gives "20".
QString Figure(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// The summary's labels: name, caption, and where the table puts them.
struct SummaryLabel {
    // Becomes the widget's object name and its key in SummaryLabels. ShowSummary looks its labels
    // up by the same text, so a name changed here must change there too.
    const char* Name;
    const char* Caption;
    // A row within the table, not in the page's grid: MakeSummaryPage moves it down to leave room
    // for the headings.
    int Row;
    // The caption's column. The figure goes into the next one, so captions keep to even columns.
    int Column;
};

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

// Sums, grades and results are worked out, and look it; remedial work has its own pale red.
QColor FillOf(ScoreColumnKind kind)
{
    // Kinds not listed, such as plain scores and ratings, get an invalid QColor, which stands for
    // no fill of their own.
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
    // Over sets both colours of the look, Low only the second, and None returns an empty look that
    // changes nothing.
    switch (mark) {
    case ScoreMark::Over: return {QColor(255, 0, 0), QColor(255, 255, 0)};
    case ScoreMark::Low: return {{}, QColor(255, 0, 0)};
    case ScoreMark::None: break;
    }
    return {};
}

} // namespace

// Lays the tab out on ten columns, five pairs of caption and box. Row 0 is the heading, row 1 the
// teacher and scale, rows 2 to 5 the counts, rows 6 to 12 the 35 objectives, row 13 the sums, then
// the remark and the buttons. The editors are bound to fields of QueryTeach; the sums are plain
// labels that ShowFullScoreSums fills.
QWidget* TFrameDataAssessment::MakeFullScorePage()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabSheet1");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    const auto caption = [page](const QString& text) {
        auto* label = new QLabel(text, page);
        label->setStyleSheet("color: white;");
        return label;
    };
    auto* heading = caption("เกณฑ์การวัดผล");
    heading->setStyleSheet("color: white; font-weight: bold;");
    grid->addWidget(heading, 0, 0, 1, 10);

    DBETeacherID = new LookupBox(Teachers, &QueryTeach, "PersonID", page);
    DBETeacherID->setObjectName("DBETeacherID");
    DBESubjectGroupID = new LookupBox(ScoreGrades, &QueryTeach, "ScoreGradeID", page);
    DBESubjectGroupID->setObjectName("DBESubjectGroupID");
    DBESubjectGroupID->setStyleSheet("background: rgb(255, 174, 136);");
    grid->addWidget(caption("ผู้สอนหลัก"), 1, 0);
    grid->addWidget(DBETeacherID, 1, 1, 1, 4);
    grid->addWidget(caption("เกณฑ์ประเมิน"), 1, 5);
    grid->addWidget(DBESubjectGroupID, 1, 6, 1, 4);
    for (int section = 0; section < 4; ++section) {
        DBECounts[section] = new NumberBox(&QueryTeach, CountFields[section], page);
        DBECounts[section]->setObjectName(QString("DBE") + CountFields[section]);
        DBECounts[section]->setStyleSheet(Background(SectionLooks[section].Colour));
        DBECounts[section]->setMaximumWidth(50);
        grid->addWidget(caption(CountCaptions[section]), 2 + section, 0, 1, 7);
        grid->addWidget(DBECounts[section], 2 + section, 7);
    }
    DBERepairStatus = new CheckBox("มีการเปิดให้ซ่อม", &QueryTeach, "RepairStatus", page);
    DBERepairStatus->setObjectName("DBERepairStatus");
    DBERepairStatus->setStyleSheet("color: white;");
    connect(DBERepairStatus, &QCheckBox::toggled, this,
            [this](bool on) { DBERepairStatus->setText(on ? "มีการเปิดให้ซ่อม" : "ไม่มีการเปิดให้ซ่อม"); });
    grid->addWidget(DBERepairStatus, 2, 8, 1, 2);
    for (int slot = 0; slot < ScoreSlotCount; ++slot) {
        // Five objectives to a row, each taking two columns. Slot 7, shown as number 8, lands in
        // row 6 + 7 / 5 = 7 and column (7 % 5) * 2 = 4, with its box in column 5.
        const int row = 6 + slot / 5;
        const int column = (slot % 5) * 2;
        LC[slot] = caption(QString("ข้อที่ %1").arg(slot + 1));
        LC[slot]->setObjectName(QString("LC%1").arg(slot + 1));
        DBESC[slot] = new NumberBox(&QueryTeach, QString("SC%1").arg(slot + 1), page);
        DBESC[slot]->setObjectName(QString("DBESC%1").arg(slot + 1));
        grid->addWidget(LC[slot], row, column);
        grid->addWidget(DBESC[slot], row, column + 1);
    }
    for (int sum = 0; sum < 5; ++sum) {
        DBESums[sum] = new QLabel("0", page);
        // Indexing the literal picks one letter, so sum 0 is named "DBESumSB" and sum 4, the
        // total, "DBESumST".
        DBESums[sum]->setObjectName(QString("DBESumS") + "BMAFT"[sum]);
        DBESums[sum]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The total needs a colour of its own, as index 4 would read past the end of SectionLooks.
        DBESums[sum]->setStyleSheet(Background(sum < 4 ? SectionLooks[sum].Colour : QColor(255, 174, 136)) +
                                    "padding: 2px;");
        grid->addWidget(caption(SumCaptions[sum]), 13, sum * 2);
        grid->addWidget(DBESums[sum], 13, sum * 2 + 1);
    }
    auto* comment = new TextBox(&QueryTeach, "Comment", page);
    comment->setObjectName("DBEComment");
    grid->addWidget(caption("หมายเหตุ"), 14, 0);
    grid->addWidget(comment, 14, 1, 1, 9);

    BtnCopy = new QPushButton("คัดลอกคะแนน", page);
    BtnCopy->setObjectName("BtnCopy");
    BtnCopy->setToolTip("คัดลอกการกรอกคะแนนในห้องปัจจุบัน");
    BtnPaste = new QPushButton("วางคะแนน", page);
    BtnPaste->setObjectName("BtnPaste");
    BtnPaste->setToolTip("วางคะแนนที่ได้คัดลอกไว้");
    // Nothing has been copied yet. Copy turns the button on, and Paste checks Copied_ again for
    // itself.
    BtnPaste->setEnabled(false);
    OnSignal(BtnCopy, &QPushButton::clicked, this, [this] { Copy(); });
    OnSignal(BtnPaste, &QPushButton::clicked, this, [this] { Paste(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCopy);
    buttons->addWidget(BtnPaste);
    buttons->addStretch();
    buttons->addWidget(MakeFormButtons(page, true));
    grid->addLayout(buttons, 15, 0, 1, 10);
    // The empty row below the buttons takes the spare height, so the rows above stay packed
    // together.
    grid->setRowStretch(16, 1);
    return page;
}

// Makes the students' grid without any columns: BindGrid supplies them once the set-up is known,
// and again after each Arrange. Appending is off because teachers score the students already
// listed, and Enter goes down to the next student so that one objective can be typed for the whole
// class.
QWidget* TFrameDataAssessment::MakeResultsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabSheet2");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    GridSubject = new Grid(page);
    GridSubject->setObjectName("GridSubject");
    GridSubject->SetAppending(false);
    GridSubject->SetEnterMoves(Grid::EnterMoves::NextRow);
    // The students' codes and names stay beside whichever column is being typed.
    GridSubject->SetFrozenColumns(3);
    layout->addWidget(GridSubject, 1);
    auto* bottom = new QHBoxLayout;
    auto* count = new QLabel("จำนวน", page);
    count->setStyleSheet("color: white;");
    LabeCnt = new QLabel("00/00", page);
    LabeCnt->setObjectName("LabeCnt");
    LabeCnt->setStyleSheet("color: white;");
    // The grid sends the finished text for the count, so the label merely shows it; "00/00" stands
    // until the first one arrives.
    GridSubject->Counted.Add(this, [this](const QString& text) { LabeCnt->setText(text); });
    BtnTransfer = new QPushButton("ส่งผลการประเมิน", page);
    BtnTransfer->setObjectName("BtnTransfer");
    BtnTransfer->setToolTip("ส่งผลการประเมิน เข้าสู่ฐานข้อมูลผลการเรียน");
    OnSignal(BtnTransfer, &QPushButton::clicked, this, [this] { Transfer(); });
    BtnSetScore = new QPushButton("ช่วยใส่คะแนนอ่านคิดฯ/คุณลักษณะ", page);
    BtnSetScore->setObjectName("BtnSetScore");
    BtnSetScore->setToolTip("ช่วยใส่คะแนนอ่านคิดวิเคราะห์และเขียน และคุณลักษณะอันพึงประสงค์");
    OnSignal(BtnSetScore, &QPushButton::clicked, this, [this] { SetRatings(); });
    bottom->addWidget(count);
    bottom->addWidget(LabeCnt);
    bottom->addWidget(new QLabel("รายการ", page));
    // Index 2 is the label added just above, after the count's caption and its figure. A widget
    // inserted before it would shift the index and whiten the wrong one.
    bottom->itemAt(2)->widget()->setStyleSheet("color: white;");
    bottom->addStretch();
    bottom->addWidget(BtnTransfer);
    bottom->addWidget(BtnSetScore);
    bottom->addWidget(MakeFormButtons(page, false));
    layout->addLayout(bottom);
    return page;
}

// Builds the captions and figures from SummaryTable, with all figures at "0", and records each
// figure in SummaryLabels. ShowSummary later only changes their texts, so this page must be built
// before it is called.
QWidget* TFrameDataAssessment::MakeSummaryPage()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabSheet3");
    auto* grid = new QGridLayout(page);
    const auto label = [page](const QString& text, bool bold = false) {
        auto* made = new QLabel(text, page);
        made->setStyleSheet(QString("color: white;") + (bold ? "font-weight: bold;" : ""));
        return made;
    };
    // Room between the four tables, each a caption and its count.
    grid->setHorizontalSpacing(14);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(label("สรุปผลการเรียน", true), 0, 2, 1, 4);
    int headingRow = 2;
    // The columns are those SummaryTable uses for its four tables, and each heading is followed by
    // one for the count beside it.
    for (auto [column, text] : std::initializer_list<std::pair<int, const char*>>{
             {0, "ระดับผลการเรียน"}, {2, "ผลการเรียน"}, {4, "อ่าน คิด ฯ"}, {6, "คุณลักษณะ ฯ"}}) {
        grid->addWidget(label(text, true), headingRow + 1, column);
        grid->addWidget(label("จำนวน", true), headingRow + 1, column + 1);
    }
    for (const SummaryLabel& entry : SummaryTable) {
        // Table rows 0 and 1, the numbers of students, go to grid rows 1 and 2. Rows from 3 on
        // move down by two, clear of the headings in grid row 3: "4" at table row 3 lands in grid
        // row 5, and "0" at table row 10 in grid row 12.
        const int row = entry.Row < 3 ? entry.Row + 1 : entry.Row + 2;
        grid->addWidget(label(entry.Caption), row, entry.Column);
        auto* value = label("0");
        value->setObjectName(entry.Name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(40);
        value->setContentsMargins(0, 0, 16, 0);
        grid->addWidget(value, row, entry.Column + 1);
        SummaryLabels[entry.Name] = value;
    }
    grid->setRowStretch(14, 1);
    grid->setColumnStretch(8, 1);
    return page;
}

void TFrameDataAssessment::MakeTransferPanel()
{
    // The transfer's rows and the score forms' files and groups share it.
    PanelTransfer = new ProgressPanel(*this, "สถานะการดำเนินการ", "สถานะการโอนคะแนน");
    // These are the panel's own widgets, kept in the frame's members for direct use. They are
    // valid only as long as the panel is.
    LabelStatus = PanelTransfer->LabelStatus;
    ProgressBar = PanelTransfer->ProgressBar;
    ProgressDetail = PanelTransfer->ProgressDetail;
    BtnOk = PanelTransfer->BtnOk;
}

// Brings everything that depends on the set-up up to date. The order matters: MapScoreColumns
// needs the new Setup_, and BindGrid reads both Setup_ and Columns_, so binding earlier would show
// the previous set-up's columns.
void TFrameDataAssessment::Arrange()
{
    // With no set-up record to read, an empty Record is passed, so that Setup_ is still replaced
    // and does not keep the last class's values.
    Setup_ = ReadScoreSetup(QueryTeach.IsOpen() && !QueryTeach.IsEmpty() ? QueryTeach.Current() : Record(),
                            CurrentSubjectTypeID, Scales_, QualityByMode);
    Columns_ = MapScoreColumns(Setup_.Counts, Setup_.RemedialOpen);
    LabelObjectives();
    ShowFullScoreSums();
    BindGrid();
}

// Gives each of the boxes its section's colour and its number within that section, working from
// the counts in the current record. When the objectives and remedial slots need more than
// ScoreSlotCount, every box turns red while the captions keep their section's text and colour.
void TFrameDataAssessment::LabelObjectives()
{
    const Record& teach = QueryTeach.Current();
    const SectionCounts counts{teach["Before"].AsInt(), teach["Middle"].AsInt(), teach["After"].AsInt(),
                               teach["Final"].AsInt()};
    const bool tooMany = SlotsInUse(counts, teach["RepairStatus"].AsInt() == 1) > ScoreSlotCount;
    // Running ends of the sections. Counts of 5, 1, 4 and 1 give 5, 6, 10 and 11, so slot 8 falls
    // in the section ending at 10 and is its objective 8 - 6 = 2. Slot 12 is past all four ends,
    // which makes the index 4 and the slot free. A section with a count of 0 ends where the one
    // before it does and is passed over.
    const int ends[] = {counts.Before, counts.Before + counts.Middle, counts.Before + counts.Middle + counts.After,
                        counts.Before + counts.Middle + counts.After + counts.Final};
    for (int slot = 1; slot <= ScoreSlotCount; ++slot) {
        const int section = int(
            std::find_if(std::begin(ends), std::end(ends), [slot](int end) { return slot <= end; }) - std::begin(ends));
        const bool used = section < 4;
        const QColor colour = used ? SectionLooks[section].Colour : FreeColour;
        DBESC[slot - 1]->setStyleSheet(Background(tooMany ? QColor(255, 0, 0) : colour));
        const int number = used ? slot - (section ? ends[section - 1] : 0) : 0;
        LC[slot - 1]->setText(used ? SectionLooks[section].Word + QString::number(number) : "-");
        LC[slot - 1]->setStyleSheet(QString("color: %1;").arg(used ? colour.name() : "white"));
    }
    // The message is cleared only if it is the one set here, so that an error shown for another
    // reason stays.
    if (tooMany)
        ShowError(TooManyObjectives);
    else if (LabelError->text() == TooManyObjectives)
        ShowError({});
}

void TFrameDataAssessment::ShowFullScoreSums()
{
    const Record& teach = QueryTeach.Current();
    const SectionCounts counts{teach["Before"].AsInt(), teach["Middle"].AsInt(), teach["After"].AsInt(),
                               teach["Final"].AsInt()};
    const FullScores full = SumFullScores(SlotsOf(teach), counts);
    const double sums[] = {full.Sections.Before, full.Sections.Middle, full.Sections.After, full.Sections.Final,
                           full.Total};
    // Before, after and the total show one decimal, middle and final none. The order follows
    // SumCaptions; BindGrid applies the same rule to the sections' columns.
    const int decimals[] = {1, 0, 1, 0, 1};
    for (int sum = 0; sum < 5; ++sum)
        DBESums[sum]->setText(Figure(sums[sum], decimals[sum]));
}

// Builds the grid's columns afresh from Columns_: the student's three, then one for each mapped
// score, sum, grade, rating or note. A heading has two lines, the second holding the full score
// where the kind has one. Call it after Setup_ and Columns_ are set, as Arrange does.
void TFrameDataAssessment::BindGrid()
{
    // These three must stay first and stay three, because MakeResultsPage freezes that many
    // columns.
    std::vector<GridColumn> columns{{"PersonCode", "รหัส", 46, ColumnKind::Text, {}, true},
                                    {"FirstName", "ชื่อ", 73, ColumnKind::Text, {}, true},
                                    {"LastName", "สกุล", 79, ColumnKind::Text, {}, true}};
    for (GridColumn& student : columns)
        student.Band = "นักเรียน";
    const Record& teach = QueryTeach.Current();
    const FullScores& full = Setup_.Full;
    for (const ScoreColumn& column : Columns_) {
        QString second;
        // Stays -1 for kinds that set no number of decimals, such as typed scores; the sums and
        // the total replace it.
        int decimals = -1;
        switch (column.Kind) {
        case ScoreColumnKind::Score: second = teach["SC" + QString::number(column.Slot)].AsString(); break;
        case ScoreColumnKind::SectionSum: {
            const int index = int(column.Section);
            const double sums[] = {full.Sections.Before, full.Sections.Middle, full.Sections.After,
                                   full.Sections.Final};
            // Sections 0 and 2, before and after, have one decimal; 1 and 3, middle and final,
            // have none.
            decimals = index % 2 == 0 ? 1 : 0;
            second = Figure(sums[index], decimals);
            break;
        }
        case ScoreColumnKind::Total: second = QString::number(full.Total), decimals = 0; break;
        case ScoreColumnKind::RemedialSum: decimals = 0; break;
        case ScoreColumnKind::Rating: second = "3"; break;
        default: break;
        }
        GridColumn made{column.Field, ColumnHeading(column, Setup_.RemedialOpen) + "\n" + second, 30,
                        ColumnKind::Number};
        made.ReadOnly = !column.Typed;
        made.Decimals = decimals;
        made.Fill = FillOf(column.Kind);
        made.Band = SectionCaption(column.Section);
        // A sum's "รวม.ส" and its "100.0" take more room than a score's figures.
        if (column.Kind == ScoreColumnKind::SectionSum || column.Kind == ScoreColumnKind::RemedialSum ||
            column.Kind == ScoreColumnKind::Total)
            made.Weight = 42;
        // The lambda keeps its own copy of the column, since Arrange replaces Columns_ and a
        // reference could outlive its element. Setup_ is reached through the frame instead, so a
        // cell is judged by the set-up in force when the look is asked for.
        if (column.Typed || column.Kind == ScoreColumnKind::SectionSum || column.Kind == ScoreColumnKind::RemedialSum ||
            column.Kind == ScoreColumnKind::Total)
            made.Look = [this, column](const DataSet& data, int row) {
                return LookOf(MarkOf(column, data.ValueAt(row, column.Field), Setup_));
            };
        // Grades are stored as IDs, so the column becomes a lookup that shows their text through
        // Grades. Rating results below do the same through Assessments.
        if (column.Kind == ScoreColumnKind::Grade || column.Kind == ScoreColumnKind::SpecialGrade) {
            made.Kind = ColumnKind::Lookup;
            made.Lookup = Grades;
            made.Weight = 34;
        } else if (column.Kind == ScoreColumnKind::RatingResult) {
            made.Kind = ColumnKind::Lookup;
            made.Lookup = Assessments;
        } else if (column.Kind == ScoreColumnKind::Note) {
            made.Kind = ColumnKind::Text;
            // Replaces the two-line caption made above, as a note has no full score to show on a
            // second line.
            made.Caption = ColumnHeading(column, false);
            made.Weight = 121;
        }
        columns.push_back(std::move(made));
    }
    // A band of few columns, such as a final exam alone, widens them until its caption fits over them.
    for (size_t first = 0; first < columns.size();) {
        size_t end = first;
        int width = 0;
        // Gathers neighbouring columns with the same band. The first column always matches itself,
        // so the run is never empty: the division below has a divisor of at least 1, and the outer
        // loop always moves on.
        for (; end < columns.size() && columns[end].Band == columns[first].Band; ++end)
            width += columns[end].Weight;
        const int needed = GridSubject->fontMetrics().horizontalAdvance(columns[first].Band) + 12;
        // Rounds the shortfall up for each column. Two columns of 30 under a caption needing 75
        // get (75 - 60 + 1) / 2 = 8 more each, 76 in all. A band already wide enough gives zero or
        // less, and the loop below leaves it alone.
        const int more = (needed - width + int(end - first) - 1) / int(end - first);
        for (size_t column = first; more > 0 && column < end; ++column)
            columns[column].Weight += more;
        first = end;
    }
    GridSubject->Bind(QueryTranscript, std::move(columns));
    GridSubject->SetReadOnly(!Editable_);
}

// Switches to tab 0, 1 or 2. Pending edits are posted first, so the later tabs work from stored
// values. The slot check follows and can send the user back to tab 0, which is why the tab, its
// button and the navigator are set only afterwards, from the final value of page.
void TFrameDataAssessment::ShowPage(int page)
{
    if (page > 0) {
        if (QueryTeach.IsEditing())
            QueryTeach.Post();
        // The summary is worked out from the grid's rows, so a row still being typed is posted
        // before it is counted.
        if (page == 2 && QueryTranscript.IsEditing())
            QueryTranscript.Post();
        if (SlotsInUse(Setup_.Counts, Setup_.RemedialOpen) > ScoreSlotCount)
            page = 0;
    }
    PageControl1->setCurrentIndex(page);
    BtnTab[page]->setChecked(true);
    // The summary has no records to step through, so the navigator gets none there.
    Host().SetNavigatorData(page == 0 ? &QueryTeach : page == 1 ? &QueryTranscript : nullptr);
    LockNavigator();
    if (page == 2)
        ShowSummary();
}

// Counts the students afresh each time the tab is shown. Rows are read with ValueAt, which takes
// the row's number, so the transcript's current record need not move. A closed transcript gives an
// empty list, and the labels are still rewritten from its summary.
void TFrameDataAssessment::ShowSummary()
{
    std::vector<SummaryRow> rows;
    if (QueryTranscript.IsOpen())
        for (int row = 0; row < QueryTranscript.Count(); ++row) {
            ScoreSlots slots;
            // Slots count from 1 in field names and from 0 in the array. The scores are optional
            // values, so that SatFinalExam can tell an objective without a score from one scored
            // 0.
            for (int slot = 1; slot <= ScoreSlotCount; ++slot)
                slots[slot - 1] = QueryTranscript.ValueAt(row, "SC" + QString::number(slot)).OptionalFloat();
            const auto value = [&](const char* field) { return QueryTranscript.ValueAt(row, field); };
            rows.push_back({value("SGradeID").AsInt(), value("CGradeID").AsInt(), value("LGradeID").AsInt(),
                            value("QGradeID").AsInt(), value("SumST").AsFloat(), SatFinalExam(slots, Setup_.Counts)});
        }
    const ScoreSummary summary = Summarise(rows);
    const auto show = [this](const char* name, const QString& text) { SummaryLabels.at(name)->setText(text); };
    show("LStdA", QString::number(summary.Students));
    show("LStdT", QString::number(summary.SatFinalExam));
    // In the order of summary.Grades, in half-grade steps with no 0.5: index 1 is grade 1, index 2
    // is 1.5 and index 7 is 4.
    const char* grades[] = {"LG0", "LG1", "LG15", "LG2", "LG25", "LG3", "LG35", "LG4"};
    for (int grade = 0; grade < 8; ++grade)
        show(grades[grade], QString::number(summary.Grades[grade]));
    show("LGu", QString::number(summary.NotAllowed));
    show("LGi", QString::number(summary.Incomplete));
    show("LSH", Figure(summary.Highest, 0));
    show("LSL", Figure(summary.Lowest, 0));
    for (int level = 0; level < 4; ++level) {
        show(qPrintable(QString("LGL%1").arg(level)), QString::number(summary.Reading[level]));
        show(qPrintable(QString("LGQ%1").arg(level)), QString::number(summary.Quality[level]));
    }
}

// Copies each student's worked-out grade and two rating results into the fields GradeID,
// AssessQualityID and AssessLiteratureID. It does nothing on a closed or read-only transcript. The
// source fields are left as they are, so sending again after a correction simply overwrites the
// earlier results.
void TFrameDataAssessment::Transfer()
{
    if (!QueryTranscript.IsOpen() || QueryTranscript.IsReadOnly())
        return;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus("กำลังส่งผลการประเมิน");
    ProgressDetail->setRange(0, QueryTranscript.Count());
    ProgressDetail->setValue(0);
    PanelTransfer->SetOverall(0, QueryTranscript.Count());
    // Settles a row still being edited before the loop starts moving the current record.
    QueryTranscript.CheckBrowseMode();
    for (int row = 0; row < QueryTranscript.Count(); ++row) {
        QueryTranscript.MoveTo(row);
        const int special = QueryTranscript["SGradeID"].AsInt();
        QueryTranscript.Edit();
        // A special grade takes the place of the computed one, and 0 means there is none. With
        // SGradeID 0 and CGradeID 5 the grade sent is 5; with SGradeID 9 it is 9, whatever
        // CGradeID holds.
        QueryTranscript.Set("GradeID", special != 0 ? special : QueryTranscript["CGradeID"].AsInt());
        QueryTranscript.Set("AssessQualityID", QueryTranscript["QGradeID"].AsInt());
        QueryTranscript.Set("AssessLiteratureID", QueryTranscript["LGradeID"].AsInt());
        QueryTranscript.Post();
        ProgressDetail->setValue(row + 1);
        PanelTransfer->SetOverall(row + 1);
    }
    QueryTranscript.First();
    PanelTransfer->SetStatus("ส่งผลการประเมินเสร็จสิ้น");
}

void TFrameDataAssessment::SetRatings()
{
    if (QueryTranscript.IsOpen())
        ScoreSet(this).Execute(QueryTranscript);
}

// Remembers which class was chosen, not its scores. Paste reads them from the database, so it
// brings what is stored at that moment, without edits that were never posted.
void TFrameDataAssessment::Copy()
{
    Copied_ = Choice();
    BtnPaste->setEnabled(Editable_);
}

// Reads the copied class's set-up and writes it over the current one, then posts at once. It
// leaves quietly when nothing was copied, when the target is closed or read-only, or when the
// source has no stored set-up.
void TFrameDataAssessment::Paste()
{
    if (!Copied_ || !QueryTeach.IsOpen() || QueryTeach.IsReadOnly())
        return;
    const ScoreChoice& from = *Copied_;
    const Records source = Dm().Db().Select(
        "SELECT * FROM RegTTeach WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND SubjectID = :SubjectID "
        "AND " +
            QString(from.ByGroup ? "StudyGroupID = :StudyGroupID" : "ClassID = :ClassID AND RoomID = :RoomID"),
        {{"AcademicYear", from.Year},
         {"TermID", from.TermID},
         {"SubjectID", from.SubjectID},
         {"StudyGroupID", from.StudyGroupID},
         {"ClassID", from.ClassID},
         {"RoomID", from.RoomID}});
    if (source.empty())
        return;
    // A record already being edited is used as it stands, so changes typed into fields outside the
    // list below are posted along with the pasted ones.
    if (!QueryTeach.IsEditing())
        QueryTeach.Edit();
    // Only the marking set-up is carried over. The main teacher and the year, term, subject and
    // class are left out, so the record still belongs to its own class.
    QStringList fields{"Comment", "ScoreGradeID", "Before", "Middle", "After", "Final", "RepairStatus"};
    for (int slot = 1; slot <= ScoreSlotCount; ++slot)
        fields << "SC" + QString::number(slot);
    for (const QString& field : fields)
        QueryTeach.Set(field, source.front()[field]);
    QueryTeach.Post();
}

// Gives a new set-up record the keys of the class it is for. An existing record keeps its keys and
// is only stamped.
void TFrameDataAssessment::TeachBeforePost(DataSet& data)
{
    // The choice the scores were loaded for: a box that changes asks for the pending set-up before it loads.
    if (data.State() == DataState::Insert) {
        const ScoreChoice& choice = Loaded_;
        data.Set("AcademicYear", choice.Year);
        data.Set("TermID", choice.TermID);
        data.Set("SubjectID", choice.SubjectID);
        data.Set("ClassID", choice.ClassID);
        data.Set("RoomID", choice.RoomID);
        // Is 0 for a set-up made by class and room, so that a group left over in the choice is not
        // stored with it.
        data.Set("StudyGroupID", choice.ByGroup ? choice.StudyGroupID : Value(0));
    }
    Dm().Stamp(data);
}

// Setup_ must already match the data set being posted, as its counts decide which slots are
// copied.
void TFrameDataAssessment::TranscriptBeforePost(DataSet& data)
{
    // The remedial score of each middle objective is kept under the objective's own slot as well; a remedial slot
    // past 35 does not exist, and its objective keeps what it had.
    if (Setup_.RemedialOpen) {
        const SectionCounts& c = Setup_.Counts;
        for (int slot = c.Before + 1; slot <= c.Before + c.Middle; ++slot) {
            // Remedial slots follow all the ordinary ones, starting with the middle section's.
            // Counts of 5, 2, 4 and 1 use slots 1 to 12, so middle slots 6 and 7 have their
            // remedial scores in 6 + 2 + 4 + 1 = 13 and in 14.
            const int source = slot + c.Middle + c.After + c.Final;
            if (source <= ScoreSlotCount)
                data.Set("SR" + QString::number(slot), data["SC" + QString::number(source)].AsFloat());
        }
    }
    Dm().Stamp(data);
}

} // namespace pelorin
