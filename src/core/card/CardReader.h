#pragma once

#include "core/card/CardRecords.h"
#include "platform/base/Error.h"

#include <memory>
#include <optional>

namespace pelorin {

/// The card or its reader could not be used. The message is fit to show; Status() is the smart-card service's code.
class CardError : public Error {
public:
    CardError(const QString& message, long status) : Error(message), Status_(status) {}

    long Status() const { return Status_; }

private:
    long Status_;
};

/// How a block came back. Only Read carries a value; for any other the caller changes nothing that the block would
/// have filled.
enum class CardBlockStatus {
    Read,
    /// The card refused a command, or answered it short.
    Refused,
    /// The card holds no such data.
    Empty,
    /// The photo area holds no JPEG picture.
    NotPicture,
};

template <typename T>
struct CardBlock {
    CardBlockStatus Status = CardBlockStatus::Refused;
    T Value{};

    bool IsRead() const { return Status == CardBlockStatus::Read; }
};

/// Why a block is missing, for the user: "บัตรไม่ยอมให้อ่าน" and the like.
QString CardBlockProblem(CardBlockStatus status);

/// What one reading of the card gave.
struct CardReading {
    CardBlock<CardPerson> Person;
    CardBlock<CardAddress> Address;
    /// The whole photo area, filler included, as the pictures are stored.
    CardBlock<QByteArray> Photo;

    /// A line for each block that is missing, with why.
    QStringList Missing() const;
};

/// The Thai national identity card in the first reader of the smart-card service. A reading is Connect,
/// SelectApplet, the reads and Disconnect; ReadCard does all of it. The connection holds a transaction, so that no
/// other program uses the card meanwhile. A reader belongs to the thread that opened it.
///
/// Every failure to reach the reader or the card, a card pulled out on the way included, throws CardError; a block
/// that the card will not give is no failure, and comes back with its status.
class CardReader {
public:
    CardReader();
    ~CardReader();
    CardReader(const CardReader&) = delete;
    CardReader& operator=(const CardReader&) = delete;

    /// Finds the first reader; there need be no card in it yet. Throws when there is no service or no reader.
    void Open();
    bool IsOpen() const;
    QString ReaderName() const;

    /// Connects to the card in the reader and begins the transaction, after letting go of an earlier connection.
    void Connect();
    /// Ends the transaction and the connection, leaving the card in the reader. False when the card had gone, or
    /// there was no connection; either way there is none afterwards.
    bool Disconnect();
    bool IsConnected() const;
    /// Throws, too, when the card has no identity application: it is some other card.
    void SelectApplet();

    CardBlock<CardPerson> ReadPerson();
    CardBlock<CardAddress> ReadAddress();
    CardBlock<QByteArray> ReadPhoto();

    /// Connect, select, the three blocks, disconnect. When anything fails on the way the card is let go and
    /// CardError thrown: nothing of a reading cut short counts.
    CardReading ReadCard();

private:
    struct Handles;

    std::optional<QByteArray> ReadBytes(int offset, int length);
    QByteArray Exchange(const QByteArray& command);
    /// Lets the card go and throws, telling a card pulled out from other failures.
    [[noreturn]] void Fail(long status);
    bool CardWentAway();

    std::unique_ptr<Handles> Handles_;
};

} // namespace pelorin
