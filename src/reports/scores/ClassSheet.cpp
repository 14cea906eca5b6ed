#include "reports/scores/ClassSheet.h"

#include "assessment/ScoreSetup.h"
#include "core/frames/RoomOrder.h"
#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/ScoreRows.h"
#include "rules/Ranks.h"
#include "rules/Ratings.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

constexpr int SubjectColumns = 20;
// Millimetres from the left margin of a landscape legal page.
constexpr double PageWidth = 335.6;
constexpr double CodeWidth = 8.2;
constexpr double NameWidth = 37.6;
constexpr double SubjectsLeft = 46;
constexpr double SubjectWidth = 10.05;
constexpr double SubjectsRight = SubjectsLeft + SubjectWidth * SubjectColumns;
constexpr double TableTop = 19;
constexpr double CaptionRow = 9, CodeRow = 5.5, CreditRow = 5.5;
constexpr double TableBottom = TableTop + CaptionRow + CodeRow + CreditRow;
constexpr double RowHeight = 5.8;
// What the notes column, left for the hand, keeps when it gives room to the code and name columns; and the room a
// code keeps at each side of its column.
constexpr double LeastNotesWidth = 20;
constexpr double CodePad = 0.75;
// Within the name column: where the first name starts and the last name stands, and what the last leaves at the
// column's right.
constexpr double FirstNameAt = 0.8, LastNameAt = 17.7, LastNameEnds = 0.3, NameLeading = 0.35;

struct Subject {
    int Id = 0;
    int Type = 0;
    int Group = 0;
    QString Code;
    QString Credits;
};

/// One student's line: the cells by subject, and what the grades' sheet prints at the right.
struct Student {
    Record Row;
    /// The credits and GPA of the term; blank on the scores' sheet.
    Record Gpa;
    std::map<int, QString> Cells;
    bool Incomplete = false;
    QString Rank = "-";
};

QString Credit(const Value& value)
{
    return value.IsNull() ? QString() : QString::number(value.AsFloat(), 'f', 1);
}

QString PlainNumber(const Value& value)
{
    if (value.IsNull())
        return {};
    return QString::number(value.AsFloat(), 'g', 10);
}

QString Title(T2KForm form)
{
    switch (form) {
    case T2KForm::Quality: return "แบบแสดงผลการพัฒนาคุณลักษณะอันพึงประสงค์";
    case T2KForm::Literature: return "แบบแสดงผลอ่านคิดวิเคราะห์และเขียน";
    default: return "แบบแสดงผลการเรียน";
    }
}

/// The most frequent of the levels "0" to "3" among the cells, a tie going to the higher; "-" for none.
QString MostFrequentLevel(const std::vector<QString>& cells)
{
    std::vector<std::optional<int>> items;
    for (const QString& cell : cells) {
        const int level = QStringList{"0", "1", "2", "3"}.indexOf(cell);
        items.push_back(level >= 0 ? std::optional(level) : std::nullopt);
    }
    const int result = RatingByMode(items);
    return result == 0 ? QString("-") : QString::number(result - 1);
}

/// A column at the right of the subjects: its width, its heading (turned when `turned`), and its text.
struct RightColumn {
    double Width;
    QString Heading;
    bool Turned;
    std::function<QString(const Student&)> Text;
};

/// The widths of the code and name columns: the form's own, unless a listed student's texts need more. The notes
/// column gives the code column room for the widest code on one line at the legible size, and the name column room
/// for the longer of the two names where they cannot stand side by side even at that size and stand one over the
/// other instead; it keeps LeastNotesWidth. Where it cannot give the names that much, they keep the form's column
/// and go on lines of their own parts, the row growing.
struct LeftColumns {
    double Code = CodeWidth;
    double Name = NameWidth;
    bool Stacked = false;

