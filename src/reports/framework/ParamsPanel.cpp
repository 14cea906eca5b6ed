/*
 * Turns a frame's declaration into a column of widgets and keeps one set of choices in step with
 * them. A value taken from a click, a pick, a typed text or a call of Use goes to Changed, which
 * stores it, clears what depends on it, runs the reactions and has Refresh write the choices back
 * to the widgets. Pickers first look their code up in the database and hand Changed the id. The
 * constructor builds the widgets; ShowParams has to follow, once, to fill the lists and set the
 * first values.
 */
#include "reports/framework/ParamsPanel.h"

#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/base/Error.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/DateText.h"
#include "rules/SubjectCode.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace pelorin {

/// A control's widgets: the one that takes the choice, its label, and a picker's name label and button.
struct ParamsPanel::Built {
    // Points into the frame's own list of controls, as do the references that the slots capture,
    // so the declaration has to outlive the panel and its list must not change.
    const Control* Declared;
    QWidget* Editor;
    QLabel* Caption = nullptr;
    QLabel* Name = nullptr;
    QToolButton* Button = nullptr;
};

namespace {

/// Enter in a date or text box takes it; the key still goes on to the box.
class CodeBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> Entered;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            Guard(this, Entered);
    }
};

// EditPerson gives Person, so that picker's label is LabelPersonName; a name without the prefix is
// used whole.
QString Stem(const QString& name)
{
    return name.startsWith("Edit") ? name.mid(4) : name;
}

Records ListRows(Connection& db, const ListSource& source)
{
    return db.Select(source.AllRows ? AllRowsSql(source.List, source.Kept) : ActiveRowsSql(source.List, source.Kept));
}

} // namespace

ParamsPanel::ParamsPanel(const ParamsFrame& frame, Connection& db, QWidget* parent)
    : QWidget(parent), Frame_(frame), Db_(db), Choices_(frame)
{
    setObjectName(frame.Name);
    // Runs before any widget is made: later findChild calls go by declared names and use the
    // result without testing it.
    CheckNames();
    Build();
}

ParamsPanel::~ParamsPanel()
{
    // A box that has the focus finishes its editing as its window goes, after this panel's own members.
    for (const Built& built : Widgets_)
        disconnect(built.Editor, nullptr, this, nullptr);
}

/// Every name the declaration uses beside a control's own is one of its controls.
void ParamsPanel::CheckNames() const
{
    QStringList named{Frame_.Focus};
    for (const Enabling& enabling : Frame_.Enablings)
        named += enabling.Controls;
    for (const Reaction& reaction : Frame_.Reactions)
        named << reaction.Control;
    for (const Control& control : Frame_.Controls)
        named << control.YearControl << control.CurriculumControl << control.ClearedBy;
    for (const QString& name : named)
        if (!name.isEmpty())
            Find(name);
}

// Without a rule the first form stands, or an empty string when the frame lists none. With a rule
// the answer has to be in Forms.
QString ParamsPanel::Form() const
{
    if (!Frame_.Form)
        return Frame_.Forms.isEmpty() ? QString() : Frame_.Forms.front();
    const QString form = Frame_.Form(Choices_);
    if (!Frame_.Forms.contains(form))
        throw Error(QString("%1 ไม่มีแบบรายงาน %2: แจ้งผู้พัฒนาโปรแกรม").arg(Frame_.Name, form));
    return form;
}

int ParamsPanel::ReportIndex() const
{
    // indexOf gives -1 for the empty name of a frame without forms; that becomes 0.
    return std::max(0, int(Frame_.Forms.indexOf(Form())));
}

const Control& ParamsPanel::Find(const QString& name) const
{
    for (const Control& control : Frame_.Controls)
        if (control.Name == name)
            return control;
    throw Error(QString("รายงานนี้ไม่มีตัวเลือก %1").arg(name));
}

