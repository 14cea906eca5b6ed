#pragma once

#include "assessment/ScoreColumns.h"
#include "assessment/ScoreFormNames.h"
#include "assessment/ScoreSetup.h"
#include "core/frames/Frame.h"
#include "core/frames/ProgressPanel.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LookupBox.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace pelorin {

class CheckBox;
class ProgressPanel;
class NumberBox;

/// The group whose scores are shown: a subject of a year and term, taught to a class room or to a study group.
struct ScoreChoice {
    int Year = 0;
    Value TermID;
    Value CurriculumID;
    int SubjectID = -1;
    bool ByGroup = false;
    Value ClassID;
    Value RoomID;
    Value StudyGroupID;
};

/// The score-entry screen. A subject's teaching group is chosen at the top; the first page sets up its objectives
/// and full scores, the second takes the students' scores, typed a column at a time with Enter and graded as they
/// are typed, and sends the grades into the results; the third counts the results. At level 3 a teacher edits only
/// the groups that he teaches, and only in the current year and term.
class TFrameDataAssessment : public Frame {
public:
    explicit TFrameDataAssessment(Shell& shell, QWidget* parent = nullptr);

    static constexpr const char* NotYourGroup = "คุณไม่ได้รับสิทธิ์แก้ไขข้อมูลดังกล่าว";
    static constexpr const char* NoTeacher = "กรุณากำหนดผู้สอนประจำวิชา";
    static constexpr const char* NoStudents = "วิชาดังกล่าวไม่มีการลงทะเบียน";
    static constexpr const char* TooManyObjectives = "จำนวนจุดประสงค์รวมได้ไม่เกิน 35";

    void ShowFrame(int permit) override;
    /// Level 3 limits a teacher to his own groups of the current year and term (LoadScores).
    bool HonoursOwnGroups() const override { return true; }
    void FindData() override;
    void AskSave() override;

    /// Looks the typed code up in the chosen year and curriculum, and loads it.
    void FindSubjectByCode();
    /// Loads the set-up and the students' rows of the current choice.
    void LoadScores();
    /// Writes each student's grade (the special grade when there is one) and rating results into the results.
    void Transfer();
    /// The same ratings for every student, through the rating dialog.
    void SetRatings();
    void ShowSummary();
    void ShowPage(int page);
    void Copy();
    void Paste();

    ScoreChoice Choice() const;
    int CurrentSubjectID = -1;
    int CurrentSubjectTypeID = -1;
    bool QualityByMode = false;
    const ScoreSetup& Setup() const { return Setup_; }
    const std::vector<ScoreColumn>& ScoreColumns() const { return Columns_; }

    DataSet QueryBTerm, QueryBCurriculum, QueryBClass, QueryBRoom, QueryBStudyGroup;
    DataSet QueryBScoreGrade, QueryBGrade, QueryBAssess, QueryBTeacher;
    DataSet QueryTeach;
    DataSet QueryTranscript;
    LookupList Terms, Curricula, Classes, Rooms, StudyGroups, ScoreGrades, Teachers;
    std::shared_ptr<LookupList> Grades, Assessments;

    // The choice.
    QSpinBox* EditYear;
    LookupBox* EditTerm;
    LookupBox* EditCurriculum;
    QLineEdit* EditSubject;
    QPushButton* BtnFind;
    QLabel* LabelSubjectName;
    QRadioButton* BtnRoom;
    QRadioButton* BtnGroup;
    QStackedWidget* PageControl;
    LookupBox* EditClass;
    LookupBox* EditRoom;
    LookupBox* EditStudyGroup;
    QLabel* LabelError;
    std::array<QPushButton*, 3> BtnTab;
    QStackedWidget* PageControl1;

    // The full-score page.
    LookupBox* DBETeacherID;
    LookupBox* DBESubjectGroupID;
    std::array<NumberBox*, 4> DBECounts;
    CheckBox* DBERepairStatus;
    std::array<NumberBox*, ScoreSlotCount> DBESC;
    std::array<QLabel*, ScoreSlotCount> LC;
    std::array<QLabel*, 5> DBESums;
    QPushButton* BtnCopy;
    QPushButton* BtnPaste;

    // The results page.
    Grid* GridSubject;
    QLabel* LabeCnt;
    QPushButton* BtnTransfer;
    QPushButton* BtnSetScore;

    // The summary page, by the labels' names.
    std::map<QString, QLabel*> SummaryLabels;

    ProgressPanel* PanelTransfer;
    QLabel* LabelStatus;
    /// The whole run, and the rows of the group at hand.
    QProgressBar* ProgressBar;
    QProgressBar* ProgressDetail;
    QPushButton* BtnOk;

    // The score forms: a workbook per group, written out for the teacher and read back (AssessmentForms.cpp).
    static constexpr const char* NoKey = "แฟ้มคะแนนผลการประเมินดังกล่าวไม่สามารถนำเข้าแบบทั้งหมดได้ ให้ท่านนำเข้าแบบวิชาปัจจุบันแทน";
    static constexpr const char* NoRegistration = "ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า";
    QPushButton *BtnExport1, *BtnImport1, *BtnExportAll, *BtnImportAll, *BtnExport2, *BtnImport2;
    /// Set by the commands of all groups: the reader then takes the group from the form's key.
    bool AllGroupsMode = false;
    /// The commands behind the buttons, once their file dialogs have answered.
    void ExportForm(const QString& path);
    bool ImportForm(const QString& path);
    BatchOutcome ExportAllForms(const QString& folder);
    BatchOutcome ImportAllForms(const QStringList& paths);
    /// Writes the loaded group's form. Throws Error.
    void WriteScoreForm(const QString& path, const QString& title);
    /// Reads a form into the loaded group, or into the group of its key in the all-groups mode; false, having
    /// said why, when the file is refused and no score was changed.
    bool ReadScoreForm(const QString& path);
    /// The loaded group's names, as the screen shows them.
    FormNaming Naming() const;

protected:
    DataSet* MainData() override { return &QueryTeach; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QWidget* MakeChoiceBar();
    QWidget* MakeFullScorePage();
    QWidget* MakeResultsPage();
    QWidget* MakeSummaryPage();
    void MakeTransferPanel();
    QWidget* MakeFormButtons(QWidget* page, bool fullScorePage);
    void EnableFormButtons();
    void ForgetSubject();
    void Tell(const QString& text);
    /// The teacher whose own subjects alone may be chosen: the signed-in person at level 3.
    std::optional<int> Teacher() const;
    /// The subject of the chosen year and curriculum with the given code or id.
    Records FindSubject(const NamedValue& by) const;
    /// Reads the set-up anew and lays the full-score page and the grid out for it.
    void Arrange();
    void LabelObjectives();
    void ShowFullScoreSums();
    void BindGrid();
    void SetEditable(bool editable);
    void ShowError(const QString& text);
    void CloseScores();
    /// The choice changed: settles pending edits first (false, with the old choice back, when a save failed).
    bool Settle();
    void ChoiceChanged();
    void TeachBeforePost(DataSet& data);
    void TranscriptBeforePost(DataSet& data);
    void LockNavigator();

    int Permit_ = 2;
    bool TransferAllowed_ = false;
    bool Editable_ = true;
    bool Reverting_ = false;
    ScoreChoice Loaded_;
    std::vector<ScoreGradeScale> Scales_;
    ScoreSetup Setup_;
    std::vector<ScoreColumn> Columns_;
    std::optional<ScoreChoice> Copied_;
};

} // namespace pelorin
