#include "transfer/upload/WebUpload.h"

#include "core/Transfer.h"
#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"

namespace pelorin {
namespace {

// The pace the office's service has always had: after a send without an answer, five ticks of half a second wait,
// five more each pause two seconds and send again, and the eleventh gives the person up.
constexpr int Tick = 500;
constexpr int ResendPause = 2000;
constexpr int WaitingTicks = 5;
constexpr int Resends = 5;

// Persons in a row given up without any answer: the service, or the way to it, is down, and the rest would each
// wait as long for nothing.
constexpr int SilentPersons = 3;

const QString EmptyAnswer = "บริการเว็บตอบกลับเป็นข้อความว่าง ไม่ทราบว่ารับข้อมูลหรือไม่";
const QString EmptyAnswerShort = "บริการเว็บตอบกลับเป็นข้อความว่าง";

/// How long a wait goes on before it looks again whether the run is stopped.
constexpr int StopHeardWithin = 100;

/// The screen's stop, heard during a call or a wait.
struct StopPressed {};

/// The registrar's words first, the kind of failure after them.
QString ErrorLine(const QString& type, const QString& message)
{
    return QString("%1 (%2)").arg(message, type);
}

} // namespace

namespace {

const QString Sending = "กำลังส่งข้อมูล";
const QString Done = "เสร็จสิ้นการจัดส่งข้อมูล";
const QString GivenUp = "เกิดข้อมูลที่จัดส่งมีข้อผิดพลาด ตรวจสอบก่อนจัดส่งอีกครั้ง";
const QString Unanswered = QString("บริการเว็บไม่ตอบกลับเลยแม้ส่งไป %1 ครั้ง จึงไม่ทราบว่ารับข้อมูลไว้หรือไม่: "
                                   "ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่และเครือข่ายไม่ติดขัด แล้วส่งบุคคลนี้อีกครั้ง")
                               .arg(Resends + 1);
const QString NoAnswerYet = "ยังไม่ได้คำตอบ";
const QString AnswerUnusable = "บริการเว็บตอบกลับแต่ไม่ได้บอกว่ารับข้อมูลหรือไม่";
const QString NotBuilt = "ไม่ได้ส่ง เพราะอ่านข้อมูลของบุคคลนี้จากฐานข้อมูลไม่ได้";
const QString NotSent = "ยังไม่ได้ส่ง เพราะหยุดส่งข้อมูลก่อนถึงบุคคลนี้";
const QString Interrupted = "หยุดส่งข้อมูลระหว่างส่งบุคคลนี้ จึงไม่ทราบว่าบริการเว็บรับไว้หรือไม่: ส่งบุคคลนี้อีกครั้ง";
const QString NoneTaken = "ส่งข้อมูลไม่สำเร็จ เพราะบริการเว็บไม่ได้รับข้อมูลของบุคคลใดไว้เลย";

} // namespace

WebUpload::WebUpload(TransferContext& context, UploadInputs inputs) : Context_(context), Inputs_(std::move(inputs)) {}

UploadCounts WebUpload::Run()
{
    TransferProgress& progress = Context_.Progress;
    progress.StepCount = 1;
    progress.Step = 1;
    progress.SetStatus(Sending);
    const Records persons = Context_.Db.Select(PersonListSql(Inputs_.Choice), PersonListParameters(Inputs_.Choice));
    const SchoolTexts school = ReadUploadSchool(Context_.Db);
    // Made here, and kept for the run: its connection stays open from person to person.
    Inputs_.Options.Stop = Inputs_.Stop.get();
    Inputs_.Options.Waiting = [this](std::chrono::milliseconds) {
        ShowWait(QString("ส่งครั้งที่ %1 จาก %2").arg(Attempt_ + 1).arg(Resends + 1));
    };
    PutPersonClient client(Inputs_.Endpoint, Inputs_.Options);
    progress.RecordCount = int(persons.size());
    // Each person sent is counted: received as added, refused or not sent as refused.
    progress.StartCount("บุคคลที่ส่ง");
    int silent = 0;

    for (size_t row = 0; row < persons.size(); ++row) {
        const QString code = persons[row]["PersonCode"].AsString();
        bool sending = false;
        try {
            if (row > 0)
                Wait(Tick);
            progress.Record = int(row) + 1;
            progress.RowRead();
            Under_ = QString("%1 รหัส %2 (%3/%4)")
                         .arg(Sending, code, QString::number(row + 1), QString::number(persons.size()));
            progress.SetStatus(Under_);
            PersonStruct record;
            try {
                record = BuildRecord(Context_.Db, Inputs_.Choice, school, persons[row]["PersonID"]);
            } catch (const Error& error) {
                // Half a record would overwrite what the office holds of the person with blanks: none goes. The
                // person's line first, the engine's text after it.
                const bool database = dynamic_cast<const DatabaseError*>(&error) != nullptr;
                PersonLine(code, NotBuilt);
                progress.Log(ErrorLine(database ? "DatabaseError" : "Error", error.Message()));
                ++Counts_.Failed;
                progress.Counted(RowOutcome::Refused);
                continue;
            }
            sending = true;
            silent = Send(code, record, client) ? 0 : silent + 1;
        } catch (const StopPressed&) {
            // Stopped in the pause before the person, the person is the first of those left; during its send, the
            // service may have taken it or not.
            if (sending) {
                PersonLine(code, Interrupted);
                ++Counts_.Failed;
                progress.Counted(RowOutcome::Refused);
            }
            const size_t left = persons.size() - row - (sending ? 1 : 0);
            StopAt(persons, sending ? row + 1 : row,
                   QString("หยุดส่งข้อมูลตามที่สั่ง%1%2: ส่งข้อมูลอีกครั้งเมื่อพร้อม")
                       .arg(sending ? QString(" ระหว่างส่งรหัส %1 ซึ่งไม่ทราบว่าบริการเว็บรับไว้หรือไม่").arg(code) : QString(),
                            left > 0 ? QString(" จึงยังไม่ได้ส่งอีก %1 คนตามรายชื่อในบันทึก").arg(left) : QString()));
        }
        if (silent == SilentPersons && row + 1 < persons.size())
            StopAt(persons, row + 1,
                   QString("หยุดส่งข้อมูล เพราะบริการเว็บไม่ตอบกลับเลย %1 คนติดต่อกัน จึงยังไม่ได้ส่งอีก %2 คน: "
                           "ตรวจสอบการเชื่อมต่อกับเครื่องแม่ข่ายของต้นสังกัด แล้วส่งข้อมูลอีกครั้ง")
                       .arg(SilentPersons)
                       .arg(persons.size() - row - 1));
    }

    progress.EndCount();
    const QString counts =
        QString("รับแล้ว %1 ไม่รับ %2 ส่งไม่ได้ %3 รายการ").arg(Counts_.Accepted).arg(Counts_.Refused).arg(Counts_.Failed);
    if (Counts_.Accepted == 0 && !persons.empty()) {
        // Nothing reached the office: the registrar must not read the run as done.
        const QString failed = NoneTaken + ": " + counts;
        progress.Log(failed);
        progress.SetStatus(failed);
        throw Abort();
    }
    progress.Note(Done);
    progress.SetStatus(Done + ": " + counts);
    return Counts_;
}

void WebUpload::StopAt(const Records& persons, size_t first, const QString& why)
{
    TransferProgress& progress = Context_.Progress;
    // Each person left is named, so that the registrar knows whom to send again.
    for (size_t left = first; left < persons.size(); ++left) {
        progress.RowRead();
        PersonLine(persons[left]["PersonCode"].AsString(), NotSent);
        progress.Counted(RowOutcome::Refused);
    }
    progress.EndCount();
    progress.Log(why);
    progress.SetStatus(why);
    throw Abort();
}

void WebUpload::Wait(int milliseconds, bool resending)
{
    for (int waited = 0; waited < milliseconds; waited += StopHeardWithin) {
        if (Stopping())
            throw StopPressed();
        if (resending)
            ShowWait(QString("%1 จะส่งอีกครั้ง (ครั้งที่ %2 จาก %3)")
                         .arg(Said_.isEmpty()        ? NoAnswerYet
                              : Said_ == EmptyAnswer ? EmptyAnswerShort
                                                     : AnswerUnusable)
                         .arg(Attempt_ + 1)
                         .arg(Resends + 1));
        Context_.Pause(std::min(StopHeardWithin, milliseconds - waited));
    }
    if (Stopping())
        throw StopPressed();
}

void WebUpload::ShowWait(const QString& what)
{
    Context_.Progress.SetStatus(
        QString("%1: %2 รอคำตอบมาแล้ว %3 วินาที")
            .arg(Under_, what, QString::number(Since_.isValid() ? Since_.elapsed() / 1000 : 0)));
}

bool WebUpload::Send(const QString& code, const PersonStruct& record, PutPersonClient& client)
{
    QString failure;
    bool answered = false;
    Since_.start();
    Said_.clear();
    for (int attempt = 0; attempt <= Resends; ++attempt) {
        Attempt_ = attempt;
        if (attempt == 1)
            Wait(WaitingTicks * Tick, true);
        if (attempt > 0) {
            Wait(Tick + ResendPause, true);
            // What the last send got: nothing, or an answer that neither took nor refused the record.
            const QString again = QString("จึงส่งอีกครั้ง ครั้งที่ %1 จาก %2").arg(attempt + 1).arg(Resends + 1);
            PersonLine(code, Said_.isEmpty()        ? NoAnswerYet + " " + again
                             : Said_ == EmptyAnswer ? EmptyAnswerShort + " " + again
                                                    : QString("%1 %2: %3").arg(AnswerUnusable, again, Said_));
        }
        QString reply;
        try {
            // The same record each time, picture and all.
            reply = client.PutPerson(Inputs_.UserLogin, Inputs_.UserPassword, record);
        } catch (const WebServiceError& error) {
            if (error.Which() == WebServiceError::Kind::Stopped)
                throw StopPressed();
            // The service's failure in Thai, which says what to check.
            failure = error.Message();
            // An answer that the service gave, though not one we take, says that it is there.
            const bool said =
                error.Which() != WebServiceError::Kind::Transport && error.Which() != WebServiceError::Kind::Timeout;
            Said_ = said ? failure : QString();
            answered = answered || said;
            continue;
        }
        if (reply.isEmpty()) {
            failure = Said_ = EmptyAnswer;
            answered = true;
            continue;
        }
        if (IsAccepted(reply)) {
            ++Counts_.Accepted;
            Context_.Progress.Counted(RowOutcome::Added);
        } else {
            ++Counts_.Refused;
            Context_.Progress.Log(reply);
            Context_.Progress.Counted(RowOutcome::Refused);
        }
        PersonLine(code, reply);
        return true;
    }
    Wait(Tick);
    ++Counts_.Failed;
    Context_.Progress.Log(failure);
    Context_.Progress.Counted(RowOutcome::Refused);
    // A service that never said a word has not found fault with the record.
    PersonLine(code, answered ? GivenUp : Unanswered);
    return answered;
}

void WebUpload::PersonLine(const QString& code, const QString& answer)
{
    Context_.Progress.Note("รหัส " + code + " : " + answer);
}

} // namespace pelorin
