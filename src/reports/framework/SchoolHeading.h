#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pelorin {

class Connection;
struct Band;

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

/// The caption of the school's educational service area on the official forms.
inline const QString AreaOffice = u"สำนักงานเขตพื้นที่การศึกษา"_qs;
/// Whether the school wrote the office's whole name out as its area (ending it in a blank), to stand in place of the
/// caption.
bool AreaWrittenOut(const QString& area);
/// What follows the caption on a form that prints the caption itself: the stored area, less the caption where the
/// area already begins with it, so that no form reads the caption twice.
QString AreaAfterCaption(const QString& area);
/// The area as one line: as stored where it is written out or already begins with the caption, else the caption and
/// the area `between` apart; nothing for no area ("" or "-"). Every form that prints the area follows this rule.
QString AreaLine(const QString& area, const QString& between = {});

/// The school's own picture (ComMSchool.Picture), decoded; null for none. One that does not decode leaves its place
/// empty, and the report says so (ReportNotes), as it says a state emblem that does not read.
QImage SchoolPicture(const QByteArray& bytes);

/// The emblem at a document's head: the school's own picture (ComMSchool.Picture) where the registrar chose it and
/// the school has one, else the state emblem. A school picture that does not read leaves the place empty, as a
/// missing state emblem does, and is said so.
struct HeadEmblem {
    QImage Picture;
    bool SchoolsOwn = false;
};
HeadEmblem ChooseEmblem(bool schoolsOwn, const QByteArray& schoolPicture);

/// Shows the emblem in the place that a form draws for it: the state emblem's item `stateItem` or the school's
/// `schoolItem`, the other hidden.
void ShowEmblem(Band& band, const HeadEmblem& emblem, const QString& stateItem = u"Garuda"_qs,
                const QString& schoolItem = u"SchoolEmblem"_qs);

} // namespace pelorin
