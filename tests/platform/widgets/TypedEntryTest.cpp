#include "platform/widgets/TypedEntry.h"
#include "WidgetTest.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelorin {
namespace {

/// A code box that knows the students 10001 and 10002, beside another box and a year box, and the buttons of a
/// screen: a print button that takes the focus (its mnemonic Alt+P), a post button that takes none (its shortcut
/// Ctrl+S), the box's own find button and a cancel; each button notes what the box stood for when it acted.
class TypedCodeBox : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        Code = new QLineEdit;
        Code->setObjectName("EditPerson");
        auto* entry = new TypedEntry(Code, [this] {
            ++Takes;
            if (Code->text() != "10001" && Code->text() != "10002") {
                PresentError(Code, Error(QString("ไม่พบนักเรียนรหัส %1").arg(Code->text())));
                return false;
            }
            if (AsksFirst)
                AskInAWindow();
            Chosen = Code->text();
            return true;
        });
        Print = CommandButton(new QPushButton("พิมพ์ (&P)"));
        Post = CommandButton(new QToolButton);
        Post->setFocusPolicy(Qt::NoFocus);
        Post->setShortcut(QKeySequence("Ctrl+S"));
        Find = new QToolButton;
        entry->KeepFor(Find);
        Cancel = new QPushButton("ยกเลิก");
        Cancel->setObjectName("BtnCancel");
        for (auto [button, name] : {std::pair<QAbstractButton*, QString>{Print, "print"},
                                    {Post, "post"},
                                    {Find, "find"},
                                    {Cancel, "cancel"}}) {
            QObject::connect(button, &QAbstractButton::clicked, [this, name] { Ran << name + " " + Chosen; });
            layout->addWidget(button);
        }
        layout->insertWidget(0, Code);
        Other = new QLineEdit;
        Year = new QSpinBox;
        Year->setRange(2400, 2700);
        Year->setValue(2568);
        layout->insertWidget(1, Other);
        layout->insertWidget(2, Year);
        Show(form, {300, 260});
        Code->setFocus();
        Type("10001");
        Press(Qt::Key_Return);
        ASSERT_EQ(Chosen, "10001");
        Takes = 0;
    }

    /// A window of the take's own, as a question or a list to choose from is, answered as soon as it is active.
    void AskInAWindow()
    {
        QDialog question(&Window);
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (question.isActiveWindow())
                question.accept();
        });
        answer.start(5);
        question.exec();
    }

    void TypeOver(const QString& text)
    {
        Code->setFocus();
        Code->selectAll();
        Type(text);
    }

    QLineEdit* Code = nullptr;
    QLineEdit* Other = nullptr;
    QSpinBox* Year = nullptr;
    QPushButton* Print = nullptr;
    QToolButton* Post = nullptr;
    QToolButton* Find = nullptr;
    QPushButton* Cancel = nullptr;
    QString Chosen;
    int Takes = 0;
    bool AsksFirst = false;
    QStringList Ran;
};

// A code typed over another without Enter: a click on a button, with the focus left in the box (a button that
// takes none) or moved by the click, or Tab and then the click, takes the typed code once, before the button acts.
TEST_P(TypedCodeBox, TheTypedCodeIsTakenOnceBeforeTheButtonActs)
{
    struct Case {
        const char* Name;
        QAbstractButton* Button;
        bool Tab;
    };
    for (const Case& c : {Case{"print", Print, false}, Case{"post", Post, false}, Case{"print", Print, true}}) {
        SCOPED_TRACE(std::string(c.Name) + (c.Tab ? " after Tab" : ""));
        const QString typed = Chosen == "10001" ? "10002" : "10001";
        TypeOver(typed);
        Takes = 0;
        Ran.clear();
        if (c.Tab) {
            Press(Qt::Key_Tab);
            EXPECT_EQ(Chosen, typed);
        }
        QTest::mouseClick(c.Button, Qt::LeftButton);
        EXPECT_EQ(Ran, QStringList{QString(c.Name) + " " + typed});
        EXPECT_EQ(Takes, 1);
    }
    // Nothing typed since, or a text the program set or cleared (a search's code, a box emptied for the next
    // subject): the buttons take nothing.
    for (const auto& set : std::initializer_list<std::function<void()>>{[] {}, [this] { Code->setText("10002"); },
                                                                        [this] { Code->clear(); }}) {
        set();
        Takes = 0;
        Code->setFocus();
        QTest::mouseClick(Print, Qt::LeftButton);
        EXPECT_EQ(Takes, 0);
    }
    EXPECT_TRUE(Shown.Messages.empty());
}

