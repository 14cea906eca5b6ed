#include "assessment/ScoreSet.h"

#include "academic/BulkEdit.h"
#include "platform/widgets/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelorin {
namespace {

/// A box's text as the item's value: nothing for an empty box, else a whole number that the column can hold.
Value Rating(const QLineEdit* box, const QString& group, int item)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return {};
    bool whole = false;
    const int value = text.toInt(&whole);
    // The column holds 0 to 255; a rating above 3 is stored and shown marked, as typed in the grid.
    if (!whole || value < 0 || value > 255)
        throw Error(QString("%1 ข้อที่ %2: \"%3\" ไม่ใช่คะแนนที่ใส่ได้ ให้ใส่เลขจำนวนเต็ม 0 ถึง 3 หรือเว้นว่างไว้")
                        .arg(group)
                        .arg(item)
                        .arg(text));
    return value;
}

const char* const ReadingGroup = "เกณฑ์อ่าน คิดฯ";
const char* const QualityGroup = "เกณฑ์คุณลักษณะฯ";

} // namespace

ScoreSet::ScoreSet(QWidget* parent) : FormMasterDialog(parent, "ช่วยใส่คะแนนอ่านคิดฯ/คุณลักษณะ")
{
    setObjectName("FormDialogScoreSet");
    const auto group = [this](const char* title, auto& boxes, const char* prefix, int perRow, int width) {
        auto* frame = new QGroupBox(title, this);
        auto* grid = new QGridLayout(frame);
        for (int item = 0; item < int(boxes.size()); ++item) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(QString("Edit%1%2").arg(prefix).arg(item + 1));
            box->setFixedWidth(width);
            box->setAlignment(Qt::AlignCenter);
            boxes[item] = box;
            const int row = item / perRow;
            const int column = (item % perRow) * 2;
            grid->addWidget(new QLabel(QString("ข้อที่ %1").arg(item + 1), frame), row, column, Qt::AlignRight);
            grid->addWidget(box, row, column + 1);
        }
        grid->setColumnStretch(perRow * 2, 1);
        Body()->addWidget(frame);
    };
    group(ReadingGroup, EditSL, "SL", 5, 34);
    group(QualityGroup, EditSQ, "SQ", 4, 54);
    // The tab order is the order of the boxes, then OK and cancel.
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { Guard(this, [this] { BtnOkClick(); }); });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    resize(485, 210);
}

bool ScoreSet::Execute(DataSet& rows)
{
    Rows_ = &rows;
    Written_ = false;
    EditSL[0]->setFocus();
    exec();
    return Written_;
}

void ScoreSet::BtnOkClick()
{
    // Every box is read before any row is touched, so that a mistyped one changes nothing.
    std::vector<BulkValue> values;
    for (int item = 0; item < int(EditSL.size()); ++item)
        values.push_back(
            {"SL" + QString::number(item + 1), Rating(EditSL[item], ReadingGroup, item + 1), WhenEmpty::Clear});
    for (int item = 0; item < int(EditSQ.size()); ++item)
        values.push_back(
            {"SQ" + QString::number(item + 1), Rating(EditSQ[item], QualityGroup, item + 1), WhenEmpty::Clear});
    if (Rows_->IsReadOnly())
        throw Error("ท่านมีสิทธิ์ดูข้อมูลได้อย่างเดียว แก้ไขคะแนนไม่ได้");
    EditEveryRow(*Rows_, values);
    Written_ = true;
    accept();
}

} // namespace pelorin
