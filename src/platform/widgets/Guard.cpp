#include "platform/widgets/Guard.h"

#include "platform/widgets/Messages.h"

#include <QWidget>
#include <exception>

namespace pelorin {
namespace {

void ShowMessageBox(QWidget* context, const Error& error)
{
    ShowMessage(
        context,
        {.Kind = UserMessage::Tone::Warning, .Title = "ข้อผิดพลาด", .Text = error.Message(), .Name = "ErrorMessage"});
}

ErrorPresenter& Presenter()
{
    static ErrorPresenter presenter = ShowMessageBox;
    return presenter;
}

} // namespace

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    if (!presenter)
        presenter = ShowMessageBox;
    return std::exchange(Presenter(), std::move(presenter));
}

void PresentError(QWidget* context, const Error& error)
{
    // A presenter that fails must not take the program with it; the message goes to standard error instead.
    try {
        Presenter()(context, error);
    } catch (const std::exception& failure) {
        qWarning("%s (%s)", qUtf8Printable(error.Message()), failure.what());
    }
}

bool Guard(QWidget* context, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const Error& error) {
        PresentError(context, error);
    } catch (const std::exception& failure) {
        // A fault of the program itself: still shown, so that nothing is lost without a word.
        PresentError(context, Error(QString::fromUtf8(failure.what())));
    }
    return false;
}

} // namespace pelorin
