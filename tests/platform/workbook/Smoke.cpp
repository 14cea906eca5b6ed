/*
 * Writes a one-cell workbook to bytes and reads its text back.
 */
#include "platform/workbook/Workbook.h"
#include <gmock/gmock.h>
TEST(Smoke, Builds)
{
    pelorin::xls::Workbook book;
    book.AddSheet("a").Set(0, 0, QString("x"));
    EXPECT_EQ(pelorin::xls::Workbook::FromBytes(book.ToBytes()).sheets[0].Text(0, 0), "x");
}
