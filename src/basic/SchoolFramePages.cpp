/*
 * Builds the school screen's widgets and ties each to a data set that the frame owns. The top
 * panel and the basic page edit the row of School_, the requirements page edits the current row of
 * Curricula_, and the side grids edit the rows in Sides_. The frame's constructor calls TopPanel()
 * and PagesBar() after it has set up those data sets, and PagesBar() calls the page builders.
 * Lookup lists go into Lists_, which keeps them alive for the boxes and columns that use them. On
 * the requirements page, ShownEditor() decides which of the two editors the style tools read and
 * change.
 */
#include "basic/SchoolFrame.h"

#include "basic/RichTextBox.h"
#include "basic/SchoolSides.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "platform/widgets/TypedEntry.h"

#include <QButtonGroup>
#include <QLayout>
#include <QStackedWidget>

namespace pelorin {
namespace {

/// Day and month as the calendar reads them, "15/05"; the slash is stored with the digits.
class DayMonthBox : public LineBox {
public:
    // While the LineBox constructor runs, the override of Parse() below is not in force yet.
    // Binding in this body happens with both the mask and the override in place.
    DayMonthBox(DataSet* data, const QString& field) : LineBox(data, field)
    {
        setInputMask("99/99");
        Bind(data, field);
    }

protected:
    // A mask with no digits typed gives back just its slash, because QLineEdit leaves the blanks
    // out of text(). That counts as no value; other text goes on as typed, so "15/05" is passed on
    // with its slash.
    Value Parse(const QString& text) const override { return text == "/" ? Value() : Value(text); }
};

// The box gets no parent here; the layout it is put into adopts it. Its object name is the field's
// name, and OpenData() relies on that to find the SchoolCode box and give it the focus.
template <typename Box>
Box* Bound(DataSet& data, const char* field)
{
    auto* box = new Box(&data, field);
    box->setObjectName(field);
    return box;
}

QLabel* Caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("Caption", true);
    return label;
}

QAbstractButton* ToolButton(const char* name, const QString& text, const QString& hint, bool checkable = false)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    if (!checkable)
        DeclareCommand(button);
    button->setMinimumSize(34, 28);
    return button;
}

/// `box`, kept wide enough to show `sample` whole.
template <typename Box>
Box* Held(Box* box, const QString& sample)
{
    HoldText(box, sample);
    return box;
}

/// A person's name as the office types it, with the prefix.
const QString FullNameSample = "นางสาวประเสริฐศรี ทองบุญเรือง";

} // namespace

QWidget* SchoolFrame::TopPanel()
{
    // The raw pointer is taken at once because emplace_back() returns a reference into the vector,
    // which later additions may move. The list itself stays where it is on the heap, and the
    // frame's destructor deletes the widgets before Lists_ goes.
    auto* posts =
        Lists_.emplace_back(std::make_shared<LookupList>(DirectorPosts_, "DirectorPostID", "DirectorPostName")).get();
    auto* post = new LookupBox(*posts, &School_, "DirectorPostID");
    post->setObjectName("DirectorPostID");
    // The names given to Bound() are columns of ComMSchool, which School_ reads with SELECT *.
    // Spellings such as SchooPrefix and Spliter belong to those names and cannot be changed here
    // alone.
    QWidget* panel = Rows({
        Row{Field("รหัสสถานศึกษา", Bound<TextBox>(School_, "SchoolCode")),
            Field("ประเภทสถานศึกษา", Bound<TextBox>(School_, "SchooPrefix")),
            Field("ชื่อสถานศึกษา", Bound<TextBox>(School_, "SchoolName"))},
        Row{Field("สังกัด", Held(Bound<TextBox>(School_, "Department"), "สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน")),
            Field("สพท. เขต", Bound<TextBox>(School_, "AcademicArea")),
            Field("วันอนุมัติจบ", Bound<DayMonthBox>(School_, "PermitDate"))},
        Row{Field("นายทะเบียน", Bound<TextBox>(School_, "RegisterName")),
            Field("ชื่อผู้บริหาร", Bound<TextBox>(School_, "DirectorName")), Field("ตำแหน่งผู้บริหาร", post)},
        Row{Field("อักษรคั่น ชั้น/ห้อง", Bound<TextBox>(School_, "Spliter")),
            Field("วันที่เปิดภาคเรียนที่ 1", Bound<DayMonthBox>(School_, "Term1Date")),
            Field("วันที่เปิดภาคเรียนที่ 2", Bound<DayMonthBox>(School_, "Term2Date"))},
        Row{Field("School name", Held(Bound<TextBox>(School_, "SchoolNameEng"), "Ban Nong Bua Witthayakhom School")),
            Field("Director name", Bound<TextBox>(School_, "DirectorNameEng")),
            Field("Register name", Bound<TextBox>(School_, "RegisterNameEng"))},
    });
    panel->setObjectName("PanelTop");
    // The panel is shaded: its widest caption keeps off its edge.
    panel->layout()->setContentsMargins(6, 4, 6, 4);
    return panel;
}