// A code that names nobody: the click on either button says so once, the button does not act, and the typed code
// stays in the box, which has the focus back. The box's own find button and a cancel act without taking it, and
// Escape gives the code taken before back.
TEST_P(TypedCodeBox, ACodeThatNamesNobodyStopsTheButtonWithOneMessage)
{
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Print, Post}) {
        Shown.Messages.clear();
        TypeOver("99999");
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(Shown.Messages.size(), 1u);
        EXPECT_EQ(Shown.Messages.front(), "ไม่พบนักเรียนรหัส 99999");
        EXPECT_TRUE(Ran.isEmpty()) << Ran.join(", ").toStdString();
        EXPECT_EQ(Code->text(), "99999");
        EXPECT_EQ(Chosen, "10001");
        QApplication::processEvents();
        EXPECT_TRUE(Code->hasFocus());
    }
    Shown.Messages.clear();
    QTest::mouseClick(Find, Qt::LeftButton);
    QTest::mouseClick(Cancel, Qt::LeftButton);
    EXPECT_EQ(Ran, (QStringList{"find 10001", "cancel 10001"}));
    EXPECT_TRUE(Shown.Messages.empty());

    // Escape puts back the code last taken, and the buttons act on it without asking.
    Code->setFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(Code->text(), "10001");
    Ran.clear();
    Takes = 0;
    QTest::mouseClick(Print, Qt::LeftButton);
    EXPECT_EQ(Ran, QStringList{"print 10001"});
    EXPECT_EQ(Takes, 0);
    EXPECT_TRUE(Shown.Messages.empty());
}

// A name typed into a lookup box and a number into a bound box, neither left: a button that takes no focus (the
// navigator's) acts on them, taken and written first.
TEST_P(TypedCodeBox, ALookupAndABoundBoxAreTakenBeforeAButtonThatTakesNoFocus)
{
    LookupList places(std::vector<LookupItem>{{1, "บางรัก"}, {2, "ปทุมวัน"}});
    auto* place = new LookupBox(places, nullptr, {}, Code->parentWidget());
    auto* points = new NumberBox(&Pupils, "Points", Code->parentWidget());
    Code->parentWidget()->layout()->addWidget(place);
    Code->parentWidget()->layout()->addWidget(points);
    place->show();
    points->show();
    Value chosen;
    place->Chosen.Add(place, [&](const Value& key) { chosen = key; });
    QObject::connect(Post, &QAbstractButton::clicked, [&] { Ran << "points " + Pupils["Points"].AsString(); });

    place->setFocus();
    Type("ปทุม");
    // The list that typing opened goes, as a click elsewhere closes it, and leaves the text as typed.
    place->CloseList(false);
    QTest::mouseClick(Post, Qt::LeftButton);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(place->text(), "ปทุมวัน");

    points->setFocus();
    points->selectAll();
    Type("25");
    Ran.clear();
    QTest::mouseClick(Post, Qt::LeftButton);
    EXPECT_EQ(Ran, (QStringList{"post 10001", "points 25"}));
    EXPECT_TRUE(Shown.Messages.empty());
}

