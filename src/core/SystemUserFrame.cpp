/*
 * A grid on the left picks a user, the boxes on the right edit that row, and the grid of rights
 * below them follows it through a master link on UserID. The password has no bound box: its editor
 * shows the text Unchanged, and a hook on the user's post hashes anything else typed there into
 * the row. Changes in the user set lead to ShowUser, which renews that text and the teacher's
 * names. Modules, levels and teachers come from read-only lookup queries, which OpenData opens
 * along with the two edited sets. AskSave posts the user and the right together.
 */
#include "core/SystemUserFrame.h"

#include "core/DataModule.h"
#include "core/FormDialogSelectModule.h"
#include "core/Passwords.h"
#include "core/Searches.h"
#include "core/SystemLook.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const QColor Yellow{0xFF, 0xCD, 0x4A};
const QColor Blue{0xA4, 0xD1, 0xFF};
const QColor Green{0xC1, 0xFF, 0xC1};

/// Any key typed into the password box first puts the user's row in edit, so that the post can take the password.
class PasswordEdit : public QLineEdit {
public:
    PasswordEdit(DataSet& users, const bool& readOnly) : Users_(users), ReadOnly_(readOnly)
    {
        setEchoMode(QLineEdit::Password);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The key is swallowed whole here, cursor keys included, since there is no row that could
        // take a change.
        if (ReadOnly_ || !Users_.IsOpen())
            return;
        // Keys without text, such as the arrows, pass on without starting an edit. Backspace and
        // Delete are named apart so that they count whatever text their events carry. When the row
        // refuses the edit, the key is dropped, so the box does not show a password that has no
        // row to go to.
        if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
            if (!Guard(this, [this] {
                    if (!Users_.IsEditing())
                        Users_.Edit();
                }))
                return;
        QLineEdit::keyPressEvent(event);
    }

private:
    DataSet& Users_;
    // A reference and not a copy: the box is built in the frame's constructor, before MakeReadOnly
    // can set the flag.
    const bool& ReadOnly_;
};

QToolButton* FlatButton(const char* name, const QString& text, const char* icon, const QColor& colour)
{
    auto* button = CommandButton(Named(new QToolButton, name));
    button->setText(text);
    button->setIcon(QIcon(icon));
    // An empty text, as BtnFind has, leaves the icon alone.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setStyleSheet(QString("QToolButton { color: %1; border: none; padding: 2px 6px; }"
                                  "QToolButton:hover { background: #545863; }")
                              .arg(colour.name()));
    return button;
}

/// A bottom bar: a caption with its counter, then whatever the bar holds.
QWidget* CountBar(const QString& caption, QLabel* counter, std::initializer_list<QWidget*> more)
{
    auto* bar = new QWidget;
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("background: #727982;");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(Caption(caption, Yellow));
    // The label belongs to the caller, which has already given it to its grid's ShowCounterIn;
    // here it gets just its look and its place.
    counter->setStyleSheet("color: white;");
    counter->setAlignment(Qt::AlignCenter);
    counter->setMinimumWidth(60);
    layout->addWidget(counter);
    layout->addWidget(Caption("รายการ", Yellow));
    // The stretch pushes the widgets that follow to the bar's right end.
    layout->addStretch();
    for (QWidget* widget : more)
        layout->addWidget(widget);
    return bar;
}

} // namespace

