#pragma once

#include "platform/print/Page.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"

#include <gtest/gtest.h>

namespace pelorin {

/// Names as long as their columns hold: a boy's first name of 30 letters and a last name of 39.
inline const QString LongFirstName = "ศักดิ์สิทธิ์ประเสริฐวงศ์มงคลชั";
inline const QString LongLastName = "ศรีสุวรรณภูมิพิพัฒน์วงศ์ไพศาลมหาสมบูรณ์";

/// Expects the first and the last name of a list's row to keep to their cells: the first name ends before the last
/// name begins, the last name before the next rule at its right, and neither runs below the rule under its row.
inline void ExpectNamesKeepToTheirCells(const Page& page, const QString& first, const QString& last)
{
    const TextMark* firstName = FindText(page, first);
    const TextMark* lastName = FindText(page, last);
    ASSERT_TRUE(firstName && lastName) << first.toStdString() << " " << last.toStdString();
    double right = page.Paper.width(), below = page.Paper.height();
    for (const Mark& mark : page.Marks)
        if (const auto* line = std::get_if<LineMark>(&mark)) {
            const double top = std::min(line->From.y(), line->To.y()), bottom = std::max(line->From.y(), line->To.y());
            if (line->From.x() == line->To.x() && line->From.x() > lastName->Box.left() + 1 &&
                top <= lastName->Box.top() && bottom >= lastName->Box.top())
                right = std::min(right, line->From.x());
            const double left = std::min(line->From.x(), line->To.x()), end = std::max(line->From.x(), line->To.x());
            if (line->From.y() == line->To.y() && line->From.y() > lastName->Box.top() + 1 &&
                left <= lastName->Box.left() && end >= lastName->Box.left())
                below = std::min(below, line->From.y());
        }
    for (const TextMark* mark : {firstName, lastName}) {
        const double width = mark->Wrap ? mark->Box.width() : TextSize(mark->Text, mark->Font).width();
        const double height = TextSize(mark->Text, mark->Font, mark->Wrap ? width : 0).height();
        EXPECT_LT(mark->Box.left() + width, mark == firstName ? lastName->Box.left() : right)
            << mark->Text.toStdString();
        // The leading under the last line's ink may reach the rule, not the line itself.
        EXPECT_LE(mark->Box.top() + height, below + 0.5) << mark->Text.toStdString();
    }
}

} // namespace pelorin
