#include "app/Reports.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/print/LayoutCheck.h"
#include "reports/framework/ParamsPanel.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace pelorin {
namespace {

// Every student of this year's leaving rooms (ป.6, ม.3 and ม.6), in every form of each document that the registrar
// prints for a student alone, a room at a time: the student's history and family, the first term's report, the backs
// of the record, the certificate (ปพ.7), the English transcript, the statement of results and the record of
// characteristics (ปพ.4); the fronts have a sweep of their own. The invented school puts its
// repeaters, the student who left and came back, the entrants of the second term and the transfers with results of
// their own among these rooms. Each student has pages of his own, their layout is clean, and a document that lists
// results lists each of the student's results as often as the record holds it.
struct Document {
    int Id;
    /// The choices that print a room, besides its year, class and room.
    std::vector<std::pair<QString, QString>> ByRoom;
    /// The forms to print; all where empty.
    QStringList Forms = {};
    /// Which results it lists: none, all of the student's record in the curriculum, or those of the years of a room
    /// of the curriculum here (a transfer's years at the former school stay off).
    enum { None, All, Placed } Results = None;
    /// The backs name nobody: a sheet a student (or more), in the room's order.
    bool NamesStudent = true;
    QString YearControl = "EditAcademicYear";
    /// Which of the record book's totals of a secondary student it prints: none, the GPA, or the GPA and the
    /// credits studied; a list of the class prints the GPA on the student's line.
    enum { NoTotals, Gpa, GpaAndCredits, ListGpa } Totals = NoTotals;
    /// Its first form is the primary school's, whose totals a secondary student's record has not.
    bool FirstFormPrimary = false;
};

// The school's year is graded up to its first term, so that the first term's report carries the whole record.
const Document Documents[] = {
    {2101, {{"EditPrintRoom", "1"}}, {}, Document::None, true, "EditYear"},
    {2106, {{"EditPrintRoom", "1"}}, {}, Document::None, true, "EditYear"},
    {2301,
     {{"EditPrintRoom", "1"}, {"EditTerm", "1"}, {"EditScore", "1"}, {"EditActivity", "1"}},
     {},
     Document::None,
     true,
     "EditYear",
     Document::Gpa},
    {2401,
     {{"EditPrintRoom", "1"}, {"EditPrintPerson", "0"}},
     {"Back", "BackNationalTests", "BackArts"},
     Document::None,
     false},
    {2404,
     {{"EditPrintRoom", "1"}, {"EditPrintPerson", "0"}},
     {},
     Document::None,
     true,
     "EditAcademicYear",
     Document::Gpa},
    {2407, {{"EditPrintRoom", "1"}}, {}, Document::All, true, "EditAcademicYear", Document::GpaAndCredits, true},
    {2408, {{"EditPrintRoom", "1"}}, {}, Document::All, true, "EditAcademicYear", Document::GpaAndCredits},
    {2412, {{"EditPrintRoom", "1"}, {"EditPrintPerson", "0"}}},
    {2413, {}, {}, Document::None, true, "EditYear", Document::ListGpa},
    {2505, {}, {}, Document::None, true, "EditYear", Document::ListGpa},
};

struct Student {
    QString Code;
    QString Pid;
    /// The subjects of the student's record in the curriculum of the class, activities aside: all, and those of the
    /// years of a room of the curriculum.
    std::multiset<QString> Subjects, Placed;
    /// The record book's GPA and credits studied over the curriculum, as they print ("2.93", "65.0").
    QString Gpa, Credits;
};

std::vector<Student> StudentsOf(Connection& db, int year, int classId, int roomId)
{
    std::vector<Student> students;
    for (const Record& row : db.Select("SELECT p.PersonID, p.PersonCode, p.PID FROM RegTClassRoom r JOIN ComMPerson p "
                                       "ON p.PersonID = r.PersonID WHERE r.AcademicYear = :Year AND r.ClassID = :Class "
                                       "AND r.RoomID = :Room " +
                                           RoomOrder("r", "p", SortsByGender(db)),
                                       {{"Year", year}, {"Class", classId}, {"Room", roomId}})) {
        Student student{row["PersonCode"].AsString(), row["PID"].AsString()};
        const Record totals = db.First("SELECT g.GPA, g.CreditAll FROM VBaseRule g JOIN RegBClass c ON c.ClassID = "
                                       ":Class WHERE g.PersonID = :Person AND g.CurriculumID = c.CurriculumID",
                                       {{"Class", classId}, {"Person", row["PersonID"]}});
        student.Gpa = totals["GPA"].AsString();
        student.Credits = QString::number(totals["CreditAll"].AsFloat(), 'f', 1);
        for (const Record& result : db.Select(
                 "SELECT v.ReportSubjectCode, (SELECT COUNT(*) FROM RegTClassRoom h JOIN RegBClass b ON b.ClassID = "
                 "h.ClassID WHERE h.PersonID = v.PersonID AND h.AcademicYear = v.AcademicYear AND b.CurriculumID = "
                 "v.CurriculumID) AS Placed FROM VRegPP1 v JOIN RegBClass c ON c.ClassID = :Class WHERE v.PersonID = "
                 ":Person AND v.CurriculumID = c.CurriculumID AND v.SubjectTypeID <> 9",
                 {{"Class", classId}, {"Person", row["PersonID"]}})) {
            student.Subjects.insert(result["ReportSubjectCode"].AsString());
            if (result["Placed"].AsInt() > 0)
                student.Placed.insert(result["ReportSubjectCode"].AsString());
        }
        students.push_back(std::move(student));
    }
    return students;
}

/// A text as digits can be compared: Thai digits as Arabic ones, blanks and dashes out.
QString Digits(QString text)
{
    for (QChar& letter : text)
        if (letter.unicode() >= 0x0E50 && letter.unicode() <= 0x0E59)
            letter = QChar('0' + (letter.unicode() - 0x0E50));
    return text.remove(QRegularExpression("[\\s-]"));
}

/// The runs of digits that a page's texts hold: a student's code and citizen id are among them where it names him.
std::set<QString> NumbersOn(const Page& page)
{
    static const QRegularExpression digits("[0-9]+");
    std::set<QString> numbers;
    for (const TextMark* mark : page.Texts())
        for (const QRegularExpressionMatch& match : digits.globalMatch(Digits(mark->Text)))
            numbers.insert(match.captured());
    return numbers;
}

// The forms whose pages still show faults on the school of longest texts, by the name the sweep traces them with,
// each with its count of findings: a run whose count differs fails, and a form comes off the list as it is mended.
// clang-format off
const std::map<QString, int> KnownFaults = {
};
// clang-format on

template <Content School>
class StudentDocuments : public DatabaseTest<School> {
protected:
    StudentDocuments()
    {
        Module.Db().Open(this->Database.Settings());
        SignInAs("admin");
        Module.State.AcademicYear = Year;
    }

