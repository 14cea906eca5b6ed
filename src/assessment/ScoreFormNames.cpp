#include "assessment/ScoreFormNames.h"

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

QString SafeFileName(QString name)
{
    // Forbidden on one system or another: separators, drive colons, wildcards, quotes, pipes and control codes.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = '-';
    // Nor may a name be "." or "..", nor end in a dot or a blank, which one system drops.
    while (name.endsWith('.') || name.endsWith(' '))
        name.chop(1);
    return name.isEmpty() ? QString("-") : name;
}

QString FormFileName(const FormNaming& naming)
{
    const QString group = naming.ByGroup ? naming.StudyGroupName : naming.ClassName + "." + naming.RoomName;
    return SafeFileName(naming.SubjectCode + "." + QString::number(naming.CurriculumID) + "_" + group + "(" +
                        naming.Teacher + ").xls");
}

} // namespace pelorin
