/*
 * Builds the full-score tab as a widget of its own, with editors bound to the QueryTeach of the
 * ScoreGroup it is given. The constructor lays everything out once; ShowObjectives then recolours
 * and renumbers the objectives and refreshes the sums from the current record. It must be called
 * again whenever the counts, full scores or remedial setting change, and it leaves reporting too
 * many objectives to its caller.
 */
#include "assessment/ScorePages.h"

#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {
namespace {

// Word is joined directly to an objective's number, hence its closing space. Entries are found by
// section index, 0 to 3.
struct SectionLook {
    const char* Word;
    QColor Colour;
};

// Before, middle, after and final.
const SectionLook SectionLooks[] = {
    {"ก่อน ", {255, 255, 198}}, {"กลาง ", {187, 255, 187}}, {"หลัง ", {164, 209, 255}}, {"ปลาย ", {255, 196, 255}}};
const QColor FreeColour(68, 72, 79);
// Shared by the scale's box and the grand total, which belong to no single section.
const QColor TotalColour(255, 174, 136);

// The index is the section, as in SectionLooks and CountCaptions, and each name is also the field
// that the count is stored in.
const char* const CountFields[] = {"Before", "Middle", "After", "Final"};
const char* const CountCaptions[] = {"1. จำนวนจุดประสงค์วัดผลระหว่างเรียนก่อนวัดผลกลางภาค/ปี", "2. จำนวนจุดประสงค์วัดผลกลางภาค/ปี",
                                     "3. จำนวนจุดประสงค์วัดผลระหว่างเรียนหลังวัดผลกลางภาค/ปี", "4. จำนวนจุดประสงค์วัดผลปลายภาค/ปี"};
const char* const SumCaptions[] = {"รวมก่อน", "รวมกลาง", "รวมหลัง", "รวมปลาย", "รวมทั้งสิ้น"};

QString Background(const QColor& colour)
{
    return QString("background: %1;").arg(colour.name());
}

/// The labels that the form helpers put before `editors`, white on the screen's dark ground.
void Whiten(std::initializer_list<QWidget*> editors)
{
    // An editor without such a label is passed over.
    for (QWidget* editor : editors)
        if (QLabel* label = LabelOf(editor))
            label->setStyleSheet("color: white;");
}

SectionCounts CountsOf(const Record& teach)
{
    return {teach["Before"].AsInt(), teach["Middle"].AsInt(), teach["After"].AsInt(), teach["Final"].AsInt()};
}

} // namespace

// The page keeps a reference to the group and its editors point at the group's QueryTeach, so the
// group must outlive the page. The layout takes formButtons in beside the copy and paste buttons.
// The constructor connects no clicks for those two; it only makes them, with paste turned off
// until there is something to paste.
FullScorePage::FullScorePage(ScoreGroup& group, LookupList& teachers, LookupList& scales, QWidget* formButtons,
                             QWidget* parent)
    : QWidget(parent), Group_(group)
{
    setObjectName("TabSheet1");
    DataSet* teach = &group.QueryTeach;
    auto* heading = Caption("เกณฑ์การวัดผล", this, true);
    DBETeacherID = new LookupBox(teachers, teach, "PersonID", this);
    DBETeacherID->setObjectName("DBETeacherID");
    DBESubjectGroupID = new LookupBox(scales, teach, "ScoreGradeID", this);
    DBESubjectGroupID->setObjectName("DBESubjectGroupID");
    DBESubjectGroupID->setStyleSheet(Background(TotalColour));
    auto* comment = new TextBox(teach, "Comment", this);
    comment->setObjectName("DBEComment");

    BtnCopy = NamedButton("BtnCopy", "คัดลอกคะแนน", "คัดลอกการกรอกคะแนนในห้องปัจจุบัน", this);
    BtnPaste = NamedButton("BtnPaste", "วางคะแนน", "วางคะแนนที่ได้คัดลอกไว้", this);
    BtnPaste->setEnabled(false);
    auto* buttons = new QWidget(this);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(BtnCopy);
    line->addWidget(BtnPaste);
    line->addStretch();
    line->addWidget(formButtons);

    // One grid over the counts, the objectives and the sums, so that their boxes line up in columns.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    grid->addWidget(heading, 0, 0, 1, 10);
    grid->addWidget(Rows({Row{Field("ผู้สอนหลัก", DBETeacherID), Field("เกณฑ์ประเมิน", DBESubjectGroupID)}}), 1, 0, 1, 10);
    // The counts fill rows 2 to 5 and the objectives and sums rows 6 to 13, which is why the
    // remark goes to row 14. Changing either start row means moving what follows it.
    MakeCounts(grid, 2);
    MakeSlots(grid, 6);
    grid->addWidget(Rows({Row{Field("หมายเหตุ", comment)}}), 14, 0, 1, 10);
    grid->addWidget(buttons, 15, 0, 1, 10);
    grid->setRowStretch(16, 1);
    // Comes last because the labels exist only once Field and Rows have put them before their
    // editors.
    Whiten({DBETeacherID, DBESubjectGroupID, comment});
}

