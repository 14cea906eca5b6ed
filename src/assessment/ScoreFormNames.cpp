/*
 * Composes the title and the file name of a score form from the same naming texts, each choosing
 * between study group and class with room.
 */
#include "assessment/ScoreFormNames.h"

#include "platform/base/Files.h"

namespace pelorin {

QString FormTitle(const FormNaming& naming)
{
    QString title = naming.SubjectCode + ": " + naming.SubjectName;
    if (naming.ByGroup)
        title += "  กลุ่มเรียน " + naming.StudyGroupName;
    else
        title += (naming.AllGroups ? "  ชั้น " : "  ชั้น") + naming.ClassName + naming.Spliter + naming.RoomName;
    title += "  ปีการศึกษา " + QString::number(naming.Year);
    if (naming.CurriculumID > 1)
        title += "  " + naming.TermName;
    return title + " (" + naming.Teacher + ")";
}

QString FormFileName(const FormNaming& naming)
{
    // Class and room are joined by a dot here, not by Spliter: "ป.1" and "2" give "ป.1.2".
    const QString group = naming.ByGroup ? naming.StudyGroupName : naming.ClassName + "." + naming.RoomName;
    return SafeFileName(naming.SubjectCode + "." + QString::number(naming.CurriculumID) + "_" + group + "(" +
                        naming.Teacher + ") " + FormKindWord + ".xls");
}

} // namespace pelorin
