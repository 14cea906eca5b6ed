/*
 * Shows a message through one replaceable presenter, a plain modal QMessageBox until
 * SetMessagePresenter puts another in place. ShowMessage hands the message over whole and returns
 * the presenter's answer. The presenter in place is shared by the whole process.
 */
#include "platform/widgets/Messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace pelorin {
namespace {

/// The plain box of the platform, for a program that has not put its own in place; the program's start does.
int PlainBox(QWidget* context, const UserMessage& message)
{
    const QMessageBox::Icon icon = message.Kind == UserMessage::Tone::Question  ? QMessageBox::Question
                                   : message.Kind == UserMessage::Tone::Warning ? QMessageBox::Warning
                                                                                : QMessageBox::Information;
    QMessageBox box(icon, message.Title, message.Text, QMessageBox::NoButton, context ? context->window() : nullptr);
    box.setObjectName(message.Name);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (const QString& text : message.Buttons)
        buttons.push_back(box.addButton(text, QMessageBox::AcceptRole));
    // Without buttons there is nothing to press: -1 comes back and no box opens.
    if (buttons.empty())
        return -1;
    box.setEscapeButton(buttons.back());
    // A Default out of range is brought to the nearest button: 5 with two buttons gives 1.
    box.setDefaultButton(buttons.at(std::clamp(message.Default, 0, int(buttons.size()) - 1)));
    box.exec();
    const auto pressed = std::ranges::find(buttons, box.clickedButton());
    // When no button of the list was clicked, the answer is the last one.
    return pressed == buttons.end() ? int(buttons.size()) - 1 : int(pressed - buttons.begin());
}

MessagePresenter& Presenter()
{
    static MessagePresenter presenter = PlainBox;
    return presenter;
}

} // namespace

int ShowMessage(QWidget* context, const UserMessage& message)
{
    return Presenter()(context, message);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter)
{
    if (!presenter)
        presenter = PlainBox;
    return std::exchange(Presenter(), std::move(presenter));
}

} // namespace pelorin
