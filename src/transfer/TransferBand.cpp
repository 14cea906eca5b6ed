#include "transfer/TransferBand.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace pelorin {
namespace {

/// A command of the band: its picture above its caption, on the screen's dark ground.
void Command(QToolButton* button, const QString& caption, const char* icon)
{
    button->setText(caption);
    button->setIcon(QIcon(icon));
    button->setIconSize({36, 36});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The design's width, or what its caption needs.
    button->setMinimumSize(89, 68);
    button->setMaximumSize(QWIDGETSIZE_MAX, 68);
    button->setAutoRaise(true);
}

} // namespace

TransferBand::TransferBand(const QString& button, QWidget* parent)
    : QWidget(parent), ProgressBarTotal(Named(new QProgressBar, "ProgressBarTotal")),
      ProgressBarProcess(Named(new QProgressBar, "ProgressBarProcess")), LabelStatus(Named(new QLabel, "LabelStatus")),
      BtnTransfer(CommandButton(Named(new QToolButton, "BtnTransfer"))), StatusLine(new QHBoxLayout),
      ButtonBox_(Named(new QFrame, "Shape1"))
{
    setObjectName("PanelMainTop");
    setFixedHeight(95);

    auto* status = Named(new QFrame, "Shape7");
    auto* statusLayout = new QGridLayout(status);
    statusLayout->setContentsMargins(8, 6, 8, 6);
    statusLayout->setVerticalSpacing(4);
    statusLayout->addWidget(Named(new QLabel("สถานะโดยรวม"), "Label3"), 0, 0);
    statusLayout->addWidget(ProgressBarTotal, 0, 1);
    statusLayout->addWidget(Named(new QLabel("สถานะเฉพาะ"), "Label6"), 1, 0);
    // A long status gives way to a note beside it rather than pushing it out.
    LabelStatus->setMinimumWidth(200);
    LabelStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusLine->addWidget(LabelStatus, 1);
    statusLayout->addLayout(StatusLine, 1, 1);
    statusLayout->addWidget(ProgressBarProcess, 2, 1);
    statusLayout->setColumnStretch(1, 1);
    ProgressBarTotal->setValue(0);
    ProgressBarProcess->setRange(0, 100);
    ProgressBarProcess->setValue(0);

    auto* buttonLayout = new QHBoxLayout(ButtonBox_);
    buttonLayout->setContentsMargins(10, 4, 10, 4);
    buttonLayout->addWidget(BtnTransfer);
    Command(BtnTransfer, button, ":/art/archive-restore.svg");
    // The box of one button is as wide as the design's, or as its caption needs in the style it is drawn with.
    ButtonBox_->setMinimumWidth(109);
    ButtonBox_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(status, 1);
    layout->addWidget(ButtonBox_);
}

QToolButton* TransferBand::AddButton(const char* name, const QString& caption, const char* icon)
{
    auto* button = CommandButton(Named(new QToolButton, name));
    Command(button, caption, icon);
    // As wide as its caption needs; the box then takes the width of its buttons.
    button->setMinimumSize(89, 68);
    button->setMaximumSize(QWIDGETSIZE_MAX, 68);
    ButtonBox_->layout()->addWidget(button);
    ButtonBox_->setMinimumWidth(0);
    ButtonBox_->setMaximumWidth(QWIDGETSIZE_MAX);
    return button;
}

QString ChoiceFocusLook()
{
    // The focus frame that the keys bring is grey on these dark screens: a choice with the focus is written in the
    // caption colour, so that it reads as chosen and not as disabled.
    return "QRadioButton:focus, QCheckBox:focus, #PanelOptions QRadioButton:focus, #PanelOptions QCheckBox:focus "
           "{ color: #FFCD4A; }";
}

QString TransferLook(const QString& frame, const QString& own)
{
    return "#" + frame + R"( { background: #44484F; }
    #PanelTop, #PanelBottom, #PanelOptions { background: #727982; }
    #Shape7, #Shape1 { background: #44484F; border: 1px solid #FFCD4A; }
    #Label3, #Label6 { color: #A4D1FF; }
    #LabelStatus { color: white; }
    #LabelStatus[failed="true"] { color: #FF8080; }
    #PanelOptions QCheckBox, #PanelOptions QRadioButton { color: white; }
)" + ChoiceFocusLook() +
           R"(
    #ProgressBarTotal, #ProgressBarProcess { background: white; border: 1px solid #727982; color: black;
                                             text-align: center; max-height: 16px; }
    #ProgressBarTotal::chunk { background: #28D300; }
    #ProgressBarProcess::chunk { background: #0080FF; }
    #BtnTransfer { color: white; border: none; }
    #BtnTransfer:hover { background: #545863; }
    #BtnTransfer:disabled { color: #727982; }
)" + own;
}

QWidget* TransferStrip(QWidget* parent, const char* name, int height)
{
    auto* strip = Named(new QWidget(parent), name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(height);
    return strip;
}

} // namespace pelorin
