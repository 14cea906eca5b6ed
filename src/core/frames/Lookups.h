#pragma once

#include "core/frames/NamedLists.h"
#include "platform/widgets/LookupList.h"

#include <map>
#include <memory>

namespace pelorin {

/// The lookup tables that a screen's boxes show, each read once when the screen opens, so that moving from one
/// record to the next reads none of them again. Each holds the active rows, ordered by key.
class Lookups {
public:
    explicit Lookups(Connection& connection) : Connection_(connection) {}

    /// The named list, with its parent key for narrowing it (a district's province).
    LookupList& List(const NamedList& list);
    /// Reads every list asked for so far that is not read yet.
    void Open();

private:
    struct Source {
        std::unique_ptr<DataSet> Rows;
        std::unique_ptr<LookupList> List;
    };
    Connection& Connection_;
    std::map<QString, Source> Sources_;
};

} // namespace pelorin
