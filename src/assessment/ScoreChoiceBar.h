#pragma once

#include "assessment/ScoreGroup.h"
#include "platform/widgets/LookupBox.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace pelorin {

/// The choice of a teaching group at the top of the score screen: year, term, curriculum, the subject's code, and
/// the class room or study group. A change is settled first (the screen asks to save what is being typed) and then
/// reported; a change that could not be settled is undone, and the boxes show the loaded choice again.
class ScoreChoiceBar : public QWidget {
public:
    explicit ScoreChoiceBar(QWidget* parent = nullptr);

    /// Opens the lists, puts each box on its first entry and the year on `year`, reporting nothing.
    void Open(int year);
    ScoreChoice Choice() const;
    /// Shows `choice` in the boxes, reporting nothing; the subject stays as it is.
    void Show(const ScoreChoice& choice);
    /// The subject that the code names; its code box is the caller's to fill.
    void SetSubject(int subjectID, const QString& name);
    int SubjectID() const { return SubjectID_; }
    /// What stands in the way of the choice, in the error label under the subject's name; empty hides it.
    void ShowError(const QString& text);
    /// The row under the boxes, for the screen's page buttons at its right end.
    QHBoxLayout* Bottom() const { return Bottom_; }

    /// Asked before a change goes further; false undoes it.
    std::function<bool()> Settle;
    /// Another group of the subject: the screen loads it.
    Event<const ScoreChoice&> Settled;
    /// The subject is no longer chosen: the screen closes the scores.
    Event<> SubjectForgotten;
    /// A code to look up in the chosen year and curriculum.
    Event<const QString&> CodeEntered;
    /// The find button.
    Event<> FindAsked;

    DataSet QueryBTerm, QueryBCurriculum, QueryBClass, QueryBRoom, QueryBStudyGroup;
    LookupList Terms, Curricula, Classes, Rooms, StudyGroups;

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

private:
    QWidget* MakeGroupPages();
    void Connect();
    /// Whether a change may go on: the screen has settled what was being typed.
    bool MaySettle() const;
    /// The subject is no longer chosen; the code box is emptied too when `code` is set.
    void Forget(bool code);
    /// A class of another curriculum gives way to the chosen curriculum's first class.
    void KeepClassInCurriculum();

    QHBoxLayout* Bottom_;
    int SubjectID_ = -1;
    bool Quiet_ = false;
};

} // namespace pelorin
