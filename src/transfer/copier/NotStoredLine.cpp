/*
 * Fills the pattern with up to two shortened values, both at once, so "%2" inside the first stays
 * text.
 */
#include "transfer/copier/NotStoredLine.h"

#include "platform/base/Quote.h"

namespace pelorin {

QString NotStoredLine::Text() const
{
    switch (Values_) {
    case 0: return Pattern_;
    case 1: return Pattern_.arg(Shortened(First_));
    default: return Pattern_.arg(Shortened(First_), Shortened(Second_));
    }
}

} // namespace pelorin
