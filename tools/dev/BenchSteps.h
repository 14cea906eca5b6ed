#pragma once

// What the benchmark's measurements share: the signed-in window they drive, what a measurement times, and the
// choices of the reports it prepares.

#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/data/Record.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pelorin::dev::bench {

/// One measurement: `Before` readies each run untimed, `Timed` is what the user waits for.
struct Timing {
    std::function<void()> Before;
    std::function<void()> Timed;
};

/// What the measurements share: the signed-in window on the school's database.
struct Session {
    DataModule& Dm;
    MainWindow& Window;
    QTemporaryDir Scratch;

    /// Lets the window do what a user's click leaves for the event loop: layout, paint.
    static void Settle()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    /// The menu and item of a module code, if it is built.
    std::optional<std::pair<int, const MenuItem*>> Built(int code) const
    {
        const Catalogue& catalogue = MenuCatalogue();
        for (int menu = 0; menu < int(catalogue.size()); ++menu)
            for (const MenuGroup& group : catalogue[menu].Groups)
                for (const MenuItem& item : group.Items)
                    if (item.Code == code && item.Create)
                        return std::pair{menu, &item};
        return std::nullopt;
    }

    /// A click on the menu's button; the screen open before is closed.
    void OpenMenu(int menu)
    {
        Window.OpenMenu(menu);
        Settle();
    }

    /// A click on the item in its menu, until the screen shows its data.
    void OpenItem(const MenuItem& item)
    {
        Window.CurrentMenu()->Open(item);
        Settle();
    }
};

/// A report's choices: a control's object name and the value it is set to, in order.
using Uses = std::vector<std::pair<QString, QString>>;

/// The row of a query over this year that comes first: the fullest room or group, the busiest class.
Record ThisYearsFirst(Session& bench, const QString& sql, const QString& what);

/// The fullest room of this year, the highest class among equals.
Record FullestRoom(Session& bench);

/// The choices that print the whole of the fullest room of this year, the year under the control `year`, then
/// `more`.
Uses WholeFullestRoom(Session& bench, const char* year = "EditAcademicYear", Uses more = {});

/// This year's teaching group of a room with the most students and objectives.
Record BiggestTeachingGroup(Session& bench);

/// Preparing a report's pages: querying and laying them out.
std::optional<Timing> PrepareReport(Session& bench, int id, const Uses& uses);

/// Those pages, prepared once untimed, written to a PDF.
std::optional<Timing> PaintReport(Session& bench, int id, const Uses& uses);

/// The record books' choices for the fullest room of this year: its fronts, or its backs.
Uses PP1Room(Session& bench, bool back);

/// A room's list of students with their citizen ids, for the fullest room.
std::optional<Timing> ListRoom(Session& bench);

/// The history records of the fullest room, a page a student.
std::optional<Timing> HistoryRoom(Session& bench);

/// The first page of the register for every student code of the school.
std::optional<Timing> RegisterSchool(Session& bench);

/// The registration counts of the fullest room's class in term 1.
std::optional<Timing> CountClass(Session& bench);

/// The certificates of study results (report 2404) of the fullest room, as graduates, in Thai with the citizen id.
std::optional<Timing> CertificateRoom(Session& bench);

/// The certificates (report 2402) of the latest approval date's graduates of its highest curriculum: a year's
/// graduates of one level, about 400 in the large school.
std::optional<Timing> DiplomaGraduates(Session& bench);

/// The list of graduates (report 2403) of the latest approval date's highest curriculum, drawn whole on Legal
/// paper or printed onto the A3 stock.
std::optional<Timing> GraduateListYear(Session& bench, bool a3);

/// The check of the records of the latest approval date's graduates of its highest curriculum (report 2409).
std::optional<Timing> GraduateCheckYear(Session& bench);

/// The class level of the latest approval date's graduates, with the most of them, in the year they were placed in
/// it: the choices of the ledgers of the documents handed out to them.
Uses GraduateClass(Session& bench);

/// The records of the desirable characteristics (report 2412) of the fullest room.
std::optional<Timing> CharacterRoom(Session& bench);

/// The receipt list of the study certificates (report 2410) of the fullest room's class level.
std::optional<Timing> StudyReceiptClass(Session& bench);

/// The subject record of the biggest teaching group: its scores, or their summary.
Uses PP5Group(Session& bench, bool summary);

/// The result sheet (T2K) of the fullest room in term 1: its grades, or its scores.
Uses T2KRoom(Session& bench, bool scores);

/// The fullest room in term 1, on a frame of the score reports, with the further choices given.
Uses ScoreRoom(Session& bench, Uses more);

/// The term result notices of the fullest room in term 1, on a paper and in a form, every option on.
Uses NoticeRoom(Session& bench, const QString& paper, bool extended);

/// The failure list of the fullest room's class in term 1 of this year.
Uses FailClass(Session& bench);

/// The failure list of the whole school over every year it has results of, leavers included.
Uses FailSchool(Session&);

/// The per-student failure forms of the fullest room, a page group a student.
Uses FailRoomForms(Session& bench);

/// The remedial requests of the fullest room, a page a student.
Uses RepairRoom(Session& bench);

/// The fullest room's class in this year: the graduation-rule failures (2411), the cumulative GPA list (2505) and
/// the GPA summary (2506).
Uses ThisClass(Session& bench);

/// The GPA submission of the last class, by major.
Uses GpaSendClass(Session& bench);

/// A level count of the whole school in term 1, a line a room: the GPA bands (2502), the characteristics (2510).
Uses SchoolByRoom(Session& bench);

/// The reading levels of the whole school in term 1, a line a class.
Uses SchoolByClass(Session& bench);

/// The grade counts of the fullest room's class in term 1 of this year.
Uses ClassInTerm(Session& bench);

/// The grade counts by room of the graded subject with the most results in the fullest room's class in term 1.
Uses SubjectClass(Session& bench);

/// The GPA by learning area of the fullest room over all its years, with the levels.
Uses AreaGpaRoom(Session& bench);

/// The English transcripts of the fullest room, with the photographs.
Uses EnglishRoom(Session& bench);
template <int Id, Uses (*Choices)(Session&)>
std::optional<Timing> Prepared(Session& bench)
{
    return PrepareReport(bench, Id, Choices(bench));
}

template <int Id, Uses (*Choices)(Session&)>
std::optional<Timing> Painted(Session& bench)
{
    return PaintReport(bench, Id, Choices(bench));
}

} // namespace pelorin::dev::bench
