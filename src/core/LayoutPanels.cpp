/*
 * Builds the strip at the designer's left and fills its two text labels. MakeLeft stacks the arrow
 * pad, the labels, the grid of layouts with its counter and, where the layout has settings, the
 * panel from MakeSettings. Clicks on the pad end in MoveSelected, MoveSelectedMillimetre or
 * ClearSelected, while grid and editors work on QueryLayout. ShowPosition and Say write to labels
 * that MakeLeft creates, so it has to run before either.
 */
#include "core/LayoutDesigner.h"

#include "core/SystemLook.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/TypedEntry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

// The designer's panel at the left of its page: the arrows, the place of the item selected, the message, the list
// of layouts and the settings of the one shown.

namespace pelorin {

namespace {

const QColor Yellow{0xFF, 0xCD, 0x4A};

// Returns a button without a parent; adding it to the pad's layout hands it to the pad. BtnCancel
// passes Qt::NoArrow so that its text is drawn instead of an arrow.
QToolButton* ArrowButton(const char* name, Qt::ArrowType arrow, const QString& hint)
{
    auto* button = CommandButton(Named(new QToolButton, name));
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setFixedSize(28, 22);
    button->setStyleSheet("QToolButton { background: #C0C0C0; border: 1px solid #2E3137; border-radius: 3px; }"
                          "QToolButton:hover { background: #A6CAF0; } QToolButton:pressed { background: #7FA9D6; }");
    return button;
}

} // namespace

QWidget* LayoutDesigner::MakeLeft()
{
    auto* left = Named(new QWidget, "PanelLeft");
    left->setFixedWidth(Layout_.Settings.empty() ? 171 : 200);

    auto* pad = Named(new QWidget, "PanelArrows");
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(2);
    // One arrow: its cell in the three-by-three pad and its unit step. Y grows downwards, so BtnUp
    // carries Dy -1.
    struct Step {
        const char* Name;
        Qt::ArrowType Arrow;
        const char16_t* Hint;
        int Row, Column, Dx, Dy;
    };
    const Step steps[] = {
        {"BtnUp", Qt::UpArrow, u"เลื่อนตำแหน่งขึ้น 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 0, 1, 0, -1},
        {"BtnLeft", Qt::LeftArrow, u"เลื่อนตำแหน่งไปทางซ้าย 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 1, 0, -1, 0},
        {"BtnRight", Qt::RightArrow, u"เลื่อนตำแหน่งไปทางขวา 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 1, 2, 1, 0},
        {"BtnDown", Qt::DownArrow, u"เลื่อนตำแหน่งลง 1 ตำแหน่ง (กด Shift ค้างไว้: 1 มม.)", 2, 1, 0, 1}};
    for (const Step& step : steps) {
        QToolButton* button = ArrowButton(step.Name, step.Arrow, QString::fromUtf16(step.Hint));
        button->setAutoRepeat(true);
        // The step is copied because the array is gone once MakeLeft returns. Shift is looked up
        // at each click, auto-repeated ones included, so pressing it while an arrow is held
        // changes the following steps.
        OnSignal(button, &QToolButton::clicked, this, [this, step] {
            if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
                MoveSelectedMillimetre(step.Dx, step.Dy);
            else
                MoveSelected(step.Dx, step.Dy);
        });
        grid->addWidget(button, step.Row, step.Column);
    }
    auto* cancel = ArrowButton("BtnCancel", Qt::NoArrow, u"ยกเลิกการเลือก"_qs);
    cancel->setText(u"✕"_qs);
    OnSignal(cancel, &QToolButton::clicked, this, [this] { ClearSelected(); });
    grid->addWidget(cancel, 1, 1);

    // The grid is named after the key less its last two characters: PP2ID gives GridPP2.
    GridLayout = Named(new Grid(QueryLayout, {{Layout_.NameField, Layout_.ListCaption, 100}}),
                       qPrintable("Grid" + Layout_.Key.chopped(2)));
    GridLayout->setMinimumHeight(60);
    LabeRecordCoun = Named(new QLabel("0/0"), "LabeRecordCoun");
    GridLayout->ShowCounterIn(LabeRecordCoun);
    auto* count = new QHBoxLayout;
    count->addWidget(Named(new QLabel(u"จำนวน"_qs), "LabeRecordCountTitle"));
    count->addWidget(LabeRecordCoun, 1, Qt::AlignCenter);
    count->addWidget(new QLabel(u"รายการ"_qs));

    LabelMessage = Named(new QLabel, "LabelMessage");
    LabelMessage->setWordWrap(true);
    // Plain text keeps Qt from reading a message with angle brackets as markup.
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->setStyleSheet(QString("color: %1;").arg(Yellow.name()));
    LabelMessage->hide();

    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 6, 0, 0);
    LabelPosition = Named(new QLabel, "LabelPosition");
    LabelPosition->setWordWrap(true);
    LabelPosition->setAlignment(Qt::AlignHCenter);
    LabelPosition->setStyleSheet("color: white;");
    column->addWidget(pad, 0, Qt::AlignHCenter);
    column->addWidget(LabelPosition);
    column->addWidget(LabelMessage);
    column->addWidget(GridLayout, 1);
    column->addLayout(count);
    if (!Layout_.Settings.empty())
        column->addWidget(MakeSettings());
    return left;
}

// Lays the settings out in four columns, caption and editor twice over. DBEForm is created only
// when a setting named Form is met, so this panel leaves it null otherwise.
QWidget* LayoutDesigner::MakeSettings()
{
    auto* panel = Named(new QWidget, "PanelParams");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // The form and the name take a row each; the five numbers stand two to a row.
    int row = 0, column = 0;
    for (const LayoutSetting& setting : Layout_.Settings) {
        // Form starts at column 0 without looking at column, so it has to come before the numbers
        // or after a full pair. It also brings in the name editor, which has no setting of its
        // own.
        if (setting.Field == "Form") {
            DBEForm = Named(new RadioGroup({{u"ประถม"_qs, 0}, {u"มัธยม"_qs, 1}}, &QueryLayout, "Form", 2), "DBEForm");
            QPalette white = DBEForm->palette();
            white.setColor(QPalette::WindowText, Qt::white);
            DBEForm->setPalette(white);
            grid->addWidget(new QLabel(setting.Caption), row, 0);
            grid->addWidget(DBEForm, row++, 1, 1, 3);
            grid->addWidget(new QLabel(u"ชื่อแบบ"_qs), row, 0);
            grid->addWidget(Named(new TextBox(&QueryLayout, Layout_.NameField), "DBEPP3Name"), row++, 1, 1, 3);
            continue;
        }
        auto* box = Named(new NumberBox(&QueryLayout, setting.Field), qPrintable("DBE" + setting.Field));
        box->setFixedWidth(44);
        grid->addWidget(new QLabel(setting.Caption), row, column);
        grid->addWidget(box, row, column + 1);
        // The row moves on only when column wraps to 0. For the graduate list TopMargin and
        // LeftMargin share row 2, Header1Size and Header2Size row 3, and DetailSize stands alone
        // in row 4.
        column = column == 0 ? 2 : 0;
        row += column == 0;
    }
    auto* note = Named(new QLabel(u"หมายเหตุ :\nควรตั้งขอบบน และขอบซ้ายให้ได้\nตำแหน่งที่ใกล้เคียงมากที่สุด\nแล้วจึงปรับตำแหน่งอื่นๆ"_qs),
                       "LabelNote");
    // An odd count of boxes leaves row on the half-filled line, so the note goes one below it.
    grid->addWidget(note, row + 1, 0, 1, 4);
    return panel;
}

// Nothing selected hides the label, several items show only their count, and exactly one shows its
// place.
void LayoutDesigner::ShowPosition()
{
    QStringList selected;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            if (IsSelected(item.Name))
                selected << item.Name;
    if (selected.size() != 1) {
        LabelPosition->setText(selected.isEmpty() ? QString() : QString("เลือกไว้ %1 รายการ").arg(selected.size()));
        LabelPosition->setVisible(!selected.isEmpty());
        return;
    }
    // The section is needed too, because its shift turns a place on the panel back into the stored
    // one: on the certificate, (420, 10) less (-200, 10) is (620, 0), the standard place of LH1.
    const LayoutItem* item = nullptr;
    QPoint shift;
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& candidate : section.Items)
            if (candidate.Name == selected.front()) {
                item = &candidate;
                shift = section.Shift;
            }
    // The pixels are the band's, as stored; the millimetres are the paper's, margins and all, as a ruler on the
    // printed stock reads them.
    const QPoint place = Places_.at(item->Name) - shift;
    // The place comes from Places_; the row supplies only the settings, which fall back to the
    // standards when there is no current row.
    const QPointF paper = Layout_.OnPaper(StoredLayout(Layout_, CurrentRow()), item->Name, place);
    const auto mm = [](double value) { return QString::number(value, 'f', 1); };
    LabelPosition->setText(QString("%1\nซ้าย %2 px (%3 มม.)\nบน %4 px (%5 มม.)\nวัดจากขอบกระดาษ")
                               .arg(item->Caption)
                               .arg(place.x())
                               .arg(mm(paper.x()))
                               .arg(place.y())
                               .arg(mm(paper.y())));
    LabelPosition->show();
}

void LayoutDesigner::Say(const QString& message)
{
    LabelMessage->setText(message);
    LabelMessage->setVisible(!message.isEmpty());
}

} // namespace pelorin
