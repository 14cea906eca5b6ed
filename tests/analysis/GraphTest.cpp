#include "analysis/FilterBar.h"
#include "analysis/GraphFrame.h"
#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/chart/Chart3D.h"
#include "platform/chart/ChartEditor.h"
#include "platform/chart/ChartView.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QToolButton>

namespace pelorin {
namespace {

using Points = std::vector<std::pair<QString, double>>;

/// A small school of 2567 (2024): two classes of the primary curriculum, each student's results chosen so that the
/// counts can be worked out by hand.
class Charts : public DatabaseTest<Content::New> {
protected:
    Charts()
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2567;
        Module.State.SchoolName = "โรงเรียนบ้านหนองบัว";
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
        Window.resize(1000, 700);
        Window.show();

        // Class 9 (ป.6) takes the short name of class 7 (ป.4): the class chart counts them as one.
        Db.Execute("UPDATE RegBClass SET ClassSName = 'ป.4' WHERE ClassID = 9");
        const struct {
            int Id;
            const char* Birth;
        } students[] = {{1, "2014-03-01"}, {2, "2014-11-30"}, {3, "2013-06-05"}, {4, ""}, {5, ""},
                        {6, ""},           {7, ""},           {8, "2012-01-01"}, {9, ""}};
        for (const auto& s : students)
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, BirthDate) "
                       "VALUES (:ID, 0, :Code, 'นักเรียน', 'ทดสอบ', :Birth)",
                       {{"ID", s.Id},
                        {"Code", QString::number(100 + s.Id)},
                        {"Birth", *s.Birth ? Value(QDate::fromString(s.Birth, Qt::ISODate)) : Value()}});
        // Student 8's placement is no longer active; student 1 was in ป.3 the year before.
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber, ActiveStatus) "
                   "VALUES (1, 2567, 7, 1, 1, 1), (2, 2567, 7, 1, 2, 1), (3, 2567, 7, 1, 3, 1), "
                   "(6, 2567, 7, 1, 4, 1), (7, 2567, 7, 1, 5, 1), (4, 2567, 8, 1, 1, 1), (5, 2567, 8, 1, 2, 1), "
                   "(8, 2567, 8, 1, 3, 0), (9, 2567, 9, 1, 1, 1), (1, 2566, 6, 1, 1, 1)");
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
                   "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
                   "(1, 1, 2567, 'ท14101', 'ภาษาไทย <ฟัง & พูด>', 1, 40, 1, 1), "
                   "(2, 1, 2567, 'ค14101', 'คณิตศาสตร์', 1, 40, 1, 2)");
        // Student 2's 0 was mended to 2 by the remedial test; student 7's grade 13 has no grade row.
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, ReGradeID) VALUES "
                   "(1, 1, 2567, 1, 8, 0), (2, 1, 2567, 1, 1, 4), (3, 1, 2567, 1, 1, 0), (6, 1, 2567, 1, 4, 0), "
                   "(7, 1, 2567, 1, 13, 0), (7, 2, 2567, 1, 8, 0), (4, 1, 2567, 1, 5, 0), (4, 2, 2567, 1, 6, 0), "
                   "(5, 2, 2567, 1, 7, 0)");
    }
    ~Charts() override { SetErrorPresenter(Previous); }

    /// The item's screen, opened through the information menu as its click opens it.
    GraphFrame& Open(int code)
    {
        Window.OpenMenu(2);
        MenuFrame* menu = Window.CurrentMenu();
        const MenuItem* item = menu->Find(code);
        EXPECT_TRUE(item && item->Create) << code;
        menu->Open(*item);
        auto* frame = dynamic_cast<GraphFrame*>(menu->SubFrame());
        EXPECT_TRUE(frame) << code;
        return *frame;
    }

    static Points Drawn(const GraphFrame& frame, std::size_t series = 0)
    {
        const ChartData& data = frame.DBChart->Data();
        Points points;
        for (int at = 0; at < data.Categories.size(); ++at)
            points.push_back({data.Categories[at], data.Series.at(series).Values.at(at)});
        return points;
    }

    static void ChooseSubject(GraphFrame& frame, int term, int classId, const QString& code)
    {
        frame.Filters->EditTerm->Choose(term);
        frame.Filters->EditClass->Choose(classId);
        frame.Filters->EditSubject->setText(code);
        QTest::keyClick(frame.Filters->EditSubject, Qt::Key_Return);
    }

    static void ClickTool(GraphFrame& frame, const char* name)
    {
        auto* button = frame.findChild<QToolButton*>(name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    /// A drag of the mouse over the chart, by these steps from the middle of `on`.
    static void DragOver(QWidget* on, std::initializer_list<QPoint> steps)
    {
        QPoint at = on->rect().center();
        QTest::mousePress(on, Qt::LeftButton, {}, at);
        for (QPoint step : steps)
            QTest::mouseMove(on, at += step);
        QTest::mouseRelease(on, Qt::LeftButton, {}, at);
    }

    static bool Checked(GraphFrame& frame, const char* name)
    {
        return frame.findChild<QToolButton*>(name)->isChecked();
    }

    DataModule Module;
    MainWindow Window{MenuCatalogue()};
    QStringList Shown;
    ErrorPresenter Previous;
};

TEST_P(Charts, CountsStudentsByClassAndByAge)
{
    // ป.4: students 1, 2, 3, 6, 7 of class 7 and 9 of class 9; ป.5: 4, 5 and the inactive 8.
    GraphFrame& byClass = Open(3201);
    EXPECT_EQ(Drawn(byClass), (Points{{"ป.4", 6}, {"ป.5", 3}}));
    EXPECT_EQ(byClass.DBChart->Title(), QStringList{"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามชั้นปี  ปีการศึกษา 2567"});

    // 2024 less the year of birth; students without a birth date have no age.
    GraphFrame& byAge = Open(3202);
    EXPECT_EQ(Drawn(byAge), (Points{{"10", 2}, {"11", 1}, {"12", 1}}));
    byAge.Filters->EditYear->setValue(2566);
    EXPECT_EQ(Drawn(byAge), (Points{{"9", 1}}));
    EXPECT_EQ(byAge.DBChart->Title(), QStringList{"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามอายุ  ปีการศึกษา 2566"});
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(Charts, CountsTheEffectiveGradesOfOneSubjectInOneClass)
{
    GraphFrame& frame = Open(3203);
    EXPECT_TRUE(Drawn(frame).empty()) << "no subject chosen yet";
    ChooseSubject(frame, 1, 7, "ท14101");
    // Grade ids in order: 1 ("0") student 3, 4 ("2") students 2 and 6, 8 ("4") student 1. Student 4 is of ป.5,
    // student 7's grade has no row.
    EXPECT_EQ(Drawn(frame), (Points{{"0", 1}, {"2", 2}, {"4", 1}}));
    EXPECT_EQ(frame.DBChart->Title(), (QStringList{"แผนภูมิแสดงจำนวนนักเรียนชั้นป.4  จำแนกตามระดับคะแนน",
                                                   "รายวิชา ท14101  ภาษาไทย <ฟัง & พูด>  ภาคเรียนที่ 1  ปีการศึกษา 2567"}));
    EXPECT_THAT(frame.DBChart->chart()->title().toStdString(), testing::HasSubstr("&lt;ฟัง &amp; พูด&gt;"));

    // The term 0 adds no term to the title, and has no results here.
    frame.Filters->EditTerm->Choose(0);
    EXPECT_TRUE(Drawn(frame).empty());
    EXPECT_EQ(frame.DBChart->Title().value(1), "รายวิชา ท14101  ภาษาไทย <ฟัง & พูด>  ปีการศึกษา 2567");

    // Choosing a class draws nothing by itself; the next refresh counts it: student 4's 2.5 in ป.5.
    frame.Filters->EditTerm->Choose(1);
    const Points fourth = Drawn(frame);
    frame.Filters->EditClass->Choose(8);
    EXPECT_EQ(Drawn(frame), fourth);
    frame.Filters->EditTerm->Choose(1);
    EXPECT_EQ(Drawn(frame), (Points{{"2.5", 1}}));
    EXPECT_EQ(frame.DBChart->Title().value(0), "แผนภูมิแสดงจำนวนนักเรียนชั้นป.5  จำแนกตามระดับคะแนน");
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(Charts, CountsEachClassInTheEightGpaBands)
{
    GraphFrame& frame = Open(3204);
    frame.Filters->EditTerm->Choose(1);
    frame.Filters->EditCurriculum->Choose(1);
    // ป.4: 4.00 (student 1), 2.00 (2, after the remedial test), 0.00 (3), 2.00 (6), 4.00 (7, whose grade without a
    // row weighs nothing); ป.5: 2.75 (4), 3.50 (5). Class 9 has no results and no bars.
    const std::vector<double> expected[] = {{1, 0}, {0, 0}, {0, 0}, {2, 0}, {0, 1}, {0, 0}, {0, 1}, {2, 0}};
    ASSERT_EQ(frame.DBChart->Data().Series.size(), 8u);
    EXPECT_EQ(frame.DBChart->Data().Categories, (QStringList{"ป.4", "ป.5"}));
    for (std::size_t band = 0; band < 8; ++band) {
        EXPECT_EQ(frame.DBChart->Data().Series[band].Values, expected[band]) << GpaBands()[band].Column;
        EXPECT_EQ(frame.DBChart->Data().Series[band].Title, GpaBands()[band].Legend);
    }
    EXPECT_EQ(frame.DBChart->Title(), QStringList{"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามระดับคะแนน  ภาคเรียนที่ 1  ปีการศึกษา 2567"});
    // This chart has no pie.
    EXPECT_FALSE(frame.findChild<QRadioButton*>("BtnPie"));
}

TEST_P(Charts, ACancelledSearchKeepsTheSubjectAndAnUnknownCodeClearsItForTheNextRefresh)
{
    GraphFrame& frame = Open(3203);
    ChooseSubject(frame, 1, 7, "ท14101");
    const Points before = Drawn(frame);
    ASSERT_FALSE(before.empty());

    ModalScript script;
    script.Then("FormDialogFindSubject", [](QWidget* dialog) { Click(dialog, "BtnCancel"); });
    Guard(&frame, [&] { frame.FindData(); });
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(frame.Filters->SubjectID(), 1);
    EXPECT_EQ(frame.Filters->EditSubject->text(), "ท14101");
    EXPECT_EQ(frame.Filters->LabelSubjectName->text(), "ภาษาไทย <ฟัง & พูด>");
    // The next refresh still counts the subject on screen.
    frame.Filters->EditTerm->Choose(1);
    EXPECT_EQ(Drawn(frame), before);

    // Enter in an empty box looks nothing up and keeps the subject.
    frame.Filters->EditSubject->clear();
    QTest::keyClick(frame.Filters->EditSubject, Qt::Key_Return);
    EXPECT_EQ(frame.Filters->SubjectID(), 1);
    EXPECT_EQ(Drawn(frame), before);

    // A code of no subject of the year and curriculum: the id and the name go together; the bars stay until the
    // next refresh, which draws none.
    script.Then("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    frame.Filters->EditSubject->setText("ท99999");
    QTest::keyClick(frame.Filters->EditSubject, Qt::Key_Return);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(frame.Filters->SubjectID(), -1);
    EXPECT_EQ(frame.Filters->LabelSubjectName->text(), "");
    EXPECT_EQ(Drawn(frame), before);
    frame.Filters->EditTerm->Choose(1);
    EXPECT_TRUE(Drawn(frame).empty());
}

TEST_P(Charts, BarOrPieRedrawsTheSameRowsWithoutAskingAgain)
{
    GraphFrame& frame = Open(3201);
    const auto click = [&](const char* name) { frame.findChild<QAbstractButton*>(name)->click(); };
    click("BtnZoomIn");
    EXPECT_TRUE(frame.DBChart->IsZoomed());
    click("BtnNormal");
    EXPECT_FALSE(frame.DBChart->IsZoomed());
    click("BtnLegend");
    EXPECT_FALSE(frame.DBChart->chart()->legend()->isVisible());
    click("BtnLabels");
    EXPECT_FALSE(qobject_cast<QAbstractBarSeries*>(frame.DBChart->chart()->series().value(0))->isLabelsVisible());
    click("BtnLabels");
    // A row added after the run: the chart keeps what it read.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) "
               "VALUES (10, 0, '110', 'นักเรียน', 'ใหม่')");
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) "
               "VALUES (10, 2567, 8, 2, 9)");
    frame.findChild<QRadioButton*>("BtnPie")->click();
    EXPECT_EQ(frame.DBChart->Kind(), ChartKind::Pie);
    EXPECT_EQ(Drawn(frame), (Points{{"ป.4", 6}, {"ป.5", 3}}));
    const auto* pie = qobject_cast<QPieSeries*>(frame.DBChart->chart()->series().value(0));
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->label(), "ป.4  6");
    EXPECT_EQ(pie->slices()[1]->value(), 3);
    // A pie has nothing to zoom.
    EXPECT_FALSE(frame.findChild<QWidget*>("BtnZoomIn")->isEnabled());
    frame.findChild<QRadioButton*>("BtnBar")->click();
    EXPECT_EQ(frame.DBChart->Kind(), ChartKind::Bar);
    EXPECT_TRUE(frame.findChild<QWidget*>("BtnZoomIn")->isEnabled());
}

