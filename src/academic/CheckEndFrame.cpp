/*
 * Shows the students of a chosen room beside a read-only sheet of the current student's
 * end-of-study record. A change in the room bar reopens the student list, and moving through that
 * list rereads the sheet by person and curriculum. The boxes of the sheet are built on the second
 * query, so reopening it is what changes their contents. The detail boxes come from static tables,
 * are measured once, and are laid out again as the scroll viewport changes width, with one, two or
 * three captioned boxes to a row.
 */
#include "academic/CheckEndFrame.h"

#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/RoomSearch.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/LineBox.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>

namespace pelorin {
namespace {

// Decides which widget SheetLine builds: a DateBox, a NumberBox or, for Text, a TextBox.
enum class Shown { Text, Date, Number };

/// What a box is held wide enough to show whole.
enum class Room { Short, FirstName, LastName, Digits13, Long };

// One captioned box. The last two members have defaults, so a table entry may stop after its
// field. A null Field means that there is no box at that place; it must be tested before SheetLine
// is called, which builds the object name from it.
struct SheetBox {
    const char* Caption;
    const char* Field;
    Shown As = Shown::Text;
    Room Holds = Room::Short;
};

/// The sheet's groups, each in its own box colour, three boxes to a row.
struct SheetGroup {
    // Serves as the object name and as the # selector of the group's style rule, so that the
    // colour reaches the line edits of this group alone.
    const char* Name;
    const char* Colour;
    std::vector<SheetBox> Boxes;
};

// The order here is the reading order, left to right and then down. At three to a row the prefix,
// first name and last name of the student, the father and the mother each share a row; a box
// inserted ahead of them shifts all that follow.
const SheetGroup Groups[] = {
    {"GroupPerson",
     "rgb(255, 255, 225)",
     {{"คำนำหน้า", "PrefixName"},
      {"ชื่อ", "FirstName", Shown::Text, Room::FirstName},
      {"สกุล", "LastName", Shown::Text, Room::LastName},
      {"วันเกิด", "BirthDate", Shown::Date},
      {"เพศ", "GenderName"},
      {"สัญชาติ", "NationName"},
      {"เชื้อชาติ", "LineageName"},
      {"ศาสนา", "ReligionName"},
      {"เลขประชาชน", "PID", Shown::Text, Room::Digits13},
      {"คำนำหน้าบิดา", "FatherPrefix"},
      {"ชื่อบิดา", "FatherFirstName", Shown::Text, Room::FirstName},
      {"สกุลบิดา", "FatherLastName", Shown::Text, Room::LastName},
      {"คำนำหน้ามารดา", "MotherPrefix"},
      {"ชื่อมารดา", "MotherFirstName", Shown::Text, Room::FirstName},
      {"สกุลมารดา", "MotherLastName", Shown::Text, Room::LastName}}},
    {"GroupEducation",
     "rgb(221, 238, 255)",
     {{"วันที่เข้าศึกษา", "StartDate", Shown::Date},
      {"ปพ. 1 ชุดที่", "PP1SET"},
      {"ปพ. 1 เลขที่", "PP1NO"},
      {"วันที่อนุมัติจบ", "PermitDate", Shown::Date},
      {"วันที่จบ", "EndDate", Shown::Date},
      {"โรงเรียนเดิม", "OldSchoolName", Shown::Text, Room::Long},
      {"จังหวัด", "ProvinceName"},
      {"ชั้นปีสุดท้าย", "ClassName"},
      {"เหตุที่ออก", "CauseName"}}},
    {"GroupResult",
     "rgb(232, 255, 232)",
     {{"หน่วยที่เรียน", "CreditAll", Shown::Number},
      {"หน่วยที่ได้", "CreditTrue", Shown::Number},
      {"GPA", "GPA"},
      {"กิจกรรมที่เรียน", "ActivityAll", Shown::Number},
      {"หน่วยที่ได้", "ActivityTrue", Shown::Number}}},
};

/// The summary's rows: caption, assessment (none for the subjects) and decision.
const SheetBox Verdicts[][2] = {
    {{"1. ผลการประเมินรายวิชาพื้นฐาน", nullptr}, {"", "DecisionSubjectNormalName"}},
    {{"ผลการประเมินรายวิชาเพิ่มเติม(เฉพาะมัธยม)", nullptr}, {"", "DecisionSubjectExtendName"}},
    {{"2. ผลการประเมินการอ่าน คิดวิเคราะห์และเขียน", "AssessLiteratureName"}, {"", "DecisionLiteratureName"}},
    {{"3. ผลการประเมินคุณลักษณะอันพึงประสงค์", "AssessQualityName"}, {"", "DecisionQualityName"}},
    {{"4. ผลการประเมินกิจกรรมพัฒนาผู้เรียน", "AssessActivityName"}, {"", "DecisionActivityName"}},
};

/// The widest value that a box of the room must show whole: a 10-digit record number and a decision's name are
/// short; a school's name of 100 letters scrolls in its box, which shows a first name's length of it.
QString Sample(Room room)
{
    switch (room) {
    case Room::FirstName:
    case Room::Long: return WidestFirstName;
    case Room::LastName: return WidestLastName;
    case Room::Digits13: return QString(13, '0');
    case Room::Short: break;
    }
    return "0000000000";
}

/// A read-only box of the sheet, as wide as the value it holds at the longest.
LineBox* SheetLine(DataSet& data, const SheetBox& shown, QWidget* parent)
{
    // The branches of the conditional need a common type, and pointers to NumberBox and TextBox do
    // not convert to each other. Casting one to LineBox lets the others convert to it.
    LineBox* line = shown.As == Shown::Date     ? new DateBox(&data, shown.Field, parent)
                    : shown.As == Shown::Number ? static_cast<LineBox*>(new NumberBox(&data, shown.Field, parent))
                                                : new TextBox(&data, shown.Field, parent);
    // The field gives the name, as DBEGPA for GPA, so a field shown twice would give two boxes of
    // the same name.
    line->setObjectName(QString("DBE") + shown.Field);
    line->SetReadOnly(true);
    HoldText(line, Sample(shown.Holds));
    return line;
}

} // namespace

CheckEndFrame::CheckEndFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(true, this)), QueryStudent(Dm().Db(), "QueryStudent"),
      QueryEducation(Dm().Db(), "QueryEducation")
{
    setObjectName("FrameDataCheckEnd");
    // A QWidget subclass paints the background of its style sheet only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The child selector keeps the light text to labels standing directly on the dark frame; those
    // of the sheet and the verdicts lie deeper, on a light ground. The record counter matches two
    // colour rules of equal weight, and its own wins by standing last.
    setStyleSheet("#FrameDataCheckEnd { background: #44484F; } #FrameDataCheckEnd > QLabel, RoomBar QLabel { color: "
                  "#F0F0F0; } QLabel#LabeRecordCoun { color: #FFCD4A; }");
    FindOnF5 = true;
    QueryStudent.SetReadOnly(true);
    QueryEducation.SetReadOnly(true);
    QueryEducation.SetSql("SELECT * FROM VRegCheckEnd WHERE PersonID = :PersonID AND CurriculumID = :CurriculumID");
    QueryEducation.SetBreadth(Breadth::Record);
    // Moving to another student is what refills the sheet. OpenEducation itself drops a call that
    // brings the same person and curriculum again.
    QueryStudent.AfterScroll += [this](DataSet&) { OpenEducation(); };

    GridStudent = StudentPicker(QueryStudent, StudentColumns(100, 70, 70), "GridStudent", this);
    GridStudent->setFixedWidth(262);
    GridStudent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LabeRecordCoun = new QLabel("00/00", this);
    LabeRecordCoun->setObjectName("LabeRecordCoun");
    GridStudent->ShowCounterIn(LabeRecordCoun);

    auto* left = new QVBoxLayout;
    left->addWidget(GridStudent, 1);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel("จำนวน", this));
    counter->addWidget(LabeRecordCoun);
    counter->addWidget(new QLabel("รายการ", this));
    counter->addStretch();
    left->addLayout(counter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(Sheet());
    // The viewport is watched rather than the scroll area, because its width leaves out the
    // vertical scroll bar. The groups are therefore fitted again also when that bar takes or frees
    // space.
    SheetView_ = scroll->viewport();
    SheetView_->installEventFilter(this);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(scroll, 1);
    right->addWidget(VerdictPanel());
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Bar);
    layout->addLayout(body, 1);

    Bar->Changed.Add(this, [this] { OpenStudents(); });
}

