#pragma once

#include "core/card/CardReader.h"
#include "core/frames/Frame.h"
#include "core/frames/Lookups.h"
#include "core/webservice/SoapOptions.h"
#include "people/PersonRecord.h"
#include "people/WebFill.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace pelorin {

class DateBox;
class GetPersonClient;
class LookupBox;
class NumberBox;
class PictureBox;
class RadioGroup;
class TextBox;

/// What the student and the teacher screens share: the person's head, the address page, the picture, the identity
/// card, the search, the record counter and the save question. A screen adds its own rows and pages. Its behaviour
/// is in PersonFrame.cpp, the parts it lays out in PersonLayout.cpp, the web-service lookups in PersonWebLookup.cpp.
class PersonFrame : public Frame {
public:
    PersonFrame(Shell& shell, int personType, QWidget* parent = nullptr);
    ~PersonFrame() override;

    /// The longest prefix that a prefix box shows whole.
    static inline const QString LongestPrefix = "นางสาว";

    PersonRecord& Record() { return Record_; }
    /// Reads the card in the reader; by default through a reader opened at the first use. Throws CardError.
    std::function<CardReading()> ReadCard;
    /// Chooses the picture files to load; by default the file dialog.
    std::function<QStringList()> ChoosePictures;

    void FindData() override;
    void InsertData() override { ArmCard(); }
    void EditData() override { ArmCard(); }
    void AskSave() override;
    bool IsCardReadPending() const { return CardReadPending_; }
    /// One file is the picture of the person shown; several are each the picture of the person whose code is the
    /// file's name up to its first dot. Stored at once.
    void LoadPictures(const QStringList& files);

    /// Fills the new person from the record that the person web service holds for the citizen id, with its
    /// picture. Nothing happens when the user's account was not verified at start-up or the service knows no such
    /// person; a failure is shown once and keeps what was filled before it.
    void GetWebPersonByPID(const QString& citizenId);
    /// Asks the service for the persons of that name, lets the user choose when there are several, and fills the
    /// one found or chosen by its citizen id.
    void GetWebPersonByName(const QString& firstName, const QString& lastName);

protected:
    DataSet* MainData() override { return &Record_.Person; }
    void MakeReadOnly() override;
    void OpenData() override;

    /// Asks the save question when `rows` is pending, before the screen shows other rows in its place. Throws when
    /// the rows cannot be posted, so that the change stops.
    void AskBeforeReplacing(DataSet& rows);

    // Editors, named for the field they show.
    TextBox* Text(DataSet& data, const QString& field);
    NumberBox* Number(DataSet& data, const QString& field);
    DateBox* Date(DataSet& data, const QString& field);
    LookupBox* Pick(DataSet& data, const QString& field, LookupList& list, bool clearable = true);
    /// Colours the box red while its text is no citizen id, and keeps it wide enough for the id's 13 digits.
    static void WatchCitizenID(TextBox* box);
    LookupList& List(const NamedList& list);

    /// The head: code, names, dates, citizen id and status beside the picture. `more` are the screen's own rows.
    QWidget* Head(const NamedList& prefixes, std::initializer_list<QWidget*> more);
    /// The house registration and the current address, and the birthplace when asked for.
    QWidget* AddressPage(bool birthPlace);
    /// The page buttons on the bar, over the pages, with the record counter.
    struct Page {
        QString Caption;
        QWidget* Content;
    };
    QWidget* Pages(std::initializer_list<Page> pages);
    /// Lays the head over the pages on the screen, the two scrolling together when the window is not tall enough.
    void Arrange(QWidget* head, QWidget* pages);
    /// The rows that a record of the person web service fills; the screen adds its own to the person's.
    virtual WebFillRows FillRows() { return {Record_.Person, Record_.Address}; }
    /// Runs when the screen moves to another person, after the counter is set.
    virtual void PersonMoved() {}
    /// Runs when a new person is begun, before the card is read.
    virtual void PersonBegun() {}

    Lookups Lists;
    PersonRecord Record_;
    TextBox* PersonCode = nullptr;
    TextBox* FirstName = nullptr;
    TextBox* LastName = nullptr;
    TextBox* CitizenID = nullptr;
    DateBox* BirthDate = nullptr;
    RadioGroup* ActiveStatus = nullptr;
    PictureBox* Picture = nullptr;
    QLabel* Counter = nullptr;
    QStackedWidget* PageControl = nullptr;

private:
    void ArmCard();
    void RunLookup(const std::function<void()>& lookup);
    /// Runs one call of the person service off the window's thread, on the connection of the screen's earlier
    /// calls, while a box says so and lets the user cancel; the screen paints meanwhile. False when cancelled;
    /// throws what the call threw.
    bool AskService(const std::function<void(GetPersonClient&)>& call);
    /// Asks the service when the box left holds a changed citizen id or name of a new person.
    void LookUpLeft(TextBox* box);
    void FillFromCard();
    /// Before the person is written: refuses a code that another person of the type holds, naming that person, and
    /// asks before a stored person's code changes; a no puts the stored code back and lets the rest be written.
    void ConfirmCode();
    void ShowCounter();
    void OpenPictureFiles();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool CardReadPending_ = false;
    /// The new code that the user agreed to for the person being edited.
    QString AgreedCode_;
    std::unique_ptr<CardReader> Reader_;
    std::shared_ptr<GetPersonClient> WebClient_;
    QString WebClientEndpoint_;
    CallStop LookupStop_;
    // The texts of the id and name boxes when last entered or left: the person service is asked only when the
    // user changed one of them while entering a new person.
    QString EnteredPID, EnteredFirstName, EnteredLastName;
};

/// A failure of a web-service lookup as the screens show it: its message in Thai; the kind of error goes to the
/// program's log.
QString WebServiceMessage(const std::exception& failure);

} // namespace pelorin
