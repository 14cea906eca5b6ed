#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"
#include "reports/framework/TranscriptSelection.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The record of a student's desirable characteristics (PP4) in its three forms: the primary years from the fourth
/// class on in three columns, all six primary years, and the secondary years by term.
enum class CharacterForm { Primary, Secondary, Primary6 };

struct CharacterParams {
    /// "Up to" counts the years before Year, and for the secondary form the terms of Year up to TermID.
    TranscriptSelection Students;
    QDate IssueDate;
    bool SchoolEmblem = false;
};

const ParamsFrame& ParamsPP4();
CharacterParams ReadCharacterParams(const ParamChoices& choices);

/// One A4 page for each student of the curriculum: the one chosen, or the room's in its order. Each year column (and
/// term) gives each characteristic the level most of its results have, and sums the eight up by the school's rule,
/// "Mode" or the criterion; the student's level is the one most columns reach.
Pages CharacterRecord(const CharacterParams& params, Connection& db, CharacterForm form);

} // namespace pelorin