// Every way a command is given takes the typed code first, once, or is stopped by one that names nobody: the mouse,
// Space on the focused button, its mnemonic, the shortcut of a button that takes no focus, click() from code, and
// a command that no button starts (a key or a menu's action, through RunCommand).
TEST_P(TypedCodeBox, EveryWayOfGivingACommandTakesTheTypedCodeFirst)
{
    struct Way {
        const char* Name;
        const char* Ran;
        std::function<void()> Give;
    };
    // A command of the screen that holds the box, as a menu's action or a key of the window is.
    const auto command = [this] { RunCommand(Code->parentWidget(), [this] { Ran << "menu " + Chosen; }); };
    const Way ways[] = {
        {"mouse", "print", [this] { QTest::mouseClick(Print, Qt::LeftButton); }},
        // The focus on the button as a click gives it, which leaves the text to the press.
        {"Space", "print",
         [this] {
             Print->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(Print, Qt::Key_Space);
         }},
        {"mnemonic", "print", [this] { QTest::keyClick(Code, Qt::Key_P, Qt::AltModifier); }},
        {"shortcut", "post", [this] { QTest::keyClick(Code, Qt::Key_S, Qt::ControlModifier); }},
        {"click()", "post", [this] { Post->click(); }},
        {"command", "menu", command},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        const QString typed = Chosen == "10001" ? "10002" : "10001";
        TypeOver(typed);
        Takes = 0;
        Ran.clear();
        way.Give();
        // A shortcut or mnemonic presses the button a moment after its key.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Ran.isEmpty(); }));
        EXPECT_EQ(Ran, QStringList{QString(way.Ran) + " " + typed});
        EXPECT_EQ(Takes, 1);

        Shown.Messages.clear();
        TypeOver("99999");
        way.Give();
        // One turn of the event loop: a press still to come (a shortcut's) would hold its button down until then,
        // and a refused one has let the button's signals go.
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown.Messages.size(), 1u);
        EXPECT_EQ(Ran, QStringList{QString(way.Ran) + " " + typed}) << "the refused press does not act";
        for (const QAbstractButton* button : std::initializer_list<QAbstractButton*>{Print, Post}) {
            EXPECT_FALSE(button->isDown()) << button->objectName().toStdString();
            EXPECT_FALSE(button->signalsBlocked()) << button->objectName().toStdString();
        }
        EXPECT_EQ(Chosen, typed);
        Code->setFocus();
        Press(Qt::Key_Escape);
        EXPECT_EQ(Code->text(), typed);
    }
}

// What the rule must leave alone, each with a text typed in the code box: a button not declared a command, Qt's own
// (a dialog's button box, a calendar's) and one that is checkable or opens a menu are pressed as Qt makes them, the
// box being left taking its text once at the most; and a press of a command whose take opens a window of its own
// goes on once the take is done.
TEST_P(TypedCodeBox, ButtonsThatAreNoCommandsAndATakeThatOpensAWindowArePressedAsQtMakesThem)
{
    auto* form = Code->parentWidget();
    auto* tab = new QToolButton(form);
    tab->setCheckable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, form);
    auto* calendar = new QCalendarWidget(form);
    calendar->setSelectedDate({2025, 6, 15});
    auto* menuButton = new QToolButton(form);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    QAction* action = menu->addAction("ส่งออก");
    menuButton->setMenu(menu);
    for (QWidget* widget : std::initializer_list<QWidget*>{tab, buttons, calendar, menuButton}) {
        form->layout()->addWidget(widget);
        widget->show();
    }
    QObject::connect(tab, &QToolButton::clicked, [this](bool on) { Ran << QString("tab %1").arg(on); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, [this] { Ran << "rejected"; });
    QObject::connect(action, &QAction::triggered, [this] { Ran << "action"; });
    // The menu, once open, is chosen from as a user would.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [menu, action] {
        if (!menu->isVisible())
            return;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    chooser.start(5);

    struct Shape {
        const char* Name;
        const char* Typed;
        std::function<void()> Press;
        const char* Ran;
        size_t MostMessages;
    };
    const Shape shapes[] = {
        {"a checkable button clicked from code", "99999", [tab] { tab->click(); }, "tab 1", 0},
        {"a button box's cancel", "99999",
         [buttons] { QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton); }, "rejected", 1},
        {"a calendar's next month", "99999",
         [calendar] { QTest::mouseClick(calendar->findChild<QToolButton*>("qt_calendar_nextmonth"), Qt::LeftButton); },
         "", 1},
        {"a button that opens a menu", "99999", [menuButton] { QTest::mouseClick(menuButton, Qt::LeftButton); },
         "action", 0},
        {"a take that opens a window, by the mouse", "10002",
         [this] {
             AsksFirst = true;
             QTest::mouseClick(Print, Qt::LeftButton);
         },
         "print 10002", 0},
        {"a take that opens a window, by Space", "10002",
         [this] {
             AsksFirst = true;
             Print->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(Print, Qt::Key_Space);
         },
         "print 10002", 0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        TypeOver(shape.Typed);
        Shown.Messages.clear();
        Ran.clear();
        Takes = 0;
        shape.Press();
        QCoreApplication::processEvents();
        AsksFirst = false;
        EXPECT_EQ(Ran.join(", ").toStdString(), shape.Ran);
        EXPECT_LE(Shown.Messages.size(), shape.MostMessages);
        EXPECT_LE(Takes, 1);
        // The window comes back to the front after a menu or a question.
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Code->setFocus();
        Press(Qt::Key_Escape);
        Chosen = "10001";
        Code->setText("10001");
    }
    EXPECT_EQ(calendar->monthShown(), 7) << "the calendar moved on by one month";
    EXPECT_TRUE(tab->isChecked());
}

