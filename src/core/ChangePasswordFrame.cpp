/*
 * Lets the signed-in user replace his password by typing a new one twice, and stores its digest in
 * his row of SysMUser. The button leads to BtnChangeClick, which checks the two boxes, runs the
 * update and reports the outcome through Say in one label below them. An event filter on both
 * boxes clears that label at the next key, so a result does not linger beside new typing.
 */
#include "core/ChangePasswordFrame.h"

#include "core/DataModule.h"
#include "core/Passwords.h"
#include "core/SystemLook.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const QColor Blue{0xA4, 0xD1, 0xFF};

// Hides what is typed. The box has no parent until the constructor's grid takes it in.
QLineEdit* PasswordBox(const char* name)
{
    auto* box = Named(new QLineEdit, name);
    box->setEchoMode(QLineEdit::Password);
    box->setFixedWidth(121);
    return box;
}

} // namespace

ChangePasswordFrame::ChangePasswordFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), EditPassword1(PasswordBox("EditPassword1")), EditPassword2(PasswordBox("EditPassword2")),
      LabelMessage(Caption({}, {0xFF, 0x80, 0x80}, "LabelMessage"))
{
    setObjectName("FrameSystemChangePassword");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#ChangePasswordFrame { background: #44484F; } QLabel { color: white; }"
                  "#Shape1 { border: 1px solid #FFCD4A; }");
    // The filter sees keys before the boxes do, which eventFilter relies on to take Enter for
    // itself.
    EditPassword1->installEventFilter(this);
    EditPassword2->installEventFilter(this);

    auto* button = CommandButton(Named(new QToolButton, "BtnChange"));
    button->setText("เปลี่ยนรหัสผ่าน");
    button->setIcon(QIcon(":/art/password.svg"));
    button->setIconSize({32, 32});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // At least 95 pixels, but wider when the caption needs it: a hint of 110 gives 110, a hint of
    // 80 gives 95. The text, icon and style are set earlier because the hint depends on them.
    button->setFixedSize(std::max(95, button->sizeHint().width()), 61);
    button->setStyleSheet("QToolButton { color: #A4D1FF; border: none; } QToolButton:hover { background: #545863; }");
    OnSignal(button, &QToolButton::clicked, this, [this] { BtnChangeClick(); });

    auto* box = Named(new QFrame, "Shape1");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 20, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->addWidget(Caption("รหัสผ่านใหม่", Qt::white), 0, 0);
    grid->addWidget(EditPassword1, 0, 1);
    grid->addWidget(Caption("พิมพ์รหัสใหม่ ซ้ำอีกครั้ง", Qt::white), 1, 0);
    grid->addWidget(EditPassword2, 1, 1);
    grid->addWidget(Caption("หมายเหตุ : ต้องพิมพ์ลงในช่องให้เหมือนกันทั้ง 2 ช่อง", Blue, "Label4"), 2, 0, 1, 2);
    grid->addWidget(LabelMessage, 3, 0, 1, 3);
    // Stands beside the first three rows; the empty column 2 takes up the spare width and pushes
    // it to the right edge.
    grid->addWidget(button, 0, 3, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(13, 12, 13, 0);
    layout->setSpacing(0);
    layout->addWidget(Caption("กำหนดรหัสผ่านใหม่", Blue, "Label1"));
    layout->addWidget(box);
    layout->addStretch();
}

void ChangePasswordFrame::ShowFrame(int)
{
    Fill(Host().ContentPanel());
    // The screen has no rows to step through, so the navigator is given no data.
    Host().SetNavigatorData(nullptr);
    EditPassword1->setFocus();
}

bool ChangePasswordFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        LabelMessage->clear();
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the first box moves on to the second and goes no further. In the second box it
        // is passed on like other keys.
        if (watched == EditPassword1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            EditPassword2->setFocus();
            return true;
        }
    }
    return Frame::eventFilter(watched, event);
}

// `done` chooses only the colour, green for success and red for anything else.
void ChangePasswordFrame::Say(const QString& text, bool done)
{
    LabelMessage->setText(text);
    LabelMessage->setStyleSheet(done ? "color: #BFFFBF;" : "color: #FF8080;");
}

void ChangePasswordFrame::BtnChangeClick()
{
    const QString password = EditPassword1->text();
    // Tested before the comparison, because two empty boxes are equal and would pass it. Nothing
    // is trimmed, so spaces count as part of a password.
    if (password.isEmpty())
        return Say(Empty, false);
    if (password != EditPassword2->text())
        return Say(Differ, false);
    // The number of rows updated. An update that matches no row raises no error, so this count
    // alone tells success from a missing user.
    int changed = 0;
    try {
        // The new digest only; the row keeps its stamp, as a user's own password is no edit of his record.
        changed = Dm().Db().Execute("UPDATE SysMUser SET UserPassword = :UserPassword WHERE UserID = :UserID",
                                    {{"UserPassword", PasswordHash(password)}, {"UserID", Dm().State.UserID}});
    } catch (const DatabaseError&) {
        // The user is told here, and the exception still goes on to the caller with its details.
        Say(Failed, false);
        throw;
    }
    // No row for the signed-in user (he was deleted meanwhile, or nobody signed in): nothing was changed.
    Say(changed > 0 ? Changed : NoUser, changed > 0);
}

Frame* NewChangePasswordScreen(Shell& shell, QWidget* owner)
{
    return new ChangePasswordFrame(shell, owner);
}

} // namespace pelorin
