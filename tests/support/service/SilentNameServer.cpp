/*
 * Swallows DNS queries on a loopback address and counts them, so that a test can watch a lookup
 * run into its timeout. The constructor binds the socket and starts a reader thread, which the
 * destructor wakes through a pipe and joins. A test thread is turned to this server by mounting a
 * resolver file of its own over the system's.
 */
#include "support/service/SilentNameServer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelorin {

SilentNameServer::SilentNameServer()
{
    Socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (Socket_ < 0 || pipe2(Wake_, O_CLOEXEC) != 0)
        return;
    // An address may already be taken, so up to 20 random ones are tried; if none binds,
    // `Address_` stays empty and no reader starts.
    for (int tries = 0; tries < 20 && Address_.isEmpty(); ++tries) {
        // The 16 bits become the last two parts of the address: 258 gives 127.83.1.2.
        const quint32 host = QRandomGenerator::global()->bounded(1u << 16);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(53), .sin_addr = {}, .sin_zero = {}};
        address.sin_addr.s_addr = htonl((127u << 24) | (83u << 16) | host);
        if (bind(Socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            Address_ = QString("127.83.%1.%2").arg(host >> 8).arg(host & 0xFF);
    }
    if (!Address_.isEmpty())
        Reader_ = std::thread([this] { Read(); });
}

SilentNameServer::~SilentNameServer()
{
    if (Reader_.joinable()) {
        (void)!write(Wake_[1], "x", 1);
        // The reader polls these descriptors, so they may be closed only after it has ended.
        Reader_.join();
    }
    for (int fd : {Socket_, Wake_[0], Wake_[1]})
        if (fd >= 0)
            close(fd);
}

void SilentNameServer::Read()
{
    for (;;) {
        pollfd waits[] = {{Socket_, POLLIN, 0}, {Wake_[0], POLLIN, 0}};
        // Waits without a time limit; the byte in the pipe is what ends the loop on destruction.
        if (poll(waits, 2, -1) < 0 || waits[1].revents)
            return;
        // A longer datagram is cut to 512 bytes and still counts once.
        char query[512];
        // A header of 12 bytes and a question.
        if (recv(Socket_, query, sizeof query, 0) > 12)
            ++Queries_;
    }
}

QString SilentNameServer::AskedAloneByThisThread(int seconds) const
{
    if (Address_.isEmpty())
        return "no name server: port 53 of loopback wants root";
    // The mount keeps the file for as long as the namespace lives.
    const QTemporaryDir dir;
    QFile file(dir.filePath("resolv.conf"));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QString("nameserver %1\noptions timeout:%2 attempts:1\n").arg(Address_).arg(seconds).toUtf8()) < 0)
        return "the resolver's file could not be written";
    // Closing flushes the text to the file, so that the resolver finds it complete once mounted.
    file.close();
    // The order matters: the thread leaves the shared namespace, then makes its mounts private,
    // and only then binds the file, so that the bind does not spread to the rest of the machine.
    // Threads started earlier keep the old view.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(QFile::encodeName(file.fileName()).constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
        // Saved at once, since later calls may overwrite `errno`.
        const int error = errno;
        return QString("no namespace of mounts of its own: %1").arg(strerror(error));
    }
    // A proxy of the machine's would be asked in place of the service's name.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    return {};
}

} // namespace pelorin
