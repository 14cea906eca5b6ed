#include "core/DataModule.h"
#include "core/frames/FormMasterDialog.h"
#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"
#include "people/PersonFrame.h"
#include "people/PersonPicker.h"
#include "platform/base/Worker.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// The lookups of a new person in the person web service, by citizen id or by name. They run only for a person
// being entered, and only when the service accepted the user's account at start-up; they post nothing.

namespace pelorin {
namespace {

QString TypeNameOf(const Error& error)
{
    if (const auto* call = dynamic_cast<const WebServiceError*>(&error))
        return call->TypeName();
    if (dynamic_cast<const DataSetError*>(&error))
        return "DataSetError";
    if (dynamic_cast<const DatabaseError*>(&error))
        return "DatabaseError";
    return "Error";
}

/// The wait for the service, in the program's look. A quick answer shows nothing: the box comes over the screen once
/// the call has waited half a second, and holds the screen's keys and clicks from then on. Its cancel, Escape and the
/// title bar's close all reject it, which stops the call.
class FormWebLookup : public FormMasterDialog {
public:
    explicit FormWebLookup(QWidget* parent) : FormMasterDialog(parent, "บริการเว็บ")
    {
        setObjectName("FormWebLookup");
        setWindowTitle("บริการเว็บ");
        setWindowModality(Qt::WindowModal);
        QHBoxLayout* row = PictureRow("find", {48, 48});
        QLabel* text = Message("กำลังค้นหาข้อมูลบุคคลจากบริการเว็บของต้นสังกัด", "LabelMessage");
        text->setFont(UiFont(11));
        // On one line: the words of the service's name stay together.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(text->text()));
        auto* texts = new QVBoxLayout;
        texts->addWidget(text);
        // It moves for as long as the call waits: there is no share of the answer to show.
        auto* going = new QProgressBar;
        going->setObjectName("ProgressWait");
        going->setRange(0, 0);
        going->setTextVisible(false);
        going->setFixedHeight(14);
        texts->addWidget(going);
        row->addLayout(texts, 1);
        connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, &FormWebLookup::BtnCloseClick);
        Showing_.setSingleShot(true);
        Showing_.setTimerType(Qt::PreciseTimer);
        connect(&Showing_, &QTimer::timeout, this, &QWidget::show);
        Showing_.start(500);
    }

private:
    QTimer Showing_;
};

PickablePerson Pickable(const PersonStruct& person)
{
    return {person.PID,      person.PrefixName, person.FirstName,
            person.LastName, person.BirthDate,  person.Address ? person.Address->RProvinceName : QString()};
}

} // namespace

QString WebServiceMessage(const std::exception& failure)
{
    const auto* error = dynamic_cast<const Error*>(&failure);
    if (!error)
        return "เกิดข้อผิดพลาดกับ Web Services ของเครื่องแม่ข่าย";
    // The registrar reads the Thai alone; the kind of error is for whoever helps the school, in the program's log.
    qWarning("Pelorin: %s (%s)", qUtf8Printable(error->Message()), qUtf8Printable(TypeNameOf(*error)));
    return error->Message();
}

void PersonFrame::RunLookup(const std::function<void()>& lookup)
{
    try {
        lookup();
    } catch (const std::exception& failure) {
        // What the fill wrote before the failure stays pending, for the user to correct, save or cancel.
        PresentError(this, Error(WebServiceMessage(failure)));
    }
}

bool PersonFrame::AskService(const std::function<void(GetPersonClient&)>& call)
{
    const QString endpoint = Dm().State.WebServiceEndpoints.GetPersonSOAP;
    if (!WebClient_ || WebClientEndpoint_ != endpoint) {
        WebClient_ = std::make_shared<GetPersonClient>(endpoint, SoapOptions{.Stop = &LookupStop_});
        WebClientEndpoint_ = endpoint;
    }
    LookupStop_.Reset();
    FormWebLookup box(this);
    connect(&box, &QDialog::rejected, this, [this] { LookupStop_.Press(); });
    try {
        // The keys and clicks wait until the box shows; from then on it holds them, but for its own.
        RunOffWindows([&call, client = WebClient_] { call(*client); }, [&box] { return box.isVisible(); });
    } catch (const WebServiceError& error) {
        if (error.Which() == WebServiceError::Kind::Stopped)
            return false;
        throw;
    }
    return true;
}

void PersonFrame::GetWebPersonByPID(const QString& citizenId)
{
    if (!Dm().State.WebServiceVerified)
        return;
    RunLookup([&] {
        // Copied for the call's thread: the window's may change the state meanwhile.
        const QString login = Dm().State.UserLogin, password = Dm().State.UserPassword;
        std::optional<PersonStruct> person;
        if (!AskService([&](GetPersonClient& client) { person = client.GetByID(login, password, citizenId); }))
            return;
        if (!person || person->PID.isEmpty())
            return;
        FillFromWebPerson(Record_.Dm(), FillRows(), Record_.PersonType(), *person);
        if (person->Picture.isEmpty())
            return;
        // A second lookup for the same new person replaces the picture of the first.
        DataSet& picture = Record_.Picture;
        if (picture.State() != DataState::Insert)
            picture.Append();
        try {
            picture.Set("Picture", person->Picture);
        } catch (const Error&) {
            // The person is filled; a picture that the row refuses is only left out.
        }
    });
}

void PersonFrame::GetWebPersonByName(const QString& firstName, const QString& lastName)
{
    if (!Dm().State.WebServiceVerified)
        return;
    QString chosen;
    RunLookup([&] {
        const QString login = Dm().State.UserLogin, password = Dm().State.UserPassword;
        std::vector<PersonStruct> found;
        if (!AskService(
                [&](GetPersonClient& client) { found = client.GetByName(login, password, firstName, lastName); }))
            return;
        if (found.size() == 1) {
            chosen = found.front().PID;
        } else if (found.size() > 1) {
            std::vector<PickablePerson> persons;
            for (const PersonStruct& person : found)
                persons.push_back(Pickable(person));
            chosen = PersonPicker(this).Execute(persons);
        }
    });
    // The person is always filled from the record of its citizen id, which reports its own failures.
    if (!chosen.isEmpty())
        GetWebPersonByPID(chosen);
}

} // namespace pelorin
