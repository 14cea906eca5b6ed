#include "academic/Selectors.h"

#include "core/DataModule.h"
#include "core/frames/NamedLists.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>

namespace pelorin {
namespace {

/// The last box that Tab stops at in `layout`, looking into the widgets it holds, such as a room bar.
QWidget* LastBox(QLayout* layout)
{
    for (int at = layout->count() - 1; at >= 0; --at) {
        QLayoutItem* item = layout->itemAt(at);
        if (QWidget* widget = item->widget()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                return widget;
            if (widget->layout())
                if (QWidget* inner = LastBox(widget->layout()))
                    return inner;
        } else if (item->layout()) {
            if (QWidget* inner = LastBox(item->layout()))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

void AddLabelled(QHBoxLayout* layout, const QString& caption, QWidget* box)
{
    QWidget* before = LastBox(layout);
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addSpacing(8);
    // Tab follows the row, even for a box made before the ones beside it (the term chooser is made first). The
    // layout may have moved the box into another widget, which puts it last: the order is set after.
    if (before && before->window() == box->window())
        QWidget::setTabOrder(before, box);
}

CurriculumBar::CurriculumBar(QWidget* parent)
    : QWidget(parent), QueryBCurriculum(Dm().Db(), "QueryBCurriculum"),
      Curricula(QueryBCurriculum, "CurriculumID", "CurriculumName"), EditYear(new QSpinBox(this)),
      EditCurriculum(new LookupBox(Curricula, nullptr, {}, this)), Boxes(new QHBoxLayout(this))
{
    setObjectName("CurriculumBar");
    QueryBCurriculum.SetSql("SELECT CurriculumID, CurriculumName FROM RegBCurriculum WHERE ActiveStatus = 1 "
                            "ORDER BY CurriculumID");
    QueryBCurriculum.SetReadOnly(true);
    EditYear->setObjectName("EditYear");
    EditCurriculum->SetListOnly(true);
    EditYear->setRange(0, 9999);
    EditYear->setMinimumWidth(72);
    EditCurriculum->setObjectName("EditCurriculum");
    EditCurriculum->SetClearable(false);
    EditCurriculum->setMinimumWidth(120);

    Boxes->setContentsMargins(0, 0, 0, 0);
    Boxes->setSpacing(6);
    AddLabelled(Boxes, "ปีการศึกษา", EditYear);
    AddLabelled(Boxes, "หลักสูตร", EditCurriculum);

    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        if (!Opening_)
            Change();
    });
    EditCurriculum->Chosen.Add(this, [this](const Value&) { Change(); });
}

void CurriculumBar::Open()
{
    if (!QueryBCurriculum.IsOpen())
        QueryBCurriculum.Open();
    EditCurriculum->SetKey(Curricula.Count() ? Curricula.KeyAt(0) : Value());
    {
        const QScopedValueRollback opening(Opening_, true);
        EditYear->setValue(Dm().State.AcademicYear);
    }
    Change();
}

int CurriculumBar::Year() const
{
    return EditYear->value();
}

void CurriculumBar::Change()
{
    if (Watched_) {
        // As in the room bar: a row saved by the question takes the shown year and curriculum.
        const int year = Year();
        const Value curriculum = CurriculumID();
        Put(ShownYear_, ShownCurriculum_);
        if (!SettlePending(this, *Watched_))
            return;
        Put(year, curriculum);
    }
    ShownYear_ = Year();
    ShownCurriculum_ = CurriculumID();
    Guard(this, [this] { Changed(); });
}

void CurriculumBar::Put(int year, const Value& curriculum)
{
    const QSignalBlocker blocker(EditYear);
    EditYear->setValue(year);
    EditCurriculum->SetKey(curriculum);
}

TermChooser::TermChooser(QWidget* parent)
    : QueryBTerm(Dm().Db(), "QueryBTerm"), Terms(QueryBTerm, "TermID", "TermName"),
      EditTerm(new LookupBox(Terms, nullptr, {}, parent))
{
    QueryBTerm.SetSql(ActiveRowsSql(Named::Term));
    QueryBTerm.SetReadOnly(true);
    EditTerm->setObjectName("EditTerm");
    EditTerm->SetClearable(false);
    // A short list of its own, chosen as a drop-down list is: a click on the text opens it too.
    EditTerm->SetListOnly(true);
    EditTerm->setMinimumWidth(70);
}

void TermChooser::Open()
{
    if (!QueryBTerm.IsOpen())
        QueryBTerm.Open();
    // The first active term, not the current one.
    EditTerm->SetKey(Terms.Count() ? Terms.KeyAt(0) : Value());
}

} // namespace pelorin
