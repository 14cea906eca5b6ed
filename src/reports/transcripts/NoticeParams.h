#pragma once

#include "reports/framework/CommonFrames.h"
#include "reports/framework/Params.h"

namespace pelorin {

/// The papers the term result notice prints on. Legal is the sheet the office calls F4, folded into a window
/// envelope: its notice carries the addressee's and the sender's lines.
enum class NoticePaper { A4, B5, Legal };

/// One of the notice's six forms.
struct NoticeForm {
    NoticePaper Paper = NoticePaper::A4;
    /// With the characteristics and reading levels of each subject and their summary.
    bool Extended = false;
    bool Mailing() const { return Paper == NoticePaper::Legal; }
};

struct NoticeParams : StudentOrRoom {
    int TermID = 0;
    bool Scores = false;
    bool Ranks = true;
    bool Activity = false;
    bool Earned = true;
    /// The first signature is the advisor's; otherwise the home-room teacher's.
    bool Advisor = false;
};

/// The frame of the term result notice: a student or a room, a year and term, the paper and what it shows.
const ParamsFrame& ParamsTranscriptInform();
NoticeParams ReadNoticeParams(const ParamChoices& choices);

} // namespace pelorin
