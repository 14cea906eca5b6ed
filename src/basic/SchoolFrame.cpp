#include "basic/SchoolFrame.h"

#include "basic/RichTextBox.h"
#include "basic/SchoolSides.h"
#include "core/DataModule.h"
#include "core/Pictures.h"
#include "core/frames/NamedLists.h"
#include "core/frames/PanelLook.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/LookupList.h"

#include <QFileDialog>
#include <QStackedWidget>

namespace pelorin {

const std::vector<SideTable>& SchoolSides()
{
    static const std::vector<SideTable> sides{
        {"QueryBuilding",
         "SchTBuilding",
         "GridBuilding",
         "อาคาร",
         {{"BuildingType", "ประเภทอาคาร/สิ่งก่อสร้าง"}, {"BuildingQuantity", "จำนวน", ColumnKind::Number}}},
        {"QueryRoom",
         "SchTRoom",
         "GridRoom",
         "ห้องเรียน",
         {{"RoomType", "ประเภทห้องเรียนพิเศษ"}, {"RoomQuantity", "จำนวน", ColumnKind::Number}}},
        {"QueryReward",
         "SchTReward",
         "GridReward",
         "รางวัล",
         {{"RewardYear", "ปีที่ได้รับ", ColumnKind::Number},
          {"RewardName", "ชื่อรางวัล"},
          {"RewardSource", "แหล่งที่มาของรางวัล"}}},
        {"QueryArea",
         "SchTArea",
         "GridArea",
         "เนื้อที่",
         {{"Rai", "จำนวนไร่", ColumnKind::Number},
          {"Ngan", "จำนวนงาน", ColumnKind::Number},
          {"Va", "ตารางวา", ColumnKind::Number},
          {"AreaTypeID", "ประเภทกรรมสิทธิ์การถือครอง", ColumnKind::Lookup}}},
    };
    return sides;
}

namespace {

/// The active rows of a lookup table, by id, for a box or a column to pick from.
void PickFrom(DataSet& list, const NamedList& from)
{
    list.SetSql(ActiveRowsSql(from));
    list.SetReadOnly(true);
}

constexpr NamedList DirectorPosts{"ComBDirectorPost", "DirectorPostID", "DirectorPostName"};
constexpr NamedList AreaTypes{"SchBAreaType", "AreaTypeID", "AreaTypeName"};

} // namespace

SchoolFrame::SchoolFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), School_(Dm().Db(), "QuerySchool"), Provinces_(Dm().Db(), "QueryBProvince"),
      Districts_(Dm().Db(), "QueryBDistrict"), Tambons_(Dm().Db(), "QueryBTambon"),
      DirectorPosts_(Dm().Db(), "QueryBDirectorPost"), AreaTypes_(Dm().Db(), "QueryBAreaType"),
      Curricula_(Dm().Db(), "QueryBCurriculum")
{
    setObjectName("FrameBasicSchool");
    // The screens' own look, the same on every platform: the form lets the dark panel show through.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#SchoolFrame { background: #44484F; }" + PanelStyle());
    School_.SetSql("SELECT * FROM ComMSchool ORDER BY SchoolID");
    PickFrom(Provinces_, Named::Province);
    PickFrom(Districts_, Named::District);
    PickFrom(Tambons_, Named::Tambon);
    PickFrom(DirectorPosts_, DirectorPosts);
    PickFrom(AreaTypes_, AreaTypes);
    Curricula_.SetSql("SELECT * FROM RegBCurriculum WHERE ActiveStatus = 1 ORDER BY CurriculumID");

    // The navigator's post and cancel belong to the school row, so a requirement text is saved with it, in one
    // transaction.
    School_.BeforePost += [](DataSet& school) { Dm().Stamp(school); };
    School_.PostWith({&Curricula_});
    School_.AfterCancel += [this](DataSet&) {
        if (Curricula_.IsEditing())
            Curricula_.Cancel();
    };
    School_.Changed.Add(this, [this](const DataChange&) { KeepOneSchool(); });
    Curricula_.BeforeEdit += [this](DataSet&) {
        if (!School_.IsEditing())
            School_.Edit();
    };
    Curricula_.BeforeInsert += [](DataSet&) { throw Error("ยังไม่มีหลักสูตรที่ใช้งานอยู่"); };
    Curricula_.BeforePost += [](DataSet& curriculum) { Dm().Stamp(curriculum); };

    for (int index = 0; index < SideCount; ++index) {
        const SideTable& table = SchoolSides().at(index);
        auto side = std::make_unique<DataSet>(Dm().Db(), table.Query);
        side->SetSql(QString("SELECT * FROM %1 WHERE SchoolID = :SchoolID ORDER BY LineID").arg(table.Table));
        side->SetMaster(&School_, {"SchoolID"});
        // A side row of a school table that is still empty starts the school's row first.
        side->BeforeInsert += [this](DataSet&) {
            if (School_.IsEmpty() && !School_.IsEditing())
                School_.Edit();
        };
        side->BeforePost += [this](DataSet& row) { BeforeSidePost(row); };
        Sides_[index] = std::move(side);
    }

    // Below the form's least width or height, as in the program's smallest window, the form scrolls.
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(TopPanel());
    layout->addWidget(PagesBar());
    layout->addWidget(PageControl_, 1);
    ScrollingContent(this, form);
}

