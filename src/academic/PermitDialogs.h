#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/data/Value.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pelorin {

class DataSet;
class LookupBox;
class LookupList;

/// A date box of the graduation dialogs, typed day first with the Buddhist year. Blank is no date.
class DateEdit : public QWidget {
public:
    DateEdit(const char* objectName, QWidget* parent);
    void SetDate(const QDate& date);
    /// The date typed; invalid when blank. Throws Error, naming the box's caption, for a text that is no date.
    QDate Date(const QString& caption) const;

    QLineEdit* Box;
};

/// The lists that the graduation dialogs choose from: the screen's own, so that both show the same names.
struct PermitLists {
    LookupList& Causes;
    LookupList& Assesses;
    LookupList& Decisions;
};

/// One set of graduation values written into every record the screen lists, with the PP1 books numbered in list
/// order from a start number. A box left empty keeps each record's value.
class FormDialogPermit : public FormMasterDialog {
public:
    FormDialogPermit(const PermitLists& lists, QWidget* parent = nullptr);
    /// Presets the boxes for the curriculum and shows the dialog; OK writes `records`, which must be open.
    void Execute(int curriculumID, DataSet& records);

    DateEdit* EditPermitDate;
    DateEdit* EditEndDate;
    LookupBox* EditCauseID;
    QLineEdit* EditPP1SET;
    QLineEdit* EditPP1NO;
    LookupBox* EditDecisionSubjectNormalID;
    LookupBox* EditDecisionSubjectExtendID;
    LookupBox* EditAssessLiteratureID;
    LookupBox* EditDecisionLiteratureID;
    LookupBox* EditAssessQualityID;
    LookupBox* EditDecisionQualityID;
    LookupBox* EditAssessActivityID;
    LookupBox* EditDecisionActivityID;
    QPlainTextEdit* EditRemark;
    /// Where a pass that stopped half-way says how far it came.
    QLabel* LabelStatus;

private:
    void BtnOkClick();

    DataSet* Records_ = nullptr;
};

/// Asks before the graduation processing, with the approval and end dates it writes.
class FormDialogPermitProcess : public FormMasterDialog {
public:
    explicit FormDialogPermitProcess(QWidget* parent = nullptr);
    /// True when confirmed; both dates are handed back either way (invalid when left blank).
    bool Execute(QDate& permitDate, QDate& endDate);

    DateEdit* EditPermitDate;
    DateEdit* EditEndDate;

private:
    bool Confirmed_ = false;
};

/// The number of a PP1 book: `number` padded with zeros to `width`, never cut.
QString PP1Number(qint64 number, int width);

} // namespace pelorin
