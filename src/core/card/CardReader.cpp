/*
 * Reads the blocks of an identity card through PC/SC. Open finds a reader and keeps a context,
 * Connect adds a card handle and a transaction, and SelectApplet must succeed before the block
 * reads make sense. Each block read goes through ReadBytes to Exchange, the one place that
 * transmits to the card. A broken exchange ends in Fail, which lets the card go and throws, while
 * a refused command comes back as an empty optional and becomes the block's status. All of this
 * state sits in Handles.
 */
#include "core/card/CardReader.h"

#include <PCSC/winscard.h>
#include <chrono>
#include <string>

namespace pelorin {
namespace {

struct Problem {
    LONG Status;
    const char* Message;
};

// Several codes share one text. A code with no row here gets the general message with the
// service's own description, as Message shows.
const Problem Problems[] = {
    {SCARD_E_NO_SERVICE, "บริการเครื่องอ่านบัตรไม่ทำงาน"},
    {SCARD_E_SERVICE_STOPPED, "บริการเครื่องอ่านบัตรไม่ทำงาน"},
    {SCARD_E_NO_READERS_AVAILABLE, "ไม่พบเครื่องอ่านบัตร"},
    {SCARD_E_UNKNOWN_READER, "ไม่พบเครื่องอ่านบัตร"},
    {SCARD_E_READER_UNAVAILABLE, "ไม่พบเครื่องอ่านบัตร"},
    {SCARD_E_NO_SMARTCARD, "ไม่มีบัตรในเครื่องอ่าน"},
    {SCARD_W_REMOVED_CARD, "บัตรถูกดึงออกก่อนอ่านเสร็จ"},
    {SCARD_W_UNRESPONSIVE_CARD, "บัตรไม่ตอบสนอง"},
    {SCARD_W_UNPOWERED_CARD, "บัตรไม่ตอบสนอง"},
    {SCARD_F_COMM_ERROR, "บัตรไม่ตอบสนอง"},
    {SCARD_E_SHARING_VIOLATION, "โปรแกรมอื่นกำลังใช้บัตรอยู่"},
    {SCARD_E_CARD_UNSUPPORTED, "บัตรนี้ไม่ใช่บัตรประจำตัวประชาชน"},
    {SCARD_E_INVALID_HANDLE, "ยังไม่ได้เชื่อมต่อกับบัตร"},
};

QString Message(LONG status)
{
    for (const Problem& problem : Problems)
        if (problem.Status == status)
            return QString::fromUtf8(problem.Message);
    return QString("อ่านบัตรไม่สำเร็จ (%1)").arg(QString::fromUtf8(pcsc_stringify_error(status)));
}

// SELECT by name of the identity application A0 00 00 00 54 48 00 01.
const QByteArray SelectCommand = QByteArray::fromHex("00A4040008A000000054480001");
// The photo comes in chunks of what one answer can carry.
constexpr int PhotoChunk = 254;

// Needs at least two bytes, which Exchange ensures. The casts matter where char is signed: 90 00
// must give 0x9000, not a negative number.
int StatusWord(const QByteArray& answer)
{
    return quint8(answer[answer.size() - 2]) << 8 | quint8(answer[answer.size() - 1]);
}

// Under T=0 the card says 61 xx, "xx bytes are waiting", where T=1 says 90 00.
bool Accepted(const QByteArray& answer)
{
    return StatusWord(answer) == 0x9000 || quint8(answer[answer.size() - 2]) == 0x61;
}

} // namespace

// Context means something only while HasContext is set, and Card and Protocol only while Connected
// is.
struct CardReader::Handles {
    SCARDCONTEXT Context = 0;
    bool HasContext = false;
    std::string Reader;
    SCARDHANDLE Card = 0;
    bool Connected = false;
    DWORD Protocol = SCARD_PROTOCOL_T0;
};

CardReader::CardReader() : Handles_(std::make_unique<Handles>()) {}

CardReader::~CardReader()
{
    // The card handle was obtained through the context, so it is let go before the context is
    // released.
    Disconnect();
    if (Handles_->HasContext)
        SCardReleaseContext(Handles_->Context);
}

void CardReader::Open()
{
    // The old state is dropped before the search, so a failed reopening leaves the reader closed
    // rather than holding a stale name.
    if (Handles_->HasContext) {
        Disconnect();
        SCardReleaseContext(Handles_->Context);
        *Handles_ = {};
    }
    SCARDCONTEXT context = 0;
    if (const LONG status = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context))
        throw CardError(Message(status), status);
    // Until the end of Open the context belongs to this function alone, so each failed step has to
    // release it before throwing.
    const auto check = [&](LONG status) {
        if (status != SCARD_S_SUCCESS) {
            SCardReleaseContext(context);
            throw CardError(Message(status), status);
        }
    };

