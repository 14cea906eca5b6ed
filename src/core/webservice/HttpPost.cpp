#include "core/webservice/HttpPost.h"

#include "core/webservice/WebServiceError.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace pelorin {
namespace {

using Kind = WebServiceError::Kind;

/// What the socket holds of an answer before we take it, and the most that a line of the head may hold.
constexpr qint64 SocketBufferBytes = 256 * 1024;
constexpr qsizetype HeadBytes = 64 * 1024;

/// Reads an HTTP/1.1 answer from the bytes as they come.
class AnswerReader {
public:
    explicit AnswerReader(qint64 maxBody) : MaxBody_(maxBody) {}

    /// Takes what came; true once the answer is whole.
    bool Take(const QByteArray& bytes)
    {
        Pending_ += bytes;
        while (!Done_) {
            if (Stage_ == Stage::Head) {
                const qsizetype end = Pending_.indexOf("\r\n\r\n");
                if (end < 0) {
                    if (Pending_.size() > HeadBytes)
                        throw Malformed();
                    return false;
                }
                ReadHead(Pending_.left(end));
                Pending_.remove(0, end + 4);
            } else if (Stage_ == Stage::Length) {
                const qsizetype taken = qsizetype(std::min<qint64>(Remaining_, Pending_.size()));
                Append(Pending_.left(taken));
                Pending_.remove(0, taken);
                Remaining_ -= taken;
                Done_ = Remaining_ == 0;
                if (!Done_)
                    return false;
            } else if (Stage_ == Stage::Close) {
                Append(Pending_);
                Pending_.clear();
                return false;
            } else if (Stage_ == Stage::ChunkSize || Stage_ == Stage::Trailer) {
                const qsizetype end = Pending_.indexOf("\r\n");
                if (end < 0) {
                    if (Pending_.size() > HeadBytes)
                        throw Malformed();
                    return false;
                }
                const QByteArray line = Pending_.left(end);
                Pending_.remove(0, end + 2);
                if (Stage_ == Stage::Trailer) {
                    Done_ = line.isEmpty();
                    continue;
                }
                bool number = false;
                const qint64 size = line.split(';').first().trimmed().toLongLong(&number, 16);
                if (!number || size < 0)
                    throw Malformed();
                if (size > MaxBody_ - Answer_.Body.size())
                    throw TooLarge();
                Remaining_ = size;
                Stage_ = size == 0 ? Stage::Trailer : Stage::ChunkData;
            } else { // ChunkData, then its line end
                const qsizetype taken = qsizetype(std::min<qint64>(Remaining_, Pending_.size()));
                Append(Pending_.left(taken));
                Pending_.remove(0, taken);
                Remaining_ -= taken;
                if (Remaining_ > 0 || Pending_.size() < 2)
                    return false;
                if (!Pending_.startsWith("\r\n"))
                    throw Malformed();
                Pending_.remove(0, 2);
                Stage_ = Stage::ChunkSize;
            }
        }
        return true;
    }

    /// The connection has ended: whole when the answer ran to it.
    bool Ended() const { return Done_ || (Stage_ == Stage::Close); }
    HttpAnswer& Answer() { return Answer_; }

    struct Malformed {};
    struct TooLarge {};

private:
    enum class Stage { Head, Length, Close, ChunkSize, ChunkData, Trailer };

