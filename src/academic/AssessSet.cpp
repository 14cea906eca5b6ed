#include "academic/AssessSet.h"

#include "academic/BulkEdit.h"
#include "core/DataModule.h"
#include "platform/widgets/Guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {

namespace {

/// What a box stands for: its key while it shows a name, else nothing. An entry without a name counts as emptied.
Value Chosen(const LookupBox* box)
{
    return box->text().isEmpty() ? Value() : box->Key();
}

} // namespace

AssessSet::AssessSet(QWidget* parent)
    : FormMasterDialog(parent, "ช่วยใส่ผลอ่านคิดฯ/คุณลักษณะ"), QueryBAssess(Dm().Db(), "QueryBAssess"),
      QueryBGrade(Dm().Db(), "QueryBGrade"), Assesses(QueryBAssess, "AssessID", "AssessScore"),
      Grades(QueryBGrade, "GradeID", "GradeName"), EditLiteratureID(new LookupBox(Assesses, nullptr, {}, this)),
      EditQualityID(new LookupBox(Assesses, nullptr, {}, this)), EditGradeID(new LookupBox(Grades, nullptr, {}, this))
{
    setObjectName("FormDialogAssessSet");
    QueryBAssess.SetSql("SELECT AssessID, AssessScore FROM RegBAssess WHERE ActiveStatus = 1 ORDER BY AssessID");
    // Only the results an activity can have; the list is not narrowed to active grades.
    QueryBGrade.SetSql("SELECT GradeID, GradeName FROM RegBGrade WHERE GradeID IN (0, 11, 12) ORDER BY GradeID");
    QueryBAssess.SetReadOnly(true);
    QueryBGrade.SetReadOnly(true);
    EditLiteratureID->setObjectName("EditLiteratureID");
    EditQualityID->setObjectName("EditQualityID");
    EditGradeID->setObjectName("EditGradeID");

    auto* boxes = new QGridLayout;
    const std::pair<const char*, LookupBox*> rows[] = {
        {"คะแนนอ่าน คิดฯ", EditLiteratureID}, {"คะแนนคุณลักษณะฯ", EditQualityID}, {"กิจกรรม", EditGradeID}};
    for (int row = 0; row < 3; ++row) {
        boxes->addWidget(Message(rows[row].first), row, 0);
        boxes->addWidget(rows[row].second, row, 1);
    }
    boxes->setColumnStretch(1, 1);
    Body()->addLayout(boxes);
    Body()->addWidget(Message("หากไม่ต้องการให้ทับค่าเดิมที่ใส่ไว้ ให้ลบข้อมูลในช่องออก", "LabelHint"));
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { Guard(this, [this] { BtnOkClick(); }); });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    resize(360, 190);
}

bool AssessSet::Execute(DataSet& rows)
{
    Rows_ = &rows;
    Written_ = false;
    for (DataSet* list : {&QueryBAssess, &QueryBGrade})
        if (!list->IsOpen())
            list->Open();
    // Both levels start at the lowest active one, the activity at the lowest result there is.
    EditLiteratureID->SetKey(Assesses.Count() ? Assesses.KeyAt(0) : Value());
    EditQualityID->SetKey(EditLiteratureID->Key());
    EditGradeID->SetKey(Grades.Count() ? Grades.KeyAt(0) : Value());
    EditLiteratureID->setFocus();
    exec();
    return Written_;
}

void AssessSet::BtnOkClick()
{
    for (LookupBox* box : {EditLiteratureID, EditQualityID, EditGradeID})
        if (!box->Commit())
            return;
    Connection& db = Dm().Db();
    const auto activity = [&db](const DataSet& row) {
        // A subject that the table does not hold is no activity.
        return !db.First("SELECT SubjectID FROM RegMSubject WHERE SubjectTypeID = 9 AND SubjectID = :SubjectID",
                         {{"SubjectID", row["SubjectID"]}})
                    .IsBlank();
    };
    const std::vector<BulkValue> values{{"AssessLiteratureID", Chosen(EditLiteratureID)},
                                        {"AssessQualityID", Chosen(EditQualityID)},
                                        {"GradeID", Chosen(EditGradeID), WhenEmpty::Keep, activity}};
    // Row by row: a refused row ends the pass there and is shown, the rows before it keep their new values.
    EditEveryRow(*Rows_, values);
    Written_ = true;
    accept();
}

} // namespace pelorin
