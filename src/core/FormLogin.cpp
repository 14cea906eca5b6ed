#include "core/FormLogin.h"

#include "core/DataModule.h"
#include "core/Passwords.h"
#include "core/frames/DialogLook.h"
#include "core/frames/FormMasterDialog.h"
#include "core/frames/SharedDialogs.h"
#include "core/start/FolderHold.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace pelorin {

FormLogin::FormLogin(DataModule& dm, QWidget* parent) : QDialog(parent), Dm_(dm)
{
    setObjectName("FormLogin");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Pelorin");
    setFont(UiFont());
    setStyleSheet(QString(R"(
        QDialog#FormLogin { background: white; border: 1px solid %1; }
        QLabel { color: %2; }
        QLabel#LabelError { color: #D02020; }
        QLineEdit { border: 1px solid #B8BEC6; padding: 3px 5px; }
        QLineEdit:focus { border-color: %1; }
        QPushButton { color: white; background: %1; border: none; border-radius: 3px; padding: 5px 18px; }
        QPushButton:hover, QPushButton:pressed, QPushButton:focus { background: %3; color: %1; })")
                      .arg(Colours::Background.name(), Colours::Grey.name(), Colours::Caption.name()));
    MakeDragHandle(this);

    auto* picture = new QLabel;
    picture->setObjectName("ImgBackground");
    picture->setPixmap(ArtPixmap("login", {84, 84}));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    EditLogin_ = new QLineEdit;
    EditLogin_->setObjectName("EditLogin");
    EditPassword_ = new QLineEdit;
    EditPassword_->setObjectName("EditPassword");
    EditPassword_->setEchoMode(QLineEdit::Password);
    auto* btnOk = CommandButton(new QPushButton("ตกลง"));
    btnOk->setObjectName("BtnOk");
    auto* btnCancel = new QPushButton("ยกเลิก");
    btnCancel->setObjectName("BtnCancel");
    for (QPushButton* button : {btnOk, btnCancel})
        button->setAutoDefault(false);
    LabelError_ = new QLabel;
    LabelError_->setObjectName("LabelError");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel("ล็อกอิน"), 0, 0);
    grid->addWidget(EditLogin_, 0, 1);
    grid->addWidget(btnOk, 0, 2);
    grid->addWidget(new QLabel("รหัสผ่าน"), 1, 0);
    grid->addWidget(EditPassword_, 1, 1);
    grid->addWidget(btnCancel, 1, 2);
    grid->addWidget(LabelError_, 2, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnStretch(1, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 16, 18, 12);
    row->setSpacing(18);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    row->addLayout(grid, 1);
    LabelError_->setMinimumHeight(LabelError_->fontMetrics().height() + 4);
    // The grid would take Tab from the login to its button beside it; the password comes next.
    setTabOrder(EditLogin_, EditPassword_);
    setTabOrder(EditPassword_, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(EditLogin_, &QLineEdit::returnPressed, EditPassword_, qOverload<>(&QWidget::setFocus));
    connect(EditPassword_, &QLineEdit::returnPressed, this, [this] { Guard(this, [this] { CheckLogin(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Guard(this, [this] { CheckLogin(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FormLogin::keyPressEvent(QKeyEvent* event)
{
    if (!PressByEnter(*this, *event, nullptr))
        QDialog::keyPressEvent(event);
}

int FormLogin::Run()
{
    ResultUserID_ = -1;
    LabelError_->clear();
    EditLogin_->setFocus();
    // This start waited for another copy's upgrade, and that copy's login opens in the middle of the screen: this one
    // stands apart, where the user watched the wait, and above that copy's windows, which would cover it once that
    // copy signs in. A desktop that keeps no window above the others has it raised again until it is answered.
    QTimer keepInSight;
    if (const std::optional<QRect> place = TakeWaitNoticePlace()) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        move(Apart(place->topLeft()));
        keepInSight.setInterval(500);
        connect(&keepInSight, &QTimer::timeout, this, [this] {
            // Lowered first: the platform raises only a window that it takes to be below another of its own. Not
            // while a dialog of its own stands over it: that would be hidden under the login it waits on.
            if (isVisible() && windowHandle() && QApplication::activeModalWidget() == this) {
                windowHandle()->lower();
                raise();
                // Sent now: the platform may hold the requests until it next paints.
                QGuiApplication::sync();
            }
        });
        keepInSight.start();
    }
    exec();
    return ResultUserID_;
}

QPoint FormLogin::Apart(QPoint place)
{
    // The other copy's login is this one's twin, in the middle of the same screen: this one keeps clear of it, below
    // it or else above it, where a small screen has no room beside it.
    adjustSize();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    const QRect room = screen->availableGeometry();
    const QRect middle = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), room);
    // Qt puts a dialog up to some 40 pixels above the middle and 10 to its left, where it guesses the frames of the
    // windows.
    constexpr int Gap = 48;
    if (!QRect(place, size()).intersects(middle.adjusted(-16, -Gap, 16, Gap)))
        return place;
    if (middle.bottom() + Gap + height() <= room.bottom())
        return {place.x(), middle.bottom() + Gap};
    if (middle.top() - Gap - height() >= room.top())
        return {place.x(), middle.top() - Gap - height()};
    return place;
}

void FormLogin::CheckLogin()
{
    const int userId = CheckCredentials(Dm_, EditLogin_->text(), EditPassword_->text());
    if (userId == -1) {
        LabelError_->setText(Refused);
        return;
    }
    ResultUserID_ = userId;
    accept();
}

namespace {

/// Writes the password anew in the program's form, in place of an old digest or a weaker hash.
void UpgradePassword(DataModule& dm, int userId, const QString& stored, const QString& password)
{
    // Only the value that was checked is replaced, and the row keeps its stamp: this is no edit of the user. A
    // database that cannot be written keeps the old form, which still signs the user in.
    try {
        dm.Db().Execute("UPDATE SysMUser SET UserPassword = :New WHERE UserID = :UserID AND UserPassword = :Old",
                        {{"New", PasswordHash(password)}, {"UserID", userId}, {"Old", stored}});
    } catch (const Error& error) {
        qWarning().noquote() << "Pelorin: รหัสผ่านของผู้ใช้ยังเก็บแบบเดิม เพราะบันทึกแบบใหม่ไม่ได้:" << error.Message();
    }
}

} // namespace

int CheckCredentials(DataModule& dm, const QString& login, const QString& password)
{
    // Logins are matched without regard to letter case, alike on both engines; of two that match, the older user.
    const Record user = dm.Db().First("SELECT UserPassword, UserID FROM SysMUser WHERE LOWER(UserLogin) = "
                                      "LOWER(:UserLogin) ORDER BY UserID",
                                      {{"UserLogin", login}});
    const QString stored = user.IsBlank() ? QString() : user["UserPassword"].AsString();
    if (!PasswordMatches(stored, password))
        return -1;
    const int userId = user["UserID"].AsInt();
    if (PasswordNeedsUpgrade(stored))
        UpgradePassword(dm, userId, stored, password);
    dm.State.UserLogin = login;
    dm.State.UserPassword = OldPasswordDigest(password);
    return userId;
}

} // namespace pelorin