    /// What the two take beyond the form's widths: the columns at their right move over by that much.
    double Extra() const { return Code - CodeWidth + Name - NameWidth; }
    /// The first name's cell ends a little short of the last name's place.
    QRectF FirstName() const { return Cell(Code + FirstNameAt, LastNameAt - FirstNameAt - 0.4); }
    QRectF LastName() const { return Cell(Code + LastNameAt, Name - LastNameAt - LastNameEnds); }
    /// A name's cell keeps a little of the row above and below it: names set one over the other keep apart
    /// from the next row's, as the sheet has no rules between its rows.
    static QRectF Cell(double left, double width) { return {left, NameLeading, width, RowHeight - 2 * NameLeading}; }
    /// The room the two names share (see ShareNames), a hair inside the last name's cell.
    std::array<double, 3> NameRoom() const { return {FirstName().left(), LastName().left(), LastName().right() - 0.1}; }
};

LeftColumns FitLeftColumns(const std::vector<Student>& lines, const Font& font, double notesWidth)
{
    Font least = font;
    least.Points = LegiblePoints(font);
    const auto width = [&least](const QString& text) { return TextSize(text, least).width(); };
    const LeftColumns form;
    double code = 0, name = 0;
    for (const Student& student : lines) {
        code = std::max(code, width(student.Row["PersonCode"].AsString()));
        const QString first = student.Row["FirstName"].AsString(), last = student.Row["LastName"].AsString();
        if (ShareRoom(first, last, font, least.Points, form.NameRoom(), 1.5).Crowded)
            name = std::max({name, width(first), width(last)});
    }
    LeftColumns columns;
    double spare = std::max(0.0, notesWidth - LeastNotesWidth);
    columns.Code = std::min(CodeWidth + spare, std::max(CodeWidth, code + 2 * CodePad));
    spare -= columns.Code - CodeWidth;
    // Stacked, each name runs from the first's place to the end of the last's cell, a hair to spare.
    const double stacked = std::max(NameWidth, name + FirstNameAt + LastNameEnds + 0.1);
    columns.Stacked = stacked - NameWidth <= spare;
    if (columns.Stacked)
        columns.Name = stacked;
    return columns;
}

} // namespace

const ParamsFrame& ParamsT2K()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{
            "TFrameParamsT2K",
            {Param::Year("PanelClassRoom", "EditYear", "ปี"),
             Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
             Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
             Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
             Param::Radio("PanelGQ", "EditGrade", "ผลการเรียน", true),
             Param::Radio("PanelGQ", "EditQuality", "ผลคุณลักษณะฯ"),
             Param::Radio("PanelGQ", "EditLiterature", "ผลอ่านคิดวิเคราะห์ฯ"),
             Param::Radio("PanelGQ", "EditScore", "ผลคะแนน"),
             Param::Radio("PanelSelect", "EditPrintShow", "แสดง", true),
             Param::Radio("PanelSelect", "EditPrintNotShow", "ไม่แสดง"),
             Param::Check("PanelScore", "EditScore1", "คะแนนผลการสอบก่อนกลางภาค/ปี", true),
             Param::Check("PanelScore", "EditScore2", "คะแนนผลการสอบกลางภาค/ปี", true),
             Param::Check("PanelScore", "EditScore3", "คะแนนผลการสอบหลังกลางภาค/ปี", true),
             Param::Check("PanelScore", "EditScore4", "คะแนนผลการสอบปลายภาค/ปี", true)},
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"},
             {"PanelGQ", "เลือกรูปแบบรายงาน"},
             {"PanelSelect", "แสดงรายชื่อผู้ที่ติด ร หรือ มส"},
             {"PanelScore", "เลือกคะแนนรวม"}},
            // The sections to add up matter to the score sheet alone; their ticks stay while another is chosen.
            {{{"EditScore1", "EditScore2", "EditScore3", "EditScore4"},
              [](const ParamChoices& c) { return c.On("EditScore"); }}}};
        frame.Forms = {"Grades", "Quality", "Literature", "Scores"};
        frame.Form = FormBy({{{"EditScore"}, "Scores"},
                             {{"EditQuality"}, "Quality"},
                             {{"EditLiterature"}, "Literature"},
                             {{}, "Grades"}});
        return frame;
    }();
    return frame;
}

