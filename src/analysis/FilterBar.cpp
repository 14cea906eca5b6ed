/*
 * Builds a row of filter boxes from a set of flags and turns what they hold into query parameters.
 * A box whose flag is not set stays null, and the methods that serve every screen test for that.
 * Open fills the lists and sets the first choices silently; after it, a change in a box first
 * renews the subject where that depends on it and then tells Changed, upon which a screen can read
 * Parameters. The chosen subject is kept apart from its text box, as an id that is -1 when there
 * is none.
 */
#include "analysis/FilterBar.h"

#include "core/DataModule.h"
#include "core/frames/NamedLists.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include "platform/widgets/Form.h"
#include "rules/SubjectCode.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace pelorin {

// The lists refer to the three queries, so the queries must be declared before them in the class.
// The queries get their SQL here but are opened in Open.
FilterBar::FilterBar(unsigned controls, QWidget* parent)
    : QWidget(parent), QueryBTerm(Dm().Db(), "QueryBTerm"), QueryBCurriculum(Dm().Db(), "QueryBCurriculum"),
      QueryBClass(Dm().Db(), "QueryBClass"), Terms(QueryBTerm, "TermID", "TermName"),
      Curricula(QueryBCurriculum, "CurriculumID", "CurriculumName"), Classes(QueryBClass, "ClassID", "ClassSName"),
      Controls_(controls)
{
    // The style sheet set by PaintTableFrame finds the bar's labels through this name.
    setObjectName("FilterBar");
    QueryBTerm.SetSql(ActiveRowsSql(Named::Term));
    QueryBCurriculum.SetSql(ActiveRowsSql(Named::Curriculum));
    // The class carries its curriculum, in which a subject code is looked up.
    QueryBClass.SetSql(ActiveRowsSql(Named::Class, {"CurriculumID"}));
    for (DataSet* list : {&QueryBTerm, &QueryBCurriculum, &QueryBClass})
        list->SetReadOnly(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    const auto add = [&](const QString& caption, QWidget* box) { AddChoice(layout, caption, box); };
    // Copied into each handler below, because this local is gone once the constructor returns. It
    // stays silent while Open is setting the boxes.
    const auto changed = [this] {
        if (!Opening_)
            Guard(this, [this] { Changed(); });
    };
    if (Has(FilterYear)) {
        EditYear = new QSpinBox(this);
        EditYear->setObjectName("EditYear");
        EditYear->setRange(0, 9999);
        EditYear->setMinimumWidth(80);
        add("ปีการศึกษา", EditYear);
        // A subject belongs to a year, so the typed code is looked up again before Changed is
        // told; otherwise the screen would read the new year with the old year's SubjectID.
        // Changed follows even when the code is not found, with SubjectID_ then at -1.
        connect(EditYear, &QSpinBox::valueChanged, this, [this, changed] {
            if (Has(FilterSubject) && !Opening_)
                Guard(this, [this] { FindSubjectByCode(); });
            changed();
        });
    }
    // Takes the member pointer by reference, so the new box lands in EditTerm, EditCurriculum or
    // EditClass. The recheck flag is set for the class alone, since the curriculum of a subject
    // comes from the class and not from the curriculum box.
    const auto lookup = [&](LookupBox*& box, LookupList& list, const char* name, const QString& caption, bool recheck) {
        box = new LookupBox(list, nullptr, {}, this);
        box->setObjectName(name);
        box->SetClearable(false);
        box->setMinimumWidth(110);
        add(caption, box);
        box->Chosen.Add(this, [this, recheck, changed](const Value&) {
            if (recheck && Has(FilterClassWaits))
                return;
            // A class of another curriculum may not know the typed code.
            if (recheck && Has(FilterSubject) && !Opening_)
                Guard(this, [this] { FindSubjectByCode(); });
            changed();
        });
    };
    if (Has(FilterTerm))
        lookup(EditTerm, Terms, "EditTerm", "ภาคเรียน", false);
    if (Has(FilterCurriculum))
        lookup(EditCurriculum, Curricula, "EditCurriculum", "หลักสูตร", false);
    if (Has(FilterClass))
        lookup(EditClass, Classes, "EditClass", "ชั้น", true);
    // The lookup reads the year box and the class box without testing them, so a screen that sets
    // FilterSubject must set FilterYear and FilterClass as well.
    if (Has(FilterSubject)) {
        EditSubject = new QLineEdit(this);
        EditSubject->setObjectName("EditSubject");
        // A code such as ท21101 stays whole in the smallest window.
        EditSubject->setMinimumWidth(70);
        EditSubject->setMaximumWidth(90);
        add("รหัสวิชา", EditSubject);
        auto* find = new QToolButton(this);
        find->setObjectName("BtnFind");
        find->setText("ค้นหา");
        layout->addWidget(find);
        // A code found refreshes; one found nowhere leaves the rows on screen until the next refresh. It is looked up
        // on Enter, on leaving the box and before any button acts but the search beside it.
        (new TypedEntry(EditSubject, [this, changed] {
            // An empty box looks nothing up and keeps the subject.
            if (EditSubject->text().trimmed().isEmpty())
                return true;
            if (!FindSubjectByCode())
                return false;
            changed();
            return true;
        }))->KeepFor(find);
        // FindSubject tells Changed itself, so nothing follows it here.
        connect(find, &QToolButton::clicked, this, [this] { Guard(this, [this] { FindSubject(); }); });
        LabelSubjectName = new QLabel(this);
        // Without this, QLabel would guess the format, and a subject name that looks like markup
        // would be shown as rich text.
        LabelSubjectName->setTextFormat(Qt::PlainText);
        LabelSubjectName->setObjectName("LabelSubjectName");
        LabelSubjectName->setMinimumWidth(100);
        layout->addWidget(LabelSubjectName);
    }
    layout->addStretch();
}

void FilterBar::Open()
{
    // Setting several boxes would otherwise tell Changed once for each, with the later boxes not
    // yet set. Open tells nothing itself, so its caller has to do the first refresh.
    Opening_ = true;
    const auto first = [](DataSet& list, LookupBox* box, const char* key) {
        if (!box)
            return;
        // A list is opened once; a later call reuses its rows and only moves the box back to the
        // first.
        if (!list.IsOpen())
            list.Open();
        // An empty list reads as 0, which selects nothing.
        box->SetKey(list.IsEmpty() ? Value(0) : list.ValueAt(0, key));
    };
    first(QueryBTerm, EditTerm, "TermID");
    first(QueryBCurriculum, EditCurriculum, "CurriculumID");
    first(QueryBClass, EditClass, "ClassID");
    if (EditYear)
        EditYear->setValue(Dm().State.AcademicYear);
    Opening_ = false;
    if (EditYear)
        EditYear->setFocus();
}

NamedValues FilterBar::Parameters() const
{
    // A box without a choice sends 0 instead of NULL, and the subject sends -1 when none is
    // chosen. A bar with the year 2567 and an empty class list yields AcademicYear 2567 and
    // ClassID 0.
    NamedValues values;
    if (EditYear)
        values.push_back({"AcademicYear", EditYear->value()});
    if (EditTerm)
        values.push_back({"TermID", EditTerm->Key().IsNull() ? Value(0) : EditTerm->Key()});
    if (EditCurriculum)
        values.push_back({"CurriculumID", EditCurriculum->Key().IsNull() ? Value(0) : EditCurriculum->Key()});
    if (EditClass)
        values.push_back({"ClassID", EditClass->Key().IsNull() ? Value(0) : EditClass->Key()});
    if (Has(FilterSubject))
        values.push_back({"SubjectID", SubjectID_});
    return values;
}

QString FilterBar::TermCaption() const
{
    if (!EditTerm || EditTerm->Key().IsNull() || EditTerm->Key().AsInt() == 0)
        return {};
    return Terms.NameOf(EditTerm->Key());
}

QString FilterBar::YearText() const
{
    return EditYear ? QString::number(EditYear->value()) : QString();
}

// Searches the rows of the class list by number, relying on the CurriculumID column that the
// constructor added to its SQL. A class that is not in the list, or an empty list, gives 0.
Value FilterBar::CurriculumOfClass() const
{
    for (int row = 0; row < QueryBClass.Count(); ++row)
        if (QueryBClass.ValueAt(row, "ClassID") == EditClass->Key())
            return QueryBClass.ValueAt(row, "CurriculumID");
    return 0;
}

// Sets the id and the shown name together so that they cannot disagree. The code box is left
// alone, which lets a mistyped code stay there for correction.
void FilterBar::TakeSubject(const Record& subject)
{
    SubjectID_ = subject.IsBlank() ? -1 : subject["SubjectID"].AsInt();
    LabelSubjectName->setText(subject.IsBlank() ? QString() : subject["SubjectName"].AsString());
}

bool FilterBar::FindSubjectByCode()
{
    const QString code = EditSubject->text().trimmed();
    if (code.isEmpty())
        return false;
    // Blanks around the code are removed on both sides, in the box by trimmed and in the table by
    // TRIM, so " 101 " typed still matches a stored "101 ".
    const Record subject = Dm().Db().First(
        "SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = :AcademicYear AND "
        "CurriculumID = :CurriculumID AND TRIM(SubjectCode) = :SubjectCode",
        {{"AcademicYear", EditYear->value()},
         {"CurriculumID", CurriculumOfClass()},
         {"SubjectCode", SubjectCodeAsRead(code)}});
    // Comes before the message, so the old subject is already cleared while the dialog is open.
    TakeSubject(subject);
    if (subject.IsBlank())
        FormDialogDataNotFound::Show(this);
    return !subject.IsBlank();
}

void FilterBar::FindSubject()
{
    SubjectSearch search(this);
    // A negative result means that nothing was chosen, and the return comes before any field is
    // touched.
    const int chosen = search.Execute(EditYear->value(), CurriculumOfClass().AsInt());
    if (chosen < 0)
        return;
    const Record subject = Dm().Db().First("SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE "
                                           "SubjectID = :SubjectID",
                                           {{"SubjectID", chosen}});
    TakeSubject(subject);
    // The search yields an id only, so the box takes the code from the row just read and a later
    // lookup by code starts from the same subject.
    EditSubject->setText(subject.IsBlank() ? QString() : subject["SubjectCode"].AsString());
    if (subject.IsBlank()) {
        FormDialogDataNotFound::Show(this);
        return;
    }
    Changed();
}

} // namespace pelorin
