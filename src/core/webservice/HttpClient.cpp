#include "core/webservice/HttpClient.h"

#include "core/webservice/ReplyLimits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <curl/curl.h>

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;
using std::chrono::milliseconds;

/// How long a call on the windows' thread waits on its connection before the windows paint again.
constexpr int PaintEvery = 5;
/// How long a call on any other thread waits on its connection before it looks at the stop again.
constexpr int StopHeardEvery = 100;

/// The variables the system names a proxy by, in the order curl's own tools read them: `http_proxy` in lower case
/// alone, for a web server may set HTTP_PROXY from a request's header.
struct ProxyVariable {
    const char* Name;
    bool ForHttps;
    bool ForHttp;
};
constexpr ProxyVariable ProxyVariables[] = {{"https_proxy", true, false},
                                            {"HTTPS_PROXY", true, false},
                                            {"http_proxy", false, true},
                                            {"all_proxy", true, true},
                                            {"ALL_PROXY", true, true}};
constexpr const char* NoProxyVariables[] = {"no_proxy", "NO_PROXY"};

/// The system's proxy for one address.
struct SystemProxy {
    /// As the variable gives it; empty for none.
    QByteArray Address;
    /// The hosts reached without it.
    QByteArray Exceptions;
    /// The variable that names it, for the messages.
    QString Variable;
    QUrl Url;
    /// Its address without a login.
    QString Shown;

    explicit SystemProxy(bool secure)
    {
        for (const auto& [name, forHttps, forHttp] : ProxyVariables) {
            if (secure ? !forHttps : !forHttp)
                continue;
            Address = qgetenv(name);
            if (!Address.isEmpty()) {
                Variable = name;
                break;
            }
        }
        for (const char* name : NoProxyVariables)
            if (Exceptions = qgetenv(name); !Exceptions.isEmpty())
                break;
        // A proxy named without a scheme is an http one, as curl reads it.
        Url = QUrl::fromEncoded(Address.contains("://") ? Address : "http://" + Address);
        Shown = Url.toDisplayString(QUrl::RemoveUserInfo);
    }
};

/// What one call gathers as the answer comes.
struct Gathered {
    qint64 MaxBody = 0;
    const std::atomic<bool>* Stop = nullptr;
    HttpAnswer Answer;
    QByteArray StatusLine;
    /// Whether the head of the last answer came to its blank line: a connection closed inside it is no answer.
    bool HeadWhole = false;
    bool TooLarge = false;
    /// The bytes of every head of the call and of the trailers after its body.
    qint64 HeadBytes = 0;
    bool HeadTooLong = false;
    /// Whether curl sent the request to a proxy, as it shows in the request's first line.
    bool ThroughProxy = false;
    /// Whether the call's whole time ran out, as its own clock tells: curl's own time-outs are those of the
    /// connection and of the low speed.
    bool WholeTimeUp = false;
};

size_t TakeBody(char* data, size_t size, size_t count, void* user)
{
    auto& gathered = *static_cast<Gathered*>(user);
    const size_t bytes = size * count;
    if (qint64(bytes) > gathered.MaxBody - gathered.Answer.Body.size()) {
        // Any other count than what came ends the transfer.
        gathered.TooLarge = true;
        return 0;
    }
    gathered.Answer.Body.append(data, qsizetype(bytes));
    return bytes;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user)
{
    auto& gathered = *static_cast<Gathered*>(user);
    const size_t bytes = size * count;
    const QByteArrayView line(data, qsizetype(bytes));
    // Each answer's head begins so: an interim one, a proxy's answer to CONNECT, then the service's own.
    if (line.startsWith("HTTP/")) {
        gathered.StatusLine = line.trimmed().toByteArray();
        gathered.HeadWhole = false;
    } else if (line == "\r\n" || line == "\n") {
        gathered.HeadWhole = true;
    }
    // curl bounds one line, but not the trailers that follow a body in chunks, and it keeps each of them. The count
    // is of the whole call, heads and trailers together: one that began again at a line that reads as a status line
    // would let such lines run without end.
    gathered.HeadBytes += qint64(bytes);
    if (gathered.HeadBytes > MaxReplyHeadBytes) {
        gathered.HeadTooLong = true;
        return 0;
    }
    return bytes;
}