T2KParams ReadT2KParams(const ParamChoices& c)
{
    return {c.Int("EditYear"),        c.Int("EditTerm"),
            c.Int("EditClass"),       c.Int("EditRoom"),
            c.On("EditPrintNotShow"), {c.On("EditScore1"), c.On("EditScore2"), c.On("EditScore3"), c.On("EditScore4")}};
}

namespace {

/// The room's students, every placement of the year: the sheet's subjects are those of all of them, its lines those
/// of the active ones.
Records PlacedStudents(const T2KParams& params, Connection& db)
{
    return db.Select("SELECT c.PersonID, c.ActiveStatus, p.PersonCode, p.FirstName, p.LastName "
                     "FROM RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID "
                     "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID " +
                         RoomOrder("c", "p", SortsByGender(db)),
                     {{"AcademicYear", params.AcademicYear},
                      {"TermID", params.TermID},
                      {"ClassID", params.ClassID},
                      {"RoomID", params.RoomID}});
}

/// The term's rows of the placed students. Their rows are asked for by name: a list of constants reaches the results
/// through each student's index, and lets the engine take the filter down into the grouped GPA view, where a join
/// would read the whole school's term first.
class TermRows {
public:
    TermRows(const T2KParams& params, const Records& placed)
        : Term_{{"AcademicYear", params.AcademicYear}, {"TermID", params.TermID}}
    {
        for (const Record& row : placed)
            Ids_.push_back(row["PersonID"].AsInt());
    }

