#include "app/Reports.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Output.h"
#include "reports/framework/ParamsPanel.h"
#include "rules/DateText.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <iostream>
#include <optional>

namespace pelorin {
namespace {

// The reports whose pages still show faults on the school of longest texts, each with its count of findings: a
// report is taken off as it is mended, and a count goes down with each fault mended. A run whose count differs
// fails, so that the list says what the pages are.
// One a line, so that each comes off alone.
// clang-format off
const std::map<QString, int> KnownFaults = {
};
// clang-format on

/// A set of choices from the report comparison's list: a name, the report, the controls and their values.
struct Choices {
    QString Name;
    int Id = 0;
    std::vector<std::pair<QString, QString>> Settings;
};

/// The school's latest year, its fullest room, that room's first student, the first subject its students take (its
/// curriculum and term), the first room and term with a failed result that year, the latest day of approval, and
/// the year and class of the most graduates approved that day.
std::map<QString, QString> Fillers(Connection& db)
{
    const Record room = db.First(
        "SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE AcademicYear = (SELECT MAX(AcademicYear) FROM "
        "RegTClassRoom) GROUP BY AcademicYear, ClassID, RoomID ORDER BY COUNT(*) DESC, ClassID, RoomID");
    const Record first =
        db.First("SELECT p.PersonCode FROM RegTClassRoom r JOIN ComMPerson p ON p.PersonID = "
                 "r.PersonID WHERE r.AcademicYear = :Year AND r.ClassID = :Class AND r.RoomID = "
                 ":Room ORDER BY r.OrderNumber, p.PersonCode",
                 {{"Year", room["AcademicYear"]}, {"Class", room["ClassID"]}, {"Room", room["RoomID"]}});
    const Record subject = db.First(
        "SELECT s.SubjectCode, s.CurriculumID, t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = "
        "t.PersonID AND r.AcademicYear = t.AcademicYear JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE "
        "r.AcademicYear = :Year AND r.ClassID = :Class AND r.RoomID = :Room ORDER BY t.TermID, s.SubjectCode",
        {{"Year", room["AcademicYear"]}, {"Class", room["ClassID"]}, {"Room", room["RoomID"]}});
    const Record failing = db.First(
        "SELECT p.PersonCode, r.ClassID, r.RoomID, t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = "
        "t.PersonID AND r.AcademicYear = t.AcademicYear JOIN ComMPerson p ON p.PersonID = t.PersonID WHERE "
        "t.AcademicYear = :Year AND t.GradeID IN (1, 9, 10) ORDER BY r.ClassID, r.RoomID, t.TermID, p.PersonCode",
        {{"Year", room["AcademicYear"]}});
    const Value permit = db.Scalar("SELECT MAX(PermitDate) FROM RegTEducation");
    const Record graduates = db.First(
        "SELECT r.AcademicYear, r.ClassID FROM RegTEducation e JOIN RegTClassRoom r ON r.PersonID = e.PersonID "
        "WHERE e.PermitDate = :Permit GROUP BY r.AcademicYear, r.ClassID ORDER BY COUNT(*) DESC, r.AcademicYear DESC, "
        "r.ClassID",
        {{"Permit", permit}});
    return {{"{YEAR}", room["AcademicYear"].AsString()},
            {"{PERMIT}", DateText(permit.AsDate())},
            {"{GRADYEAR}", graduates["AcademicYear"].AsString()},
            {"{GRADCLASS}", graduates["ClassID"].AsString()},
            {"{CLASS}", room["ClassID"].AsString()},
            {"{ROOM}", room["RoomID"].AsString()},
            {"{STUDENT}", first["PersonCode"].AsString()},
            {"{SUBJECT}", subject["SubjectCode"].AsString()},
            {"{CURRICULUM}", subject["CurriculumID"].AsString()},
            {"{TERM}", subject["TermID"].AsString()},
            {"{FAILCLASS}", failing["ClassID"].AsString()},
            {"{FAILROOM}", failing["RoomID"].AsString()},
            {"{FAILTERM}", failing["TermID"].AsString()}};
}

/// The lines of the report comparison's list: `ID/NAME --set Control=value...`.
std::vector<Choices> ListedChoices(const std::map<QString, QString>& fillers)
{
    QFile file(REPORT_VARIANTS);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << REPORT_VARIANTS;
    std::vector<Choices> out;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        for (const auto& [filler, value] : fillers)
            line.replace(filler, value);
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        Choices choices{words[0], words[0].section('/', 0, 0).toInt()};
        for (qsizetype at = 1; at + 1 < words.size(); at += 2) {
            EXPECT_EQ(words[at], "--set") << line.toStdString();
            choices.Settings.emplace_back(words[at + 1].section('=', 0, 0), words[at + 1].section('=', 1));
        }
        out.push_back(std::move(choices));
    }
    return out;
}

// To look at the pages as well: PELORIN_LAYOUT_PDF names a folder that each variant's pages are written to, as
// NAME.pdf, and PELORIN_LAYOUT_SCHOOL=ordinary prints the invented school as generated in place of the longest texts.
class LayoutCatalogue : public DatabaseTest<Content::Longest> {
protected:
    LayoutCatalogue()
    {
        if (qEnvironmentVariable("PELORIN_LAYOUT_SCHOOL") == "ordinary")
            Ordinary.emplace(GetParam(), Content::Sample);
        Module.Db().Open((Ordinary ? *Ordinary : Database).Settings());
        SignInAs("admin");
        Module.State.AcademicYear = 2568;
    }

