/*
 * Writes the files that the GPA program reads: the school, its students, its subjects and the
 * students' results, one by each Write function. Each queries the database, ends with NothingFor
 * when there is nothing to write, and otherwise adds its lines to the run and calls SaveFile. A
 * field is known by its place in the line, so the order of the << calls is the format, and Empty
 * holds the places left open. The functions share one progress bar: students take it from 100 to
 * 200, subjects to 300 and results to 500.
 */
#include "platform/data/Connection.h"
#include "transfer/gpaexport/Run.h"
#include "transfer/gpaexport/TextFile.h"

namespace pelorin::gpa {
namespace {

QString Text(const Record& row, const char* name)
{
    return row[name].AsString();
}

/// The GPA program's date and time: 5/3/2009 0:00:00. A missing date is the zero of its date type.
QString DateTime57(const Value& value)
{
    const QDate date = value.AsDate();
    return (date.isValid() ? date : QDate(1899, 12, 30)).toString("d/M/yyyy") + " 0:00:00";
}

/// The type code of the GPA program's subject files: activities are 13, the others 1 and the type.
QString TypeCode(const Value& type)
{
    return type.AsInt() == 9 ? "13" : "1" + type.AsString();
}

QString GroupCode(const Value& group)
{
    return group.AsInt() == 9 ? "0" : group.AsString();
}

/// The fields of a student's row, each found by its name once for the query.
class StudentFields {
public:
    // Only a pointer is kept, so the record must outlive its use here. Each row given later must
    // come from the same query, because the places found for one row serve for the next.
    explicit StudentFields(const Record& row) : Row_(&row) {}
    void Row(const Record& row) { Row_ = &row; }
    const Value& operator[](const char* name) { return Places_(*Row_, name); }
    QString Text(const char* name) { return (*this)[name].AsString(); }

private:
    const Record* Row_;
    FieldsByName Places_;
};

// The prefix stands directly before the first name, and two blanks part that from the last name; a
// parent without names leaves just the two blanks.
QString ParentName(StudentFields& row, const char* prefix, const char* first, const char* last)
{
    return row.Text(prefix) + row.Text(first) + "  " + row.Text(last);
}

/// The house's number, the village's, the lane and the road of the address whose columns `columns` names.
QString AddressLine(StudentFields& row, const std::array<const char*, 4>& columns)
{
    // Words and columns are paired by position, so a caller must name the columns in this order.
    // An empty part drops its word too: house 12 and road "ก" alone give " เลขที่ 12 ถ.ก", the
    // blank in front included.
    const char* const words[] = {" เลขที่ ", " หมู่ที่ ", " ซ.", " ถ."};
    QString line;
    for (size_t part = 0; part < columns.size(); ++part)
        if (const QString value = row.Text(columns[part]); !value.isEmpty())
            line += QString::fromUtf8(words[part]) + value;
    return line;
}

// The queries ask for "1 = :ALL OR ClassID = :ClassID". With ALL at 1 every class passes and the
// -1 has no effect; with ALL at 0 the chosen class decides.
NamedValues ClassChoice(const ExportChoice& choice)
{
    return {{"AcademicYear", choice.AcademicYear},
            {"ALL", choice.OneClass ? 0 : 1},
            {"ClassID", choice.OneClass ? choice.ClassEx : -1}};
}

} // namespace

void WriteSchool57(Run& run, const QString& path)
{
    const Records rows = run.Db().Select("SELECT * FROM VRegExportSchool ORDER BY SchoolID");
    run.RowsRead(rows.size());
    if (rows.empty())
        return run.NothingFor(path);
    // The file has a single line, that of the lowest SchoolID, however many rows the view gives.
    const Record& school = rows.front();
    Line line;
    line << Text(school, "SchoolCode") << run.CourseCode();
    for (const char* column : {"Department", "SchoolName", "TambonName", "DistrictName", "ProvinceName", "Tel", "Fax",
                               "PostCode", "RegisterName"})
        line << Text(school, column);
    line << "นายทะเบียน" << Text(school, "DirectorName") << "ผู้อำนวยการ" << Empty{24};
    run.AddLine(line.Text());
    run.SaveFile();
}

// Writes a line for each placement in the chosen year and class. The details are outer joins, so a
// student without an address or an earlier school still has a line, with those fields empty.
// Columns that several joined tables have, such as PrefixName and ProvinceName, get aliases
// because StudentFields finds a value by its name: an alias changed in the query must be changed
// in the lines below it too.
void WriteStudent57(Run& run, const QString& path)
{
    const ExportChoice& choice = run.Choice;
    // The optional rows are joined as tables: SQLite works out a view on the right of an outer join whole.
    const Records rows = run.Db().Select(
        "SELECT c.ClassID, c.RoomID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, p.PID, g.GenderName, "
        "p.BirthDate, n.NationName, l.LineageName, r.ReligionName, "
        "fx.PrefixName AS FatherPrefixName, s.FatherFirstName, s.FatherLastName, "
        "mx.PrefixName AS MotherPrefixName, s.MotherFirstName, s.MotherLastName, "
        "gx.PrefixName AS GuardianPrefixName, s.GuardianFirstName, s.GuardianLastName, "
        "e.OldSchoolName, ov.ProvinceName AS OldSchoolProvinceName, oc.ClassSName AS OldClassSName, e.OldGPA, "
        "e.CreditEarned, e.StartDate, e.PermitDate, e.EndDate, e.PP1SET, e.PP1NO, e.CauseID, ca.CauseName, "
        "a.HomeNo, a.GroupNo, a.Soi, a.Road, t.TambonName, d.DistrictName, v.ProvinceName, a.Tel, a.PostCode, "
        "a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, rt.TambonName AS RTambonName, rd.DistrictName AS RDistrictName, "
        "rv.ProvinceName AS RProvinceName, a.RPostCode "
        "FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = c.PersonID "
        "LEFT JOIN RegBClass b ON b.ClassID = c.ClassID "
        "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID LEFT JOIN ComBGender g ON g.GenderID = p.GenderID "
        "LEFT JOIN ComBNation n ON n.NationID = p.NationID LEFT JOIN ComBLineage l ON l.LineageID = p.LineageID "
        "LEFT JOIN ComBReligion r ON r.ReligionID = p.ReligionID "
        "LEFT JOIN RegMStudent s ON s.PersonID = c.PersonID "
        "LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID "
        "LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID "
        "LEFT JOIN ComBPrefix gx ON gx.PrefixID = s.GuardianPrefixID "
        "LEFT JOIN ComMAddress a ON a.PersonID = c.PersonID "
        "LEFT JOIN ComBTambon t ON t.TambonID = a.TambonID LEFT JOIN ComBDistrict d ON d.DistrictID = a.DistrictID "
        "LEFT JOIN ComBProvince v ON v.ProvinceID = a.ProvinceID "
        "LEFT JOIN ComBTambon rt ON rt.TambonID = a.RTambonID "
        "LEFT JOIN ComBDistrict rd ON rd.DistrictID = a.RDistrictID "
        "LEFT JOIN ComBProvince rv ON rv.ProvinceID = a.RProvinceID "
        "LEFT JOIN RegTEducation e ON e.PersonID = c.PersonID AND e.CurriculumID = b.CurriculumID "
        "LEFT JOIN RegBCause ca ON ca.CauseID = e.CauseID "
        "LEFT JOIN RegBClassOld oc ON oc.ClassID = e.OldSchoolClassID "
        "LEFT JOIN ComBProvince ov ON ov.ProvinceID = e.OldSchoolProvinceID "
        "WHERE c.AcademicYear = :AcademicYear AND (1 = :ALL OR c.ClassID = :ClassID) "
        "ORDER BY c.ClassID, c.RoomID, p.PersonCode",
        ClassChoice(choice));
    run.RowsRead(rows.size());
    if (rows.empty())
        return run.NothingFor(path);
    const int year = choice.AcademicYear;
    const int count = int(rows.size());
    StudentFields row(rows.front());
    for (int at = 0; at < count; ++at) {
        row.Row(rows[at]);
        // The product comes before the division, as whole numbers would otherwise give 0 for each
        // row but the last.
        run.Bar(100 + (at + 1) * 100 / count);
        // For class 8 in 2567 the pair below is 9 and 4, so the last year is written as 2567 + 9 -
        // 8 = 2568 and the starting one as 2567 + 4 - 8 = 2563. Class 11 has 12 and 10, which give
        // 2568 and 2566.
        const int classID = row["ClassID"].AsInt();
        // The classes of the level's last year and of its start: the GPA program counts the years from them.
        const auto [last, start] = classID < 10    ? std::pair(9, 4)
                                   : classID <= 12 ? std::pair(12, 10)
                                                   : std::pair(15, 13);
        Line line;
        // A field without a value is still written, since one left out would move all that follow.
        // A cause other than 0 gives "6" in place of "5", and a gender name other than "ชาย", an
        // empty one included, gives "2".
        line << run.Choice.SchoolCode << row.Text("PersonCode") << row.Text("PrefixName") << row.Text("FirstName")
             << row.Text("LastName") << Empty{2} << run.CourseCode() << "01"
             << "01"
             << "00" << row.Text("PID") << QString::number(year + last - classID)
             << (row["CauseID"].AsInt() == 0 ? "5" : "6") << Empty{} << (row.Text("GenderName") == "ชาย" ? "1" : "2")
             << Empty{17} << Bare(DateTime57(row["BirthDate"])) << row.Text("NationName") << row.Text("ReligionName")
             << row.Text("LineageName") << ParentName(row, "FatherPrefixName", "FatherFirstName", "FatherLastName")
             << ParentName(row, "MotherPrefixName", "MotherFirstName", "MotherLastName") << row.Text("OldSchoolName")
             << row.Text("OldSchoolProvinceName") << row.Text("OldClassSName") << row.Text("OldGPA")
             << row.Text("CreditEarned") << Empty{} << Bare(DateTime57(row["StartDate"]))
             << Bare(DateTime57(row["PermitDate"])) << Bare(DateTime57(row["EndDate"])) << row.Text("CauseName")
             << QString::number(year + start - classID) << "1" << Empty{2} << row.Text("PP1SET") << row.Text("PP1NO")
             << Empty{2} << "0"
             << "0" << Empty{2} << Bare("1") << Empty{2};
        // The parents once more, now with prefix, first and last name as fields of their own,
        // where ParentName made one field of each parent.
        for (const char* column : {"FatherPrefixName", "FatherFirstName", "FatherLastName", "MotherPrefixName",
                                   "MotherFirstName", "MotherLastName"})
            line << row.Text(column);
        // The second address comes from the columns that begin with R, apart from the telephone:
        // the query reads one Tel, which stands in both addresses.
        line << Empty{} << Bare("0") << Empty{3} << Bare(row.Text("RoomID")) << row.Text("GuardianPrefixName")
             << row.Text("GuardianFirstName") << row.Text("GuardianLastName")
             << AddressLine(row, {"HomeNo", "GroupNo", "Soi", "Road"}) << row.Text("TambonName")
             << row.Text("DistrictName") << row.Text("ProvinceName") << row.Text("Tel") << row.Text("PostCode")
             << Bare("0") << AddressLine(row, {"RHomeNo", "RGroupNo", "RSoi", "RRoad"}) << row.Text("RTambonName")
             << row.Text("RDistrictName") << row.Text("RProvinceName") << row.Text("Tel") << row.Text("RPostCode")
             << Bare("0") << Empty{} << "40" << Empty{};
        for (int n = 0; n < 10; ++n)
            line << Bare(".00");
        line << Empty{3} << Bare("0") << Bare(".00");
        run.AddLine(line.Text());
    }
    run.SaveFile();
}

// Several subjects may have the same code. The inner query takes the highest SubjectID of each, so
// a code has one line, with the name, type and credits of that row. The chosen class and year do
// not narrow the subjects.
void WriteSubject57(Run& run, const QString& path)
{
    const Records rows = run.Db().Select(
        "SELECT SubjectCode, SubjectName, SubjectTypeID, SubjectGroupID, Credits, SubjectHours, SubjectCodeEng, "
        "SubjectNameEng FROM RegMSubject "
        "WHERE SubjectID IN (SELECT MAX(SubjectID) FROM RegMSubject GROUP BY SubjectCode) ORDER BY SubjectCode");
    run.RowsRead(rows.size());
    if (rows.empty())
        return run.NothingFor(path);
    const int count = int(rows.size());
    for (int at = 0; at < count; ++at) {
        const Record& row = rows[at];
        run.Bar(200 + (at + 1) * 100 / count);
        Line line;
        line << "2551" << run.CourseCode() << Text(row, "SubjectCode") << Text(row, "SubjectName")
             << TypeCode(row["SubjectTypeID"]) << GroupCode(row["SubjectGroupID"]) << Bare(Text(row, "Credits"))
             << Bare("0") << Bare("1") << Empty{} << Bare(Text(row, "SubjectHours")) << Text(row, "SubjectCodeEng")
             << Text(row, "SubjectNameEng");
        run.AddLine(line.Text());
    }
    run.SaveFile();
}

// Counts the results first, which gives the bar its full measure and ends early when the students
// have none. Scan then hands over one row at a time and each line is made as its row comes, with
// `at` counting them.
void WriteMaster57(Run& run, const QString& path)
{
    const ExportChoice& choice = run.Choice;
    NamedValues values = ClassChoice(choice);
    // The students' results, whatever their curriculum: as many as the file's lines at the most, and counted from
    // their own table without the join, for the bar alone.
    const QString students = "SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear "
                             "AND (1 = :ALL OR ClassID = :ClassID)";
    const qint64 results =
        run.Db().Scalar("SELECT COUNT(*) FROM RegTTranscript WHERE PersonID IN (" + students + ")", values).AsInt64();
    if (results < 1)
        return run.NothingFor(path);
    // Added after the count, whose statement has no :CurriculumID; the scan below needs it.
    values.push_back({"CurriculumID", choice.ClassExCurriculumID});
    QString closing;
    // The end is the same on every line and so is built once: 15 times ".00", then 18 times "0",
    // each with its own comma in front.
    for (int n = 0; n < 15; ++n)
        closing += ",.00";
    for (int n = 0; n < 18; ++n)
        closing += ",0";
    // These number the names given to `fields` below and must keep the same order: a name moved in
    // one list alone would put another column's value into the line.
    enum {
        PersonCode,
        AcademicYear,
        TermID,
        SubjectCode,
        GradeName,
        RGradeName,
        SGradeName,
        SubjectTypeID,
        SubjectGroupID
    };
    FieldPlaces fields{"PersonCode", "AcademicYear", "TermID",        "SubjectCode",   "GradeName",
                       "RGradeName", "SGradeName",   "SubjectTypeID", "SubjectGroupID"};
    // The fields that every line has alike.
    const QString course = run.CourseCode(), year = "2551", one = "1";
    // One Field that carries five values, their commas included.
    const Field zeros = Bare("0,.00,.00,0,0");
    qint64 at = 0;
    // Each result of every year in which the student has a placement, that year's placement deciding the
    // curriculum.
    run.Db().Scan("SELECT p.PersonCode, t.AcademicYear, t.TermID, s.SubjectCode, g.GradeName, "
                  "g1.GradeName AS RGradeName, g2.GradeName AS SGradeName, s.SubjectTypeID, s.SubjectGroupID "
                  "FROM RegTTranscript t "
                  "JOIN RegTClassRoom c ON c.AcademicYear = t.AcademicYear AND c.PersonID = t.PersonID "
                  "JOIN RegBClass b ON b.ClassID = c.ClassID JOIN ComMPerson p ON p.PersonID = t.PersonID "
                  "JOIN RegMSubject s ON s.SubjectID = t.SubjectID JOIN RegBGrade g ON g.GradeID = t.GradeID "
                  "JOIN RegBGrade g1 ON g1.GradeID = t.ReGradeID JOIN RegBGrade g2 ON g2.GradeID = t.ReStudyGradeID "
                  "WHERE t.PersonID IN (" +
                      students +
                      ") AND (1 = :ALL OR b.CurriculumID = :CurriculumID) "
                      "ORDER BY p.PersonCode, t.AcademicYear, t.TermID, s.SubjectTypeID, s.SubjectGroupID, "
                      "s.SubjectCode",
                  values, [&](const Record& row) {
                      // The 100th of 400 results sets the bar to 300 + 100 * 200 / 400 = 350. The
                      // minimum holds it at 500 at the most, whatever number of rows the joins
                      // give.
                      run.Bar(300 + int(std::min(++at, results) * 200 / results));
                      const auto field = [&](int index) -> const Value& { return fields.Of(row, size_t(index)); };
                      // A re-study's grade wins over a re-test's; "-" is none.
                      QString second = field(SGradeName).AsString();
                      // With "-" for the re-study and "1" for the re-test the field is "1"; with
                      // "-" for both it is empty.
                      if (second == u"-")
                          second = field(RGradeName).AsString();
                      if (second == u"-")
                          second.clear();
                      Line line;
                      line << field(PersonCode) << field(AcademicYear) << field(TermID) << Empty{} << year << course
                           << field(SubjectCode) << Empty{} << TypeCode(field(SubjectTypeID))
                           << GroupCode(field(SubjectGroupID)) << field(GradeName) << one << zeros << Bare(second);
                      line.Append(closing);
                      run.AddLine(line.Text());
                  });
    run.RowsRead(size_t(at));
    // Checked again after the scan: the students have results, but the joins and the curriculum's
    // condition may have left none of them.
    if (at == 0)
        return run.NothingFor(path);
    run.SaveFile();
}

} // namespace pelorin::gpa