void ParamsPanel::Build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    QString panel = "\n";
    QVBoxLayout* box = layout;
    std::map<QString, QButtonGroup*> groups;
    for (const Control& control : Frame_.Controls) {
        // A group box opens whenever the panel name changes from one control to the next, so a
        // panel's controls have to stand together. In the order A, B, A the second A would get
        // another box, while radio groups and caption widths go by name and would span both.
        if (control.Panel != panel) {
            panel = control.Panel;
            if (panel.isEmpty()) {
                box = layout;
            } else {
                auto* group = new QGroupBox(this);
                group->setObjectName(panel);
                if (const auto title = Frame_.PanelCaptions.find(panel); title != Frame_.PanelCaptions.end())
                    group->setTitle(title->second);
                layout->addWidget(group);
                box = new QVBoxLayout(group);
                box->setContentsMargins(6, 4, 6, 4);
                box->setSpacing(2);
            }
        }
        if (!control.Above.isEmpty())
            box->addWidget(new QLabel(control.Above, this));
        QWidget* row = Make(control);
        box->addWidget(row);
        // Each radio button has a row widget of its own, and Qt by itself makes only buttons of
        // one parent exclude each other. The group kept by panel name does it across rows. Make
        // has just appended this control's entry, hence back().
        if (control.Type == Control::Radio) {
            QButtonGroup*& group = groups[control.Panel];
            if (!group)
                group = new QButtonGroup(this);
            group->addButton(static_cast<QRadioButton*>(Widgets_.back().Editor));
        }
    }
    layout->addStretch(1);
    // The boxes of a panel start in one column: its captions take the width of the widest.
    std::map<QString, int> widths;
    // Two passes, as the widest caption is known after the first: hints of 40 and 72 pixels give
    // both captions a minimum of 72.
    for (const Built& built : Widgets_)
        if (built.Caption)
            widths[built.Declared->Panel] = std::max(widths[built.Declared->Panel], built.Caption->sizeHint().width());
    for (const Built& built : Widgets_)
        if (built.Caption)
            built.Caption->setMinimumWidth(widths[built.Declared->Panel]);
}