    void Keep(const QString& name, const Pages& pages) const
    {
        if (PdfFolder.isEmpty())
            return;
        QDir().mkpath(PdfFolder);
        QString file = name;
        file.replace('/', '-').replace(' ', '-');
        WritePdf(pages, QDir(PdfFolder).filePath(file + ".pdf"));
    }

    std::optional<TestDatabase> Ordinary;
    DataModule Module;
    const QString PdfFolder = qEnvironmentVariable("PELORIN_LAYOUT_PDF");
};

// Every form of every built report, printed on the school whose texts are as long as their columns hold: as its
// frame starts, and with each set of choices that the report comparison lists for it. Its pages are clean, or it is
// one of the known faults with just as many findings.
TEST_P(LayoutCatalogue, EveryFormOfEveryReportLaysItsLongestTextsOut)
{
    const std::vector<Choices> listed = ListedChoices(Fillers(Module.Db()));
    std::map<QString, int> seen;
    int variants = 0;
    for (const ReportEntry& entry : BuiltReports()) {
        std::vector<Choices> sets{{QString::number(entry.Id), entry.Id, {}}};
        for (const Choices& choices : listed)
            if (choices.Id == entry.Id)
                sets.push_back(choices);
        int printed = 0;
        for (const Choices& choices : sets) {
            ParamsPanel panel(*entry.Params, Module.Db());
            panel.ShowParams();
            for (const auto& [name, value] : choices.Settings)
                panel.Use(name, value);
            for (const ReportVariant& variant : entry.Variants) {
                const QString name = variant.Form.isEmpty() ? choices.Name : choices.Name + ' ' + variant.Form;
                Pages pages;
                try {
                    pages = variant.Run(panel.Current(), Module.Db());
                } catch (const Error& error) {
                    // A frame that starts without a student asks for one: the listed choices name one.
                    std::cout << name.toStdString() << ": " << error.Message().toStdString() << '\n';
                    continue;
                }
                if (pages.empty())
                    continue;
                ++printed;
                ++variants;
                Keep(name, pages);
                const std::vector<LayoutFinding> findings = CheckLayout(pages);
                std::cout << name.toStdString() << ": " << pages.size() << " pages, " << findings.size()
                          << " findings\n";
                seen[name] = int(findings.size());
                const auto known = KnownFaults.find(name);
                const int expected = known == KnownFaults.end() ? 0 : known->second;
                if (int(findings.size()) == expected)
                    continue;
                QStringList first;
                for (std::size_t index = 0; index < std::min<std::size_t>(findings.size(), 8); ++index)
                    first << Describe(findings[index]);
                ADD_FAILURE() << name.toStdString() << ": " << findings.size() << " findings, " << expected
                              << " known\n"
                              << first.join('\n').toStdString();
            }
        }
        EXPECT_GT(printed, 0) << entry.Id << " printed no page with any choices listed";
    }
    for (const auto& [name, count] : KnownFaults)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " is listed as known but was not printed";
    std::cout << variants << " report variants checked\n";
}

ON_BOTH_ENGINES(LayoutCatalogue);

} // namespace
} // namespace pelorin
