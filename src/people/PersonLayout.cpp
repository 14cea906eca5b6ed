// The parts that the person screens lay out alike: the editors named for their fields, the head beside the
// picture, the address page, the page bar with the record counter, and the scrolling arrangement of the two.

#include "people/PersonFrame.h"

#include "core/frames/PanelLook.h"

#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/CitizenId.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace pelorin {

LookupList& PersonFrame::List(const NamedList& list)
{
    return Lists.List(list);
}

TextBox* PersonFrame::Text(DataSet& data, const QString& field)
{
    auto* box = new TextBox(&data, field);
    box->setObjectName("DBE" + field);
    return box;
}

NumberBox* PersonFrame::Number(DataSet& data, const QString& field)
{
    auto* box = new NumberBox(&data, field);
    box->setObjectName("DBE" + field);
    // A neighbour sized to its longest name leaves it no less than a weight's "188.5" whole.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("0000.0") + 16);
    return box;
}

DateBox* PersonFrame::Date(DataSet& data, const QString& field)
{
    auto* box = new DateBox(&data, field);
    box->setObjectName("DBE" + field);
    return box;
}

LookupBox* PersonFrame::Pick(DataSet& data, const QString& field, LookupList& list, bool clearable)
{
    auto* box = new LookupBox(list, &data, field);
    box->setObjectName("DBE" + field);
    box->SetClearable(clearable);
    return box;
}

QWidget* PersonFrame::Head(const NamedList& prefixes, std::initializer_list<QWidget*> more)
{
    DataSet& person = Record_.Person;
    PersonCode = Text(person, "PersonCode");
    FirstName = Text(person, "FirstName");
    LastName = Text(person, "LastName");
    CitizenID = Text(person, "PID");
    BirthDate = Date(person, "BirthDate");
    ActiveStatus = new RadioGroup({{"คงอยู่", 1}, {"จำหน่าย", 0}}, &person, "ActiveStatus", 2);
    ActiveStatus->setObjectName("DBEActiveStatus");
    // White while the person is on the roll; light red once taken off it, or while no status is chosen.
    const auto colourStatus = [status = ActiveStatus] {
        SetChoiceCaptions(status, status->Button(0)->isChecked() ? QColor(Qt::white) : QColor(255, 128, 128));
    };
    for (int item : {0, 1})
        connect(ActiveStatus->Button(item), &QAbstractButton::toggled, ActiveStatus, colourStatus);
    colourStatus();
    Picture = new PictureBox(&Record_.Picture, "Picture");
    Picture->setObjectName("DBIPicture");
    Picture->setFixedSize(100, 125);
    Picture->DoubleClicked += [this] { Guard(this, [this] { OpenPictureFiles(); }); };

    for (TextBox* box : {CitizenID, FirstName, LastName})
        box->installEventFilter(this);
    WatchCitizenID(CitizenID);

    LookupBox* prefix = Pick(person, "PrefixID", List(prefixes), false);
    HoldText(prefix, LongestPrefix);
    HoldText(FirstName, WidestFirstName);
    HoldText(LastName, WidestLastName);
    // Three fields a row keep the head within the office's 800-pixel window beside the picture.
    auto* fields = Rows({
        Row{Field("เลขประจำตัว", PersonCode), Field("เลขประชาชน", CitizenID), Field("สถานะ", ActiveStatus)},
        Row{Field("คำนำหน้า", prefix), Field("ชื่อ", FirstName, 2), Field("สกุล", LastName, 2)},
        Row{Field("วันเกิด", BirthDate), Field("เพศ", Pick(person, "GenderID", List(Named::Gender), false)),
            Field("หมู่เลือด", Pick(person, "BloodID", List(Named::Blood)))},
        Row{Field("สัญชาติ", Pick(person, "NationID", List(Named::Nation))),
            Field("เชื้อชาติ", Pick(person, "LineageID", List(Named::Lineage))),
            Field("ศาสนา", Pick(person, "ReligionID", List(Named::Religion)))},
    });
    auto* left = new QWidget;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fields);
    for (QWidget* each : more)
        column->addWidget(each);
    column->addStretch(1);
    auto* head = Side({{left, 1}, {Picture, 0}});
    head->layout()->setAlignment(Picture, Qt::AlignTop);
    head->setObjectName("PanelHead");
    return head;
}

namespace {

/// The columns of one address block, by their names without the block's letter.
struct Place {
    LookupBox* Province;
    LookupBox* District;
    LookupBox* Tambon;
};

const char* const CopiedColumns[] = {"HomeCode",   "HomeNo",     "GroupNo",  "Soi",     "Road",
                                     "ProvinceID", "DistrictID", "TambonID", "PostCode"};

} // namespace

