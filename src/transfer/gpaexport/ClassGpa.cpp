/*
 * Builds the fixed-width export of one class: a line for each student with the GPA, the standing
 * in the class, the major and the GPAs of eight areas. PreparePR must run first: it fills the
 * table from GPA to standing that ExportDepartment takes and reads through PrOf. The queries share
 * one condition, ApprovedOrTerm5, and its values, so that class size, ties and exported lines
 * follow the same choice of students. Run carries that choice, the database, the progress bar and
 * the lines up to SaveFile.
 */
#include "platform/data/Connection.h"
#include "reports/framework/AreaGpa.h"
#include "transfer/gpaexport/Run.h"
#include "transfer/gpaexport/TextFile.h"

namespace pelorin::gpa {

QString PrTable::Find(double gpa) const
{
    for (const auto& [key, text] : Entries_)
        if (key == gpa)
            return text;
    return "0000";
}

// The percentage of the class below a GPA, half of those who tie on it counted as below: in a
// class of 40 with 12 below and 4 ties, 100 / 40 * (2 + 12) gives "35.00".
QString PrText(double classSize, double below, double ties)
{
    if (classSize <= 0)
        return "00.00";
    const double pr = 100 / classSize * (ties * 0.5 + below);
    // Eleven decimals take away the floating point's dust (35 that is 34.999...), then two are kept, cut.
    QString text = QString::number(pr, 'f', 11);
    // At least two digits stand before the point: 7.5 becomes "07.50000000000", and without its
    // last nine characters "07.50".
    if (text.indexOf('.') < 2)
        text.prepend(QString(2 - text.indexOf('.'), '0'));
    text.chop(9);
    return text;
}

QString PrOf(const PrTable& table, const QString& gpa)
{
    bool number = false;
    const double key = gpa.toDouble(&number);
    return number ? table.Find(key) : QString("00.00");
}

namespace {

// Five terms take every active member of the class; six only those approved on the chosen date.
const char ApprovedOrTerm5[] = "(e.PermitDate = :PermitDate OR 1 = :Term5)";

// The values that the condition above and the choice of the class need. With Term5 at 0, a student
// without an education row is not taken, as a NULL PermitDate equals no date.
NamedValues PermitValues(const ExportChoice& choice)
{
    return {{"AcademicYear", choice.AcademicYear},
            {"ClassID", choice.ClassID},
            {"PermitDate", choice.PermitDate},
            {"Term5", choice.Term5 ? 1 : 0}};
}

} // namespace

// The optional tables are outer joins, so a student without a major or parents' names still has a
// row. Education is joined on the person and the curriculum together, so that date and major are
// those of the curriculum whose GPA is exported. Equal GPAs are ordered by the student's code.
QString ClassGpaSql()
{
    return QString(
               "SELECT g.PersonID, g.GPA, g.CreditTrue, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, p.PID, "
               "n.GenderName, e.MajorID, e.PermitDate, m.MajorName, p.BirthDate, s.FatherFirstName, "
               "s.MotherFirstName, s.FatherPID, s.FatherLastName, s.MotherPID, s.MotherLastName "
               "FROM VRegGPAPerson g JOIN ComMPerson p ON p.PersonID = g.PersonID "
               "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
               "LEFT JOIN ComBGender n ON n.GenderID = p.GenderID "
               "LEFT JOIN RegMStudent s ON s.PersonID = g.PersonID "
               "LEFT JOIN RegTEducation e ON e.PersonID = g.PersonID AND e.CurriculumID = g.CurriculumID "
               "LEFT JOIN RegBMajor m ON m.MajorID = e.MajorID "
               "WHERE g.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear "
               "AND ClassID = :ClassID AND ActiveStatus = 1) AND g.CurriculumID = :CurriculumID AND %1 "
               "ORDER BY g.GPA DESC, p.PersonCode")
        .arg(ApprovedOrTerm5);
}

NamedValues ClassGpaValues(const ExportChoice& choice)
{
    return PermitValues(choice) + NamedValues{{"CurriculumID", choice.ClassCurriculumID}};
}

// The counterpart of ClassGpaSql: the same class, condition and values, but the students for whom
// the view holds no GPA of the curriculum. That query does not return them, so they are reported
// here with the reason.
void LeaveOutWithoutGpa(Run& run)
{
    const Records students = run.Db().Select(
        QString("SELECT p.PersonCode, p.FirstName, p.LastName FROM RegTClassRoom c "
                "JOIN ComMPerson p ON p.PersonID = c.PersonID "
                "LEFT JOIN RegTEducation e ON e.PersonID = c.PersonID AND e.CurriculumID = :CurriculumID "
                "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.ActiveStatus = 1 AND %1 "
                "AND NOT EXISTS (SELECT 1 FROM VRegGPAPerson g WHERE g.PersonID = c.PersonID "
                "AND g.CurriculumID = :CurriculumID) "
                "ORDER BY p.PersonCode")
            .arg(ApprovedOrTerm5),
        ClassGpaValues(run.Choice));
    for (const Record& student : students)
        run.LeaveOut(student, "ไม่มีผลการเรียนเฉลี่ยของหลักสูตรนี้");
}

PrTable PreparePR(Run& run)
{
    const ExportChoice& choice = run.Choice;
    // The class size counts every active member, of any curriculum, with or without a GPA.
    const double size =
        run.Db()
            .Scalar(QString("SELECT COUNT(c.PersonID) FROM RegTClassRoom c JOIN RegBClass b ON b.ClassID = c.ClassID "
                            "LEFT JOIN RegTEducation e ON e.PersonID = c.PersonID AND e.CurriculumID = b.CurriculumID "
                            "WHERE c.ActiveStatus = 1 AND c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID "
                            "AND %1")
                        .arg(ApprovedOrTerm5),
                    PermitValues(choice))
            .AsFloat();
    const Records rows = run.Db().Select(
        QString("SELECT g.GPA, COUNT(*) AS F FROM VRegGPAPerson g "
                "LEFT JOIN RegTEducation e ON e.PersonID = g.PersonID AND e.CurriculumID = g.CurriculumID "
                "WHERE g.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE ActiveStatus = 1 "
                "AND AcademicYear = :AcademicYear AND ClassID = :ClassID) AND g.CurriculumID = :CurriculumID AND %1 "
                "GROUP BY g.GPA ORDER BY g.GPA")
            .arg(ApprovedOrTerm5),
        ClassGpaValues(choice));
    PrTable table;
    double below = 0;
    const int count = int(rows.size());
    // There is one row for each distinct GPA, lowest first, so `below` holds the number of
    // students with a lower one. In a class of 10, two students at 2.00 give 100 / 10 * (1 + 0),
    // "10.00"; one at 3.00 then gives 100 / 10 * (0.5 + 2), "25.00".
    for (int at = 0; at < count; ++at) {
        // This part takes the bar to 10, and ExportDepartment goes on from there.
        run.Bar((at + 1) * 10 / count);
        const double ties = rows[at]["F"].AsFloat();
        bool number = false;
        const double key = rows[at]["GPA"].AsString().toDouble(&number);
        table.Add(number ? key : 0, PrText(size, below, ties));
        below += ties;
    }
    return table;
}

namespace {

// The performing-arts college's majors by their names.
const std::pair<const char*, const char*> ArtMajors[] = {
    {"0101", "โขน"},
    {"0102", "ละคร"},
    {"0201", "ปี่พาทย์"},
    {"0202", "เครื่องสายไทย"},
    {"0203", "คีตศิลป์ไทย"},
    {"0301", "ดนตรีสากล"},
    {"0302", "คีตศิลป์สากล"},
    {"0303", "นาฏศิลป์สากล"},
    {"0401", "การแสดงพื้นบ้านภาคกลาง"},
    {"0402", "การแสดงพื้นบ้านภาคเหนือ"},
    {"0403", "การแสดงพื้นบ้านภาคอีสาน"},
    {"0404", "การแสดงพื้นบ้านภาคใต้"},
    {"0405", "ดนตรีพื้นบ้านภาคเหนือ"},
    {"0406", "ดนตรีพื้นบ้านภาคอิสาน"},
    {"0407", "ดนตรีพื้นบ้านภาคใต้"},
};

// Course 1 goes by the major's name, the others by its id: "3" gives "0103" and "12" gives "0112".
// An unknown name, like an empty id, falls back to "0101".
QString MajorCode(const ExportChoice& choice, const Record& row)
{
    if (choice.Course == 1) {
        for (const auto& [code, name] : ArtMajors)
            if (row["MajorName"].AsString() == QString::fromUtf8(name))
                return code;
        return "0101";
    }
    const QString major = row["MajorID"].AsString();
    return major.isEmpty() ? "0101" : major.size() == 1 ? "010" + major : "01" + major;
}

} // namespace

void ExportDepartment(Run& run, const PrTable& pr)
{
    const ExportChoice& choice = run.Choice;
    const Records rows = run.Db().Select(ClassGpaSql(), ClassGpaValues(choice));
    run.RowsRead(rows.size());
    // Stands before the check for no rows, so that the students without a GPA are reported even
    // when the file gets no line.
    LeaveOutWithoutGpa(run);
    if (rows.empty())
        return run.NothingFor(choice.Path);
    std::vector<Value> persons;
    for (const Record& row : rows)
        persons.push_back(row["PersonID"]);
    const std::map<int, AreaGpa> areas = AreaGpas(run.Db(), {choice.ClassCurriculumID}, persons);
    // The clamp keeps the index within the three letters whatever Flag holds.
    const QString graduation = choice.Term5 ? QString("5") : QString(QString("6SI")[std::clamp(choice.Flag, 0, 2)]);
    const int count = int(rows.size());
    for (int at = 0; at < count; ++at) {
        const Record& row = rows[at];
        run.Bar((at + 1) * 100 / count + 10);
        const QString gpa = row["GPA"].AsString();
        QString code = row["PersonCode"].AsString();
        if (code.size() < 10)
            code.prepend(QString(10 - code.size(), '0'));
        // No separator stands between the fields, so a field is known by its place alone: a
        // changed width or order moves all that follow.
        QString line = FixWidth(choice.SchoolCode, 10) + FixWidth(code, 10) +
                       FixWidth(row["PrefixName"].AsString(), 10) + FixWidth(row["FirstName"].AsString(), 25) +
                       FixWidth(row["LastName"].AsString(), 25) + FixWidth(RemovePoint(gpa), 3) +
                       FixWidth(RemovePoint(PrOf(pr, gpa)), 4) + "0" + QString::number(choice.Course + 1) +
                       FixWidth(MajorCode(choice, row), 4) + FixWidth(row["PID"].AsString(), 13) +
                       FixWidth(QString::number(choice.AcademicYear), 4) + graduation +
                       (row["GenderName"].AsString() == "ชาย" ? " 1" : " 2");
        const auto found = areas.find(row["PersonID"].AsInt());
        // The areas are numbered 21 to 28. A student without area GPAs gets three blanks after
        // each number, which keeps the later fields in place.
        for (int area = 1; area <= 8; ++area)
            line += QString::number(20 + area) +
                    (found == areas.end() ? QString(3, ' ') : FixWidth(RemovePoint(found->second.Text(area)), 3));
        // A missing birth date leaves its ten places blank.
        line += FixWidth(BuddhistDigits(row["BirthDate"].AsDate()), 10) +
                FixWidth(row["FatherFirstName"].AsString(), 25) + FixWidth(row["MotherFirstName"].AsString(), 25);
        run.AddLine(line);
    }
    run.SaveFile();
}

QString BuddhistDigits(const QDate& date)
{
    if (!date.isValid())
        return {};
    // The Buddhist year is 543 ahead: 15 May 2009 gives "25520515".
    return QString::number(date.year() + 543) + date.toString("MMdd");
}

} // namespace pelorin::gpa
