#pragma once

#include "academic/GroupKey.h"
#include "assessment/ScoreChoiceBar.h"
#include "assessment/ScoreFormNames.h"
#include "assessment/ScoreGroup.h"
#include "assessment/ScorePages.h"
#include "core/frames/Frame.h"
#include "core/frames/ProgressPanel.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LookupBox.h"

#include <array>
#include <optional>

class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace pelorin {

/// The score-entry screen. A subject's teaching group is chosen in the bar at the top; the first page sets up its
/// objectives and full scores, the second takes the students' scores, typed a column at a time with Enter and
/// graded as they are typed, and sends the grades into the results; the third counts the results. The group's
/// data and what the user's level lets him do are the ScoreGroup's; the screen asks the questions and shows.
class AssessmentFrame : public Frame {
public:
    explicit AssessmentFrame(Shell& shell, QWidget* parent = nullptr);

    static constexpr const char* NotYourGroup = ScoreGroup::NotYourGroup;
    static constexpr const char* NoTeacher = ScoreGroup::NoTeacher;
    static constexpr const char* NoStudents = ScoreGroup::NoStudents;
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
    /// Sends each student's grade and rating results into the results, all of them or none.
    void Transfer();
    /// The same ratings for every student, through the rating dialog.
    void SetRatings();
    void ShowSummary();
    void ShowPage(int page);
    void Copy();
    void Paste();

    ScoreChoice Choice() const { return Bar->Choice(); }
    const ScoreSetup& Setup() const { return Group.Setup(); }
    const std::vector<ScoreColumn>& ScoreColumns() const { return Group.Columns(); }

    ScoreGroup Group;
    DataSet& QueryTeach;
    DataSet& QueryTranscript;
    DataSet QueryBScoreGrade, QueryBGrade, QueryBAssess, QueryBTeacher;
    LookupList ScoreGrades, Teachers;
    std::shared_ptr<LookupList> Grades, Assessments;

    ScoreChoiceBar* Bar;
    FullScorePage* FullScores;
    ResultsPage* Results;
    SummaryPage* Summary;
    std::array<QPushButton*, 3> BtnTab;
    QStackedWidget* PageControl1;

    // The controls of the parts, under the names that the users' manuals give them.
    QSpinBox* EditYear;
    LookupBox* EditTerm;
    LookupBox* EditCurriculum;
    QLineEdit* EditSubject;
    LookupBox* EditClass;
    LookupBox* EditRoom;
    LookupBox* EditStudyGroup;
    QRadioButton* BtnRoom;
    QRadioButton* BtnGroup;
    QLabel* LabelSubjectName;
    QLabel* LabelError;
    LookupBox* DBETeacherID;
    CheckBox* DBERepairStatus;
    QPushButton* BtnPaste;
    Grid* GridSubject;
    QPushButton* BtnTransfer;
    QPushButton* BtnSetScore;
    std::map<QString, QLabel*>& SummaryLabels;

    ProgressPanel* PanelTransfer;
    QLabel* LabelStatus;
    /// The whole run, and the rows of the group at hand.
    QProgressBar* ProgressBar;
    QProgressBar* ProgressDetail;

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
    /// Reads a form into the loaded group, or into the group of its key in the all-groups mode: the number of
    /// students whose scores it took, or nothing, having said why, when the file is refused and no score was changed.
    /// A form whose key names another group than the loaded one is refused.
    std::optional<int> ReadScoreForm(const QString& path);
    /// The key a form of the group on the screen carries.
    GroupKey ShownGroup() const;
    /// The loaded group's names, as the screen shows them.
    FormNaming Naming() const;

protected:
    DataSet* MainData() override { return &QueryTeach; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    void MakePages();
    void MakeTransferPanel();
    QWidget* MakeFormButtons(bool fullScorePage);
    void EnableFormButtons();
    void ForgetSubject();
    void Tell(const QString& text);
    /// The group's set-up changed: the pages show it.
    void Arranged();
    /// Numbers the objectives and says when they are too many.
    void ShowObjectives();
    /// Enables what the group's rows and the user's level allow.
    void ShowEditable();
    /// Loads `choice` into the group and shows what stood in the way.
    void Load(const ScoreChoice& choice);
    void CloseScores();
    /// The choice changed: settles pending edits first (false, with the old choice back, when a save failed).
    bool Settle();
    void LockNavigator();

    std::optional<ScoreChoice> Copied_;
};

} // namespace pelorin