// Builds the boxes group by group and records them in Places_, then measures and places them.
// Measuring has to wait until all boxes exist, and placing needs the measured widths.
QWidget* CheckEndFrame::Sheet()
{
    // Made without a parent, because the scroll area takes ownership when the constructor passes
    // it to setWidget.
    auto* sheet = new QWidget;
    sheet->setObjectName("PanelSheet");
    sheet->setStyleSheet("#PanelSheet { background: #F4F4F4; } QLineEdit { padding: 0 2px; }");
    auto* layout = new QVBoxLayout(sheet);
    // The left and right margins make 12 pixels together, which eventFilter takes off the
    // viewport's width. Change the two together.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    const auto box = [this](const SheetBox& shown, QWidget* parent) {
        return SheetLine(QueryEducation, shown, parent);
    };
    for (const SheetGroup& group : Groups) {
        auto* frame = new QWidget(sheet);
        frame->setObjectName(group.Name);
        frame->setStyleSheet(QString("#%1 QLineEdit { background: %2; }").arg(group.Name, group.Colour));
        auto* grid = new QGridLayout(frame);
        // MeasureRows adds up columns and the gaps between them only, so a side margin here would
        // have to go into its total as well.
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        SheetPlaces places{grid, {}};
        for (const SheetBox& shown : group.Boxes)
            places.Pairs.emplace_back(new QLabel(shown.Caption, frame), box(shown, frame));
        Places_.push_back(std::move(places));
        layout->addWidget(frame);
    }
    layout->addStretch();
    MeasureRows();
    // Until this call the boxes stand in no grid. No real width is known yet, so the unlimited one
    // puts three to a row, and a later resize of the viewport corrects that.
    Arrange(QWIDGETSIZE_MAX);
    return sheet;
}

