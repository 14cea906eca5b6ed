#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "school/School.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QSpinBox>
#include <QVBoxLayout>
#include <malloc.h>

namespace pelorin {
namespace {

constexpr double MiB = 1024 * 1024;

/// What the heap has handed out and not had back.
double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / MiB;
}

/// What the process holds of the machine's memory.
double Resident()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

/// The signed-in window on a small invented school of 2568, first term.
class Memory : public DatabaseTest<Content::New> {
protected:
    Memory()
    {
        MakeSchool(Db, {.Students = 48, .Year = 2568});
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2568;
        Module.State.TermID = 1;
        Window.resize(1000, 650);
        Window.show();
    }

    /// The menu and item of a module code.
    std::pair<int, const MenuItem*> Item(int code) const
    {
        const Catalogue& catalogue = MenuCatalogue();
        for (int menu = 0; menu < int(catalogue.size()); ++menu)
            for (const MenuGroup& group : catalogue[menu].Groups)
                for (const MenuItem& item : group.Items)
                    if (item.Code == code && item.Create)
                        return {menu, &item};
        ADD_FAILURE() << code << " is not built";
        return {0, nullptr};
    }

    DataModule Module;
    MainWindow Window{MenuCatalogue()};
};

// A screen opened once more, or a report previewed once more, keeps nothing of the time before: after the fifth
// opening, which has filled what stays for the session (lookups, fonts), the twentieth leaves the process as large.
TEST_P(Memory, AScreenOpenedAgainAddsNothingThatStays)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps what is freed aside for a while, so the process grows as it goes";
#endif
    struct Case {
        int Code;
        std::vector<std::pair<QString, QString>> Preview;
    };
    const Case cases[] = {
        // The student and teacher records and the score entry: screens of many boxes bound to data, of dates and
        // drop-down boxes, that a window's style sheet styles.
        {1101, {}},
        {1102, {}},
        {1304, {}},
        {1303, {}}, // the subject results
        {3304, {}}, // the results pivot
        {5206, {}}, // the student export
        // The register of every student code: a report's pages, prepared and shown.
        {2107, {{"EditPersonStart", "0"}, {"EditPersonEnd", "9999999999999"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        const auto [menu, item] = Item(c.Code);
        ASSERT_TRUE(item);
        std::map<int, std::pair<double, double>> after; // by opening: the heap in use, the process resident
        for (int opening = 1; opening <= 20; ++opening) {
            Window.OpenMenu(menu);
            Window.CurrentMenu()->Open(*item);
            if (!c.Preview.empty()) {
                auto* preview = dynamic_cast<PreviewFrame*>(Window.CurrentMenu()->SubFrame());
                ASSERT_TRUE(preview);
                for (const auto& [control, value] : c.Preview)
                    preview->Params()->Use(control, value);
                preview->RunPreview();
                ASSERT_GT(preview->PageCount(), 1);
            }
            QApplication::processEvents();
            // Closed, as the next item's opening closes it.
            Window.OpenMenu(menu);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            after[opening] = {HeapInUse(), Resident()};
        }
        EXPECT_NEAR(after[20].first, after[5].first, 1.0) << "MiB of heap in use";
        EXPECT_NEAR(after[20].second, after[5].second, 3.0) << "MiB resident";
    }
}

// A screen's date and drop-down boxes, closed by the menu, leave nothing with the window's style sheet: Qt styles
// their parts (a date's line, a combo's list) through their box, and kept what it worked out for each, some 800 bytes
// a box, for the rest of the run. A screen of 90 such boxes opened forty times kept some 2.4 MiB.
TEST_P(Memory, AScreenOfDateAndDropDownBoxesLeavesNothingWithTheWindowsStyleSheet)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps what is freed aside for a while, so the process grows as it goes";
#endif
    const MenuItem boxes{"boxes", 1101, [](Shell& shell, QWidget* owner) {
                             auto* screen = new Frame(shell, owner);
                             auto* layout = new QVBoxLayout(screen);
                             for (int n = 0; n < 30; ++n) {
                                 auto* choice = new QComboBox;
                                 choice->addItems({"ก", "ข"});
                                 layout->addWidget(choice);
                                 layout->addWidget(new QDateEdit);
                                 layout->addWidget(new QSpinBox);
                             }
                             return screen;
                         }};
    const int menu = Item(1101).first;
    double afterFifth = 0;
    for (int opening = 1; opening <= 40; ++opening) {
        Window.OpenMenu(menu);
        Window.CurrentMenu()->Open(boxes);
        QApplication::processEvents();
        ASSERT_EQ(Window.CurrentMenu()->SubFrame()->findChildren<QComboBox*>().size(), 30);
        Window.OpenMenu(menu);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (opening == 5)
            afterFifth = HeapInUse();
    }
    EXPECT_NEAR(HeapInUse(), afterFifth, 0.25) << "MiB of heap in use";
}

ON_BOTH_ENGINES(Memory);

} // namespace
} // namespace pelorin
