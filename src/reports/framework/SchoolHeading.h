#pragma once

#include <QImage>
#include <QString>

namespace pelorin {

class Connection;

/// The school as an official form heads and signs it. Its lookups are joined outward: a school whose sub-district
/// is not filled in still prints its name.
struct SchoolHeading {
    QString Code, Prefix, Name, Department, AcademicArea, Tambon, District, Province;
    QString Registrar, Director, DirectorPost;
};
SchoolHeading ReadSchool(Connection& db);

/// The state emblem that official forms print at their head, from the program's folder (Garuda.png); null when the
/// school has not put it there.
QImage StateEmblem();

} // namespace pelorin
