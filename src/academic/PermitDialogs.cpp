/*
 * Collects graduation values from the user; one dialog writes them into a whole list itself, the
 * other only hands two dates back. In FormDialogPermit, Execute stores the dataset and presets the
 * boxes, and the OK handler reads the boxes before EditEveryRow goes through the records.
 * FormDialogPermitProcess leaves the writing to its caller and reports whether the user agreed.
 * Both start from the approval date in Dm().State and refuse a mistyped date on OK through
 * DateEdit::Date, before anything is written or closed.
 */
#include "academic/PermitDialogs.h"

#include "academic/BulkEdit.h"
#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"
#include "rules/DateText.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelorin {

DateEdit::DateEdit(const char* objectName, QWidget* parent) : QWidget(parent), Box(new QLineEdit(this))
{
    // The box keeps the control's name, so that a user's typing and a test's reach the same widget.
    Box->setObjectName(objectName);
    Box->setPlaceholderText("วว/ดด/ปปปป");
    Box->setMaximumWidth(110);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Box);
}

void DateEdit::SetDate(const QDate& date)
{
    Box->setText(DateText(date));
}

QDate DateEdit::Date(const QString& caption) const
{
    const TypedDate typed = ReadDateText(Box->text());
    if (!typed.Problem.isEmpty())
        throw Error(caption + ": " + typed.Problem);
    return typed.Date;
}

// The width is a minimum: PP1Number(7, 4) gives 0007, while PP1Number(12345, 4) keeps its five
// digits.
QString PP1Number(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, '0');
}

namespace {

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName("DialogText");
    return label;
}

LookupBox* Chooser(LookupList& list, const char* objectName, QWidget* parent)
{
    auto* box = new LookupBox(list, nullptr, {}, parent);
    box->setObjectName(objectName);
    box->setMinimumWidth(150);
    return box;
}

} // namespace

