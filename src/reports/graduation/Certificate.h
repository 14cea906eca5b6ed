#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The certificate of study results in its four forms: Thai or English, with or without the citizen id.
enum class CertificateForm { Thai, ThaiNoId, English, EnglishNoId };

struct CertificateParams : StudentPickParams {
    QString ClassName, ClassNameEng;
    QDate IssueDate;
    enum class Title { Results, Student, Other } TitleKind = Title::Results;
    QString OtherTitle;
    bool SchoolEmblem = false;
    bool Gpa = true;
    enum class Gpas { Accumulated, Year, Term } GpaMode = Gpas::Accumulated;
    int GpaYear = 0;
    int GpaTerm = 0;
    bool Primary46 = false;
    bool Major = true;
    QString Behave, Skill;
    bool Registrar = true;
    bool PhotoFrame = true;
    bool Photo = false;
    bool Remark = true;
    int Days = 120;
    enum class Status { Studying, Graduated, Other } StatusKind = Status::Studying;
    QString OtherStatus;
};

const ParamsFrame& ParamsPP7();
CertificateParams ReadCertificateParams(const ParamChoices& choices);

/// One A4 page for each student: the one chosen, or the room's in its order. Each student's approval date is their
/// own.
Pages Certificate(const CertificateParams& params, Connection& db, CertificateForm form);

} // namespace pelorin
