/*
 * Writes a small school into the test's database, then works the assessment screen through real
 * key events and reads back what was stored. A test writes its set-ups and scores first, calls
 * Open and then Load, and only then uses the helpers that reach through Screen, such as TypeCell,
 * ColumnOf and Cell. Scores and Stored go straight to the table, past the screen: an open screen
 * needs a reload to show a change made by Scores, and Stored sees a typed score only once its row
 * is posted.
 */
#pragma once

#include "assessment/AssessmentFrame.h"
#include "support/ModalScript.h"
#include "support/SignedIn.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace pelorin {

/// A new database with class ป.1 room 1 of 2567 (class 4), two subjects of term 1, a teacher for one of them and a
/// few students, signed in as user 1 unless a test says otherwise.
class ScoreEntry : public SignedInTest<> {
protected:
    ScoreEntry() : SignedInTest(1, 2567, Errors::Shown)
    {
        Module.State.TermID = 1;
        Teacher = Person("T1", "ครูเอ", 1);
        Other = Person("T2", "ครูบี", 1);
        Thai = Subject("ท11101", "ภาษาไทย");
        Maths = Subject("ค11101", "คณิตศาสตร์");
        // Runs after the subjects exist, because each transcript row carries their ids.
        for (const char* code : {"101", "102", "103"})
            AddStudent(code, {Thai, Maths});
    }

    /// A student of that code, named "นักเรียน" and the code, placed last in the room, with a result of term 1 in each
    /// of the subjects.
    void AddStudent(const QString& code, std::initializer_list<int> subjects)
    {
        // Pushed before the insert, which takes its id from back() and its place from size(): the
        // first student gets OrderNumber 1, the third 3.
        Students.push_back(Person(code, "นักเรียน" + code, 0));
        Db.Insert("RegTClassRoom", {{"PersonID", Students.back()},
                                    {"AcademicYear", 2567},
                                    {"ClassID", 4},
                                    {"RoomID", 1},
                                    {"OrderNumber", int(Students.size())},
                                    {"ActiveStatus", 1}});
        for (int subject : subjects)
            Db.Insert("RegTTranscript",
                      {{"PersonID", Students.back()}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}});
    }

    // The new row's id comes from the record that Insert hands back.
    int Person(const QString& code, const QString& name, int type)
    {
        return Db
            .Insert("ComMPerson", {{"PersonTypeID", type},
                                   {"PersonCode", code},
                                   {"FirstName", name},
                                   {"LastName", "สกุล"},
                                   {"GenderID", 1},
                                   {"ActiveStatus", 1}})["PersonID"]
            .AsInt();
    }

    int Subject(const QString& code, const QString& name, int type = 1)
    {
        return Db
            .Insert("RegMSubject", {{"CurriculumID", 1},
                                    {"AcademicYear", 2567},
                                    {"SubjectCode", code},
                                    {"SubjectName", name},
                                    {"SubjectTypeID", type}})["SubjectID"]
            .AsInt();
    }

    /// A set-up of class 4 room 1: the counts and the full scores, on scale 0 (80 for a 4 ... 50 for a 1).
    void SetUp(int subject, SectionCounts counts, std::vector<double> full, bool remedial, int teacher)
    {
        // Takes arguments, so it does not override the framework's own SetUp() and each test must
        // call it. Full scores fill SC1 upward in section order: counts {2, 1, 0, 1} with {10, 15,
        // 25, 50} put 10 and 15 before, 25 in the middle and 50 in the final, SC4.
        NamedValues row{{"AcademicYear", 2567},
                        {"TermID", 1},
                        {"SubjectID", subject},
                        {"StudyGroupID", 0},
                        {"ClassID", 4},
                        {"RoomID", 1},
                        {"PersonID", teacher},
                        {"ScoreGradeID", 0},
                        {"Before", counts.Before},
                        {"Middle", counts.Middle},
                        {"After", counts.After},
                        {"Final", counts.Final},
                        {"RepairStatus", remedial ? 1 : 0}};
        for (size_t slot = 0; slot < full.size(); ++slot)
            row.push_back({"SC" + QString::number(slot + 1), full[slot]});
        Db.Insert("RegTTeach", row);
    }

    void Scores(int student, int subject, NamedValues scores)
    {
        // A column name cannot be bound as a parameter, so it is put into the text while the value
        // is bound. The update creates no row: the student must already have the subject.
        for (const auto& [field, value] : scores)
            Db.Execute(QString("UPDATE RegTTranscript SET %1 = :Value WHERE PersonID = :PersonID AND SubjectID = "
                               ":SubjectID")
                           .arg(field),
                       {{"Value", value}, {"PersonID", student}, {"SubjectID", subject}});
    }

    Value Stored(int student, int subject, const QString& field)
    {
        return Db.Scalar(
            QString("SELECT %1 FROM RegTTranscript WHERE PersonID = :PersonID AND SubjectID = :SubjectID").arg(field),
            {{"PersonID", student}, {"SubjectID", subject}});
    }

    AssessmentFrame& Open(int permit = 2)
    {
        Screen = std::make_unique<AssessmentFrame>(Shell);
        Shell.Panel.resize(800, 520);
        Shell.Panel.show();
        Shell.Panel.activateWindow();
        // Key events go to the focus widget, which is null while no window is active. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
        Screen->ShowFrame(permit);
        Screen->EditTerm->Choose(1);
        Screen->EditCurriculum->Choose(1);
        // Class 4 and room 1 match the rows that AddStudent and SetUp write.
        Screen->EditClass->Choose(4);
        Screen->EditRoom->Choose(1);
        return *Screen;
    }

    void Load(const QString& code)
    {
        Screen->EditSubject->setText(code);
        QTest::keyClick(Screen->EditSubject, Qt::Key_Return);
    }

    /// Types into a cell of the score grid as a user does: the cell, the figures, then Enter.
    void TypeCell(int row, int column, const QString& text)
    {
        Grid* grid = Screen->GridSubject;
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(row, column));
        Type(text);
        // Asks for the focus again, since typing may have moved it from the grid to the cell's
        // editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    static void Type(const QString& text)
    {
        // The text is sent beside the key code because the code alone fits only some characters:
        // "4" is 0x34, the same as Qt::Key_4, but a Thai letter has no such key.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(character.unicode()),
                                QString(character), Qt::NoModifier);
    }

    /// The grid's column of a field.
    int ColumnOf(const QString& field) const
    {
        // Searched on each call, as the columns change with the set-up's counts and repairs.
        const auto& columns = Screen->GridSubject->Model()->Columns();
        for (size_t column = 0; column < columns.size(); ++column)
            if (columns[column].Field == field)
                return int(column);
        ADD_FAILURE() << field.toStdString();
        return -1;
    }

    // What the grid displays, saved or not: after a refused write it still gives "77" while Stored
    // gives null.
    QString Cell(int row, const QString& field) const
    {
        return Screen->GridSubject->Model()->index(row, ColumnOf(field)).data().toString();
    }

    ModalScript Script;
    // Null until Open, which replaces it when called again. Declared after Script, so it is
    // destroyed first.
    std::unique_ptr<AssessmentFrame> Screen;
    int Teacher, Other, Thai, Maths;
    // Person ids in room order, so Students[1] is the student in grid row 1.
    std::vector<int> Students;
};

} // namespace pelorin
