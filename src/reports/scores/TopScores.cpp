/*
 * Lists the best students of each subject of a class, a page group to a subject code. The scores,
 * rooms, people and subjects are read once into a TopSource; BySubject gathers the scores by
 * subject, and AddTopOf ranks each subject and appends its share to one flat list of lines. The
 * header and the detail cells look up their text in that list while the report is prepared. The
 * lines point into the source instead of copying it, so both must stay alive and unchanged until
 * Prepare has returned.
 */
#include "reports/scores/TopScores.h"

#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/Lines.h"
#include "reports/scores/ScoreRows.h"
#include "rules/Scores.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

// One printed row. Person and Subject point at records held in TopSource's maps, so a line is
// valid only as long as its source.
struct TopLine {
    int Rank;
    double Total;
    const Record* Person;
    const Record* Subject;
    QString Room;
};

/// What the list is made of: the class's scores in the term, its rooms, its students and their subjects.
struct TopSource {
    std::vector<ScoreRow> Rows;
    std::map<int, QString> Rooms;
    std::map<int, Record> People;
    std::map<int, Record> Subjects;
};

TopSource ReadTopSource(const TopScoreParams& params, Connection& db)
{
    ScoreScope scope{params.AcademicYear, params.TermID, params.ClassID};
    // The scope is narrowed to a subject only when one was asked for; otherwise its SubjectID
    // keeps its default.
    if (!params.AllSubjects)
        scope.SubjectID = params.SubjectID;
    TopSource source;
    source.Rows = ReadScoreRows(scope, db);
    for (const Record& row : db.Select("SELECT RoomID, RoomName FROM RegBRoom"))
        source.Rooms.emplace(row["RoomID"].AsInt(), row["RoomName"].AsString());
    // The key is read as an int before emplace moves the record, as std::move by itself moves
    // nothing. A person met twice keeps the first record. The left join keeps students who have no
    // prefix.
    for (Record& row : db.Select("SELECT p.PersonID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName "
                                 "FROM (RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID) "
                                 "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                                 "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID",
                                 {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}}))
        source.People.emplace(row["PersonID"].AsInt(), std::move(row));
    // Must follow the reading of the scores, whose rows decide which subjects are looked up.
    source.Subjects =
        SubjectsOf(source.Rows, "SELECT s.SubjectID, s.SubjectCode, s.SubjectName FROM RegMSubject s", db);
    return source;
}

/// A student of a subject, with the keys of the subject's order made once, before its sort.
struct Ranked {
    double Total;
    QString Code;
    const Record* Person;
    const ScoreRow* Row;
};

struct Listed {
    QString Code;
    const Record* Subject;
    std::vector<Ranked> Students;
};

/// The subjects in code order, each with its students.
std::vector<Listed> BySubject(const TopSource& source)
{
    std::map<int, Listed> bySubject;
    for (const ScoreRow& row : source.Rows) {
        const auto person = source.People.find(row.PersonID);
        const auto subject = source.Subjects.find(row.SubjectID);
        // A score is dropped when its student is not placed in this class for the year, or its
        // subject was not found.
        if (person == source.People.end() || subject == source.Subjects.end())
            continue;
        Listed& listed = bySubject[row.SubjectID];
        // A new map entry starts with a null Subject, which marks the first score of that subject;
        // later scores only add students.
        if (!listed.Subject)
            listed = {subject->second["SubjectCode"].AsString(), &subject->second, {}};
        // The total is rounded here, so ranking, ties and the printed figure all use the same
        // whole number. Padding makes codes of unequal length sort as numbers: "99" comes before
        // "100", though as plain text it would come after. The pointers lead into the source, not
        // into this map.
        listed.Students.push_back({RoundScore(row.Sum(), 0),
                                   person->second["PersonCode"].AsString().rightJustified(13, '0'), &person->second,
                                   &row});
    }
    std::vector<Listed> order;
    for (auto& [id, listed] : bySubject)
        order.push_back(std::move(listed));
    // The map yields subjects by their ID, and the stable sort keeps that order between subjects
    // of equal code.
    std::ranges::stable_sort(order, [](const Listed& a, const Listed& b) { return a.Code < b.Code; });
    return order;
}

