#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"
#include "support/Printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pelorin {
namespace {

using namespace std::chrono_literals;
using Kind = WebServiceError::Kind;
using testing::HasSubstr;

/// A name server on loopback that reads every query and answers none, as a school's that drops them does. The
/// resolver's file names no port, so it listens on port 53 of an address of the loopback range of its own.
class SilentNameServer {
public:
    SilentNameServer()
    {
        Socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (Socket_ < 0 || pipe2(Wake_, O_CLOEXEC) != 0)
            return;
        for (int tries = 0; tries < 20 && Address_.isEmpty(); ++tries) {
            const quint32 host = QRandomGenerator::global()->bounded(1u << 16);
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(53), .sin_addr = {}, .sin_zero = {}};
            address.sin_addr.s_addr = htonl((127u << 24) | (83u << 16) | host);
            if (bind(Socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                Address_ = QString("127.83.%1.%2").arg(host >> 8).arg(host & 0xFF);
        }
        if (!Address_.isEmpty())
            Reader_ = std::thread([this] { Read(); });
    }
    ~SilentNameServer()
    {
        if (Reader_.joinable()) {
            (void)!write(Wake_[1], "x", 1);
            Reader_.join();
        }
        for (int fd : {Socket_, Wake_[0], Wake_[1]})
            if (fd >= 0)
                close(fd);
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    /// Empty when no address could be had: port 53 wants root.
    QString Address() const { return Address_; }
    int Queries() const { return Queries_.load(); }

private:
    void Read()
    {
        for (;;) {
            pollfd waits[] = {{Socket_, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
            if (poll(waits, 2, -1) < 0 || waits[1].revents)
                return;
            char query[512];
            if (recv(Socket_, query, sizeof query, 0) > 12)
                ++Queries_;
        }
    }

    int Socket_ = -1;
    int Wake_[2] = {-1, -1};
    QString Address_;
    std::atomic<int> Queries_ = 0;
    std::thread Reader_;
};

/// Runs `work` on a thread whose resolver asks `nameServer` alone, waiting 30 seconds for an answer: the thread
/// has a namespace of mounts of its own, in which the system's resolver file is one of the test's. What curl
/// starts from the thread shares it. False, with nothing run, where the system lets no namespace be made.
bool WithResolver(const QString& nameServer, const std::function<void()>& work, QString& refused)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("resolv.conf"));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QString("nameserver %1\noptions timeout:30 attempts:1\n").arg(nameServer).toUtf8()) < 0) {
        refused = "the resolver's file could not be written";
        return false;
    }
    file.close();
    bool ran = false;
    std::thread thread([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(QFile::encodeName(file.fileName()).constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
            refused = QString("no namespace of mounts: %1").arg(strerror(errno));
            return;
        }
        ran = true;
        work();
    });
    thread.join();
    return ran;
}

const QString Service = "http://person.office.pelorin-school.example/soap/IVerifyUser";

WebServiceError Failure(SoapOptions options)
{
    try {
        VerifyUserClient(Service, std::move(options)).VerifyUser("somchai", "9f86d081");
    } catch (const WebServiceError& error) {
        return error;
    }
    return WebServiceError(Kind::Reply, "no error");
}

// A name server that never answers holds the system's resolver for its 30 seconds. The call is not held with it:
// a stop ends it at once, and a time-out ends it at its time, saying what it waited for and how long.
TEST(SilentResolver, NeitherTheStopNorTheTimeOutWaitsForIt)
{
    SilentNameServer server;
    if (server.Address().isEmpty())
        GTEST_SKIP() << "a name server on port 53 of loopback needs root";
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);

    // Pressed from another thread once the call says it waits: the name is asked and unanswered by then.
    std::optional<WebServiceError> stopped;
    qint64 afterPress = -1;
    // Ended by its whole time or by the connection's, whichever is shorter.
    struct TimeOut {
        std::chrono::milliseconds Whole, Connect;
        std::optional<WebServiceError> Got;
        qint64 Took = -1;
    };
    TimeOut timeOuts[] = {{60s, 2s}, {2s, 60s}};
    QString refused;
    const bool ran = WithResolver(
        server.Address(),
        [&] {
            CallStop stop;
            QSemaphore waiting;
            QElapsedTimer clock;
            std::thread presser([&] {
                waiting.acquire();
                clock.start();
                stop.Press();
            });
            stopped = Failure({.Timeout = 60s,
                               .ConnectTimeout = 60s,
                               .Stop = &stop,
                               .Waiting = [&waiting](std::chrono::milliseconds) { waiting.release(); }});
            afterPress = clock.elapsed();
            presser.join();

            for (TimeOut& each : timeOuts) {
                QElapsedTimer took;
                took.start();
                each.Got = Failure({.Timeout = each.Whole, .ConnectTimeout = each.Connect});
                each.Took = took.elapsed();
            }
        },
        refused);
    if (!ran)
        GTEST_SKIP() << refused.toStdString();

    // Each call asked the name server (the name is in no file of the machine), and none had its answer.
    EXPECT_GE(server.Queries(), 3);
    EXPECT_EQ(stopped->Which(), Kind::Stopped) << stopped->Message().toStdString();
    EXPECT_THAT(stopped->Message().toStdString(), HasSubstr("หยุดติดต่อบริการเว็บที่ "));
    // Far under the resolver's 30 seconds, with room for a loaded machine.
    EXPECT_LT(afterPress, 5000);
    for (const TimeOut& each : timeOuts) {
        SCOPED_TRACE(each.Whole.count());
        EXPECT_EQ(each.Got->Which(), Kind::Timeout) << each.Got->Message().toStdString();
        EXPECT_EQ(each.Got->Message(),
                  "ติดต่อบริการเว็บที่ " + Service +
                      " ไม่ได้ เพราะถามหาเครื่องแม่ข่ายชื่อ person.office.pelorin-school.example แล้วไม่ได้คำตอบภายใน 2 วินาที: "
                      "ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่และเครื่องบริการชื่อ (DNS) ของเครือข่ายทำงานอยู่ แล้วลองอีกครั้ง");
        // The message's time is the time it took.
        EXPECT_GE(each.Took, 2000);
        EXPECT_LT(each.Took, 10000);
    }
}

} // namespace
} // namespace pelorin