    DWORD length = 0;
    // The first call only asks for the length, terminators included; the second fills the buffer.
    // For "A", "B" and the closing zero that is 5 bytes, of which "A" is taken.
    check(SCardListReaders(context, nullptr, nullptr, &length));
    std::string readers(length, '\0');
    check(SCardListReaders(context, nullptr, readers.data(), &length));
    // The list is a run of zero-terminated names; the first one is used.
    const std::string reader = readers.c_str();

    // An unaware state is answered at once, card or no card.
    SCARD_READERSTATE state{};
    state.szReader = reader.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    // Only the status counts: a reader that cannot be queried makes Open throw, while an empty one
    // passes.
    check(SCardGetStatusChange(context, INFINITE, &state, 1));

    Handles_->Context = context;
    Handles_->HasContext = true;
    Handles_->Reader = reader;
}

bool CardReader::IsOpen() const
{
    return Handles_->HasContext;
}

QString CardReader::ReaderName() const
{
    return QString::fromStdString(Handles_->Reader);
}

void CardReader::Connect()
{
    if (!IsOpen())
        throw CardError(Message(SCARD_E_NO_READERS_AVAILABLE), SCARD_E_NO_READERS_AVAILABLE);
    Disconnect();
    Handles& handles = *Handles_;
    DWORD protocol = 0;
    // The connection itself is shared; it is the transaction begun below that keeps other programs
    // off the card.
    if (const LONG status = SCardConnect(handles.Context, handles.Reader.c_str(), SCARD_SHARE_SHARED,
                                         SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &handles.Card, &protocol))
        throw CardError(Message(status), status);
    // Set before the next calls so that Fail disconnects the card if one of them goes wrong.
    handles.Connected = true;

    DWORD nameLength = 0, state = 0, atrLength = MAX_ATR_SIZE;
    BYTE atr[MAX_ATR_SIZE];
    if (const LONG status = SCardStatus(handles.Card, nullptr, &nameLength, &state, &protocol, atr, &atrLength))
        Fail(status);
    // Exchange picks its protocol header by this value, so it has to be the protocol actually in
    // use.
    handles.Protocol = protocol;
    if (const LONG status = SCardBeginTransaction(handles.Card))
        Fail(status);
}

bool CardReader::Disconnect()
{
    Handles& handles = *Handles_;
    if (!handles.Connected)
        return false;
    // Cleared first: whatever the two calls below return, the connection counts as over, and a
    // second Disconnect returns false without using the old handle.
    handles.Connected = false;
    const LONG ended = SCardEndTransaction(handles.Card, SCARD_LEAVE_CARD);
    const LONG disconnected = SCardDisconnect(handles.Card, SCARD_LEAVE_CARD);
    return ended == SCARD_S_SUCCESS && disconnected == SCARD_S_SUCCESS;
}

bool CardReader::IsConnected() const
{
    return Handles_->Connected;
}

// A card pulled out replaces the given status, so SCARD_F_COMM_ERROR may be thrown as
// SCARD_W_REMOVED_CARD. Finding out can hold the caller for about two seconds when the card is
// still there.
void CardReader::Fail(long status)
{
    if (IsConnected()) {
        if (CardWentAway())
            status = SCARD_W_REMOVED_CARD;
        Disconnect();
    }
    throw CardError(Message(status), status);
}

