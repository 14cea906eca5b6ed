#include "academic/BulkEdit.h"
#include "academic/PermitDialogs.h"
#include "academic/PermitFrame.h"
#include "core/DataModule.h"
#include "platform/data/BoundList.h"

#include <QHash>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <utility>
#include <vector>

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

using RuleRows = QHash<std::pair<qint64, qint64>, Record>;

/// The rows of each rule view for every listed student, by student and curriculum, each pair's first. One statement
/// a view for the room: the server plans each statement afresh, and a statement a student spent the run planning.
/// The views are read at the same time, on a server each on a link of its own. A view that fails throws: a run that
/// went on without it would date the students as if the rules had been read.
std::vector<RuleRows> RowsOf(std::initializer_list<const char*> views, const DataSet& list)
{
    QMap<qint64, std::vector<int>> students; // by curriculum: the list shows one, yet each row keeps its own
    for (int at = 0; at < list.Count(); ++at)
        students[list.ValueAt(at, "CurriculumID").AsInt()].push_back(list.ValueAt(at, "PersonID").AsInt());
    std::vector<RuleRows> rows(views.size());
    for (auto curriculum = students.cbegin(); curriculum != students.cend(); ++curriculum) {
        const BoundList among = BindList(Dm().Db().Provider(), "PersonID", "P", curriculum.value());
        std::vector<std::pair<QString, NamedValues>> reads;
        for (const char* view : views)
            reads.push_back({QString("SELECT * FROM %1 WHERE CurriculumID = :CurriculumID AND %2").arg(view, among.Sql),
                             NamedValues{{"CurriculumID", curriculum.key()}} + among.Values});
        const std::vector<Records> read = Dm().Db().QueryEach(reads);
        for (std::size_t view = 0; view < read.size(); ++view)
            for (const Record& row : read[view])
                if (const std::pair key{row["PersonID"].AsInt(), row["CurriculumID"].AsInt()};
                    !rows[view].contains(key))
                    rows[view].insert(key, row);
    }
    return rows;
}

/// The student's row of a rule view, or a blank record.
Record Of(const RuleRows& rows, const DataSet& row)
{
    return rows.value({row["PersonID"].AsInt(), row["CurriculumID"].AsInt()});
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
        // Read before the transaction, inside which they would be read one after the other on its own link; a
        // failure here leaves nothing written either.
        const std::vector<RuleRows> read =
            RowsOf({"VRegAccessPerson", "VRegActivityPerson", "VRegRuleEndPersonCheck"}, QueryEducation);
        const RuleRows& assesses = read[0];
        const RuleRows& activities = read[1];
        const RuleRows& rules = read[2];
        Dm().Db().Transaction([&] {
            EditEveryRow(QueryEducation, {}, [&](DataSet& row) {
                PanelTransfer->SetOverall(row.Position() + 1);
                const Record assess = Of(assesses, row);
                const Record activity = Of(activities, row);
                const Record rule = Of(rules, row);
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
                if (!rule.IsBlank()) {
                    row.Set("DecisionSubjectNormalID",
                            Decision(Met(rule, {"CreditT1Equ", "CreditT1All", "CreditT1True"})));
                    row.Set("DecisionSubjectExtendID", Decision(Met(rule, {"CreditT2All", "CreditT2True"})));
                    // The cause whose id is the curriculum's: finished primary, lower or upper secondary school.
                    if (Met(rule,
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
