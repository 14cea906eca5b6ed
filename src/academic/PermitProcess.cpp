#include "academic/BulkEdit.h"
#include "academic/PermitDialogs.h"
#include "academic/PermitFrame.h"
#include "core/DataModule.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace pelorin {
namespace {

/// A view's reading of a whole number: empty, NULL or not a number is 0.
int Number(const Value& value)
{
    bool ok = false;
    const int number = value.AsString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

/// A rule is met only when its flag is 1.
bool Met(const Record& rules, std::initializer_list<const char*> flags)
{
    for (const char* flag : flags)
        if (rules[flag].IsNull() || rules[flag].AsFloat() != 1)
            return false;
    return true;
}

int Decision(bool holds)
{
    return holds ? 1 : 2;
}

/// The first row of a rule view for the student, or a blank record. A view that fails throws: a run that went on
/// without it would date the student as if the rules had been read.
Record FirstOf(const char* view, const DataSet& row)
{
    return Dm().Db().First(
        QString("SELECT * FROM %1 WHERE PersonID = :PersonID AND CurriculumID = :CurriculumID").arg(view),
        {{"PersonID", row["PersonID"]}, {"CurriculumID", row["CurriculumID"]}});
}

} // namespace

void PermitFrame::ShowPanel(const QString& status, int maximum)
{
    PanelTransfer->ShowCentred();
    PanelTransfer->SetOverall(0, std::max(maximum, 1));
    PanelTransfer->SetStatus(status);
}

void PermitFrame::BtnProcessClick()
{
    QDate permitDate;
    QDate endDate;
    if (!FormDialogPermitProcess(this).Execute(permitDate, endDate))
        return;
    Process(permitDate, endDate);
}

void PermitFrame::Process(const QDate& permitDate, const QDate& endDate)
{
    QueryEducation.CheckBrowseMode();
    ShowPanel("กำลังประมวลผลการประเมิน", QueryEducation.Count());
    try {
        Dm().Db().Transaction([&] {
            EditEveryRow(QueryEducation, {}, [&](DataSet& row) {
                PanelTransfer->SetOverall(row.Position() + 1);
                const Record assess = FirstOf("VRegAccessPerson", row);
                const Record activity = FirstOf("VRegActivityPerson", row);
                const Record rules = FirstOf("VRegRuleEndPersonCheck", row);
                if (!assess.IsBlank()) {
                    const int literature = Number(assess["LiteratureID"]);
                    const int quality = Number(assess["QualityID"]);
                    row.Set("AssessLiteratureID", literature);
                    row.Set("AssessQualityID", quality);
                    row.Set("DecisionLiteratureID", Decision(literature > 0));
                    row.Set("DecisionQualityID", Decision(quality > 0));
                }
                if (!activity.IsBlank()) {
                    const int result = Number(activity["ActivityID"]);
                    row.Set("AssessActivityID", result);
                    row.Set("DecisionActivityID", result);
                }
                if (!rules.IsBlank()) {
                    row.Set("DecisionSubjectNormalID",
                            Decision(Met(rules, {"CreditT1Equ", "CreditT1All", "CreditT1True"})));
                    row.Set("DecisionSubjectExtendID", Decision(Met(rules, {"CreditT2All", "CreditT2True"})));
                    // The cause whose id is the curriculum's: finished primary, lower or upper secondary school.
                    if (Met(rules,
                            {"NotGrade", "CreditT1Equ", "CreditT1All", "CreditT2All", "CreditT1True", "CreditT2True"}))
                        row.Set("CauseID", row["CurriculumID"]);
                }
                // Every student is dated, passed or not; the views only decide the verdicts.
                row.Set("PermitDate", Value(permitDate));
                row.Set("EndDate", Value(endDate));
            });
        });
    } catch (...) {
        // The transaction undid every row; the list shows what is stored again, and the panel says the run failed.
        if (QueryEducation.IsEditing())
            QueryEducation.Cancel();
        QueryEducation.Refresh();
        PanelTransfer->SetStatus("การประมวลผลไม่สำเร็จ ไม่มีการบันทึกข้อมูล");
        throw;
    }
    PanelTransfer->SetOverall(PanelTransfer->ProgressBar->maximum());
    ShowPage(1);
    PanelTransfer->SetStatus("ประมวลผลการประเมินเสร็จสิ้น");
}

} // namespace pelorin