    /// `table` is the alias of the rows' table, whose student, year and term are asked for.
    Records Select(Connection& db, const QString& select, const QString& table) const
    {
        if (Ids_.empty())
            return {};
        const BoundList people = BindList(db.Provider(), table + ".PersonID", "P", Ids_);
        return db.Select(select + " WHERE " + people.Sql + " AND " + table + ".AcademicYear = :AcademicYear AND " +
                             table + ".TermID = :TermID",
                         people.Values + Term_);
    }

private:
    NamedValues Term_;
    std::vector<int> Ids_;
};

/// The subjects of the results, by type, group and code.
std::vector<Subject> SubjectsOf(const Records& results)
{
    std::map<int, Subject> byId;
    for (const Record& row : results)
        byId.try_emplace(row["SubjectID"].AsInt(), row["SubjectID"].AsInt(), row["SubjectTypeID"].AsInt(),
                         row["SubjectGroupID"].AsInt(), row["SubjectCode"].AsString(), PlainNumber(row["Credits"]));
    std::vector<Subject> subjects;
    for (const auto& [id, subject] : byId)
        subjects.push_back(subject);
    std::ranges::sort(subjects, [](const Subject& a, const Subject& b) {
        return std::tie(a.Type, a.Group, a.Code) < std::tie(b.Type, b.Group, b.Code);
    });
    return subjects;
}

/// Competition ranks on the GPA as the view cuts it, among every listed student with a GPA, those whom the choice of
/// leaving off the incomplete leaves off included.
void RankByGpa(std::vector<Student>& lines)
{
    std::vector<size_t> ranked;
    for (size_t at = 0; at < lines.size(); ++at)
        if (!lines[at].Gpa["GPA"].IsNull())
            ranked.push_back(at);
    const auto hundredths = [&lines](size_t at) {
        return std::llround(lines[at].Gpa["GPA"].AsString().toDouble() * 100);
    };
    std::ranges::stable_sort(ranked, [&](size_t a, size_t b) { return hundredths(a) > hundredths(b); });
    std::vector<QString> descending;
    for (size_t at : ranked)
        descending.push_back(lines[at].Gpa["GPA"].AsString());
    const std::vector<int> ranks = CompetitionRanks(descending);
    for (size_t at = 0; at < ranked.size(); ++at)
        lines[ranked[at]].Rank = QString::number(ranks[at]);
}

/// The scores' cells: the sections that the user chose, of the sums that the score screen works out. The middle
/// section counts its remedial sum where that replaces it; a subject without a set-up has no score to add up.
void AddScores(const T2KParams& params, Connection& db, const std::map<int, size_t>& lineOf,
               std::vector<Student>& lines)
{
    for (const ScoreRow& row : ReadScoreRows({params.AcademicYear, params.TermID, params.ClassID, params.RoomID}, db)) {
        const auto line = lineOf.find(row.PersonID);
        if (line == lineOf.end())
            continue;
        double sum = 0;
        for (int part = 0; part < 4; ++part)
            sum += params.Sections[part] ? row.Sums[part] : 0;
        lines[line->second].Cells[row.SubjectID] = QString::number(RoundScore(sum, 0), 'f', 0);
    }
}

/// What the sheet prints: its subjects and the lines of the room's students.
struct Sheet {
    /// The first SubjectColumns of the term's subjects, and how many it has.
    std::vector<Subject> Subjects;
    int SubjectCount = 0;
    std::vector<Student> Lines;
};

Sheet ReadSheet(const T2KParams& params, Connection& db, T2KForm form)
{
    const bool scores = form == T2KForm::Scores;
    const Records placed = PlacedStudents(params, db);
    const TermRows term(params, placed);
    // Every result of the term of those students, in one statement; the cells are pivoted from it by student and
    // subject.
    const Records results =
        term.Select(db,
                    "SELECT t.PersonID, t.SubjectID, t.GradeID, g.GradeName, q.AssessScore AS Quality, "
                    "l.AssessScore AS Literature, s.SubjectTypeID, s.SubjectGroupID, s.SubjectCode, s.Credits "
                    "FROM (((VRegTTranscript t INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID) "
                    "LEFT JOIN RegBGrade g ON g.GradeID = t.GradeID) "
                    "LEFT JOIN RegBAssess q ON q.AssessID = t.AssessQualityID) "
                    "LEFT JOIN RegBAssess l ON l.AssessID = t.AssessLiteratureID",
                    "t");
    Sheet sheet;
    sheet.Subjects = SubjectsOf(results);
    sheet.SubjectCount = int(sheet.Subjects.size());
    if (sheet.Subjects.size() > SubjectColumns)
        sheet.Subjects.resize(SubjectColumns);

    std::map<int, Record> gpaOf;
    if (!scores)
        for (Record& row : term.Select(db,
                                       "SELECT PersonID, CreditT1All, CreditT1True, CreditT2All, CreditT2True, "
                                       "CreditAll, CreditTrue, GPA FROM VRegGPATerm g",
                                       "g"))
            gpaOf.emplace(row["PersonID"].AsInt(), std::move(row));

    std::map<int, size_t> lineOf;
    std::vector<Student>& lines = sheet.Lines;
    for (const Record& row : placed) {
        const int person = row["PersonID"].AsInt();
        const auto gpa = gpaOf.find(person);
        if (row["ActiveStatus"].AsInt() != 1 || (!scores && gpa == gpaOf.end()))
            continue;
        lineOf[person] = lines.size();
        lines.push_back({row, scores ? Record() : gpa->second});
    }
    const char* cellField = form == T2KForm::Quality      ? "Quality"
                            : form == T2KForm::Literature ? "Literature"
                                                          : "GradeName";
    for (const Record& row : results) {
        const auto line = lineOf.find(row["PersonID"].AsInt());
        if (line == lineOf.end())
            continue;
        Student& student = lines[line->second];
        const int grade = row["GradeID"].AsInt();
        student.Incomplete |= grade == 9 || grade == 10;
        if (!scores)
            student.Cells[row["SubjectID"].AsInt()] = row[cellField].AsString();
    }
    if (scores)
        AddScores(params, db, lineOf, lines);
    else
        RankByGpa(lines);
    if (params.NotShow)
        std::erase_if(lines, [](const Student& student) { return student.Incomplete; });
    return sheet;
}

/// The cells of a line: a subject's, or what an empty column shows.
struct CellTexts {
    const std::vector<Subject>* Subjects;
    QString Empty;

