#pragma once

#include "reports/transcripts/NoticeParams.h"

#include <QImage>
#include <QString>
#include <vector>

namespace pelorin {

class Connection;

/// One subject row of a notice, as printed.
struct NoticeRow {
    int Type = 0;
    QString TypeName, Code, Name;
    double CreditsHours = 0;
    /// "-" without scores, else the total over the full score.
    QString Score;
    QString ExamGrade, RemedialGrade, RepeatGrade;
    /// The levels "0" to "3" as stored in the assessment table; "-" for an id it has no row of.
    QString Quality, Literature;
};

/// The mailing part of the Legal notice.
struct NoticeAddress {
    QString Addressee, Line1, Line2, Line3;
};

struct NoticeStudent {
    int PersonID = 0;
    QString Code, Name, ClassRoom;
    std::vector<NoticeRow> Rows;
    /// Credits or hours studied and earned: basic subjects, additional ones, all but activities.
    double Studied[3] = {}, Earned[3] = {};
    QString TermGpa = "0.00", CumulativeGpa;
    QString RoomRank = "-", ClassRank = "-";
    bool ActivityPassed = true;
    QString QualityLevel = "-", LiteratureLevel = "-";
    NoticeAddress Address;
};

/// What every page of one printing shares, and its students in print order.
struct NoticeData {
    QString SchoolName;
    QImage Picture;
    QString YearTerm;
    /// Hours up to the primary curriculum, credits above it, by the first student printed.
    bool Credits = false;
    /// The term heads the credits column "หน่วยกิต"; the whole year "เวลา" over "(ชั่วโมง)".
    bool WholeYear = false;
    int RoomCount = 0, ClassCount = 0;
    QString TermMean, TermDeviation, CumulativeMean, CumulativeDeviation;
    QString Sender;
    std::vector<NoticeStudent> Students;
};

/// Reads a notice's students, rows and standing, a fixed number of statements for a whole room.
NoticeData ReadNotice(const NoticeParams& params, Connection& db, bool mailing);

/// The overall level of a student's rows: the level most of them have among those with one, a tie going to the
/// higher; "-" when none has a level.
QString OverallLevel(const int (&counts)[4]);

/// The prefixes of a sub-district and a district: Bangkok has แขวง and เขต, every other province ตำบล and อำเภอ.
std::pair<QString, QString> PlaceWords(const QString& province);

} // namespace pelorin