// A page's tab is pressed as Qt makes it, and the box on the page it hides is left so: it takes its text then, as
// for a click elsewhere, and the command after it acts on the code typed on the page no longer shown. One that names
// nobody is said once, and the command acts on the code taken before.
TEST_P(TypedCodeBox, ABoxOnAPageThatATabHidesTakesItsTextAsABoxLeft)
{
    auto* form = Code->parentWidget();
    auto* pages = new QStackedWidget;
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(Code);
    pages->addWidget(page);
    pages->addWidget(new QWidget);
    static_cast<QVBoxLayout*>(form->layout())->insertWidget(0, pages);
    auto* tab = new QToolButton;
    tab->setCheckable(true);
    form->layout()->addWidget(tab);
    QObject::connect(tab, &QToolButton::toggled, pages, [pages](bool on) { pages->setCurrentIndex(on ? 1 : 0); });
    pages->show();
    tab->show();

    struct Case {
        const char* Typed;
        const char* Ran;
        size_t Messages;
    };
    for (const Case& c : {Case{"10002", "post 10002", 0}, Case{"99999", "post 10002", 1}}) {
        SCOPED_TRACE(c.Typed);
        tab->setChecked(false);
        TypeOver(c.Typed);
        Shown.Messages.clear();
        Ran.clear();
        QTest::mouseClick(tab, Qt::LeftButton);
        EXPECT_EQ(pages->currentIndex(), 1);
        QTest::mouseClick(Post, Qt::LeftButton);
        EXPECT_EQ(Ran.join(", ").toStdString(), c.Ran);
        EXPECT_EQ(Shown.Messages.size(), c.Messages);
    }
}

