#pragma once

#include "core/Transfer.h"
#include "core/frames/Frame.h"
#include "transfer/gpaexport/GpaExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace pelorin {

/// The screen that sends the school's data out: the GPA program's eight files, the department's GPA file of a class,
/// the admission office's GPAX workbook, the private-education office's three workbooks and the PP3 graduates'
/// workbook. The kind is chosen by a radio button, its start button asks where the output goes, and the export runs
/// on a thread of its own while the screen shows its bar, status and lines.
class GpaExportFrame : public Frame {
public:
    explicit GpaExportFrame(Shell& shell, QWidget* parent = nullptr);
    ~GpaExportFrame() override;

    static constexpr int ModuleCode = 5208;
    static constexpr const char* Cancelled = "ยกเลิก";
    /// The four curricula of the GPA program, in its order.
    static const QStringList Courses;

    void AskSave() override;
    /// The click of any of the three start buttons: asks for the output of the chosen kind, then starts.
    void Start();
    /// The kind that the radio buttons choose.
    gpa::ExportKind Kind() const;
    /// The start button of the chosen kind.
    QToolButton* StartButton() const;
    /// What a run of the chosen kind exports to `path`, from the screen as it stands.
    gpa::ExportChoice Choice(const QString& path) const;
    void ShowProgress();

    TransferRunner Runner;
    QRadioButton *EditDepartment, *EditGPA, *EditOBEC, *EditOPEC, *EditPP3;
    QStackedWidget* PageControl;
    QSpinBox* EditYear;
    QComboBox *EditClass, *EditCourseID, *EditClassEx, *EditCurriculumID, *EditFlag;
    QLabel *Label4, *Label6, *Label1, *LabelPermit, *LabelFlag;
    QRadioButton *Edit5Term, *Edit6Term;
    QLineEdit *EditDate, *EditPP3Date;
    QCheckBox* EditExportM6;
    QToolButton *BtnDepartment, *BtnGPA, *BtnPP3;
    QLabel* LabelStatus;
    QProgressBar* ProgressBarProcess;
    QPlainTextEdit* RichLoad;

protected:
    void MakeReadOnly() override;
    void OpenData() override;

private:
    /// The radio buttons of the kinds, side by side.
    QWidget* MakeKindChooser();
    /// The lists, the dates and the terms, with what turns them on and off.
    void SetUpChoices();
    /// The year, the class and the curriculum, in a row above the pages.
    QLayout* MakeYearRow();
    /// The pages of the kinds with choices of their own, each with its start button: the department's, the GPA
    /// program's and the PP3 workbook's.
    void MakePages();
    /// The status line, above the bar and the log.
    QLayout* MakeStatusRow();
    /// The watch over a run's progress, and what its end turns back on.
    void FollowRunner();
    void ChooseKind();
    void EnableButtons();
    /// The output of the chosen kind, as the user picks it; empty when the dialog was left.
    QString AskPath();

    QTimer* Watch_;
    /// The lines of the run's log already in the box.
    int Logged_ = 0;
    bool ReadOnly_ = false;
};

Frame* NewExportToGpaScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