/// Sees what curl sends: a request to a proxy asks it for a tunnel or names the whole address, one to the service
/// names its path alone.
int WatchSent(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_OUT)
        return 0;
    const QByteArrayView head(data, qsizetype(size));
    const QByteArrayView target = head.sliced(std::max<qsizetype>(0, head.indexOf(' ') + 1));
    if (head.startsWith("CONNECT ") || target.startsWith("http://") || target.startsWith("https://"))
        static_cast<Gathered*>(user)->ThroughProxy = true;
    return 0;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& gathered = *static_cast<Gathered*>(user);
    return gathered.Stop && gathered.Stop->load() ? 1 : 0;
}

QString Seconds(milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0);
}

void Once()
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        throw WebServiceError(
            Kind::Transport,
            QString("เตรียมการติดต่อบริการเว็บไม่ได้: %1").arg(QString::fromUtf8(curl_easy_strerror(initialised))));
}

WebServiceError Stopped(const QString& where)
{
    return WebServiceError(Kind::Stopped, QString("หยุดติดต่อบริการเว็บที่ %1 ตามที่สั่ง").arg(where));
}

/// The words after the status code of `statusLine`, as a service writes them: in UTF-8 (Latin-1 where they are no
/// UTF-8), and without control characters, which would break the lines of a message or steer a terminal.
QString ReasonPhrase(const QByteArray& statusLine)
{
    const QByteArray words = statusLine.split(' ').mid(2).join(' ');
    QString reason = words.isValidUtf8() ? QString::fromUtf8(words) : QString::fromLatin1(words);
    reason.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return reason.simplified();
}

} // namespace

/// The easy handle keeps the options and the session of TLS; the multi handle, through which it runs, keeps the
/// open connection between calls.
struct HttpClient::Handles {
    CURL* Easy = nullptr;
    CURLM* Multi = nullptr;
    bool Busy = false;

    ~Handles()
    {
        if (Easy)
            curl_easy_cleanup(Easy);
        if (Multi)
            curl_multi_cleanup(Multi);
    }
};

/// What one call holds; the easy handle points at it until the call returns.
struct HttpClient::Call {
    CURL* Easy;
    const QUrl& Url;
    const QString& Where;
    bool Secure;
    SystemProxy Proxy;
    /// A login in the address is the school's, not a login for the service: it is never sent.
    QByteArray Address;
    Gathered Got;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> Headers{nullptr, &curl_slist_free_all};
    char Failure[CURL_ERROR_SIZE] = {};