QWidget* PersonFrame::AddressPage(bool birthPlace)
{
    DataSet& address = Record_.Address;
    LookupList& provinces = List(Named::Province);
    LookupList& districts = List(Named::District);
    LookupList& tambons = List(Named::Tambon);
    // One district and one sub-district list serve every block; each is narrowed to its block's province or
    // district only while its box is open.
    const auto place = [&](const QString& block) {
        Place boxes{Pick(address, block + "ProvinceID", provinces), Pick(address, block + "DistrictID", districts),
                    Pick(address, block + "TambonID", tambons)};
        // Wide enough for the longest names of the places as shipped.
        HoldText(boxes.Province, "นครศรีธรรมราช");
        HoldText(boxes.District, "เมืองนครศรีธรรมราช");
        HoldText(boxes.Tambon, "มะม่วงสองต้น");
        boxes.District->SetOpenFilter("ProvinceID", [province = boxes.Province] { return province->Key(); });
        boxes.Tambon->SetOpenFilter("DistrictID", [district = boxes.District] { return district->Key(); });
        return boxes;
    };
    const auto street = [&](const QString& block) {
        TextBox* code = Text(address, block + "HomeCode");
        HoldText(code, QString(11, '0'));
        return Row{Field("รหัสประจำบ้าน", code), Field("ที่อยู่", Text(address, block + "HomeNo"), 2),
                   Field("หมู่ที่", Number(address, block + "GroupNo")), Field("ซอย", Text(address, block + "Soi")),
                   Field("ถนน", Text(address, block + "Road"))};
    };
    const Place house = place("R");
    const Place current = place("");
    auto* registered =
        Group("ที่อยู่ตามทะเบียนบ้าน",
              {street("R"), Row{Field("จังหวัด", house.Province), Field("อำเภอ", house.District),
                                Field("ตำบล", house.Tambon), Field("ไปรษณีย์", Text(address, "RPostCode"))}});
    auto* copy = CommandButton(new QToolButton);
    copy->setObjectName("BtnCopy");
    copy->setText("คัดลอกจากที่อยู่ตามทะเบียนบ้าน");
    connect(copy, &QToolButton::clicked, this, [this] {
        Guard(this, [this] {
            DataSet& address = Record_.Address;
            address.Edit();
            for (const char* column : CopiedColumns)
                address.Set(column, address[QString("R") + column]);
        });
    });
    auto* now = Group("ที่อยู่ปัจจุบัน", {street(""),
                                   Row{Field("จังหวัด", current.Province), Field("อำเภอ", current.District),
                                       Field("ตำบล", current.Tambon), Field("ไปรษณีย์", Text(address, "PostCode"))},
                                   Row{Field("โทรศัพท์", Text(address, "Tel")), Field("มือถือ", Text(address, "Mobile")),
                                       Field("อีเมล", Text(address, "Email"), 2), Field({}, copy, 0)}});
    if (!birthPlace)
        return Column({registered, now});
    const Place born = place("B");
    return Column({registered, now,
                   Group("สถานที่เกิด", {Row{Field("จังหวัด", born.Province), Field("อำเภอ", born.District),
                                          Field("ตำบล", born.Tambon)}})});
}

QWidget* PersonFrame::Pages(std::initializer_list<Page> pages)
{
    auto* bar = new QWidget;
    bar->setObjectName("PanelBar");
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 4, 0, 4);
    PageControl = new QStackedWidget;
    PageControl->setObjectName("PageControl");
    auto* group = new QButtonGroup(bar);
    // On the dark bar a flat button is hard to find: each page has a lit button, the one shown in the caption
    // colour.
    bar->setStyleSheet(ToggleStyle());
    int index = 0;
    for (const auto& [caption, page] : pages) {
        auto* button = new QToolButton;
        button->setObjectName(QString("BtnTab%1").arg(++index));
        button->setText(caption);
        button->setCheckable(true);
        button->setChecked(index == 1);
        button->setMinimumWidth(96);
        group->addButton(button, index - 1);
        line->addWidget(button);
        PageControl->addWidget(page);
    }
    connect(group, &QButtonGroup::idClicked, PageControl, &QStackedWidget::setCurrentIndex);
    line->addStretch(1);
    line->addWidget(new QLabel("จำนวน"));
    Counter = new QLabel("0/0");
    Counter->setObjectName("LabeRecordCoun");
    Counter->setAlignment(Qt::AlignCenter);
    Counter->setMinimumWidth(64);
    line->addWidget(Counter);
    line->addWidget(new QLabel("รายการ"));
    return Column({bar, PageControl}, true);
}

void PersonFrame::Arrange(QWidget* head, QWidget* pages)
{
    auto* content = Column({head, pages}, true);
    content->layout()->setContentsMargins(4, 8, 4, 8);
    // In the office's 800 by 600 window the head and a long page do not fit one above the other: the screen scrolls
    // rather than squeezing the page's rows into each other.
    QScrollArea* scroll = ScrollingContent(this, content);
    scroll->setObjectName("ScrollScreen");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PersonFrame::WatchCitizenID(TextBox* box)
{
    HoldText(box, QString(13, '0'));
    connect(box, &QLineEdit::textChanged, box, [box] {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, CheckCitizenID(box->text()) ? QColor(Qt::white) : QColor(0xFF, 0x80, 0x80));
        box->setPalette(palette);
    });
}

} // namespace pelorin
