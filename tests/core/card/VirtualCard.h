#pragma once

#include <QByteArray>
#include <map>
#include <thread>

namespace pelorin {

/// A Thai identity card in the virtual reader of the card service that test.sh starts. The reader waits on a TCP
/// port for a card to connect; the card then answers the reader's power and ATR requests and the commands of the
/// identity application from the bytes of its file, in the manner of T=0: a read is answered "61 xx", and its data
/// waits for GET RESPONSE.
class VirtualCard {
public:
    explicit VirtualCard(QByteArray file);
    ~VirtualCard();

    /// The identity application's file from offset 0.
    QByteArray File;
    /// Reads at these offsets are answered with the status word instead.
    std::map<int, quint16> RefusedReads;
    /// The application that SELECT finds.
    QByteArray Applet = QByteArray::fromHex("A000000054480001");
    /// The card is pulled out of the reader instead of answering this command (the first is 1); 0 for never.
    int LeaveAt = 0;

    /// Puts the card into the reader and waits until the service sees it there.
    void Insert();
    /// Takes it out, and waits until the service sees it gone.
    void Remove();

private:
    void Serve();
    QByteArray Answer(const QByteArray& command);
    QByteArray Select(const QByteArray& command);
    QByteArray Read(const QByteArray& command);
    QByteArray GetResponse(const QByteArray& command);

    QByteArray Pending_;
    int Commands_ = 0;
    int Socket_ = -1;
    std::thread Thread_;
};

/// The smart-card service's socket, and the port of its virtual reader, from test.sh; empty where there is none.
QByteArray CardServiceSocket();
/// A service with no reader at all.
QByteArray CardServiceWithoutReaderSocket();

} // namespace pelorin