SystemUserFrame::SystemUserFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), QueryUser(Dm().Db(), "QueryUser"), QueryPermit(Dm().Db(), "QueryPermit"),
      QueryBModule(Dm().Db(), "QueryBModule"), QueryBPermit(Dm().Db(), "QueryBPermit"),
      QueryBPerson(Dm().Db(), "QueryBPerson")
{
    setObjectName("FrameSystemUser");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#SystemUserFrame { background: #44484F; } QLabel { color: white; }");

    QueryUser.SetSql("SELECT * FROM SysMUser ORDER BY UserLogin COLLATE Thai");
    QueryPermit.SetSql("SELECT * FROM SysTUserPermit WHERE UserID = :UserID ORDER BY ModuleID");
    // The :UserID of the query is filled from the current user's row, so moving in the user grid
    // changes the rights shown.
    QueryPermit.SetMaster(&QueryUser, {"UserID"});
    QueryBModule.SetSql("SELECT * FROM SysBModule ORDER BY ModuleID");
    QueryBPermit.SetSql("SELECT * FROM SysBPermit ORDER BY PermitID");
    QueryBPerson.SetSql("SELECT PersonCode, FirstName, LastName, PersonID FROM ComMPerson WHERE PersonTypeID = 1 "
                        "ORDER BY PersonCode COLLATE Thai");
    for (DataSet* list : {&QueryBModule, &QueryBPermit, &QueryBPerson})
        list->SetReadOnly(true);
    // Modules_ and Levels_ are shared pointers because they are handed on to the columns of the
    // rights grid.
    Modules_ = std::make_shared<LookupList>(QueryBModule, "ModuleID", "ModuleName");
    Levels_ = std::make_shared<LookupList>(QueryBPermit, "PermitID", "PermitName");
    // Three lists over one query, keyed alike by PersonID: the code serves the teacher box, the
    // two names serve the labels beside it.
    Teachers_ = std::make_unique<LookupList>(QueryBPerson, "PersonID", "PersonCode");
    FirstNames_ = std::make_unique<LookupList>(QueryBPerson, "PersonID", "FirstName");
    LastNames_ = std::make_unique<LookupList>(QueryBPerson, "PersonID", "LastName");

    // Hooked to the post itself and not to AskSave, so the typed password reaches the row by
    // whichever way the row is posted.
    QueryUser.BeforePost += [this](DataSet& users) {
        StorePassword(users);
        Dm().Stamp(users);
    };
    QueryPermit.BeforePost += [](DataSet& permits) { Dm().Stamp(permits); };
    // A user and the right being typed for it are stored together.
    QueryUser.PostWith({&QueryPermit});
    // A mere change of state is passed over, and a changed value counts only in PersonID, the one
    // field ShowUser reads. Typing in UserName, for example, does not renew the names; a change of
    // any other kind does.
    QueryUser.Changed.Add(this, [this](const DataChange& change) {
        if (change.What != DataChange::State && (change.What != DataChange::Value || change.Field == "PersonID"))
            ShowUser();
    });
    // Without this the typed password would still be in the box at the next post of this row, and
    // be hashed again.
    QueryUser.AfterPost += [this](DataSet&) { EditPassword->setText(Unchanged); };
    QueryUser.AfterCancel += [this](DataSet&) { EditPassword->setText(Unchanged); };
    // The box is reset here directly, because ShowUser leaves it alone while a row is being
    // edited.
    QueryUser.AfterInsert += [this](DataSet&) {
        EditPassword->setText(Unchanged);
        DBEUserLogin->setFocus();
    };

    Body_ = new QWidget(this);
    auto* halves = new QHBoxLayout(Body_);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(6);
    // The two numbers are stretch factors: where the least widths allow, 1568 pixels to share give
    // the left half 758 and the right half 810.
    halves->addWidget(MakeLeft(), 379);
    halves->addWidget(MakeRight(), 405);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip("PanelTop", 10));
    layout->addWidget(Body_, 1);
    layout->addWidget(Strip("PanelBottom", 7));

    QWidget* previous = nullptr;
    for (const char* name : {"DBEUserLogin", "EditPassword", "DBEUserName", "DBEUserDescription", "DBEPersonID"}) {
        // The names must match those given in MakeRight, as findChild returns null for an unknown
        // one. The search comes after the layouts are filled, since it finds a box only once the
        // box hangs below this frame.
        QWidget* box = findChild<QWidget*>(name);
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
}

// The data sets and lookup lists are members, and members are destroyed before the QWidget base
// deletes the children that use them.
SystemUserFrame::~SystemUserFrame()
{
    // The grids and boxes hold on to the data sets; they go first.
    delete Body_;
}

