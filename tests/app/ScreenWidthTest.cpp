#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/base/Quote.h"
#include "platform/widgets/DataModel.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace pelorin {
namespace {

/// The window signed in on the school whose every text is as long as its column holds.
class ScreenWidths : public DatabaseTest<Content::Longest> {
protected:
    // The settings screen writes its Config.ini into the application folder and reconnects as it closes.
    ScreenWidths() : Module(Database.Folder())
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2568;
        Module.State.TermID = 1;
        Previous_ = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
        // The program's own style and type, which decide how wide a text is.
        ApplyLook(*qApp);
    }
    ~ScreenWidths() override
    {
        SetErrorPresenter(Previous_);
        QApplication::setStyle(Style_);
        QApplication::setFont(Font_);
        QApplication::setPalette(Palette_);
    }

    DataModule Module;
    MainWindow Window{MenuCatalogue()};
    QStringList Shown;

private:
    ErrorPresenter Previous_;
    const QString Style_ = QApplication::style()->name();
    const QFont Font_ = QApplication::font();
    const QPalette Palette_ = QApplication::palette();
};

/// The plain text that a label shows.
QString PlainText(const QLabel& label)
{
    if (label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(label.text()))
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

/// The widest word of `text` in `metrics`, Thai words found as the line breaker finds them.
int WidestWord(const QString& text, const QFontMetrics& metrics)
{
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    int widest = 0;
    for (qsizetype from = 0, to = words.toNextBoundary(); to > 0; from = to, to = words.toNextBoundary())
        widest = std::max(widest, metrics.horizontalAdvance(text.mid(from, to - from).trimmed()));
    return widest;
}

int WidestWord(const QLabel& label)
{
    return WidestWord(PlainText(label), label.fontMetrics());
}

/// The column captions of a list's header that are cut, a line each: a caption may take further lines where its
/// column is narrower than it, but never breaks a word, and the header is high enough for all its lines.
QStringList CutCaptions(const QHeaderView& header)
{
    QStringList cut;
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal || !header.isVisibleTo(header.window()))
        return cut;
    // A grid whose columns belong to bands draws a row of band captions above theirs.
    bool bands = false;
    if (const auto* data = dynamic_cast<const DataModel*>(model))
        for (const GridColumn& column : data->Columns())
            bands = bands || !column.Band.isEmpty();
    for (int logical = 0; logical < header.count(); ++logical) {
        const QString caption = model->headerData(logical, Qt::Horizontal).toString();
        if (header.isSectionHidden(logical) || caption.trimmed().isEmpty() ||
            header.sectionPosition(logical) >= header.length())
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.rect = QRect(0, 0, header.sectionSize(logical), header.height());
        const QRect room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
        const QFontMetrics metrics = header.fontMetrics();
        const int word = WidestWord(caption, metrics);
        const int high =
            metrics.boundingRect(QRect(0, 0, room.width(), 1000), Qt::TextWordWrap | Qt::AlignHCenter, caption)
                .height();
        if (word > room.width())
            cut << QString("%1 caption \"%2\": breaks a word of %3 px in %4")
                       .arg(header.parentWidget()->objectName(), caption)
                       .arg(word)
                       .arg(room.width());
        else if (high > room.height() - (bands ? metrics.height() + 6 : 0))
            cut << QString("%1 caption \"%2\": %3 px high where its lines need %4")
                       .arg(header.parentWidget()->objectName(), caption)
                       .arg(room.height())
                       .arg(high);
    }
    return cut;
}

/// The most letters that a box must show whole: a last name's. A longer free text (an address line, a school's
/// name of 100 letters, a remark) scrolls in its box.
constexpr int LongestWhole = 40;

