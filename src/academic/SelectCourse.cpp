/*
 * Lets the user pick a registration plan and some of its subjects, then registers a given list of
 * students for them. Execute loads the plans and runs the dialog; choosing a plan reloads the
 * subject grid through LoadCourseDetail, and OK passes the selected subjects to Register. Register
 * needs no dialog and can be called by itself. It works subject by subject, each in a transaction
 * nested in one outer transaction.
 */
#include "academic/SelectCourse.h"

#include "core/DataModule.h"
#include "platform/data/BoundList.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace pelorin {

namespace {

// Stamps the rows that exist, then adds the missing ones. With students 1, 2 and 3, of whom 2 has
// the subject already, the update touches 2 and the insert adds 1 and 3. The condition in `among`
// goes into both statements, so it may name no column but one that both tables have, as PersonID
// is.
void RegisterSubject(Connection& db, const QString& among, const NamedValues& row)
{
    db.Execute("UPDATE RegTTranscript SET Version = :Version, UserID = :UserID WHERE AcademicYear = :AcademicYear "
               "AND TermID = :TermID AND SubjectID = :SubjectID AND " +
                   among,
               row);
    // The students are selected from ComMPerson, so an id without a person there gets no row. The
    // casts give the parameters in the select list a type, since no column beside them does. NOT
    // EXISTS keeps a second row from being added for a student who has the subject in that year
    // and term.
    db.Execute(
        "INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, Version, UserID) "
        "SELECT PersonID, CAST(:SubjectID AS INTEGER), CAST(:AcademicYear AS INTEGER), CAST(:TermID AS INTEGER), "
        ":Version, :UserID FROM ComMPerson WHERE " +
            among +
            " AND NOT EXISTS (SELECT 1 FROM RegTTranscript Held WHERE Held.PersonID = ComMPerson.PersonID "
            "AND Held.SubjectID = :SubjectID AND Held.AcademicYear = :AcademicYear AND Held.TermID = :TermID)",
        row);
}

} // namespace

// Courses reads QueryBCourse and EditCourse reads Courses, so the header must go on declaring them
// in that order: members are built in the order of declaration.
SelectCourse::SelectCourse(QWidget* parent)
    : FormMasterDialog(parent, "ลงทะเบียนจากแผนการลงทะเบียน"), QueryBCourse(Dm().Db(), "QueryBCourse"),
      QueryCourseDetail(Dm().Db(), "QueryCourseDetail"), Courses(QueryBCourse, "CourseID", "CourseName"),
      EditCourse(new LookupBox(Courses, nullptr, {}, this))
{
    setObjectName("FormDialogSelectCourse");
    QueryBCourse.SetSql("SELECT CourseID, CourseName FROM RegMCourse WHERE AcademicYear = :AcademicYear AND "
                        "CurriculumID = :CurriculumID AND ActiveStatus = 1 ORDER BY CourseID");
    QueryCourseDetail.SetSql(
        "SELECT RegTCourseDetail.SubjectID, RegMSubject.SubjectCode, RegMSubject.SubjectName "
        "FROM RegTCourseDetail INNER JOIN RegMSubject ON RegTCourseDetail.SubjectID = "
        "RegMSubject.SubjectID WHERE RegTCourseDetail.CourseID = :CourseID ORDER BY "
        "RegMSubject.SubjectTypeID, RegMSubject.SubjectGroupID, RegMSubject.SubjectCode COLLATE Thai");
    QueryBCourse.SetReadOnly(true);
    QueryCourseDetail.SetReadOnly(true);
    EditCourse->setObjectName("EditCourse");
    EditCourse->SetClearable(false);
    EditCourse->Chosen.Add(this, [this](const Value&) { Guard(this, [this] { LoadCourseDetail(); }); });
    GridCourse = new Grid(QueryCourseDetail, {{"SubjectCode", "รหัสวิชา", 30}, {"SubjectName", "ชื่อวิชา", 70}}, this);
    GridCourse->setObjectName("GridCourse");
    GridCourse->SetReadOnly(true);
    GridCourse->SetAppending(false);
    GridCourse->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several subjects can be picked at once, with Ctrl or Shift.
    GridCourse->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Message("แผนการลงทะเบียน"));
    bar->addWidget(EditCourse, 1);
    Body()->addLayout(bar);
    Body()->addWidget(GridCourse, 1);
    auto* all = AddButton("BtnSelectAll", "เลือกวิชาทั้งหมด");
    connect(all, &QPushButton::clicked, GridCourse, &QAbstractItemView::selectAll);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { Guard(this, [this] { BtnOkClick(); }); });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    resize(394, 427);
}