QWidget* SystemUserFrame::MakeLeft()
{
    auto* left = Named(new QWidget, "PanelMainLeft");
    GridUser = Named(
        new Grid(QueryUser,
                 {{"UserLogin", "ล๊อกอิน", 66}, {"UserName", "ชื่อผู้ใช้งาน", 135}, {"UserDescription", "รายละเอียด", 136}}),
        "GridUser");
    // Rows are edited in the boxes on the right; the grid picks them, several at a time for a grant.
    GridUser->SetReadOnly(true);
    GridUser->SetAppending(false);
    GridUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUser->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabeRecordCoun = Named(new QLabel("0/0"), "LabeRecordCoun");
    GridUser->ShowCounterIn(LabeRecordCoun);
    BtnDup = FlatButton("BtnDup", "กำหนดสิทธ์ให้กับผู้ใช้ที่เลือก", ":/icons/navigator-post.svg", Green);
    OnSignal(BtnDup, &QToolButton::clicked, this, [this] { Grant(); });
    // Its caption stays whole: the counter's bar gives up its gap first.
    BtnDup->ensurePolished();
    // The size hint is read after polishing so that it counts the padding from the button's style
    // sheet.
    BtnDup->setMinimumWidth(BtnDup->sizeHint().width());

    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GridUser, 1);
    layout->addWidget(CountBar("จำนวนผู้ใช้", LabeRecordCoun, {BtnDup}));
    return left;
}

QWidget* SystemUserFrame::MakeRight()
{
    auto* right = Named(new QWidget, "PanelMainRight");
    auto* login = Named(new TextBox(&QueryUser, "UserLogin"), "DBEUserLogin");
    DBEUserLogin = login;
    EditPassword = Named(new PasswordEdit(QueryUser, ReadOnly_), "EditPassword");
    EditPassword->setText(Unchanged);
    auto* name = Named(new TextBox(&QueryUser, "UserName"), "DBEUserName");
    auto* description = Named(new TextBox(&QueryUser, "UserDescription"), "DBEUserDescription");
    // The box shows the teacher's code, but what it edits in the user's row is PersonID.
    auto* teacher = Named(new LookupBox(*Teachers_, &QueryUser, "PersonID"), "DBEPersonID");
    BtnFind = FlatButton("BtnFind", {}, ":/art/find.svg", Blue);
    OnSignal(BtnFind, &QToolButton::clicked, this, [this] { FindTeacher(); });
    DBTFirstName = Caption({}, Blue, "DBTFirstName");
    DBTLastName = Caption({}, Blue, "DBTLastName");
    // The teacher's names as they are stored.
    for (QLabel* name : {DBTFirstName, DBTLastName})
        name->setTextFormat(Qt::PlainText);
    login->setFixedWidth(121);
    EditPassword->setFixedWidth(121);
    // The teacher's code shows whole, 13 digits at most.
    HoldText(teacher, PersonCodeSample());
    // With the greatest width equal to the least, the box cannot grow, and the row's spare width
    // goes to the two names.
    teacher->setMaximumWidth(teacher->minimumWidth());

    auto* fields = new QFormLayout;
    fields->setContentsMargins(8, 8, 8, 4);
    // The widest caption, the teacher's, would otherwise touch its box.
    fields->setHorizontalSpacing(8);
    fields->addRow("ล็อกอิน", login);
    fields->addRow("รหัสผ่าน", EditPassword);
    fields->addRow("ชื่อผู้ใช้งาน", name);
    fields->addRow("รายละเอียด", description);
    auto* teacherRow = new QHBoxLayout;
    teacherRow->addWidget(teacher);
    teacherRow->addWidget(BtnFind);
    teacherRow->addWidget(DBTFirstName, 1);
    teacherRow->addWidget(DBTLastName, 1);
    fields->addRow(Caption("อาจารย์ผู้สอน", Yellow), teacherRow);

    // This button serves as a heading: it is held checked and disabled, and no click is connected.
    auto* tab = FlatButton("BtnTab1", "สิทธิ์การใช้งาน", ":/art/login.svg", Yellow);
    tab->setCheckable(true);
    tab->setChecked(true);
    tab->setEnabled(false);
    // The rows hold the numbers ModuleID and PermitID; the lookup lists turn them into names in
    // the cells.
    GridPermit =
        // Both columns within the right half of the office's window.
        Named(new Grid(QueryPermit, {{"ModuleID", "หน้าจอการใช้งาน", 270, ColumnKind::Lookup, {}, false, Modules_},
                                     {"PermitID", "สิทธิ์", 109, ColumnKind::Lookup, {}, false, Levels_}}),
              "GridPermit");
    DBNavigator = Named(new Navigator, "DBNavigator");
    // This navigator works on the rights of the current user, not on the users.
    DBNavigator->SetData(&QueryPermit);
    LabePermitCoun = Named(new QLabel("0/0"), "LabePermitCoun");
    GridPermit->ShowCounterIn(LabePermitCoun);

    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(fields);
    layout->addWidget(tab, 0, Qt::AlignLeft);
    layout->addWidget(GridPermit, 1);
    layout->addWidget(CountBar("จำนวนสิทธิ์", LabePermitCoun, {DBNavigator}));
    return right;
}