QWidget* ParamsPanel::Make(const Control& control)
{
    Built built{&control, nullptr};
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    if (control.Type != Control::Radio && control.Type != Control::Check && !control.Caption.isEmpty()) {
        built.Caption = new QLabel(control.Caption, row);
        line->addWidget(built.Caption);
    }
    switch (control.Type) {
    case Control::Radio:
    case Control::Check: {
        QAbstractButton* button =
            control.Type == Control::Radio ? static_cast<QAbstractButton*>(new QRadioButton(row)) : new QCheckBox(row);
        button->setText(control.Caption);
        // Clicks alone are the user's: a radio button cleared by its neighbour is told by the neighbour's choice.
        OnSignal(button, &QAbstractButton::clicked, this,
                 [this, &control, button] { Changed(control, button->isChecked() ? 1 : 0); });
        built.Editor = button;
        break;
    }
    case Control::Year:
    case Control::Number: {
        auto* spin = new QSpinBox(row);
        if (control.Type == Control::Year)
            spin->setRange(2400, 2700);
        else
            spin->setRange(control.Min, control.Max);
        // valueChanged fires for setValue too, unlike clicked and activated, so Refreshing_ keeps
        // Refresh from coming back into Changed. The range is set before connecting for a like
        // reason: raising the box from 0 to 2400 changes its value, and that is not the user's
        // choice.
        connect(spin, &QSpinBox::valueChanged, this, [this, &control](int value) {
            if (!Refreshing_)
                Guard(this, [&] { Changed(control, value); });
        });
        built.Editor = spin;
        break;
    }
    case Control::List: {
        auto* combo = new QComboBox(row);
        OnSignal(combo, &QComboBox::activated, this,
                 [this, &control, combo] { Changed(control, combo->currentData().toInt()); });
        built.Editor = combo;
        break;
    }
    case Control::Date:
    case Control::Text: {
        auto* edit = new CodeBox(row);
        // Enter and leaving the box both go through Use, so typed text is read and refused by the
        // same rules as a caller's value.
        edit->Entered = [this, &control, edit] { Use(control.Name, edit->text()); };
        connect(edit, &QLineEdit::editingFinished, this,
                [this, &control, edit] { Guard(this, [&] { Use(control.Name, edit->text()); }); });
        built.Editor = edit;
        break;
    }
    case Control::Person:
    case Control::Subject: {
        // A code typed is looked up on Enter, on leaving the box and before any button of the preview acts.
        auto* edit = new QLineEdit(row);
        new TypedEntry(edit, [this, &control, edit] {
            return control.Type == Control::Person ? FindPerson(control, 0, edit->text(), false)
                                                   : FindSubject(control, 0, edit->text(), false);
        });
        built.Editor = edit;
        break;
    }
    }
    // The name is how findChild gets from a control back to its editor in Show, Changed, ShowFound
    // and Use, so it has to be unique within the panel.
    built.Editor->setObjectName(control.Name);
    built.Editor->setToolTip(control.Hint);
    line->addWidget(built.Editor, 1);
    if (control.Type == Control::Person || control.Type == Control::Subject) {
        const bool person = control.Type == Control::Person;
        built.Button = new QToolButton(row);
        built.Button->setObjectName("BtnFind");
        built.Button->setText("...");
        TypedEntry::Of(static_cast<QLineEdit*>(built.Editor))->KeepFor(built.Button);
        auto* edit = static_cast<QLineEdit*>(built.Editor);
        OnSignal(built.Button, &QToolButton::clicked, this, [this, &control, person, edit] {
            // The search starts from the code or name typed in the box. One left without a choice keeps the choice
            // made before it, code, name and id.
            const QString typed = edit->text().trimmed();
            const int chosen =
                person ? PersonSearch(this).Execute(control.PersonType, typed)
                       : SubjectSearch(this).Execute(Choices_.Int(control.YearControl),
                                                     SubjectCurriculum(control).AsInt(), std::nullopt, typed);
            if (chosen == -1)
                TypedEntry::Of(edit)->Drop();
            else if (person)
                FindPerson(control, chosen, {}, true);
            else if (chosen != -1)
                FindSubject(control, chosen, {}, true);
        });
        line->addWidget(built.Button);
        built.Name = new QLabel(person ? "ชื่อ - สกุล" : "ชื่อวิชา", this);
        built.Name->setObjectName("Label" + Stem(control.Name) + "Name");
        // The name found, as it is stored.
        built.Name->setTextFormat(Qt::PlainText);
        auto* both = new QWidget(this);
        auto* column = new QVBoxLayout(both);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(row);
        column->addWidget(built.Name);
        // Widgets_ takes a copy, so the entry goes in after Button and Name are set; without them
        // Refresh could not switch them on and off and OpenSearch would pass the picker over.
        Widgets_.push_back(built);
        return both;
    }
    Widgets_.push_back(built);
    return row;
}

bool ParamsPanel::OpenSearch()
{
    // A focused box wins over an earlier one: with the cursor in the second of two enabled
    // pickers, its button replaces the first's and the loop stops.
    QToolButton* first = nullptr;
    for (const Built& built : Widgets_) {
        if (!built.Button || !built.Button->isEnabled())
            continue;
        if (built.Editor->hasFocus()) {
            first = built.Button;
            break;
        }
        if (!first)
            first = built.Button;
    }
    if (first)
        first->click();
    return first;
}

void ParamsPanel::ShowParams()
{
    // Every choice gets its first value before the frame's own rule runs, as the rule may read any
    // of them; Refresh then carries the result to the widgets. A second call would append the list
    // items once more.
    for (const Built& built : Widgets_)
        Show(*built.Declared);
    if (Frame_.Shown)
        Frame_.Shown(Choices_, Db_);
    Refresh();
    QString focus = Frame_.Focus;
    for (const Control& control : Frame_.Controls)
        if (focus.isEmpty() && control.Type == Control::Year)
            focus = control.Name;
    if (focus.isEmpty() && !Frame_.Controls.empty())
        focus = Frame_.Controls.front().Name;
    if (!focus.isEmpty())
        findChild<QWidget*>(focus)->setFocus();
}

