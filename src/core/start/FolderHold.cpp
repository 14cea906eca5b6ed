#include "core/start/FolderHold.h"

#include "core/frames/NoticeFit.h"
#include "platform/base/Error.h"
#include "platform/base/WorkFolder.h"
#include "platform/base/Worker.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<xcb/xcb.h>) && defined(Q_OS_LINUX)
#define PELORIN_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString FolderOf(const FolderLock& lock)
{
    return Shown(QFileInfo(lock.Path()).absolutePath());
}

/// Said first where the database is another login's alone: this login cannot work in it, whatever becomes of the
/// hold. Empty otherwise.
QString AnotherLoginsDatabase(const QString& databaseFile)
{
#ifdef Q_OS_UNIX
    struct stat file {};
    const QByteArray path = QFile::encodeName(databaseFile);
    if (::stat(path.constData(), &file) != 0 || file.st_uid == ::geteuid() ||
        ::access(path.constData(), R_OK | W_OK) == 0)
        return {};
    const QString owner = FolderLock::OwnerOf(databaseFile);
    return QString("ฐานข้อมูล %1 อ่านและเขียนได้เฉพาะผู้ใช้ %2 ของเครื่องนี้ ผู้ใช้ %3 จึงใช้ฐานข้อมูลนี้ไม่ได้อยู่แล้ว "
                   "ให้เปิดโปรแกรมด้วยผู้ใช้ %2 หรือให้ผู้ดูแลเครื่องให้ผู้ใช้ %3 อ่านและเขียนแฟ้มนี้ได้\n")
        .arg(Shown(databaseFile), owner, FolderLock::ThisLogin());
#else
    Q_UNUSED(databaseFile);
    return {};
#endif
}

/// A hold left by a copy of this machine that has ended, which this login may not take over.
bool Stranded(const FolderLock& lock)
{
    return lock.HolderEnded() && !lock.CanTakeOver();
}

/// What stands in the way, as the notice and the error both begin.
QString Busy(const FolderLock& lock, const QString& databaseFile)
{
    if (Stranded(lock)) {
        const QString owner = lock.Owner();
        QString files = Shown(lock.Path());
        const QStringList left = WorkFoldersOwnedAs(QFileInfo(lock.Path()).absolutePath(), lock.Path());
        QStringList folders;
        for (const QString& folder : left)
            folders << Shown(folder);
        if (!folders.isEmpty())
            files += QString(" และโฟลเดอร์ทำงาน %1 ที่โปรแกรมนั้นทิ้งไว้").arg(folders.join(", "));
        return AnotherLoginsDatabase(databaseFile) +
               QString("โปรแกรมที่ผู้ใช้ %1 เปิดบน%2 ปิดไปแล้วโดยยังทำงานกับฐานข้อมูลในโฟลเดอร์ %3 ไม่เสร็จ และทิ้งแฟ้ม %4 ไว้ "
                       "แฟ้มนั้นเป็นของผู้ใช้ %1 ผู้ใช้ %5 จึงลบแทนไม่ได้ ให้ผู้ใช้ %1 หรือผู้ดูแลเครื่องลบแฟ้ม %6")
                   .arg(owner, lock.Holder(), FolderOf(lock), Shown(lock.Path()), FolderLock::ThisLogin(), files);
    }
    const QString holder = lock.Holder();
    return QString("โปรแกรมอีกชุดหนึ่ง%1 กำลังปรับปรุงฐานข้อมูลหรือนำฐานข้อมูลใหม่เข้าที่ในโฟลเดอร์ %2")
        .arg(holder.isEmpty() ? QString() : "บน" + holder, FolderOf(lock));
}

/// A hold left by a copy on another machine is the user's to remove, once that copy is closed.
QString Leftover(const FolderLock& lock)
{
    if (lock.HeldHere())
        return {};
    return QString(" ถ้าปิดโปรแกรมบนเครื่องนั้นไปแล้วโดยยังทำไม่เสร็จ ให้ลบแฟ้ม %1 แล้วลองอีกครั้ง").arg(Shown(lock.Path()));
}

