/*
 * Grants one permission level to several users on several modules at once. Execute keeps the
 * caller's user grid and loads the levels and modules; BtnOkClick turns the rows selected in both
 * grids into ids, and Write stores one row for each pair in a single transaction. Without a level
 * nothing is written, and a timer blinks a warning until one is chosen.
 */
#include "core/FormDialogSelectModule.h"

#include "core/DataModule.h"
#include "core/SystemLook.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace pelorin {
namespace {

/// The positions of the rows chosen in a grid, in the order they were chosen.
std::vector<int> SelectedRows(const Grid& grid)
{
    std::vector<int> rows;
    // Qt gives a row here only when all its columns are selected, so a single marked cell does not
    // count.
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

} // namespace

FormDialogSelectModule::FormDialogSelectModule(QWidget* parent)
    : FormMasterDialog(parent, "กำหนดสิทธิ์การใช้งาน"), QueryUserPermit(Dm().Db(), "QueryUserPermit"),
      QueryPermit(Dm().Db(), "QueryPermit"), QueryModule(Dm().Db(), "QueryModule"), Content_(new QWidget(this))
{
    setObjectName("FormDialogSelectModule");
    resize(352, 427);
    QueryUserPermit.SetSql("SELECT * FROM SysTUserPermit WHERE UserID = :UserID AND ModuleID = :ModuleID");
    QueryPermit.SetSql("SELECT PermitID, PermitName FROM SysBPermit ORDER BY PermitID");
    QueryModule.SetSql("SELECT * FROM SysBModule ORDER BY ModuleID");
    QueryPermit.SetReadOnly(true);
    QueryModule.SetReadOnly(true);
    Levels_ = std::make_unique<LookupList>(QueryPermit, "PermitID", "PermitName");

    auto* bar = Named(new QWidget, "PanelBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#PanelBar { background: #727982; }");
    bar->setFixedHeight(27);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 2, 6, 2);
    barLayout->addWidget(Caption("สิทธิ์การใช้งาน", {0xFF, 0xCD, 0x4A}, "Label6"));
    EditPermitID = Named(new LookupBox(*Levels_), "EditPermitID");
    EditPermitID->setFixedWidth(130);
    // Choosing a level ends the warning at once; stopping the timer keeps the next tick from
    // showing the label again.
    EditPermitID->Chosen.Add(this, [this](const Value&) {
        LabelPermit->hide();
        Timer1.stop();
    });
    barLayout->addWidget(EditPermitID);
    barLayout->addStretch();

    GridModule = Named(new Grid(QueryModule, {{"ModuleName", "หน้าจอการใช้งาน", 261}}), "GridModule");
    GridModule->SetReadOnly(true);
    GridModule->SetAppending(false);
    GridModule->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridModule->setSelectionMode(QAbstractItemView::ExtendedSelection);

    LabelPermit = Caption("ท่านยังไม่ได้กำหนดสิทธิ์การใช้งาน", {0xFF, 0x80, 0x80}, "LabelPermit");
    LabelPermit->hide();
    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    auto* layout = new QVBoxLayout(Content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(GridModule, 1);
    layout->addWidget(LabelPermit);
    Body()->addWidget(Content_, 1);
    auto* ok = AddButton("BtnOk", "ตกลง");
    auto* cancel = AddButton("BtnCancel", "ยกเลิก");
    OnSignal(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

// Members are destroyed before the QWidget base deletes its children, so without this the widgets
// would outlive the data sets they use. Deleting the child also takes it off the parent's list, so
// it is not deleted twice.
FormDialogSelectModule::~FormDialogSelectModule()
{
    // The grid and the box hold on to the data sets; they go first.
    delete Content_;
}

// The pointer to the users' grid is used when OK is clicked, so the grid must live until exec()
// returns.
void FormDialogSelectModule::Execute(Grid& users)
{
    UserView = &users;
    QueryPermit.Close();
    QueryPermit.Open();
    QueryModule.Close();
    QueryModule.Open();
    exec();
}

void FormDialogSelectModule::BtnOkClick()
{
    // A repeated click without a level starts the blink cycle afresh, with the label shown.
    BlinkCount = 0;
    if (EditPermitID->Key().IsNull()) {
        LabelPermit->show();
        Timer1.start();
        return;
    }
    DataSet* users = UserView ? UserView->Data() : nullptr;
    const std::vector<int> userRows = users ? SelectedRows(*UserView) : std::vector<int>();
    const std::vector<int> moduleRows = SelectedRows(*GridModule);
    // With no user or no module selected nothing is written, yet the dialog still closes as
    // accepted.
    if (!userRows.empty() && !moduleRows.empty()) {
        std::vector<int> userIds, moduleIds;
        // The users' data set is left on the last user chosen.
        for (int row : userRows) {
            users->MoveTo(row);
            userIds.push_back((*users)["UserID"].AsInt());
        }
        for (int row : moduleRows)
            moduleIds.push_back(QueryModule.ValueAt(row, "ModuleID").AsInt());
        // If this throws, the lines below are not reached: both selections stay and the dialog is
        // not accepted.
        Write(userIds, moduleIds, EditPermitID->Key());
        GridModule->clearSelection();
        UserView->clearSelection();
    }
    accept();
}

// Two users and three modules give six rows. A pair that already has a row gets its level
// replaced, so granting again does not add a second row for DataModule::GetPermit to find.
void FormDialogSelectModule::Write(const std::vector<int>& users, const std::vector<int>& modules, const Value& level)
{
    // The rights granted are stored all together or not at all.
    Dm().Db().Transaction([&] {
        for (int module : modules)
            for (int user : users) {
                // The query is run again for each pair, so the test for an empty result below
                // concerns this user and module alone.
                QueryUserPermit.Close();
                QueryUserPermit.SetParameter("UserID", user);
                QueryUserPermit.SetParameter("ModuleID", module);
                QueryUserPermit.Open();
                if (QueryUserPermit.IsEmpty())
                    QueryUserPermit.Append();
                else
                    QueryUserPermit.Edit();
                QueryUserPermit.Set("UserID", user);
                QueryUserPermit.Set("ModuleID", module);
                QueryUserPermit.Set("PermitID", level);
                Dm().Stamp(QueryUserPermit);
                QueryUserPermit.Post();
            }
    });
}

// With ticks 300 ms apart, the first four raise BlinkCount from 0 to 4 and the fifth, at 1500 ms,
// hides the label and sets it to 0. The sixth shows it again with a count of 1, and the tenth
// hides it: 1200 ms shown, 300 ms hidden.
void FormDialogSelectModule::Timer1Timer()
{
    // Shown for five ticks after the click, then hidden for one in five.
    if (!LabelPermit->isHidden() && BlinkCount > 3) {
        LabelPermit->hide();
        BlinkCount = 0;
    } else {
        LabelPermit->show();
        ++BlinkCount;
    }
}

} // namespace pelorin