void FullScorePage::MakeCounts(QGridLayout* grid, int top)
{
    QWidget* counts = this;
    for (int section = 0; section < 4; ++section) {
        DBECounts[section] = new NumberBox(&Group_.QueryTeach, CountFields[section], counts);
        DBECounts[section]->setObjectName(QString("DBE") + CountFields[section]);
        DBECounts[section]->setStyleSheet(Background(SectionLooks[section].Colour));
        DBECounts[section]->setMaximumWidth(50);
        grid->addWidget(Caption(CountCaptions[section], counts), top + section, 0, 1, 7);
        grid->addWidget(DBECounts[section], top + section, 7);
    }
    DBERepairStatus = new CheckBox("มีการเปิดให้ซ่อม", &Group_.QueryTeach, "RepairStatus", counts);
    DBERepairStatus->setObjectName("DBERepairStatus");
    DBERepairStatus->setStyleSheet("color: white;");
    // The caption says what the box holds, from the first set-up shown: one loaded unticked changes nothing.
    DBERepairStatus->SetCaptions("มีการเปิดให้ซ่อม", "ไม่มีการเปิดให้ซ่อม");
    grid->addWidget(DBERepairStatus, top, 8, 1, 2);
}

void FullScorePage::MakeSlots(QGridLayout* grid, int top)
{
    QWidget* slots = this;
    for (int slot = 0; slot < ScoreSlotCount; ++slot) {
        // With top at 6, slot 12 goes to row 6 + 12 / 5 = 8 and column (12 % 5) * 2 = 4, its box
        // in column 5.
        const int row = top + slot / 5;
        const int column = (slot % 5) * 2;
        LC[slot] = Caption(QString("ข้อที่ %1").arg(slot + 1), slots);
        LC[slot]->setObjectName(QString("LC%1").arg(slot + 1));
        DBESC[slot] = new NumberBox(&Group_.QueryTeach, QString("SC%1").arg(slot + 1), slots);
        DBESC[slot]->setObjectName(QString("DBESC%1").arg(slot + 1));
        grid->addWidget(LC[slot], row, column);
        grid->addWidget(DBESC[slot], row, column + 1);
    }
    for (int sum = 0; sum < 5; ++sum) {
        DBESums[sum] = new QLabel("0", slots);
        // One letter is taken from the literal, so the third sum is "DBESumSA" and the total
        // "DBESumST".
        DBESums[sum]->setObjectName(QString("DBESumS") + "BMAFT"[sum]);
        DBESums[sum]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBESums[sum]->setStyleSheet(Background(sum < 4 ? SectionLooks[sum].Colour : TotalColour) + "padding: 2px;");
        // Row top + 7 is just below the objectives: 35 of them at five to a row fill seven rows.
        // More slots would run into the sums.
        grid->addWidget(Caption(SumCaptions[sum], slots), top + 7, sum * 2);
        grid->addWidget(DBESums[sum], top + 7, sum * 2 + 1);
    }
}

// Returns whether the set-up needs more slots than there are, with the remedial ones counted in
// when they are open. In that case the boxes are red, but captions and sums are still brought up
// to date.
bool FullScorePage::ShowObjectives()
{
    const Record& teach = Group_.QueryTeach.Current();
    const SectionCounts counts = CountsOf(teach);
    const bool tooMany = SlotsInUse(counts, teach["RepairStatus"].AsInt() == 1) > ScoreSlotCount;
    // The last slot of each section. Counts of 4, 0, 3 and 1 give 4, 4, 7 and 8: slot 5 passes the
    // empty middle section and becomes objective 5 - 4 = 1 of the third, and slot 9 is free.
    const int ends[] = {counts.Before, counts.Before + counts.Middle, counts.Before + counts.Middle + counts.After,
                        counts.Before + counts.Middle + counts.After + counts.Final};
    for (int slot = 1; slot <= ScoreSlotCount; ++slot) {
        const int section = int(
            std::find_if(std::begin(ends), std::end(ends), [slot](int end) { return slot <= end; }) - std::begin(ends));
        const bool used = section < 4;
        const QColor colour = used ? SectionLooks[section].Colour : FreeColour;
        DBESC[slot - 1]->setStyleSheet(Background(tooMany ? QColor(255, 0, 0) : colour));
        const int number = used ? slot - (section ? ends[section - 1] : 0) : 0;
        LC[slot - 1]->setText(used ? SectionLooks[section].Word + QString::number(number) : "-");
        LC[slot - 1]->setStyleSheet(QString("color: %1;").arg(used ? colour.name() : "white"));
    }
    const FullScores full = SumFullScores(SlotsOf(teach), counts);
    const double sums[] = {full.Sections.Before, full.Sections.Middle, full.Sections.After, full.Sections.Final,
                           full.Total};
    // The sums are rounded by their sections' rules; each shows a decimal only where it has one, so that the five
    // read alike ("30", "20", "12.5").
    for (int sum = 0; sum < 5; ++sum)
        DBESums[sum]->setText(QString::number(sums[sum], 'g', 15));
    return tooMany;
}

} // namespace pelorin