FormDialogPermit::FormDialogPermit(const PermitLists& lists, QWidget* parent)
    : FormMasterDialog(parent, "กำหนดข้อมูลเริ่มต้น")
{
    setObjectName("FormDialogPermit");
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(8);
    EditPermitDate = new DateEdit("EditPermitDate", panel);
    EditEndDate = new DateEdit("EditEndDate", panel);
    EditCauseID = Chooser(lists.Causes, "EditCauseID", panel);
    EditPP1SET = new QLineEdit(panel);
    EditPP1SET->setObjectName("EditPP1SET");
    EditPP1SET->setMaxLength(10);
    EditPP1NO = new QLineEdit(panel);
    EditPP1NO->setObjectName("EditPP1NO");
    EditPP1NO->setMaxLength(10);

    int row = 0;
    // Both layout helpers, this one and `line` below, advance the one `row` counter they capture,
    // so the order of calls is the order on screen: the pairs take rows 0 to 2, the table heading
    // row 3 and the five results rows 4 to 8.
    const auto pair = [&](const QString& first, QWidget* a, const QString& second, QWidget* b) {
        grid->addWidget(Caption(first, panel), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(Caption(second, panel), row, 2, Qt::AlignRight);
            grid->addWidget(b, row, 3);
        }
        ++row;
    };
    pair("วันที่อนุมัติจบ", EditPermitDate, "วันที่จบ", EditEndDate);
    pair("สาเหตุที่ออก", EditCauseID, {}, nullptr);
    pair("ปพ.1 ชุดที่", EditPP1SET, "ปพ.1 เลขที่ (เริ่มที่)", EditPP1NO);

    // The summary table: each numbered row has a result (where there is one) and a decision.
    auto* heading = Caption("สรุปผลการเรียน", panel);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, row, 0, 1, 3);
    auto* decision = Caption("ผลการตัดสิน", panel);
    decision->setAlignment(Qt::AlignCenter);
    grid->addWidget(decision, row++, 3);
    // The verdict stays in column 3, under its heading. With a result box the caption spans
    // columns 0 and 1 and the result takes column 2; without one the caption spans all three.
    const auto line = [&](const QString& caption, LookupBox* result, LookupBox* verdict) {
        grid->addWidget(Caption(caption, panel), row, 0, 1, result ? 2 : 3);
        if (result)
            grid->addWidget(result, row, 2);
        grid->addWidget(verdict, row++, 3);
    };
    EditDecisionSubjectNormalID = Chooser(lists.Decisions, "EditDecisionSubjectNormalID", panel);
    EditDecisionSubjectExtendID = Chooser(lists.Decisions, "EditDecisionSubjectExtendID", panel);
    EditAssessLiteratureID = Chooser(lists.Assesses, "EditAssessLiteratureID", panel);
    EditDecisionLiteratureID = Chooser(lists.Decisions, "EditDecisionLiteratureID", panel);
    EditAssessQualityID = Chooser(lists.Assesses, "EditAssessQualityID", panel);
    EditDecisionQualityID = Chooser(lists.Decisions, "EditDecisionQualityID", panel);
    // The activities are passed or not, so their result is a decision too.
    EditAssessActivityID = Chooser(lists.Decisions, "EditAssessActivityID", panel);
    EditDecisionActivityID = Chooser(lists.Decisions, "EditDecisionActivityID", panel);
    line("1. ผลการประเมินรายวิชาพื้นฐาน", nullptr, EditDecisionSubjectNormalID);
    line("    ผลการประเมินเพิ่มเติม(เฉพาะมัธยม)", nullptr, EditDecisionSubjectExtendID);
    line("2. ผลการประเมินการอ่าน คิดวิเคราะห์และเขียน", EditAssessLiteratureID, EditDecisionLiteratureID);
    line("3. ผลการประเมินคุณลักษณะอันพึงประสงค์", EditAssessQualityID, EditDecisionQualityID);
    line("4. ผลการประเมินกิจกรรมพัฒนาผู้เรียน", EditAssessActivityID, EditDecisionActivityID);
    Body()->addWidget(panel);

    EditRemark = new QPlainTextEdit(this);
    EditRemark->setObjectName("EditRemark");
    EditRemark->setFixedHeight(54);
    Body()->addWidget(EditRemark);
    LabelStatus = Message({}, "LabelStatus");
    LabelStatus->setWordWrap(true);
    LabelStatus->hide();
    Body()->addWidget(LabelStatus);

    ButtonRow()->insertWidget(0, Caption("หมายเหตุ", this));
    ButtonRow()->insertStretch(1);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { Guard(this, [this] { BtnOkClick(); }); });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

// Must run before OK can be pressed, as it gives BtnOkClick its dataset; exec() returns only when
// the dialog closes, so `records` has to live that long. The PP1 boxes and the remark get no
// preset, and left empty they change nothing.
void FormDialogPermit::Execute(int curriculumID, DataSet& records)
{
    Records_ = &records;
    EditPermitDate->SetDate(Dm().State.PermitDate);
    EditEndDate->Box->setText(EditPermitDate->Box->text());
    // The cause whose id is the curriculum's is the one the processing writes and the records print: finishing
    // primary school, lower or upper secondary school.
    EditCauseID->SetKey(curriculumID);
    // 1 is the verdict that the processing in PermitProcess.cpp gives for a rule that holds, so
    // the room starts out as passed and the user changes what differs.
    for (LookupBox* box : {EditDecisionSubjectNormalID, EditDecisionSubjectExtendID, EditDecisionLiteratureID,
                           EditDecisionQualityID, EditDecisionActivityID, EditAssessActivityID})
        box->SetKey(1);
    EditAssessLiteratureID->SetKey(3);
    EditAssessQualityID->SetKey(3);
    exec();
}

