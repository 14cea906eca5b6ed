#include "core/webservice/HttpClient.h"

#include "core/webservice/WebServiceError.h"

#include <QCoreApplication>
#include <curl/curl.h>

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;

/// How long a call waits on its connection before the windows of its thread paint again, in milliseconds.
constexpr int PaintEvery = 5;

/// What one call gathers as the answer comes.
struct Gathered {
    qint64 MaxBody = 0;
    const std::atomic<bool>* Stop = nullptr;
    HttpAnswer Answer;
    QByteArray StatusLine;
    /// Whether the head of the last answer came to its blank line: a connection closed inside it is no answer.
    bool HeadWhole = false;
    bool TooLarge = false;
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
    const QByteArray line(data, qsizetype(size * count));
    // Each answer's head begins so: an interim one, a proxy's answer to CONNECT, then the service's own.
    if (line.startsWith("HTTP/")) {
        gathered.StatusLine = line.trimmed();
        gathered.HeadWhole = false;
    } else if (line == "\r\n" || line == "\n") {
        gathered.HeadWhole = true;
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& gathered = *static_cast<Gathered*>(user);
    return gathered.Stop && gathered.Stop->load() ? 1 : 0;
}

/// The variable the system names a proxy by, as curl's own tools read them: `http_proxy` in lower case alone, for
/// a web server may set HTTP_PROXY from a request's header.
QByteArray Environment(const char* lower, const char* upper)
{
    QByteArray value = qgetenv(lower);
    if (value.isEmpty() && upper)
        value = qgetenv(upper);
    return value;
}

QString Seconds(std::chrono::milliseconds time)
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

HttpClient::HttpClient(SoapOptions options) : Options_(std::move(options)), Handles_(std::make_unique<Handles>()) {}

HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::Post(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                            const QByteArray& body, qint64 maxBody, const QString& where)
{
    const auto stopped = [&] {
        return WebServiceError(Kind::Stopped, QString("หยุดติดต่อบริการเว็บที่ %1 ตามที่สั่ง").arg(where));
    };
    if (Options_.Stop && Options_.Stop->load())
        throw stopped();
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
    CURL* const easy = Handles_->Easy;
    // What an earlier call set goes; the connection and the TLS session stay.
    curl_easy_reset(easy);

    const bool secure = url.scheme() == "https";
    // A login in the address is the school's, not a login for the service: it is never sent.
    const QByteArray address = url.adjusted(QUrl::RemoveUserInfo).toEncoded();
    QByteArray proxy = secure ? Environment("https_proxy", "HTTPS_PROXY") : Environment("http_proxy", nullptr);
    if (proxy.isEmpty())
        proxy = Environment("all_proxy", "ALL_PROXY");
    const QByteArray noProxy = Environment("no_proxy", "NO_PROXY");
    // A proxy named without a scheme is an http one, as curl reads it.
    const QUrl proxyUrl = QUrl::fromEncoded(proxy.contains("://") ? proxy : "http://" + proxy);
    const QString proxyShown = proxyUrl.toDisplayString(QUrl::RemoveUserInfo);

    curl_slist* lines = nullptr;
    for (const auto& [name, value] : headers)
        lines = curl_slist_append(lines, QByteArray(name + ": " + value).constData());
    // The body goes with the request, as it always has, without waiting for a go-ahead.
    lines = curl_slist_append(lines, "Expect:");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(lines, &curl_slist_free_all);

    Gathered gathered{.MaxBody = maxBody, .Stop = Options_.Stop};
    char failure[CURL_ERROR_SIZE] = {};
    // The handle points at what this call holds, which is gone once it returns: it lets go first.
    const std::unique_ptr<CURL, decltype(&curl_easy_reset)> forget(easy, &curl_easy_reset);
    const long timeout = long(Options_.Timeout.count());
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // A peer of TLS 1.0 or 1.1 is refused for its protocol, before its certificate is weighed.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Every encoding that this libcurl decodes is offered, and the answer is counted decoded.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &gathered);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TakeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &gathered);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &gathered);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, failure);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout, long(Options_.ConnectTimeout.count())));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, long(Options_.LowSpeedBytes));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(Options_.LowSpeedTime.count()));
    // Set even when empty, so that what the call used is what the messages name.
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.constData());
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    const QByteArray certificates = Options_.TrustedCertificates.toLocal8Bit();
    if (!certificates.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.constData());

