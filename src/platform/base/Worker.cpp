/*
 * Runs one callable at a time on a QThread that the Worker owns, joins and deletes. Wait pumps
 * events on the application's thread and simply blocks on another. RunOffWindows combines Start
 * and Wait, and carries an exception back to its caller.
 */
#include "platform/base/Worker.h"

#include <QCoreApplication>
#include <exception>
#include <utility>

namespace pelorin {

namespace {

// False while no application object exists, so Wait then blocks and RunOffWindows calls directly.
bool OnWindowsThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

Worker::Worker(QThread::Priority priority) : Priority_(priority) {}

Worker::~Worker()
{
    if (Thread_) {
        Thread_->wait();
        delete Thread_;
    }
}

void Worker::Start(std::function<void()> work, QObject* context, std::function<void()> done)
{
    if (Thread_) {
        Thread_->wait();
        delete std::exchange(Thread_, nullptr);
    }
    Thread_ = QThread::create(std::move(work));
    // Connected before the start, or a very short work could finish unheard.
    if (context && done)
        QObject::connect(Thread_, &QThread::finished, context, std::move(done));
    Thread_->start(Priority_);
}

bool Worker::IsRunning() const
{
    return Thread_ && !Thread_->isFinished();
}

void Worker::Wait(const std::function<bool()>& takesInput)
{
    if (!Thread_)
        return;
    if (OnWindowsThread()) {
        // The end comes as an event, which wakes the loop; it is counted here before the thread is seen finished.
        QObject heard;
        bool ended = false;
        QObject::connect(Thread_, &QThread::finished, &heard, [&ended] { ended = true; });
        while (!ended && !Thread_->isFinished())
            QCoreApplication::processEvents(
                QEventLoop::WaitForMoreEvents |
                (takesInput && takesInput() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }
    // The finished signal comes slightly before the thread's real end, so the join is still
    // needed.
    Thread_->wait();
}

void RunOffWindows(const std::function<void()>& call, const std::function<bool()>& takesInput)
{
    if (!OnWindowsThread()) {
        call();
        return;
    }
    // Declared before the worker, whose destructor joins the thread, so it outlives the work even
    // if takesInput throws.
    std::exception_ptr failure;
    Worker worker;
    worker.Start([&call, &failure] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.Wait(takesInput);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace pelorin
