#pragma once

#include "academic/Selectors.h"
#include "core/frames/Frame.h"
#include "platform/widgets/Grid.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace pelorin {

class ResultsCommands;
class RoomBar;
class TranscriptFrame;

/// Whose rows of RegTTranscript a screen shows: a room's students one at a time, one student, or one subject.
enum class TranscriptScope { Room, Person, Subject };

/// What a screen on the rows of RegTTranscript shows of them: the registration screens their subjects or students,
/// the result screens grades and assessments as well.
struct TranscriptSide {
    /// The screen's object name in each scope, in the order of TranscriptScope.
    const char* ObjectNames[3];
    /// Columns of RegTTranscript that the list reads besides its key and stamp.
    QStringList Fields;
    /// What stands before the name of the room's chosen student.
    const char* Whose;
    /// Whether results are entered: the grade and assessment lists, the term's GPA (room and person scope) and the
    /// button that sets the assessments of every listed row.
    bool Results = false;
    /// The grid's columns, made once the frame's lookup lists exist.
    std::function<std::vector<GridColumn>(TranscriptFrame& frame)> Columns;
};

/// The rows of RegTTranscript of one academic year and term, for the scope's chosen room student, student or
/// subject. Rows are added, changed and deleted in the grid; the engine's key refuses a subject registered twice.
/// Only the subject scope writes StudyGroupID (the chosen group, or 0 for a room); only the room scope registers the
/// selected students from a plan.
class TranscriptFrame : public Frame {
public:
    TranscriptFrame(Shell& shell, TranscriptScope scope, const TranscriptSide& side, QWidget* parent = nullptr);
    ~TranscriptFrame() override;

    void FindData() override;
    void AskSave() override;
    /// The result screens: a teacher at level 3 opens only the groups that he teaches, and changes their results only
    /// in the current year and term.
    bool HonoursOwnGroups() const override { return Side_.Results; }

    /// Opens the grid's list for the selectors, or closes it while nothing is chosen.
    void OpenRegistrations();
    /// Looks the typed code up (a student's or a subject's) in the shown year.
    bool FindByCode();
    /// Registers the selected students for the subjects chosen from a plan, then reads the list again.
    void AddCourse();
    /// Sets the assessments, and the activities' results, of every result of the room's students in the term (room
    /// scope) or of every listed row.
    void SetAssess();
    /// The shown student's GPA of the term, as the database works it out; empty without one.
    void ShowGPA();

    TranscriptScope Scope() const { return Scope_; }
    Value TermID() const;
    int Year() const;

    // Every scope.
    TermChooser Term;
    DataSet QueryTranscript;
    Grid* GridSubject;
    QLabel* LabeSubjectCoun;
    /// The subjects of the year and curriculum (room and person scope); the students placed in the year (subject).
    DataSet QueryBSubject;
    DataSet QueryBPerson;
    std::shared_ptr<LookupList> SubjectCodes, SubjectNames, PersonCodes, FirstNames, LastNames;

    // Results.
    DataSet QueryBGrade, QueryBAssess;
    std::shared_ptr<LookupList> Grades, Assesses;
    /// Every result of the room's students in the term, open only while their assessments are set.
    DataSet QueryTrUpdate;
    QLabel* LabelGPA = nullptr;
    /// Beside the subjects' counter of a student: why his list is empty when his subjects of the year stand in
    /// another term than the one chosen.
    QLabel* LabelNoRows = nullptr;
    QPushButton* BtnSetAssess = nullptr;

    // Room scope.
    RoomBar* Bar = nullptr;
    DataSet QueryStudent;
    Grid* GridStudent = nullptr;
    QPushButton* BtnSelectAll = nullptr;
    QPushButton* BtnAddCourse = nullptr;

    // Person and subject scope.
    QSpinBox* EditYear = nullptr;
    QLineEdit* EditCode = nullptr;
    QPushButton* BtnFind = nullptr;
    QLabel* LabelName = nullptr;
    /// The chosen student or subject; -1 for none.
    int ChosenID = -1;
    Value CurriculumID;

    // Subject scope.
    CurriculumBar* Curriculum = nullptr;
    QRadioButton* BtnRoom = nullptr;
    QRadioButton* BtnGroup = nullptr;
    DataSet QueryBClass, QueryBRoom, QueryBStudyGroup;
    LookupBox* EditClass = nullptr;
    LookupBox* EditRoom = nullptr;
    LookupBox* EditStudyGroup = nullptr;
    /// The results workbooks of the subject scope.
    std::unique_ptr<ResultsCommands> Books;

protected:
    DataSet* MainData() override { return &QueryTranscript; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QLayout* RoomLayout();
    /// The counter of a student's subjects, with LabelNoRows beside it.
    QWidget* SubjectCounter();
    /// Says in LabelNoRows why the shown student's list is empty, when it is.
    void SayWhyNoRows();
    QLayout* PersonLayout();
    QLayout* SubjectLayout();
    /// The results' GPA label beside the name, and their button under the grid.
    void AddResultControls(QBoxLayout* top, QBoxLayout* bottom);
    QString ListSql() const;
    void OpenStudents();
    void OpenLookups();
    /// Takes the found row of a student or subject, or falls back to none with the notice and returns false.
    /// `fillCode`: the row was chosen in the search, whose `chosenCode` the box then shows. `notFound` is the
    /// notice's text, when it says more than that nothing was found.
    bool Take(const Record& found, bool fillCode, const QString& chosenCode, const QString& notFound = {});
    bool Choose(const QString& code, int id, bool fillCode);
    /// For a student of the school whom the shown year places in no class: says so, with the years that place him.
    /// Empty when no student has that id or code.
    QString NoClassInYear(const QString& code, int id);
    /// Settles the pending row; false when the user's save was refused.
    bool Settled();
    /// At level 3: whether the teacher teaches the group of the listed subject (subject scope).
    bool TeachesShownGroup() const;
    /// At level 3: makes the list on show writable only in the current year and term; throws when a row that is
    /// posted or deleted is not of one of the teacher's groups.
    void KeepToOwnGroups(bool writable);
    void CheckOwnResult(const DataSet& data, bool pending) const;
    /// Before a registration's subject (or, in the subject scope, its student) is changed in a row that holds a grade
    /// or score: asks, saying what moves with it, and throws Abort when the user keeps the row as it was.
    void AskBeforeMovingResults(const DataSet& data);

    TranscriptScope Scope_;
    const TranscriptSide& Side_;
    bool ReadOnly_ = false;
    LookupList Classes_, Rooms_, StudyGroups_;
    /// What the list on show was opened for, which a new row takes.
    struct Shown {
        int Year = 0;
        Value TermID;
        Value StudyGroupID;
    } Shown_;
};

} // namespace pelorin