FolderBusy Refused(const FolderLock& lock, const QString& databaseFile)
{
    if (Stranded(lock))
        return FolderBusy("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + Busy(lock, databaseFile) + " แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง");
    return FolderBusy("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + Busy(lock, databaseFile) +
                      " ให้รอจนโปรแกรมชุดนั้นทำเสร็จ แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง" + Leftover(lock));
}

std::unique_ptr<FolderLock> NewLock(const QString& databaseFile)
{
    return std::make_unique<FolderLock>(QFileInfo(databaseFile).absolutePath());
}

/// What a copy that waited for the hold on a folder is doing: waiting with its notice, or signing in after the wait.
enum class Stage { Waits, SignsIn };

/// The name of the local socket on which a copy that waits for the hold on `folder`, or signs in after such a wait,
/// is found by the other copies of this login on this machine: the stage, the login and the folder's canonical path,
/// so that two paths to one folder (a link, a relative path) meet. On Linux it lies in the abstract namespace: no file
/// is made for it, nobody can lay one in its place, and the system takes it away when the copy ends, however it ends.
QString WaitName(const QString& folder, Stage stage)
{
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(folder).absoluteFilePath();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex().left(32));
    const QString name = stage == Stage::Waits ? "pelorin-waits-" : "pelorin-signs-in-";
#ifdef Q_OS_UNIX
    return name + QString("%1-%2").arg(::geteuid()).arg(key);
#else
    return name + key;
#endif
}

template <typename Socket>
void InAbstractNamespace(Socket& socket)
{
#ifdef Q_OS_LINUX
    socket.setSocketOptions(Socket::AbstractNamespaceOption);
#else
    socket.setSocketOptions(Socket::UserAccessOption);
#endif
}

/// Whether the other end of a local socket runs as this login: a copy of another login neither passes for a waiting
/// copy nor moves this one's windows.
bool SameLogin(qintptr descriptor)
{
#ifdef Q_OS_LINUX
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#else
    Q_UNUSED(descriptor);
    return true;
#endif
}

/// The waiting copy's side: its socket while it waits, then the one of its login, which hears of the windows of the
/// copy it waited for, and the place where its notice stood.
class WaitPresence : public QObject {
public:
    explicit WaitPresence(const QString& folder) : Folder_(folder)
    {
        for (QLocalServer* server : {&Waits_, &SignsIn_}) {
            InAbstractNamespace(*server);
            connect(server, &QLocalServer::newConnection, this, [this, server] { Accept(*server); });
        }
        Listen();
    }

    /// Listens while it waits, unless it does already: a third copy of this login that waits for the same folder has
    /// the name until it ends, and this one takes it then.
    void Listen()
    {
        if (!Place_ && !Waits_.isListening())
            Waits_.listen(WaitName(Folder_, Stage::Waits));
    }

    /// The wait is over, its notice having stood at `place`: the copy signs in, and waits no more.
    void Waited(const QRect& place)
    {
        Place_ = place;
        Waits_.close();
        if (!SignsIn_.isListening())
            SignsIn_.listen(WaitName(Folder_, Stage::SignsIn));
    }

    const std::optional<QRect>& Place() const { return Place_; }
    std::vector<std::pair<QPointer<QObject>, std::function<void(const QRect&, WId)>>> Watchers;

private:
    void Accept(QLocalServer& server)
    {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (&server == &Waits_ || !SameLogin(socket->socketDescriptor())) {
                // Being there is all that a waiting copy says.
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(*socket); });
            Read(*socket);
        }
    }

    /// A line a window: "covers X Y WIDTH HEIGHT WINDOW", WINDOW the window system's number of it. Anything else,
    /// or longer, ends the connection.
    void Read(QLocalSocket& socket)
    {
        while (socket.canReadLine()) {
            const QStringList said = QString::fromLatin1(socket.readLine(80)).trimmed().split(' ');
            bool ok = said.size() == 6 && said[0] == "covers";
            int numbers[4] = {};
            for (int i = 0; ok && i < 4; ++i)
                numbers[i] = said[i + 1].toInt(&ok);
            const WId window = ok ? said[5].toULongLong(&ok) : 0;
            if (!ok || numbers[2] <= 0 || numbers[3] <= 0) {
                socket.abort();
                return;
            }
            const QRect covered(numbers[0], numbers[1], numbers[2], numbers[3]);
            std::erase_if(Watchers, [](const auto& watcher) { return watcher.first.isNull(); });
            for (const auto& watcher : std::vector(Watchers))
                if (watcher.first)
                    watcher.second(covered, window);
        }
        if (socket.bytesAvailable() > 80)
            socket.abort();
    }

    QString Folder_;
    std::optional<QRect> Place_;
    QLocalServer Waits_;
    QLocalServer SignsIn_;
};

