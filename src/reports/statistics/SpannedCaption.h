#pragma once

#include "platform/print/RuledList.h"

namespace pelorin {

/// Sets the captions of `count` columns from `first` under one caption that spans them: theirs take the header's
/// part below `split`, and the rules between them stop there.
void SpanCaption(Report& report, std::span<const Column> columns, int first, int count, const QString& caption,
                 double split);

} // namespace pelorin
