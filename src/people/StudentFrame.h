#pragma once

#include "people/PersonFrame.h"
#include "rules/ONetText.h"

class QProgressBar;

namespace pelorin {

class MemoBox;

/// The columns of the national test, in the order of ONetSubject.
extern const char* const ScoreColumns[9];

/// The students' record: the person, the student's family and details, the three addresses, the picture, the
/// education of one curriculum with its national test, and the names the student and the family had before.
class StudentFrame : public PersonFrame {
public:
    explicit StudentFrame(Shell& shell, QWidget* parent = nullptr);

    DataSet Student;
    DataSet Education;
    DataSet NameChange;
    DataSet ClassRoom;

    /// Shows the education of another curriculum, after the save question when the shown one is pending.
    void ChooseCurriculum(const Value& curriculumID);
    Value CurriculumShown() const;
    /// Rewrites the national test summary of every education row that has a Thai score.
    void RewriteAllSummaries();
    /// Gives persons of 15 and over the grown-up titles (ids 0 and 1 become 2 and 3).
    void GrowUpTitles();

protected:
    void OpenData() override;
    void PersonMoved() override;
    void PersonBegun() override;
    WebFillRows FillRows() override
    {
        return {.Person = Record_.Person, .Address = Record_.Address, .Student = &Student};
    }

private:
    void SelectLastCurriculum();
    void OpenEducation(const Value& personID);
    void DeleteEducation();
    void CopyToGuardian(const QString& parent);
    MemoBox* Memo(DataSet& data, const QString& field, const QString& name);

    QWidget* FamilyRows();
    QWidget* EducationPage();
    QWidget* ONetGroup();
    QWidget* EnglishPage();
    QWidget* HistoryPage();

    LookupBox* Curriculum = nullptr;
    QWidget* PanelTransfer = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* Status = nullptr;
    /// The national test scores when the education row's edit began; the summary is rewritten when they change.
    ONetScores ONetBefore;
};

} // namespace pelorin
