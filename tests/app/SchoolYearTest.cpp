// A school year as the registrar and a teacher live it, through the program's own window: from a database that
// holds nothing of the school to the graduates' record book, and on the file engine a backup and a restore.

#include "academic/CourseFrame.h"
#include "academic/PermitFrame.h"
#include "academic/SubjectFrame.h"
#include "academic/TranscriptFrame.h"
#include "app/Catalogue.h"
#include "app/Reports.h"
#include "assessment/AssessmentFrame.h"
#include "basic/SchoolFrame.h"
#include "core/BackupFrames.h"
#include "core/SystemConfigFrame.h"
#include "core/SystemUserFrame.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "core/frames/RoomBar.h"
#include "core/start/StartUp.h"
#include "people/ClassRoomFrame.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"
#include "people/TeachingFrame.h"
#include "platform/print/Output.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"
#include "platform/workbook/Workbook.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "support/ModalScript.h"
#include "support/TestConfig.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace pelorin {
namespace {

// The menus of the window, in the catalogue's order.
enum MenuIndex { DataMenu = 0, ReportMenu = 1, BasicMenu = 3, SystemMenu = 4 };

// The final class of upper secondary school, ม.6, and its curriculum.
constexpr int FinalClass = 15;
constexpr int UpperSecondary = 3;

/// The texts of a page of a dump, in the dump's order.
QStringList TextsOfPage(const QString& dump, int page)
{
    QStringList texts;
    for (const QString& line : dump.split('\n'))
        if (line.section('\t', 0, 0) == QString::number(page))
            texts << line.section('\t', 3);
    return texts;
}

class SchoolYear : public DatabaseTest<Content::New> {
protected:
    SchoolYear() : Dm(Database.Folder())
    {
        if (GetParam() == Engine::SQLite)
            QFile::remove(Database.Settings().Database); // the program makes its own file at start
        else
            WriteTestConfig(Database);
        Script.Whenever("FormDialogSaveData", Press("BtnOk"));
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~SchoolYear() override { SetErrorPresenter(Previous); }

    /// Opens an item of a menu as its click does, and gives its screen.
    template <typename Screen>
    Screen& OpenItem(int menu, int code)
    {
        Window->OpenMenu(menu);
        const MenuItem* item = Window->CurrentMenu()->Find(code);
        EXPECT_TRUE(item && item->Create) << code;
        Window->CurrentMenu()->Open(*item);
        auto* screen = dynamic_cast<Screen*>(Window->CurrentMenu()->SubFrame());
        EXPECT_TRUE(screen) << code;
        return *screen;
    }

    /// Starts the program as a user: the start-up's dialogs, then the main window.
    void Launch()
    {
        Window.reset();
        ASSERT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
        Window = std::make_unique<MainWindow>(MenuCatalogue());
        Window->resize(1024, 700);
        Window->show();
        Year = Dm.State.AcademicYear;
        // A teacher may change the scores of the current term only: the story keeps to it.
        Term = Dm.State.TermID;
    }

    static ModalScript::Act SignIn(const QString& login, const QString& password)
    {
        return [=](QWidget* dialog) {
            Type(dialog, "EditLogin", login);
            Type(dialog, "EditPassword", password);
            Click(dialog, "BtnOk");
        };
    }

    /// Posts what a screen's data set holds, as leaving the row does; a refusal fails the test with its message.
    void Post(QWidget* screen, DataSet& data)
    {
        ASSERT_TRUE(Guard(screen, [&] { data.Post(); })) << Shown.join("\n").toStdString();
    }

    /// Leaves the screen; where it asks whether to save what it holds, the user says yes.
    void Leave() { Window->CloseFrame(); }

    void ExpectQuiet()
    {
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
        QStringList unexpected = Script.Unexpected;
        unexpected.removeAll(QString());
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(", ").toStdString();
    }

    int PersonOf(const QString& code)
    {
        return Dm.Db().Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = :C", {{"C", code}}).AsInt();
    }

    void FirstRunAndSchool();
    void TeacherAndStudents();
    void PlaceTheRoom();
    void SubjectsPlanAndRegistration();
    void TheTeachingAndItsTeacher();
    void ScoresAsTheTeacher();
    void Graduation();
    QString RecordBook(const char* side);
    void BackUpAndRestore(const QString& front);

    DataModule Dm;
    ModalScript Script;
    std::unique_ptr<MainWindow> Window;
    QStringList Shown;
    ErrorPresenter Previous;
    QTemporaryDir Files;
    int Year = 0;
    int Term = 0;
    int Teacher = 0;
    const QStringList Students{"60001", "60002", "60003"};
};

void SchoolYear::FirstRunAndSchool()
{
    Script
        .Then("FormDialogFirstPassword",
              [](QWidget* dialog) {
                  Type(dialog, "EditPassword", "registrar");
                  Type(dialog, "EditConfirm", "registrar");
                  Click(dialog, "BtnOk");
              })
        .Then("FormLogin", SignIn("admin", "registrar"));
    Launch();
    EXPECT_EQ(Dm.State.UserID, 1);

    auto& school = OpenItem<SchoolFrame>(BasicMenu, 4501);
    school.School().Edit();
    school.School().Set("SchoolName", "โรงเรียนบ้านดอนแก้ว");
    school.School().Set("SchoolCode", "1057100001");
    Post(&school, school.School());
    Leave();
    ExpectQuiet();
}

void SchoolYear::TeacherAndStudents()
{
    auto& teachers = OpenItem<TeacherFrame>(DataMenu, 1102);
    DataSet& teacher = teachers.Record().Person;
    teacher.Append();
    teacher.Set("PersonCode", "T001");
    teacher.Set("FirstName", "สมศรี");
    teacher.Set("LastName", "ใจดี");
    Post(&teachers, teacher);
    Teacher = PersonOf("T001");
    ASSERT_GT(Teacher, 0);
    Leave();

    auto& students = OpenItem<StudentFrame>(DataMenu, 1101);
    const QStringList names{"กานดา", "ขวัญใจ", "คมกริช"};
    for (int at = 0; at < Students.size(); ++at) {
        DataSet& person = students.Record().Person;
        person.Append();
        person.Set("PersonCode", Students[at]);
        person.Set("FirstName", names[at]);
        person.Set("LastName", "รักเรียน");
        person.Set("GenderID", at == 2 ? 1 : 2);
        Post(&students, person);
        // The student's education in the upper secondary curriculum, from the first term of ม.4.
        students.ChooseCurriculum(UpperSecondary);
        students.Education.Edit();
        students.Education.Set("StartDate", QDate(Year - 543 - 2, 5, 16));
        Post(&students, students.Education);
    }
    Leave();
    EXPECT_EQ(Dm.Db().Scalar("SELECT COUNT(*) FROM RegTEducation WHERE CurriculumID = 3").AsInt(), 3);
    ExpectQuiet();
}

void SchoolYear::PlaceTheRoom()
{
    auto& rooms = OpenItem<ClassRoomFrame>(DataMenu, 1103);
    rooms.Bar->EditClass->Choose(FinalClass);
    rooms.Bar->EditRoom->Choose(1);
    for (const QString& code : Students) {
        rooms.QueryClassRoom.Append();
        rooms.QueryClassRoom.Set("PersonID", PersonOf(code));
        Post(&rooms, rooms.QueryClassRoom);
    }
    rooms.EditOrderNumber->setChecked(true);
    rooms.BtnOrderNumber->click();
    Leave();
    EXPECT_EQ(Dm.Db()
                  .Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE AcademicYear = :Y AND ClassID = 15 AND RoomID = 1",
                          {{"Y", Year}})
                  .AsInt(),
              3);
    ExpectQuiet();
}

void SchoolYear::SubjectsPlanAndRegistration()
{
    auto& subjects = OpenItem<SubjectFrame>(DataMenu, 1201);
    subjects.Bar->EditCurriculum->Choose(UpperSecondary);
    struct Row {
        const char* Code;
        const char* Name;
        double Credits;
    };
    for (const Row& row : {Row{"ท33101", "ภาษาไทย", 1.5}, Row{"ค33101", "คณิตศาสตร์", 1.0}}) {
        subjects.QuerySubject.Append();
        subjects.QuerySubject.Set("SubjectCode", row.Code);
        subjects.QuerySubject.Set("SubjectName", row.Name);
        subjects.QuerySubject.Set("Credits", row.Credits);
        subjects.QuerySubject.Set("SubjectTypeID", 1);
        subjects.QuerySubject.Set("SubjectGroupID", 1);
        Post(&subjects, subjects.QuerySubject);
    }

    auto& plans = OpenItem<CourseFrame>(DataMenu, 1202);
    plans.Bar->EditCurriculum->Choose(UpperSecondary);
    plans.QueryCourse.Append();
    plans.QueryCourse.Set("CourseName", "ม.6");
    Post(&plans, plans.QueryCourse);
    for (const char* code : {"ท33101", "ค33101"}) {
        plans.QueryCourseDetail.Append();
        plans.QueryCourseDetail.Set(
            "SubjectID", Dm.Db().Scalar("SELECT SubjectID FROM RegMSubject WHERE SubjectCode = :C", {{"C", code}}));
        Post(&plans, plans.QueryCourseDetail);
    }

    auto& room = OpenItem<TranscriptFrame>(DataMenu, 1204);
    room.Bar->EditClass->Choose(FinalClass);
    room.Bar->EditRoom->Choose(1);
    room.Term.EditTerm->Choose(Term);
    ASSERT_EQ(room.QueryStudent.Count(), 3);
    room.BtnSelectAll->click();
    Script.Then("FormDialogSelectCourse", [](QWidget* dialog) {
        Click(dialog, "BtnSelectAll");
        Click(dialog, "BtnOk");
    });
    room.BtnAddCourse->click();
    EXPECT_TRUE(Script.IsDone());
    Window->CloseFrame();
    EXPECT_EQ(Dm.Db()
                  .Scalar("SELECT COUNT(*) FROM RegTTranscript WHERE AcademicYear = :Y AND TermID = :T",
                          {{"Y", Year}, {"T", Term}})
                  .AsInt(),
              6);
    ExpectQuiet();
}

void SchoolYear::TheTeachingAndItsTeacher()
{
    auto& teaching = OpenItem<TeachingFrame>(DataMenu, 1207);
    teaching.EditTerm->Choose(Term);
    Type(&teaching, "EditPerson", "T001");
    QTest::keyClick(teaching.EditCode, Qt::Key_Return);
    for (const char* code : {"ท33101", "ค33101"}) {
        teaching.QueryTeach.Append();
        teaching.QueryTeach.Set(
            "SubjectID", Dm.Db().Scalar("SELECT SubjectID FROM RegMSubject WHERE SubjectCode = :C", {{"C", code}}));
        teaching.QueryTeach.Set("ClassID", FinalClass);
        teaching.QueryTeach.Set("RoomID", 1);
        Post(&teaching, teaching.QueryTeach);
    }
    Leave();

    // The teacher signs in as herself: a user of her own, linked to her record, with level 3 on the scores.
    auto& users = OpenItem<SystemUserFrame>(SystemMenu, 5301);
    users.Users().Append();
    Type(&users, "DBEUserLogin", "somsri");
    Type(&users, "DBEUserName", "ครูสมศรี");
    Type(&users, "EditPassword", "teach");
    users.Users().Set("PersonID", Teacher);
    Post(&users, users.Users());
    users.Permits().Append();
    users.Permits().Set("ModuleID", 1304);
    users.Permits().Set("PermitID", 3);
    Post(&users, users.Permits());
    Leave();

    // Teachers may send their grades to the results themselves.
    auto& options = OpenItem<SystemConfigFrame>(SystemMenu, 5305);
    options.findChild<QAbstractButton*>("GradeUploadStatus")->click();
    Post(&options, options.Config());
    Leave();
    ExpectQuiet();
}

void SchoolYear::ScoresAsTheTeacher()
{
    Script.Then("FormLogin", SignIn("somsri", "teach"));
    Launch();
    ASSERT_EQ(Dm.State.PersonID, Teacher);
    auto& scores = OpenItem<AssessmentFrame>(DataMenu, 1304);
    scores.EditTerm->Choose(Term);
    scores.EditCurriculum->Choose(UpperSecondary);
    scores.EditClass->Choose(FinalClass);
    scores.EditRoom->Choose(1);

    // On scale 0, 80 is a 4, 75 a 3.5, 70 a 3, 65 a 2.5, 60 a 2,
    // 55 a 1.5, 50 a 1.
    struct Marks {
        const char* Code;
        std::array<double, 3> Typed;
    };
    for (const Marks& subject : {Marks{"ท33101", {85, 72, 40}}, Marks{"ค33101", {65, 78, 50}}}) {
        scores.EditSubject->setText(subject.Code);
        QTest::keyClick(scores.EditSubject, Qt::Key_Return);
        ASSERT_TRUE(scores.QueryTeach.IsOpen()) << subject.Code;
        // One final exam of 100.
        scores.QueryTeach.Edit();
        for (const char* field : {"Before", "Middle", "After"})
            scores.QueryTeach.Set(field, 0);
        scores.QueryTeach.Set("Final", 1);
        scores.QueryTeach.Set("SC1", 100);
        Post(&scores, scores.QueryTeach);
        scores.LoadScores();
        ASSERT_EQ(scores.QueryTranscript.Count(), 3) << subject.Code;
        for (int row = 0; row < 3; ++row) {
            scores.QueryTranscript.Locate({{"PersonID", PersonOf(Students[row])}});
            scores.QueryTranscript.Edit();
            scores.QueryTranscript.Set("SC1", subject.Typed[row]);
            Post(&scores, scores.QueryTranscript);
        }
    }

    // The Thai form goes out to the teacher's spreadsheet; she finds that the third student's paper was marked
    // wrongly (55, not 40) and brings the form back.
    scores.EditSubject->setText("ท33101");
    QTest::keyClick(scores.EditSubject, Qt::Key_Return);
    const QString form = Files.filePath("thai.xls");
    scores.ExportForm(form);
    xls::Workbook book = xls::Workbook::Load(form);
    // Column H holds the exam; the students' rows start at the fifth.
    book.sheets.front().Set(7, 6, 55.0);
    book.Save(form);
    ASSERT_TRUE(scores.ImportForm(form));
    EXPECT_EQ(scores.LabelStatus->text(), "นำเข้าคะแนนการประเมินเสร็จสิ้น: คะแนนของนักเรียน 3 คน จากแฟ้ม thai.xls");
    // The panel stays over the screen with its closing line until it is closed.
    QTest::mouseClick(scores.PanelTransfer->BtnOk, Qt::LeftButton);

    for (const char* code : {"ท33101", "ค33101"}) {
        scores.EditSubject->setText(code);
        QTest::keyClick(scores.EditSubject, Qt::Key_Return);
        scores.ShowPage(1);
        scores.BtnTransfer->click();
        EXPECT_EQ(scores.LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น") << code;
        QTest::keyClick(scores.PanelTransfer->BtnOk, Qt::Key_Return);
    }
    Leave();
    ExpectQuiet();
}

void SchoolYear::Graduation()
{
    Script.Then("FormLogin", SignIn("admin", "registrar"));
    Launch();
    auto& permit = OpenItem<PermitFrame>(DataMenu, 1104);
    permit.Bar->Show(FinalClass, 1);
    permit.OpenEducation();
    ASSERT_EQ(permit.QueryEducation.Count(), 3);
    Script.Then("FormDialogPermitProcess", [](QWidget* dialog) {
        Type(dialog, "EditPermitDate", "15/03/2568");
        Type(dialog, "EditEndDate", "31/03/2568");
        Click(dialog, "BtnOk");
    });
    permit.BtnProcess->click();
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(
        Dm.Db().Scalar("SELECT COUNT(*) FROM RegTEducation WHERE CurriculumID = 3 AND PermitDate IS NOT NULL").AsInt(),
        3);
    Leave();
    ExpectQuiet();
}

/// The room's record books, front or back, as the report menu prepares them; their texts, page by page.
QString SchoolYear::RecordBook(const char* side)
{
    auto& preview = OpenItem<PreviewFrame>(ReportMenu, 2401);
    ParamsPanel& params = *preview.Params();
    params.Use("EditPrintRoom", "1");
    params.Use("EditAcademicYear", QString::number(Year));
    params.Use("EditClass", QString::number(FinalClass));
    params.Use("EditRoom", "1");
    params.Use(side, "1");
    preview.RunPreview();
    EXPECT_EQ(preview.PageCount(), 3) << side;
    return TextDump(preview.Shown());
}

/// Backs the year up, loses a grade, and restores it: the record book prints as it did before.
void SchoolYear::BackUpAndRestore(const QString& front)
{
    QTemporaryDir out;
    const QString archive = out.filePath("year.zip");
    const auto choose = [](const QString& path) {
        return [path](QWidget* dialog) {
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    };
    auto& backup = OpenItem<ArchiveFrame>(SystemMenu, 5101);
    Script.Then("SaveDialog", choose(archive));
    backup.findChild<QToolButton*>("BtnTransfer")->click();
    ASSERT_TRUE(QFile::exists(archive));
    Leave();

    Dm.Db().Execute("UPDATE RegTTranscript SET GradeID = NULL");
    auto& restore = OpenItem<ArchiveFrame>(SystemMenu, 5102);
    Script.Then("OpenDialog", choose(archive)).Then("FormDialogRestore", Press("BtnOk"));
    restore.findChild<QToolButton*>("BtnTransfer")->click();
    Leave();
    EXPECT_EQ(Dm.Db().Scalar("SELECT COUNT(*) FROM RegTTranscript WHERE GradeID IS NULL").AsInt(), 0);
    EXPECT_EQ(RecordBook("EditFront"), front);
}

TEST_P(SchoolYear, FromAnEmptyDatabaseToTheGraduatesRecordBook)
{
    FirstRunAndSchool();
    TeacherAndStudents();
    PlaceTheRoom();
    SubjectsPlanAndRegistration();
    TheTeachingAndItsTeacher();
    ScoresAsTheTeacher();
    Graduation();
    const QString front = RecordBook("EditFront");
    const QString back = RecordBook("EditBack");
    // Thai has 1.5 credits, maths 1.0. Each row of the front reads code, name, credits, grade.
    using testing::IsSupersetOf;
    // 60001: Thai 85 is a 4, maths 65 a 2.5.
    EXPECT_THAT(TextsOfPage(front, 1), IsSupersetOf({"กานดา", "ค33101", "1.0", "2.5", "ท33101", "1.5", "4"}));
    // 60002: Thai 72 is a 3, maths 78 a 3.5.
    EXPECT_THAT(TextsOfPage(front, 2), IsSupersetOf({"ขวัญใจ", "1.0", "3.5", "1.5", "3"}));
    // 60003: Thai 40 was mended in the form to 55, a 1.5; maths 50 is a 1.
    EXPECT_THAT(TextsOfPage(front, 3), IsSupersetOf({"คมกริช", "1.0", "1", "1.5"}));
    // The back sums 2.5 credits each. GPA: (4 x 1.5 + 2.5 x 1) / 2.5 = 8.5 / 2.5 = 3.40;
    // (3 x 1.5 + 3.5 x 1) / 2.5 = 8 / 2.5 = 3.20; (1.5 x 1.5 + 1 x 1) / 2.5 = 3.25 / 2.5 = 1.30.
    EXPECT_THAT(TextsOfPage(back, 1), IsSupersetOf({"2.5", "3.40"}));
    EXPECT_THAT(TextsOfPage(back, 2), IsSupersetOf({"2.5", "3.20"}));
    EXPECT_THAT(TextsOfPage(back, 3), IsSupersetOf({"2.5", "1.30"}));
    if (GetParam() == Engine::SQLite)
        BackUpAndRestore(front);
    ExpectQuiet();
}

ON_BOTH_ENGINES(SchoolYear);

} // namespace
} // namespace pelorin