/// Where a box's text stands: inside its frame and padding, and Qt's own margin of two points a side.
int TextRoom(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

/// What of `control` is cut, or "" when it shows whole: its text wider than its room, a label's words broken or
/// its lines cut off, or its right edge past what holds it (a screen may scroll down, never sideways).
QString Cut(const QWidget& control)
{
    QRect shown(control.mapTo(control.window(), QPoint()), control.size());
    for (const QWidget* holder = control.parentWidget(); holder && !holder->isWindow();
         holder = holder->parentWidget()) {
        // The print-position designers show a sheet of paper at its size, which scrolls both ways.
        if (holder->objectName() == "MockPage")
            break;
        const QRect room(holder->mapTo(control.window(), QPoint()), holder->size());
        if (shown.right() > room.right() || shown.left() < room.left())
            return QString("stands past the edge of %1 (%2 to %3 of %4 to %5)")
                .arg(holder->objectName().isEmpty() ? holder->metaObject()->className() : holder->objectName())
                .arg(shown.left())
                .arg(shown.right())
                .arg(room.left())
                .arg(room.right());
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (PlainText(*label).trimmed().isEmpty())
            return {};
        if (!label->wordWrap())
            return control.width() < control.sizeHint().width() ? QString("%1 px wide where its text needs %2")
                                                                      .arg(control.width())
                                                                      .arg(control.sizeHint().width())
                                                                : QString();
        const int room = label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
        if (room < WidestWord(*label))
            return QString("breaks a word of %1 px in %2").arg(WidestWord(*label)).arg(room);
        if (control.height() < label->heightForWidth(control.width()))
            return QString("%1 px high where its lines need %2")
                .arg(control.height())
                .arg(label->heightForWidth(control.width()));
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return !button->text().isEmpty() && control.width() < control.sizeHint().width()
                   ? QString("%1 px wide where its text needs %2").arg(control.width()).arg(control.sizeHint().width())
                   : QString();
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        const QString text = box->text().isEmpty() ? box->placeholderText() : box->displayText();
        if (text.size() > LongestWhole)
            return {};
        const int wanted = box->fontMetrics().horizontalAdvance(text);
        return wanted > TextRoom(*box) ? QString("shows %1 px of its text's %2").arg(TextRoom(*box)).arg(wanted)
                                       : QString();
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(&control)) {
        if (choice->isEditable() || choice->currentText().isEmpty() || choice->currentText().size() > LongestWhole)
            return {};
        QStyleOptionComboBox option;
        option.initFrom(choice);
        option.editable = false;
        option.frame = choice->hasFrame();
        option.currentText = choice->currentText();
        const QSize text(choice->fontMetrics().horizontalAdvance(choice->currentText()), choice->height());
        const int wanted = choice->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, choice).width();
        return control.width() < wanted
                   ? QString("%1 px wide where its choice needs %2").arg(control.width()).arg(wanted)
                   : QString();
    }
    return {};
}

/// The controls shown under `screen` that cut what they show, a line each, with what they show.
QStringList CutControls(const QWidget& screen)
{
    QStringList cut;
    for (const QWidget* control : screen.findChildren<QWidget*>()) {
        const bool kind = qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
                          qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control);
        // A spin box's parts are the box's, and a drop-down box's but for the line that one types into.
        const QWidget* parent = control->parentWidget();
        const bool part =
            parent && (qobject_cast<const QAbstractSpinBox*>(parent) ||
                       (qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QLineEdit*>(control)) ||
                       parent->inherits("QTabBar"));
        if (!kind || part || !control->isVisibleTo(&screen) || control->isWindow())
            continue;
        if (const QString why = Cut(*control); !why.isEmpty()) {
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                text = PlainText(*label);
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                text = button->text();
            else if (const auto* box = qobject_cast<const QLineEdit*>(control))
                text = box->text();
            else if (const auto* choice = qobject_cast<const QComboBox*>(control))
                text = choice->currentText();
            cut << QString("%1 \"%2\": %3").arg(control->objectName(), text.left(40), why);
        }
    }
    for (const QHeaderView* header : screen.findChildren<QHeaderView*>())
        if (header->isVisibleTo(&screen))
            cut << CutCaptions(*header);
    // A list that scrolls sideways opens at its first column, so that nobody takes it for empty.
    for (const QAbstractScrollArea* list : screen.findChildren<QAbstractItemView*>())
        if (list->isVisibleTo(&screen) && list->horizontalScrollBar()->value() != 0)
            cut << QString("%1 opens scrolled %2 px to the right")
                       .arg(list->objectName())
                       .arg(list->horizontalScrollBar()->value());
    return cut;
}

/// Lets the layouts finish: a screen that rearranges its rows as it is shown asks for another round.
void Settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

/// Each page of the screen in turn: the tabs of its tab boxes, and the pages its own page buttons choose.
template <typename Look>
void EachPage(QWidget& screen, Look look)
{
    look(QStringLiteral("first page"));
    for (QTabWidget* tabs : screen.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&screen))
            continue;
        const int was = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tab == was || !tabs->isTabEnabled(tab))
                continue;
            tabs->setCurrentIndex(tab);
            Settle();
            look(tabs->objectName() + " " + tabs->tabText(tab));
        }
        tabs->setCurrentIndex(was);
    }
    for (int page = 2;; ++page) {
        auto* button = screen.findChild<QAbstractButton*>(QString("BtnTab%1").arg(page));
        if (!button)
            break;
        button->click();
        Settle();
        look(button->text());
    }
}

