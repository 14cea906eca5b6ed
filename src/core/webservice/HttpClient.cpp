#include "core/webservice/HttpClient.h"

#include "core/webservice/ReplyLimits.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <curl/curl.h>
#include <span>

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;
using std::chrono::milliseconds;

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
    HttpAnswer Answer;
    QByteArray StatusLine;
    /// Whether the head of the last answer came to its blank line: a connection closed inside it is no answer.
    bool HeadWhole = false;
    /// Whether a byte of the body came: the lines after it are trailers, whatever they read as.
    bool BodyBegun = false;
    bool TooLarge = false;
    /// The bytes of every head of the call and of the trailers after its body.
    qint64 HeadBytes = 0;
    bool HeadTooLong = false;
    /// Whether curl sent the request to a proxy, as it shows in the request's first line.
    bool ThroughProxy = false;
    /// Whether curl had an address for the service or the proxy: it opened a socket, or sent the request on a
    /// connection kept from an earlier call.
    bool AddressFound = false;
    /// Whether the call's whole time ran out, as its own clock tells: curl's own time-outs are those of the
    /// connection and of the low speed.
    bool WholeTimeUp = false;
    /// What curl's loop of connections answered when it failed as a whole, apart from this call's transfer.
    CURLMcode MultiFailed = CURLM_OK;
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
    gathered.BodyBegun = true;
    return bytes;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user)
{
    auto& gathered = *static_cast<Gathered*>(user);
    const size_t bytes = size * count;
    const QByteArrayView line(data, qsizetype(bytes));
    // Each answer's head begins so: an interim one, a proxy's answer to CONNECT, then the service's own. A trailer
    // may read so too, and is still a trailer.
    if (line.startsWith("HTTP/") && !gathered.BodyBegun) {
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
    static_cast<Gathered*>(user)->AddressFound = true;
    const QByteArrayView head(data, qsizetype(size));
    const QByteArrayView target = head.sliced(std::max<qsizetype>(0, head.indexOf(' ') + 1));
    if (head.startsWith("CONNECT ") || target.startsWith("http://") || target.startsWith("https://"))
        static_cast<Gathered*>(user)->ThroughProxy = true;
    return 0;
}

/// Sees the sockets that curl opens, and leaves them as they are.
int WatchSocket(void* user, curl_socket_t, curlsocktype)
{
    static_cast<Gathered*>(user)->AddressFound = true;
    return CURL_SOCKOPT_OK;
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

/// What a failed call shows of itself, for the choice of its message.
struct Seen {
    CURLcode Code = CURLE_OK;
    const Gathered& Got;
    long Status = 0;
    /// A proxy's answer to the request for a tunnel.
    long ConnectStatus = 0;
    long SystemError = 0;
    /// Whether a connection was made, to the service or to the proxy.
    bool Connected = false;
    /// Whether the system names a proxy for the address.
    bool Proxied = false;
};

/// Any code of curl's, for a row that the call's state alone decides.
constexpr CURLcode AnyCode = CURL_LAST;

/// One message: the first row of the table whose code is the call's and whose test, if any, holds. The words in
/// braces are filled from the call; {reason} is curl's own text, which follows ours in brackets or after a colon.
struct Said {
    CURLcode Code;
    bool (*Holds)(const Seen&);
    Kind Which;
    const char* Text;
};

bool WantsProxyLogin(long status)
{
    return status == 401 || status == 407;
}

constexpr char ProxyLogin[] =
    "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะพร็อกซี {proxy} ต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้: "
    "ให้ผู้ดูแลเครื่องใส่ไว้ในที่อยู่ของพร็อกซีในตัวแปร {variable} ของเครื่อง เช่น http://ชื่อผู้ใช้:รหัสผ่าน@พร็อกซี:พอร์ต";
constexpr char Malformed[] = "คำตอบของบริการเว็บที่ {where} ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้ ({reason})";

constexpr Said Sayings[] = {
    {AnyCode, [](const Seen& seen) { return seen.Got.MultiFailed != CURLM_OK; }, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะส่วนของโปรแกรมที่รับส่งข้อมูลทางเครือข่ายทำงานต่อไม่ได้: ปิดโปรแกรมแล้วเปิดใหม่ "
     "หากยังเป็นอยู่ให้แจ้งผู้ดูแลเครื่อง ({reason})"},
    // An answer that came whole fails only as a proxy's that wants a login; a proxy asked for a tunnel answers a
    // login that it refuses as one it wants, or as a server would.
    {AnyCode, [](const Seen& seen) { return seen.Code == CURLE_OK || WantsProxyLogin(seen.ConnectStatus); },
     Kind::Transport, ProxyLogin},
    {AnyCode, [](const Seen& seen) { return seen.ConnectStatus >= 300; }, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะพร็อกซี {proxy} ไม่ยอมต่อไปยังบริการเว็บ (รหัส HTTP {connect-status}): "
     "แจ้งผู้ดูแลเครือข่ายของโรงเรียน"},
    {AnyCode, [](const Seen& seen) { return seen.Got.HeadTooLong; }, Kind::Reply,
     "คำตอบของบริการเว็บที่ {where} มีส่วนหัวหรือส่วนท้ายยาวเกิน {head-kb} กิโลไบต์ ซึ่งไม่มีคำตอบใดยาวเท่านี้ "
     "จึงไม่อ่านคำตอบนี้: แจ้งผู้ดูแลเครื่องแม่ข่าย"},
    {AnyCode,
     [](const Seen& seen) {
         return seen.Code == CURLE_FILESIZE_EXCEEDED || (seen.Code == CURLE_WRITE_ERROR && seen.Got.TooLarge);
     },
     Kind::Reply, "คำตอบของบริการเว็บที่ {where} มีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ จึงไม่อ่านคำตอบนี้: ใหญ่เกิน {body-mb} เมกะไบต์"},
    // A line of a head that grows without end is refused before it takes the memory.
    {CURLE_OUT_OF_MEMORY, [](const Seen& seen) { return !seen.Got.StatusLine.isEmpty(); }, Kind::Reply, Malformed},
    {CURLE_WEIRD_SERVER_REPLY, nullptr, Kind::Reply, Malformed},
    {CURLE_UNSUPPORTED_PROTOCOL, nullptr, Kind::Reply, Malformed},
    {CURLE_BAD_CONTENT_ENCODING, nullptr, Kind::Reply,
     "คำตอบของบริการเว็บที่ {where} ถูกบีบอัดไว้แบบที่คลายออกไม่ได้: แจ้งผู้ดูแลเครื่องแม่ข่าย ({reason})"},
    {CURLE_PEER_FAILED_VERIFICATION, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้ (ใบรับรองไม่ตรงกับชื่อ หมดอายุ "
     "หรือไม่มีผู้ออกใบรับรองที่เครื่องนี้เชื่อถือ) จึงไม่ได้ส่งข้อมูลไป: ตรวจที่อยู่ของบริการเว็บ หรือแจ้งผู้ดูแลเครื่องแม่ข่าย ({reason})"},
    {CURLE_SSL_CONNECT_ERROR, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะตกลงวิธีเข้ารหัสกับเครื่องแม่ข่ายไม่ได้ (เครื่องแม่ข่ายอาจใช้ได้แต่ TLS "
     "รุ่นเก่ากว่า 1.2 ซึ่งไม่ปลอดภัยแล้ว) จึงไม่ได้ส่งข้อมูลไป: แจ้งผู้ดูแลเครื่องแม่ข่ายให้เปิดใช้ TLS 1.2 ขึ้นไป ({reason})"},
    {CURLE_SSL_CACERT_BADFILE, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะอ่านใบรับรองที่เครื่องนี้เชื่อถือไม่ได้: ให้ผู้ดูแลเครื่องติดตั้งชุดใบรับรอง "
     "ca-certificates ({reason})"},
    {CURLE_COULDNT_RESOLVE_HOST, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะหาเครื่องแม่ข่ายชื่อ {host} ไม่พบ: ตรวจที่อยู่ของบริการเว็บในการตั้งค่า "
     "และว่าเครื่องนี้ต่อเครือข่ายอยู่ ({reason})"},
    // The connection refused may be the proxy's: the system's variable names it.
    {CURLE_COULDNT_CONNECT, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ: ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่ "
     "และที่อยู่ของบริการเว็บในการตั้งค่าถูกต้อง{proxy-running} แล้วลองอีกครั้ง หากยังไม่ได้ให้แจ้งผู้ดูแลเครื่องแม่ข่าย ({reason})"},
    {CURLE_COULDNT_RESOLVE_PROXY, nullptr, Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะหาพร็อกซี {proxy} ไม่พบ: ตรวจตัวแปร {variable} ของเครื่อง ({reason})"},
    // The name of the service asked and never answered, as a name server that drops the queries leaves it.
    {CURLE_OPERATION_TIMEDOUT,
     [](const Seen& seen) { return !seen.Connected && !seen.Got.AddressFound && !seen.Proxied; }, Kind::Timeout,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะถามหาเครื่องแม่ข่ายชื่อ {host} แล้วไม่ได้คำตอบภายใน {connect-seconds} วินาที: "
     "ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่และเครื่องบริการชื่อ (DNS) ของเครือข่ายทำงานอยู่ แล้วลองอีกครั้ง"},
    {CURLE_OPERATION_TIMEDOUT, [](const Seen& seen) { return !seen.Connected; }, Kind::Timeout,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ภายใน {connect-seconds} วินาที: ตรวจการเชื่อมต่อเครือข่ายและที่อยู่ของบริการเว็บ"},
    // Given up by curl once connected: what moved was too slow for too long.
    {CURLE_OPERATION_TIMEDOUT, [](const Seen& seen) { return !seen.Got.WholeTimeUp; }, Kind::Timeout,
     "บริการเว็บที่ {where} หยุดนิ่ง: รับส่งข้อมูลได้ไม่ถึง {low-bytes} ไบต์ต่อวินาทีนาน {low-seconds} วินาที "
     "ลองอีกครั้งเมื่อเครือข่ายไม่ติดขัด"},
    {CURLE_OPERATION_TIMEDOUT, nullptr, Kind::Timeout,
     "บริการเว็บที่ {where} ไม่ตอบกลับภายใน {seconds} วินาที: ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่ "
     "และเครือข่ายไม่ติดขัด แล้วลองอีกครั้ง"},
    // A body that curl could not read, on a connection that held: chunks that no length can be read from.
    {CURLE_RECV_ERROR, [](const Seen& seen) { return seen.Got.HeadWhole && seen.SystemError == 0; }, Kind::Reply,
     Malformed},
    // A proxy that refuses a request may close the connection before the request has gone whole, and the rest of
    // its answer is then lost with the connection.
    {AnyCode,
     [](const Seen& seen) {
         return seen.Got.ThroughProxy && WantsProxyLogin(seen.Status) &&
                (seen.Code == CURLE_RECV_ERROR || seen.Code == CURLE_SEND_ERROR || seen.Code == CURLE_GOT_NOTHING);
     },
     Kind::Transport, ProxyLogin},
    {AnyCode,
     [](const Seen& seen) {
         return seen.Got.ThroughProxy && seen.Status == 0 &&
                (seen.Code == CURLE_RECV_ERROR || seen.Code == CURLE_SEND_ERROR || seen.Code == CURLE_GOT_NOTHING);
     },
     Kind::Transport,
     "ติดต่อบริการเว็บที่ {where} ไม่ได้ เพราะพร็อกซี {proxy} ปิดการเชื่อมต่อโดยไม่ตอบ ซึ่งมักเป็นเพราะพร็อกซีต้องการชื่อผู้ใช้"
     "และรหัสผ่าน หรือไม่รับที่ให้ไว้: ให้ผู้ดูแลเครื่องใส่ไว้ในที่อยู่ของพร็อกซีในตัวแปร {variable} ของเครื่อง "
     "เช่น http://ชื่อผู้ใช้:รหัสผ่าน@พร็อกซี:พอร์ต ({reason})"},
    // The service began to answer, and the connection closed before the answer was whole: inside its head, before
    // the length that it gave, or inside its chunks. No answer came all the same, as for a connection that fails.
    {CURLE_PARTIAL_FILE, nullptr, Kind::Transport,
     "บริการเว็บที่ {where} เริ่มตอบแล้ว แต่การเชื่อมต่อปิดลงก่อนคำตอบจะครบ จึงไม่ได้อ่านคำตอบนี้: ลองอีกครั้ง "
     "หากยังเป็นอยู่ให้แจ้งผู้ดูแลเครื่องแม่ข่าย"},
    // A trailer that is no "name: value", such as one that reads as a status line.
    {CURLE_BAD_FUNCTION_ARGUMENT, [](const Seen& seen) { return seen.Got.HeadWhole && seen.Status != 0; }, Kind::Reply,
     "คำตอบของบริการเว็บที่ {where} มีส่วนท้ายหลังข้อมูลที่ไม่ใช่รูปแบบของ HTTP จึงไม่อ่านคำตอบนี้: แจ้งผู้ดูแลเครื่องแม่ข่าย"},
    {CURLE_RECV_ERROR, [](const Seen& seen) { return seen.Got.HeadWhole; }, Kind::Transport,
     "บริการเว็บที่ {where} เริ่มตอบแล้ว แต่การเชื่อมต่อขาดก่อนคำตอบจะครบ จึงไม่ได้อ่านคำตอบนี้: ลองอีกครั้ง "
     "หากยังเป็นอยู่ให้แจ้งผู้ดูแลเครื่องแม่ข่าย ({reason})"},
    {CURLE_GOT_NOTHING, nullptr, Kind::Transport,
     "บริการเว็บที่ {where} รับการเชื่อมต่อแล้วปิดลงโดยไม่ตอบเลย: ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่ "
     "และที่อยู่ของบริการเว็บในการตั้งค่าถูกต้อง แล้วลองอีกครั้ง"},
    {CURLE_RECV_ERROR, nullptr, Kind::Transport,
     "การเชื่อมต่อกับบริการเว็บที่ {where} ขาดก่อนได้คำตอบ: ตรวจการเชื่อมต่อเครือข่าย แล้วลองอีกครั้ง ({reason})"},
    {CURLE_SEND_ERROR, nullptr, Kind::Transport,
     "การเชื่อมต่อกับบริการเว็บที่ {where} ขาดระหว่างส่งข้อมูล: ตรวจการเชื่อมต่อเครือข่าย แล้วลองอีกครั้ง ({reason})"},
    {AnyCode, nullptr, Kind::Transport, "ติดต่อบริการเว็บที่ {where} ไม่ได้: {reason}"},
};

/// `text` with each word in braces that `values` names in its place; what goes in is not read again.
QString Filled(QStringView text, std::span<const std::pair<QStringView, QString>> values)
{
    QString filled;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        if (close < 0) {
            filled += text.mid(at);
            break;
        }
        const QStringView name = text.mid(open, close - open + 1);
        const auto value = std::ranges::find(values, name, &std::pair<QStringView, QString>::first);
        filled += text.mid(at, open - at);
        filled += value != values.end() ? value->second : name.toString();
        at = close + 1;
    }
    return filled;
}
} // namespace

void CallStop::Press()
{
    Pressed_ = true;
    const std::lock_guard lock(Lock_);
    for (void* multi : Waiting_)
        curl_multi_wakeup(multi);
}

void CallStop::Watch(void* multi)
{
    const std::lock_guard lock(Lock_);
    Waiting_.push_back(multi);
}

void CallStop::Unwatch(void* multi)
{
    const std::lock_guard lock(Lock_);
    std::erase(Waiting_, multi);
}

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

    Call(CURL* easy, const QUrl& url, const QString& where, qint64 maxBody)
        : Easy(easy), Url(url), Where(where), Secure(url.scheme() == "https"), Proxy(Secure),
          Address(url.adjusted(QUrl::RemoveUserInfo).toEncoded()), Got{.MaxBody = maxBody}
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
    if (Options_.Stop && Options_.Stop->Pressed())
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

    Call call(Handles_->Easy, url, where, maxBody);
    SetOptions(call, headers, body);
    const auto code = CURLcode(Wait(call));
    // Only Wait ends a call so, at the stop.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw Stopped(where);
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
    // What curl sends goes to WatchSent alone, never to the standard error.
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &WatchSent);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, gathered);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, call.Failure);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &WatchSocket);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, gathered);
    // The system's resolver runs on a thread of curl's, which curl would wait for when the call ends at the stop
    // or at a time-out before the look-up has: a name server that never answers would hold the call for as long
    // as the system gives it. The thread is left to end by itself instead.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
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
    CallStop* const stop = Options_.Stop;
    QElapsedTimer clock;
    clock.start();
    const qint64 timeout = Options_.Timeout.count();
    qint64 told = 0;

    // A call that curl's loop does not take has not begun: it is said as the loop's failure, not as an answer.
    if (const CURLMcode failed = curl_multi_add_handle(multi, call.Easy); failed != CURLM_OK) {
        call.Got.MultiFailed = failed;
        return CURLE_FAILED_INIT;
    }
    Handles_->Busy = true;
    // A press from now on wakes the wait below, or the next one if it comes between two.
    if (stop)
        stop->Watch(multi);
    // Whatever ends the call, a caller's report of the wait too.
    const auto ended = qScopeGuard([&] {
        if (stop)
            stop->Unwatch(multi);
        curl_multi_remove_handle(multi, call.Easy);
        Handles_->Busy = false;
    });
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (const CURLMcode failed = curl_multi_perform(multi, &running); failed != CURLM_OK) {
            call.Got.MultiFailed = failed;
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued))
                if (message->msg == CURLMSG_DONE && message->easy_handle == call.Easy)
                    code = message->data.result;
            break;
        }
        if (stop && stop->Pressed()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        const qint64 elapsed = clock.elapsed();
        const qint64 left = timeout - elapsed;
        if (left <= 0) {
            call.Got.WholeTimeUp = true;
            code = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        // Woken by the connection, by curl's own timers (which it keeps shorter than this), by a press of the stop,
        // or at the next whole second, when the caller is told how long the call has waited.
        const qint64 until = Options_.Waiting ? std::min(left, 1000 - elapsed % 1000) : left;
        if (const CURLMcode failed = curl_multi_poll(multi, nullptr, 0, int(until), nullptr); failed != CURLM_OK) {
            call.Got.MultiFailed = failed;
            code = CURLE_FAILED_INIT;
            break;
        }
        if (const qint64 seconds = clock.elapsed() / 1000; Options_.Waiting && seconds > told) {
            told = seconds;
            Options_.Waiting(milliseconds(seconds * 1000));
        }
    }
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
    // A connection closed inside the head: the service began to answer.
    if (!call.Got.HeadWhole)
        throw Failure(call, CURLE_PARTIAL_FILE);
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
    CURL* const easy = call.Easy;
    const SystemProxy& proxy = call.Proxy;
    Seen seen{.Code = CURLcode(result), .Got = call.Got};
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &seen.Status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &seen.ConnectStatus);
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &seen.SystemError);
    curl_off_t connected = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
    seen.Connected = connected != 0;
    seen.Proxied = !proxy.Address.isEmpty();

    const Said& said = *std::ranges::find_if(Sayings, [&seen](const Said& each) {
        return (each.Code == AnyCode || each.Code == seen.Code) && (!each.Holds || each.Holds(seen));
    });
    const QString reason = seen.Got.MultiFailed != CURLM_OK ? QString(curl_multi_strerror(seen.Got.MultiFailed))
                           : call.Failure[0]                ? QString::fromUtf8(call.Failure).trimmed()
                                                            : QString(curl_easy_strerror(seen.Code));
    const std::pair<QStringView, QString> values[] = {
        {u"{where}", call.Where},
        {u"{host}", call.Url.host()},
        {u"{proxy}", proxy.Shown},
        {u"{variable}", proxy.Variable},
        {u"{proxy-running}", seen.Proxied
                                 ? QString(" และพร็อกซี %1 ในตัวแปร %2 ของเครื่องทำงานอยู่").arg(proxy.Shown, proxy.Variable)
                                 : QString()},
        {u"{connect-status}", QString::number(seen.ConnectStatus)},
        {u"{head-kb}", QString::number(MaxReplyHeadBytes / 1024)},
        {u"{body-mb}", QString::number(seen.Got.MaxBody / (1024 * 1024))},
        {u"{connect-seconds}", Seconds(std::min(Options_.Timeout, Options_.ConnectTimeout))},
        {u"{seconds}", Seconds(Options_.Timeout)},
        {u"{low-bytes}", QString::number(Options_.LowSpeedBytes)},
        {u"{low-seconds}", QString::number(Options_.LowSpeedTime.count())},
        {u"{reason}", reason},
    };
    return WebServiceError(said.Which, Filled(QString::fromUtf8(said.Text), values));
}

} // namespace pelorin
