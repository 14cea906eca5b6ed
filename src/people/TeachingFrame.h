#pragma once

#include "core/frames/Frame.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LookupBox.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace pelorin {

/// What a teaching screen is centred on: one teacher, whose rows are those in which the teacher is the main, second
/// or third teacher; or one subject of a curriculum, whose rows are those of its class rooms and study groups.
enum class TeachScope { Teacher, Subject };

/// What the two screens do differently, besides their columns.
struct TeachScopeText {
    const char* ObjectName;
    const char* CodeBox;
    const char* NameLabel;
    const char* CodeCaption;
    const char* NameCaption;
    /// What the counter counts.
    const char* Unit;
    /// The chosen record by its id or its code: ID, Code and Name.
    const char* FindSql;
    /// The list after its columns; :ID is the chosen record.
    const char* ListSql;
    /// The column of a new row that takes the chosen record.
    const char* ChosenField;
    /// The notice of a code that names nothing; empty for the general one.
    const char* CodeNotFound;
};

/// The teaching assignments of one year and term for a chosen teacher or subject: which subject is taught to which
/// class room or study group, by a main teacher and up to two more. New rows take the scope's record, the year and
/// term, and the objective counts of the system settings. A change of the year, term, curriculum or chosen record
/// first settles a pending row by the save question.
class TeachingFrame : public Frame {
public:
    TeachingFrame(Shell& shell, TeachScope scope, QWidget* parent = nullptr);

    /// Chooses the record through the search dialog; a cancelled search changes nothing.
    void FindData() override;
    void AskSave() override;
    /// Chooses the record whose code the code box holds.
    bool FindByCode();
    /// Opens the list of the chosen record in the year and term; closes it while none is chosen.
    void OpenAssignments();
    /// The chosen PersonID or SubjectID; -1 when none.
    int ChosenID() const { return ChosenID_; }

    QSpinBox* EditYear;
    LookupBox* EditTerm;
    /// The subject's curriculum; null on the teacher screen.
    LookupBox* EditCurriculum = nullptr;
    /// EditPerson or EditSubject.
    QLineEdit* EditCode;
    QPushButton* BtnFind;
    /// LabelPersonName or LabelSubjectName.
    QLabel* LabelName;
    Grid* GridSubjectDBView;
    QLabel* LabeSubjectCoun;

    DataSet QueryTeach;
    DataSet QueryBTerm;
    DataSet QueryBCurriculum;
    DataSet QueryBSubject;
    DataSet QueryBClass;
    DataSet QueryBRoom;
    DataSet QueryBStudyGroup;
    DataSet QueryBPerson;
    DataSet QueryBPsnName;

protected:
    DataSet* MainData() override { return &QueryTeach; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    const TeachScopeText& Text() const;
    std::vector<GridColumn> Columns();
    QWidget* ChooserBar();
    void SetDefaults();
    /// Takes the row that the find query returned, or forgets the record when it returned none and returns false.
    bool Take(const Records& found, bool keepCode, const QString& notFound);
    Records Find(int id, const QString& code);
    /// The save question for a pending row; false when the user's save was refused, and the change must not happen.
    bool Settle();
    /// A selector changed: settle the pending row, or put the selectors back as they were shown.
    void Changed(const std::function<void()>& reload);
    void Remember();

    TeachScope Scope_;
    int ChosenID_ = -1;
    bool Opening_ = false;
    int ShownYear_ = 0;
    Value ShownTerm_;
    Value ShownCurriculum_;
    LookupList Terms_;
    LookupList Curricula_;
};

} // namespace pelorin
