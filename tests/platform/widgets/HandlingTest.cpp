#include "platform/widgets/Handling.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

/// Turns the wheel one notch over the middle of `widget`: down, as a frame is scrolled, or up.
void Wheel(QWidget* widget, int notch = -120)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent turn(at, widget->mapToGlobal(at), {}, {0, notch}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(widget, &turn);
}

TEST(Handling, AWheelTurnsOnlyTheBoxThatHasTheFocus)
{
    static const bool installed = [] {
        InstallHandling(*qApp);
        return true;
    }();
    ASSERT_TRUE(installed);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* choice = new QComboBox;
    choice->addItems({"ทุกปีการศึกษา", "จนถึง"});
    auto* term = new QSpinBox;
    term->setRange(1, 2);
    auto* date = new QDateEdit(QDate(2024, 5, 16));
    auto* other = new QSpinBox;
    for (QWidget* each : std::initializer_list<QWidget*>{choice, term, date, other})
        layout->addWidget(each);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    // Passed over, the boxes keep their values and do not take the focus from the wheel.
    for (QWidget* each : std::initializer_list<QWidget*>{choice, term, date}) {
        Wheel(each);
        Wheel(each, 120);
        EXPECT_EQ(each->focusPolicy(), Qt::StrongFocus) << each->metaObject()->className();
    }
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(term->value(), 1);
    EXPECT_EQ(date->date(), QDate(2024, 5, 16));
    EXPECT_TRUE(other->hasFocus());

    // The one with the focus turns.
    choice->setFocus();
    Wheel(choice);
    EXPECT_EQ(choice->currentIndex(), 1);
    term->setFocus();
    Wheel(term, 120);
    EXPECT_EQ(term->value(), 2);
}

} // namespace
} // namespace pelorin