    void Sweep()
    {
        int students = 0;
        std::set<QString> kinds;
        for (const Document& document : Documents) {
            const ReportEntry* entry = nullptr;
            for (const ReportEntry& each : BuiltReports())
                if (each.Id == document.Id)
                    entry = &each;
            ASSERT_NE(entry, nullptr) << document.Id;
            for (const int classId : {9, 12, 15})
                for (const Record& room : this->Db.Select("SELECT DISTINCT RoomID FROM RegTClassRoom WHERE "
                                                          "AcademicYear = :Year AND ClassID = :Class ORDER BY RoomID",
                                                          {{"Year", Year}, {"Class", classId}}))
                    students += SweepRoom(document, *entry, classId, room["RoomID"].AsInt());
        }
        if (School == Content::Longest) {
            EXPECT_EQ(Seen, int(KnownFaults.size())) << "a known fault was not printed";
        }
        // Each leaver in each form, at least one form of each document for each class.
        EXPECT_GE(students, 3 * 40 * (1 + 1 + 1 + 3 + 4 + 1 + 1 + 1 + 1 + 1));
    }

    /// The students printed, counted once for each form.
    int SweepRoom(const Document& document, const ReportEntry& entry, int classId, int roomId)
    {
        const std::vector<Student> students = StudentsOf(this->Db, Year, classId, roomId);
        int printed = 0, forms = 0;
        for (const ReportVariant& variant : entry.Variants) {
            if (!document.Forms.isEmpty() && !document.Forms.contains(variant.Form))
                continue;
            const QString name =
                QString("%1 %2, class %3 room %4").arg(document.Id).arg(variant.Form).arg(classId).arg(roomId);
            SCOPED_TRACE(name.toStdString());
            ParamsPanel panel(*entry.Params, Module.Db());
            panel.ShowParams();
            // The first term's report is the whole year's in primary school.
            for (const auto& [control, value] : document.ByRoom)
                panel.Use(control, control == "EditTerm" && classId <= 9 ? "0" : value);
            panel.Use(document.YearControl, QString::number(Year));
            panel.Use("EditClass", QString::number(classId));
            // A list of the class has no room to choose.
            if (std::ranges::any_of(entry.Params->Controls, [](const Control& c) { return c.Name == "EditRoom"; }))
                panel.Use("EditRoom", QString::number(roomId));
            Pages pages;
            try {
                pages = variant.Run(panel.Current(), Module.Db());
            } catch (const Error& error) {
                // A form of another stage (the primary transcript of ม.3) refuses the room, and says so.
                EXPECT_FALSE(error.Message().isEmpty());
                continue;
            }
            if (pages.empty())
                continue;
            ++forms;
            std::cout << name.toStdString() << ": " << pages.size() << " pages\n";
            const std::vector<LayoutFinding> findings = CheckLayout(pages);
            const auto known = KnownFaults.find(name);
            if (School == Content::Longest && known != KnownFaults.end()) {
                EXPECT_EQ(int(findings.size()), known->second) << "known findings";
                ++Seen;
            } else {
                for (const LayoutFinding& finding : findings)
                    ADD_FAILURE() << Describe(finding).toStdString();
            }
            // Every document that prints a secondary student's totals prints the record book's.
            const bool totals = document.Totals != Document::NoTotals && classId > 9 &&
                                !(document.FirstFormPrimary && variant.Form == entry.Variants.front().Form);
            if (totals && document.Totals == Document::ListGpa) {
                for (const Student& student : students) {
                    EXPECT_EQ(ListedGpa(pages, student.Code), student.Gpa) << "student " << student.Code.toStdString();
                }
            }
            if (!document.NamesStudent) {
                // Where the activities outgrow a back, it goes on onto a sheet of its own.
                if (School == Content::Sample) {
                    EXPECT_EQ(pages.size(), students.size());
                } else {
                    EXPECT_GE(pages.size(), students.size());
                }
                printed += int(students.size());
                continue;
            }
            // Each student's pages: from the first that names him to the next student's first.
            std::vector<std::set<QString>> numbers;
            for (const Page& page : pages)
                numbers.push_back(NumbersOn(page));
            std::vector<std::optional<size_t>> firsts;
            for (const Student& student : students) {
                std::optional<size_t> first;
                const QString pid = Digits(student.Pid);
                for (size_t index = 0; index < pages.size() && !first; ++index)
                    if (numbers[index].contains(student.Code) || numbers[index].contains(pid))
                        first = index;
                EXPECT_TRUE(first) << "no page of student " << student.Code.toStdString();
                firsts.push_back(first);
            }
            for (size_t at = 0; at < students.size(); ++at) {
                if (!firsts[at])
                    continue;
                ++printed;
                size_t end = pages.size();
                for (const std::optional<size_t>& other : firsts)
                    if (other && *other > *firsts[at])
                        end = std::min(end, *other);
                if (totals && document.Totals != Document::ListGpa)
                    ExpectTotals(document, {pages.data() + *firsts[at], end - *firsts[at]}, students[at]);
                if (document.Results == Document::None)
                    continue;
                const std::multiset<QString>& wanted =
                    document.Results == Document::All ? students[at].Subjects : students[at].Placed;
                std::multiset<QString> shown;
                for (size_t index = *firsts[at]; index < end; ++index)
                    for (const TextMark* mark : pages[index].Texts())
                        if (wanted.contains(mark->Text))
                            shown.insert(mark->Text);
                EXPECT_EQ(shown, wanted) << "student " << students[at].Code.toStdString();
            }
        }
        EXPECT_GT(forms, 0) << document.Id << " printed no form of class " << classId;
        return printed;
    }