std::unique_ptr<WaitPresence>& Presence()
{
    static std::unique_ptr<WaitPresence> presence;
    return presence;
}

/// A connection to the socket of a copy of this login that waits for the hold on `folder`, or signs in after its
/// wait; not connected when there is none.
std::unique_ptr<QLocalSocket> ToWaitingCopy(const QString& folder, Stage stage)
{
    auto socket = std::make_unique<QLocalSocket>();
    InAbstractNamespace(*socket);
    socket->connectToServer(WaitName(folder, stage));
    // A local socket connects at once, or is refused at once.
    if (!socket->waitForConnected(200) || !SameLogin(socket->socketDescriptor()))
        socket->abort();
    return socket;
}

} // namespace

FormDialogFolderBusy::FormDialogFolderBusy(FolderLock& lock, const QString& databaseFile, QWidget* parent)
    : FormMasterDialog(parent, "รอโปรแกรมอีกชุดหนึ่ง"), Lock_(lock), DatabaseFile_(databaseFile),
      LabelMsg_(Message({}, "LabelMsg")), LabelWaited_(Message({}, "LabelWaited"))
{
    setObjectName("FormDialogFolderBusy");
    // The other copy's question and progress come up over a window that waits: this one stays in sight. It only
    // waits: a key meant for the other copy's dialog neither comes to it nor stops the wait.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    // Found by the copy that holds the folder from now on: its upgrade then gives this one its part of the screen.
    if (!Presence())
        Presence() = std::make_unique<WaitPresence>(QFileInfo(lock.Path()).absolutePath());
    auto* texts = new QVBoxLayout;
    PictureRow("version", {72, 72})->addLayout(texts, 1);
    texts->addWidget(LabelMsg_);
    texts->addStretch(1);
    connect(AddButton("BtnStop", "หยุดรอ"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // How long it has waited, on the button's line: the notice stays as low as the waiter's part of a small screen.
    ButtonRow()->insertWidget(0, LabelWaited_);
    LabelWaited_->setWordWrap(false);
    SetDefaultButton(nullptr);
    Say();
    Waited_.start();
    Timer_.setInterval(250);
    connect(&Timer_, &QTimer::timeout, this, [this] { Try(); });
    Timer_.start();
    LabelWaited_->setText("รอมาแล้ว 0 วินาที");
}

FormDialogFolderBusy::~FormDialogFolderBusy()
{
    // Stopped, or the folder cannot be tried: this start goes no further, and waits no more.
    if (result() != Accepted)
        EndOfWait();
}

void FormDialogFolderBusy::showEvent(QShowEvent* event)
{
    FormMasterDialog::showEvent(event);
    // Enter and Space go nowhere until the user goes to หยุดรอ.
    setFocus(Qt::OtherFocusReason);
    Place();
}

int FormDialogFolderBusy::Wait()
{
    // Not modal: the window system is asked to give every modal dialog the keyboard as it opens, and the keyboard is
    // the other copy's question's, whose default button keeps its look. Before its login this copy has no window of
    // its own that the notice would have to keep from the user.
    setWindowModality(Qt::NonModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return result();
}

void FormDialogFolderBusy::Place()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The other copy's upgrade takes the rest of the screen once it sees that this one waits: this one keeps to the
    // waiter's part, at its top, as high as its text needs.
    const SharedScreen share = ShareScreen(screen);
    adjustSize();
    const QRect room = share.Waiter;
    const int x = share.Stacked ? room.left() + std::max(0, (room.width() - width()) / 2) : room.left();
    move(x, std::max(screen->availableGeometry().top(),
                     std::min(room.top(), screen->availableGeometry().bottom() - height())));
}

void FormDialogFolderBusy::done(int result)
{
    // Where the user watched the wait: what this start shows next, its login, takes the same place.
    if (result == Accepted && Presence())
        Presence()->Waited(frameGeometry());
    FormMasterDialog::done(result);
}

void FormDialogFolderBusy::Say()
{
    // The holder may change meanwhile: a third copy takes the folder, or the one waited on ends.
    const QString said = Stranded(Lock_) ? Busy(Lock_, DatabaseFile_) + "\nโปรแกรมนี้จะทำงานต่อเองเมื่อลบแฟ้มนั้นแล้ว"
                                         : Busy(Lock_, DatabaseFile_) +
                                               "\nโปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ แล้วจึงทำงานต่อ" + Leftover(Lock_);
    if (said == Said_)
        return;
    Said_ = said;
    // The label takes the waiter's part of the screen less the notice's picture, margins and edges.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int beside = screen ? screen->availableGeometry().width() - ShareScreen(screen).Waiter.width() + 130 : 130;
    FitNotice(*LabelMsg_, said, {.Narrowest = 420, .Widest = 640, .Beside = beside},
              {QFileInfo(Lock_.Path()).absolutePath(), Lock_.Path(), DatabaseFile_});
    if (isVisible())
        Place();
}

void FormDialogFolderBusy::Try()
{
    bool locked = false;
    try {
        locked = Lock_.TryLock();
    } catch (const Error& error) {
        // The folder cannot be written any more: the wait ends, and the caller says why.
        Timer_.stop();
        Failure = error.Message();
        reject();
        return;
    }
    if (locked) {
        Timer_.stop();
        accept();
        return;
    }
    Say();
    LabelWaited_->setText(QString("รอมาแล้ว %1 วินาที").arg(Waited_.elapsed() / 1000));
    if (Presence())
        Presence()->Listen();
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, QWidget* parent)
{
    auto lock = NewLock(databaseFile);
    if (lock->TryLock())
        return lock;
    FormDialogFolderBusy notice(*lock, databaseFile, parent);
    if (notice.Wait() == QDialog::Accepted && lock->IsLocked())
        return lock;
    if (!notice.Failure.isEmpty())
        throw Error(notice.Failure);
    throw Refused(*lock, databaseFile);
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, std::chrono::milliseconds wait)
{
    auto lock = NewLock(databaseFile);
    if (lock->TryLock())
        return lock;
    // The library's wait, away from the windows, which keep painting meanwhile when this is asked on their thread.
    bool held = false;
    RunOffWindows([&] { held = !Stranded(*lock) && lock->TryLock(wait); });
    if (!held)
        throw Refused(*lock, databaseFile);
    return lock;
}

bool CopyWaits(const QString& databaseFile)
{
    return ToWaitingCopy(QFileInfo(databaseFile).absolutePath(), Stage::Waits)->isOpen();
}

namespace {

/// Says the place of a window of this copy to a copy that waited, as it comes up over the screen: a moment after its
/// showing, its activation, its move or its new size, so that a run of them is said once.
class CoverTeller : public QObject {
public:
    CoverTeller(QWidget& window, const QString& databaseFile)
        : QObject(&window), Window_(window), Folder_(QFileInfo(databaseFile).absolutePath())
    {
        Later_.setSingleShot(true);
        Later_.setInterval(100);
        connect(&Later_, &QTimer::timeout, this, [this] { Tell(); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: Later_.start(); break;
        default: break;
        }
        return false;
    }

private:
    void Tell()
    {
        // A dialog of this copy over the window stays over the other copy's login: the login comes up only over the
        // window itself, and before the dialogs that this copy opens after it.
        if (!Window_.isVisible() || Window_.isMinimized() || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget())
            return;
        const std::unique_ptr<QLocalSocket> socket = ToWaitingCopy(Folder_, Stage::SignsIn);
        if (!socket->isOpen())
            return;
        const QRect place = Window_.frameGeometry();
        socket->write(QString("covers %1 %2 %3 %4 %5\n")
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height())
                          .arg(Window_.winId())
                          .toLatin1());
        socket->waitForBytesWritten(200);
        socket->disconnectFromServer();
    }

    QWidget& Window_;
    QString Folder_;
    QTimer Later_;
};

} // namespace

void LetWaitingCopiesStandOver(QWidget& window, const QString& databaseFile)
{
    new CoverTeller(window, databaseFile);
}

std::optional<QRect> WaitNoticePlace()
{
    return Presence() ? Presence()->Place() : std::nullopt;
}

bool StandWhereTheWaitStood(QWidget& dialog)
{
    const std::optional<QRect> place = WaitNoticePlace();
    if (!place)
        return false;
    // Its size as it opens: the one given it, else the one its contents ask for.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(place->center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect room = screen->availableGeometry();
    const SharedScreen share = ShareScreen(screen);
    const QSize size = dialog.size();
    QPoint at = place->topLeft();
    // The other copy's upgrade keeps its part while it shows its end: a dialog that the waiter's part can hold stays
    // out of it, wherever the notice was seen last.
    if (QRect(at, size).intersects(share.Holder) && size.height() <= share.Waiter.height() &&
        size.width() <= share.Waiter.width())
        at = share.Waiter.topLeft();
    // The other copy's dialogs open in the middle of the same screen: this one keeps clear of them, below them or
    // else above them. Qt puts a dialog up to some 40 pixels above the middle and 10 to its left, where it guesses
    // the frames of the windows.
    constexpr int Gap = 48;
    const QRect middle = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room);
    if (QRect(at, size).intersects(middle.adjusted(-16, -Gap, 16, Gap))) {
        if (middle.bottom() + Gap + size.height() <= room.bottom())
            at.setY(middle.bottom() + Gap);
        else if (middle.top() - Gap - size.height() >= room.top())
            at.setY(middle.top() - Gap - size.height());
        else
            // No room clear of the middle: it stands lower and further right than the other copy's, each with its
            // title and its edge in sight.
            at = middle.topLeft() + QPoint(Gap, Gap);
    }
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1)));
    dialog.move(at);
    return true;
}