    std::vector<QString> operator()(const Student& student) const
    {
        std::vector<QString> texts;
        for (int column = 0; column < SubjectColumns; ++column) {
            if (column >= int(Subjects->size())) {
                texts.push_back(Empty);
                continue;
            }
            const auto cell = student.Cells.find((*Subjects)[column].Id);
            texts.push_back(cell == student.Cells.end() ? QString() : cell->second);
        }
        return texts;
    }
};

CellTexts CellsOf(const Sheet& sheet, Connection& db, T2KForm form)
{
    // An empty column shows nothing on the scores' sheet, "-" on the grades', and the level of no assessment (id 0)
    // on the levels' sheets.
    if (form == T2KForm::Scores)
        return {&sheet.Subjects, QString()};
    if (form == T2KForm::Grades)
        return {&sheet.Subjects, "-"};
    return {&sheet.Subjects, db.Scalar("SELECT AssessScore FROM RegBAssess WHERE AssessID = 0").AsString()};
}

/// The columns at the right of the subjects: the credits, GPA and rank of the grades' sheet, the most frequent level
/// of the levels' sheets, none on the scores' sheet.
std::vector<RightColumn> RightColumnsOf(T2KForm form, const CellTexts& cells)
{
    if (form == T2KForm::Grades) {
        const auto field = [](const char* name) { return [name](const Student& s) { return Credit(s.Gpa[name]); }; };
        return {{5.8, "สาระพื้นฐานที่เรียน", true, field("CreditT1All")},
                {5.8, "สาระพื้นฐานที่ได้", true, field("CreditT1True")},
                {5.8, "สาระเพิ่มที่เรียน", true, field("CreditT2All")},
                {5.8, "สาระเพิ่มที่ได้", true, field("CreditT2True")},
                {6.9, "รวมที่เรียน", true, field("CreditAll")},
                {5.8, "รวมที่ได้", true, field("CreditTrue")},
                {7.3, "G\nP\nA", false, [](const Student& s) { return s.Gpa["GPA"].AsString(); }},
                {6.9, "ลำ\nดับ\nที่", false, [](const Student& s) { return s.Rank; }}};
    }
    if (form != T2KForm::Scores)
        return {{9.3, "สรุป", false, [cells](const Student& s) { return MostFrequentLevel(cells(s)); }}};
    return {};
}

/// The title and the class line.
void Titles(Band& header, const T2KParams& params, Connection& db, T2KForm form)
{
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    QString classLine = "ชั้น" + ShownText(db, "RegBClass", "ClassID", "ClassName", params.ClassID) + spliter +
                        ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
    if (params.TermID > 0)
        classLine += "      " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    classLine += "      ปีการศึกษา " + QString::number(params.AcademicYear);
    header.Add(Label({0, 0, PageWidth, 10}, Title(form) + SchoolName(db)).Size(22).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, PageWidth, 8}, classLine).Size(16).Centre().Fitted(12));
}

/// Where the table's columns stand: the code and name columns take what the room's texts need of the notes column,
/// and the columns at their right move over by as much.
struct Columns {
    LeftColumns Widths;
    double SubjectsLeft;
    double SubjectsRight;
    std::vector<RightColumn> Right;
};

Columns PlaceColumns(const std::vector<Student>& lines, const Font& font, std::vector<RightColumn> right)
{
    double notes = PageWidth - SubjectsRight;
    for (const RightColumn& column : right)
        notes -= column.Width;
    const LeftColumns widths = FitLeftColumns(lines, font, notes);
    const double subjectsLeft = SubjectsLeft + widths.Extra();
    return {widths, subjectsLeft, subjectsLeft + SubjectWidth * SubjectColumns, std::move(right)};
}

constexpr double CodesTop = TableTop + CaptionRow, CreditsTop = CodesTop + CodeRow;

/// The student of the line that prints.
struct LineOf {
    const std::vector<Student>* Lines;
    const Student& operator()(const Printing& p) const { return (*Lines)[p.RowNumber() - 1]; }
};