/// A subject's students by their total rounded to a whole number, highest first, then by their code as thirteen
/// padded characters, in dense ranks. The cut counts students, not ranks: the first `limit` are listed, then those
/// tied with the last of them.
void AddTopOf(Listed& subject, int limit, const TopSource& source, std::vector<TopLine>& lines)
{
    std::vector<Ranked>& list = subject.Students;
    std::ranges::stable_sort(list, [](const Ranked& a, const Ranked& b) {
        return a.Total != b.Total ? a.Total > b.Total : a.Code < b.Code;
    });
    // No total of zero or more equals -1, so the first student always opens rank 1.
    double previous = -1;
    int taken = 0, rank = 0;
    for (const Ranked& each : list) {
        // With a limit of 3, totals 90, 85, 80, 80, 79 give ranks 1, 2, 3, 3: the fourth student
        // ties with the third and stays, the fifth ends the list. Totals 90, 85, 85, 80 give 1, 2,
        // 2 and stop, as three students are taken already.
        if (++taken > limit && each.Total != previous)
            break;
        if (each.Total != previous)
            ++rank;
        // The room is that of the score row; one missing from the room table prints as an empty
        // cell.
        const auto room = source.Rooms.find(each.Row->RoomID);
        lines.push_back(
            {rank, each.Total, each.Person, subject.Subject, room == source.Rooms.end() ? QString() : room->second});
        previous = each.Total;
    }
}

// The code and the names have the room that the longest of them need, at a size still easily read.
constexpr double Widths[] = {13.0, 20.3, 88.6, 9.3, 17.2};
// Table is the sum of Widths and must be changed with them. It centres the table on the 190 of the
// headings, so Left is 20.8.
constexpr double Table = 148.4, Left = (190 - Table) / 2, RowHeight = 7.4;

// The left edge of a column, found by adding the widths before it; column 5 gives the table's
// right edge, 169.2.
double Edge(int column)
{
    double x = Left;
    for (int i = 0; i < column; ++i)
        x += Widths[i];
    return x;
}

/// The school, the title, the class, term and year, the subject of the page, and the table's captions.
void AddTopHeader(Band& header, const std::vector<TopLine>& lines, const TopScoreParams& params, Connection& db)
{
    // The term is left out of the title when it is 0.
    QString title = "ของนักเรียนชั้น" + ShownText(db, "RegBClass", "ClassID", "ClassName", params.ClassID);
    if (params.TermID != 0)
        title += "   " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    title += "   ปีการศึกษา " + QString::number(params.AcademicYear);
    const auto at = [&lines](const Printing& p) { return LineAt(lines, p); };
    // Set before the table's captions are added, since their height and their rules are worked out
    // from it: 50.5 - 40 = 10.5.
    header.Height = 50.5;
    header.Add(Label({0, 0, 190, 10}, SchoolName(db)).Size(20).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, 190, 10}, "รายงานระดับคะแนนสูงสุดรายวิชา").Size(20).Bold().Centre());
    header.Add(Label({0, 20, 190, 9}, title).Size(18).Bold().Centre().Fitted(12));
    // Computed for each page from the line being printed, so the subject changes with the group.
    // With no line there, only the word before the subject prints. The list is held by reference.
    header.Add(Computed({0, 29, 190, 8},
                        [at](const Printing& p) {
                            const TopLine* line = at(p);
                            return "รายวิชา " + (line ? (*line->Subject)["SubjectCode"].AsString() + "   " +
                                                           (*line->Subject)["SubjectName"].AsString()
                                                     : QString());
                        })
                   .Size(16)
                   .Bold()
                   .Centre()
                   .Fitted(12));
    const double top = 40;
    const QString captions[] = {"ลำดับที่", "เลขประจำตัว", "ชื่อ - ชื่อสกุล", "ห้อง", "คะแนน"};
    header.Add(HLine(Left, top, Table)).Add(HLine(Left, header.Height, Table));
    for (int c = 0; c < 5; ++c) {
        header.Add(VLine(Edge(c), top, header.Height - top));
        header.Add(Label({Edge(c), top, Widths[c], header.Height - top}, captions[c])
                       .Bold()
                       .Aligned(Qt::AlignCenter)
                       .Fitted(10));
    }
    header.Add(VLine(Edge(5), top, header.Height - top));
}