/// The first value of a control, as the frame is shown.
void ParamsPanel::Show(const Control& control)
{
    Value value = control.Default;
    switch (control.Start) {
    case Start::Design: break;
    case Start::AcademicYear: value = Dm().State.AcademicYear; break;
    case Start::Today: value = QDate::currentDate(); break;
    case Start::PermitDate: value = Dm().State.PermitDate; break;
    // Holds until the rows are read below; 0 stays for an empty list, and for a fixed one, where
    // it is the first item's position.
    case Start::First:
    case Start::Last: value = 0; break;
    }
    if (control.Type == Control::List && !control.Source) {
        auto& combo = *static_cast<QComboBox*>(findChild<QWidget*>(control.Name));
        // The position serves as the id: of the items A and B, choosing B stores 1.
        for (int at = 0; at < control.Items.size(); ++at)
            combo.addItem(control.Items[at], at);
    } else if (control.Type == Control::List) {
        auto& combo = *static_cast<QComboBox*>(findChild<QWidget*>(control.Name));
        const Records rows = ListRows(Db_, *control.Source);
        for (const Record& row : rows)
            combo.addItem(row[control.Source->List.Name].AsString(), row[control.Source->List.Key].AsInt());
        if (!rows.empty() && control.Start != Start::Design)
            value = (control.Start == Start::Last ? rows.back() : rows.front())[control.Source->List.Key].AsInt();
        // The chosen row's further columns are stored under the list's name, a dot and the column:
        // a list ComboClass that keeps CurriculumID sets ComboClass.CurriculumID, which
        // SubjectCurriculum looks for.
        for (const Record& row : rows)
            if (row[control.Source->List.Key] == value)
                for (const QString& kept : control.Source->Kept)
                    Choices_.Set(control.Name + "." + kept, row[kept]);
    }
    if ((control.Type == Control::Person || control.Type == Control::Subject) && value.IsNull())
        value = -1;
    // Stored directly and not through Changed, whose reactions and clearings would run here while
    // later controls have no first value yet.
    Choices_.Set(control.Name, value);
}

// The steps keep an order: neighbours, kept columns, the value itself and dependent subjects come
// before the reactions, which thus see a complete state; the widgets follow last.
void ParamsPanel::Changed(const Control& control, Value value)
{
    // The loop also clears the control itself, so its own 1 has to be stored after it. With A at 1
    // and B clicked, both go to 0 and then B to 1.
    if (control.Type == Control::Radio && value.AsInt() == 1)
        for (const Control& other : Frame_.Controls)
            if (other.Type == Control::Radio && other.Panel == control.Panel)
                Choices_.Set(other.Name, 0);
    if (control.Type == Control::List && control.Source && !control.Source->Kept.isEmpty()) {
        const Records rows = ListRows(Db_, *control.Source);
        for (const QString& kept : control.Source->Kept) {
            // Blanked first, so that an id without a row leaves the kept value empty instead of
            // holding the former row's.
            Choices_.Set(control.Name + "." + kept, {});
            for (const Record& row : rows)
                if (row[control.Source->List.Key] == value)
                    Choices_.Set(control.Name + "." + kept, row[kept]);
        }
    }
    // The value is moved away here, so the comparisons with it have to stay above.
    Choices_.Set(control.Name, std::move(value));
    // A subject is looked up within other choices, so a change of the control named in ClearedBy
    // drops its code, name and id together. The test for an empty name keeps an unnamed control
    // from matching subjects whose ClearedBy is empty.
    for (const Control& subject : Frame_.Controls)
        if (subject.Type == Control::Subject && !control.Name.isEmpty() && subject.ClearedBy == control.Name) {
            findChild<QLineEdit*>(subject.Name)->clear();
            findChild<QLabel*>("Label" + Stem(subject.Name) + "Name")->clear();
            Choices_.Set(subject.Name, -1);
        }
    // Reactions are handed the choices and not Changed, so a value that one sets there sets off no
    // further reaction; Refresh then shows it.
    for (const Reaction& reaction : Frame_.Reactions)
        if (reaction.Control == control.Name)
            reaction.Run(Choices_, Db_);
    Refresh();
}

