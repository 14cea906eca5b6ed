/*
 * Builds the modal dialogs that the screens share and turns each way of closing them into an
 * answer for the caller. The question dialogs read exec()'s result code, while the message dialog
 * keeps the index of the pressed button. ShowError chooses by the type of the error: a
 * DataSetError goes to the database error dialog, with the words of RefusalText before the
 * engine's, and any other becomes a UserMessage for ShowMessageDialog. InstallMessages has to run
 * before a presenter is needed, since it is what registers the two functions.
 */
#include "core/frames/SharedDialogs.h"

#include "core/DataModule.h"
#include "core/frames/DialogLook.h"
#include "core/frames/NoticeFit.h"
#include "core/frames/Refusals.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Guard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace pelorin {
namespace {

/// What ไม่จัดเก็บ closes the save question with; accepting saves, and rejecting (Escape, the close) goes back.
constexpr int DropCode = 2;

// The label is made without a parent, so the caller must put it into a widget's layout, which
// gives it an owner, as FormDialogDBError does with its button row.
QLabel* Picture(const QString& art, QSize size)
{
    auto* label = new QLabel;
    label->setPixmap(ArtPixmap(art, size));
    label->setFixedSize(size);
    return label;
}

} // namespace

FormDialogSaveData::FormDialogSaveData(QWidget* parent) : FormMasterDialog(parent, "บันทึกข้อมูล")
{
    setObjectName("FormDialogSaveData");
    auto* texts = new QVBoxLayout;
    PictureRow("save", {82, 82})->addLayout(texts, 1);
    // Equal stretches above and below the two lines keep them in the middle of the picture's
    // height.
    texts->addStretch(1);
    for (const char* text : {"ข้อมูลยังไม่ได้ถูกจัดเก็บ", "ท่านจะจัดเก็บหรือไม่ ?"}) {
        QLabel* label = Message(text);
        label->setFont(UiFont(11));
        texts->addWidget(label);
    }
    texts->addStretch(1);
    connect(AddButton("BtnOk", "จัดเก็บ"), &QPushButton::clicked, this, &QDialog::accept);
    // Closes with a code of its own: QDialog uses 0 for Rejected and 1 for Accepted, so 2 keeps
    // dropping apart from both when Ask reads the result.
    connect(AddButton("BtnCancel", "ไม่จัดเก็บ"), &QPushButton::clicked, this, [this] { done(DropCode); });
    connect(AddButton("BtnBack", "กลับไปแก้ไข"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

// The default branch takes Rejected and any other code, so a close without a clear choice neither
// saves nor drops.
FormDialogSaveData::Answer FormDialogSaveData::Ask()
{
    switch (exec()) {
    case Accepted: return Answer::Save;
    case DropCode: return Answer::Drop;
    default: return Answer::Back;
    }
}

// Folds three answers into two for callers that only post or cancel. Going back leaves as an
// exception, so the code after the call does not run.
bool FormDialogSaveData::Execute()
{
    const Answer answer = Ask();
    if (answer == Answer::Back)
        throw Abort();
    return answer == Answer::Save;
}

FormDialogConfirm::FormDialogConfirm(QWidget* parent, const QString& title, const QString& question, const QString& yes)
    : FormMasterDialog(parent, title)
{
    setObjectName("FormDialogConfirm");
    auto* texts = new QVBoxLayout;
    PictureRow("dberror", {90, 58})->addLayout(texts, 1);
    LabelQuestion = Message({}, "LabelQuestion");
    LabelQuestion->setFont(UiFont(11));
    FitNotice(*LabelQuestion, question, {.Narrowest = 380, .Widest = 560, .Beside = 160});
    texts->addWidget(LabelQuestion, 1, Qt::AlignVCenter);
    connect(AddButton("BtnOk", yes), &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = AddButton("BtnCancel", "ยกเลิก");
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    cancel->setFocus();
}

// Compares with Accepted alone, so every other way out counts as a no.
bool FormDialogConfirm::Execute()
{
    return exec() == Accepted;
}

FormDialogDataNotFound::FormDialogDataNotFound(QWidget* parent) : FormMasterDialog(parent, "ค้นหาข้อมูล")
{
    setObjectName("FormDialogDataNotFound");
    auto* texts = new QVBoxLayout;
    PictureRow("notfound", {110, 70})->addLayout(texts, 1);
    Label1 = Message("ไม่พบข้อมูลดังกล่าวในฐานข้อมูล", "Label1");
    Label1->setFont(UiFont(11));
    texts->addWidget(Label1, 1, Qt::AlignVCenter);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

// Blocks until the dialog is closed. An empty text keeps the general sentence that the constructor
// put in Label1.
void FormDialogDataNotFound::Show(QWidget* parent, const QString& text)
{
    FormDialogDataNotFound dialog(parent);
    if (!text.isEmpty()) {
        // A longer notice takes lines as wide as its widest, up to what still reads as a line, as a message does:
        // the dialog is then as high as they need.
        FitNotice(*dialog.Label1, text, {.Narrowest = 300, .Widest = 560, .Beside = 180});
    }
    dialog.exec();
}

FormDialogDBError::FormDialogDBError(QWidget* parent) : FormMasterDialog(parent, "ข้อผิดพลาดของฐานข้อมูล")
{
    setObjectName("FormDialogDBError");
    auto* grid = new QGridLayout;
    const QString caption = QString("color: %1;").arg(Colours::Title.name());
    auto* dataSetLabel = new QLabel("Data set:");
    auto* errorLabel = new QLabel("Error Message:");
    dataSetLabel->setStyleSheet(caption);
    errorLabel->setStyleSheet(caption);
    DataSetName_ = Message({}, "DataSetName");
    ErrorText_ = Message({}, "ErrorText");
    ErrorText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ErrorText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The width of 344 is also the narrowest that Execute passes to FitNotice; change the two
    // together, or a short message is fitted to another width than the box has.
    ErrorText_->setMinimumSize(344, 120);
    grid->addWidget(dataSetLabel, 0, 0);
    grid->addWidget(DataSetName_, 0, 1);
    grid->addWidget(errorLabel, 1, 0, 1, 2);
    grid->addWidget(ErrorText_, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The message row takes the spare height, so a taller dialog gives its room to the engine's
    // text and not to the captions.
    grid->setRowStretch(2, 1);
    Body()->addLayout(grid, 1);
    ButtonRow()->insertWidget(0, Picture("dberror", {90, 58}));
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

void FormDialogDBError::Execute(const QString& dataSetName, const QString& message)
{
    DataSetName_->setText(dataSetName);
    FitNotice(*ErrorText_, message, {.Narrowest = 344, .Widest = 560, .Beside = 60});
    exec();
}

FormDialogMessage::FormDialogMessage(QWidget* parent, const UserMessage& message)
    : FormMasterDialog(parent, message.Title)
{
    setObjectName(message.Name.isEmpty() ? QString("FormDialogMessage") : message.Name);
    setWindowTitle(message.Title);
    const char* art = message.Kind == UserMessage::Tone::Question  ? "message-question"
                      : message.Kind == UserMessage::Tone::Warning ? "message-warning"
                                                                   : "message-information";
    QHBoxLayout* row = PictureRow(art, {48, 48});
    LabelMessage = Message({}, "LabelMessage");
    LabelMessage->setFont(UiFont(11));
    LabelMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A short message keeps a dialog's width; a long one takes lines as wide as still read as lines.
    FitNotice(*LabelMessage, message.Text, {.Narrowest = 300, .Widest = 560, .Beside = 120}, message.Paths);
    row->addWidget(LabelMessage, 1, Qt::AlignVCenter);
    // The index of the last button, or -1 when the message has none; the loop then adds nothing
    // and Execute returns -1.
    Last_ = int(message.Buttons.size()) - 1;
    for (int i = 0; i <= Last_; ++i) {
        // Three buttons are named BtnOk, Button1 and BtnCancel. A single one is both first and
        // last, and the first test wins: BtnOk.
        const QByteArray name = i == 0 ? "BtnOk" : i == Last_ ? "BtnCancel" : "Button" + QByteArray::number(i);
        QPushButton* button = AddButton(name.constData(), message.Buttons[i]);
        // The index is captured by value, so each button keeps its own. The result code of
        // accept() is not read; Answer_ carries the choice.
        connect(button, &QPushButton::clicked, this, [this, i] {
            Answer_ = i;
            accept();
        });
        if (i == message.Default)
            SetDefaultButton(button);
    }
}

// Presets the answer to the last button, since Escape and the title bar's close press none: with
// two buttons they return 1. Setting it on each call also keeps the answer of an earlier one from
// coming back.
int FormDialogMessage::Execute()
{
    Answer_ = Last_;
    exec();
    return Answer_;
}

// The dialog is a temporary that lives until Execute returns. Without a context it has no parent
// window.
int ShowMessageDialog(QWidget* context, const UserMessage& message)
{
    return FormDialogMessage(context ? context->window() : nullptr, message).Execute();
}

// The timer is only prepared here; showEvent starts it. A frameless window of one pixel leaves the
// screen beneath in view while it repaints.
FormDialogAutoClose::FormDialogAutoClose(QWidget* parent, int milliseconds)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(1, 1);
    Timer1_.setInterval(milliseconds);
    Timer1_.setSingleShot(true);
    connect(&Timer1_, &QTimer::timeout, this, &QDialog::accept);
}

// Starting the timer at each show, and not once in the constructor, lets the owner run the same
// dialog again for every pause of a loop: the single shot is spent each time.
void FormDialogAutoClose::showEvent(QShowEvent* event)
{
    Timer1_.start();
    QDialog::showEvent(event);
}

void ShowError(QWidget* context, const Error& error)
{
    QWidget* owner = context ? context->window() : nullptr;
    if (const auto* refused = dynamic_cast<const DataSetError*>(&error)) {
        // What stood in the way and what was kept, in the office's words, then the engine's own text. The program's
        // connection is asked only about a refusal of a table's rule, which only a data set of it can meet.
        Connection none;
        // Dm() is reached only when this is true. Otherwise RefusalText gets the connection that
        // was never opened and leaves out whatever it would have to read.
        const bool named = refused->Kind() != DatabaseError::Refusal::Other && !refused->Table().isEmpty();
        const QString said = RefusalText(named ? Dm().Db() : none, *refused);
        // With nothing to add, the engine's text stands alone; otherwise a blank line parts it
        // from the office's words.
        FormDialogDBError(owner).Execute(refused->DataSetName(),
                                         said.isEmpty() ? refused->Message() : said + "\n\n" + refused->Message());
        return;
    }
    // An error quotes what the engine, a file or a service said: a tag or a link in it is shown as written.
    ShowMessageDialog(owner, {.Kind = UserMessage::Tone::Warning,
                              .Title = QApplication::applicationDisplayName(),
                              .Text = error.Message(),
                              .Name = "ErrorMessage",
                              .Paths = error.Paths()});
}

void InstallMessages()
{
    SetErrorPresenter(ShowError);
    SetMessagePresenter(ShowMessageDialog);
}

} // namespace pelorin