    void ReadHead(const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> start = lines.first().trimmed().split(' ');
        bool number = false;
        const int status = start.value(1).toInt(&number);
        if (!start.first().startsWith("HTTP/1.") || !number || status < 100 || status > 999)
            throw Malformed();
        // An interim answer precedes the answer.
        if (status < 200)
            return;
        Answer_.Status = status;
        Answer_.Reason = QString::fromLatin1(start.mid(2).join(' '));
        qint64 length = -1;
        bool chunked = false;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                length = value.toLongLong(&number);
                if (!number || length < 0)
                    throw Malformed();
            } else if (name == "location") {
                Answer_.Location = QString::fromUtf8(value);
            } else if (name == "transfer-encoding") {
                chunked = value.toLower().contains("chunked");
            }
        }
        if (chunked) {
            Stage_ = Stage::ChunkSize;
        } else if (length >= 0) {
            if (length > MaxBody_)
                throw TooLarge();
            Stage_ = Stage::Length;
            Remaining_ = length;
            Done_ = length == 0;
        } else {
            Stage_ = Stage::Close;
        }
    }

    void Append(const QByteArray& bytes)
    {
        if (bytes.size() > MaxBody_ - Answer_.Body.size())
            throw TooLarge();
        Answer_.Body += bytes;
    }

    const qint64 MaxBody_;
    QByteArray Pending_;
    Stage Stage_ = Stage::Head;
    qint64 Remaining_ = 0;
    bool Done_ = false;
    HttpAnswer Answer_;
};

} // namespace

HttpAnswer HttpPost(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                    qint64 maxBody, std::chrono::milliseconds timeout, const QString& where)
{
    const bool secure = url.scheme() == "https";
    const std::unique_ptr<QTcpSocket> socket = secure ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    socket->setReadBufferSize(SocketBufferBytes);
    const int port = url.port(secure ? 443 : 80);

    const QString path = url.path(QUrl::FullyEncoded);
    QByteArray request = "POST " + (path.isEmpty() ? QByteArray("/") : path.toUtf8());
    if (url.hasQuery())
        request += "?" + url.query(QUrl::FullyEncoded).toUtf8();
    request += " HTTP/1.1\r\nHost: " + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8() + "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    AnswerReader reader(maxBody);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    enum class End { None, Whole, TooLarge, Malformed, Failed } end = End::None;
    const auto finish = [&](End how) {
        if (end == End::None)
            end = how;
        loop.quit();
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto send = [&] { socket->write(request); };
    if (secure)
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop, send);
    else
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
    const auto drain = [&] {
        try {
            while (socket->bytesAvailable() > 0 && end == End::None)
                if (reader.Take(socket->read(SocketBufferBytes)))
                    finish(End::Whole);
        } catch (const AnswerReader::TooLarge&) {
            finish(End::TooLarge);
        } catch (const AnswerReader::Malformed&) {
            finish(End::Malformed);
        }
    };
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, drain);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
        drain();
        finish(reader.Ended() ? End::Whole : End::Failed);
    });
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // The server's close ends an answer that runs to it.
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(End::Failed);
    });

    deadline.start(timeout);
    if (secure)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), quint16(port));
    else
        socket->connectToHost(url.host(), quint16(port));
    while (end == End::None && deadline.isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QString error = socket->errorString();
    const bool unproven = socket->error() == QAbstractSocket::SslHandshakeFailedError;
    // Closed without a word to what waited on it.
    socket->disconnect();
    socket->abort();

    switch (end) {
    case End::Whole: return std::move(reader.Answer());
    case End::TooLarge:
        throw WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 มีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ "
                                                   "จึงไม่อ่านคำตอบนี้: ใหญ่เกิน %2 เมกะไบต์")
                                               .arg(where)
                                               .arg(maxBody / (1024 * 1024)));
    case End::Malformed:
        throw WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้").arg(where));
    case End::Failed:
        if (unproven)
            throw WebServiceError(Kind::Transport,
                                  QString("ติดต่อบริการเว็บที่ %1 ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้ "
                                          "(ใบรับรองไม่ตรงกับชื่อ หมดอายุ หรือไม่มีผู้ออกใบรับรองที่เครื่องนี้เชื่อถือ) "
                                          "จึงไม่ได้ส่งข้อมูลไป: ตรวจที่อยู่ของบริการเว็บ หรือแจ้งผู้ดูแลเครื่องแม่ข่าย (%2)")
                                      .arg(where, error));
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: %2").arg(where, error));
    case End::None: break;
    }
    throw WebServiceError(
        Kind::Timeout,
        QString("บริการเว็บที่ %1 ไม่ตอบกลับภายใน %2 วินาที").arg(where, QString::number(double(timeout.count()) / 1000.0)));
}

} // namespace pelorin