/// A device that keeps what is painted on it: the rectangles with their fill, and the texts where they start.
class PaintLog : public QPaintDevice, QPaintEngine {
public:
    struct Fill {
        QRectF Rect;
        QColor Colour;
    };
    struct Text {
        QPointF At;
        QString Text;
    };
    std::vector<Fill> Fills;
    std::vector<Text> Texts;

    QPaintEngine* paintEngine() const override { return const_cast<PaintLog*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyBrush)
            Brush = state.brush().color();
        if (state.state() & DirtyTransform)
            Transform = state.transform();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Fills.push_back({Transform.mapRect(rects[i]), Brush});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        Texts.push_back({Transform.map(at), item.text()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 800;
        case PdmHeight: return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    QColor Brush;
    QTransform Transform;
};

TEST(Chart3D, WritesEachValueOverItsOwnBox)
{
    // Three boxes side by side, each deeper than it is wide, the middle one the tallest: a value written over the
    // back of its box's top would stand over the boxes to its right.
    const ChartData data{{"ม.1", "ม.2"},
                         {{"ก", {3, 5}, QColor(0xC0, 0x20, 0x20)},
                          {"ข", {9, 11}, QColor(0x20, 0xC0, 0x20)},
                          {"ค", {7, 1}, QColor(0x20, 0x20, 0xC0)}}};
    const QStringList title{"จำนวน"};
    for (const int rotation : {25, -25}) {
        SCOPED_TRACE(rotation);
        PaintLog log;
        QPainter painter(&log);
        ChartAngles angles;
        angles.Rotation = rotation;
        angles.Depth = 40;
        PaintChart3D(painter, QRectF(0, 0, 800, 500), {data, false, title, {}, false, true, angles});
        painter.end();
        for (size_t s = 0; s < data.Series.size(); ++s)
            for (qsizetype c = 0; c < data.Categories.size(); ++c) {
                const QString value = QString::number(data.Series[s].Values[c]);
                // The box's front: the rectangle of the series' own colour, in its category's half of the floor.
                std::vector<QRectF> fronts;
                for (const PaintLog::Fill& fill : log.Fills)
                    if (fill.Colour == data.Series[s].Colour && (fill.Rect.center().x() < 400) == (c == 0))
                        fronts.push_back(fill.Rect);
                ASSERT_EQ(fronts.size(), 1u) << value.toStdString();
                const auto text = std::find_if(log.Texts.begin(), log.Texts.end(), [&](const PaintLog::Text& text) {
                    return text.Text == value && text.At.x() > 60; // not the axis's
                });
                ASSERT_NE(text, log.Texts.end()) << value.toStdString();
                EXPECT_GE(text->At.x(), fronts[0].left() - 4) << value.toStdString();
                EXPECT_LE(text->At.x(), fronts[0].right()) << value.toStdString();
                EXPECT_LE(text->At.y(), fronts[0].top()) << value.toStdString();
            }
    }
}

TEST(Chart3D, AZeroStandsForNothingAndAChartWithoutValuesSaysSo)
{
    const QColor red(0xC0, 0x20, 0x20), green(0x20, 0xC0, 0x20);
    const QStringList title{"จำนวน"};
    const ChartData some{{"ป.1", "ป.2"}, {{"ก", {0, 4}, red}, {"ข", {0, 0}, green}}};
    PaintLog log;
    QPainter painter(&log);
    PaintChart3D(painter, QRectF(0, 0, 800, 500), {some, false, title, {}, false, true, {}});
    painter.end();
    const auto fills = [&](const QColor& colour) {
        return std::count_if(log.Fills.begin(), log.Fills.end(),
                             [&](const auto& fill) { return fill.Colour == colour; });
    };
    EXPECT_EQ(fills(red), 1) << "the box of 4 alone";
    EXPECT_EQ(fills(green), 0);
    // The value axis writes its 0 left of the plot; no box writes one.
    for (const PaintLog::Text& text : log.Texts)
        EXPECT_FALSE(text.Text == "0" && text.At.x() > 60) << text.At.x();

    const ChartData none{{"ป.1", "ป.2"}, {{"ก", {0, 0}, red}}};
    for (const bool pie : {false, true}) {
        PaintLog empty;
        QPainter onEmpty(&empty);
        PaintChart3D(onEmpty, QRectF(0, 0, 800, 500), {none, pie, title, {}, false, true, {}, "ไม่มีข้อมูล"});
        onEmpty.end();
        EXPECT_EQ(std::count_if(empty.Texts.begin(), empty.Texts.end(),
                                [](const auto& text) { return text.Text == "ไม่มีข้อมูล"; }),
                  1)
            << pie;
    }
}

TEST(Chart3D, TurnedAndDeepenedAsFarAsItGoesTheBoxesStillStandAndTheirValuesStayInSight)
{
    // Six classes of eight bands, as the GPA chart draws them: narrow boxes, their values turned up their tops.
    ChartData data;
    data.Categories = QStringList{"ป.1", "ป.2", "ป.3", "ป.4", "ป.5", "ป.6"};
    for (int band = 0; band < 8; ++band) {
        ChartSeries series{QString::number(band), {}, QColor::fromHsv(band * 40, 200, 200)};
        for (int at = 0; at < 6; ++at)
            series.Values.push_back(band == 2 && at == 3 ? 14 : 1 + (band + at) % 9);
        data.Series.push_back(series);
    }
    const QStringList title{"จำนวน"};
    const QRectF area(0, 0, 800, 500);
    ChartAngles angles;
    angles.Rotation = ChartAngles::MostRotation;
    angles.Elevation = ChartAngles::MostElevation;
    angles.Depth = ChartAngles::MostDepth;
    PaintLog log;
    QPainter painter(&log);
    PaintChart3D(painter, area, {data, false, title, {}, false, true, angles});
    painter.end();
    // The plot is some 420 pixels high: the front of the box of 14 keeps more than a third of it, where the depth
    // once took all but a few pixels.
    const QColor tallest = data.Series[2].Colour;
    double highest = 0;
    for (const PaintLog::Fill& fill : log.Fills)
        if (fill.Colour == tallest)
            highest = std::max(highest, fill.Rect.height());
    EXPECT_GT(highest, 150);
    int values = 0;
    for (const PaintLog::Text& text : log.Texts)
        if (text.At.x() > 60 && text.Text.toInt() > 0) {
            ++values;
            // A turned value runs up from where it starts, at most two digits' width.
            EXPECT_GE(text.At.y() - 20, area.top()) << text.Text.toStdString();
        }
    EXPECT_EQ(values, 48);
}

TEST(ChartColours, NoTwoOfTheFirstFortyAreTheSame)
{
    // Thirteen ages or more: the thirteenth bar once took the first one's blue.
    for (int one = 0; one < 40; ++one)
        for (int other = one + 1; other < 40; ++other)
            EXPECT_NE(ChartColour(one), ChartColour(other)) << one << " " << other;
}

TEST(ChartLabels, ValuesTurnUpwardWhereTheBarsAreNarrowerThanThem)
{
    ChartData data;
    data.Categories = QStringList{"ป.1", "ป.2", "ป.3", "ป.4", "ป.5", "ป.6"};
    for (int band = 0; band < 8; ++band)
        data.Series.push_back(
            {QString::number(band), std::vector<double>(6, 10 + band), QColor::fromHsv(band * 40, 200, 200)});
    ChartView view;
    view.SetData(data);
    const auto settled = [&](double angle) {
        for (int wait = 0; wait < 50 && view.LabelAngle() != angle; ++wait)
            QTest::qWait(10);
        return view.LabelAngle();
    };
    view.resize(640, 420);
    view.show();
    EXPECT_EQ(settled(-90), -90) << "a bar some nine pixels wide under a value of two digits";
    view.resize(2400, 420);
    EXPECT_EQ(settled(0), 0);
}

TEST_P(Charts, TheThreeDViewTurnsMovesAndDeepensWithTheMouseAndNormalPutsItBack)
{
    GraphFrame& frame = Open(3201);
    ChartView* chart = frame.DBChart;
    const QImage flat = chart->Picture(QSize(600, 400));
    ClickTool(frame, "Btn3D");
    auto* pane = chart->findChild<QWidget*>("Chart3D");
    ASSERT_TRUE(pane);
    EXPECT_TRUE(chart->Is3D());
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->size(), chart->viewport()->size());
    const QImage standing = chart->Picture(QSize(600, 400));
    EXPECT_NE(standing, flat);

    // Right turns it about the upright and up raises the eye, by a degree for two pixels.
    ClickTool(frame, "BtnRotate");
    EXPECT_TRUE(Checked(frame, "BtnRotate"));
    const ChartAngles first;
    DragOver(pane, {{20, -10}, {20, -10}});
    EXPECT_EQ(chart->Angles().Rotation, first.Rotation + 20);
    EXPECT_EQ(chart->Angles().Elevation, first.Elevation + 10);
    const QImage turned = chart->Picture(QSize(600, 400));
    EXPECT_NE(turned, standing);
    // Never past the side or the top.
    DragOver(pane, {{400, -400}});
    EXPECT_EQ(chart->Angles().Rotation, ChartAngles::MostRotation);
    EXPECT_EQ(chart->Angles().Elevation, ChartAngles::MostElevation);

    // One tool at a time: up deepens.
    ClickTool(frame, "BtnDepth");
    EXPECT_FALSE(Checked(frame, "BtnRotate"));
    DragOver(pane, {{0, -40}});
    EXPECT_EQ(chart->Angles().Depth, first.Depth + 20);
    ClickTool(frame, "BtnMove");
    DragOver(pane, {{30, 10}, {5, 0}});
    EXPECT_EQ(chart->Angles().Offset, QPointF(35, 10));
    EXPECT_EQ(chart->Angles().Rotation, ChartAngles::MostRotation) << "a move turns nothing";

    ClickTool(frame, "BtnNormal");
    EXPECT_EQ(chart->Angles(), ChartAngles{});
    EXPECT_EQ(chart->Tool(), ChartTool::Zoom);
    EXPECT_FALSE(Checked(frame, "BtnMove"));
    EXPECT_EQ(chart->Picture(QSize(600, 400)), standing);

    // A 3-D pie zooms as a whole, where a flat one has nothing to zoom.
    frame.findChild<QRadioButton*>("BtnPie")->click();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(frame.findChild<QWidget*>("BtnZoomIn")->isEnabled());
    ClickTool(frame, "BtnZoomIn");
    EXPECT_DOUBLE_EQ(chart->Angles().Zoom, 1.25);
    ClickTool(frame, "Btn3D");
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(frame.findChild<QWidget*>("BtnZoomIn")->isEnabled());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(Charts, AMoveScrollsTheFlatChartAndATurnStandsItUpIn3D)
{
    GraphFrame& frame = Open(3201);
    ChartView* chart = frame.DBChart;
    // Six in the ป.4 bar: seven steps of one.
    EXPECT_EQ(chart->ValueRange(), std::pair(0.0, 7.0));
    ClickTool(frame, "BtnMove");
    EXPECT_FALSE(chart->Is3D());
    // Dragged down, the bars follow the mouse: the axis shows higher values, as many as before.
    const double plot = chart->chart()->plotArea().height();
    DragOver(chart->viewport(), {{0, 20}, {0, 20}});
    const auto [low, high] = chart->ValueRange();
    EXPECT_NEAR(low, 7.0 * 40 / plot, 0.01);
    EXPECT_NEAR(high - low, 7.0, 1e-9);
    ClickTool(frame, "BtnNormal");
    EXPECT_EQ(chart->ValueRange(), std::pair(0.0, 7.0));

    ClickTool(frame, "BtnRotate");
    EXPECT_TRUE(chart->Is3D());
    EXPECT_TRUE(Checked(frame, "Btn3D"));
}

TEST_P(Charts, TheEditorChangesTheTextsAndTheViewOnOkAndNothingOnCancel)
{
    GraphFrame& frame = Open(3201);
    ChartView* chart = frame.DBChart;
    const QStringList title = chart->Title();
    ModalScript script;
    script.Then("ChartEditor", [&](QWidget* dialog) {
        EXPECT_EQ(DialogChild<QPlainTextEdit>(dialog, "EditTitle")->toPlainText(), title.join('\n'));
        EXPECT_EQ(DialogChild<QLineEdit>(dialog, "EditFoot")->text(), "โรงเรียนบ้านหนองบัว");
        EXPECT_FALSE(DialogChild<QSpinBox>(dialog, "EditDepth")->isEnabled()) << "a flat chart has no depth";
        DialogChild<QPlainTextEdit>(dialog, "EditTitle")->setPlainText("นักเรียนทั้งโรงเรียน\nแยกตามชั้น\n");
        DialogChild<QCheckBox>(dialog, "CheckLegend")->setChecked(false);
        DialogChild<QCheckBox>(dialog, "Check3D")->setChecked(true);
        DialogChild<QSpinBox>(dialog, "EditDepth")->setValue(60);
        Click(dialog, "BtnOk");
    });
    ClickTool(frame, "BtnEdit");
    ASSERT_TRUE(script.IsDone());
    EXPECT_EQ(chart->Title(), QStringList({"นักเรียนทั้งโรงเรียน", "แยกตามชั้น"}));
    EXPECT_FALSE(chart->LegendShown());
    EXPECT_TRUE(chart->Is3D());
    EXPECT_TRUE(Checked(frame, "Btn3D"));
    EXPECT_EQ(chart->Angles().Depth, 60);

    script.Then("ChartEditor", [](QWidget* dialog) {
        DialogChild<QLineEdit>(dialog, "EditFoot")->setText("ไม่ใช้");
        DialogChild<QCheckBox>(dialog, "Check3D")->setChecked(false);
        Click(dialog, "BtnCancel");
    });
    ClickTool(frame, "BtnEdit");
    ASSERT_TRUE(script.IsDone());
    EXPECT_EQ(chart->Foot(), "โรงเรียนบ้านหนองบัว");
    EXPECT_TRUE(chart->Is3D());

    // The next run writes the screen's own title again.
    frame.Filters->EditYear->setValue(2566);
    EXPECT_EQ(chart->Title(), QStringList({"แผนภูมิแสดงจำนวนนักเรียนจำแนกตามชั้นปี  ปีการศึกษา 2566"}));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(Charts, NoRowsGiveAnEmptyChartAndNoRightOpensNothing)
{
    GraphFrame& frame = Open(3202);
    frame.Filters->EditYear->setValue(2400);
    EXPECT_TRUE(Drawn(frame).empty());
    EXPECT_TRUE(frame.DBChart->ShowsEmptyText()) << "a year without rows says so";
    frame.Filters->EditYear->setValue(2567);
    EXPECT_FALSE(frame.DBChart->ShowsEmptyText());
    // Classes whose bands are all 0, as a year whose results are not in yet gives them, say it as well.
    frame.DBChart->SetData({{"ป.1", "ป.2"}, {{"0.00 - 0.99", {0, 0}, Qt::red}, {"4.00", {0, 0}, Qt::green}}});
    EXPECT_TRUE(frame.DBChart->ShowsEmptyText());
    frame.Filters->EditYear->setValue(2400);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
    EXPECT_FALSE(frame.DBChart->Picture(QSize(200, 100)).isNull());

    auto* hidden =
        static_cast<GraphFrame*>(Window.CurrentMenu()->Find(3201)->Create(Window, Window.CurrentMenu()->ScreenPanel()));
    hidden->ShowFrame(0);
    EXPECT_FALSE(hidden->IsShowing());
    EXPECT_FALSE(hidden->QueryGraph.IsOpen());
    EXPECT_EQ(Window.ModuleCaption(), Frame::NoPermission);
    delete hidden;
}

TEST_P(Charts, SavesCopiesAndPrintsTheChartWithTheSchoolAtItsFoot)
{
    GraphFrame& frame = Open(3201);
    QTemporaryDir folder;
    // The extension chooses the picture's kind; a name of none that we know of gets a bitmap.
    for (auto [name, format] : {std::pair{"chart.png", "png"}, {"chart.jpg", "jpeg"}, {"chart.pic", "bmp"}}) {
        frame.SaveChart(folder.filePath(name));
        QImageReader reader(folder.filePath(name));
        EXPECT_EQ(reader.format(), format) << name;
        EXPECT_FALSE(reader.read().isNull()) << name;
    }
    EXPECT_THROW(frame.SaveChart(folder.filePath("missing/chart.png")), Error);

    frame.CopyChart();
    EXPECT_EQ(QApplication::clipboard()->image().size(), frame.DBChart->Picture().size());

    // The foot is part of the picture: a chart without it differs only along the bottom.
    const QImage withFoot = frame.DBChart->Picture(QSize(800, 500));
    frame.DBChart->SetFoot({});
    const QImage without = frame.DBChart->Picture(QSize(800, 500));
    EXPECT_NE(withFoot, without);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(folder.filePath("chart.pdf"));
    frame.DBChart->Print(printer);
    EXPECT_GT(QFileInfo(folder.filePath("chart.pdf")).size(), 1000);

    ModalScript script;
    script.Then("ChartPreviewer", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Guard(&frame, [&] { frame.PreviewChart(); });
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

ON_BOTH_ENGINES(Charts);

} // namespace
} // namespace pelorin
