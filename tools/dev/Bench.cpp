#include "BenchSteps.h"
#include "Commands.h"
#include "Dialogs.h"
#include "Measures.h"
#include "academic/PermitFrame.h"
#include "academic/RegisterPlanFrame.h"
#include "academic/ResultsCommands.h"
#include "academic/TranscriptFrame.h"
#include "analysis/FilterBar.h"
#include "analysis/PivotFrame.h"
#include "assessment/AssessmentFrame.h"
#include "rules/DateText.h"
#include "transfer/gpaexport/GpaExport.h"

#include "app/Catalogue.h"
#include "app/Reports.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "core/start/StartUp.h"
#include "platform/base/Error.h"
#include "platform/pivot/PivotGrid.h"
#include "platform/print/Output.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Navigator.h"
#include "reports/framework/ParamsPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

namespace pelorin::dev {
namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 5;
/// The hidden option that makes the tool a start-up run for `start`: the parent's clock when it spawned us.
constexpr const char* SpawnedAt = "--spawned-at";

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

double MillisecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// The screen of a module code opened through its menu, or null when it is not built.
template <class Screen>
Screen* OpenScreen(Session& bench, int code)
{
    const auto built = bench.Built(code);
    if (!built)
        return nullptr;
    bench.OpenMenu(built->first);
    bench.OpenItem(*built->second);
    // The item's own screen: the ones opened before may still wait for their deletion.
    auto* screen = dynamic_cast<Screen*>(bench.Window.CurrentMenu()->SubFrame());
    if (!screen)
        throw Error(QString("screen %1 did not open").arg(code));
    return screen;
}

/// Opening each built item through its menu.
Timing OpenItem(Session& bench, int menu, const MenuItem& item)
{
    return {[&bench, menu] { bench.OpenMenu(menu); }, [&bench, &item] { bench.OpenItem(item); }};
}

/// The student screen's next student, by the main window's navigator.
std::optional<Timing> NextStudent(Session& bench)
{
    if (!OpenScreen<QWidget>(bench, 1101))
        return std::nullopt;
    Navigator& navigator = bench.Window.Navigator();
    return Timing{[&navigator] {
                      if (!navigator.ButtonOf(Navigator::Button::Next)->isEnabled())
                          navigator.Press(Navigator::Button::First);
                      if (!navigator.ButtonOf(Navigator::Button::Next)->isEnabled())
                          throw Error("the student screen has no next student");
                  },
                  [&navigator] {
                      navigator.Press(Navigator::Button::Next);
                      Session::Settle();
                  }};
}

/// The graduation processing of this year's fullest room, on the approval screen, with fresh dates each run.
std::optional<Timing> GraduateRoom(Session& bench)
{
    auto* screen = OpenScreen<PermitFrame>(bench, 1104);
    if (!screen)
        return std::nullopt;
    const Record room = FullestRoom(bench);
    screen->Bar->Show(room["ClassID"], room["RoomID"]);
    screen->OpenEducation();
    auto day = std::make_shared<int>(0);
    return Timing{{}, [screen, day] {
                      const QDate date = QDate(2025, 3, 1).addDays(++*day);
                      screen->Process(date, date);
                  }};
}

/// The fullest room of this year registered for the subjects of its plan in the second term, through the screen:
/// every subject column for every student, then saved. The room's registrations of that term are withdrawn before
/// each run, untimed, so that each run writes them all again.
std::optional<Timing> RegisterRoom(Session& bench)
{
    auto* screen = OpenScreen<RegisterPlanFrame>(bench, 1203);
    if (!screen)
        return std::nullopt;
    const Record room = FullestRoom(bench);
    screen->Bar->Show(room["ClassID"], room["RoomID"]);
    screen->Term.EditTerm->Choose(2);
    Session::Settle();
    if (screen->GridReg->columnCount() <= 3 || screen->GridReg->rowCount() == 0)
        throw Error("the room has no plan or no students to register");
    const auto everyCell = [&bench, screen](int command) {
        QTableWidget* grid = screen->GridReg;
        grid->clearSelection();
        grid->setRangeSelected({0, 3, grid->rowCount() - 1, grid->columnCount() - 1}, true);
        screen->Apply(command);
        // The untimed withdrawal is written past the screen's question on the results it deletes.
        if (command == 0)
            screen->Matrix.Save(bench.Dm.Db(), DataModule::VersionStamp(), bench.Dm.State.UserID);
        else
            screen->Save();
    };
    // The popup's first command withdraws, the second registers the whole room.
    return Timing{[everyCell] { everyCell(0); }, [everyCell] { everyCell(1); }};
}

/// A key typed into the student search, the worst one: from a text that finds nobody to one that finds the roll.
std::optional<Timing> PersonSearchKey(Session& bench)
{
    auto search = std::make_shared<PersonSearch>(&bench.Window);
    auto* box = search->findChild<QLineEdit*>("EditFind");
    if (!box)
        throw Error("the person search has no search box");
    return Timing{[search, box] {
                      box->setText("x");
                      Session::Settle();
                  },
                  [search, box] {
                      box->setText("1");
                      Session::Settle();
                  }};
}

/// The subject results screen on the fullest room's subject with the most results of this year: the group that a
/// results workbook is written for and read back from.
TranscriptFrame* ResultsScreen(Session& bench)
{
    auto* screen = OpenScreen<TranscriptFrame>(bench, 1303);
    if (!screen)
        return nullptr;
    if (!screen->Books)
        throw Error("the subject results screen has no workbooks");
    const Record group = ThisYearsFirst(
        bench,
        "SELECT RegMSubject.CurriculumID, RegMSubject.SubjectCode, RegTTranscript.TermID, RegTClassRoom.ClassID, "
        "RegTClassRoom.RoomID FROM (RegTTranscript INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = "
        "RegTTranscript.PersonID AND RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear) INNER JOIN "
        "RegMSubject ON RegMSubject.SubjectID = RegTTranscript.SubjectID WHERE RegTTranscript.AcademicYear = "
        ":AcademicYear GROUP BY RegMSubject.CurriculumID, RegMSubject.SubjectCode, RegTTranscript.TermID, "
        "RegTClassRoom.ClassID, RegTClassRoom.RoomID ORDER BY COUNT(*) DESC, RegMSubject.SubjectCode",
        "results");
    screen->Curriculum->EditCurriculum->Choose(group["CurriculumID"]);
    screen->Term.EditTerm->Choose(group["TermID"]);
    screen->EditClass->Choose(group["ClassID"]);
    screen->EditRoom->Choose(group["RoomID"]);
    screen->EditCode->setText(group["SubjectCode"].AsString());
    screen->FindByCode();
    if (!screen->QueryTranscript.IsOpen() || screen->QueryTranscript.IsEmpty())
        throw Error("the subject results screen listed nobody");
    return screen;
}

std::optional<Timing> ResultsBookWrite(Session& bench)
{
    TranscriptFrame* screen = ResultsScreen(bench);
    if (!screen)
        return std::nullopt;
    const QString path = bench.Scratch.filePath("results.xls");
    return Timing{{}, [screen, path] { screen->Books->WriteResultsWorkbook(path); }};
}

/// Reading includes storing every listed row, as the import does.
std::optional<Timing> ResultsBookRead(Session& bench)
{
    TranscriptFrame* screen = ResultsScreen(bench);
    if (!screen)
        return std::nullopt;
    const QString path = bench.Scratch.filePath("results.xls");
    screen->Books->WriteResultsWorkbook(path);
    return Timing{{}, [screen, path] { screen->Books->ReadResultsWorkbook(path); }};
}

/// The score-entry screen on the biggest teaching group, its results page in front, loaded once untimed.
AssessmentFrame* ScoreGroup(Session& bench)
{
    auto* screen = OpenScreen<AssessmentFrame>(bench, 1304);
    if (!screen)
        return nullptr;
    const Record group = BiggestTeachingGroup(bench);
    screen->EditYear->setValue(bench.Dm.State.AcademicYear);
    screen->EditTerm->SetKey(group["TermID"]);
    screen->EditCurriculum->SetKey(group["CurriculumID"]);
    screen->EditClass->SetKey(group["ClassID"]);
    screen->EditRoom->SetKey(group["RoomID"]);
    screen->EditSubject->setText(group["SubjectCode"].AsString());
    screen->Bar->SetSubject(group["SubjectID"].AsInt(), group["SubjectCode"].AsString());
    screen->LoadScores();
    screen->ShowPage(1);
    Session::Settle();
    if (!screen->QueryTranscript.IsOpen() || screen->ScoreColumns().empty())
        throw Error("the teaching group did not load: " + screen->LabelError->text());
    return screen;
}

/// Loading a group again, as a change of its room or term does, until the grid is drawn.
std::optional<Timing> LoadGroup(Session& bench)
{
    AssessmentFrame* screen = ScoreGroup(bench);
    if (!screen)
        return std::nullopt;
    return Timing{{}, [screen] {
                      screen->LoadScores();
                      Session::Settle();
                  }};
}

/// A score typed into the grid's first score cell and posted, graded and drawn again: the step that Enter takes
/// down a column. The score alternates, so that every run changes the row.
std::optional<Timing> PostScore(Session& bench)
{
    AssessmentFrame* screen = ScoreGroup(bench);
    if (!screen)
        return std::nullopt;
    Grid* grid = screen->GridSubject;
    const auto& columns = grid->Model()->Columns();
    const auto first = std::ranges::find_if(columns, [](const GridColumn& c) { return c.Field.startsWith("SC"); });
    if (first == columns.end())
        throw Error("the group has no score column");
    const QModelIndex cell = grid->Model()->index(0, int(first - columns.begin()));
    auto score = std::make_shared<int>(0);
    return Timing{[screen] { screen->QueryTranscript.MoveTo(0); },
                  [screen, grid, cell, score] {
                      grid->Model()->Write(cell, Value(++*score % 2 ? 7 : 8));
                      screen->QueryTranscript.Post();
                      Session::Settle();
                  }};
}

/// The score form of that group written to a file.
std::optional<Timing> FormWrite(Session& bench)
{
    AssessmentFrame* screen = ScoreGroup(bench);
    if (!screen)
        return std::nullopt;
    const QString path = bench.Scratch.filePath("form.xls");
    return Timing{[path] { QFile::remove(path); }, [screen, path] { screen->WriteScoreForm(path, "form"); }};
}

/// That form read back into the group: checked, and every student's row posted.
std::optional<Timing> FormRead(Session& bench)
{
    AssessmentFrame* screen = ScoreGroup(bench);
    if (!screen)
        return std::nullopt;
    const QString path = bench.Scratch.filePath("form.xls");
    screen->WriteScoreForm(path, "form");
    screen->AllGroupsMode = false;
    return Timing{{}, [screen, path] {
                      if (!screen->ReadScoreForm(path))
                          throw Error("the score form was refused");
                  }};
}

/// The results pivot of this year's class and term with the most results, its rooms and students down the side:
/// the subjects dragged across, until the grid is painted again.
std::optional<Timing> PivotRegroup(Session& bench)
{
    auto* screen = OpenScreen<PivotFrame>(bench, 3304);
    if (!screen)
        return std::nullopt;
    const Record busiest = ThisYearsFirst(bench,
                                          "SELECT ClassID, TermID FROM VRegPivotGrade WHERE AcademicYear = "
                                          ":AcademicYear GROUP BY ClassID, TermID ORDER BY COUNT(*) DESC",
                                          "results");
    screen->Filters->EditClass->Choose(busiest["ClassID"]);
    screen->Filters->EditTerm->Choose(busiest["TermID"]);
    PivotGrid* grid = screen->DBPivotGrid;
    const PivotTable& table = grid->Table();
    if (table.RowCount() == 0)
        throw Error("the results pivot has no rows");
    const PivotLayout start{.Rows = {table.FieldIndex("RoomName"), table.FieldIndex("PersonCode")},
                            .Data = {table.FieldIndex("GradeName")}};
    const int subject = table.FieldIndex("SubjectCode");
    return Timing{[grid, start] {
                      grid->Arrange(start);
                      Session::Settle();
                  },
                  [grid, subject] {
                      grid->MoveField(subject, PivotArea::Column);
                      grid->repaint();
                      Session::Settle();
                  }};
}

/// Runs a GPA export on the export's own thread, as its screen does, and throws what stopped it.
void RunExport(const ConnectionSettings& settings, const gpa::ExportChoice& choice)
{
    TransferRunner::SetPauseScale(0);
    TransferRunner runner;
    gpa::ShownLines shown;
    if (!runner.Start(settings, [&](TransferContext& context) { gpa::ExportToGpa(context, choice, shown); }))
        throw Error(TransferRunner::Refused);
    runner.Wait();
    if (!runner.Failure().isEmpty())
        throw Error(runner.Failure());
}

/// The GPA program's eight files of the whole school this year, written on the export's own thread.
std::optional<Timing> Gpa57Files(Session& bench)
{
    if (!bench.Built(5208))
        return std::nullopt;
    gpa::ExportChoice choice;
    choice.Kind = gpa::ExportKind::Gpa57;
    choice.Path = bench.Scratch.path();
    choice.AcademicYear = bench.Dm.State.AcademicYear;
    choice.OneClass = false;
    choice.SchoolCode = bench.Dm.State.SchoolCode;
    const ConnectionSettings settings = bench.Dm.Db().Settings();
    return Timing{{}, [choice, settings] { RunExport(settings, choice); }};
}

/// The offices' list of graduates (5208's PP3 workbook) of the latest approval date's highest curriculum, with
/// their credit sums and GPAs, written on the export's own thread to a file.
std::optional<Timing> Pp3Workbook(Session& bench)
{
    if (!bench.Built(5208))
        return std::nullopt;
    const Record latest =
        bench.Dm.Db().First("SELECT PermitDate, MAX(CurriculumID) AS CurriculumID FROM RegTEducation "
                            "WHERE PermitDate IS NOT NULL GROUP BY PermitDate ORDER BY PermitDate DESC");
    if (latest.IsBlank())
        throw Error("no graduates with an approval date");
    gpa::ExportChoice choice;
    choice.Kind = gpa::ExportKind::PP3;
    choice.Path = QDir(bench.Scratch.path()).filePath("pp3.xlsx");
    choice.AcademicYear = bench.Dm.State.AcademicYear;
    choice.CurriculumID = latest["CurriculumID"].AsInt();
    choice.PP3Date = latest["PermitDate"].AsDate();
    choice.SchoolCode = bench.Dm.State.SchoolCode;
    const ConnectionSettings settings = bench.Dm.Db().Settings();
    return Timing{[path = choice.Path] { QFile::remove(path); }, [choice, settings] { RunExport(settings, choice); }};
}

/// The named measurements, in the order printed. A name whose screen or report is not built yet gives no timing and
/// is left out.
const struct {
    const char* Name;
    std::optional<Timing> (*Make)(Session& bench);
} Measurements[] = {
    {"next_student", NextStudent},
    {"register_room", RegisterRoom},
    {"graduate_room", GraduateRoom},
    {"person_search_key", PersonSearchKey},
    {"pp1_room_prepare", [](Session& bench) { return PrepareReport(bench, 2401, PP1Room(bench, false)); }},
    {"pp1_room_paint", [](Session& bench) { return PaintReport(bench, 2401, PP1Room(bench, false)); }},
    {"pp1_backs_prepare", [](Session& bench) { return PrepareReport(bench, 2401, PP1Room(bench, true)); }},
    {"pp1_backs_paint", [](Session& bench) { return PaintReport(bench, 2401, PP1Room(bench, true)); }},
    {"notice_room_prepare",
     [](Session& bench) { return PrepareReport(bench, 2301, NoticeRoom(bench, "EditSizeA4", false)); }},
    {"notice_room_paint",
     [](Session& bench) { return PaintReport(bench, 2301, NoticeRoom(bench, "EditSizeA4", false)); }},
    {"notice_mail_prepare",
     [](Session& bench) { return PrepareReport(bench, 2301, NoticeRoom(bench, "EditSizeF4", true)); }},
    {"notice_mail_paint",
     [](Session& bench) { return PaintReport(bench, 2301, NoticeRoom(bench, "EditSizeF4", true)); }},
    {"assure_room_prepare", [](Session& bench) { return PrepareReport(bench, 2408, WholeFullestRoom(bench)); }},
    {"english_room_prepare", [](Session& bench) { return PrepareReport(bench, 2407, EnglishRoom(bench)); }},
    {"english_room_paint", [](Session& bench) { return PaintReport(bench, 2407, EnglishRoom(bench)); }},
    {"results_book_write", ResultsBookWrite},
    {"results_book_read", ResultsBookRead},
    {"gpa57_files", Gpa57Files},
    {"pp3_workbook", Pp3Workbook},
    {"list_room", ListRoom},
    {"history_room", HistoryRoom},
    {"register_school", RegisterSchool},
    {"count_class", CountClass},
    {"pp7_room_prepare", CertificateRoom},
    {"pp2_graduates_prepare", DiplomaGraduates},
    {"pp3_graduates_prepare", [](Session& bench) { return GraduateListYear(bench, false); }},
    {"pp3_graduates_a3_prepare", [](Session& bench) { return GraduateListYear(bench, true); }},
    {"pp3_check_prepare", GraduateCheckYear},
    {"pp4_room_prepare", CharacterRoom},
    {"pp1_ledger_prepare", [](Session& bench) { return PrepareReport(bench, 2405, GraduateClass(bench)); }},
    {"pp2_ledger_prepare", [](Session& bench) { return PrepareReport(bench, 2406, GraduateClass(bench)); }},
    {"pp7_receipt_prepare", StudyReceiptClass},
    {"fail_class", Prepared<2303, FailClass>},
    {"fail_class_paint", Painted<2303, FailClass>},
    {"fail_school", Prepared<2303, FailSchool>},
    {"fail_school_paint", Painted<2303, FailSchool>},
    {"fail_room_forms", Prepared<2303, FailRoomForms>},
    {"fail_room_forms_paint", Painted<2303, FailRoomForms>},
    {"fail_activity_school", Prepared<2304, FailSchool>},
    {"fail_activity_school_paint", Painted<2304, FailSchool>},
    {"repair_room", Prepared<2309, RepairRoom>},
    {"repair_room_paint", Painted<2309, RepairRoom>},
    {"rule_fail_class", Prepared<2411, ThisClass>},
    {"rule_fail_class_paint", Painted<2411, ThisClass>},
    {"gpa_send_class", Prepared<2413, GpaSendClass>},
    {"gpa_send_class_paint", Painted<2413, GpaSendClass>},
    {"sum_gpa_school", Prepared<2502, SchoolByRoom>},
    {"sum_gpa_school_paint", Painted<2502, SchoolByRoom>},
    {"grades_class", Prepared<2503, ClassInTerm>},
    {"grades_class_paint", Painted<2503, ClassInTerm>},
    {"grades_subject_class", Prepared<2504, SubjectClass>},
    {"grades_subject_class_paint", Painted<2504, SubjectClass>},
    {"gpa_list_class", Prepared<2505, ThisClass>},
    {"gpa_list_class_paint", Painted<2505, ThisClass>},
    {"gpa_abstract_class", Prepared<2506, ThisClass>},
    {"gpa_abstract_class_paint", Painted<2506, ThisClass>},
    {"area_gpa_room", Prepared<2508, AreaGpaRoom>},
    {"area_gpa_room_paint", Painted<2508, AreaGpaRoom>},
    {"sum_quality_school", Prepared<2510, SchoolByRoom>},
    {"sum_quality_school_paint", Painted<2510, SchoolByRoom>},
    {"sum_literature_school", Prepared<2511, SchoolByClass>},
    {"sum_literature_school_paint", Painted<2511, SchoolByClass>},
    {"load_group", LoadGroup},
    {"post_score", PostScore},
    {"form_write", FormWrite},
    {"form_read", FormRead},
    {"pivot_regroup", PivotRegroup},
    {"t2k_room_prepare", [](Session& bench) { return PrepareReport(bench, 2302, T2KRoom(bench, false)); }},
    {"t2k_room_paint", [](Session& bench) { return PaintReport(bench, 2302, T2KRoom(bench, false)); }},
    {"t2k_scores_prepare", [](Session& bench) { return PrepareReport(bench, 2302, T2KRoom(bench, true)); }},
    {"pp5_group_prepare", [](Session& bench) { return PrepareReport(bench, 2305, PP5Group(bench, false)); }},
    {"pp5_group_paint", [](Session& bench) { return PaintReport(bench, 2305, PP5Group(bench, false)); }},
    {"pp5_summary_prepare", [](Session& bench) { return PrepareReport(bench, 2305, PP5Group(bench, true)); }},
    {"score_room_prepare",
     [](Session& bench) {
         return PrepareReport(bench, 2306, ScoreRoom(bench, {{"BtnReport4", "1"}}));
     }},
    {"subject_room_prepare",
     [](Session& bench) {
         return PrepareReport(bench, 2307, ScoreRoom(bench, {{"EditPrintAll", "1"}}));
     }},
    {"covers_room_prepare",
     [](Session& bench) {
         const Record room = FullestRoom(bench);
         return PrepareReport(bench, 2310,
                              {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
                               {"EditClass", room["ClassID"].AsString()},
                               {"EditRoom", room["RoomID"].AsString()},
                               {"EditCoverOut", "1"},
                               {"EditPicturePsn", "1"}});
     }},
    {"top_class_prepare",
     [](Session& bench) {
         const Record room = FullestRoom(bench);
         return PrepareReport(bench, 2507,
                              {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
                               {"EditTerm", "1"},
                               {"EditClass", room["ClassID"].AsString()},
                               {"EditPrintAll", "1"}});
     }},
    {"areas_year_prepare",
     [](Session& bench) {
         return PrepareReport(bench, 2509, {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}});
     }},
};