QWidget* CheckEndFrame::VerdictPanel()
{
    // Below the sheet's scroll, so that the verdicts are in sight however far the person's details run.
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelVerdict");
    panel->setStyleSheet("#PanelVerdict { background: #F4F4F4; } QLineEdit { padding: 0 2px; }");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 6);
    const auto box = [this](const SheetBox& shown, QWidget* parent) {
        return SheetLine(QueryEducation, shown, parent);
    };
    auto* verdicts = new QGroupBox(panel);
    verdicts->setObjectName("GroupVerdict");
    auto* grid = new QGridLayout(verdicts);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel("สรุปผลการเรียน", verdicts), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("ผลการตัดสิน", verdicts), 0, 2, Qt::AlignCenter);
    int row = 1;
    for (const auto& verdict : Verdicts) {
        grid->addWidget(new QLabel(verdict[0].Caption, verdicts), row, 0);
        // The two subject rows have no assessment, so their middle column stays empty while the
        // decision still goes into the third.
        if (verdict[0].Field)
            grid->addWidget(box({"", verdict[0].Field}, verdicts), row, 1);
        // The row number advances with the last widget of the row; the caption and the assessment
        // before it need the same number.
        grid->addWidget(box(verdict[1], verdicts), row++, 2);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(verdicts);
    return panel;
}

void CheckEndFrame::Arrange(int width)
{
    // Three boxes to a row where the values fit, else two, else one; each group on its own, so that the short
    // values of the results keep three to a row where the names need fewer.
    for (SheetPlaces& places : Places_) {
        int perRow = 3;
        // Width[perRow - 1] is what the group needs at perRow boxes. With needs of 200, 420 and
        // 650 and a width of 500, three do not fit and two do. One to a row is the floor, even
        // where that is too wide as well.
        while (perRow > 1 && places.Width[perRow - 1] > width)
            --perRow;
        // PerRow starts at 0, so the first call places every group. Afterwards a resize that
        // leaves the number as it was does not touch the grid.
        if (perRow == places.PerRow)
            continue;
        places.PerRow = perRow;
        Place(places, perRow);
    }
}

void CheckEndFrame::Place(const SheetPlaces& places, int perRow)
{
    // Removing a widget from the layout neither deletes it nor changes its parent, so the same
    // boxes can be added again at their new places.
    for (const auto& [caption, box] : places.Pairs)
        places.Grid->removeWidget(caption), places.Grid->removeWidget(box);
    // All six columns are set each time, since a stretch left over from three to a row would keep
    // space for columns now empty. At two to a row, columns 1 and 3 stretch and the others do not.
    for (int column = 0; column < 6; ++column)
        places.Grid->setColumnStretch(column, column % 2 == 1 && column < 2 * perRow ? 1 : 0);
    for (size_t at = 0; at < places.Pairs.size(); ++at) {
        // Each pair takes two grid columns. The box at index 4, three to a row, comes to row 1 and
        // column 4 % 3 * 2 = 2, with its caption in column 2 and the box in column 3.
        const int row = int(at) / perRow, column = int(at) % perRow * 2;
        places.Grid->addWidget(places.Pairs[at].first, row, column, Qt::AlignRight);
        places.Grid->addWidget(places.Pairs[at].second, row, column + 1);
    }
}