/// A student's row: the rank, the code, the name shared between its two boxes, the room and the total.
void AddTopRow(Band& detail, const std::vector<TopLine>& lines, double least)
{
    detail.Height = RowHeight;
    const auto cell = [&detail, &lines, least](QRectF box, std::function<QString(const TopLine&)> text,
                                               Qt::Alignment align = Qt::AlignCenter) {
        detail.Add(LineText(lines, box, std::move(text)).Aligned(align).Fitted(least));
    };
    // The returned function keeps the bare pointer to the field's name, so pass string literals
    // only.
    const auto person = [](const char* field) {
        return [field](const TopLine& l) { return (*l.Person)[field].AsString(); };
    };
    cell({Edge(0), 0, Widths[0], RowHeight}, [](const TopLine& l) { return QString::number(l.Rank); });
    cell({Edge(1) + 1, 0, Widths[1] - 2, RowHeight}, person("PersonCode"));
    cell(
        {Edge(2) + 1, 0, 39, RowHeight},
        [](const TopLine& l) { return (*l.Person)["PrefixName"].AsString() + (*l.Person)["FirstName"].AsString(); },
        Qt::AlignLeft | Qt::AlignVCenter);
    cell({Edge(2) + 40.2, 0, Widths[2] - 40.7, RowHeight}, person("LastName"), Qt::AlignLeft | Qt::AlignVCenter);
    // Items 2 and 3 are the third and fourth cells added above. A cell inserted before them, or
    // the rules drawn earlier, would shift these indices and name the wrong boxes.
    detail.Items[2].Named("FirstName");
    detail.Items[3].Named("LastName");
    // The three edges repeat the name boxes above: the start of the first name, the start of the
    // last name, and the last name's right end at Edge(3) - 0.5. Change them together.
    ShareNames(detail, {Edge(2) + 1, Edge(2) + 40.2, Edge(3) - 0.5}, least);
    cell({Edge(3), 0, Widths[3], RowHeight}, [](const TopLine& l) { return l.Room; });
    cell({Edge(4), 0, Widths[4], RowHeight}, [](const TopLine& l) { return FormatNumber(l.Total, "###0"); });
    for (int c = 0; c <= 5; ++c)
        detail.Add(VLine(Edge(c), 0, RowHeight));
    detail.Add(HLine(Left, RowHeight, Table));
}

} // namespace

const ParamsFrame& ParamsTopScore()
{
    // Built once, on the first call, and shared after that. The default of 3 is set on the control
    // before it is copied into the frame.
    static const ParamsFrame frame = [] {
        Control order = Param::Text("PanelSubject", "EditOrder", "ถึงลำดับที่");
        order.Default = u"3"_qs;
        return ParamsFrame{"TFrameParamsTopScore",
                           {Param::Year("PanelClassRoom", "EditYear", "ปี"),
                            Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
                            Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                            Param::Radio("PanelSubject", "EditPrintSubject", "พิมพ์รายวิชา", true),
                            Param::Radio("PanelSubject", "EditPrintAll", "พิมพ์ทั้งหมด"),
                            Param::Subject("PanelSubject", "EditSubject", "รหัสวิชาเรียน", "EditYear", "EditClass"),
                            order},
                           {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelSubject", "กำหนดข้อมูลรายวิชา"}},
                           {{{"EditSubject"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }}}};
    }();
    return frame;
}

TopScoreParams ReadTopScoreParams(const ParamChoices& c)
{
    bool number = false;
    const int limit = c.Text("EditOrder").trimmed().toInt(&number);
    // Empty text, letters, a fraction such as "3.5" or a number too large for an int all stop the
    // report here with a message. Zero and negative numbers pass, and AddTopOf then lists nobody.
    if (!number)
        throw Error("ถึงลำดับที่ต้องเป็นตัวเลข: พิมพ์จำนวนนักเรียนที่ต้องการในแต่ละวิชา เช่น 3 แล้วสั่งแสดงรายงานอีกครั้ง");
    return {c.Int("EditYear"),    c.Int("EditTerm"),
            c.Int("EditClass"),   c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject"),
            c.On("EditPrintAll"), limit};
}

Pages TopScores(const TopScoreParams& params, Connection& db)
{
    const TopSource source = ReadTopSource(params, db);
    // Filled completely before the header and the cells are built, and not changed afterwards, as
    // they refer to this very list.
    std::vector<TopLine> lines;
    for (Listed& subject : BySubject(source))
        AddTopOf(subject, params.Limit, source, lines);

    Report report;
    report.Font = {"AngsanaUPC", 14};
    AddTopHeader(report.PageHeader, lines, params, db);
    AddTopRow(report.Detail, lines, LegiblePoints(report.Font));
    report.PageFooter.Height = 10.6;
    // A new page for each subject code.
    Group subjectPages;
    subjectPages.Key = ByField("SubjectCode");
    subjectPages.NewPage = true;
    report.Groups = {std::move(subjectPages)};
    // A row carries only the subject's code, which the group compares to start a page; the cells
    // take their text from the lines themselves.
    return Prepare(report, LineRows(lines, [](const TopLine& l) {
                       return NamedValues{{"SubjectCode", (*l.Subject)["SubjectCode"]}};
                   }));
}

} // namespace pelorin