// The boxes are read first, outside the try: a mistyped date throws while no record has been
// touched and no progress message is due. Only then are the records written, one after another.
void FormDialogPermit::BtnOkClick()
{
    bool number = false;
    const QString startText = EditPP1NO->text().trimmed();
    // The text gives both the first number and its width. Typed as 0098, it sets start to 98 and
    // the width to 4, so the records get 0098, 0099, 0100 and so on. A text that is empty or no
    // number sets start to -1, and the callback below then leaves PP1NO alone.
    qint64 start = startText.toInt(&number);
    if (!number)
        start = -1;
    const auto text = [](const QString& typed) { return typed.isEmpty() ? Value() : Value(typed); };
    const std::vector<BulkValue> values{
        {"PermitDate", EditPermitDate->Date("วันที่อนุมัติจบ")},
        {"EndDate", EditEndDate->Date("วันที่จบ")},
        {"CauseID", EditCauseID->Key()},
        {"DecisionSubjectNormalID", EditDecisionSubjectNormalID->Key()},
        {"DecisionSubjectExtendID", EditDecisionSubjectExtendID->Key()},
        {"DecisionLiteratureID", EditDecisionLiteratureID->Key()},
        {"DecisionQualityID", EditDecisionQualityID->Key()},
        {"DecisionActivityID", EditDecisionActivityID->Key()},
        {"AssessLiteratureID", EditAssessLiteratureID->Key()},
        {"AssessQualityID", EditAssessQualityID->Key()},
        {"AssessActivityID", EditAssessActivityID->Key()},
        {"Remark", text(EditRemark->toPlainText())},
        {"PP1SET", text(EditPP1SET->text())},
    };
    DataSet& records = *Records_;
    try {
        // The callback runs once for each record, so start++ numbers them in list order. The start
        // is read from the box again on each OK: after a stopped pass the next one numbers from
        // what the box says, not from where the last one ended.
        EditEveryRow(records, values, [&](DataSet& row) {
            if (start >= 0)
                row.Set("PP1NO", PP1Number(start++, int(startText.size())));
        });
    } catch (...) {
        // The records before the refused one keep their values; the dialog stays open and says how far it came.
        LabelStatus->setText(QString("บันทึกแล้ว %1 จาก %2 รายการ แล้วหยุดที่รายการที่ %3")
                                 .arg(records.Position())
                                 .arg(records.Count())
                                 .arg(records.Position() + 1));
        // Position() counts from 0, so it is also the number of records already done: when the
        // fifth of 30 is refused it is 4, and the message says 4 of 30 saved, stopped at number 5.
        LabelStatus->show();
        // Passing the exception on skips accept(), which would close the dialog.
        throw;
    }
    accept();
}

FormDialogPermitProcess::FormDialogPermitProcess(QWidget* parent) : FormMasterDialog(parent, "ประมวลผลการประเมิน")
{
    setObjectName("FormDialogPermitProcess");
    QHBoxLayout* row = PictureRow("save", QSize(64, 64));
    auto* texts = new QVBoxLayout;
    texts->addWidget(Message("ท่านยืนยันที่จะประมวลสรุปผลการประเมิน"));
    texts->addWidget(Message("และผลการตัดสินหรือไม่ ?"));
    auto* dates = new QHBoxLayout;
    EditPermitDate = new DateEdit("EditPermitDate", this);
    EditEndDate = new DateEdit("EditEndDate", this);
    dates->addWidget(Message("วันที่อนุมัติจบ"));
    dates->addWidget(EditPermitDate);
    dates->addWidget(Message("วันที่จบ"));
    dates->addWidget(EditEndDate);
    texts->addLayout(dates);
    row->addLayout(texts, 1);
    // Confirmed_ is set only once both dates have been read without an exception; a refusal leaves
    // it false and the dialog open for another try.
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] {
        Guard(this, [this] {
            // A date that reads as none is refused here, before the dialog closes, rather than written blank.
            EditPermitDate->Date("วันที่อนุมัติจบ");
            EditEndDate->Date("วันที่จบ");
            Confirmed_ = true;
            accept();
        });
    });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

// Can be called again on the same dialog: the flag is cleared first, so an earlier OK is not
// reported for a run that was cancelled.
bool FormDialogPermitProcess::Execute(QDate& permitDate, QDate& endDate)
{
    Confirmed_ = false;
    EditPermitDate->SetDate(Dm().State.PermitDate);
    EditEndDate->Box->setText(EditPermitDate->Box->text());
    exec();
    // A cancelled run hands the dates back too; a text that reads as no date gives none.
    permitDate = ReadDateText(EditPermitDate->Box->text()).Date;
    // Read with ReadDateText and not with Date(), which would throw on a half-typed text even
    // after the user has cancelled.
    endDate = ReadDateText(EditEndDate->Box->text()).Date;
    return Confirmed_;
}

} // namespace pelorin