    Handles_->Busy = true;
    curl_multi_add_handle(Handles_->Multi, easy);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(Handles_->Multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(Handles_->Multi, &queued))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    code = message->data.result;
            break;
        }
        curl_multi_poll(Handles_->Multi, nullptr, 0, PaintEvery, nullptr);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (Options_.Stop && Options_.Stop->load()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    curl_multi_remove_handle(Handles_->Multi, easy);
    Handles_->Busy = false;

    long status = 0, connectStatus = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    const QString reason = failure[0] ? QString::fromUtf8(failure).trimmed() : QString(curl_easy_strerror(code));

    const QString proxyAdvice = QString("ให้ผู้ดูแลเครื่องใส่ไว้ในที่อยู่ของพร็อกซีในตัวแปร %1 ของเครื่อง "
                                        "เช่น http://ชื่อผู้ใช้:รหัสผ่าน@พร็อกซี:พอร์ต")
                                    .arg(secure ? "https_proxy" : "http_proxy");
    const auto proxyLogin = [&] {
        return WebServiceError(Kind::Transport,
                               QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้: %3")
                                   .arg(where, proxyShown, proxyAdvice));
    };
    long port = 0;
    curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &port);
    const bool throughProxy = !proxy.isEmpty() && port == proxyUrl.port(1080);
    if (code == CURLE_OK) {
        // A proxy that forwards the request answers for itself when it wants a login, and some answer a login they
        // refuse as a server would; the service itself asks for none.
        if (throughProxy && (status == 407 || (status == 401 && !proxyUrl.userInfo().isEmpty())))
            throw proxyLogin();
        if (!gathered.HeadWhole)
            throw WebServiceError(
                Kind::Transport,
                QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: การเชื่อมต่อปิดลงก่อนได้คำตอบครบ ลองอีกครั้ง หรือแจ้งผู้ดูแลเครื่องแม่ข่าย").arg(where));
        HttpAnswer answer = std::move(gathered.Answer);
        answer.Status = int(status);
        answer.Reason = ReasonPhrase(gathered.StatusLine);
        if (status >= 300 && status <= 399) {
            const char* location = nullptr;
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
            if (location)
                answer.Location = QString::fromUtf8(location);
        }
        return answer;
    }
    const auto malformed = [&] {
        return WebServiceError(Kind::Reply,
                               QString("คำตอบของบริการเว็บที่ %1 ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้ (%2)").arg(where, reason));
    };
    if (connectStatus == 407)
        throw proxyLogin();
    if (connectStatus >= 300)
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ไม่ยอมต่อไปยังบริการเว็บ "
                                                       "(รหัส HTTP %3): แจ้งผู้ดูแลเครือข่ายของโรงเรียน")
                                                   .arg(where, proxyShown)
                                                   .arg(connectStatus));
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK: throw stopped();
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        if (gathered.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
            throw WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 มีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ "
                                                       "จึงไม่อ่านคำตอบนี้: ใหญ่เกิน %2 เมกะไบต์")
                                                   .arg(where)
                                                   .arg(maxBody / (1024 * 1024)));
        break;
    case CURLE_OUT_OF_MEMORY:
        // A head that grows without end is refused before it takes the memory.
        if (gathered.StatusLine.isEmpty() || gathered.HeadWhole)
            break;
        [[fallthrough]];
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: throw malformed();
    case CURLE_BAD_CONTENT_ENCODING:
        throw WebServiceError(
            Kind::Reply,
            QString("คำตอบของบริการเว็บที่ %1 ถูกบีบอัดไว้แบบที่คลายออกไม่ได้: แจ้งผู้ดูแลเครื่องแม่ข่าย (%2)").arg(where, reason));
    case CURLE_PEER_FAILED_VERIFICATION:
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้ "
                                                       "(ใบรับรองไม่ตรงกับชื่อ หมดอายุ หรือไม่มีผู้ออกใบรับรองที่เครื่องนี้เชื่อถือ) "
                                                       "จึงไม่ได้ส่งข้อมูลไป: ตรวจที่อยู่ของบริการเว็บ หรือแจ้งผู้ดูแลเครื่องแม่ข่าย (%2)")
                                                   .arg(where, reason));
    case CURLE_SSL_CONNECT_ERROR:
        throw WebServiceError(Kind::Transport,
                              QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะตกลงวิธีเข้ารหัสกับเครื่องแม่ข่ายไม่ได้ "
                                      "(เครื่องแม่ข่ายอาจใช้ได้แต่ TLS รุ่นเก่ากว่า 1.2 ซึ่งไม่ปลอดภัยแล้ว) จึงไม่ได้ส่งข้อมูลไป: "
                                      "แจ้งผู้ดูแลเครื่องแม่ข่ายให้เปิดใช้ TLS 1.2 ขึ้นไป (%2)")
                                  .arg(where, reason));
    case CURLE_SSL_CACERT_BADFILE:
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะอ่านใบรับรองที่เครื่องนี้เชื่อถือไม่ได้: "
                                                       "ให้ผู้ดูแลเครื่องติดตั้งชุดใบรับรอง ca-certificates (%2)")
                                                   .arg(where, reason));
    case CURLE_COULDNT_RESOLVE_HOST:
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะหาเครื่องแม่ข่ายชื่อ %2 ไม่พบ: "
                                                       "ตรวจที่อยู่ของบริการเว็บในการตั้งค่า และว่าเครื่องนี้ต่อเครือข่ายอยู่ (%3)")
                                                   .arg(where, url.host(), reason));
    case CURLE_COULDNT_CONNECT:
        // The connection refused may be the proxy's: the system's variable names it.
        throw WebServiceError(Kind::Transport,
                              QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ: ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่ "
                                      "และที่อยู่ของบริการเว็บในการตั้งค่าถูกต้อง%2 แล้วลองอีกครั้ง หากยังไม่ได้ให้แจ้งผู้ดูแลเครื่องแม่ข่าย (%3)")
                                  .arg(where,
                                       proxy.isEmpty() ? QString()
                                                       : QString(" และพร็อกซี %1 ในตัวแปร %2 ของเครื่องทำงานอยู่")
                                                             .arg(proxyShown, secure ? "https_proxy" : "http_proxy"),
                                       reason));
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw WebServiceError(Kind::Transport,
                              QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะหาพร็อกซี %2 ไม่พบ: "
                                      "ตรวจตัวแปร %3 ของเครื่อง (%4)")
                                  .arg(where, proxyShown, secure ? "https_proxy" : "http_proxy", reason));
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0)
            throw WebServiceError(Kind::Timeout,
                                  QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ภายใน %2 วินาที: ตรวจการเชื่อมต่อเครือข่ายและที่อยู่ของบริการเว็บ")
                                      .arg(where, Seconds(std::min(Options_.Timeout, Options_.ConnectTimeout))));
        if (reason.startsWith("Operation too slow"))
            throw WebServiceError(
                Kind::Timeout,
                QString("บริการเว็บที่ %1 หยุดนิ่ง: รับส่งข้อมูลได้ไม่ถึง %2 ไบต์ต่อวินาทีนาน %3 วินาที ลองอีกครั้งเมื่อเครือข่ายไม่ติดขัด")
                    .arg(where)
                    .arg(Options_.LowSpeedBytes)
                    .arg(Options_.LowSpeedTime.count()));
        throw WebServiceError(Kind::Timeout,
                              QString("บริการเว็บที่ %1 ไม่ตอบกลับภายใน %2 วินาที").arg(where, Seconds(Options_.Timeout)));
    }
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: {
        // Chunks that no length can be read from.
        if (code == CURLE_RECV_ERROR && gathered.HeadWhole && reason.contains("chunk", Qt::CaseInsensitive))
            throw malformed();
        // A proxy that refuses a request may close the connection before the request has gone whole, and the rest
        // of its answer is then lost with the connection.
        if (!throughProxy)
            break;
        if (status == 401 || status == 407)
            throw proxyLogin();
        if (status == 0)
            throw WebServiceError(Kind::Transport,
                                  QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะพร็อกซี %2 ปิดการเชื่อมต่อโดยไม่ตอบ "
                                          "ซึ่งมักเป็นเพราะพร็อกซีต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้: %3 (%4)")
                                      .arg(where, proxyShown, proxyAdvice, reason));
        break;
    }
    default: break;
    }
    throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: %2").arg(where, reason));
}

} // namespace pelorin
