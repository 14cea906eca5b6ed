#pragma once

#include "platform/data/Record.h"
#include "platform/print/Page.h"
#include "reports/framework/GraduateSums.h"
#include "reports/framework/Params.h"

#include <QDate>
#include <memory>

namespace pelorin {

class Connection;

struct GraduateListParams {
    QDate PermitDate;
    int CurriculumID = 0;
    QString Year;
    int TermID = 0;
    int DesignID = 0;
    /// A term is chosen; without one the heading prints no term.
    bool HasTerm = true;
    /// The copy, which prints the form's own heading; the issued document is printed onto the heading's stock.
    bool Copy = false;
    bool Dotted = true;
    bool RedRemarks = true;
    /// An empty back page follows a list that ends on a front.
    bool BlankBack = false;
};

/// The list drawn whole on Legal paper, in either of its two type faces.
enum class GraduateListFace { Angsana, Sarabun };

/// The graduates of a list in the order of their codes with their sums and counts, and the school's heading.
struct GraduateListData {
    Records Graduates;
    std::shared_ptr<const std::map<int, GraduateSums>> Sums;
    int Men = 0, Women = 0;
    Record School;

    GraduateSums SumsOf(const Record& graduate) const;
};
GraduateListData ReadGraduateList(const GraduateListParams& params, Connection& db);

/// The approval date as the lists print it: 15 มีนาคม 2567; nothing for no date.
QString ApprovalText(const QDate& date);

const ParamsFrame& ParamsPP3();
GraduateListParams ReadGraduateListParams(const ParamChoices& choices);

/// The list of a curriculum's graduates approved on one date, printed onto the two-sided A3 stock at the saved
/// design's places: odd pages are fronts with the whole heading and foot, even pages backs. A graduate whose values
/// take more lines than the stock's row holds takes as many of its rows as they need.
Pages GraduateListA3(const GraduateListParams& params, Connection& db);

/// The list drawn whole: heading, columns, rules and foot, rows of 9.5 mm, ten on a front and fourteen on a back.
/// A row whose values take more lines grows and takes the room of the rows after it; the last page is filled with
/// empty rows to its foot, and on request an empty back follows a list that ends on a front.
Pages GraduateListF4(const GraduateListParams& params, Connection& db, GraduateListFace face);

} // namespace pelorin
