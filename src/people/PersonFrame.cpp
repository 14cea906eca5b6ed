// The behaviour that the person screens share: the record counter, the search, the save question, the identity
// card, the pictures, and the web-service lookups started by leaving the id and name boxes of a new person.

#include "people/PersonFrame.h"

#include "core/DataModule.h"
#include "core/Pictures.h"
#include "core/frames/FindDialog.h"
#include "core/frames/SharedDialogs.h"
#include "people/CardFill.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Messages.h"
#include "rules/CitizenId.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace pelorin {

PersonFrame::PersonFrame(Shell& shell, int personType, QWidget* parent)
    : Frame(shell, parent), Lists(pelorin::Dm().Db()), Record_(pelorin::Dm(), personType)
{
    FindOnF5 = true;
    ReadCard = [this] {
        if (!Reader_) {
            auto reader = std::make_unique<CardReader>();
            reader->Open();
            Reader_ = std::move(reader);
        }
        return Reader_->ReadCard();
    };
    ChoosePictures = [this] {
        QFileDialog dialog(this, "เปิดแฟ้มรูปภาพ");
        dialog.setObjectName("OpenPictureDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilters(
            {"All (*.jpg *.jpeg *.bmp)", "JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)"});
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };

    DataSet& person = Record_.Person;
    person.AfterOpen += [this](DataSet&) { ShowCounter(); };
    person.AfterScroll += [this](DataSet&) {
        AgreedCode_.clear();
        ShowCounter();
        PersonMoved();
    };
    person.AfterPost += [this](DataSet&) {
        AgreedCode_.clear();
        ShowCounter();
    };
    person.BeforePost += [this](DataSet&) { ConfirmCode(); };
    person.BeforeCancel += [this](DataSet&) { AgreedCode_.clear(); };
    person.AfterInsert += [this](DataSet&) {
        EnteredPID = CitizenID->text();
        EnteredFirstName = FirstName->text();
        EnteredLastName = LastName->text();
        PersonCode->setFocus();
        PersonBegun();
        FillFromCard();
    };
    person.AfterEdit += [this](DataSet&) { FillFromCard(); };
}

PersonFrame::~PersonFrame() = default;

void PersonFrame::MakeReadOnly()
{
    Record_.SetReadOnly(true);
}

void PersonFrame::OpenData()
{
    CardReadPending_ = false;
    Lists.Open();
    Record_.Person.Open();
    PersonCode->setFocus();
}

void PersonFrame::ShowCounter()
{
    const DataSet& person = Record_.Person;
    Counter->setText(QString("%1/%2").arg(person.Position() + 1).arg(person.Count()));
}

void PersonFrame::FindData()
{
    const int id = PersonSearch(this).Execute(Record_.PersonType());
    if (id == -1)
        return;
    if (!Record_.Person.Locate({{"PersonID", id}}))
        FormDialogDataNotFound::Show(this);
}

void PersonFrame::AskSave()
{
    if (!Record_.IsPending())
        return;
    if (!FormDialogSaveData(this).Execute())
        return Record_.Drop();
    // A refused record stays on the screen, every page as typed, to be mended and saved again. The code's question
    // comes before the save's transaction, which then finds it answered.
    if (!Guard(this, [this] { ConfirmCode(); }) || !Record_.Save(this))
        throw Abort();
}

void PersonFrame::ConfirmCode()
{
    DataSet& person = Record_.Person;
    if (!person.IsEditing())
        return;
    const bool stored = person.State() == DataState::Edit;
    const QString code = person["PersonCode"].AsString();
    const QString was = stored ? person.Original()["PersonCode"].AsString() : QString();
    if (stored && code == was)
        return;
    const QString kind = Record_.PersonType() == 0 ? "นักเรียน" : "อาจารย์";
    // Said before the database's own rule refuses it, with the name of the one who has it.
    if (!code.isEmpty()) {
        const pelorin::Record holder = Record_.Dm().Db().First(
            "SELECT COALESCE(b.PrefixSName, '') AS Prefix, COALESCE(p.FirstName, '') AS FirstName, "
            "COALESCE(p.LastName, '') AS LastName FROM ComMPerson p LEFT JOIN ComBPrefix b ON b.PrefixID = p.PrefixID "
            "WHERE p.PersonTypeID = :PersonTypeID AND p.PersonCode = :PersonCode AND p.PersonID <> :PersonID",
            {{"PersonTypeID", Record_.PersonType()},
             {"PersonCode", code},
             {"PersonID", person["PersonID"].IsNull() ? Value(-1) : person["PersonID"]}});
        if (!holder.IsBlank())
            throw Error(QString("รหัส%1 %2 เป็นรหัสของ %3%4 %5 อยู่แล้ว ยังไม่ได้จัดเก็บ ให้ใช้รหัสอื่น")
                            .arg(kind, code, holder["Prefix"].AsString(), holder["FirstName"].AsString(),
                                 holder["LastName"].AsString())
                            .simplified());
    }
    // A stored person's code is what the other records and the printed documents know the person by: a new one
    // is taken only when the user says so, once for the change.
    if (!stored || code == AgreedCode_)
        return;
    const bool agreed = ShowMessage(this, {.Kind = UserMessage::Tone::Question,
                                           .Title = "เปลี่ยนรหัส" + kind,
                                           .Text = QString("เปลี่ยนรหัส%1จาก %2 เป็น %3 หรือไม่").arg(kind, was, code),
                                           .Buttons = {"ใช่", "ไม่ใช่"},
                                           .Default = 1,
                                           .Name = "ConfirmCodeChange"}) == 0;
    if (agreed)
        AgreedCode_ = code;
    else
        person.Set("PersonCode", person.Original()["PersonCode"]);
}

