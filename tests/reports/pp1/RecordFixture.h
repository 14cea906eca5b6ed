#pragma once

#include "platform/print/Page.h"
#include "reports/pp1/RecordParams.h"
#include "support/TestDatabase.h"

namespace pelorin {

/// A school with a primary student (101, two years of grade 4 and 5) and a lower-secondary one (201, grade 7 in
/// 2566 and grade 8 in 2567), results chosen so that their sums are easy to work out by hand, and a third student
/// (202) in the secondary one's room with no results, a broken photo, no birth date and a very long name.
class RecordFixture : public DatabaseTest<Content::New> {
protected:
    RecordFixture();

    PP1Params Person(int personId) const;
    PP1Params Room(int classId, int roomId, int year) const;

    /// The texts of a page, each with its left edge in millimetres.
    static std::vector<std::pair<QString, double>> Texts(const Page& page);
    static bool Has(const Page& page, const QString& text);
    /// The left edge of the first text that equals `text`; -1 when there is none.
    static double LeftOf(const Page& page, const QString& text);
};

} // namespace pelorin
