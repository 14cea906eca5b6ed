#pragma once

#include "core/frames/NamedLists.h"
#include "platform/data/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace pelorin {

class Connection;

struct ParamsFrame;

/// What the user has chosen on a parameter frame: a value per control, by its object name (1 or 0 for a radio
/// button or check box, the id for a list, -1 for no person or subject), and the facts the frame found on the way,
/// under names of their own ("EditClass.CurriculumID", "ArtSchool"). Reports are handed a value made from it.
///
/// The choices know their frame's names: reading or setting any other throws Error naming it, so that a misspelt
/// name fails where it is read instead of reading 0.
class ParamChoices {
public:
    explicit ParamChoices(const ParamsFrame& frame);

    /// NULL for a name of the frame that holds nothing yet.
    const Value& operator[](const QString& name) const;
    bool On(const QString& name) const { return (*this)[name].AsInt() != 0; }
    int Int(const QString& name) const { return (*this)[name].AsInt(); }
    QString Text(const QString& name) const { return (*this)[name].AsString(); }
    void Set(const QString& name, Value value);
    /// Whether the frame has a control or fact of this name.
    bool Has(const QString& name) const { return Known_.contains(name); }

    bool Enabled(const QString& name) const { return !Disabled_.contains(name); }
    void Enable(const QString& name, bool enabled);

private:
    void Check(const QString& name) const;

    std::set<QString> Known_;
    std::map<QString, Value> Values_;
    std::set<QString> Disabled_;
};

/// The lists that the frames choose from: the active rows of a lookup table, in the order of their ids.
struct ListSource {
    NamedList List;
    /// Further columns of a row, kept in the choices as "Control.Column" when it is chosen.
    QStringList Kept = {};
    /// Every row of the table, for a table without an active flag (the saved print layouts).
    bool AllRows = false;
};

namespace Lists {
inline const ListSource Term{Named::Term};
inline const ListSource Room{Named::Room};
inline const ListSource Curriculum{Named::Curriculum};
inline const ListSource Class{Named::Class, {"CurriculumID"}};
inline const ListSource Major{Named::Major};
inline const ListSource StudyGroup{Named::StudyGroup};
} // namespace Lists

/// Where a control's first value comes from when the frame is shown.
enum class Start {
    /// The control's Default, as designed.
    Design,
    /// The first row of its list (Last: the last); no row gives 0, which shows nothing.
    First,
    Last,
    /// The data module's academic year.
    AcademicYear,
    Today,
    /// The graduation approval date of the data module.
    PermitDate,
};

/// One control of a parameter frame. Controls of one panel are drawn together, and its radio buttons are one group.
struct Control {
    enum Kind {
        Radio,
        Check,
        /// A year, Buddhist era.
        Year,
        /// A whole number within Min and Max.
        Number,
        List,
        Date,
        Text,
        /// A student's or teacher's code, its name and a find button; the value is the PersonID, or -1.
        Person,
        /// A subject's code of the year and curriculum that the frame names; the value is the SubjectID, or -1.
        Subject,
    };

    Kind Type;
    QString Name;
    /// The text of a radio button or check box; the label before any other control.
    QString Caption;
    QString Panel = {};
    Value Default = {};
    pelorin::Start Start = pelorin::Start::Design;
    /// A list's rows.
    const ListSource* Source = nullptr;
    /// A list of fixed texts in place of a table's rows; its value is the index of the text chosen.
    QStringList Items = {};
    /// A person picker's type (0 students, 1 teachers).
    int PersonType = 0;
    /// A subject picker's year control and the control whose curriculum it searches in (a list of classes, whose
    /// CurriculumID is kept, or a list of curricula).
    QString YearControl = {};
    QString CurriculumControl = {};
    QString Hint = {};
    /// A number's range.
    int Min = 0, Max = 0;
    /// A list whose every choice forgets this subject, since the subject was found in the list's curriculum.
    QString ClearedBy = {};
    /// A line of text over the control, naming what the buttons under it share (an orientation over its papers).
    QString Above = {};
};

/// Controls that are enabled exactly while `When` holds; their labels follow them.
struct Enabling {
    QStringList Controls;
    std::function<bool(const ParamChoices&)> When;
};

/// What using a control does to the other choices (choosing a term selects the up-to range, say).
struct Reaction {
    QString Control;
    std::function<void(ParamChoices&, Connection&)> Run;
};

/// A parameter frame: its controls and how they hang together. One builder makes the widgets of every frame.
struct ParamsFrame {
    QString Name;
    std::vector<Control> Controls;
    /// Titles of the panels that have one.
    std::map<QString, QString> PanelCaptions = {};
    std::vector<Enabling> Enablings = {};
    std::vector<Reaction> Reactions = {};
    /// Runs once when the frame is shown, after the defaults.
    std::function<void(ParamChoices&, Connection&)> Shown = {};
    /// The forms that the frame's reports print, by name, in the order of the frame's variant index; none for a
    /// frame whose reports print one form, which has the name "".
    QStringList Forms = {};
    /// The form that the choices select, one of Forms; the first when not given. Most frames choose it by which
    /// of their choices are on (FormBy).
    std::function<QString(const ParamChoices&)> Form = {};
    /// The names of the facts that Shown or the reactions keep beside the controls' values.
    QStringList Facts = {};
    /// The control that has the focus when the frame is shown; when not given, the first year, else the first
    /// control.
    QString Focus = {};

    /// Every name the choices of this frame hold: the controls, the columns kept from a list's row
    /// ("EditClass.CurriculumID"), a person's code ("EditPerson.Code") and the facts.
    QStringList Names() const;
};

/// A row of a frame's table of forms: the form printed when every one of the named choices is on.
struct FormWhen {
    QStringList On;
    QString Form;
};

/// Chooses a frame's form by a table: the form of the first row whose choices are all on, the last row naming none.
std::function<QString(const ParamChoices&)> FormBy(std::vector<FormWhen> rows);

} // namespace pelorin