// A code that names nobody, left by a click on another box: said once, and the focus stays where the user clicked.
// The box shows in the refusal colour until it is typed over; going in and out of it says nothing more, a command
// refuses it each time and sends the focus back, and Escape puts back the code taken before and takes it again, as
// the screen let its record go.
TEST_P(TypedCodeBox, ACodeThatNamesNobodyIsSaidOnceAndTheFocusGoesWhereTheUserClicked)
{
    const QString sheet = Code->styleSheet();
    TypeOver("99999");
    QTest::mouseClick(Other, Qt::LeftButton);
    ASSERT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(Shown.Messages.front(), "ไม่พบนักเรียนรหัส 99999");
    QApplication::processEvents();
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_TRUE(TypedEntry::Of(Code)->Refused());
    EXPECT_THAT(Code->styleSheet().toStdString(), testing::HasSubstr("#ff0000"));
    EXPECT_THAT(Code->toolTip().toStdString(), testing::HasSubstr("Esc"));

    for (QWidget* clicked : std::initializer_list<QWidget*>{Code, Other, Year, Code, Other}) {
        QTest::mouseClick(clicked, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(Shown.Messages.size(), 1u) << "the box left again says nothing more";
    EXPECT_EQ(Takes, 1);

    QTest::mouseClick(Print, Qt::LeftButton);
    EXPECT_EQ(Shown.Messages.size(), 2u);
    EXPECT_TRUE(Ran.isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(Code->hasFocus());

    Takes = 0;
    Press(Qt::Key_Escape);
    EXPECT_EQ(Code->text(), "10001");
    EXPECT_EQ(Takes, 1) << "the code put back is taken again";
    EXPECT_EQ(Chosen, "10001");
    EXPECT_FALSE(TypedEntry::Of(Code)->Refused());
    EXPECT_EQ(Code->styleSheet(), sheet);

    // Typed over, the text is another: leaving it looks it up again.
    TypeOver("99999");
    QTest::mouseClick(Other, Qt::LeftButton);
    TypeOver("10002");
    QTest::mouseClick(Other, Qt::LeftButton);
    EXPECT_EQ(Shown.Messages.size(), 3u);
    EXPECT_EQ(Chosen, "10002");
    EXPECT_EQ(Code->styleSheet(), sheet);
}

// A year typed key by key into its box is one change, once given, and a command given while the box is still being
// typed into acts on the whole year.
TEST_P(TypedCodeBox, AYearTypedKeyByKeyIsGivenWhole)
{
    std::vector<int> seen;
    // As a screen's bar does: each change shows the year again, which would move the caret.
    QObject::connect(Year, &QSpinBox::valueChanged, [this, &seen](int year) {
        seen.push_back(year);
        const QSignalBlocker blocker(Year);
        Year->setValue(year);
    });
    QObject::connect(Post, &QAbstractButton::clicked, [this] { Ran << QString("year %1").arg(Year->value()); });
    Year->setFocus(Qt::MouseFocusReason);
    Year->selectAll();
    QTest::keyClicks(Year, "2567");
    EXPECT_TRUE(seen.empty());
    Press(Qt::Key_Return);
    EXPECT_EQ(Year->value(), 2567);
    EXPECT_EQ(seen, std::vector{2567});

    Year->selectAll();
    QTest::keyClicks(Year, "2569");
    Ran.clear();
    QTest::mouseClick(Post, Qt::LeftButton);
    EXPECT_THAT(Ran, testing::Contains(QString("year 2569")));
    EXPECT_EQ(seen, (std::vector{2567, 2569}));
}

// In a dialog, Enter in a box goes on to the dialog's default button: a code of nobody is said once, and the button
// does not act; a whole code is taken once and the button acts on it.
TEST_P(TypedCodeBox, EnterInADialogPressesItsDefaultButtonOnlyOnAWholeCode)
{
    auto* dialog = new QDialog;
    auto* layout = new QVBoxLayout(dialog);
    auto* code = new QLineEdit;
    QString chosen;
    int takes = 0;
    new TypedEntry(code, [&] {
        ++takes;
        if (code->text() != "10001") {
            PresentError(code, Error(QString("ไม่พบนักเรียนรหัส %1").arg(code->text())));
            return false;
        }
        chosen = code->text();
        return true;
    });
    auto* ok = new QPushButton("ตกลง");
    ok->setDefault(true);
    QStringList ran;
    QObject::connect(ok, &QPushButton::clicked, [&] { ran << "ok " + chosen; });
    layout->addWidget(code);
    layout->addWidget(ok);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    code->setFocus();
    Type("99999");
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(takes, 1);
    EXPECT_TRUE(ran.isEmpty());

    code->selectAll();
    Type("10001");
    takes = 0;
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(ran, QStringList{"ok 10001"});
    EXPECT_EQ(Shown.Messages.size(), 1u);
    delete dialog;
}

ON_BOTH_ENGINES(TypedCodeBox);

} // namespace
} // namespace pelorin
