#pragma once

#include "academic/Selectors.h"
#include "core/frames/Frame.h"
#include "platform/widgets/Grid.h"

class QPushButton;
class QLabel;

namespace pelorin {

/// The subjects that a curriculum offers in a year: listed on the left, edited on the right, and copied in from the
/// year before or after.
class SubjectFrame : public Frame {
public:
    SubjectFrame(Shell& shell, QWidget* parent = nullptr);

    void FindData() override;
    void AskSave() override;

    void OpenSubjects();
    /// Copies the chosen curriculum's subjects of `fromYear` into the shown year, and lists them.
    void CopyFrom(int fromYear);

    CurriculumBar* Bar;
    DataSet QuerySubject;
    DataSet QueryBSubjectType;
    DataSet QueryBSubjectGroup;
    DataSet QueryBSubjectSubGroup;
    Grid* GridSubject;
    QLabel* LabeRecordCoun;
    QPushButton* BtnBack;
    QPushButton* BtnDup;

protected:
    DataSet* MainData() override { return &QuerySubject; }
    void MakeReadOnly() override;
    void OpenData() override;

private:
    QWidget* EditPanel();
    /// Throws when another subject of the row's year and curriculum has its code, naming that subject.
    void RefuseTwinCode(const DataSet& data) const;

    LookupList SubjectTypes;
    LookupList SubjectGroups;
    LookupList SubjectSubGroups;
};

} // namespace pelorin
