#pragma once

#include "academic/PlanMatrix.h"
#include "academic/Selectors.h"
#include "core/frames/Frame.h"

#include <QHash>

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace pelorin {

class RoomBar;

/// Registers the students of a room for the subjects of a term on one grid: a row for each student placed in the
/// room, a column for each subject of the chosen plan or already studied by the room in that term. A cell shows the
/// student's study group; the popup menu's commands change cells in memory, and Save writes the differences in one
/// transaction. Changing a selector with changes not yet saved asks first.
class RegisterPlanFrame : public Frame {
public:
    RegisterPlanFrame(Shell& shell, QWidget* parent = nullptr);

    void AskSave() override;

    /// A popup command on the selected cells, by its place in the menu: 0 withdraws, the others register for their
    /// study group. With BtnAll on it takes every student of the selected columns.
    void Apply(int command);
    /// Writes the differences; the grid counts as saved only once they are written. A withdrawal that would delete
    /// grades or scores is asked first: false, with nothing written, when the user keeps them.
    bool Save();
    /// Shows what is stored again; the question on leaving is still asked.
    void CancelChanges();
    bool IsSaved() const { return Saved_; }

    RoomBar* Bar;
    TermChooser Term;
    DataSet QueryBCourse;
    LookupList Courses;
    LookupBox* EditCourse;
    QRadioButton* BtnAll;
    QRadioButton* BtnSelect;
    QTableWidget* GridReg;
    QMenu* PopupMenu;
    QPushButton* BtnSave;
    QPushButton* BtnCancel;
    QLabel* LabeRecordCoun;
    PlanMatrix Matrix;

protected:
    void MakeReadOnly() override;
    void OpenData() override;

private:
    struct Command {
        int Group;
        QString Text;
    };

    void BuildStudyGroupMenu();
    void OpenPlans();
    void OpenGrid();
    void FillGrid();
    void ShowCell(int s, int p);
    QString StudyGroupText(int group) const;
    /// The save question before a selector changes what the grid shows; false when the user's save was refused.
    bool Settled();
    /// Whether the user lets the pending withdrawals delete the grades and scores their rows hold, if any.
    bool LossesAccepted();
    /// A term or plan chosen: reloads, or puts the box back when the pending changes could not be saved.
    void Reselect(LookupBox* box, Value& shown);

    std::vector<Command> Commands_;
    QHash<int, QString> GroupNames_;
    bool Saved_ = true;
    bool ReadOnly_ = false;
    int PlansYear_ = -1;
    Value PlansClass_, ShownTerm_, ShownCourse_;
};

} // namespace pelorin
