#pragma once

#include "platform/print/Page.h"

namespace pelorin {

class DataModel;

/// The table as it stands on screen, on letter paper with margins of half an inch: the title on every page, the
/// column captions, the rows as the grid shows them, grouped under their headings when `groupColumn` is not -1, and
/// the page number at the foot.
Pages InformationPages(const QString& title, const DataModel& model, int groupColumn);

} // namespace pelorin