    Call(CURL* easy, const QUrl& url, const QString& where, qint64 maxBody, const std::atomic<bool>* stop)
        : Easy(easy), Url(url), Where(where), Secure(url.scheme() == "https"), Proxy(Secure),
          Address(url.adjusted(QUrl::RemoveUserInfo).toEncoded()), Got{.MaxBody = maxBody, .Stop = stop}
    {
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

HttpClient::HttpClient(SoapOptions options) : Options_(std::move(options)), Handles_(std::make_unique<Handles>()) {}

HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::Post(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                            const QByteArray& body, qint64 maxBody, const QString& where)
{
    if (Options_.Stop && Options_.Stop->load())
        throw Stopped(where);
    if (Handles_->Busy)
        throw WebServiceError(Kind::Transport,
                              QString("บริการเว็บที่ %1 ยังตอบการเรียกก่อนหน้าไม่เสร็จ: ลองอีกครั้งเมื่อการเรียกนั้นเสร็จแล้ว").arg(where));
    Once();
    if (!Handles_->Multi)
        Handles_->Multi = curl_multi_init();
    if (!Handles_->Easy)
        Handles_->Easy = curl_easy_init();
    if (!Handles_->Multi || !Handles_->Easy)
        throw std::bad_alloc();
    // What an earlier call set goes; the connection and the TLS session stay.
    curl_easy_reset(Handles_->Easy);
    // The handle points at what this call holds, which is gone once it returns: it lets go first.
    const std::unique_ptr<CURL, decltype(&curl_easy_reset)> forget(Handles_->Easy, &curl_easy_reset);

    Call call(Handles_->Easy, url, where, maxBody, Options_.Stop);
    SetOptions(call, headers, body);
    const auto code = CURLcode(Wait(call));
    if (code != CURLE_OK)
        throw Failure(call, code);
    return Answered(call);
}

void HttpClient::SetOptions(Call& call, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    curl_slist* lines = nullptr;
    for (const auto& [name, value] : headers)
        lines = curl_slist_append(lines, QByteArray(name + ": " + value).constData());
    // The body goes with the request, as it always has, without waiting for a go-ahead.
    lines = curl_slist_append(lines, "Expect:");
    call.Headers.reset(lines);

    CURL* const easy = call.Easy;
    Gathered* const gathered = &call.Got;
    const long timeout = long(Options_.Timeout.count());
    curl_easy_setopt(easy, CURLOPT_URL, call.Address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // A peer of TLS 1.0 or 1.1 is refused for its protocol, before its certificate is weighed.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, call.Headers.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Every encoding that this libcurl decodes is offered, and the answer is counted decoded.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(call.Got.MaxBody));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, gathered);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TakeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, gathered);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, gathered);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // What curl sends goes to WatchSent alone, never to the standard error.
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &WatchSent);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, gathered);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, call.Failure);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The whole time is kept by Wait: curl's would end the call with the same code as the low speed does, and its
    // total time is then a hair short of it, which tells the two apart no better.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, long(Options_.ConnectTimeout.count())));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, long(Options_.LowSpeedBytes));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(Options_.LowSpeedTime.count()));
    // Set even when empty, so that what the call used is what the messages name.
    curl_easy_setopt(easy, CURLOPT_PROXY, call.Proxy.Address.constData());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, call.Proxy.Exceptions.constData());
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    const QByteArray certificates = Options_.TrustedCertificates.toLocal8Bit();
    if (!certificates.isEmpty()) {
        // In place of the system's bundle and of its folder alike.
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.constData());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

int HttpClient::Wait(Call& call)
{
    CURLM* const multi = Handles_->Multi;
    const auto* application = QCoreApplication::instance();
    const bool windows = application && QThread::currentThread() == application->thread();
    QElapsedTimer clock;
    clock.start();
    const qint64 timeout = Options_.Timeout.count();
    qint64 told = 0;

    Handles_->Busy = true;
    curl_multi_add_handle(multi, call.Easy);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued))
                if (message->msg == CURLMSG_DONE && message->easy_handle == call.Easy)
                    code = message->data.result;
            break;
        }
        const qint64 left = timeout - clock.elapsed();
        if (left <= 0) {
            call.Got.WholeTimeUp = true;
            code = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, int(std::min<qint64>(windows ? PaintEvery : StopHeardEvery, left)), nullptr);
        if (windows)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (Options_.Stop && Options_.Stop->load()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (const qint64 seconds = clock.elapsed() / 1000; Options_.Waiting && seconds > told) {
            told = seconds;
            Options_.Waiting(milliseconds(seconds * 1000));
        }
    }
    curl_multi_remove_handle(multi, call.Easy);
    Handles_->Busy = false;
    return code;
}

