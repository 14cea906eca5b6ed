#include "core/LayoutDesigner.h"

#include "core/DataModule.h"
#include "core/SystemLook.h"
#include "core/frames/FormMasterDialog.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTimer>

// The designer's data: the layouts and the row of the one shown, a new one copied from the one chosen in the pick
// dialog, and the places of its items read from the row and written back; the mock page is LayoutCanvas.cpp, and
// the panel at its left LayoutPanels.cpp.

namespace pelorin {

namespace {

/// The pick dialog of a new layout: the layouts by name. Execute gives the key of the one taken, -1 for none.
class LayoutPickDialog : public FormMasterDialog {
public:
    LayoutPickDialog(const PrintLayout& layout, QWidget* parent)
        : FormMasterDialog(parent, u"เลือกแบบที่จะคัดลอก"_qs), Layout_(layout), QueryPick(Dm().Db(), "QueryPick")
    {
        setObjectName(layout.PickDialog);
        resize(235, 260);
        QueryPick.SetSql(
            QString("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE Thai").arg(layout.Key, layout.NameField, layout.Table));
        QueryPick.SetReadOnly(true);
        Content_ = new QWidget(this);
        GridPick = Named(new Grid(QueryPick, {{layout.NameField, layout.ListCaption, 100}}), "GridPick");
        GridPick->SetReadOnly(true);
        GridPick->SetAppending(false);
        GridPick->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* column = new QVBoxLayout(Content_);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(GridPick);
        Body()->addWidget(Content_, 1);
        auto* ok = AddButton("BtnOk", u"ตกลง"_qs);
        auto* cancel = AddButton("BtnCancel", u"ยกเลิก"_qs);
        OnSignal(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
        OnSignal(GridPick, &QAbstractItemView::doubleClicked, this, [this] { BtnOkClick(); });
        connect(cancel, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    }
    ~LayoutPickDialog() override { delete Content_; }

    int Execute()
    {
        Result_ = -1;
        if (!QueryPick.IsOpen())
            QueryPick.Open();
        exec();
        return Result_;
    }

private:
    void BtnOkClick()
    {
        // With no layout to copy there is nothing to take, and the dialog stays.
        if (QueryPick.IsEmpty())
            return;
        Result_ = QueryPick[Layout_.Key].AsInt();
        accept();
    }

    const PrintLayout& Layout_;
    DataSet QueryPick;
    QWidget* Content_;
    Grid* GridPick;
    int Result_ = -1;
};

} // namespace

LayoutDesigner::LayoutDesigner(Shell& shell, const PrintLayout& layout, QWidget* parent)
    : Frame(shell, parent), Layout_(layout), QueryLayout(Dm().Db(), "Query" + layout.Key.chopped(2)),
      QueryMaster(Dm().Db(), "QueryMaster")
{
    setObjectName(layout.FrameName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QString("#%1 { background: #44484F; } #%1 #PanelLeft QLabel { color: white; }").arg(layout.FrameName));
    QueryLayout.SetSql(QString("SELECT * FROM %1 ORDER BY %2 COLLATE Thai").arg(layout.Table, layout.NameField));
    QueryMaster.SetSql(QString("SELECT * FROM %1 WHERE %2 = :Id").arg(layout.Table, layout.Key));
    QueryMaster.SetReadOnly(true);
    for (const LayoutSetting& setting : layout.Settings)
        if (setting.Field == "Form")
            QueryLayout.SetDefault("Form", setting.Standard);

    for (auto* event :
         {&QueryLayout.AfterOpen, &QueryLayout.AfterScroll, &QueryLayout.AfterPost, &QueryLayout.AfterCancel})
        *event += [this](DataSet&) {
            LoadPositions();
            ShowForm();
        };
    // A layout posted by ✓ is done with: a Tab and an arrow after it move nothing until an item is chosen again. A
    // post on the way to another layout keeps the selection, for the next layout's items.
    QueryLayout.AfterPost += [this](DataSet&) {
        Posted_ = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(Posted_, false)) {
                ClearSelected();
                JustPosted_ = true;
            }
        });
    };
    QueryLayout.AfterScroll += [this](DataSet&) { Posted_ = false; };
    QueryLayout.BeforePost += [this](DataSet& data) {
        SavePositions();
        Dm().Stamp(data);
    };
    QueryLayout.AfterInsert += [this](DataSet& data) {
        // With every layout deleted there is none to copy: the new one starts from the standard places.
        if (Dm().Db().Scalar(QString("SELECT COUNT(*) FROM %1").arg(Layout_.Table)).AsInt() == 0) {
            CopyFromMaster(0);
            return;
        }
        LayoutPickDialog pick(Layout_, this);
        const int master = pick.Execute();
        // A pick cancelled, or a key of 0, leaves no new row: a layout is only ever a copy.
        if (master <= 0) {
            data.Cancel();
            return;
        }
        CopyFromMaster(master);
    };
    QueryLayout.Changed.Add(this, [this](const DataChange& change) {
        if (change.What == DataChange::Value && change.Field.compare("Form", Qt::CaseInsensitive) == 0)
            ShowForm();
        if (change.What == DataChange::State) {
            JustPosted_ = JustPosted_ && !QueryLayout.IsEditing();
            KeepKeysOnPage();
        }
    });