/// Runs a timing five times and prints its median; false when an error stopped it.
bool Measure(const QString& name, const Timing& timing, const bool& failed)
{
    std::vector<double> runs;
    for (int run = 0; run < Runs && !failed; ++run) {
        bool done = false;
        double milliseconds = 0;
        Guard(nullptr, [&] {
            if (timing.Before)
                timing.Before();
            const Clock::time_point from = Clock::now();
            timing.Timed();
            milliseconds = MillisecondsSince(from);
            done = true;
        });
        if (!done || failed) {
            Say("stopped at " + name);
            return false;
        }
        runs.push_back(milliseconds);
    }
    std::cout << name.toStdString() << '\t' << QString::number(Median(runs), 'f', 1).toStdString() << std::endl;
    return true;
}

/// The start-up in this process, spawned by `start`: prints the milliseconds from the spawn to the login shown,
/// then cancels the login. Any other dialog on the way fails the run, as nobody is there to answer it.
int StartUpRun(qint64 spawnedAt)
{
    bool failed = false;
    SetErrorPresenter([&](QWidget*, const Error& error) {
        Say(error.Message());
        failed = true;
    });
    std::optional<double> shown;
    struct Watcher : QObject {
        std::function<void(QDialog*)> Shown;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && event->type() == QEvent::Show)
                QTimer::singleShot(0, dialog, [this, dialog] { Shown(dialog); });
            return false;
        }
    } watcher;
    watcher.Shown = [&](QDialog* dialog) {
        if (dialog->objectName() == "FormLogin" && !shown)
            shown = MillisecondsSince(Clock::time_point(Clock::duration(spawnedAt)));
        else {
            Say("the start-up stopped at " + dialog->objectName());
            failed = true;
        }
        dialog->reject();
    };
    qApp->installEventFilter(&watcher);
    DataModule dataModule;
    RunStartUp(dataModule);
    qApp->removeEventFilter(&watcher);
    if (failed || !shown)
        return 1;
    std::cout << QString::number(*shown, 'f', 1).toStdString() << std::endl;
    return 0;
}