/// The head's rules and captions of the code and name columns, and each line's code and names.
void NameColumns(Band& header, Band& detail, const Columns& at, LineOf line, double legible)
{
    const LeftColumns& widths = at.Widths;
    const double top = TableTop;
    header.Add(HLine(0, top, PageWidth)).Add(HLine(0, TableBottom, PageWidth));
    header.Add(HLine(at.SubjectsLeft, CodesTop, at.SubjectsRight - at.SubjectsLeft));
    header.Add(Label({0, top, widths.Code, TableBottom - top}, "รหัส").Aligned(Qt::AlignCenter));
    header.Add(Label({widths.Code, top, widths.Name, TableBottom - top}, "ชื่อ - สกุล").Aligned(Qt::AlignCenter));
    header.Add(Label({widths.Code, CodesTop, widths.Name - 1, CodeRow}, "วิชา")
                   .Size(10)
                   .Aligned(Qt::AlignRight | Qt::AlignVCenter));
    header.Add(Label({widths.Code, CreditsTop, widths.Name - 1, CreditRow}, "นก.")
                   .Size(10)
                   .Aligned(Qt::AlignRight | Qt::AlignVCenter));

    // A code stands whole on its line, set smaller down to the legible size in a column wide enough for that,
    // clear of the rules on either side.
    detail.Add(Computed({CodePad, 0, widths.Code - 2 * CodePad, RowHeight},
                        [line](const Printing& p) { return line(p).Row["PersonCode"].AsString(); })
                   .Aligned(Qt::AlignCenter)
                   .Fitted(legible));
    detail.Add(Computed(widths.FirstName(), [line](const Printing& p) { return line(p).Row["FirstName"].AsString(); })
                   .Named("FirstName")
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter));
    detail.Add(Computed(widths.LastName(), [line](const Printing& p) { return line(p).Row["LastName"].AsString(); })
                   .Named("LastName")
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter));
}

/// The columns' rules, in the head and in every line; no rules between the lines.
void ColumnRules(Band& header, Band& detail, const Columns& at)
{
    std::vector<double> rules{0, at.Widths.Code, at.SubjectsLeft};
    for (int column = 1; column <= SubjectColumns; ++column)
        rules.push_back(at.SubjectsLeft + SubjectWidth * column);
    double x = at.SubjectsRight;
    for (const RightColumn& column : at.Right)
        rules.push_back(x += column.Width);
    rules.push_back(PageWidth);
    for (double rule : rules) {
        const bool inSubjects = rule > at.SubjectsLeft + 0.1 && rule < at.SubjectsRight - 0.1;
        const double top = inSubjects ? CodesTop : TableTop;
        header.Add(VLine(rule, top, TableBottom - top));
        detail.Add(VLine(rule, 0, RowHeight));
    }
}

/// The subjects' captions: the code and credits of each, and the groups of basic and additional subjects and of
/// activities over their columns, each but the first with a rule at its left; and each line's cells.
void SubjectColumnsOf(Band& header, Band& detail, const Columns& at, const std::vector<Subject>& subjects, LineOf line,
                      const CellTexts& cells, bool scores)
{
    std::map<int, std::pair<int, int>> groups; // type: first column, count
    for (int column = 0; column < int(subjects.size()); ++column) {
        auto [group, added] = groups.try_emplace(subjects[column].Type, column, 0);
        ++group->second.second;
    }
    const std::pair<int, const char*> captions[] = {{1, "สาระพื้นฐาน"}, {2, "สาระเพิ่ม"}, {9, "กิจกรรม"}};
    for (const auto& [type, caption] : captions) {
        const auto group = groups.find(type);
        if (group == groups.end())
            continue;
        const double left = at.SubjectsLeft + SubjectWidth * group->second.first;
        header.Add(Label({left, TableTop, SubjectWidth * group->second.second, CaptionRow}, caption)
                       .Bold()
                       .Aligned(Qt::AlignCenter)
                       .Fitted(8));
        if (group->second.first > 0)
            header.Add(VLine(left, TableTop, CaptionRow));
    }
    for (int column = 0; column < SubjectColumns; ++column) {
        const double left = at.SubjectsLeft + SubjectWidth * column;
        const bool has = column < int(subjects.size());
        header.Add(Label({left, CodesTop, SubjectWidth, CodeRow}, has ? subjects[column].Code : "-")
                       .Size(10)
                       .Aligned(Qt::AlignCenter)
                       .Fitted(7));
        header.Add(Label({left, CreditsTop, SubjectWidth, CreditRow}, has ? subjects[column].Credits : QString())
                       .Size(10)
                       .Aligned(Qt::AlignCenter));
        detail.Add(Computed({left, 0, SubjectWidth, RowHeight},
                            [line, cells, column](const Printing& p) { return cells(line(p))[column]; })
                       .Size(scores ? 10 : 12)
                       .Aligned(Qt::AlignCenter)
                       .Fitted(8));
    }
}

