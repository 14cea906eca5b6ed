#pragma once

#include "reports/framework/Params.h"

namespace pelorin {

/// The controls a parameter frame is declared with, each in its panel ("" for none) under its object name.
namespace Param {

/// A radio button; the buttons of one panel are one group.
Control Radio(QString panel, QString name, QString caption, bool on = false);
Control Check(QString panel, QString name, QString caption, bool on = false, QString hint = {});
/// A year, starting at the data module's academic year.
Control Year(QString panel, QString name, QString caption);
/// A whole number from `min` to `max`, starting at `start`.
Control Number(QString panel, QString name, QString caption, int start, int min, int max);
/// A list of a lookup table's active rows, starting at its first row.
Control List(QString panel, QString name, QString caption, const ListSource& source);
/// A list of fixed texts, starting at the one of index `start`; the value is the index chosen.
Control Choice(QString panel, QString name, QString caption, QStringList items, int start = 0);
/// A date typed day first, starting at `start` (Today or PermitDate).
Control Date(QString panel, QString name, QString caption, Start start = Start::Today);
/// A text typed as it stands.
Control Text(QString panel, QString name, QString caption);
/// A student's (type 0) or teacher's (type 1) code, with its name and a find button; no one chosen is -1.
Control Person(QString panel, QString name, QString caption, int personType = 0);
/// A subject's code, searched in the year of `yearControl` and the curriculum of `curriculumControl` (a list of
/// classes, whose CurriculumID is kept, or a list of curricula); no subject chosen is -1.
Control Subject(QString panel, QString name, QString caption, QString yearControl, QString curriculumControl);

} // namespace Param

using Controls = std::vector<Control>;

/// The controls of one group followed by those of another.
Controls operator+(Controls first, const Controls& then);

} // namespace pelorin
