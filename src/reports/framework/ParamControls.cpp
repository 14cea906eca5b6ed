/*
 * Builds the Control records that a parameter frame is declared with. Each builder takes the panel
 * first but fills the record by position as kind, name, caption, panel, start value and start
 * rule; fields that only some kinds need are set by name afterwards. The groups so built are
 * joined with operator+.
 */
#include "reports/framework/ParamControls.h"

namespace pelorin {
namespace Param {

Control Radio(QString panel, QString name, QString caption, bool on)
{
    return {Control::Radio, std::move(name), std::move(caption), std::move(panel), on ? 1 : 0};
}

Control Check(QString panel, QString name, QString caption, bool on, QString hint)
{
    Control check{Control::Check, std::move(name), std::move(caption), std::move(panel), on ? 1 : 0};
    check.Hint = std::move(hint);
    return check;
}

Control Year(QString panel, QString name, QString caption)
{
    // The empty braces hold the place of the start value, so that the start rule lands in the
    // field after it.
    return {Control::Year, std::move(name), std::move(caption), std::move(panel), {}, Start::AcademicYear};
}

Control Number(QString panel, QString name, QString caption, int start, int min, int max)
{
    // The start is stored unclamped: the caller keeps it between `min` and `max`.
    Control number{Control::Number, std::move(name), std::move(caption), std::move(panel), start};
    number.Min = min;
    number.Max = max;
    return number;
}

Control List(QString panel, QString name, QString caption, const ListSource& source)
{
    Control list{Control::List, std::move(name), std::move(caption), std::move(panel), {}, Start::First};
    // Only the address is kept, so `source` must outlive the control.
    list.Source = &source;
    return list;
}

Control Choice(QString panel, QString name, QString caption, QStringList items, int start)
{
    // The same kind as List, but with its own Items and no Source; of three texts, a `start` of 2
    // chooses the last.
    Control choice{Control::List, std::move(name), std::move(caption), std::move(panel), start};
    choice.Items = std::move(items);
    return choice;
}

Control Date(QString panel, QString name, QString caption, Start start)
{
    return {Control::Date, std::move(name), std::move(caption), std::move(panel), {}, start};
}

Control Text(QString panel, QString name, QString caption)
{
    return {Control::Text, std::move(name), std::move(caption), std::move(panel)};
}

Control Person(QString panel, QString name, QString caption, int personType)
{
    Control person{Control::Person, std::move(name), std::move(caption), std::move(panel), -1};
    person.PersonType = personType;
    return person;
}

Control Subject(QString panel, QString name, QString caption, QString yearControl, QString curriculumControl)
{
    Control subject{Control::Subject, std::move(name), std::move(caption), std::move(panel), -1};
    // These are the names of other controls, not their values, so they must match the names those
    // are declared with.
    subject.YearControl = std::move(yearControl);
    subject.CurriculumControl = std::move(curriculumControl);
    return subject;
}

} // namespace Param

Controls operator+(Controls first, const Controls& then)
{
    // `first` is a copy, so extending it leaves the caller's list unchanged.
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace pelorin