// The dialog can be run again: the result flag is cleared and the plan query is closed and bound
// anew on each call.
bool SelectCourse::Execute(int academicYear, int termId, int curriculumId, const std::vector<int>& people)
{
    AcademicYear_ = academicYear;
    TermID_ = termId;
    People_ = people;
    Written_ = false;
    QueryBCourse.Close();
    QueryBCourse.SetParameter("AcademicYear", academicYear);
    QueryBCourse.SetParameter("CurriculumID", curriculumId);
    QueryBCourse.Open();
    // The first plan is preselected, or a null key when the year and curriculum have no active
    // plan. The subjects are then loaded outright, whether or not setting the key raises Chosen.
    EditCourse->SetKey(Courses.Count() ? Courses.KeyAt(0) : Value());
    LoadCourseDetail();
    EditCourse->setFocus();
    exec();
    return Written_;
}

void SelectCourse::LoadCourseDetail()
{
    // Closed first, so that the query runs again with the new plan. A null key is bound as 0.
    QueryCourseDetail.Close();
    // An id is bound whole: plans and subjects are numbered past 32767 in a school's later years.
    QueryCourseDetail.SetParameter("CourseID", EditCourse->Key().IsNull() ? Value(0) : EditCourse->Key());
    QueryCourseDetail.Open();
}

void SelectCourse::BtnOkClick()
{
    std::vector<int> subjects;
    // Grid rows and data set rows share their numbering, so the index of a selected row reads its
    // SubjectID directly.
    for (const QModelIndex& index : GridCourse->selectionModel()->selectedRows())
        subjects.push_back(QueryCourseDetail.ValueAt(index.row(), "SubjectID").AsInt());
    // With no subject selected or no students given, nothing is written and OK just closes the
    // dialog.
    if (!subjects.empty() && !People_.empty()) {
        // When this throws, the lines below are skipped: the dialog stays open with its selection
        // as it was.
        Register(AcademicYear_, TermID_, subjects, People_);
        Written_ = true;
    }
    GridCourse->clearSelection();
    accept();
}

void SelectCourse::Register(int academicYear, int termId, const std::vector<int>& subjects,
                            const std::vector<int>& people)
{
    // Two statements a subject, over the students as a list of parameters, so that a room registers at once.
    Connection& db = Dm().Db();
    // The list yields both the SQL condition and the values it binds. It is built once and used
    // for each subject.
    const BoundList students = BindList(db.Provider(), "PersonID", "P", people);
    const QString& among = students.Sql;
    const NamedValues values = NamedValues{{"AcademicYear", academicYear},
                                           {"TermID", termId},
                                           {"Version", DataModule::VersionStamp()},
                                           {"UserID", Dm().State.UserID}} +
                               students.Values;
    // The refusal is carried out of the outer transaction by hand, because an exception leaving
    // that block would undo the subjects already written. With subjects 11, 12 and 13, and 12
    // refused, 11 stays, 12 is undone and 13 is not tried.
    std::exception_ptr refused;
    db.Transaction([&] {
        for (int subject : subjects) {
            // A fresh copy for each subject, so that it holds a single SubjectID.
            NamedValues row = values;
            row.push_back({"SubjectID", subject});
            try {
                db.Transaction([&] { RegisterSubject(db, among, row); });
            } catch (...) {
                refused = std::current_exception();
                break;
            }
        }
    });
    // Thrown once the outer transaction has ended, so the caller still learns of the refusal.
    if (refused)
        std::rethrow_exception(refused);
}

} // namespace pelorin
