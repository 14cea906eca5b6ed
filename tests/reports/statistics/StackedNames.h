#pragma once

#include "platform/print/LayoutCheck.h"
#include "support/PageTexts.h"

#include <gtest/gtest.h>

namespace pelorin {

/// Expects the first page to hold the first name over the last name, from one left edge and one line apart, at
/// one size no smaller than 10.5 points; the row's rules to run beside and under both lines; and the pages to show
/// no fault of layout. Gives the names' size.
inline double ExpectNamesStacked(const Pages& pages, const QString& first, const QString& last)
{
    for (const LayoutFinding& finding : CheckLayout(pages))
        ADD_FAILURE() << Describe(finding).toStdString();
    const TextMark* firstName = FindText(pages.at(0), first);
    const TextMark* lastName = FindText(pages.at(0), last);
    if (!firstName || !lastName) {
        ADD_FAILURE() << first.toStdString() << " " << last.toStdString();
        return 0;
    }
    EXPECT_DOUBLE_EQ(lastName->Box.left(), firstName->Box.left());
    EXPECT_NEAR(lastName->Box.top(), firstName->Box.bottom(), 1e-9);
    EXPECT_EQ(lastName->Font->Points, firstName->Font->Points);
    EXPECT_GE(firstName->Font->Points, 10.5);
    bool beside = false, under = false;
    for (const Mark& mark : pages.at(0).Marks)
        if (const auto* line = std::get_if<LineMark>(&mark)) {
            if (line->From.x() == line->To.x() && line->From.x() < firstName->Box.left() &&
                line->From.y() <= firstName->Box.top() && line->To.y() >= lastName->Box.bottom())
                beside = true;
            if (line->From.y() == line->To.y() && line->From.y() >= lastName->Box.bottom() &&
                line->From.y() < lastName->Box.bottom() + 1 && line->From.x() < firstName->Box.left())
                under = true;
        }
    EXPECT_TRUE(beside && under) << "the row's rules stop short of its second line";
    return firstName->Font->Points;
}

} // namespace pelorin
