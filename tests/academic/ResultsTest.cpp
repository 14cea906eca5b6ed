#include "academic/ResultsCommands.h"
#include "academic/Screens.h"
#include "academic/TranscriptFrame.h"
#include "core/frames/RoomBar.h"
#include "people/RoomFixture.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace pelorin {
namespace {

/// Ann and Ben in room 1 of class 7 in 2567, Cat in room 2, with results of the first term: three one-credit subjects
/// (Thai numbered past 32767) and an activity. Ann's Thai is not graded yet, so her GPA counts maths (4) and science
/// (3) only: 7 / 2 = 3.50; once Thai is given a 4 it is 11 / 3 = 3.666..., shown cut as 3.66.
class Results : public RoomTest {
protected:
    Results()
    {
        Module.State.UserID = 3;
        Curriculum = Db.Scalar("SELECT CurriculumID FROM RegBClass WHERE ClassID = 7").AsInt();
        Ann = Student("101", "แอน");
        Ben = Student("102", "เบน");
        Cat = Student("103", "แคท");
        Place(Ann, 2567, 7, 1, 1);
        Place(Ben, 2567, 7, 1, 2);
        Place(Cat, 2567, 7, 2, 1);
        Thai = Subject(40000, "ท21101", 1, 1);
        Maths = Subject({}, "ค21101", 1, 2);
        Science = Subject({}, "ว21101", 1, 3);
        Guidance = Subject({}, "ก21901", 9, 8);
        // person, subject, grade, reading, characteristics
        const int rows[][5] = {{Ann, Thai, 0, 0, 0},      {Ann, Maths, 8, 2, 3},    {Ann, Science, 6, 0, 0},
                               {Ann, Guidance, 11, 0, 0}, {Ben, Thai, 6, 1, 1},     {Ben, Guidance, 0, 0, 0},
                               {Cat, Thai, 4, 1, 1},      {Cat, Guidance, 11, 0, 0}};
        for (const auto& row : rows)
            Result(row[0], row[1], {{"GradeID", row[2]}, {"AssessLiteratureID", row[3]}, {"AssessQualityID", row[4]}});
    }

    int Subject(const Value& id, const QString& code, int type, int group)
    {
        NamedValues row{{"AcademicYear", 2567},         {"CurriculumID", Curriculum}, {"SubjectCode", code},
                        {"SubjectName", "วิชา " + code}, {"SubjectTypeID", type},      {"SubjectGroupID", group},
                        {"Credits", type == 9 ? 0 : 1}};
        if (!id.IsNull())
            row.push_back({"SubjectID", id});
        return Db.Insert("RegMSubject", row)["SubjectID"].AsInt();
    }

    /// "grade reading characteristics user stamped" of a stored result.
    QString Stored(int person, int subject)
    {
        const Record row = Db.First("SELECT GradeID, AssessLiteratureID, AssessQualityID, UserID, Version FROM "
                                    "RegTTranscript WHERE PersonID = :PersonID AND SubjectID = :SubjectID",
                                    {{"PersonID", person}, {"SubjectID", subject}});
        return QString("%1 %2 %3 %4 %5")
            .arg(row["GradeID"].AsString(), row["AssessLiteratureID"].AsString(), row["AssessQualityID"].AsString(),
                 row["UserID"].AsString(), row["Version"].AsString() == "20200101000000" ? "old" : "new");
    }

    /// A results screen in a shown window, on the first term, with Ann's rows listed.
    TranscriptFrame& Open(TranscriptScope scope, int level = 2)
    {
        const MakeScreen make = scope == TranscriptScope::Room     ? NewTranscriptRoomFrame
                                : scope == TranscriptScope::Person ? NewTranscriptPersonFrame
                                                                   : NewTranscriptSubjectFrame;
        Screen.reset(make(Shell, nullptr));
        Shell.Panel.resize(800, 500);
        Shell.Panel.show();
        Shell.Panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
        Screen->ShowFrame(level);
        auto& screen = static_cast<TranscriptFrame&>(*Screen);
        screen.Term.EditTerm->Choose(1);
        if (scope == TranscriptScope::Room) {
            screen.Bar->EditClass->Choose(7);
        } else if (scope == TranscriptScope::Person) {
            screen.EditCode->setText("101");
            screen.FindByCode();
        } else {
            screen.Curriculum->EditCurriculum->Choose(Curriculum);
            screen.EditClass->Choose(7);
            screen.EditCode->setText("ท21101");
            screen.FindByCode();
        }
        screen.Term.EditTerm->Choose(1);
        return screen;
    }

