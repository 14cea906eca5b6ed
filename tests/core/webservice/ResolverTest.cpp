#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"
#include "support/Printers.h"
#include "support/service/PressedStop.h"
#include "support/service/SilentNameServer.h"

#include <QElapsedTimer>
#include <gmock/gmock.h>
#include <thread>

namespace pelorin {
namespace {

using namespace std::chrono_literals;
using Kind = WebServiceError::Kind;
using testing::HasSubstr;

// The service as the settings name it, and the interface that the call goes to, which no message names.
const QString Base = "http://person.office.pelorin-school.example";
const QString Service = Base + "/soap/IVerifyUser";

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
    // On a thread of its own, whose namespace of mounts is its alone.
    std::thread([&] {
        if (refused = server.AskedAloneByThisThread(30); !refused.isEmpty())
            return;
        PressedStop press;
        stopped = Failure({.Timeout = 60s, .ConnectTimeout = 60s, .Stop = &press.Stop, .Waiting = press.Waiting()});
        afterPress = press.SincePress();
        press.Join();

        for (TimeOut& each : timeOuts) {
            QElapsedTimer took;
            took.start();
            each.Got = Failure({.Timeout = each.Whole, .ConnectTimeout = each.Connect});
            each.Took = took.elapsed();
        }
    }).join();
    if (!refused.isEmpty())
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
                  "ติดต่อบริการเว็บที่ " + Base +
                      " ไม่ได้ เพราะถามหาเครื่องแม่ข่ายชื่อ person.office.pelorin-school.example แล้วไม่ได้คำตอบภายใน 2 วินาที: "
                      "ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่และเครื่องบริการชื่อ (DNS) ของเครือข่ายทำงานอยู่ แล้วลองอีกครั้ง");
        // The message's time is the time it took: curl's own clock may end the wait a millisecond or so before
        // ours has counted the whole of it.
        EXPECT_GE(each.Took, 1900);
        EXPECT_LT(each.Took, 10000);
    }
}

} // namespace
} // namespace pelorin
