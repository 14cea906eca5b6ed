/*
 * Writes the Excel lists: the GPAX workbook, the three workbooks named by their sheet, and the PP3
 * workbook. Each export selects its rows, then gives them to `WithWorkbook` with a callback that
 * fills the cells. `WithWorkbook` calls it at once, and only when there are rows, so the callbacks
 * can use the export's local variables. The book is changed in memory and saved after the last
 * row, so an error on the way leaves the disk untouched. Rows and columns count from 0 and row 0
 * holds the captions, so entry `at` goes to row `at + 1`. The shared `Run` carries choices, bar
 * and log.
 */
#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"
#include "platform/workbook/Xlsx.h"
#include "reports/framework/AreaGpa.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/ScoreCells.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Calendar.h"
#include "rules/Scores.h"
#include "transfer/gpaexport/Run.h"

#include <QFileInfo>

namespace pelorin::gpa {
namespace {

/// With rows to write, opens the workbook at `path`, or makes it with the captions, names its first sheet, empties the
/// columns that the export writes from row 2 down, so that a shorter list leaves none of a longer one's rows below it,
/// lets `fill` write them and saves the workbook whole. Without, nothing is written: a workbook already there stays as
/// it was, and the run ends saying that nothing was found for this file.
void WithWorkbook(Run& run, const QString& path, const QString& sheet, const QStringList& captions,
                  const std::vector<int>& written, const Records& rows, const std::function<void(xlsx::Book&)>& fill)
{
    // A link to nothing (the office's workbook on a share not mounted) is said by the reading, never taken for no
    // workbook: a new one would be made where it points.
    const bool existed = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    // Loading and renaming come before the test for rows, so a workbook that cannot be used stops
    // the export even when the list is empty.
    xlsx::Book book = existed ? xlsx::Book::Load(path) : xlsx::Book();
    try {
        book.RenameFirstSheet(sheet);
    } catch (const Error& error) {
        // Nothing is saved: the workbook stays as the office left it.
        throw Error(QString("ส่งออกลงแฟ้ม %1 ไม่ได้ แฟ้มยังเป็นอย่างเดิม: %2").arg(QFileInfo(path).fileName(), error.Message()));
    }
    // Counted before the test below, so that an empty list is counted as well, with 0 rows.
    run.RowsRead(rows.size());
    // Nobody found writes nothing: a workbook of captions would pass for a list, and an earlier list stays whole.
    if (rows.empty()) {
        // The two calls keep the cases apart for the end of the run: a workbook that stays with
        // its earlier rows, or no workbook at all. The return skips `Save`, so the new sheet name
        // is dropped with the book.
        if (existed)
            run.NothingIn(path);
        else
            run.NothingFor(path);
        return;
    }
    // A workbook that was already there keeps its own first row; the captions go only into a new
    // one.
    if (!existed)
        for (int column = 0; column < captions.size(); ++column)
            book.SetText(0, column, captions[column]);
    // The 1 is the row to begin at, which is row 2 on the sheet. Clearing must come before `fill`,
    // or it would wipe the new cells. `fill` should write within `written`, as cells elsewhere are
    // not cleared and could keep an earlier run's text.
    book.ClearColumns(written, 1);
    fill(book);
    // The only save. By now the lines of the rows have been shown and counted, so a failure here
    // comes after a full log.
    book.Save(path);
}

// Column numbers from 0 up to `count`, less those left out: `Columns(26, {24})` gives 0 to 23 and
// 25, which is A to X and Z.
std::vector<int> Columns(int count, std::initializer_list<int> leftOut = {})
{
    std::vector<int> columns;
    for (int column = 0; column < count; ++column)
        if (std::find(leftOut.begin(), leftOut.end(), column) == leftOut.end())
            columns.push_back(column);
    return columns;
}

/// Writes the row's texts from column A on.
void WriteRow(xlsx::Book& book, int row, const QStringList& texts)
{
    // Columns beyond the end of `texts` are not touched. `ExportPP3` relies on this to stop before
    // column Y.
    for (int column = 0; column < texts.size(); ++column)
        book.SetText(row, column, texts[column]);
}

// Ordered by learning area: area 1 is at index 0. `ExportObec` reads credits and averages by the
// same numbers 1 to 8, so another order here would put captions over the wrong figures.
const char* const AreaNames[] = {"ภาษาไทย",         "คณิตศาสตร์", "วิทยาศาสตร์และเทคโนโลยี", "สังคมศึกษา ศาสนา และวัฒนธรรม",
                                 "สุขศึกษาและพลศึกษา", "ศิลปะ",     "การงานอาชีพ",           "ภาษาต่างประเทศ"};

// 45 captions: 12 for the student, three for each of eight areas and 9 at the end. `ExportObec`
// clears 45 columns and builds its cells in this order, so a column added or moved must change in
// all three places.
QStringList ObecCaptions()
{
    QStringList captions = {"ชื่อสถานศึกษา",        "รหัสนักเรียน",   "คำนำหน้าชื่อ",  "ชื่อนักเรียน",
                            "นามสกุลนักเรียน",      "เพศ",         "GPAX",       "PR",
                            "เลขประจำตัวประชาชน", "ปีการศึกษาที่จบ", "ภาคเรียนที่จบ", "วันอนุมัติการจบ"};
    for (int area = 1; area <= 8; ++area) {
        // Area 1 gives "กลุ่มสาระการเรียนรู้ภาษาไทย (21)". The same 20 + area is the code written
        // in the area's first cell.
        const QString name =
            QString("กลุ่มสาระการเรียนรู้%1 (%2)").arg(QString::fromUtf8(AreaNames[area - 1])).arg(20 + area);
        captions << "รหัส" + name << "รวมหน่วยกิต" + name << "GPA " + name;
    }
    captions << "รวมหน่วยกิตทั้งหมด"
             << "วันเกิดนักเรียน (เรียงตาม ปี พ.ศ. เดือน วัน)"
             << "เลขประจำตัวประชาชน บิดา"
             << "ชื่อบิดา"
             << "นามสกุลบิดา"
             << "เลขประจำตัวประชาชน มารดา"
             << "ชื่อมารดา"
             << "นามสกุลมารดา"
             << "รหัสหลักสูตร";
    return captions;
}

/// Each student's credits by learning area, of the results in the curriculum's sums whose grade counts the credit as
/// studied; a student without such a result of any area has no entry.
std::map<int, std::map<int, qint64>> AreaCredits(Connection& db, int curriculum, const std::vector<Value>& persons)
{
    std::map<int, std::map<int, qint64>> credits;
    // Students are asked for 500 at a time, which limits the values bound to one statement: 1,200
    // students take three statements, of 500, 500 and 200.
    constexpr size_t Chunk = 500;
    for (size_t from = 0; from < persons.size(); from += Chunk) {
        const std::vector<Value> part(persons.begin() + from, persons.begin() + std::min(persons.size(), from + Chunk));
        std::vector<int> ids;
        for (const Value& person : part)
            ids.push_back(person.AsInt());
        const BoundList among = BindList(db.Provider(), "r.PersonID", "P", ids);
        // The condition for repeated years is built from the same ids as the list, so it has to be
        // made anew for each chunk. Its text is joined straight onto the WHERE clause and its
        // values onto the bound ones.
        const SelectedYears repeated = LeaveOutRepeated(ReadRepeatedYears(db, ids));
        // A result whose status is not 1 adds 0 instead of being filtered out. So a student who
        // has only such results still gets an entry, and `ExportObec` then writes zero credits for
        // the areas, not blanks.
        const Records rows =
            db.Select("SELECT r.PersonID, r.SubjectGroupID, "
                      "SUM(CASE WHEN r.CalCreditStudyStatus = 1 THEN r.Weight ELSE 0 END) AS W "
                      "FROM VBaseSubjectResult r WHERE r.CurriculumID = :CurriculumID AND r.InCurriculum = 1 "
                      "AND " +
                          among.Sql + repeated.Sql + " GROUP BY r.PersonID, r.SubjectGroupID",
                      NamedValues{{"CurriculumID", curriculum}} + among.Values + repeated.Values);
        // The sums are whole numbers in ten-thousandths of a credit, so adding them loses nothing.
        // Because of the `+=`, `persons` must hold each id once: an id in two chunks would be
        // counted twice.
        for (const Record& row : rows)
            credits[row["PersonID"].AsInt()][row["SubjectGroupID"].AsInt()] += row["W"].AsInt64();
    }
    return credits;
}

} // namespace

// `pr` must already hold the percentile ranks of the same class, since each row looks up its own
// GPA in it. The students without a GPA are logged before the workbook is opened, so they are
// named even if the list is empty or the workbook fails.
void ExportObec(Run& run, const PrTable& pr)
{
    const ExportChoice& choice = run.Choice;
    const Records rows = run.Db().Select(ClassGpaSql(), ClassGpaValues(choice));
    LeaveOutWithoutGpa(run);
    WithWorkbook(run, choice.Path, "GPAXOBEC2564", ObecCaptions(), Columns(45), rows, [&](xlsx::Book& book) {
        QString school;
        try {
            school = run.Db()
                         .Scalar("SELECT SchoolName FROM ComMSchool WHERE SchoolCode = :SchoolCode",
                                 {{"SchoolCode", choice.SchoolCode}})
                         .AsString();
        } catch (const Error& error) {
            // The school's name is a courtesy of the sheet: without it the rows still go.
            run.Context.Progress.Log("อ่านชื่อสถานศึกษาไม่ได้: " + error.Message());
        }
        // Credits and averages are read once for the whole list and looked up by person below,
        // which saves a query for each row.
        std::vector<Value> persons;
        for (const Record& row : rows)
            persons.push_back(row["PersonID"]);
        const std::map<int, AreaGpa> gpas = AreaGpas(run.Db(), {choice.ClassCurriculumID}, persons);
        const auto credits = AreaCredits(run.Db(), choice.ClassCurriculumID, persons);
        const int count = int(rows.size());
        for (int at = 0; at < count; ++at) {
            const Record& row = rows[at];
            // Runs up to 110, starting above 10: with 40 students the first row gives 12 and the
            // last 110. Multiplying before dividing matters in whole numbers, as 1 / 40 would be
            // 0.
            run.Bar((at + 1) * 100 / count + 10);
            const QString gpa = row["GPA"].AsString();
            // The first 12 cells. Any gender other than "ชาย", an empty one included, gives " 2";
            // the leading blank is part of the cell. With five terms the graduation term is "1"
            // and the approval date stays blank; with six it is "2" with the date in digits.
            QStringList texts = {school,
                                 row["PersonCode"].AsString(),
                                 row["PrefixName"].AsString(),
                                 row["FirstName"].AsString(),
                                 row["LastName"].AsString(),
                                 row["GenderName"].AsString() == "ชาย" ? " 1" : " 2",
                                 gpa,
                                 PrOf(pr, gpa),
                                 row["PID"].AsString(),
                                 QString::number(choice.AcademicYear),
                                 choice.Term5 ? "1" : "2",
                                 choice.Term5 ? QString() : BuddhistDigits(choice.PermitDate)};
            const int person = row["PersonID"].AsInt();
            const auto studied = credits.find(person);
            const auto average = gpas.find(person);
            for (int area = 1; area <= 8; ++area) {
                texts << QString::number(20 + area);
                // No results in the curriculum at all: the area's code still goes in, followed by
                // two blanks, so that later cells keep their columns.
                if (studied == credits.end()) {
                    texts << QString() << QString();
                    continue;
                }
                // A student with results elsewhere but none in this area gets zero credits, unlike
                // the blanks above. A sum of 15000 is written as 1.5. Without an average for the
                // student, the GPA cell says "0.00".
                const auto weight = studied->second.find(area);
                texts << Value(weight == studied->second.end() ? 0.0 : double(weight->second) / 10000).AsString()
                      << (average == gpas.end() ? QString("0.00") : average->second.Text(area));
            }
            // The last 9 cells, which bring the row to 45. The curriculum code is "1" on every
            // row.
            texts << row["CreditTrue"].AsString() << BuddhistDigits(row["BirthDate"].AsDate())
                  << row["FatherPID"].AsString() << row["FatherFirstName"].AsString()
                  << row["FatherLastName"].AsString() << row["MotherPID"].AsString()
                  << row["MotherFirstName"].AsString() << row["MotherLastName"].AsString() << "1";
            WriteRow(book, at + 1, texts);
            run.ShowLine(row["PersonCode"].AsString() + " " + row["PrefixName"].AsString() +
                         row["FirstName"].AsString() + " " + row["LastName"].AsString());
        }
    });
}

namespace {

// Pairs of a prefix's id and its code. The codes are texts because their leading zeros must reach
// the cell. Some ids, such as 21, 39, 56 and 73, have no entry and get the default of
// `OpecPrefixCode`.
const std::pair<int, const char*> PrefixCodes[] = {
    {0, "001"},   {1, "002"},   {2, "003"},   {3, "004"},   {4, "005"},   {5, "121"},   {6, "122"},   {7, "134"},
    {8, "135"},   {9, "681"},   {10, "677"},  {11, "676"},  {12, "675"},  {13, "674"},  {14, "673"},  {15, "671"},
    {16, "669"},  {17, "667"},  {18, "665"},  {19, "663"},  {20, "661"},  {22, "655"},  {23, "653"},  {24, "651"},
    {25, "226"},  {26, "525"},  {27, "524"},  {28, "523"},  {29, "522"},  {30, "521"},  {31, "520"},  {32, "519"},
    {33, "518"},  {34, "516"},  {35, "514"},  {36, "512"},  {37, "510"},  {38, "508"},  {40, "504"},  {41, "502"},
    {42, "500"},  {43, "975"},  {44, "973"},  {45, "971"},  {46, "373"},  {47, "372"},  {48, "371"},  {49, "370"},
    {50, "369"},  {51, "367"},  {52, "365"},  {53, "363"},  {54, "361"},  {55, "359"},  {57, "355"},  {58, "353"},
    {59, "351"},  {60, "225"},  {61, "224"},  {62, "223"},  {63, "222"},  {64, "221"},  {65, "220"},  {66, "219"},
    {67, "218"},  {68, "216"},  {69, "214"},  {70, "212"},  {71, "210"},  {72, "208"},  {74, "204"},  {75, "202"},
    {76, "200"},  {106, "977"}, {111, "976"}, {112, "974"}, {113, "972"}, {114, "970"}, {115, "969"}, {116, "968"},
    {118, "967"}, {119, "966"}, {120, "965"}, {121, "964"}, {122, "963"}, {123, "962"}, {148, "832"}, {149, "831"},
    {150, "818"}, {151, "839"},
};

} // namespace

QString OpecPrefixCode(const QString& id, bool mother)
{
    // The ids are compared as texts, so an empty id matches no entry, not the entry of id 0. Id
    // "2" gives "003" for either parent; an id without an entry gives "005" for a mother and "003"
    // for a father.
    for (const auto& [prefix, code] : PrefixCodes)
        if (QString::number(prefix) == id)
            return code;
    return mother ? "005" : "003";
}

std::pair<QString, QString> SplitEnglishName(QString name)
{
    // Besides blanks, this drops tabs, line ends and other control characters, which have codes up
    // to 32. A no-break space has a higher code and stays.
    const auto trimStart = [](QString& text) {
        qsizetype at = 0;
        while (at < text.size() && text[at].unicode() <= 32)
            ++at;
        text.remove(0, at);
    };
    const auto trimEnd = [](QString& text) {
        while (!text.isEmpty() && text.back().unicode() <= 32)
            text.chop(1);
    };
    trimStart(name);
    // A title such as "Mr." goes: what follows its first point is the name.
    if (const qsizetype point = name.indexOf('.'); point >= 0) {
        // What followed the title usually begins with a blank. It must go before the search below,
        // or the split would fall at position 0 and leave the first name empty.
        name = name.mid(point + 1);
        trimStart(name);
    }
    // The first blank divides the name, and the rest stays together: "Mr. Aa Bb Cc" gives "Aa" and
    // "Bb Cc". A single word gives two empty texts, so it is not written as a first name.
    const qsizetype blank = name.indexOf(' ');
    if (blank < 0)
        return {};
    QString first = name.left(blank), last = name.mid(blank + 1);
    // Several blanks between the names leave extra ones at the start of `last`, which are dropped
    // here.
    trimEnd(first);
    trimStart(last);
    trimEnd(last);
    return {first, last};
}

namespace {

NamedValues OpecValues(const ExportChoice& choice)
{
    // All three names occur in the statements, so the class is bound even for the whole school.
    // `ALL` is then 1 and makes the class condition true for every row; -1 only fills the place.
    return {{"AcademicYear", choice.AcademicYear},
            {"ALL", choice.OneClass ? 0 : 1},
            {"ClassID", choice.OneClass ? choice.ClassEx : -1}};
}

/// Where the results' statement puts the teaching's section counts and the slots' scores.
constexpr size_t CountsAt = 5, SlotsAt = 10;

/// The total of a result's four sections, as the score screen sums them; NULL without the teaching's set-up.
Value ScoreTotal(const Record& row)
{
    // Scores are read by column position. In the select of `ExportOpec`, columns 0 to 4 run from
    // PersonCode to GradeName, 5 to 8 are the section counts, 9 is RepairStatus and the slots
    // begin at 10. A column added before them shifts both constants.
    const std::optional<ResultScores> scores = ReadResultScores(row, CountsAt, SlotsAt);
    if (!scores)
        return {};
    const StudentSums sums = SumStudentScores(scores->Own, scores->Counts, SumFullScores(scores->Full, scores->Counts),
                                              row["RepairStatus"].AsInt() == 1);
    // The four sections as they stand, the middle one after the remedial rule; the total itself is not rounded.
    return RoundScore(sums.Sections.Before + sums.Middle + sums.Sections.After + sums.Sections.Final, 1);
}

} // namespace

// `choice.Path` is a folder here, and `sheet` names both the workbook in it and its first sheet.
// "student" and "course" have branches of their own; any other name gets the results' list.
void ExportOpec(Run& run, const QString& sheet)
{
    const ExportChoice& choice = run.Choice;
    const QString path = choice.Path + "/" + sheet + ".xlsx";
    // Each sheet has its own hundred of the bar, so the three together run to 300: row 40 of 80 on
    // the course sheet gives 100 + 50 = 150.
    const int base = sheet == "student" ? 0 : sheet == "course" ? 100 : 200;
    // What the three lists share. `texts` turns a record into its cells, in the order of the
    // captions, and the line to be shown for it.
    const auto each = [&](const QStringList& captions, const std::vector<int>& written, const Records& rows,
                          const std::function<std::pair<QStringList, QString>(const Record&)>& texts) {
        WithWorkbook(run, path, sheet, captions, written, rows, [&](xlsx::Book& book) {
            const int count = int(rows.size());
            for (int at = 0; at < count; ++at) {
                run.Bar(base + (at + 1) * 100 / count);
                const auto [cells, log] = texts(rows[at]);
                WriteRow(book, at + 1, cells);
                run.ShowLine(log);
            }
        });
    };
    if (sheet == "student") {
        const QStringList captions = {"รหัสบัตรประจำตัวประชาชนนักเรียน *",
                                      "รหัสบัตรประจำตัวประชาชนบิดา",
                                      "คำนำหน้าบิดา",
                                      "ชื่อบิดา (ภาษาไทย)",
                                      "นามสกุลบิดา (ภาษาไทย)",
                                      "ชื่อบิดา (ภาษาอังกฤษ)",
                                      "นามสกุลบิดา (ภาษาอังกฤษ)",
                                      "รหัสบัตรประจำตัวประชาชนมารดา",
                                      "คำนำหน้ามารดา",
                                      "ชื่อมารดา (ภาษาไทย)",
                                      "นามสกุลมารดา (ภาษาไทย)",
                                      "ชื่อมารดา (ภาษาอังกฤษ)",
                                      "นามสกุลมารดา (ภาษาอังกฤษ)"};
        // The inner joins list a student only with both a student record and a person record.
        // Thirteen columns match the captions and the cells built below.
        each(captions, Columns(13),
             run.Db().Select("SELECT p.PID, p.FirstName, p.LastName, s.FatherPID, s.FatherPrefixID, "
                             "s.FatherFirstName, s.FatherLastName, s.FatherNameEng, s.MotherPID, s.MotherPrefixID, "
                             "s.MotherFirstName, s.MotherLastName, s.MotherNameEng "
                             "FROM RegTClassRoom c JOIN RegMStudent s ON s.PersonID = c.PersonID "
                             "JOIN ComMPerson p ON p.PersonID = c.PersonID "
                             "WHERE c.AcademicYear = :AcademicYear AND (1 = :ALL OR c.ClassID = :ClassID) "
                             "ORDER BY p.PersonCode",
                             OpecValues(choice)),
             [](const Record& row) {
                 // The English name is stored in one field, but the sheet has two columns for it.
                 // A name that cannot be divided leaves both blank.
                 const auto [fatherFirst, fatherLast] = SplitEnglishName(row["FatherNameEng"].AsString());
                 const auto [motherFirst, motherLast] = SplitEnglishName(row["MotherNameEng"].AsString());
                 return std::pair(
                     QStringList{
                         row["PID"].AsString(), row["FatherPID"].AsString(),
                         OpecPrefixCode(row["FatherPrefixID"].AsString(), false), row["FatherFirstName"].AsString(),
                         row["FatherLastName"].AsString(), fatherFirst, fatherLast, row["MotherPID"].AsString(),
                         OpecPrefixCode(row["MotherPrefixID"].AsString(), true), row["MotherFirstName"].AsString(),
                         row["MotherLastName"].AsString(), motherFirst, motherLast},
                     row["PID"].AsString() + " " + row["FirstName"].AsString() + " " + row["LastName"].AsString());
             });
    } else if (sheet == "course") {
        const QStringList captions = {"รหัสวิชา *",      "ชื่อวิชา (ไทย) *",    "ชื่อวิชา (อังกฤษ)",
                                      "หน่วยกิต *",      "จำนวนชั่วโมง (เต็ม)", "จำนวนชั่วโมง (ต่อสัปดาห์)",
                                      "ระดับการศึกษา *", "ประเภทวิชา *",      "กลุ่มสาระการเรียนรู้ *"};
        // Only the year narrows this list: the choice of one class has no effect on it. A subject
        // is listed only if its curriculum, type and group are all found. The subject's id settles
        // the order of subjects with the same code.
        each(captions, Columns(9),
             run.Db().Select(
                 "SELECT s.SubjectCode, s.SubjectName, s.SubjectNameEng, s.Credits, s.SubjectHours, s.WeekHours, "
                 "u.CurriculumName, t.SubjectTypeName, g.SubjectGroupName "
                 "FROM RegMSubject s JOIN RegBCurriculum u ON u.CurriculumID = s.CurriculumID "
                 "JOIN RegBSubjectType t ON t.SubjectTypeID = s.SubjectTypeID "
                 "JOIN RegBSubjectGroup g ON g.SubjectGroupID = s.SubjectGroupID "
                 "WHERE s.AcademicYear = :AcademicYear ORDER BY s.SubjectCode, s.SubjectID",
                 {{"AcademicYear", choice.AcademicYear}}),
             [](const Record& row) {
                 // The names are in the order of the captions, since their position decides the
                 // column.
                 QStringList cells;
                 for (const char* column : {"SubjectCode", "SubjectName", "SubjectNameEng", "Credits", "SubjectHours",
                                            "WeekHours", "CurriculumName", "SubjectTypeName", "SubjectGroupName"})
                     cells << row[column].AsString();
                 return std::pair(cells, row["SubjectCode"].AsString() + " " + row["SubjectName"].AsString());
             });
    } else {
        const QStringList captions = {"ปีการศึกษา *", "ภาคเรียน *", "รหัสวิชา *", "รหัสนักเรียน *", "คะแนนรวม", "ผลการเรียน *"};
        // The slot columns are joined on right after RepairStatus, where `ScoreTotal` expects
        // them.
        const QString slots = ScoreSlotColumns();
        NamedValues values = OpecValues(choice);
        // The chosen class picks the students, not the years: their results from other years are
        // listed too, if they had a class in that year. The curriculum counts only when one class
        // is chosen. A restudy grade goes before a regrade, and that before the first grade. The
        // teaching is a left join, so a result without one keeps its row.
        values.push_back({"CurriculumID", choice.ClassExCurriculumID});
        // The teaching of a study group is keyed by the group; any other by the student's class and room.
        each(captions, Columns(6),
             run.Db().Select(
                 "SELECT p.PersonCode, t.AcademicYear, t.TermID, s.SubjectCode, g.GradeName, h.Before, h.Middle, "
                 "h.After, h.Final, h.RepairStatus" +
                     slots +
                     " FROM RegTTranscript t JOIN RegTClassRoom c ON c.PersonID = t.PersonID "
                     "AND c.AcademicYear = t.AcademicYear JOIN ComMPerson p ON p.PersonID = t.PersonID "
                     "JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                     "JOIN RegBGrade g ON g.GradeID = CASE WHEN t.ReStudyGradeID > 0 THEN t.ReStudyGradeID "
                     "WHEN t.ReGradeID > 0 THEN t.ReGradeID ELSE COALESCE(t.GradeID, 0) END "
                     "LEFT JOIN RegTTeach h ON h.AcademicYear = t.AcademicYear AND h.TermID = t.TermID "
                     "AND h.SubjectID = t.SubjectID AND h.StudyGroupID = COALESCE(t.StudyGroupID, 0) "
                     "AND (COALESCE(t.StudyGroupID, 0) > 0 OR (h.ClassID = c.ClassID AND h.RoomID = c.RoomID)) "
                     "WHERE t.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear "
                     "AND (1 = :ALL OR ClassID = :ClassID)) AND (1 = :ALL OR s.CurriculumID = :CurriculumID) "
                     "ORDER BY p.PersonCode, t.AcademicYear, t.TermID, s.SubjectTypeID, s.SubjectGroupID, "
                     "s.SubjectCode",
                 values),
             [](const Record& row) {
                 // Term "0" is written as "1"; other terms go as they stand.
                 const QString term = row["TermID"].AsString();
                 // A total that reads "0" is left blank in the cell below, so a zero score does
                 // not show as a number.
                 const QString score = ScoreTotal(row).AsString();
                 return std::pair(QStringList{row["AcademicYear"].AsString(), term == "0" ? "1" : term,
                                              row["SubjectCode"].AsString(), row["PersonCode"].AsString(),
                                              score == "0" ? QString() : score, row["GradeName"].AsString()},
                                  row["AcademicYear"].AsString() + " " + row["SubjectCode"].AsString() + " " +
                                      row["PersonCode"].AsString());
             });
    }
}

void ExportPP3(Run& run)
{
    const ExportChoice& choice = run.Choice;
    // The positions are used below: `needed` takes the names for the log from captions 6, 21, 22
    // and 23, and the cells are written in this order. Moving a caption means changing both.
    const QStringList captions = {"ลำดับที่",
                                  "เลขประจำตัวนักเรียน",
                                  "เลขประจำตัวประชาชน",
                                  "ชุดที่ ปพ.1",
                                  "เลขที่ ปพ.1",
                                  "เลขที่ ปพ.2",
                                  "คำนำหน้า",
                                  "ชื่อ",
                                  "ชื่อสกุล",
                                  "เกิดวันที่",
                                  "เดือนเกิด",
                                  "ปี พ.ศ. เกิด",
                                  "คำนำหน้าบิดา",
                                  "ชื่อบิดา",
                                  "สกุลบิดา",
                                  "คำนำหน้ามารดา",
                                  "ชื่อมารดา",
                                  "สกุลมารดา",
                                  "หน่วยกิตที่เรียน",
                                  "หน่วยกิตที่ได้",
                                  "ผลการเรียนเฉลี่ยตลอดหลักสูตร",
                                  "ผลการประเมินการอ่านคิดวิเคราะห์ และเขียน",
                                  "ผลการประเมินคุณลักษณะอันพึงประสงค์",
                                  "ผลการประเมินกิจกรรมพัฒนาผู้เรียน",
                                  "หมายเหตุ",
                                  "  อื่นๆ (กรณีที่ไม่มีหลักฐาน) ระบุลำดับคอลัมภ์ที่พบว่าไม่มี"};
    // Prefix and assessments are left joins, so that a graduate who lacks one is still read and
    // can be named in the log. The ids come from the joined tables, so they are NULL also when the
    // stored id matches no row. The codes are padded to 13 places: 99 becomes 0000000000099 and
    // sorts before 100, which plain text order would put first.
    const Records graduates = run.Db().Select(
        "SELECT p.PersonID, p.PersonCode, p.PID, p.FirstName, p.LastName, p.BirthDate, x.PrefixName, e.PP1SET, "
        "e.PP1NO, e.RemarkPP3, s.FatherFirstName, s.FatherLastName, s.MotherFirstName, "
        "s.MotherLastName, fx.PrefixName AS FatherPrefixName, mx.PrefixName AS MotherPrefixName, "
        "la.AssessName AS LAssessName, qa.AssessName AS QAssessName, "
        "ad.DecisionName AS AAssessName, x.PrefixID AS Prefix, la.AssessID AS Literature, "
        "qa.AssessID AS Quality, ad.DecisionID AS Activity "
        "FROM RegTEducation e JOIN ComMPerson p ON p.PersonID = e.PersonID "
        "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
        "LEFT JOIN RegBAssess la ON la.AssessID = e.AssessLiteratureID "
        "LEFT JOIN RegBAssess qa ON qa.AssessID = e.AssessQualityID "
        "LEFT JOIN RegBDecision ad ON ad.DecisionID = e.AssessActivityID "
        "LEFT JOIN RegMStudent s ON s.PersonID = e.PersonID "
        "LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID "
        "LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID "
        "WHERE e.CurriculumID = :CurriculumID AND e.PermitDate = :PermitDate "
        // Codes of different lengths sort by value: the last 13 of thirteen zeros and the code.
        "ORDER BY SUBSTR('0000000000000' || COALESCE(p.PersonCode, ''), "
        "LENGTH(COALESCE(p.PersonCode, '')) + 1), p.PersonCode",
        {{"CurriculumID", choice.CurriculumID}, {"PermitDate", choice.PP3Date}});
    // The sums of the graduation views, for the listed graduates alone: asked a graduate at a time, the views would
    // list the school's placements for each. A graduate without results in the curriculum has no sums.
    const std::map<int, GraduateSums> sums =
        choice.CurriculumID ? ReadGraduateSums(run.Db(), PersonIds(graduates), *choice.CurriculumID)
                            : std::map<int, GraduateSums>();
    // The list holds the graduates with their prefix and all three assessments; the others are named in the log.
    Records rows;
    for (const Record& graduate : graduates) {
        QStringList missing;
        // Each column whose NULL keeps a graduate off the list, with the position of its caption.
        const std::pair<const char*, int> needed[] = {
            {"Prefix", 6}, {"Literature", 21}, {"Quality", 22}, {"Activity", 23}};
        // All four are checked before deciding, so the log names everything that is missing.
        // Without prefix and activity it reads "ไม่มีคำนำหน้า, ผลการประเมินกิจกรรมพัฒนาผู้เรียน".
        for (const auto& [column, caption] : needed)
            if (graduate[column].IsNull())
                missing << captions[caption];
        if (missing.isEmpty())
            rows.push_back(graduate);
        else
            run.LeaveOut(graduate, "ไม่มี" + missing.join(", "));
    }
    // Column Y, the remark, is the school's own: never written.
    WithWorkbook(run, choice.Path, "PP3_" + QString::number(choice.AcademicYear), captions, Columns(26, {24}), rows,
                 [&](xlsx::Book& book) {
                     const int count = int(rows.size());
                     for (int at = 0; at < count; ++at) {
                         const Record& row = rows[at];
                         run.Bar((at + 1) * 100 / count);
                         // Counted over `rows`, after the incomplete graduates were taken out, so
                         // the numbers have no gaps. The same number fills the first cell and the
                         // sixth.
                         const QString number = QString::number(at + 1);
                         // Day, month name and Buddhist-era year take a cell each: 2005 becomes
                         // 2548. Without a valid birth date the three cells are blank but still
                         // present, which keeps the later columns in place.
                         const QDate born = row["BirthDate"].AsDate();
                         QStringList texts = {number,
                                              row["PersonCode"].AsString(),
                                              row["PID"].AsString(),
                                              row["PP1SET"].AsString(),
                                              row["PP1NO"].AsString(),
                                              number,
                                              row["PrefixName"].AsString(),
                                              row["FirstName"].AsString(),
                                              row["LastName"].AsString(),
                                              born.isValid() ? QString::number(born.day()) : QString(),
                                              born.isValid() ? ThaiMonthName(born.month()) : QString(),
                                              born.isValid() ? QString::number(born.year() + 543) : QString()};
                         // Cells 13 to 18, the parents. They come from left joins as well, but a
                         // missing parent does not keep the graduate off the list.
                         for (const char* column : {"FatherPrefixName", "FatherFirstName", "FatherLastName",
                                                    "MotherPrefixName", "MotherFirstName", "MotherLastName"})
                             texts << row[column].AsString();
                         const auto sum = sums.find(row["PersonID"].AsInt());
                         const bool summed = sum != sums.end();
                         // Without sums the credits are "0.00" and the average is blank. These six
                         // cells complete the 24 of columns A to X.
                         texts << QString::number(summed ? sum->second.CreditAll : 0, 'f', 2)
                               << QString::number(summed ? sum->second.CreditTrue : 0, 'f', 2)
                               << (summed ? sum->second.Gpa : QString()) << row["LAssessName"].AsString()
                               << row["QAssessName"].AsString() << row["AAssessName"].AsString();
                         WriteRow(book, at + 1, texts);
                         // Column 25 is Z. It is written on its own because a 25th entry in
                         // `texts` would land in column Y.
                         book.SetText(at + 1, 25, row["RemarkPP3"].AsString());
                         run.ShowLine(row["PersonCode"].AsString() + " " + row["FirstName"].AsString() + " " +
                                      row["LastName"].AsString());
                     }
                 });
}

} // namespace pelorin::gpa