    /// The student's pages print the record book's GPA, and its credits where the document sums them.
    static void ExpectTotals(const Document& document, std::span<const Page> pages, const Student& student)
    {
        std::set<QString> texts;
        for (const Page& page : pages)
            for (const TextMark* mark : page.Texts())
                texts.insert(Digits(mark->Text));
        EXPECT_TRUE(texts.contains(student.Gpa))
            << "GPA " << student.Gpa.toStdString() << " of student " << student.Code.toStdString();
        if (document.Totals == Document::GpaAndCredits) {
            EXPECT_TRUE(texts.contains(student.Credits))
                << "credits " << student.Credits.toStdString() << " of student " << student.Code.toStdString();
        }
    }

    /// The GPA on the student's line of a class list: the last text of the line that holds his code that reads as

    static constexpr int Year = 2568;
    DataModule Module;
    int Seen = 0;
};

using StudentDocuments_ = StudentDocuments<Content::Sample>;
using StudentDocumentsLongest_ = StudentDocuments<Content::Longest>;

TEST_P(StudentDocuments_, EveryLeaverHasEachOfHisDocumentsWhole)
{
    Sweep();
}

TEST_P(StudentDocumentsLongest_, EveryLeaverHasEachOfHisDocumentsWhole)
{
    Sweep();
}

ON_BOTH_ENGINES(StudentDocuments_);
ON_BOTH_ENGINES(StudentDocumentsLongest_);

} // namespace
} // namespace pelorin