// Makes the page stack as well as the bar but returns only the bar. The constructor adds
// PageControl_ to the layout itself, so it must call this first; before that the pointer is null.
QWidget* SchoolFrame::PagesBar()
{
    PageControl_ = new QStackedWidget;
    PageControl_->setObjectName("PageControl");
    // The order of these four calls is the order of the captions below, since a button's id is
    // used as the page index. The third button has id 2 and opens SidePage(0, 1), the buildings
    // and rooms.
    PageControl_->addWidget(BasicPage());
    PageControl_->addWidget(RequirementsPage());
    PageControl_->addWidget(SidePage(0, 1));
    PageControl_->addWidget(SidePage(2, 3));

    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    Pages_ = new QButtonGroup(this);
    const char* const captions[] = {"ข้อมูลพื้นฐาน", "เกณฑ์การจบ", "อาคาร/ห้องเรียน", "รางวัล/เนื้อที่"};
    for (int page = 0; page < 4; ++page) {
        auto* button = new QPushButton(captions[page]);
        button->setObjectName(QString("BtnTab%1").arg(page + 1));
        button->setCheckable(true);
        // A new stack shows its page 0, so the first button starts pressed to match. idClicked
        // comes only from a click, so this setChecked() switches no page. The group is exclusive
        // by default and releases the other buttons.
        button->setChecked(page == 0);
        button->setMinimumWidth(120);
        Pages_->addButton(button, page);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(Pages_, &QButtonGroup::idClicked, PageControl_, &QStackedWidget::setCurrentIndex);
    return bar;
}

QWidget* SchoolFrame::BasicPage()
{
    auto* provinces = Lists_.emplace_back(std::make_shared<LookupList>(Provinces_, "ProvinceID", "ProvinceName")).get();
    auto* districts = Lists_.emplace_back(std::make_shared<LookupList>(Districts_, "DistrictID", "DistrictName")).get();
    auto* tambons = Lists_.emplace_back(std::make_shared<LookupList>(Tambons_, "TambonID", "TambonName")).get();
    auto* province = new LookupBox(*provinces, &School_, "ProvinceID");
    auto* district = new LookupBox(*districts, &School_, "DistrictID");
    auto* tambon = new LookupBox(*tambons, &School_, "TambonID");
    province->setObjectName("ProvinceID");
    district->setObjectName("DistrictID");
    tambon->setObjectName("TambonID");
    // While a list is open it offers only what lies in the choice above; a later choice above clears nothing.
    district->SetOpenFilter("ProvinceID", [province] { return province->Key(); });
    // The key is read from the district box each time the filter asks for it, so no signal has to
    // link the boxes. The captured pointers hold because the three boxes sit on one form and are
    // deleted with it.
    tambon->SetOpenFilter("DistrictID", [district] { return district->Key(); });

    auto* sorting = new CheckBox({}, &School_, "GenderSorting");
    sorting->setObjectName("GenderSorting");
    const auto sortingText = [sorting](bool on) { sorting->setText(on ? "เรียงข้อมูลตามเพศ" : "ไม่เรียงข้อมูลตามเพศ"); };
    // toggled is raised only when the state changes. A school whose value leaves the box unchecked
    // would otherwise have no text beside it.
    sortingText(false);
    connect(sorting, &QCheckBox::toggled, sorting, sortingText);

    auto* picture = new PictureBox(&School_, "Picture");
    picture->setObjectName("DBIPicture");
    picture->setFixedSize(149, 149);
    picture->setFrameShape(QFrame::Box);
    // LoadPicture() throws when the file cannot be read or the post is refused. Guard() shows the
    // error here, as an exception must not pass through Qt's event handling.
    picture->DoubleClicked += [this] { Guard(this, [this] { LoadPicture(); }); };

    // Beside the emblem the office's window has no room for four boxes a row at the width of their values: the
    // last two go under the first two there.
    QWidget* fields = Folding({
        {Row{Field("รหัสประจำบ้าน", Held(Bound<TextBox>(School_, "HomeCode"), QString(11, '0'))),
             Field("UTM X", Held(Bound<NumberBox>(School_, "UTMX"), "0000000.00"))},
         Row{Field("UTM Y", Held(Bound<NumberBox>(School_, "UTMY"), "0000000.00")),
             Field("UTM Zone", Bound<NumberBox>(School_, "UTMZone"))}},
        {Row{Field("ที่อยู่", Bound<TextBox>(School_, "HomeNo")), Field("หมู่ที่", Bound<NumberBox>(School_, "GroupNo"))},
         Row{Field("ซอย", Bound<TextBox>(School_, "Soi")), Field("ถนน", Bound<TextBox>(School_, "Road"))}},
        {Row{Field("จังหวัด", Held(province, "พระนครศรีอยุธยา")), Field("อำเภอ", Held(district, "เมืองพระนครศรีอยุธยา"))},
         Row{Field("ตำบล", Held(tambon, "บ้านใหม่หนองไทร")), Field("ไปรษณีย์", Bound<TextBox>(School_, "PostCode"))}},
        {Row{Field("โทรศัพท์", Bound<TextBox>(School_, "Tel")), Field("โทรสาร", Bound<TextBox>(School_, "Fax"))},
         Row{Field("เว็บไซต์", Held(Bound<TextBox>(School_, "WebSite"), "https://www.school.ac.th")),
             Field("อีเมล์", Held(Bound<TextBox>(School_, "Email"), "registrar@school.ac.th"))}},
        {Row{Field("School Address", Bound<TextBox>(School_, "SchoolAddressEng"))}, Row{}},
        {Row{Field("ชื่อผู้ช่วยวิชาการ", Held(Bound<TextBox>(School_, "AcademicName"), FullNameSample)),
             Field("ตำแหน่ง", Bound<TextBox>(School_, "AcademicPostName"))},
         Row{Field("ประธานฯ ประเมิน\nคุณลักษณะฯ", Bound<TextBox>(School_, "PP4Name"))}},
        {Row{Field("วันที่ก่อตั้ง", Bound<DateBox>(School_, "EstablishDate")),
             Field("คอมฯใช้สอน", Bound<NumberBox>(School_, "ComputerTeachQuantity"))},
         Row{Field("คอมฯใช้บริหาร", Bound<NumberBox>(School_, "ComputerManageQuantity")),
             Field("SID", Bound<TextBox>(School_, "SID"))}},
        {Row{Field("การเรียงข้อมูล", sorting)}, Row{}},
    });
    QWidget* emblem = Column({Caption("ตราสัญลักษณ์"), picture});
    return Side({{Column({fields}), 1}, {emblem, 0}});
}

QWidget* SchoolFrame::RequirementsPage()
{
    auto* curricula =
        Lists_.emplace_back(std::make_shared<LookupList>(Curricula_, "CurriculumID", "CurriculumName")).get();
    // Unlike the other lookup boxes, this one is given no data set and field of its own. A choice
    // stores nothing; it moves Curricula_ to the chosen row, and both editors are bound to that
    // row. OpenData() sets its first key.
    CurriculumChooser_ = new LookupBox(*curricula);
    CurriculumChooser_->setObjectName("EditCurriculumID");
    // An empty choice would name no curriculum to go to.
    CurriculumChooser_->SetClearable(false);
    CurriculumChooser_->Chosen += [this](const Value& key) {
        Guard(this, [&] { Curricula_.Locate({{"CurriculumID", key}}); });
    };

    QAbstractButton* thai = ToolButton("BtnSchThai", "ไทย", "ภาษาไทย", true);
    QAbstractButton* english = ToolButton("BtnSchEng", "Eng", "ภาษาอังกฤษ", true);
    thai->setChecked(true);
    // The ids double as page indexes in PageControlCurriculum_: 0 is Thai and 1 is English.
    // ShownEditor() depends on the same order.
    auto* languages = new QButtonGroup(this);
    languages->addButton(thai, 0);
    languages->addButton(english, 1);
    BtnBold_ = ToolButton("BtnBold", "B", "อักษรตัวหนา", true);
    BtnBold_->setStyleSheet("font-weight: bold");
    BtnBig_ = ToolButton("BtnBig", "A+", "อักษรตัวใหญ่");
    BtnSmall_ = ToolButton("BtnSmall", "A-", "อักษรตัวเล็ก");
    // Stands until ShowTools() or a size button first writes a real size.
    LabelSize_ = new QLabel("00");
    LabelSize_->setObjectName("LabelSize");
    LabelSize_->setMinimumWidth(24);

    Thai_ = new RichTextBox(&Curricula_, "Requirments", "EucrosiaUPC");
    Thai_->setObjectName("DBERequirments");
    English_ = new RichTextBox(&Curricula_, "RequirmentsEng", "TH Sarabun New");
    English_->setObjectName("DBERequirmentsEng");
    PageControlCurriculum_ = new QStackedWidget;
    PageControlCurriculum_->setObjectName("PageControlCurriculum");
    PageControlCurriculum_->addWidget(Column({Caption("คำอธิบายเกณฑ์การประเมินของสถานศึกษา"), Thai_}, true));
    PageControlCurriculum_->addWidget(Column({Caption("Graduation Requirments"), English_}, true));
    // The page is switched before ShowTools() runs, because ShowTools() asks ShownEditor(), which
    // goes by the current page. The other way round, the tools would describe the editor just
    // left.
    connect(languages, &QButtonGroup::idClicked, this, [this](int page) {
        PageControlCurriculum_->setCurrentIndex(page);
        ShowTools();
    });

    // `bold` is the button's state after the click. On italic text HasStyle() has the button
    // pressed already, so a click releases it and SetBold(false) clears every style. The signal
    // must be clicked and not toggled: ShowTools() calls setChecked(), which would then reformat
    // the text whenever the cursor moved into another style.
    connect(BtnBold_, &QAbstractButton::clicked, this, [this](bool bold) { ShownEditor()->SetBold(bold); });
    // The label is set from the returned size because formatting alone need not move the cursor,
    // and ShowTools() would then not run. From 14, one click shows 15.
    connect(BtnBig_, &QAbstractButton::clicked, this,
            [this] { LabelSize_->setText(QString::number(ShownEditor()->GrowBy(1))); });
    connect(BtnSmall_, &QAbstractButton::clicked, this,
            [this] { LabelSize_->setText(QString::number(ShownEditor()->GrowBy(-1))); });
    // Selecting text moves the cursor as well, so the tools follow a selection while it is being
    // made.
    for (RichTextBox* editor : {Thai_, English_})
        connect(editor, &QTextEdit::cursorPositionChanged, this, [this, editor] {
            // The hidden page's editor may move by code; only the one shown speaks for the tools.
            if (editor == ShownEditor())
                ShowTools();
        });

    auto* tools = new QWidget;
    auto* bar = new QHBoxLayout(tools);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* curriculumLabel = new QLabel("หลักสูตร");
    curriculumLabel->setBuddy(CurriculumChooser_);
    bar->addWidget(curriculumLabel);
    bar->addWidget(CurriculumChooser_, 1);
    bar->addSpacing(12);
    for (QAbstractButton* button : {thai, english})
        bar->addWidget(button);
    bar->addSpacing(12);
    for (QAbstractButton* button : {BtnBold_, BtnBig_, BtnSmall_})
        bar->addWidget(button);
    bar->addSpacing(12);
    bar->addWidget(new QLabel("ขนาดตัวอักษร"));
    bar->addWidget(LabelSize_);
    bar->addStretch(2);
    return Column({tools, PageControlCurriculum_}, true);
}

// Needs the stack and both editors, so it may be called only once RequirementsPage() has made
// them.
RichTextBox* SchoolFrame::ShownEditor() const
{
    return PageControlCurriculum_->currentIndex() == 0 ? Thai_ : English_;
}

// Only reads from the editor. It changes neither the text nor its formats, so it can run on every
// cursor move without putting a row into edit.
void SchoolFrame::ShowTools()
{
    const RichTextBox* editor = ShownEditor();
    BtnBold_->setChecked(editor->HasStyle());
    LabelSize_->setText(QString::number(editor->SelectionSize()));
}

// Both numbers are positions in SchoolSides(), so 2 and 3 put rewards and land side by side.
QWidget* SchoolFrame::SidePage(int first, int second)
{
    return Side({{SideGrid(first), 1}, {SideGrid(second), 1}});
}

// One index selects the table's description, its data set in Sides_ and the slot in Grids_, so the
// three must keep the same order. Sides_ has to be filled before this runs, as the grid and the
// navigator take their rows from it. An index beyond the last table makes at() throw.
QWidget* SchoolFrame::SideGrid(int index)
{
    const SideTable& table = SchoolSides().at(index);
    std::vector<GridColumn> columns;
    for (const SideColumn& column : table.Columns) {
        // Number columns get a width of 60 and the others 160. The land grid thus comes to 60, 60,
        // 60 and 160.
        GridColumn shown{column.Field, column.Caption, column.Kind == ColumnKind::Number ? 60 : 160, column.Kind};
        // Every lookup column is given the area types, which fits as long as AreaTypeID is the
        // only one in SchoolSides(). A lookup column on another table would need its own list
        // chosen here.
        if (column.Kind == ColumnKind::Lookup)
            shown.Lookup = Lists_.emplace_back(std::make_shared<LookupList>(AreaTypes_, "AreaTypeID", "AreaTypeName"));
        columns.push_back(std::move(shown));
    }
    auto* grid = new Grid(*Sides_[index], std::move(columns));
    grid->setObjectName(table.Grid);
    auto* navigator = new Navigator;
    // Derives the name from the grid's: "GridRoom" gives "NavigatorRoom".
    navigator->setObjectName(QString(table.Grid).replace("Grid", "Navigator"));
    // This navigator drives the side table's rows only; the school row stays with the host's
    // navigator, through MainData().
    navigator->SetData(Sides_[index].get());
    // The small navigators of a page's two grids share its width.
    for (const Navigator::Button button : Navigator::AllButtons)
        navigator->ButtonOf(button)->setFixedSize(32, 24);
    // MakeReadOnly() goes through all of Grids_ without a null check, so each of the four slots
    // must be filled. The calls SidePage(0, 1) and SidePage(2, 3) see to that.
    Grids_[index] = grid;
    return Column({Caption(table.Caption), navigator, grid}, true);
}

} // namespace pelorin