bool CardReader::CardWentAway()
{
    // A reader may notice a card pulled out a moment after the exchange that it broke.
    SCARD_READERSTATE state{};
    state.szReader = Handles_->Reader.c_str();
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The first query answers at once with the present state. Later ones wait up to 100 ms for a
    // change, and a timeout just starts another round until the deadline.
    do {
        const LONG status = SCardGetStatusChange(Handles_->Context, 100, &state, 1);
        if (status == SCARD_S_SUCCESS) {
            if (!(state.dwEventState & SCARD_STATE_PRESENT))
                return true;
            // Handing back the state just seen makes the next call wait for a change; left
            // unaware, it would return at once and the loop would spin.
            state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
        } else if (status != SCARD_E_TIMEOUT) {
            // The reader itself cannot be asked, so nothing is claimed about the card and Fail
            // keeps its original status.
            return false;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

QByteArray CardReader::Exchange(const QByteArray& command)
{
    if (!IsConnected())
        throw CardError(Message(SCARD_E_INVALID_HANDLE), SCARD_E_INVALID_HANDLE);
    const SCARD_IO_REQUEST* protocol = Handles_->Protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
    // The longest answer is 256 bytes of data and the status word.
    QByteArray answer(258, '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes received.
    DWORD length = answer.size();
    if (const LONG status = SCardTransmit(Handles_->Card, protocol, reinterpret_cast<const BYTE*>(command.data()),
                                          command.size(), nullptr, reinterpret_cast<BYTE*>(answer.data()), &length))
        Fail(status);
    // Every answer ends in a status word; without one the card has stopped answering.
    if (length < 2)
        Fail(SCARD_F_COMM_ERROR);
    answer.resize(length);
    return answer;
}

void CardReader::SelectApplet()
{
    // Throws without disconnecting, unlike Fail. ReadCard lets the card go in its handler; a
    // caller that takes the steps singly must do so itself.
    if (!Accepted(Exchange(SelectCommand)))
        throw CardError(Message(SCARD_E_CARD_UNSUPPORTED), SCARD_E_CARD_UNSUPPORTED);
}

// The offset travels as two bytes, high byte first: 5497 is sent as 15 79. The length has a single
// byte, so it must stay within 1 to 255.
std::optional<QByteArray> CardReader::ReadBytes(int offset, int length)
{
    // READ BINARY at an offset of the file; under T=0 the data then waits for GET RESPONSE.
    const char read[] = {char(0x80), char(0xB0), char(offset >> 8), char(offset), 0x02, 0x00, char(length)};
    if (!Accepted(Exchange(QByteArray(read, sizeof read))))
        return std::nullopt;
    const char getResponse[] = {0x00, char(0xC0), 0x00, 0x00, char(length)};
    QByteArray answer = Exchange(QByteArray(getResponse, sizeof getResponse));
    // The data must have exactly the length asked for: 222 bytes need an answer of 224 with the
    // status word. Anything else counts as refused.
    if (StatusWord(answer) != 0x9000 || answer.size() != length + 2)
        return std::nullopt;
    answer.chop(2);
    return answer;
}

CardBlock<CardPerson> CardReader::ReadPerson()
{
    const std::optional<QByteArray> block = ReadBytes(PersonArea.Offset, PersonArea.Length);
    if (!block)
        return {CardBlockStatus::Refused};
    // Tested before decoding, since a blank block would otherwise come back as Read with empty
    // fields.
    if (IsBlankCardBlock(*block))
        return {CardBlockStatus::Empty};
    return {CardBlockStatus::Read, DecodeCardPerson(*block)};
}

CardBlock<CardAddress> CardReader::ReadAddress()
{
    const std::optional<QByteArray> block = ReadBytes(AddressArea.Offset, AddressArea.Length);
    if (!block)
        return {CardBlockStatus::Refused};
    if (IsBlankCardBlock(*block))
        return {CardBlockStatus::Empty};
    return {CardBlockStatus::Read, DecodeCardAddress(*block)};
}

CardBlock<QByteArray> CardReader::ReadPhoto()
{
    QByteArray area;
    // The 5118 bytes take 21 reads: 20 of 254 and a last one of 38, which std::min cuts so as not
    // to run into the address area that follows.
    for (int offset = 0; offset < PhotoArea.Length; offset += PhotoChunk) {
        const std::optional<QByteArray> chunk =
            ReadBytes(PhotoArea.Offset + offset, std::min(PhotoChunk, PhotoArea.Length - offset));
        // One refused chunk gives up the whole photo; no partial picture is returned.
        if (!chunk)
            return {CardBlockStatus::Refused};
        area += *chunk;
    }
    // Comes before the JPEG test, so that a card without a photo is reported as Empty and not as
    // NotPicture.
    if (IsBlankCardBlock(area))
        return {CardBlockStatus::Empty};
    if (!IsJpegPicture(area))
        return {CardBlockStatus::NotPicture};
    return {CardBlockStatus::Read, area};
}

CardReading CardReader::ReadCard()
{
    CardReading reading;
    try {
        Connect();
        SelectApplet();
        // A refused or blank block does not throw, so the blocks after it are still read.
        reading.Person = ReadPerson();
        reading.Address = ReadAddress();
        reading.Photo = ReadPhoto();
    } catch (const CardError&) {
        // Needed when SelectApplet rejects the card with the connection still open; after Fail it
        // does nothing.
        Disconnect();
        throw;
    }
    // Everything has been read: a card pulled out now takes nothing away.
    Disconnect();
    return reading;
}

QString CardBlockProblem(CardBlockStatus status)
{
    switch (status) {
    case CardBlockStatus::Read: return {};
    case CardBlockStatus::Refused: return "บัตรไม่ยอมให้อ่าน";
    case CardBlockStatus::Empty: return "ไม่มีข้อมูลในบัตร";
    case CardBlockStatus::NotPicture: return "รูปถ่ายในบัตรไม่ใช่รูปภาพ JPEG";
    }
    return {};
}

// Lists person, address and photo in that order, and is empty when all three were read. A default
// CardReading gives three lines, because each status starts as Refused.
QStringList CardReading::Missing() const
{
    QStringList missing;
    const auto note = [&](const char* block, CardBlockStatus status) {
        if (status != CardBlockStatus::Read)
            missing.append(QString::fromUtf8(block) + ": " + CardBlockProblem(status));
    };
    note("ข้อมูลบุคคล", Person.Status);
    note("ที่อยู่", Address.Status);
    note("รูปถ่าย", Photo.Status);
    return missing;
}

} // namespace pelorin