/// Brings the widgets to the choices: values that reactions changed, and the enablings.
void ParamsPanel::Refresh()
{
    for (const Enabling& enabling : Frame_.Enablings) {
        const bool enabled = enabling.When(Choices_);
        for (const QString& name : enabling.Controls)
            Choices_.Enable(name, enabled);
    }
    // Needed for the spin boxes: setChecked, setCurrentIndex and setText do not emit the signals
    // that Make connects for the other editors (clicked, activated, editingFinished).
    Refreshing_ = true;
    for (const Built& built : Widgets_) {
        const Control& control = *built.Declared;
        const Value& value = Choices_[control.Name];
        // Qt ignores a call to uncheck the checked button of an exclusive group; it goes off when
        // a neighbour is checked. A panel's radio buttons therefore need one choice at 1, or the
        // old button stays marked.
        if (auto* button = qobject_cast<QAbstractButton*>(built.Editor))
            button->setChecked(value.AsInt() != 0);
        else if (auto* spin = qobject_cast<QSpinBox*>(built.Editor))
            spin->setValue(value.AsInt());
        else if (auto* combo = qobject_cast<QComboBox*>(built.Editor))
            combo->setCurrentIndex(combo->findData(value.AsInt()));
        else if (control.Type == Control::Date)
            static_cast<QLineEdit*>(built.Editor)->setText(value.IsNull() ? QString() : DateText(value.AsDate()));
        else if (control.Type == Control::Text)
            static_cast<QLineEdit*>(built.Editor)->setText(value.AsString());
        // Person and subject boxes get no text above, for their choice is an id while the box
        // shows a code; typing, Use and ShowFound fill them.
        const bool enabled = Choices_.Enabled(control.Name);
        for (QWidget* widget : {static_cast<QWidget*>(built.Editor), static_cast<QWidget*>(built.Caption),
                                static_cast<QWidget*>(built.Name), static_cast<QWidget*>(built.Button)})
            if (widget)
                widget->setEnabled(enabled);
    }
    Refreshing_ = false;
}

/// Shows the name of what a search found beside its box, and after a dialog its code in the box, and chooses it.
/// Nothing found clears the choice (after a dialog also the code), says so and returns false.
bool ParamsPanel::ShowFound(const Control& control, const Record& found, const QString& key, const QString& codeField,
                            const QString& caption, bool byDialog)
{
    auto& edit = *findChild<QLineEdit*>(control.Name);
    auto& name = *findChild<QLabel*>("Label" + Stem(control.Name) + "Name");
    if (found.IsBlank()) {
        name.clear();
        if (byDialog)
            edit.clear();
        // The choice goes to -1, which stands for nothing chosen, before the message opens, so the
        // panel is up to date behind it. A typed code stays in its box.
        Changed(control, -1);
        FormDialogDataNotFound::Show(this);
        return false;
    }
    name.setText(caption);
    if (byDialog)
        edit.setText(found[codeField].AsString());
    Changed(control, found[key].AsInt());
    return true;
}