void SystemUserFrame::MakeReadOnly()
{
    // The password box sees this flag through its reference, and FindTeacher and Grant test it
    // before they act.
    ReadOnly_ = true;
    QueryUser.SetReadOnly(true);
    QueryPermit.SetReadOnly(true);
    GridPermit->SetReadOnly(true);
    // This box is not bound to QueryUser, so the data set's read-only state does not reach it.
    EditPassword->setReadOnly(true);
    BtnDup->setEnabled(false);
    BtnFind->setEnabled(false);
}

void SystemUserFrame::OpenData()
{
    // The order matters: the teachers are open before a user's names are looked up, and the users
    // before the rights, whose query takes its UserID from them.
    for (DataSet* data : {&QueryBPerson, &QueryBPermit, &QueryUser, &QueryPermit})
        if (!data->IsOpen())
            data->Open();
    // The modules are read afresh at each call, while the sets above stay open as they are.
    QueryBModule.Close();
    QueryBModule.Open();
    ShowUser();
    DBEUserLogin->setFocus();
}

void SystemUserFrame::ShowUser()
{
    // Choosing another teacher during an edit also leads here, and must not wipe a password
    // already typed.
    if (!QueryUser.IsEditing())
        EditPassword->setText(Unchanged);
    // A closed set has no row to read, so the names are then looked up for an empty value.
    const Value teacher = QueryUser.IsOpen() ? QueryUser["PersonID"] : Value();
    DBTFirstName->setText(FirstNames_->NameOf(teacher));
    DBTLastName->setText(LastNames_->NameOf(teacher));
}

void SystemUserFrame::StorePassword(DataSet& users)
{
    const QString typed = EditPassword->text();
    // An empty box, or one still showing Unchanged, leaves UserPassword as it is; clearing the box
    // therefore does not clear the password.
    if (!typed.isEmpty() && typed != Unchanged)
        users.Set("UserPassword", PasswordHash(typed));
}

void SystemUserFrame::FindTeacher()
{
    if (ReadOnly_ || !QueryUser.IsOpen())
        return;
    const int person = FindTeacherID(this);
    // Nothing was chosen. The row is put in edit only after this point, so an abandoned search
    // leaves it untouched.
    if (person == -1)
        return;
    if (!QueryUser.IsEditing())
        QueryUser.Edit();
    // The labels need no call here: the Changed hook answers to PersonID and shows the new names.
    QueryUser.Set("PersonID", person);
}

void SystemUserFrame::FindData()
{
    const int user = FindUserID(this);
    // The message appears only when a user was chosen but is not among the rows held here; -1 ends
    // the search silently.
    if (user != -1 && !QueryUser.Locate({{"UserID", user}}))
        FormDialogDataNotFound::Show(this);
}

void SystemUserFrame::Grant()
{
    if (ReadOnly_)
        return;
    FormDialogSelectModule dialog(this);
    // The dialog is given the grid itself, with its selected rows. Its result is not looked at:
    // the rights are read again however it ends.
    dialog.Execute(*GridUser);
    QueryPermit.Refresh();
}

void SystemUserFrame::AskSave()
{
    if (!QueryUser.IsEditing() && !QueryPermit.IsEditing())
        return;
    FormDialogSaveData question(this);
    if (!question.Execute()) {
        // Cancelling the user also brings the password box back to Unchanged, through AfterCancel.
        QueryUser.Cancel();
        QueryPermit.Cancel();
        return;
    }
    // The user and its right are stored together or not at all; a refused change stays on the screen to be
    // mended, rather than being lost with it.
    if (!Guard(this, [this] { DataSet::PostWhole({&QueryUser, &QueryPermit}); }))
        throw Abort();
}

Frame* NewUserScreen(Shell& shell, QWidget* owner)
{
    return new SystemUserFrame(shell, owner);
}

} // namespace pelorin