/// `start`: five fresh processes, from their spawn to the login dialog shown.
bool MeasureStart()
{
    std::vector<double> runs;
    for (int run = 0; run < Runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 now = Clock::now().time_since_epoch().count();
        child.start(QApplication::applicationFilePath(), {"bench", ".", SpawnedAt, QString::number(now)});
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            Say("stopped at start");
            return false;
        }
        runs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::cout << "start\t" << QString::number(Median(runs), 'f', 1).toStdString() << std::endl;
    return true;
}

} // namespace

/// Times the program's own steps on the database of DIR, through the real window, screens and reports, and prints
/// `name<TAB>median` per measurement: milliseconds, or MiB for a name ending in _mib. With `--only PATTERN`, only
/// the measurements whose names the regular expression finds, `start` among them. Exits 1 when an error stopped a
/// measurement; what was measured before it is printed.
int Bench(const QStringList& arguments)
{
    if (const std::optional<int> code = BenchTransfer(arguments))
        return *code;
    if (arguments.size() == 2 && arguments[1] == "--print")
        return PrintBench(arguments[0]);
    std::optional<QRegularExpression> only;
    if (arguments.size() == 3 && arguments[1] == "--only") {
        only = QRegularExpression(arguments[2]);
        if (!only->isValid()) {
            Say("not a regular expression: " + arguments[2]);
            return 2;
        }
    } else if (arguments.size() != 1 && !(arguments.size() == 3 && arguments[1] == SpawnedAt)) {
        return 2;
    }
    const auto chosen = [&](const QString& name) { return !only || only->match(name).hasMatch(); };
    if (!QDir::setCurrent(arguments[0])) {
        Say("no such folder: " + arguments[0]);
        return 1;
    }
    if (arguments.size() == 3 && !only)
        return StartUpRun(arguments[2].toLongLong());
    if (chosen("start") && !MeasureStart())
        return 1;

    bool failed = false;
    SetErrorPresenter([&](QWidget*, const Error& error) {
        Say(error.Message());
        failed = true;
    });
    DataModule dataModule;
    if (!Guard(nullptr, [&] {
            OpenDatabase();
            SignInAs("admin");
        }))
        return 1;
    MainWindow window(MenuCatalogue());
    window.show();
    Session bench{dataModule, window};
    Session::Settle();

    // A dialog on the way (a choice that finds nothing) ends the run with its text: nobody is there to answer it.
    DialogRefuser refused;
    const auto stoppedAt = [&](const QString& name) {
        if (refused.Texts.isEmpty())
            return false;
        Say(name + " stopped at a dialog: " + refused.Texts.join(" / "));
        return true;
    };
    const Catalogue& catalogue = MenuCatalogue();
    for (int menu = 0; menu < int(catalogue.size()); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items)
                // An item without a module code (the change of one's own password) has no name here.
                if (item.Create && item.Code != 0 && chosen(QString("open_%1").arg(item.Code)) &&
                    (!Measure(QString("open_%1").arg(item.Code), OpenItem(bench, menu, item), failed) ||
                     stoppedAt(QString("open_%1").arg(item.Code))))
                    return 1;
    for (const auto& measurement : Measurements) {
        if (!chosen(measurement.Name))
            continue;
        std::optional<Timing> timing;
        if (!Guard(nullptr, [&] { timing = measurement.Make(bench); }) || failed || stoppedAt(measurement.Name))
            return 1;
        if (timing && (!Measure(measurement.Name, *timing, failed) || stoppedAt(measurement.Name)))
            return 1;
    }
    std::cout << "peak_mib\t" << QString::number(PeakMiB(), 'f', 1).toStdString() << std::endl;
    return 0;
}

} // namespace pelorin::dev