/// The columns at the right of the subjects, and the notes column left for the hand.
void RightColumnsOut(Band& header, Band& detail, const Columns& at, LineOf line)
{
    double x = at.SubjectsRight;
    for (const RightColumn& column : at.Right) {
        const QRectF box{x, TableTop, column.Width, TableBottom - TableTop};
        header.Add(column.Turned
                       ? Label(box, column.Heading).Size(9).Turned(90).Aligned(Qt::AlignCenter)
                       : Label(box, column.Heading).Size(column.Heading.size() > 4 ? 12 : 10).Aligned(Qt::AlignCenter));
        detail.Add(Computed({x, 0, column.Width, RowHeight},
                            [line, text = column.Text](const Printing& p) { return text(line(p)); })
                       .Aligned(Qt::AlignCenter)
                       .Size(column.Turned ? 10 : 12));
        x += column.Width;
    }
    header.Add(Label({x, TableTop, PageWidth - x, TableBottom - TableTop}, "หมายเหตุ").Aligned(Qt::AlignCenter));
}

/// The count of the room's subjects of the term, and how many of them the sheet leaves out.
void CountFooter(Band& footer, int subjectCount)
{
    footer.Height = 10.6;
    footer.Add(HLine(0, 0, PageWidth));
    // The table closes under the page's last line, where the rows leave room above the footer's rule, so that its
    // uprights do not stop short of a rule.
    footer.Add(HLine(0, 0, PageWidth).Named("TableFoot"));
    footer.BeforePrint = [](Band& band, Printing& p) {
        Item& foot = band["TableFoot"];
        foot.Box.moveTop(-p.SpaceLeft());
        foot.Visible = p.SpaceLeft() > 0.05;
    };
    QString count = "จำนวนวิชา  " + QString::number(subjectCount) + "  วิชา";
    if (subjectCount > SubjectColumns)
        count =
            QString("แสดง %1 วิชาแรก ไม่ได้แสดงอีก %2 วิชา     ").arg(SubjectColumns).arg(subjectCount - SubjectColumns) +
            count;
    footer.Add(Label({0, 1.5, PageWidth - 2, 6}, count).Right());
}

} // namespace

Pages T2KSheet(const T2KParams& params, Connection& db, T2KForm form)
{
    const Sheet sheet = ReadSheet(params, db, form);
    const CellTexts cells = CellsOf(sheet, db, form);

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Font = {"AngsanaUPC", 12};
    Band& header = report.PageHeader;
    header.Height = TableBottom + 0.5;
    Titles(header, params, db, form);

    const double legible = LegiblePoints(report.Font);
    const Columns columns = PlaceColumns(sheet.Lines, report.Font, RightColumnsOf(form, cells));
    Band& detail = report.Detail;
    detail.Height = RowHeight;
    const LineOf line{&sheet.Lines};
    NameColumns(header, detail, columns, line, legible);
    ColumnRules(header, detail, columns);
    SubjectColumnsOf(header, detail, columns, sheet.Subjects, line, cells, form == T2KForm::Scores);
    RightColumnsOut(header, detail, columns, line);

    // Long names share their column; names that cannot stand side by side stand one over the other, or, where the
    // column could not be made wide enough for that, go on lines of their own parts. The row grows either way, its
    // rules with it.
    ShareNames(detail, columns.Widths.NameRoom(), legible);
    if (columns.Widths.Stacked)
        StackLongNames(report, legible);
    CountFooter(report.PageFooter, sheet.SubjectCount);

    const std::vector<Student>& lines = sheet.Lines;
    return Prepare(report, Rows(int(lines.size()), [&lines](int at) { return lines[at].Row; }));
}

} // namespace pelorin
