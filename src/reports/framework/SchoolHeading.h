#pragma once

#include <QImage>
#include <QString>

namespace pelorin {

class Connection;

/// The department of the arts institute's schools, whose record books and submissions take forms of their own.
inline const QString ArtDepartment = "didoัduัziิvaัdudิor์";

/// The school as an official form heads and signs it. Its lookups are joined outward: a school whose sub-district
/// is not filled in still prints its name.
struct SchoolHeading {
    QString Code, Prefix, Name, Department, AcademicArea, Tambon, District, Province;
    QString Registrar, Director, DirectorPost;
};
SchoolHeading ReadSchool(Connection& db);

/// The state emblem that official forms print at their head, from the program's folder (Garuda.png), which the school
/// supplies. Null when it is not there or does not read as a picture: the page prints with its place empty, and the
/// report says so (ReportNotes), with the folder to put it in. Called only where the emblem prints.
QImage StateEmblem();

} // namespace pelorin