void PersonFrame::AskBeforeReplacing(DataSet& rows)
{
    if (!rows.IsEditing())
        return;
    if (FormDialogSaveData(this).Execute())
        rows.Post();
    else
        rows.Cancel();
}

void PersonFrame::ArmCard()
{
    if (pelorin::Dm().State.CardReaderReady)
        CardReadPending_ = true;
}

void PersonFrame::FillFromCard()
{
    if (!CardReadPending_)
        return;
    CardReading reading;
    try {
        reading = ReadCard();
    } catch (const CardError&) {
        // No card, another card, or one pulled out on the way: the rows stay as they are, no message is shown, and
        // the next insert or edit of the person tries the card again.
        return;
    }
    pelorin::FillFromCard(Record_, reading);
    CardReadPending_ = false;
}

void PersonFrame::OpenPictureFiles()
{
    if (Record_.Person.IsReadOnly())
        return;
    const QStringList files = ChoosePictures();
    if (!files.isEmpty())
        LoadPictures(files);
}

void PersonFrame::LoadPictures(const QStringList& files)
{
    DataSet& person = Record_.Person;
    if (person.State() == DataState::Insert)
        person.Post();
    if (files.size() == 1) {
        if (person.IsEmpty())
            return;
        // The picture belongs to the person shown, whatever the code box holds while a new code is not saved.
        Record_.Picture.Cancel();
        StorePersonPicture(Record_.Dm(), files.front(), person["PersonID"]);
    } else {
        for (const QString& file : files)
            SavePersonPicture(Record_.Dm(), file, QFileInfo(file).fileName().section('.', 0, 0), Record_.PersonType());
    }
    Record_.Picture.Refresh();
}

void PersonFrame::LookUpLeft(TextBox* box)
{
    if (Record_.Person.State() != DataState::Insert)
        return;
    const QString text = box->text();
    std::function<void()> lookup;
    if (box == CitizenID && text != EnteredPID && CheckCitizenID(text))
        lookup = [this, text] { GetWebPersonByPID(text); };
    const QString first = FirstName->text(), last = LastName->text();
    if ((box == FirstName && text != EnteredFirstName && !last.isEmpty()) ||
        (box == LastName && text != EnteredLastName && !first.isEmpty()))
        lookup = [this, first, last] { GetWebPersonByName(first, last); };
    // Once the focus has settled: a message or the picker must not open while the focus is on its way.
    if (lookup)
        QTimer::singleShot(0, this, [this, lookup] {
            if (Record_.Person.State() == DataState::Insert)
                lookup();
        });
}

bool PersonFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = dynamic_cast<TextBox*>(watched);
    if (!box)
        return Frame::eventFilter(watched, event);
    QString& entered = box == CitizenID ? EnteredPID : box == FirstName ? EnteredFirstName : EnteredLastName;
    switch (event->type()) {
    case QEvent::FocusIn: entered = box->text(); break;
    case QEvent::FocusOut:
        LookUpLeft(box);
        entered = box->text();
        break;
    case QEvent::MouseButtonRelease:
        if (box == CitizenID && box->text() == QString(13, ' '))
            box->setCursorPosition(0);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        QWidget* next = box == FirstName               ? static_cast<QWidget*>(LastName)
                        : PersonCode->text().isEmpty() ? static_cast<QWidget*>(PersonCode)
                        : box == CitizenID             ? static_cast<QWidget*>(ActiveStatus)
                                                       : static_cast<QWidget*>(BirthDate);
        QTimer::singleShot(0, next, [next] { next->setFocus(); });
        break;
    }
    default: break;
    }
    return Frame::eventFilter(watched, event);
}

} // namespace pelorin