void OnWaitedCopysWindow(QObject* receiver, std::function<void(const QRect& covered, WId window)> covered)
{
    if (Presence())
        Presence()->Watchers.emplace_back(receiver, std::move(covered));
}

namespace {

#ifdef PELORIN_XCB
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// Whether a window manager of the desktop stacks the windows, as it says on the root window.
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, false, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

/// Asks the window manager, as a pager asks, to do `type` with `window`: the message of the desktop's conventions,
/// sent to the root window with its data words.
void AskWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, const char* type,
                      std::array<uint32_t, 4> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}
#endif

} // namespace

void StandJustAbove(QWidget& window, WId below)
{
#ifdef PELORIN_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && below && window.windowHandle()) {
        xcb_connection_t* connection = x11->connection();
        const auto self = static_cast<xcb_window_t>(window.winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (WindowManagerRuns(connection, root)) {
            // The window manager keeps a window that is not the active one from raising itself, and may keep a window
            // as large as the screen in a layer above every other: `window` becomes a dialog of the other window,
            // which the window manager keeps above it, in its layer, and under the dialogs that it opens after. It is
            // then asked, as a pager asks, for its place just above the other window.
            const auto parent = static_cast<xcb_window_t>(below);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                                1, &parent);
            // A modal dialog of a window takes that window's keyboard: this one is modal to its own program only.
            AskWindowManager(connection, root, self, "_NET_WM_STATE",
                             {0, Atom(connection, "_NET_WM_STATE_MODAL"), 0, 2});
            AskWindowManager(connection, root, self, "_NET_RESTACK_WINDOW",
                             {2, static_cast<uint32_t>(below), XCB_STACK_MODE_ABOVE, 0});
        } else {
            const uint32_t values[] = {static_cast<uint32_t>(below), XCB_STACK_MODE_ABOVE};
            xcb_configure_window(connection, self, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        }
        xcb_flush(connection);
        return;
    }
#endif
    Q_UNUSED(below);
    window.raise();
}

void EndOfWait()
{
    Presence().reset();
}

void RemoveEndedHold(const QString& databaseFile)
{
    FolderLock lock(QFileInfo(databaseFile).absolutePath());
    if (lock.RemoveEnded())
        std::fprintf(stderr, "Pelorin: %s\n",
                     qPrintable(QString("ลบแฟ้ม %1 ที่โปรแกรมซึ่งปิดไปแล้วโดยยังทำงานไม่เสร็จทิ้งไว้").arg(Shown(lock.Path()))));
}

} // namespace pelorin