// Runs once, while the sheet is built. The results hold for the captions and fonts of that moment;
// a change to either needs another measurement before Arrange.
void CheckEndFrame::MeasureRows()
{
    // The width that each group needs at one, two and three boxes to a row: its widest caption and box in each
    // column, and the spacing between.
    for (SheetPlaces& places : Places_) {
        for (int perRow = 1; perRow <= 3; ++perRow) {
            std::vector<int> columns(size_t(2 * perRow), 0);
            for (size_t at = 0; at < places.Pairs.size(); ++at) {
                const size_t column = at % size_t(perRow) * 2;
                columns[column] = std::max(columns[column], places.Pairs[at].first->sizeHint().width());
                // A widget without a set minimum reports 0 here, so the measurement relies on
                // SheetLine having held each box to its sample.
                columns[column + 1] = std::max(columns[column + 1], places.Pairs[at].second->minimumWidth());
            }
            // There is one gap fewer than there are columns: three to a row makes six columns and
            // five gaps, 30 pixels at a spacing of 6.
            int width = places.Grid->horizontalSpacing() * (2 * perRow - 1);
            for (const int each : columns)
                width += each;
            places.Width[perRow - 1] = width;
        }
    }
}

bool CheckEndFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet's own margins stand between the viewport's edge and the groups.
    if (watched == SheetView_ && event->type() == QEvent::Resize)
        Arrange(SheetView_->width() - 12);
    // The event is passed on, not consumed: returning true for the resize would keep it from the
    // viewport itself.
    return Frame::eventFilter(watched, event);
}

void CheckEndFrame::OpenData()
{
    Bar->Open();
    Bar->EditYear->setFocus();
}

void CheckEndFrame::OpenStudents()
{
    // With the sheet closed, the early return in OpenEducation cannot match, so opening the same
    // room again also rereads the student's record.
    QueryEducation.Close();
    QueryStudent.Close();
    // The statement is put together at each opening, so the ordering that RoomOrder() returns at
    // that moment applies.
    QueryStudent.SetSql("SELECT RegTClassRoom.PersonID, ComMPerson.PersonCode, ComMPerson.FirstName, "
                        "ComMPerson.LastName FROM RegTClassRoom INNER JOIN ComMPerson "
                        "ON RegTClassRoom.PersonID = ComMPerson.PersonID "
                        "WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                        "AND RegTClassRoom.RoomID = :RoomID " +
                        RoomOrder());
    QueryStudent.SetParameter("AcademicYear", Bar->Year());
    QueryStudent.SetParameter("ClassID", Bar->ClassID());
    QueryStudent.SetParameter("RoomID", Bar->RoomID());
    // The sheet keeps the curriculum of the class the list was opened with, as the student moves.
    CurriculumID_ = Bar->CurriculumID();
    // The curriculum must be set before this, because opening moves onto the first student and
    // runs OpenEducation through AfterScroll.
    QueryStudent.Open();
    // Covers a room without students. Where the move onto the first student has already read the
    // sheet, this call returns early.
    OpenEducation();
}

void CheckEndFrame::OpenEducation()
{
    // An empty list has no current row to take a PersonID from, so the sheet is asked for person
    // 0.
    const Value person = QueryStudent.IsEmpty() ? Value(0) : QueryStudent["PersonID"];
    // Opening the list already moved onto its first student; the sheet is not read twice for one student.
    if (QueryEducation.IsOpen() && QueryEducation.Parameter("PersonID") == person &&
        QueryEducation.Parameter("CurriculumID") == CurriculumID_)
        return;
    QueryEducation.Close();
    QueryEducation.SetParameter("PersonID", person);
    QueryEducation.SetParameter("CurriculumID", CurriculumID_);
    QueryEducation.Open();
}

void CheckEndFrame::FindData()
{
    FindStudentRoom(*this, *Bar, QueryStudent, "RegTClassRoom");
}

} // namespace pelorin
