/*
 * Runs one transfer at a time on a worker thread and keeps the log and the row counts that its
 * screen reads. Start claims a process-wide flag, resets the progress and hands the work to the
 * worker; Work opens the connection there, runs it, records a failure and gives the flag back.
 * Within a run each step goes from StartCount through its rows to EndCount, and the tables it
 * wrote add up until the next Reset for RefreshStatistics. Status and lines pass between threads
 * under a mutex, the step's counts without one.
 */
#include "core/Transfer.h"

#include "core/frames/Refusals.h"

#include <QCoreApplication>
#include <QLocale>
#include <QThread>

namespace pelorin {
namespace {

std::atomic<bool> Running = false;
// Atomic because the pauses read it on the worker while another thread may set it; a change takes
// effect from the next pause.
std::atomic<double> PauseScale = 1.0;

} // namespace

QString CountText(qint64 count)
{
    // A fixed locale keeps digits and commas the same whatever the machine's regional settings.
    return QLocale(QLocale::English).toString(count);
}

void TransferProgress::SetStatus(const QString& text)
{
    const QMutexLocker lock(&Lock_);
    Status_ = text;
}

QString TransferProgress::Status() const
{
    const QMutexLocker lock(&Lock_);
    return Status_;
}

int TransferProgress::Log(const QString& text)
{
    // Before the lock is taken: the callback may log lines itself, and QMutex is not recursive, so
    // calling it under the lock would deadlock.
    BeforeLine();
    const QMutexLocker lock(&Lock_);
    // The number is filled in first and the text last, so a "%1" inside the text stays as it is.
    Lines_ << QString("%1: %2").arg(++Count_).arg(text);
    ++Logged_;
    return Count_;
}

void TransferProgress::LogUnnumbered(const QString& text)
{
    BeforeLine();
    const QMutexLocker lock(&Lock_);
    Lines_ << QString("%1: %2").arg(Count_).arg(text);
    ++Logged_;
}

void TransferProgress::Note(const QString& line)
{
    BeforeLine();
    const QMutexLocker lock(&Lock_);
    Lines_ << line;
    ++Logged_;
}

QStringList TransferProgress::Lines() const
{
    const QMutexLocker lock(&Lock_);
    return Lines_;
}

QStringList TransferProgress::LinesFrom(int first) const
{
    const QMutexLocker lock(&Lock_);
    // A screen that shows 10 lines asks from 10 and gets the eleventh on, or an empty list when
    // there is none yet.
    return Lines_.mid(first);
}

int TransferProgress::LogCount() const
{
    const QMutexLocker lock(&Lock_);
    return Count_;
}

void TransferProgress::Reset()
{
    // The lock covers the status and the lines, but the counting fields are the worker's, so this
    // must run while no work does. Logged_ runs on, as it is only compared with an earlier value
    // of itself.
    const QMutexLocker lock(&Lock_);
    Status_.clear();
    Lines_.clear();
    Count_ = 0;
    Step = StepCount = Record = RecordCount = 0;
    StepsOfRecords = false;
    Counting_ = Open_ = false;
    Counts_ = {};
    Written_.clear();
    // It pointed into the map just cleared; null makes the next Counted look its table up again,
    // even if the name is still LastTable_.
    LastWritten_ = nullptr;
}

void TransferProgress::StartCount(const QString& source)
{
    Counting_ = true;
    Source_ = source;
    SeveralRows_.clear();
    SeveralEach_.clear();
    Counts_ = {};
    Marks_ = 0;
    Open_ = false;
    // Forgetting the last table makes the step's first row go through NoteTable, so that a table
    // the previous step also wrote is named in this step's line too. Written_ stays, since it
    // counts for the whole run.
    LastTable_.clear();
    LastWritten_ = nullptr;
    Tables_.clear();
}

void TransferProgress::CountSeveral(const QString& rows, const QString& each)
{
    SeveralRows_ = rows;
    SeveralEach_ = each;
}

void TransferProgress::NoteTable(const QString& table)
{
    LastTable_ = table;
    // The pointer spares a lookup for each row; it stays good as other tables are added, because
    // std::map does not move its elements.
    LastWritten_ = &Written_[table];
    if (const QString caption = TableCaption(table); !Tables_.contains(caption))
        Tables_ << caption;
}

void TransferProgress::PassOver()
{
    if (!Open_)
        return;
    Open_ = false;
    --Counts_.Read;
}

void TransferProgress::AddedRefused(const QString& table)
{
    // Marks_ is left alone in this and the other corrections: the row has left its mark already,
    // and a new one would pass for a trace of the source row now open.
    --Counts_.Added;
    ++Counts_.Refused;
    --Written_[table];
}

void TransferProgress::AddedChanged()
{
    // Written_ keeps its number, since an added and a changed row both count as written.
    --Counts_.Added;
    ++Counts_.Changed;
}

void TransferProgress::ChangedKept(int rows, const QString& table)
{
    // With 5 changed rows, 2 of them kept, the step ends with 3 changed, 2 kept and 3 written.
    Counts_.Changed -= rows;
    Counts_.Kept += rows;
    Written_[table] -= rows;
}

void TransferProgress::ChangedRefused(const QString& table)
{
    --Counts_.Changed;
    ++Counts_.Refused;
    --Written_[table];
}

QStringList TransferProgress::WrittenTables() const
{
    QStringList tables;
    for (const auto& [table, rows] : Written_)
        if (rows > 0)
            tables << table;
    return tables;
}

void TransferProgress::BeforeLine() const
{
    // A line logged from another thread goes in without the callback, which then never runs beside
    // the worker's own writes.
    if (BeforeLine_ && QThread::currentThread() == BeforeLineThread_)
        BeforeLine_();
}

void TransferProgress::SetBeforeLine(std::function<void()> before)
{
    BeforeLine_ = std::move(before);
    BeforeLineThread_ = BeforeLine_ ? QThread::currentThread() : nullptr;
}

void TransferProgress::Refuse(const QString& line)
{
    Log(line);
    Counted(RowOutcome::Refused);
}

void TransferProgress::Settle()
{
    Open_ = false;
    // RowRead stored Marks_ as it stood, say 4; one Counted makes it 5, and the row is accounted
    // for. Still 4 means that nothing came of it.
    if (Marks_ != OpenMarks_)
        return;
    ++(SeveralRows_.isEmpty() ? Counts_.Refused : Counts_.Left);
    ++Marks_;
    if (Logged_ == OpenLines_)
        Log(QString("%1 แถวที่ %2 ไม่ได้นำเข้า: ตรวจแถวนี้ในต้นทางแล้วโอนอีกครั้ง").arg(Source_).arg(OpenNumber_));
}

void TransferProgress::EndCount(const QString& name)
{
    if (!Counting_)
        return;
    // First of all, because the callback may still move rows between the counts that the text
    // below is made from.
    BeforeLine();
    if (Open_)
        Settle();
    Counting_ = false;
    const QString title = !name.isEmpty()     ? name
                          : Tables_.isEmpty() ? Source_
                                              : QString("%1 (%2)").arg(Source_, Tables_.join(", "));
    const QString kept = Counts_.Kept > 0 ? QString(" คงเดิม %1 แถว").arg(CountText(Counts_.Kept)) : QString();
    const QString written =
        QString("เพิ่ม %1 แถว แก้ไข %2 แถว%3 ไม่ได้จัดเก็บ %4 แถว")
            .arg(CountText(Counts_.Added), CountText(Counts_.Changed), kept, CountText(Counts_.Refused));
    if (SeveralRows_.isEmpty()) {
        Log(QString("%1: อ่าน %2 แถว %3").arg(title, CountText(Counts_.Read), written));
        return;
    }
    // The source rows and the rows that they gave are counted apart: 3 students give 9 class rooms.
    Log(QString("%1: อ่าน %2 แถว ไม่ได้นำเข้า %3 แถว ได้%4 %5 แถว (%6): %7")
            .arg(title, CountText(Counts_.Read), CountText(Counts_.Left), SeveralRows_,
                 CountText(Counts_.Added + Counts_.Changed + Counts_.Kept + Counts_.Refused), SeveralEach_, written));
}

const QString TransferRunner::Refused = "This thread is still running.  You are going to hurt yourself!";
const QString TransferRunner::StillRunning = "ยังถ่ายโอนข้อมูลอยู่ ออกจากหน้าจอนี้หรือปิดโปรแกรมไม่ได้ รอจนการถ่ายโอนสิ้นสุดก่อน";

TransferRunner::TransferRunner(QObject* parent) : QObject(parent), Worker_(QThread::LowPriority) {}

// The worker, the last member, waits for the work before the rest that it uses goes.
TransferRunner::~TransferRunner() = default;

void RefreshStatistics(TransferContext& context)
{
    if (context.Db.Provider() != Engine::PostgreSQL)
        return;
    // The program's own table names, never the user's. A table whose rows the run only found as they were keeps
    // statistics that still hold.
    if (const QStringList tables = context.Progress.WrittenTables(); !tables.isEmpty())
        context.Db.ExecuteScript("ANALYZE " + tables.join(", "));
}

bool TransferRunner::AnyRunning()
{
    return Running;
}

void TransferRunner::SetPauseScale(double scale)
{
    PauseScale = scale;
}

bool TransferRunner::Start(const ConnectionSettings& target, std::function<void(TransferContext&)> work)
{
    return Start(target, QString(), std::move(work));
}

bool TransferRunner::Start(const Connection& screen, std::function<void(TransferContext&)> work)
{
    return Start(screen.Settings(), screen.WriteRefusal(), std::move(work));
}

bool TransferRunner::Start(const ConnectionSettings& target, const QString& refusal,
                           std::function<void(TransferContext&)> work)
{
    bool idle = false;
    // Test and claim are one atomic step, so two starts cannot both pass. The reset comes after
    // it, or a refused start would wipe the log of the run under way.
    if (!Running.compare_exchange_strong(idle, true))
        return false;
    Progress_.Reset();
    {
        const QMutexLocker lock(&FailureLock_);
        Failure_.clear();
    }
    // The work and its arguments are captured by value, since Start returns while the worker still
    // needs them. Finished is looked up at the end, so it may be set after the start.
    Worker_.Start([this, target, refusal, work = std::move(work)] { Work(target, refusal, work); }, this,
                  [this] {
                      if (Finished)
                          Finished();
                  });
    return true;
}

bool TransferRunner::IsRunning() const
{
    return Worker_.IsRunning();
}

void TransferRunner::Wait()
{
    Worker_.Wait();
    // The end may still be on its way to this object.
    QCoreApplication::sendPostedEvents(this);
}

QString TransferRunner::Failure() const
{
    const QMutexLocker lock(&FailureLock_);
    return Failure_;
}

void TransferRunner::CheckLeave() const
{
    // Asks about this runner's own work, not the program-wide flag: a transfer of another screen
    // does not hold this one.
    if (IsRunning())
        throw Error(StillRunning);
}

void TransferRunner::Work(const ConnectionSettings& target, const QString& refusal,
                          const std::function<void(TransferContext&)>& work)
{
    QString failure;
    bool logged = false;
    try {
        Connection db(target);
        db.RefuseWrites(refusal);
        TransferContext context{db, Progress_, [](int milliseconds) {
                                    // At scale 1 a pause of 500 lasts 500 ms, at 0 none. Results
                                    // below 1 are skipped, as msleep takes an unsigned number and
                                    // a negative one would become a very long wait.
                                    if (const int scaled = int(milliseconds * PauseScale); scaled > 0)
                                        QThread::msleep(scaled);
                                }};
        work(context);
    } catch (const Error& error) {
        failure = error.Message();
    } catch (const Abort&) {
        // The work has logged why it ended, and said so in its status.
        failure = Progress_.Status();
        logged = true;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and give
        // only its what().
        failure = "หน่วยความจำของเครื่องไม่พอสำหรับการถ่ายโอนนี้ จึงหยุดไว้ก่อน: ปิดโปรแกรมอื่นแล้วลองอีกครั้ง "
                  "หรือแบ่งข้อมูลเป็นส่วนเล็กลง (std::bad_alloc)";
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        if (!logged)
            Progress_.Log("การถ่ายโอนหยุดกลางคันเพราะเกิดข้อผิดพลาด: " + failure);
        const QMutexLocker lock(&FailureLock_);
        Failure_ = failure;
    }
    // The worker's last act: a new transfer may start from here on.
    Running = false;
}

} // namespace pelorin
