#pragma once

#include <QString>

namespace pelorin {

/// The texts by which a teaching group is named in a score form's title and file name.
struct FormNaming {
    QString SubjectCode;
    QString SubjectName;
    int CurriculumID = 0;
    bool ByGroup = false;
    QString StudyGroupName;
    QString ClassName;
    QString RoomName;
    /// The school's separator between a class and its room ("ป.1/2").
    QString Spliter;
    int Year = 0;
    QString TermName;
    QString Teacher;
    /// Whether the form is one of all the groups of a term; their titles put a blank after "ชั้น".
    bool AllGroups = false;
};

/// The title after "ผลการประเมินวิชา ": subject, group, year, the term for a curriculum above the first, teacher.
QString FormTitle(const FormNaming& naming);

/// The word that ends a score form's file name, so that it is not taken for a results workbook of the same group
/// in the same folder.
constexpr const char* FormKindWord = "คะแนน";

/// "ท11101.1_ป.1.2(ครูเอ สกุล) คะแนน.xls", or the study group's name in place of class and room. The texts come from the
/// database, so what a file name cannot hold, a folder separator above all, becomes "-": the name stays one file
/// in the folder it was meant for.
QString FormFileName(const FormNaming& naming);

} // namespace pelorin
