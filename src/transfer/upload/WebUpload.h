#pragma once

#include "core/webservice/SoapOptions.h"
#include "transfer/upload/UploadRecord.h"

#include <QElapsedTimer>
#include <memory>

namespace pelorin {

struct TransferContext;

/// What a run of the upload is handed before it starts.
struct UploadInputs {
    UploadChoice Choice;
    /// The SOAP endpoint of the person service's IPutPerson.
    QString Endpoint;
    /// The signed-in user's login and the old digest of the password, which the service checks on every call. Neither
    /// is written anywhere.
    QString UserLogin;
    QString UserPassword;
    SoapOptions Options;
    /// Set by the screen, from its own thread, to end the run: the call under way and any pause end within a
    /// fraction of a second. None: the run cannot be stopped.
    std::shared_ptr<CallStop> Stop;
};

/// How a run ended, person by person.
struct UploadCounts {
    int Accepted = 0;
    int Refused = 0;
    /// Neither answered nor built.
    int Failed = 0;
};

/// Sends the persons of the choice to the person web service one at a time, on a transfer's worker thread, each as
/// one record built just before it goes. Every person gets the line "รหัส CODE : ANSWER"; a refusal, a record that
/// cannot be built and a person given up also get a numbered line. A call that brings no answer waits and is sent
/// again, five times, each resend noted, before the person is given up; the run then goes on with the next, unless
/// three persons in a row got no answer at all, or the screen's stop is pressed: the run then stops, naming each
/// person not sent, and the one under way as one that the service may or may not have taken. While a call waits, the
/// status names the person, the send and how long the person has waited. A run that the service took no person of
/// fails, as one that stopped does.
class WebUpload {
public:
    WebUpload(TransferContext& context, UploadInputs inputs);

    UploadCounts Run();

private:
    /// Whether the service answered at all.
    bool Send(const QString& code, const PersonStruct& record, class PutPersonClient& client);
    void PersonLine(const QString& code, const QString& answer);
    /// Waits in short steps, so that a stop is heard at once; a wait between the sends of a person shows.
    void Wait(int milliseconds, bool resending = false);
    /// The status of the person under way, and how long the person has waited for an answer.
    void ShowWait(const QString& what);
    bool Stopping() const { return Inputs_.Stop && Inputs_.Stop->Pressed(); }
    /// Names the persons from `first` on as not sent, logs and shows `why`, and ends the run as failed.
    [[noreturn]] void StopAt(const Records& persons, size_t first, const QString& why);

    TransferContext& Context_;
    UploadInputs Inputs_;
    UploadCounts Counts_;
    /// The person under way: "กำลังส่งข้อมูล รหัส CODE (n/m)", the send (0 for the first), since its first send.
    QString Under_;
    int Attempt_ = 0;
    /// What the last send of the person under way was answered, when the answer was neither a yes nor a no; empty
    /// when it had none.
    QString Said_;
    QElapsedTimer Since_;
};

} // namespace pelorin
