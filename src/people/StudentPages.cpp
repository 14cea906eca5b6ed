// The pages of the student screen, each in the shape it has on the screen.

#include "core/frames/PanelLook.h"
#include "people/StudentFrame.h"

#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>

namespace pelorin {
namespace {

// The button has no parent yet; the layout it is put into gives it one, so a caller has to place
// it.
QToolButton* Button(const char* name, const QString& text, const QString& hint = {})
{
    auto* button = CommandButton(new QToolButton);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

/// Two editors in one place, Thai and English, switched by two small buttons; the caption follows.
struct Bilingual {
    // The widget to put in a row; it holds both the stack and its two buttons.
    QWidget* Place;
    // Page 0 is Thai and page 1 English. Callers listen to its currentChanged to switch their
    // caption.
    QStackedWidget* Pages;
};

// The order of the pages and the order of the buttons have to agree, because a button's id in the
// group is used directly as the page index.
Bilingual Languages(QWidget* thai, QWidget* english, const char* thaiButton, const char* englishButton)
{
    auto* pages = new QStackedWidget;
    pages->addWidget(thai);
    pages->addWidget(english);
    // A button group is exclusive by default, so lighting one language puts out the other. It is
    // no widget and no layout would adopt it, so the stack is made its parent.
    auto* group = new QButtonGroup(pages);
    auto* buttons = new QWidget;
    auto* line = new QVBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    int id = 0;
    // The ids count up with the loop: 0 for Thai, which starts checked and matches the stack's
    // first page, then 1 for English.
    for (auto [name, text, hint] : {std::tuple{thaiButton, "ไทย", "ภาษาไทย"}, {englishButton, "Eng", "ภาษาอังกฤษ"}}) {
        QToolButton* button = Button(name, text, hint);
        button->setCheckable(true);
        button->setChecked(id == 0);
        group->addButton(button, id++);
        line->addWidget(button);
    }
    line->addStretch(1);
    // Lit like the page buttons: flat ones are lost on the dark ground.
    buttons->setStyleSheet(ToggleStyle("1px 6px"));
    QObject::connect(group, &QButtonGroup::idClicked, pages, &QStackedWidget::setCurrentIndex);
    // The taller editor sets the limit for both, so switching does not change it: size hints of 24
    // and 28 give 28.
    pages->setMaximumHeight(std::max(thai->sizeHint().height(), english->sizeHint().height()));
    return {Side({{pages, 1}, {buttons, 0}}), pages};
}

// Grid columns take a shared pointer, but these lists belong to someone else. The empty deleter
// keeps the last pointer from deleting the list, which therefore has to outlive each column that
// uses it.
std::shared_ptr<LookupList> Shared(LookupList& list)
{
    return std::shared_ptr<LookupList>(&list, [](LookupList*) {});
}

} // namespace

MemoBox* StudentFrame::Memo(DataSet& data, const QString& field, const QString& name)
{
    auto* memo = new MemoBox(&data, field);
    memo->setObjectName(name);
    return memo;
}

// One lambda builds the rows of father, mother and guardian, making each column name from the
// prefix and a common ending, as in Father and LastName for FatherLastName. CopyToGuardian builds
// its names in the same way, so a renamed column has to change in both.
QWidget* StudentFrame::FamilyRows()
{
    LookupList& prefixes = List(Named::Prefix);
    // The prefix and first name on one line, and the last name and the citizen id beside them where the width
    // allows, else under them: each name shows whole.
    const auto parent = [&](const QString& who, const QString& thai, QToolButton* copy) {
        auto* pid = Text(Student, who + "PID");
        WatchCitizenID(pid);
        LookupBox* prefix = Pick(Student, who + "PrefixID", prefixes);
        HoldText(prefix, LongestPrefix);
        TextBox* first = Text(Student, who + "FirstName");
        HoldText(first, WidestFirstName);
        TextBox* last = Text(Student, who + "LastName");
        HoldText(last, WidestLastName);
        // The pair is what Folding takes: the first row, and the second that goes beside it or
        // under it. The guardian passes no button, being the one copied to.
        return std::pair{Row{Field("คำนำหน้า" + thai, prefix), Field("ชื่อ" + thai, first, 2)},
                         Row{Field("สกุล" + thai, last, 2), Field("เลขประชาชน", pid, 0), Field({}, copy, 0)}};
    };
    QToolButton* father = Button("BtnFCpy", "↓", "คัดลอกจากบิดาไปผู้ปกครอง");
    QToolButton* mother = Button("BtnMCpy", "↓", "คัดลอกจากมารดาไปผู้ปกครอง");
    // The Guard sits inside the click handler because an exception must not travel on through Qt's
    // event loop. The handlers of the other buttons on these pages do the same wherever they touch
    // data.
    connect(father, &QToolButton::clicked, this, [this] { Guard(this, [this] { CopyToGuardian("Father"); }); });
    connect(mother, &QToolButton::clicked, this, [this] { Guard(this, [this] { CopyToGuardian("Mother"); }); });
    // Shows the calculated class and room from the ClassRoom query. The value can't be typed over,
    // and without a focus policy the Tab key passes it by.
    auto* room = new TextBox(&ClassRoom, "ClassRoomName");
    room->setObjectName("DBText1");
    room->SetReadOnly(true);
    room->setFocusPolicy(Qt::NoFocus);
    // The blank field of weight 4 takes up the rest of the line so that the class box stays small,
    // and the empty Row makes up the pair for a line with no second part.
    return Folding({parent("Father", "บิดา", father),
                    parent("Mother", "มารดา", mother),
                    parent("Guardian", "ผู้ปกครอง", nullptr),
                    {Row{Field("ปัจจุบันอยู่ชั้น", room), Field({}, nullptr, 4)}, Row{}}});
}

// Builds the page for the one Education row that is open, and creates the Curriculum box that
// opening, choosing and deleting an education all read or set.
QWidget* StudentFrame::EducationPage()
{
    DataSet& e = Education;
    // This box is bound to no column, unlike the other lookups here. Choosing in it opens another
    // row and does not change the CurriculumID of the present one; that column is written only
    // when a new row is posted.
    Curriculum = new LookupBox(List(Named::Curriculum));
    Curriculum->setObjectName("EditCurriculumID");
    // With no way to clear the box, a user can't leave the page without a curriculum to open.
    Curriculum->SetClearable(false);
    Curriculum->Chosen += [this](const Value& key) { Guard(this, [this, key] { ChooseCurriculum(key); }); };
    QToolButton* remove = Button("BtnDelEdu", "✕", "ลบประวัติการศึกษาในหลักสูตรปัจจุบัน");
    connect(remove, &QToolButton::clicked, this, [this] { Guard(this, [this] { DeleteEducation(); }); });

    LookupList& decisions = List(Named::Decision);
    LookupList& assessments = List(Named::Assess);
    const auto decision = [&](const QString& field) { return Pick(e, field, decisions, false); };

    // Both editors write to the same Education row, each to its own column, so switching the
    // language loses nothing typed in the other.
    const Bilingual school =
        Languages(Text(e, "OldSchoolName"), Text(e, "OldSchoolNameEng"), "BtnSchThai", "BtnSchEng");
    auto* oldProvince = Pick(e, "OldSchoolProvinceID", List(Named::Province));
    auto* oldDistrict = Pick(e, "OldSchoolDistrictID", List(Named::District));
    // The province is handed over as a function, not as a key, so the filter works with the
    // province standing in the box when it is asked and not with the one at the time the page was
    // built.
    oldDistrict->SetOpenFilter("ProvinceID", [oldProvince] { return oldProvince->Key(); });

    // Where the office's window has no room for a row's every box at the width of its values, its second part
    // goes under its first.
    const auto held = [](QWidget* box, const QString& sample) {
        HoldText(box, sample);
        return box;
    };
    // Ten zeros are a width sample for the three certificate number boxes, not a value to be
    // entered.
    const QString number(10, '0');
    // The whole folding block sits in the group as a single field without a caption. Inside it
    // each braced pair is one line of the form: its first part, then the part that drops below in
    // a narrow window.
    auto* record = Group(
        "ประวัติการศึกษา",
        {Row{Field(
            {},
            Folding({
                {Row{Field("หลักสูตร", Curriculum, 2), Field({}, remove, 0), Field("วันที่เข้าศึกษา", Date(e, "StartDate"))},
                 Row{Field("การเข้า", held(Pick(e, "EntranceID", List(Named::Entrance)), "ในเขตพื้นที่บริการ")),
                     Field("แผนฯ", held(Pick(e, "MajorID", List(Named::Major)), "อังกฤษ-ฝรั่งเศส"))}},
                {Row{Field("ปพ.1 ชุดที่", held(Text(e, "PP1SET"), number)), Field("เลขที่", held(Text(e, "PP1NO"), number)),
                     Field("ปพ.4 เลขที่", held(Text(e, "PP4NO"), number))},
                 Row{Field("วันที่อนุมัติจบ", Date(e, "PermitDate")), Field("วันที่จบ", Date(e, "EndDate"))}},
                {Row{Field("สาเหตุที่ออก", held(Pick(e, "CauseID", List(Named::Cause)), "จบการศึกษาระดับประถมศึกษา"))},
                 Row{Field("โรงเรียนเดิม", school.Place)}},
                {Row{Field("จังหวัด", oldProvince), Field("อำเภอ", oldDistrict),
                     Field("ชั้นสุดท้าย", Pick(e, "OldSchoolClassID", List(Named::OldClass)))},
                 Row{Field("GPA", Text(e, "OldGPA")), Field("หน่วยกิต", Text(e, "CreditEarned"))}},
            }))}});
    // Connected only after the group is built, and the label is looked up at each switch, since
    // the caption beside the school boxes is made by the form and not here. A place without a
    // label is passed over.
    connect(school.Pages, &QStackedWidget::currentChanged, this, [place = school.Place](int page) {
        if (QLabel* label = LabelOf(place))
            label->setText(page == 0 ? "โรงเรียนเดิม" : "โรงเรียนเดิม (Eng)");
    });
    // The eight columns of this group are the ones the constructor gives a default of 0, so a new
    // row starts with each of them filled. The fourth assessment picks from the decision list,
    // while the second and third pick from the assessment list.
    auto* results = Group("ผลการประเมิน",
                          {
                              Row{Field("1. ผลการประเมินรายวิชาพื้นฐาน", decision("DecisionSubjectNormalID")),
                                  Field("ผลการประเมินรายวิชาเพิ่มเติม(เฉพาะมัธยม)", decision("DecisionSubjectExtendID"))},
                              Row{Field("2. ผลการประเมินการอ่าน คิดฯ", Pick(e, "AssessLiteratureID", assessments, false)),
                                  Field("ผลการตัดสิน", decision("DecisionLiteratureID"))},
                              Row{Field("3. ผลการประเมินคุณลักษณะฯ", Pick(e, "AssessQualityID", assessments, false)),
                                  Field("ผลการตัดสิน", decision("DecisionQualityID"))},
                              Row{Field("4. ผลการประเมินกิจกรรมฯ", decision("AssessActivityID")),
                                  Field("ผลการตัดสิน", decision("DecisionActivityID"))},
                          });
    // The Thai side is itself two memos of equal width, Remark and RemarkPP3, and counts as one
    // page of the stack. The English side has the one memo.
    auto* thaiRemarks =
        Side({{Memo(e, "Remark", "DBERemark"), 1}, {new QLabel("ปพ.3"), 0}, {Memo(e, "RemarkPP3", "DBERemarkPP3"), 1}});
    const Bilingual remarks =
        Languages(thaiRemarks, Memo(e, "RemarkEng", "DBERemarkEng"), "BtnRemarkThai", "BtnRemarkEng");
    // Memos ask for more height than a line of text does, so the whole place is capped here on top
    // of the stack's own limit.
    remarks.Place->setMaximumHeight(90);
    auto* remarkRows = Group("หมายเหตุ", {Row{Field({}, remarks.Place)}});
    // The remarks have no caption of their own, so the group's title follows the language instead.
    connect(remarks.Pages, &QStackedWidget::currentChanged, this,
            [remarkRows](int page) { remarkRows->setTitle(page == 0 ? "หมายเหตุ" : "Remark"); });
    return Column({record, results, ONetGroup(), remarkRows});
}

// Builds the score boxes, the button that rewrites all summaries, the panel that reports on that
// run, and the summary itself. Progress, Status and PanelTransfer are created here for
// RewriteAllSummaries to use.
QWidget* StudentFrame::ONetGroup()
{
    static const char* const Captions[] = {"ไทย", "คณิต", "วิทย์", "สังคม", "สุขศึกษา", "ศิลปะ", "การงาน", "อังกฤษ", "ผลฯ"};
    // Pairs with Captions by position, so both lists have to change together, along with the 9 in
    // the loop. The order differs from ScoreColumns without harm: each box is bound by column
    // name, and ScoresOf reads by name too.
    static const char* const Columns[] = {"ThaiScore", "MathScore", "ScienceScore", "SocialScore", "HealthScore",
                                          "ArtScore",  "JobScore",  "EngScore",     "ONetGPA"};
    auto* scores = new QWidget;
    auto* line = new QHBoxLayout(scores);
    line->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < 9; ++index) {
        auto* cell = new QVBoxLayout;
        auto* caption = new QLabel(Captions[index]);
        caption->setAlignment(Qt::AlignCenter);
        cell->addWidget(caption);
        cell->addWidget(Number(Education, Columns[index]));
        line->addLayout(cell);
    }
    QToolButton* rewrite = Button("BtnONet", "ปรับทุกคน", "ปรับความสวยงามของคะแนน O-Net อัตโนมัติทุกคน");
    connect(rewrite, &QToolButton::clicked, this, [this] { Guard(this, [this] { RewriteAllSummaries(); }); });
    line->addWidget(rewrite, 0, Qt::AlignBottom);

