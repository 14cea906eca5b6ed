/*
 * Prints who teaches what in a term, either the subjects under each teacher or the teachers under
 * each subject, for one chosen key or for all. The readers turn the choices of the two parameter
 * frames into TeachParams, and TeachByTeacher and TeachBySubject pass these on to TeachList with a
 * flag. The flag settles the columns, the group header, the sort order and whether Key means a
 * person or a subject. The pairs therefore belong together: ReadTeacherParams with TeachByTeacher,
 * ReadSubjectParams with TeachBySubject. Both lists draw their rows from Assignments.
 */
#include "reports/lists/TeachLists.h"

#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {
namespace {

/// The assignments of the term, a row for each teacher at each of the three places; one chosen teacher or
/// subject keeps only its rows. The first place gives a row even without a teacher, the second and third only when
/// they name one; a teacher whose person record is gone prints without a name.
Records Assignments(const TeachParams& params, bool byTeacher, const QString& order, Connection& db)
{
    // PersonID must stay first, since the first entry is the one that keeps rows without a
    // teacher. An assignment with the teachers 7 and 9 and no third gives two rows, 7 from the
    // first select and 9 from the second; one with no teacher at all gives a single row from the
    // first.
    const QString teachers[] = {"PersonID", "Person2ID", "Person3ID"};
    QStringList selects;
    for (const QString& teacher : teachers) {
        QString select =
            // Named outright: a union is ordered by the names of its columns.
            "SELECT RegTTeach.ClassID AS ClassID, RegTTeach.RoomID AS RoomID, RegMSubject.SubjectCode AS SubjectCode, "
            "RegMSubject.SubjectName AS SubjectName, RegBRoom.RoomName AS RoomName, "
            "RegBStudyGroup.StudyGroupName AS StudyGroupName, RegBClass.ClassSName AS ClassSName, "
            "ComMPerson.PersonCode AS PersonCode, ComMPerson.FirstName AS FirstName, ComMPerson.LastName AS LastName "
            "FROM ((((RegTTeach INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTeach.SubjectID) "
            "LEFT JOIN ComMPerson ON ComMPerson.PersonID = RegTTeach." +
            teacher +
            ") LEFT JOIN RegBClass ON RegBClass.ClassID = RegTTeach.ClassID) "
            "LEFT JOIN RegBRoom ON RegBRoom.RoomID = RegTTeach.RoomID) "
            "LEFT JOIN RegBStudyGroup ON RegBStudyGroup.StudyGroupID = RegTTeach.StudyGroupID "
            "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.TermID = :TermID";
        if (teacher != teachers[0])
            select += " AND RegTTeach." + teacher + " IS NOT NULL";
        // For a teacher, each select tests its own place, so somebody who is only the second
        // teacher is still found, by the second select. For a subject, the test is the same in all
        // three, and every teacher of it is kept.
        if (!params.All)
            select += byTeacher ? " AND RegTTeach." + teacher + " = :Key" : " AND RegTTeach.SubjectID = :Key";
        selects << select;
    }
    // A union is ordered as a table of its own: PostgreSQL takes no collation on a union's own columns.
    return db.Select("SELECT * FROM (" + selects.join(" UNION ALL ") + ") AS Teach ORDER BY " + order,
                     {{"AcademicYear", params.AcademicYear}, {"TermID", params.TermID}, {"Key", params.Key}});
}

// A TermID of 0 stands for no term to name, and the title then gives the year alone.
QString TermTitle(const TeachParams& params, Connection& db)
{
    const QString term =
        params.TermID != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID) : QString();
    return term + "   ปีการศึกษา " + QString::number(params.AcademicYear);
}

// An empty field still brings its separator: the values A, empty and B give A and B with four
// spaces between them.
QString Joined(const Record& row, std::initializer_list<const char*> fields)
{
    QStringList parts;
    for (const char* field : fields)
        parts << row[field].AsString();
    return parts.join("  ");
}

// Closes the table of both lists. Its 84 mm bring each to 190 mm: 28 + 78 + 84 by teacher, 16 + 90
// + 84 by subject.
const Column Placement[] = {
    {"ระดับชั้น", 24_mm, "ClassSName", Qt::AlignHCenter},
    {"ห้อง", 20_mm, "RoomName", Qt::AlignHCenter},
    {"กลุ่มเรียน", 40_mm, "StudyGroupName", Qt::AlignHCenter},
};

