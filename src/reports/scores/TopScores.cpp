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

struct TopLine {
    int Rank;
    double Total;
    const Record* Person;
    const Record* Subject;
    QString Room;
};

} // namespace

const ParamsFrame& ParamsTopScore()
{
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
    if (!number)
        throw Error("ถึงลำดับที่ต้องเป็นตัวเลข: พิมพ์จำนวนนักเรียนที่ต้องการในแต่ละวิชา เช่น 3 แล้วสั่งแสดงรายงานอีกครั้ง");
    return {c.Int("EditYear"),    c.Int("EditTerm"),
            c.Int("EditClass"),   c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject"),
            c.On("EditPrintAll"), limit};
}

Pages TopScores(const TopScoreParams& params, Connection& db)
{
    ScoreScope scope{params.AcademicYear, params.TermID, params.ClassID};
    if (!params.AllSubjects)
        scope.SubjectID = params.SubjectID;
    const std::vector<ScoreRow> rows = ReadScoreRows(scope, db);
    std::map<int, QString> rooms;
    for (const Record& row : db.Select("SELECT RoomID, RoomName FROM RegBRoom"))
        rooms.emplace(row["RoomID"].AsInt(), row["RoomName"].AsString());
    std::map<int, Record> people;
    for (Record& row : db.Select("SELECT p.PersonID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName "
                                 "FROM (RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID) "
                                 "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                                 "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID",
                                 {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}}))
        people.emplace(row["PersonID"].AsInt(), std::move(row));
    std::map<int, Record> subjects =
        SubjectsOf(rows, "SELECT s.SubjectID, s.SubjectCode, s.SubjectName FROM RegMSubject s", db);

    // The subjects in code order, each one's students by their total rounded to a whole number, highest first, then
    // by their code as thirteen padded characters. Each row's key is made once, before its subject's sort.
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
    std::map<int, Listed> bySubject;
    for (const ScoreRow& row : rows) {
        const auto person = people.find(row.PersonID);
        const auto subject = subjects.find(row.SubjectID);
        if (person == people.end() || subject == subjects.end())
            continue;
        Listed& listed = bySubject[row.SubjectID];
        if (!listed.Subject)
            listed = {subject->second["SubjectCode"].AsString(), &subject->second, {}};
        listed.Students.push_back({RoundScore(row.Sum(), 0),
                                   person->second["PersonCode"].AsString().rightJustified(13, '0'), &person->second,
                                   &row});
    }
    std::vector<Listed*> order;
    for (auto& [id, listed] : bySubject)
        order.push_back(&listed);
    std::ranges::stable_sort(order, [](const Listed* a, const Listed* b) { return a->Code < b->Code; });
    std::vector<TopLine> lines;
    for (Listed* subject : order) {
        std::vector<Ranked>& list = subject->Students;
        std::ranges::stable_sort(list, [](const Ranked& a, const Ranked& b) {
            return a.Total != b.Total ? a.Total > b.Total : a.Code < b.Code;
        });
        // The cut counts students, not ranks: the first `Limit` are listed, then those tied with the last of them.
        double previous = -1;
        int taken = 0, rank = 0;
        for (const Ranked& each : list) {
            if (++taken > params.Limit && each.Total != previous)
                break;
            if (each.Total != previous)
                ++rank;
            lines.push_back({rank, each.Total, each.Person, subject->Subject, rooms[each.Row->RoomID]});
            previous = each.Total;
        }
    }

    Report report;
    report.Font = {"AngsanaUPC", 14};
    // The code and the names have the room that the longest of them need, at a size still easily read.
    constexpr double Widths[] = {13.0, 20.3, 88.6, 9.3, 17.2};
    constexpr double Table = 148.4, Left = (190 - Table) / 2, RowHeight = 7.4;
    const auto edge = [&Widths](int column) {
        double x = Left;
        for (int i = 0; i < column; ++i)
            x += Widths[i];
        return x;
    };
    QString title = "ของนักเรียนชั้น" + ShownText(db, "RegBClass", "ClassID", "ClassName", params.ClassID);
    if (params.TermID != 0)
        title += "   " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    title += "   ปีการศึกษา " + QString::number(params.AcademicYear);
    const auto at = [&lines](const Printing& p) { return LineAt(lines, p); };
    Band& header = report.PageHeader;
    header.Height = 50.5;
    header.Add(Label({0, 0, 190, 10}, SchoolName(db)).Size(20).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, 190, 10}, "รายงานระดับคะแนนสูงสุดรายวิชา").Size(20).Bold().Centre());
    header.Add(Label({0, 20, 190, 9}, title).Size(18).Bold().Centre().Fitted(12));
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
        header.Add(VLine(edge(c), top, header.Height - top));
        header.Add(Label({edge(c), top, Widths[c], header.Height - top}, captions[c])
                       .Bold()
                       .Aligned(Qt::AlignCenter)
                       .Fitted(10));
    }
    header.Add(VLine(edge(5), top, header.Height - top));

    const double least = LegiblePoints(report.Font);
    Band& detail = report.Detail;
    detail.Height = RowHeight;
    const auto cell = [&detail, &lines, least](QRectF box, std::function<QString(const TopLine&)> text,
                                               Qt::Alignment align = Qt::AlignCenter) {
        detail.Add(LineText(lines, box, std::move(text)).Aligned(align).Fitted(least));
    };
    const auto person = [](const char* field) {
        return [field](const TopLine& l) { return (*l.Person)[field].AsString(); };
    };
    cell({edge(0), 0, Widths[0], RowHeight}, [](const TopLine& l) { return QString::number(l.Rank); });
    cell({edge(1) + 1, 0, Widths[1] - 2, RowHeight}, person("PersonCode"));
    cell(
        {edge(2) + 1, 0, 39, RowHeight},
        [](const TopLine& l) { return (*l.Person)["PrefixName"].AsString() + (*l.Person)["FirstName"].AsString(); },
        Qt::AlignLeft | Qt::AlignVCenter);
    cell({edge(2) + 40.2, 0, Widths[2] - 40.7, RowHeight}, person("LastName"), Qt::AlignLeft | Qt::AlignVCenter);
    detail.Items[2].Named("FirstName");
    detail.Items[3].Named("LastName");
    ShareNames(detail, {edge(2) + 1, edge(2) + 40.2, edge(3) - 0.5}, least);
    cell({edge(3), 0, Widths[3], RowHeight}, [](const TopLine& l) { return l.Room; });
    cell({edge(4), 0, Widths[4], RowHeight}, [](const TopLine& l) { return FormatNumber(l.Total, "###0"); });
    for (int c = 0; c <= 5; ++c)
        detail.Add(VLine(edge(c), 0, RowHeight));
    detail.Add(HLine(Left, RowHeight, Table));
    report.PageFooter.Height = 10.6;

    // A new page for each subject code.
    Group subjectPages;
    subjectPages.Key = ByField("SubjectCode");
    subjectPages.NewPage = true;
    report.Groups = {std::move(subjectPages)};
    return Prepare(report, LineRows(lines, [](const TopLine& l) {
                       return NamedValues{{"SubjectCode", (*l.Subject)["SubjectCode"]}};
                   }));
}

} // namespace pelorin