    PanelTransfer = new QWidget;
    PanelTransfer->setObjectName("PanelTransfer");
    auto* panel = new QHBoxLayout(PanelTransfer);
    panel->setContentsMargins(0, 0, 0, 0);
    Progress = new QProgressBar;
    Progress->setObjectName("ProgressBar");
    Status = new QLabel("Status");
    Status->setObjectName("LabelStatus");
    QToolButton* ok = Button("BtnOk", "ตกลง");
    // Closing the panel only hides it. The same panel, bar and label serve the next run, which
    // shows them again.
    connect(ok, &QToolButton::clicked, PanelTransfer, &QWidget::hide);
    panel->addWidget(new QLabel("ปรับความสวยงามของคะแนน O-Net อัตโนมัติทุกคน"));
    panel->addWidget(Progress, 1);
    panel->addWidget(Status);
    panel->addWidget(ok);
    // Hidden explicitly, because a child that was never hidden itself would appear together with
    // the page.
    PanelTransfer->hide();

    auto* summary = Memo(Education, "NationResult", "DBENationResult");
    // Without wrapping, the summary breaks only where its text has line breaks, so lines meant to
    // stand under each other keep their places.
    summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    summary->setMaximumHeight(110);
    return Group("O-NET",
                 {Row{Field({}, scores)}, Row{Field("ผลการทดสอบระดับชาติ", summary)}, Row{Field({}, PanelTransfer)}});
}

// These fields belong to the Student row and stay the same whichever curriculum is shown. The
// English school name and remark on the education page belong to the curriculum's row instead.
QWidget* StudentFrame::EnglishPage()
{
    DataSet& s = Student;
    // An empty second field keeps a lone box to its half of the row, in line with the pairs above
    // and below; the address has the row to itself and may use the full width.
    return Column({Group("ภาษาอังกฤษ", {
                                          Row{Field("Student's first name", Text(s, "FirstNameEng")),
                                              Field("Student's last name", Text(s, "LastNameEng"))},
                                          Row{Field("Guardian's name", Text(s, "GuardianNameEng")), Field({}, nullptr)},
                                          Row{Field("Father's name", Text(s, "FatherNameEng")),
                                              Field("Mother's name", Text(s, "MotherNameEng"))},
                                          Row{Field("Place of birth", Text(s, "BirthPlaceEng")), Field({}, nullptr)},
                                          Row{Field("Home Address", Text(s, "AddressEng"))},
                                      })});
}

// Two data sets meet on this page: the upper group edits the Student row, while the grid below
// lists NameChange, which can hold several earlier names for the one person.
QWidget* StudentFrame::HistoryPage()
{
    DataSet& s = Student;
    LookupList& cripples = List(Named::Cripple);
    LookupList& occupations = List(Named::Occupation);
    // Each lookup shows the longest of its first rows whole; where the office's window has no room for a row's
    // four boxes, its last two go under the first two.
    const auto pick = [&](const QString& field, LookupList& list, const QString& sample) {
        LookupBox* box = Pick(s, field, list);
        HoldText(box, sample);
        return box;
    };
    // The samples are long entries of the two lists and serve only to set widths. They are shared
    // by the student's, the parents' and the guardian's boxes, so that boxes of a kind ask for the
    // same room.
    const QString cripple = "ทางพฤติกรรมหรืออารมณ์", occupation = "พนักงานรัฐวิสาหกิจ";
    // Used for father and mother only, with names such as FatherSalary. The guardian's line is
    // written out below, since it has the relation to the student where the parents have a
    // disability.
    const auto parent = [&](const QString& who, const QString& thai) {
        return std::pair{Row{Field("ความพิการ" + thai, pick(who + "CrippleID", cripples, cripple)),
                             Field("อาชีพ" + thai, pick(who + "OccupationID", occupations, occupation))},
                         Row{Field("รายได้ต่อปี", Number(s, who + "Salary")), Field("โทร", Text(s, who + "Tel"))}};
    };
    auto* details = Group(
        "ประวัติ",
        {Row{Field(
            {},
            Folding({
                {Row{Field("ความพิการ", pick("CrippleID", cripples, cripple)), Field("ส่วนสูง (ซม.)", Number(s, "Tall"))},
                 Row{Field("น้ำหนัก (กก.)", Number(s, "Weight")),
                     Field("สถานะบิดา-มารดา", pick("MarryID", List(Named::Marriage), "บิดาและมารดาถึงแก่กรรม"))}},
                {Row{Field("ชื่อเล่น", Text(s, "NickName")), Field("จำนวนพี่น้อง", Number(s, "Brother"))},
                 Row{Field("พี่น้องที่เรียน", Number(s, "StudyBrother")), Field("ความสามารถพิเศษ", Text(s, "Talent"))}},
                parent("Father", "บิดา"),
                parent("Mother", "มารดา"),
                {Row{Field("ความสัมพันธ์กับผู้ปกครอง", Pick(s, "RelationID", List(Named::Relation))),
                     Field("อาชีพผู้ปกครอง", pick("GuardianOccupationID", occupations, occupation))},
                 Row{Field("รายได้ต่อปี", Number(s, "GuardianSalary")), Field("โทร", Text(s, "GuardianTel"))}},
                {Row{Field("เหตุที่ย้าย", Pick(s, "TransposeID", List(Named::Transpose))),
                     Field("วันจำหน่าย", Date(s, "DisposeDate"))},
                 Row{Field("เหตุที่จำหน่าย", pick("DisposeID", List(Named::Dispose), "ย้ายสถานศึกษา")), Field({}, nullptr)}},
                {Row{Field("ความรู้", Text(s, "Knowledge"))}, Row{Field("ความประพฤติ", Text(s, "Behavior"))}},
            }))}});
    // A fixed list made here, not one of the named lookups. Its ids are what NameChange stores in
    // RelationID, so 2 has to go on meaning the mother. The Student column of the same name picks
    // from Named::Relation, a different list, and the two sets of ids must not be mixed.
    auto relations = std::make_shared<LookupList>(
        std::vector<LookupItem>{{0, "ตัวนักเรียน"}, {1, "บิดา"}, {2, "มารดา"}, {3, "ผู้ปกครอง"}});
    // The relations list is truly shared and lives as long as a column holds it; the curriculum
    // and prefix lists come through Shared and are only borrowed.
    auto* names = new Grid(NameChange, {
                                           {.Field = "CurriculumID",
                                            .Caption = "หลักสูตร",
                                            .Kind = ColumnKind::Lookup,
                                            .Lookup = Shared(List(Named::Curriculum))},
                                           {.Field = "RelationID",
                                            .Caption = "ข้อมูลของ",
                                            .Weight = 70,
                                            .Kind = ColumnKind::Lookup,
                                            .Lookup = relations},
                                           {.Field = "PrefixID",
                                            .Caption = "คำนำหน้าเดิม",
                                            .Weight = 70,
                                            .Kind = ColumnKind::Lookup,
                                            .Lookup = Shared(List(Named::Prefix))},
                                           {.Field = "FirstName", .Caption = "ชื่อเดิม"},
                                           {.Field = "LastName", .Caption = "สกุลเดิม"},
                                       });
    names->setObjectName("GridNameChange");
    auto* navigator = new Navigator;
    navigator->setObjectName("DBNavigatorNameChange");
    // The navigator and the grid work on the same NameChange set, so rows added or removed through
    // one show in the other.
    navigator->SetData(&NameChange);
    auto* note = new QLabel("ชื่อและสกุลเดิม ของตัวนักเรียน บิดา มารดา หรือ ผู้ปกครอง เพื่อออกใบ ป.พ. ในหลักสูตรเดิม");
    // Beside the navigator the note takes two lines in a narrow window rather than widening it.
    note->setWordWrap(true);
    auto* earlier = new QGroupBox("ชื่อเดิม");
    auto* box = new QVBoxLayout(earlier);
    box->addWidget(names, 1);
    // Although it stands beside the earlier names, this button does not touch them: GrowUpTitles
    // changes PrefixID in the persons' table and adds no row to NameChange.
    QToolButton* titles = Button("BtnHistory", "ปรับนาย/น.ส.", "เปลี่ยนคำนำหน้าของผู้ที่อายุ 15 ปีขึ้นไป");
    connect(titles, &QToolButton::clicked, this, [this] { Guard(this, [this] { GrowUpTitles(); }); });
    box->addWidget(Side({{navigator, 0}, {note, 1}, {titles, 0}}));
    return Column({details, earlier}, true);
}

} // namespace pelorin