    QString GPA(const TranscriptFrame& screen) const { return screen.LabelGPA->text(); }

    using MakeScreen = Frame* (*)(pelorin::Shell&, QWidget*);
    std::unique_ptr<Frame> Screen;
    int Curriculum = 0;
    int Ann = 0, Ben = 0, Cat = 0, Thai = 0, Maths = 0, Science = 0, Guidance = 0;
};

/// Types into the focused cell's editor as a user would.
void TypeInGrid(Grid* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    ASSERT_TRUE(QApplication::focusWidget());
    for (const QChar character : text) {
        const int key = character.isDigit() ? character.unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

TEST_P(Results, AResultTypedInEachScopeIsStoredStampedAndCountsInTheTermGPA)
{
    // Thai's grade column: after the code and name, or after the code and the two names.
    for (const auto& [scope, column] :
         {std::pair{TranscriptScope::Room, 2}, {TranscriptScope::Person, 2}, {TranscriptScope::Subject, 3}}) {
        SCOPED_TRACE(int(scope));
        Db.Execute("UPDATE RegTTranscript SET GradeID = 0, Version = '20200101000000', UserID = 1 WHERE "
                   "SubjectID = 40000 AND PersonID = :Ann",
                   {{"Ann", Ann}});
        TranscriptFrame& screen = Open(scope);
        ASSERT_TRUE(screen.QueryTranscript.IsOpen());
        ASSERT_EQ(screen.QueryTranscript.ValueAt(0, "SubjectID"), 40000);
        ASSERT_EQ(screen.QueryTranscript.ValueAt(0, "PersonID"), Ann);
        if (screen.LabelGPA) {
            EXPECT_EQ(GPA(screen), "3.50");
        }
        TypeInGrid(screen.GridSubject, 0, column, "4");
        screen.QueryTranscript.Post();
        EXPECT_EQ(Stored(Ann, Thai), "8 0 0 3 new");
        // Nothing else of the row, and no other row, was touched.
        EXPECT_EQ(Stored(Ann, Maths), "8 2 3 1 old");
        if (screen.LabelGPA) {
            EXPECT_EQ(GPA(screen), "3.66");
        }
    }
}

TEST_P(Results, TheTermGPAFollowsTheStudentAndTheTerm)
{
    TranscriptFrame& room = Open(TranscriptScope::Room);
    EXPECT_EQ(GPA(room), "3.50");
    // Ben's graded Thai (3) is his only result that counts; his activity is ungraded.
    room.QueryStudent.MoveTo(1);
    EXPECT_EQ(GPA(room), "3.00");
    room.Term.EditTerm->Choose(2);
    EXPECT_EQ(GPA(room), "");
}

TEST_P(Results, AStudentsLongestCodeAndNamesLeaveTheBoxesBeforeThemWhole)
{
    // A code of thirteen figures and names of 30 and 40 letters, the most their columns hold.
    const int dan = Student("0000000010031", "ภูมิพัฒน์กุลชูศรีสุขเกียรติทอง");
    Db.Execute("UPDATE ComMPerson SET LastName = :LastName WHERE PersonID = :PersonID",
               {{"LastName", "สิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญฤทธิ์ณณ"}, {"PersonID", dan}});
    Place(dan, 2567, 7, 1, 3);
    TranscriptFrame& person = Open(TranscriptScope::Person);
    for (const int width : {1006, 1348}) {
        Shell.Panel.resize(width, 600);
        person.EditCode->setText("0000000010031");
        person.FindByCode();
        QCoreApplication::processEvents();
        ASSERT_TRUE(person.LabelName->text().contains("ภูมิพัฒน์")) << width;
        EXPECT_LE(person.EditCode->fontMetrics().horizontalAdvance("0000000010031"),
                  person.EditCode->contentsRect().width() - 4)
            << width;
        EXPECT_GE(person.Term.EditTerm->width(), person.Term.EditTerm->sizeHint().width()) << width;
    }
}

TEST_P(Results, TheRoomsBulkAssessmentKeepsAnEmptiedBoxAndGradesOnlyActivities)
{
    TranscriptFrame& room = Open(TranscriptScope::Room);
    Script.Then("FormDialogAssessSet", [](QWidget* dialog) {
        Type(dialog, "EditLiteratureID", "");
        Type(dialog, "EditQualityID", "3");
        Type(dialog, "EditGradeID", "มผ");
        Click(dialog, "BtnOk");
    });
    Press(&room, "BtnSetAssess");

    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    // Every result of both students of the room, not only the one shown: reading kept, characteristics "3" (id 4),
    // the activities not passed (12), and every row stamped. Cat, in another room, is left alone.
    EXPECT_EQ(Stored(Ann, Thai), "0 0 4 3 new");
    EXPECT_EQ(Stored(Ann, Maths), "8 2 4 3 new");
    EXPECT_EQ(Stored(Ann, Guidance), "12 0 4 3 new");
    EXPECT_EQ(Stored(Ben, Thai), "6 1 4 3 new");
    EXPECT_EQ(Stored(Ben, Guidance), "12 0 4 3 new");
    EXPECT_EQ(Stored(Cat, Thai), "4 1 1 1 old");
    EXPECT_EQ(Stored(Cat, Guidance), "11 0 0 1 old");
    // The list shows what was written.
    EXPECT_EQ(room.QueryTranscript.ValueAt(1, "AssessQualityID"), 4);
}

// The term box starts on its first term, the whole year, where a secondary student has no subject: beside the
// counter the list says so and names the terms that hold his subjects, until a term is picked.
TEST_P(Results, AStudentsListEmptyForTheTermChosenSaysWhichTermsHoldHisSubjects)
{
    for (const TranscriptScope scope : {TranscriptScope::Room, TranscriptScope::Person}) {
        SCOPED_TRACE(int(scope));
        TranscriptFrame& screen = Open(scope);
        ASSERT_FALSE(screen.QueryTranscript.IsEmpty());
        EXPECT_EQ(screen.LabelNoRows->text(), "");
        ASSERT_TRUE(screen.Term.EditTerm->Choose(0));
        EXPECT_TRUE(screen.QueryTranscript.IsEmpty());
        EXPECT_EQ(screen.LabeSubjectCoun->text(), "0/0");
        EXPECT_EQ(screen.LabelNoRows->text(), "ไม่มีรายวิชาในตลอดปี ของปีการศึกษา 2567 รายวิชาของนักเรียนคนนี้อยู่ใน"
                                              "ภาคเรียนที่ 1 ให้เลือกภาคเรียนที่ช่องภาคเรียน");
        ASSERT_TRUE(screen.Term.EditTerm->Choose(1));
        EXPECT_EQ(screen.LabelNoRows->text(), "");
    }
}

TEST_P(Results, TheSubjectScopesBulkAssessmentCoversTheListedStudentsOnly)
{
    TranscriptFrame& subject = Open(TranscriptScope::Subject);
    ASSERT_EQ(subject.QueryTranscript.Count(), 2);
    // The subject's list counts its students.
    const QList<QLabel*> counter = subject.LabeSubjectCoun->parentWidget()->findChildren<QLabel*>();
    EXPECT_EQ(subject.LabeSubjectCoun->text(), "1/2");
    EXPECT_EQ(counter.back()->text(), "คน");
    Script.Then("FormDialogAssessSet", [](QWidget* dialog) {
        Type(dialog, "EditQualityID", "");
        Type(dialog, "EditGradeID", "มผ");
        Click(dialog, "BtnOk");
    });
    Press(&subject, "BtnSetAssess");
    EXPECT_TRUE(Script.IsDone());
    // The reading level starts at the lowest active one ("-", id 0); Thai is no activity, so its grade stays.
    EXPECT_EQ(Stored(Ann, Thai), "0 0 0 3 new");
    EXPECT_EQ(Stored(Ben, Thai), "6 0 1 3 new");
    EXPECT_EQ(Stored(Cat, Thai), "4 1 1 1 old");
    EXPECT_EQ(Stored(Ann, Maths), "8 2 3 1 old");
}

TEST_P(Results, ABulkAssessmentRefusedHalfWaySaysSoAndKeepsTheRowsBeforeIt)
{
    TranscriptFrame& person = Open(TranscriptScope::Person);
    ASSERT_EQ(person.QueryTranscript.Count(), 4);
    // Science, the third of Ann's rows, goes from the database while the dialog is open.
    Script
        .Then("FormDialogAssessSet",
              [&](QWidget* dialog) {
                  Db.Execute("DELETE FROM RegTTranscript WHERE SubjectID = :Science", {{"Science", Science}});
                  Type(dialog, "EditQualityID", "3");
                  // Later, so that the error shown in the click is answered by the script's next step.
                  QTimer::singleShot(0, dialog, [dialog] { Click(dialog, "BtnOk"); });
              })
        .Then("FormDialogDBError", pelorin::Press("BtnOk"))
        .Then("FormDialogAssessSet", pelorin::Press("BtnCancel"));
    Press(&person, "BtnSetAssess");

    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    EXPECT_EQ(Stored(Ann, Thai), "0 0 4 3 new");
    EXPECT_EQ(Stored(Ann, Maths), "8 0 4 3 new");
    EXPECT_EQ(Stored(Ann, Guidance), "11 0 0 1 old");
}

TEST_P(Results, ASubjectNumberedPast32767IsFoundThroughTheSearch)
{
    TranscriptFrame& subject = Open(TranscriptScope::Subject);
    subject.Curriculum->EditCurriculum->Choose(Curriculum);
    ASSERT_EQ(subject.ChosenID, -1);
    Script.Then("FormDialogFindSubject", [](QWidget* dialog) {
        Type(dialog, "EditFind", "ท21");
        Click(dialog, "BtnOk");
    });
    subject.FindData();
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(subject.ChosenID, 40000);
    EXPECT_EQ(subject.EditCode->text(), "ท21101");
    EXPECT_EQ(subject.QueryTranscript.Count(), 2);
}

// The search finds every student, also one the shown year does not place. Chosen there, his code stays in the box
// as one refused, however the search was started, and Escape brings back the student shown before with his list.
// The notice says that he has no class in the year, and in which years he has one.
TEST_P(Results, AStudentChosenInTheSearchButNotPlacedInTheYearIsRefusedAsATypedCodeIs)
{
    const int dan = Student("104", "แดน");
    TranscriptFrame& person = Open(TranscriptScope::Person);
    ASSERT_EQ(person.ChosenID, Ann);
    for (const bool typedFirst : {true, false}) {
        SCOPED_TRACE(typedFirst ? "his code typed, then the search beside the box" : "the search alone");
        if (!typedFirst) {
            Place(dan, 2565, 10, 1);
            Place(dan, 2566, 11, 1);
        }
        if (typedFirst)
            TypeOver(person.EditCode, "104");
        Script.Then("FormDialogFindPerson", [](QWidget* dialog) {
            Type(dialog, "EditFind", "104");
            Click(dialog, "BtnOk");
        });
        QString said;
        Script.Then("FormDialogDataNotFound", [&](QWidget* dialog) {
            said = TextOf(dialog, "Label1");
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(person.BtnFind, Qt::LeftButton);
        EXPECT_TRUE(Script.IsDone());
        EXPECT_EQ(said, typedFirst ? "นักเรียนรหัส 104 แดน สกุล104\nยังไม่มีชั้นเรียนในปีการศึกษาใด: จัดชั้นเรียนให้นักเรียนก่อน"
                                   : "นักเรียนรหัส 104 แดน สกุล104\nไม่มีชั้นเรียนในปีการศึกษา 2567\n"
                                     "มีชั้นเรียนในปีการศึกษา 2565 (ม.1), 2566 (ม.2)\nให้เลือกปีการศึกษาที่ช่องปีการศึกษา");
        EXPECT_EQ(person.ChosenID, -1);
        EXPECT_EQ(person.EditCode->text(), "104");

        person.EditCode->setFocus();
        QTest::keyClick(person.EditCode, Qt::Key_Escape);
        EXPECT_EQ(person.EditCode->text(), "101");
        EXPECT_EQ(person.ChosenID, Ann);
        ASSERT_TRUE(person.QueryTranscript.IsOpen());
        EXPECT_EQ(person.QueryTranscript.Count(), 4);
    }
}

TEST_P(Results, AtLevelThreeATeacherChangesTheResultsOfHisOwnGroupsInTheCurrentTermOnly)
{
    // Tom teaches Thai and art to room 1 of class 7 (Ann and Ben) in the first term; nobody gave him maths, nor
    // room 2. Nobody studies art yet.
    const int tom =
        Db.Insert("ComMPerson", {{"PersonTypeID", 1}, {"PersonCode", "T01"}, {"FirstName", "ทอม"}})["PersonID"].AsInt();
    const int art = Subject({}, "ศ21101", 1, 6);
    for (const int taught : {Thai, art})
        Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                                {"TermID", 1},
                                {"SubjectID", taught},
                                {"ClassID", 7},
                                {"RoomID", 1},
                                {"PersonID", tom}});
    Module.State.PersonID = tom;
    Module.State.TermID = 1;
    Script.Whenever("FormDialogDataNotFound", pelorin::Press("BtnOk"));

    // By subject: his group opens and takes a grade.
    TranscriptFrame& subject = Open(TranscriptScope::Subject, 3);
    ASSERT_TRUE(subject.QueryTranscript.IsOpen());
    ASSERT_EQ(subject.QueryTranscript.Count(), 2);
    EXPECT_TRUE(subject.BtnSetAssess->isEnabled());
    // A workbook read in may hold any group.
    EXPECT_FALSE(subject.Books->BtnImport1->isEnabled());
    EXPECT_FALSE(subject.Books->BtnImportAll->isEnabled());
    TypeInGrid(subject.GridSubject, 0, 3, "4");
    subject.QueryTranscript.Post();
    EXPECT_EQ(Stored(Ann, Thai), "8 0 0 3 new");
    // Room 2's Thai is not his: it does not open, and the screen says why.
    subject.EditRoom->Choose(2);
    EXPECT_FALSE(subject.QueryTranscript.IsOpen());
    EXPECT_TRUE(Script.Seen.contains("FormDialogDataNotFound"));
    EXPECT_FALSE(subject.BtnSetAssess->isEnabled());
    // Once the second term is the current one, his group of the first is shown and cannot be changed.
    Module.State.TermID = 2;
    subject.EditRoom->Choose(1);
    ASSERT_TRUE(subject.QueryTranscript.IsOpen());
    EXPECT_TRUE(subject.QueryTranscript.IsReadOnly());
    EXPECT_FALSE(subject.BtnSetAssess->isEnabled());
    EXPECT_THROW(subject.QueryTranscript.Edit(), Error);

    // By person, in the first term: Ann's Thai is his to change, her maths is not, and the room's pass is closed.
    Module.State.TermID = 1;
    TranscriptFrame& person = Open(TranscriptScope::Person, 3);
    ASSERT_EQ(person.QueryTranscript.ValueAt(1, "SubjectID"), Maths);
    EXPECT_FALSE(person.BtnSetAssess->isEnabled());
    person.QueryTranscript.MoveTo(1);
    person.QueryTranscript.Edit();
    person.QueryTranscript.Set("GradeID", 4);
    EXPECT_THROW(person.QueryTranscript.Post(), Error);
    person.QueryTranscript.Cancel();
    EXPECT_THROW(person.QueryTranscript.Delete(), Error);
    // Nor does another teacher's row, with its grade, become one of his subjects.
    person.QueryTranscript.Edit();
    person.QueryTranscript.Set("SubjectID", art);
    EXPECT_THROW(person.QueryTranscript.Post(), Error);
    person.QueryTranscript.Cancel();
    // Nor does his own row become another subject's.
    person.QueryTranscript.MoveTo(0);
    person.QueryTranscript.Edit();
    person.QueryTranscript.Set("SubjectID", Science);
    EXPECT_THROW(person.QueryTranscript.Post(), Error);
    person.QueryTranscript.Cancel();
    person.QueryTranscript.Edit();
    person.QueryTranscript.Set("GradeID", 7);
    person.QueryTranscript.Post();
    EXPECT_EQ(Stored(Ann, Thai), "7 0 0 3 new");
    EXPECT_EQ(Stored(Ann, Maths), "8 2 3 1 old");
    EXPECT_EQ(Stored(Ann, Science), "6 0 0 1 old");

    // By room: neither the room's pass nor a registration from a plan is a teacher's.
    TranscriptFrame& room = Open(TranscriptScope::Room, 3);
    EXPECT_FALSE(room.BtnSetAssess->isEnabled());
    EXPECT_FALSE(room.BtnAddCourse->isEnabled());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
}

ON_BOTH_ENGINES(Results);

} // namespace
} // namespace pelorin