    Body_ = new QWidget(this);
    auto* halves = new QHBoxLayout(Body_);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(6);
    halves->addWidget(MakeLeft());
    halves->addWidget(MakePage(), 1);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(7, 0, 7, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(Strip("PanelTop", 10));
    layoutBox->addWidget(Body_, 1);
    layoutBox->addWidget(Strip("PanelBottom", 7));
}

LayoutDesigner::~LayoutDesigner()
{
    // The grid and the editors hold on to the data set; they go first.
    delete Body_;
}

void LayoutDesigner::MakeReadOnly()
{
    QueryLayout.SetReadOnly(true);
    GridLayout->SetReadOnly(true);
    GridLayout->SetAppending(false);
}

void LayoutDesigner::OpenData()
{
    if (!QueryLayout.IsOpen())
        QueryLayout.Open();
    LoadPositions();
    ShowForm();
}

Record LayoutDesigner::CurrentRow() const
{
    if (!QueryLayout.IsOpen() || QueryLayout.Position() < 0)
        return {};
    NamedValues values;
    const auto take = [&](const QString& field) {
        if (QueryLayout.HasField(field))
            values.push_back({field, QueryLayout[field]});
    };
    for (const LayoutItem* item : Layout_.Items())
        for (const char* end : {"L", "T"})
            take(item->Name + end);
    for (const LayoutSetting& setting : Layout_.Settings)
        take(setting.Field);
    return Record(values);
}

void LayoutDesigner::LoadPositions()
{
    const StoredLayout stored(Layout_, CurrentRow());
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items)
            Place(item.Name, stored.Place(item.Name) + section.Shift);
    Say({});
    ShowPosition();
}

void LayoutDesigner::SavePositions()
{
    for (const LayoutSection& section : Layout_.Sections)
        for (const LayoutItem& item : section.Items) {
            const QPoint place = Places_.at(item.Name) - section.Shift;
            QueryLayout.Set(item.Name + "L", place.x());
            QueryLayout.Set(item.Name + "T", place.y());
        }
}

void LayoutDesigner::CopyFromMaster(int masterId)
{
    QueryMaster.Close();
    QueryMaster.SetParameter("Id", masterId);
    QueryMaster.Open();
    // A layout deleted since the pick copies as the standard one.
    const StoredLayout master(Layout_, QueryMaster.IsEmpty() ? Record() : QueryMaster.Current());
    QueryMaster.Close();
    QueryLayout.Set(Layout_.NameField, Layout_.NewName);
    for (const LayoutSetting& setting : Layout_.Settings)
        QueryLayout.Set(setting.Field, master.Setting(setting.Field));
    for (const LayoutItem* item : Layout_.Items()) {
        const QPoint place = master.Place(item->Name);
        QueryLayout.Set(item->Name + "L", place.x());
        QueryLayout.Set(item->Name + "T", place.y());
    }
    LoadPositions();
    ShowForm();
}

void LayoutDesigner::AskSave()
{
    if (!QueryLayout.IsEditing())
        return;
    FormDialogSaveData question(this);
    if (!question.Execute()) {
        QueryLayout.Cancel();
        return;
    }
    // A refused layout stays on the screen to be mended rather than being lost.
    if (!Guard(this, [this] { QueryLayout.Post(); }))
        throw Abort();
}

Frame* NewCertificateDesigner(Shell& shell, QWidget* owner)
{
    return new LayoutDesigner(shell, CertificateLayout(), owner);
}

Frame* NewGraduateListDesigner(Shell& shell, QWidget* owner)
{
    return new LayoutDesigner(shell, GraduateListLayout(), owner);
}

} // namespace pelorin