SchoolFrame::~SchoolFrame()
{
    // The grids and boxes go before the data sets and lists that they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void SchoolFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    School_.SetReadOnly(true);
    Curricula_.SetReadOnly(true);
    for (auto& side : Sides_)
        side->SetReadOnly(true);
    for (Grid* grid : Grids_)
        grid->SetReadOnly(true);
    for (QAbstractButton* tool : {BtnBold_, BtnBig_, BtnSmall_})
        tool->setEnabled(false);
}

void SchoolFrame::OpenData()
{
    for (DataSet* data : {&Provinces_, &Districts_, &Tambons_, &Curricula_, &DirectorPosts_, &AreaTypes_})
        if (!data->IsOpen())
            data->Open();
    if (!School_.IsOpen())
        School_.Open();
    for (auto& side : Sides_)
        if (!side->IsOpen())
            side->Open();
    KeepOneSchool();
    if (!Curricula_.IsEmpty()) {
        Curricula_.First();
        CurriculumChooser_->SetKey(Curricula_["CurriculumID"]);
    }
    if (auto* code = findChild<QWidget*>("SchoolCode"))
        code->setFocus();
}

void SchoolFrame::KeepOneSchool()
{
    Host().EnableNavigatorButton(NavigatorButton::Insert, false);
    Host().EnableNavigatorButton(NavigatorButton::Delete, false);
}

void SchoolFrame::BeforeSidePost(DataSet& side)
{
    // A side row needs its school's id: a school that is not written yet is written first.
    if (School_.State() == DataState::Insert)
        School_.Post();
    if (side.State() == DataState::Insert)
        side.Set("SchoolID", School_["SchoolID"]);
    Dm().Stamp(side);
}

void SchoolFrame::LoadPicture()
{
    QFileDialog dialog(this, "เปิดแฟ้มรูปภาพ", {},
                       "All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");
    dialog.setObjectName("OpenPictureDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The row is posted whatever becomes of the picture, with the one it had when the file cannot be read.
    std::optional<Error> unread;
    try {
        const QByteArray jpeg = LoadPictureAsJpeg(dialog.selectedFiles().front());
        School_.Edit();
        School_.Set("Picture", jpeg);
    } catch (const Error& failure) {
        unread = failure;
    }
    if (School_.IsEditing()) {
        try {
            School_.Post();
        } catch (const Error&) {
            if (unread)
                PresentError(this, *unread);
            throw;
        }
    }
    if (unread)
        throw *unread;
}

bool SchoolFrame::AnyPending() const
{
    if (School_.IsEditing() || Curricula_.IsEditing())
        return true;
    // A row that the grid opened below the last and nobody typed into is no change.
    for (const auto& side : Sides_)
        if (side->IsEditing() && side->IsModified())
            return true;
    return false;
}

void SchoolFrame::AskSave()
{
    if (!AnyPending())
        return;
    FormDialogSaveData question(this);
    if (!question.Execute())
        return CancelAll();
    SaveAll();
}

void SchoolFrame::CancelAll()
{
    for (DataSet* data : {&School_, &Curricula_})
        if (data->IsEditing())
            data->Cancel();
    for (auto& side : Sides_)
        if (side->IsEditing())
            side->Cancel();
}

void SchoolFrame::SaveAll()
{
    // The record is saved whole or not at all: a refusal is shown, nothing is stored, every row stays pending as
    // typed, and the screen stays for the user to mend or drop them.
    std::vector<DataSet*> rows{&School_, &Curricula_};
    for (auto& side : Sides_) {
        if (side->IsEditing() && !side->IsModified())
            side->Cancel();
        rows.push_back(side.get());
    }
    if (!Guard(this, [&] { DataSet::PostWhole(rows); }))
        throw Abort();
}

} // namespace pelorin