// Every screen of the menus but the reports' (whose parameter frames have a check of their own), opened through its
// menu on the office's 800 by 600 and on 1024 by 768, shows every caption, button and box of each page whole, and
// needs no more width than the window has: a long page scrolls down. PELORIN_SHOTS names a folder to keep the
// pictures in.
TEST_P(ScreenWidths, EveryScreenShowsItsTextsWholeAtBothScreenSizes)
{
    const QString shots = qEnvironmentVariable("PELORIN_SHOTS");
    const QString only = qEnvironmentVariable("PELORIN_SCREENS");
    Window.show();
    for (int menu = 0; menu < int(MenuCatalogue().size()); ++menu) {
        for (const MenuGroup& group : MenuCatalogue()[menu].Groups) {
            for (const MenuItem& item : group.Items) {
                if (item.Type == MenuItem::Report || !item.Create ||
                    (!only.isEmpty() && !only.split(',').contains(QString::number(item.Code))))
                    continue;
                for (const QSize size : {QSize(800, 600), QSize(1024, 768)}) {
                    const QString where =
                        QString("%1 %2 at %3x%4").arg(item.Code).arg(item.Caption).arg(size.width()).arg(size.height());
                    SCOPED_TRACE(where.toStdString());
                    Window.resize(size);
                    try {
                        Window.OpenMenu(menu);
                        Window.CurrentMenu()->Open(*Window.CurrentMenu()->Find(item.Code));
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << "opening: " << e.what();
                        continue;
                    }
                    Settle();
                    QWidget* screen = Window.CurrentMenu()->SubFrame();
                    ASSERT_NE(screen, nullptr);
                    EachPage(*screen, [&](const QString& page) {
                        // No screen makes the window grow past the screen's size.
                        EXPECT_EQ(Window.size(), size) << page.toStdString();
                        EXPECT_EQ(CutControls(*screen), QStringList()) << page.toStdString();
                        if (!shots.isEmpty())
                            Window.grab().save(QString("%1/%2-%3-%4.png")
                                                   .arg(shots)
                                                   .arg(item.Code)
                                                   .arg(size.width())
                                                   .arg(page.left(12).replace('/', '-')));
                    });
                }
            }
        }
    }
    EXPECT_EQ(Shown, QStringList());
}

// Once a subject of the longest name is found, the row of the results screen that shows it still shows each of its
// captions and boxes whole and apart, at the office's screen sizes and on a wide one.
TEST_P(ScreenWidths, TheResultsScreenKeepsItsRowApartWithTheLongestSubjectsName)
{
    Window.show();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        Window.resize(size);
        Window.OpenMenu(0);
        ASSERT_NE(Window.CurrentMenu()->Find(1304), nullptr);
        Window.CurrentMenu()->Open(*Window.CurrentMenu()->Find(1304));
        Settle();
        QWidget* screen = Window.CurrentMenu()->SubFrame();
        ASSERT_NE(screen, nullptr);
        auto* code = screen->findChild<QLineEdit*>("EditSubject");
        auto* name = screen->findChild<QLabel*>("LabelSubjectName");
        ASSERT_TRUE(code && name);
        code->setText("ท11101");
        QTest::keyClick(code, Qt::Key_Return);
        Settle();
        ASSERT_EQ(Shown, QStringList());
        ASSERT_EQ(LetterCount(name->text()), 60);
        EXPECT_EQ(Window.size(), size);
        EXPECT_EQ(CutControls(*screen), QStringList());
        // The controls of the name's row, each where the window shows it: no two of them share a point.
        const auto Named = [](const QWidget& control) {
            const auto* label = qobject_cast<const QLabel*>(&control);
            return control.objectName().isEmpty() && label ? PlainText(*label) : control.objectName();
        };
        QList<const QWidget*> row;
        const QRect line(name->mapTo(&Window, QPoint()), name->size());
        for (const QWidget* control : screen->findChildren<QWidget*>()) {
            const bool kind = qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
                              qobject_cast<const QComboBox*>(control);
            const QRect at(control->mapTo(&Window, QPoint()), control->size());
            if (kind && control->isVisibleTo(screen) && !qobject_cast<const QComboBox*>(control->parentWidget()) &&
                at.top() < line.bottom() && at.bottom() > line.top())
                row << control;
        }
        EXPECT_GE(row.size(), 10);
        for (qsizetype i = 0; i < row.size(); ++i)
            for (qsizetype j = i + 1; j < row.size(); ++j) {
                const QRect a(row[i]->mapTo(&Window, QPoint()), row[i]->size());
                const QRect b(row[j]->mapTo(&Window, QPoint()), row[j]->size());
                EXPECT_FALSE(a.intersects(b))
                    << Named(*row[i]).toStdString() << " meets " << Named(*row[j]).toStdString();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(, ScreenWidths, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