Pages TeachList(const TeachParams& params, bool byTeacher, Connection& db)
{
    std::vector<Column> columns;
    if (byTeacher)
        columns = {{"รหัสวิชา", 28_mm, "SubjectCode", Qt::AlignHCenter}, {"ชื่อวิชา", 78_mm, "SubjectName"}};
    else
        columns = {{"ลำดับ", 16_mm, RowNumber, Qt::AlignHCenter}, {"ชื่อ - สกุล", 90_mm, [](const Record& r) {
                                                                      return Joined(r, {"FirstName", "LastName"});
                                                                  }}};
    columns.insert(columns.end(), std::begin(Placement), std::end(Placement));
    // The two lambdas have different types, so each is wrapped in a TextSource to give the
    // conditional one common type.
    const TextSource header = byTeacher ? TextSource([](const Printing& p) {
        return Joined(p.Row(), {"PersonCode", "FirstName", "LastName"});
    })
                                        : TextSource([](const Printing& p) {
                                              return Joined(p.Row(), {"SubjectCode", "SubjectName"});
                                          });
    Report report = SchoolList(
        db,
        {.Columns = columns,
         .Headings = {{byTeacher ? "รายชื่อรายวิชาที่สอน" : "รายชื่อผู้สอนประจำวิชา", 20}, {TermTitle(params, db), 18, false}},
         .Groups = {{byTeacher ? "PersonCode" : "SubjectCode", header, "รวมจำนวนรายวิชาที่สอน", "รายวิชา"}}});
    // The order begins with the group's key, which keeps the rows of one teacher or subject
    // together. The names stand without a table because they refer to the columns of the union, so
    // a new sort column must also be selected there under that name.
    return Prepare(report, Assignments(params, byTeacher,
                                       byTeacher ? "PersonCode COLLATE Thai, SubjectCode COLLATE Thai, ClassID, RoomID"
                                                 : "SubjectCode COLLATE Thai, ClassID, RoomID",
                                       db));
}

} // namespace

Pages TeachByTeacher(const TeachParams& params, Connection& db)
{
    return TeachList(params, true, db);
}

Pages TeachBySubject(const TeachParams& params, Connection& db)
{
    return TeachList(params, false, db);
}

const ParamsFrame& ParamsTeacherYearTerm()
{
    // The lambda runs once, on the first call, which allows the focus to be set after the frame is
    // built; later calls return the same frame.
    static const ParamsFrame frame = [] {
        ParamsFrame frame{"TFrameParamsTeacherYearTerm",
                          {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
                           Param::Radio("PanelSelect", "EditPrintAll", "พิมพ์ทั้งหมด"),
                           Param::Year("PanelClassRoom", "EditYear", "ปี"),
                           Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
                           Param::Person("PanelPerson", "EditPerson", "รหัสอาจารย์", 1)},
                          {{"PanelClassRoom", "กำหนดข้อมูลการพิมพ์"}, {"PanelPerson", "กำหนดข้อมูลรายบุคคล"}},
                          // Printing for everybody keeps the chosen teacher; the report follows the radio button.
                          {{{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }}}};
        frame.Focus = "EditPerson";
        return frame;
    }();
    return frame;
}

const ParamsFrame& ParamsSubjectYearTerm()
{
    static const ParamsFrame frame = [] {
        // The subject is picked within the chosen year and curriculum, so a change of curriculum
        // clears it rather than leave a subject of the former one. The curriculum serves this
        // choice alone: ReadSubjectParams does not read it, and the report filters by the subject.
        Control subject = Param::Subject("PanelSubject", "EditSubject", "รหัสวิชาเรียน", "EditYear", "EditCurriculum");
        subject.ClearedBy = "EditCurriculum";
        return ParamsFrame{
            "TFrameParamsSubjectYearTerm",
            {Param::Radio("PanelSelect", "EditPrintSubject", "พิมพ์รายวิชา", true),
             Param::Radio("PanelSelect", "EditPrintAll", "พิมพ์ทั้งหมด"), Param::Year("PanelClassRoom", "EditYear", "ปี"),
             Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
             Param::List("PanelSubject", "EditCurriculum", "หลักสูตร", Lists::Curriculum), subject},
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelSubject", "กำหนดข้อมูลรายวิชา"}},
            {{{"EditCurriculum", "EditSubject"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }}}};
    }();
    return frame;
}

// The values are given by position and must keep the order of TeachParams: year, term, all, key.
// With no person chosen the key is -1, which Assignments uses in its filter unless everybody is
// printed.
TeachParams ReadTeacherParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm"), c.On("EditPrintAll"),
            c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson")};
}

// Here the key is the subject's ID, which Assignments compares with RegTTeach.SubjectID; -1 again
// stands for no choice.
TeachParams ReadSubjectParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm"), c.On("EditPrintAll"),
            c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject")};
}

} // namespace pelorin