/// Finds a person by the code as typed, or by the id that the search dialog gave.
bool ParamsPanel::FindPerson(const Control& control, const Value& id, const QString& code, bool byDialog)
{
    // One statement serves both ways in: a typed code comes with id 0, a dialog's id with an empty
    // code. The type keeps a code from finding a person of another type.
    const Record found = Db_.First("SELECT PersonID, PersonCode, FirstName, LastName FROM ComMPerson "
                                   "WHERE PersonTypeID = :Type AND (PersonID = :PersonID OR PersonCode = :PersonCode)",
                                   {{"Type", control.PersonType}, {"PersonID", id}, {"PersonCode", code}});
    // Set before ShowFound, whose call of Changed runs the reactions: they can then read the code
    // of the new person.
    if (!found.IsBlank())
        Choices_.Set(control.Name + ".Code", found["PersonCode"]);
    return ShowFound(control, found, "PersonID", "PersonCode",
                     found["FirstName"].AsString() + "  " + found["LastName"].AsString(), byDialog);
}

/// The curriculum a subject is found in: that of the chosen class, or the chosen curriculum itself.
Value ParamsPanel::SubjectCurriculum(const Control& control) const
{
    const QString ofClass = control.CurriculumControl + ".CurriculumID";
    return Choices_.Has(ofClass) ? Choices_[ofClass] : Choices_[control.CurriculumControl];
}

/// Finds a subject by its code in the frame's year and curriculum. An empty code changes nothing.
bool ParamsPanel::FindSubject(const Control& control, const Value& id, const QString& code, bool byDialog)
{
    // The dialog's id arrives with an empty code, so emptiness counts just for typing. True keeps
    // the earlier subject and brings up no message.
    if (code.isEmpty() && !byDialog)
        return true;
    const Value curriculum = SubjectCurriculum(control);
    const Record found =
        Db_.First("SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = :Year AND "
                  "CurriculumID = :Curriculum AND (SubjectID = :SubjectID OR TRIM(SubjectCode) = :SubjectCode)",
                  {{"Year", Choices_[control.YearControl]},
                   {"Curriculum", curriculum},
                   {"SubjectID", id},
                   {"SubjectCode", SubjectCodeAsRead(code)}});
    return ShowFound(control, found, "SubjectID", "SubjectCode", found["SubjectName"].AsString(), byDialog);
}

void ParamsPanel::Use(const QString& name, const QString& value)
{
    const Control& control = Find(name);
    QWidget* editor = findChild<QWidget*>(name);
    bool number = false;
    // An empty text, or one like 12a, leaves number false and figure 0. The flag has to be tested,
    // as 0 can be a real value.
    const int figure = value.toInt(&number);
    switch (control.Type) {
    case Control::Radio:
    case Control::Check:
        if (!number || (figure != 0 && figure != 1))
            throw Error(QString("%1 รับได้เพียง 1 หรือ 0").arg(name));
        return Changed(control, figure);
    case Control::Year:
    case Control::List:
        if (!number)
            throw Error(QString("%1 ต้องเป็นตัวเลข: \"%2\"").arg(name, value));
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->findData(figure) < 0)
            throw Error(QString("%1 ไม่มีรายการรหัส %2").arg(name).arg(figure));
        return Changed(control, figure);
    case Control::Number:
        if (!number || figure < control.Min || figure > control.Max)
            throw Error(
                QString("%1 ต้องเป็นตัวเลข %2 ถึง %3: \"%4\"").arg(name).arg(control.Min).arg(control.Max).arg(value));
        return Changed(control, figure);
    case Control::Date: {
        const TypedDate date = ReadDateText(value);
        if (!date.Problem.isEmpty())
            throw Error(date.Problem);
        return Changed(control, date.IsBlank() ? Value() : Value(date.Date));
    }
    case Control::Text: return Changed(control, value);
    case Control::Person:
    case Control::Subject:
        // The box shows the code as if it had been typed. A code not found throws nothing:
        // ShowFound clears the choice and says so.
        static_cast<QLineEdit*>(editor)->setText(value);
        if (control.Type == Control::Person)
            FindPerson(control, 0, value, false);
        else
            FindSubject(control, 0, value, false);
        return;
    }
}

} // namespace pelorin