HttpAnswer HttpClient::Answered(Call& call)
{
    long status = 0;
    curl_easy_getinfo(call.Easy, CURLINFO_RESPONSE_CODE, &status);
    // A proxy that forwards the request answers for itself when it wants a login, and some answer a login they
    // refuse as a server would; the service itself asks for none.
    if (call.Got.ThroughProxy && (status == 407 || (status == 401 && !call.Proxy.Url.userInfo().isEmpty())))
        throw Failure(call, CURLE_OK);
    if (!call.Got.HeadWhole)
        throw WebServiceError(
            Kind::Transport,
            QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: การเชื่อมต่อปิดลงก่อนได้คำตอบครบ ลองอีกครั้ง หรือแจ้งผู้ดูแลเครื่องแม่ข่าย").arg(call.Where));
    HttpAnswer answer = std::move(call.Got.Answer);
    answer.Status = int(status);
    answer.Reason = ReasonPhrase(call.Got.StatusLine);
    if (status >= 300 && status <= 399) {
        const char* location = nullptr;
        curl_easy_getinfo(call.Easy, CURLINFO_REDIRECT_URL, &location);
        if (location)
            answer.Location = QString::fromUtf8(location);
    }
    return answer;
}

WebServiceError HttpClient::Failure(const Call& call, int result) const
{
    const auto code = CURLcode(result);
    CURL* const easy = call.Easy;
    const QString& where = call.Where;
    const SystemProxy& proxy = call.Proxy;
    const Gathered& got = call.Got;
    long status = 0, connectStatus = 0, systemError = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemError);
    const QString reason =
        call.Failure[0] ? QString::fromUtf8(call.Failure).trimmed() : QString(curl_easy_strerror(code));

    const QString proxyAdvice = QString("ให้ผู้ดูแลเครื่องใส่ไว้ในที่อยู่ของพร็อกซีในตัวแปร %1 ของเครื่อง "
                                        "เช่น http://ชื่อผู้ใช้:รหัสผ่าน@พร็อกซี:พอร์ต")
                                    .arg(proxy.Variable);
    const auto proxyLogin = [&] {
        return WebServiceError(Kind::Transport,
                               QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้: %3")
                                   .arg(where, proxy.Shown, proxyAdvice));
    };
    const auto malformed = [&] {
        return WebServiceError(Kind::Reply,
                               QString("คำตอบของบริการเว็บที่ %1 ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้ (%2)").arg(where, reason));
    };
    // An answer that came whole fails only as a proxy's that wants a login.
    if (code == CURLE_OK)
        return proxyLogin();
    // A proxy asked for a tunnel answers a login it refuses as one it wants, or as a server would.
    if (connectStatus == 407 || connectStatus == 401)
        return proxyLogin();
    if (connectStatus >= 300)
        return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ไม่ยอมต่อไปยังบริการเว็บ "
                                                        "(รหัส HTTP %3): แจ้งผู้ดูแลเครือข่ายของโรงเรียน")
                                                    .arg(where, proxy.Shown)
                                                    .arg(connectStatus));
    if (got.HeadTooLong)
        return WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 มีส่วนหัวหรือส่วนท้ายยาวเกิน %2 กิโลไบต์ "
                                                    "ซึ่งไม่มีคำตอบใดยาวเท่านี้ จึงไม่อ่านคำตอบนี้: แจ้งผู้ดูแลเครื่องแม่ข่าย")
                                                .arg(where)
                                                .arg(MaxReplyHeadBytes / 1024));
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK: return Stopped(where);
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        if (got.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 มีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ "
                                                        "จึงไม่อ่านคำตอบนี้: ใหญ่เกิน %2 เมกะไบต์")
                                                    .arg(where)
                                                    .arg(got.MaxBody / (1024 * 1024)));
        break;
    case CURLE_OUT_OF_MEMORY:
        // A line of a head that grows without end is refused before it takes the memory.
        if (got.StatusLine.isEmpty())
            break;
        return malformed();
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: return malformed();
    case CURLE_BAD_CONTENT_ENCODING:
        return WebServiceError(
            Kind::Reply,
            QString("คำตอบของบริการเว็บที่ %1 ถูกบีบอัดไว้แบบที่คลายออกไม่ได้: แจ้งผู้ดูแลเครื่องแม่ข่าย (%2)").arg(where, reason));
    case CURLE_PEER_FAILED_VERIFICATION:
        return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้ "
                                                        "(ใบรับรองไม่ตรงกับชื่อ หมดอายุ หรือไม่มีผู้ออกใบรับรองที่เครื่องนี้เชื่อถือ) "
                                                        "จึงไม่ได้ส่งข้อมูลไป: ตรวจที่อยู่ของบริการเว็บ หรือแจ้งผู้ดูแลเครื่องแม่ข่าย (%2)")
                                                    .arg(where, reason));
    case CURLE_SSL_CONNECT_ERROR:
        return WebServiceError(Kind::Transport,
                               QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะตกลงวิธีเข้ารหัสกับเครื่องแม่ข่ายไม่ได้ "
                                       "(เครื่องแม่ข่ายอาจใช้ได้แต่ TLS รุ่นเก่ากว่า 1.2 ซึ่งไม่ปลอดภัยแล้ว) จึงไม่ได้ส่งข้อมูลไป: "
                                       "แจ้งผู้ดูแลเครื่องแม่ข่ายให้เปิดใช้ TLS 1.2 ขึ้นไป (%2)")
                                   .arg(where, reason));
    case CURLE_SSL_CACERT_BADFILE:
        return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะอ่านใบรับรองที่เครื่องนี้เชื่อถือไม่ได้: "
                                                        "ให้ผู้ดูแลเครื่องติดตั้งชุดใบรับรอง ca-certificates (%2)")
                                                    .arg(where, reason));
    case CURLE_COULDNT_RESOLVE_HOST:
        return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะหาเครื่องแม่ข่ายชื่อ %2 ไม่พบ: "
                                                        "ตรวจที่อยู่ของบริการเว็บในการตั้งค่า และว่าเครื่องนี้ต่อเครือข่ายอยู่ (%3)")
                                                    .arg(where, call.Url.host(), reason));
    case CURLE_COULDNT_CONNECT:
        // The connection refused may be the proxy's: the system's variable names it.
        return WebServiceError(
            Kind::Transport,
            QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ: ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่ "
                    "และที่อยู่ของบริการเว็บในการตั้งค่าถูกต้อง%2 แล้วลองอีกครั้ง หากยังไม่ได้ให้แจ้งผู้ดูแลเครื่องแม่ข่าย (%3)")
                .arg(where,
                     proxy.Address.isEmpty()
                         ? QString()
                         : QString(" และพร็อกซี %1 ในตัวแปร %2 ของเครื่องทำงานอยู่").arg(proxy.Shown, proxy.Variable),
                     reason));
    case CURLE_COULDNT_RESOLVE_PROXY:
        return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะหาพร็อกซี %2 ไม่พบ: "
                                                        "ตรวจตัวแปร %3 ของเครื่อง (%4)")
                                                    .arg(where, proxy.Shown, proxy.Variable, reason));
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0)
            return WebServiceError(Kind::Timeout,
                                   QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ภายใน %2 วินาที: ตรวจการเชื่อมต่อเครือข่ายและที่อยู่ของบริการเว็บ")
                                       .arg(where, Seconds(std::min(Options_.Timeout, Options_.ConnectTimeout))));
        // Given up by curl once connected: what moved was too slow for too long.
        if (!got.WholeTimeUp)
            return WebServiceError(
                Kind::Timeout,
                QString("บริการเว็บที่ %1 หยุดนิ่ง: รับส่งข้อมูลได้ไม่ถึง %2 ไบต์ต่อวินาทีนาน %3 วินาที ลองอีกครั้งเมื่อเครือข่ายไม่ติดขัด")
                    .arg(where)
                    .arg(Options_.LowSpeedBytes)
                    .arg(Options_.LowSpeedTime.count()));
        return WebServiceError(Kind::Timeout,
                               QString("บริการเว็บที่ %1 ไม่ตอบกลับภายใน %2 วินาที: ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่ "
                                       "และเครือข่ายไม่ติดขัด แล้วลองอีกครั้ง")
                                   .arg(where, Seconds(Options_.Timeout)));
    }
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        // A body that curl could not read, on a connection that held: chunks that no length can be read from.
        if (code == CURLE_RECV_ERROR && got.HeadWhole && systemError == 0)
            return malformed();
        // A proxy that refuses a request may close the connection before the request has gone whole, and the rest
        // of its answer is then lost with the connection.
        if (!got.ThroughProxy)
            break;
        if (status == 401 || status == 407)
            return proxyLogin();
        if (status == 0)
            return WebServiceError(Kind::Transport,
                                   QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ปิดการเชื่อมต่อโดยไม่ตอบ "
                                           "ซึ่งมักเป็นเพราะพร็อกซีต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้: %3 (%4)")
                                       .arg(where, proxy.Shown, proxyAdvice, reason));
        break;
    default: break;
    }
    return WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: %2").arg(where, reason));
}

} // namespace pelorin
