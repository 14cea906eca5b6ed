/*
 * Builds the screen for one teacher's record on top of the general person screen. The constructor
 * registers the teacher row and the two lists with Record_, then arranges a head and three pages
 * around them. The editors are given their data set and column name when they are made, so nothing
 * here copies values between widgets and rows. The degree and training lists pair a grid with a
 * navigator over the same data set, so both act on the same rows.
 */
#include "people/TeacherFrame.h"

#include "core/DataModule.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace pelorin {
namespace {

std::shared_ptr<LookupList> Shared(LookupList& list)
{
    // The deleter does nothing because the list stays owned by whoever supplied the reference. A
    // grid column wants a shared pointer, and an ordinary one would delete the list once its last
    // holder let go.
    return std::shared_ptr<LookupList>(&list, [](LookupList*) {});
}

/// A list of the teacher's with its own navigator; its rows are posted by that navigator or by leaving them.
QGroupBox* Listed(const QString& caption, DataSet& rows, std::vector<GridColumn> columns, const QString& name)
{
    auto* grid = new Grid(rows, std::move(columns));
    // Both object names come from one suffix: "Graduate" gives GridGraduate and NavigatorGraduate.
    // Two lists with the same suffix could not be told apart by name.
    grid->setObjectName("Grid" + name);
    auto* navigator = new Navigator;
    navigator->setObjectName("Navigator" + name);
    navigator->SetData(&rows);
    auto* group = new QGroupBox(caption);
    // Grid and navigator are made without a parent; this layout hands them to the group, so
    // whoever takes the group owns all three.
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    return group;
}

} // namespace

TeacherFrame::TeacherFrame(Shell& shell, QWidget* parent)
    : PersonFrame(shell, 1, parent), Teacher(Dm().Db(), "QueryTeacher"), Graduate(Dm().Db(), "QueryGraduate"),
      Knowledge(Dm().Db(), "QueryKnowledge")
{
    setObjectName("TFrameDataTeacher");
    Record_.Keep(Teacher, "PsnMTeacher");
    Record_.Keep(Graduate, "PsnTGraduate");
    Record_.Keep(Knowledge, "PsnTKnowledge");
    // Degrees and trainings are lists of their own: editing one leaves the teacher as it is.
    Record_.Follow(Teacher, true);
    Record_.Follow(Record_.Address, true);
    Record_.Follow(Graduate, false);
    Record_.Follow(Knowledge, false);
    Record_.Follow(Record_.Picture, true);

    Arrange(
        Head(Named::ShortPrefix, {TeacherRows()}),
        Pages({{"ที่อยู่", AddressPage(false)}, {"การศึกษา/อบรม", EducationPage()}, {"บันทึกช่วยจำ", [this] {
                                                                                    // The lambda is called on the spot: setObjectName
                                                                                    // returns nothing, so the memo needs a variable
                                                                                    // before it can stand in the list of pages.
                                                                                    auto* memo =
                                                                                        new MemoBox(&Teacher, "Remark");
                                                                                    memo->setObjectName("DBESRemark");
                                                                                    return memo;
                                                                                }()}}));
}

QWidget* TeacherFrame::TeacherRows()
{
    DataSet& t = Teacher;
    // The two check boxes are made ahead of the rows because their object names can't be set
    // inside the list below.
    auto* license = new CheckBox("มีใบอนุญาต", &t, "LicenseStatus");
    license->setObjectName("DBELicenseStatus");
    auto* certificate = new CheckBox("มีวุฒิทางครู", &t, "CertificateStatus");
    certificate->setObjectName("DBECertificateStatus");
    // The longest of the levels that the ministry names shows whole.
    TextBox* level = Text(t, "LevelName");
    HoldText(level, "รองผู้อำนวยการชำนาญการพิเศษ");
    // Three fields a row at most, as in the head above.
    return Rows({
        Row{Field("กลุ่มสาระ", Pick(t, "SubjectGroupID", List(Named::SubjectGroup)), 2),
            Field("ประเภท", Pick(t, "TeacherTypeID", List(Named::TeacherType)))},
        Row{Field("วันเริ่มทำงาน", Date(t, "WorkDate")), Field("วันเริ่มสอน", Date(t, "TeachDate")),
            Field("เงินเดือน", Number(t, "Salary"))},
        Row{Field("ตำแหน่ง", Text(t, "PositionName"), 2), Field("ระดับ", level)},
        Row{Field("วิชาที่สอน", Text(t, "SchedularName"), 2), Field("ใบอนุญาต", license), Field("วุฒิทางครู", certificate)},
        Row{Field("ความเชี่ยวชาญ", Text(t, "Talent"))},
    });
}

QWidget* TeacherFrame::EducationPage()
{
    // The column stores GraduateID and shows the name that the lookup list gives for it. List
    // returns a reference, so the list goes in through Shared and is not deleted with the grid.
    auto* degrees = Listed("การศึกษา", Graduate,
                           {{.Field = "GraduateID",
                             .Caption = "ระดับการศึกษา",
                             .Kind = ColumnKind::Lookup,
                             .Lookup = Shared(List(Named::Graduate))},
                            {.Field = "DegreeName", .Caption = "วุฒิการศึกษา"},
                            {.Field = "MajorName", .Caption = "สาขาวิชาเอก"},
                            {.Field = "MinorName", .Caption = "สาขาวิชาโท"}},
                           "Graduate");
    auto* trainings = Listed("อบรมดูงาน", Knowledge,
                             {{.Field = "KnowledgeID",
                               .Caption = "ประเภทการอบรม",
                               .Kind = ColumnKind::Lookup,
                               .Lookup = Shared(List(Named::Knowledge))},
                              {.Field = "Course", .Caption = "หลักสูตร", .Weight = 200},
                              {.Field = "CourseYear", .Caption = "ปี พ.ศ.", .Weight = 50, .Kind = ColumnKind::Number}},
                             "Knowledge");
    // One above the other: side by side, the two navigators alone are wider than the office's window.
    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    // Equal stretch factors share the spare height evenly between the two lists.
    layout->addWidget(degrees, 1);
    layout->addWidget(trainings, 1);
    return both;
}

} // namespace pelorin
