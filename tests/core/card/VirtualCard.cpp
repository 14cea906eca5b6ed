/*
 * Plays a smart card towards the virtual reader over a TCP connection. Insert connects and starts
 * a thread that receives messages and answers them; Remove shuts the connection down, which ends
 * that loop, and joins the thread. Both then poll the smart-card service until it agrees. A read
 * only announces its bytes and keeps them for the GET RESPONSE that fetches them. The thread uses
 * the public fields without a lock, so they are to be set before Insert.
 */
#include "VirtualCard.h"

#include <PCSC/winscard.h>
#include <arpa/inet.h>
#include <chrono>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelorin {
namespace {

// What the reader asks of the card besides commands: one byte each. Only the ATR is answered.
constexpr char GetAtr = 0x04;
// A card for T=0 alone, with the historical bytes "TH".
const QByteArray Atr = QByteArray::fromHex("3B025448");

// High byte first: 0x610A becomes 61 0A.
QByteArray Word(quint16 statusWord)
{
    return QByteArray(1, char(statusWord >> 8)) + char(statusWord);
}

// The card's commands by their first bytes.
struct Command {
    // Only the bytes that are the same in each such command; a read's offset follows directly
    // after its two.
    QByteArray Head;
    QByteArray (VirtualCard::*Answer)(const QByteArray&);
};

// recv may deliver less than was asked for, so it is repeated until the size is reached. False
// means that the connection ended or failed.
bool ReadExactly(int socket, char* data, qsizetype size)
{
    while (size > 0) {
        // vpcd writes a message's length and its bytes apart; acknowledging at once spares each command the 40 ms
        // that the delayed acknowledgement would hold the bytes back.
        const int now = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &now, sizeof now);
        const ssize_t got = recv(socket, data, size, 0);
        if (got <= 0)
            return false;
        data += got, size -= got;
    }
    return true;
}

// vpcd frames each message with its length, two bytes big-endian.
QByteArray Receive(int socket)
{
    unsigned char length[2];
    QByteArray message;
    if (ReadExactly(socket, reinterpret_cast<char*>(length), 2)) {
        message.resize(length[0] << 8 | length[1]);
        if (!ReadExactly(socket, message.data(), message.size()))
            message.clear();
    }
    // Empty when the connection has ended, which is what stops the loop in Serve.
    return message;
}

void Send(int socket, const QByteArray& message)
{
    // A full photo chunk is 254 bytes and two of status, 256 in all, and goes out behind the
    // length 01 00.
    const QByteArray framed = QByteArray(1, char(message.size() >> 8)) + char(message.size()) + message;
    // Without MSG_NOSIGNAL, a write to a connection closed at the other end would raise SIGPIPE
    // and kill the test process instead of failing here.
    ASSERT_EQ(send(socket, framed.data(), framed.size(), MSG_NOSIGNAL), framed.size());
}

// Whether the service sees a card in its first reader, once it does or when time runs out.
bool WaitForCard(bool present)
{
    SCARDCONTEXT context;
    if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context))
        return false;
    char readers[512];
    DWORD length = sizeof readers;
    SCARD_READERSTATE state{};
    // The service fills the buffer with names that each end in a zero byte, so read as one string
    // it is the first reader.
    state.szReader = readers;
    bool seen = false;
    if (SCardListReaders(context, nullptr, readers, &length) == SCARD_S_SUCCESS) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            // The first call knows no state and reports at once; with the reported state carried
            // over, a later call waits up to 200 ms for a change.
            if (SCardGetStatusChange(context, 200, &state, 1) == SCARD_S_SUCCESS)
                state.dwCurrentState = state.dwEventState;
            seen = bool(state.dwEventState & SCARD_STATE_PRESENT) == present;
        }
    }
    SCardReleaseContext(context);
    return seen;
}

} // namespace

VirtualCard::VirtualCard(QByteArray file) : File(std::move(file)) {}

VirtualCard::~VirtualCard()
{
    // A std::thread destroyed while still joinable would terminate the program.
    Remove();
}

void VirtualCard::Insert()
{
    Socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(qEnvironmentVariableIntValue("PELORIN_TEST_VPCD_PORT"));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(Socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << "the virtual reader does not listen";
    Thread_ = std::thread([this] { Serve(); });
    // The thread has to run before this wait, as it is what answers the service's request for the
    // ATR.
    ASSERT_TRUE(WaitForCard(true)) << "the service does not see the card";
}

void VirtualCard::Remove()
{
    // Makes a second call harmless, and the destructor of a card that was never inserted.
    if (Socket_ < 0)
        return;
    // The shutdown wakes the thread from its blocking recv. The socket is closed only after the
    // join, so the thread never uses a descriptor that is already closed.
    shutdown(Socket_, SHUT_RDWR);
    Thread_.join();
    close(Socket_);
    Socket_ = -1;
    EXPECT_TRUE(WaitForCard(false)) << "the service still sees the card";
}

void VirtualCard::Serve()
{
    for (QByteArray message = Receive(Socket_); !message.isEmpty(); message = Receive(Socket_)) {
        if (message.size() == 1) {
            if (message[0] == GetAtr)
                Send(Socket_, Atr);
        } else if (++Commands_ == LeaveAt) {
            // Only shut down: Remove still joins this thread and closes the socket.
            shutdown(Socket_, SHUT_RDWR);
            return;
        } else {
            Send(Socket_, Answer(message));
        }
    }
}

QByteArray VirtualCard::Answer(const QByteArray& command)
{
    static const Command Commands[] = {
        {QByteArray::fromHex("00A40400"), &VirtualCard::Select},
        {QByteArray::fromHex("80B0"), &VirtualCard::Read},
        {QByteArray::fromHex("00C00000"), &VirtualCard::GetResponse},
    };
    for (const Command& known : Commands)
        if (command.startsWith(known.Head))
            return (this->*known.Answer)(command);
    return Word(0x6D00);
}

QByteArray VirtualCard::Select(const QByteArray& command)
{
    // Byte 4 is the length of the application's name, which follows it.
    return command.mid(5, quint8(command[4])) == Applet ? Word(0x610A) : Word(0x6A82);
}

// 80 B0 offset-high offset-low 02 00 length
QByteArray VirtualCard::Read(const QByteArray& command)
{
    // The eleventh photo chunk, at 2919, is asked for as 80 B0 0B 67 02 00 FE. The casts matter
    // where char is signed: FE would otherwise be -2.
    const int offset = quint8(command[2]) << 8 | quint8(command[3]), length = quint8(command[6]);
    if (RefusedReads.contains(offset))
        return Word(RefusedReads.at(offset));
    if (command.size() != 7 || offset + length > File.size())
        return Word(0x6B00);
    Pending_ = File.mid(offset, length);
    return Word(0x6100 | length);
}

// 00 C0 00 00 length
QByteArray VirtualCard::GetResponse(const QByteArray& command)
{
    // The length must be exactly the one that the read announced.
    if (Pending_.isEmpty() || quint8(command[4]) != Pending_.size())
        return Word(0x6985);
    // The exchange empties Pending_, so data can be fetched once only.
    return std::exchange(Pending_, {}) + Word(0x9000);
}

QByteArray CardServiceSocket()
{
    return qgetenv("PELORIN_TEST_PCSC");
}

QByteArray CardServiceWithoutReaderSocket()
{
    return qgetenv("PELORIN_TEST_PCSC_NO_READER");
}

} // namespace pelorin
