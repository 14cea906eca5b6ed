/*
 * Expands a fixed table of subject kinds into the subjects taught in one year, and names the study
 * plans of the classes. Class ids run from 4 (ป.1) to 15 (ม.6); CurriculumOfClass and LevelOfClass
 * split an id into a stage and a class within it, and TermsOfCurriculum gives the terms of that
 * stage. SubjectsOfYear combines the three with the table to derive codes, names, credits and
 * hours. Nothing here changes shared state, so the functions can be called in any order.
 */
#include "school/Curriculum.h"

#include <QStringList>
#include <cmath>

namespace pelorin {
namespace {

// The core curriculum's learning areas, with hours a year in primary school and credits a term above it. The credits
// of a secondary curriculum meet the graduation requirements of the first rows of SysMConfig: 66 basic and 11
// additional credits below ม.4, 41 and 36 from it.
const SubjectKind Kinds[] = {
    {1, "ท", 1, 10, 1, 1, "ภาษาไทย", "Thai Language", 200, 160},
    {1, "ค", 2, 20, 1, 1, "คณิตศาสตร์", "Mathematics", 200, 160},
    {1, "ว", 3, 30, 1, 1, "วิทยาศาสตร์และเทคโนโลยี", "Science and Technology", 80, 120},
    {1, "ส", 4, 40, 1, 1, "สังคมศึกษา ศาสนาและวัฒนธรรม", "Social Studies, Religion and Culture", 80, 80},
    {1, "ส", 4, 41, 1, 2, "ประวัติศาสตร์", "History", 40, 40},
    {1, "พ", 5, 50, 1, 1, "สุขศึกษาและพลศึกษา", "Health and Physical Education", 80, 80},
    {1, "ศ", 6, 60, 1, 1, "ศิลปะ", "Arts", 80, 80},
    {1, "ง", 7, 70, 1, 1, "การงานอาชีพ", "Occupations", 40, 80},
    {1, "อ", 8, 81, 1, 1, "ภาษาอังกฤษ", "English", 40, 80},
    {1, "ส", 4, 40, 2, 1, "หน้าที่พลเมือง", "Civic Duties", 40},
    {1, "อ", 8, 81, 2, 1, "ภาษาอังกฤษเพื่อการสื่อสาร", "English for Communication", 40},
    {1, "ก", 9, 91, 9, 1, "แนะแนว", "Guidance", 40},
    {1, "ก", 9, 92, 9, 2, "ลูกเสือ-เนตรนารี", "Scouts and Girl Guides", 40},
    {1, "ก", 9, 93, 9, 3, "ชุมนุม", "Clubs", 30},
    {1, "ก", 9, 95, 9, 4, "กิจกรรมเพื่อสังคมและสาธารณประโยชน์", "Social and Public Service", 10},

    {2, "ท", 1, 10, 1, 1, "ภาษาไทย", "Thai Language", 1.5},
    {2, "ค", 2, 20, 1, 1, "คณิตศาสตร์", "Mathematics", 1.5},
    {2, "ว", 3, 30, 1, 1, "วิทยาศาสตร์และเทคโนโลยี", "Science and Technology", 1.5},
    {2, "ส", 4, 40, 1, 1, "สังคมศึกษา", "Social Studies", 1.5},
    {2, "ส", 4, 41, 1, 3, "ประวัติศาสตร์", "History", 0.5},
    {2, "พ", 5, 50, 1, 1, "สุขศึกษาและพลศึกษา", "Health and Physical Education", 1},
    {2, "ศ", 6, 60, 1, 1, "ศิลปะ", "Arts", 1},
    {2, "ง", 7, 70, 1, 1, "การงานอาชีพ", "Occupations", 1},
    {2, "อ", 8, 81, 1, 1, "ภาษาอังกฤษ", "English", 1.5},
    {2, "ค", 2, 20, 2, 1, "คณิตศาสตร์เพิ่มเติม", "Additional Mathematics", 1},
    {2, "อ", 8, 81, 2, 1, "ภาษาอังกฤษเพื่อการสื่อสาร", "English for Communication", 1},
    {2, "ก", 9, 91, 9, 1, "แนะแนว", "Guidance", 0},
    {2, "ก", 9, 92, 9, 3, "ลูกเสือ-เนตรนารี", "Scouts and Girl Guides", 0},
    {2, "ก", 9, 93, 9, 5, "ชุมนุม", "Clubs", 0},
    {2, "ก", 9, 95, 9, 7, "กิจกรรมเพื่อสังคมและสาธารณประโยชน์", "Social and Public Service", 0},

    {3, "ท", 1, 10, 1, 1, "ภาษาไทย", "Thai Language", 1},
    {3, "ค", 2, 20, 1, 1, "คณิตศาสตร์", "Mathematics", 1},
    {3, "ว", 3, 30, 1, 1, "วิทยาศาสตร์และเทคโนโลยี", "Science and Technology", 1},
    {3, "ส", 4, 40, 1, 1, "สังคมศึกษา", "Social Studies", 1},
    {3, "ส", 4, 41, 1, 3, "ประวัติศาสตร์", "History", 0.5},
    {3, "พ", 5, 50, 1, 1, "สุขศึกษาและพลศึกษา", "Health and Physical Education", 0.5},
    {3, "ศ", 6, 60, 1, 1, "ศิลปะ", "Arts", 0.5},
    {3, "ง", 7, 70, 1, 1, "การงานอาชีพ", "Occupations", 0.5},
    {3, "อ", 8, 81, 1, 1, "ภาษาอังกฤษ", "English", 1},
    {3, "ค", 2, 20, 2, 1, "คณิตศาสตร์เพิ่มเติม", "Additional Mathematics", 2, 0, 1},
    {3, "ว", 3, 30, 2, 21, "ฟิสิกส์", "Physics", 1.5, 0, 1},
    {3, "ว", 3, 30, 2, 41, "เคมี", "Chemistry", 1.5, 0, 1},
    {3, "ว", 3, 30, 2, 61, "ชีววิทยา", "Biology", 1, 0, 1},
    {3, "ค", 2, 20, 2, 11, "คณิตศาสตร์เพิ่มเติม", "Additional Mathematics", 2, 0, 2},
    {3, "อ", 8, 81, 2, 1, "การอ่านและการเขียนภาษาอังกฤษ", "English Reading and Writing", 2, 0, 2},
    {3, "อ", 8, 81, 2, 21, "การฟังและการพูดภาษาอังกฤษ", "English Listening and Speaking", 1, 0, 2},
    {3, "จ", 8, 82, 2, 1, "ภาษาจีน", "Chinese", 1, 0, 2},
    {3, "ก", 9, 91, 9, 1, "แนะแนว", "Guidance", 0},
    {3, "ก", 9, 93, 9, 3, "ชุมนุม", "Clubs", 0},
    {3, "ก", 9, 95, 9, 5, "กิจกรรมเพื่อสังคมและสาธารณประโยชน์", "Social and Public Service", 0},
};

// Hours a term of the secondary activities, in the order of the table.
double ActivityHours(int subArea)
{
    // Activities have a weight of 0 in the secondary rows, so their hours can't be derived from
    // credits and come from here.
    return subArea == 95 ? 10 : 20;
}

// Indexed by class id less 4, so the order must stay that of the ids.
const char* const ClassShortNames[] = {"ป.1", "ป.2", "ป.3", "ป.4", "ป.5", "ป.6",
                                       "ม.1", "ม.2", "ม.3", "ม.4", "ม.5", "ม.6"};

} // namespace

// Ids up to 9 are primary school, 10 to 12 lower secondary and 13 upwards upper secondary. The
// range is not checked.
int CurriculumOfClass(int classId)
{
    return classId <= 9 ? 1 : classId <= 12 ? 2 : 3;
}

// Counts from 1 again in each stage: 4 gives 1 and 9 gives 6, while 10 and 13 both give 1.
int LevelOfClass(int classId)
{
    return classId <= 9 ? classId - 3 : classId <= 12 ? classId - 9 : classId - 12;
}

// Term 0 stands for a whole year, as primary subjects are not split into terms; SubjectsOfYear and
// PlanName both rely on it.
std::vector<int> TermsOfCurriculum(int curriculum)
{
    return curriculum == 1 ? std::vector{0} : std::vector{1, 2};
}

// The year is only stored in each subject and does not affect which ones are made: any year gives
// the same 300, ordered by class, then term, then table row. Upper secondary classes get the rows
// of both majors, so a caller that wants one major has to choose by the kind.
std::vector<Subject> SubjectsOfYear(int year)
{
    std::vector<Subject> subjects;
    for (int classId = 4; classId <= 15; ++classId) {
        const int curriculum = CurriculumOfClass(classId), level = LevelOfClass(classId);
        for (const int term : TermsOfCurriculum(curriculum)) {
            for (const SubjectKind& kind : Kinds) {
                if (kind.Curriculum != curriculum)
                    continue;
                // Kind points into the static table, so it stays valid however the subjects are
                // moved or copied.
                Subject subject{.Kind = &kind, .Year = year, .Level = level, .Term = term};
                // The second term takes the number after the first: Thai in ม.1 is ท21101, then
                // ท21102. Secondary rows that share a letter and a type therefore need numbers at
                // least two apart, or one row's second term would take the code of another's
                // first. Term 0 adds nothing.
                const int sequence = kind.Sequence + std::max(term - 1, 0);
                // ท21101: the area's letter, the stage, the class within it, the type and the number.
                subject.Code = QString("%1%2%3%4%5")
                                   .arg(QString::fromUtf8(kind.Letter))
                                   .arg(curriculum)
                                   .arg(level)
                                   .arg(kind.Type)
                                   .arg(sequence, 2, 10, QChar('0'));
                subject.Name = QString::fromUtf8(kind.Name);
                subject.NameEng = QString::fromUtf8(kind.NameEng);
                if (curriculum == 1) {
                    // Classes 4 to 6 of primary school use the upper figure where the row has one:
                    // Thai falls from 200 hours to 160, while Guidance, without one, keeps 40.
                    subject.Hours = level > 3 && kind.UpperWeight > 0 ? kind.UpperWeight : kind.Weight;
                    // A school year counts as 40 weeks, so 200 hours are 5 a week.
                    subject.WeekHours = subject.Hours / 40;
                } else {
                    // Secondary subjects are numbered through the six terms of their curriculum.
                    if (kind.Type != 9) {
                        // Runs from 1 to 6: the second class's first term gives (2 - 1) * 2 + 1 =
                        // 3.
                        const int number = (level - 1) * 2 + term;
                        subject.Name += QString(" %1").arg(number);
                        subject.NameEng += QString(" %1").arg(number);
                        // Activities and primary subjects never get here and keep the default
                        // credits. The basic rows of lower secondary add up to 11 credits a term,
                        // which over six terms makes the 66 required, so changing one weight
                        // upsets that sum.
                        subject.Credits = kind.Weight;
                    }
                    // One credit is 40 hours a term: 1.5 credits give 60 hours, and over the 20
                    // weeks of a term 3 hours a week. An activity of 20 hours comes to 1 a week.
                    subject.Hours = kind.Type == 9 ? ActivityHours(kind.SubArea) : kind.Weight * 40;
                    subject.WeekHours = subject.Hours / 20;
                }
                subjects.push_back(std::move(subject));
            }
        }
    }
    return subjects;
}

// Needs a class id from 4 to 15, since the name is looked up without a check. Class 13, term 1,
// major 1 gives "ม.4 วิทย์-คณิต ภาคเรียนที่ 1".
QString PlanName(int classId, int term, int major)
{
    QString name = QString::fromUtf8(ClassShortNames[classId - 4]);
    // Any major other than 1 or 2 adds nothing, which leaves the names of classes without majors
    // plain.
    if (major == 1)
        name += " วิทย์-คณิต";
    else if (major == 2)
        name += " อังกฤษ-คณิต";
    // A whole-year plan, term 0, carries no term in its name.
    if (term > 0)
        name += QString(" ภาคเรียนที่ %1").arg(term);
    return name;
}

} // namespace pelorin
