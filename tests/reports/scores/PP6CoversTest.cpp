#include "assessment/ScoreEntry.h"

#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "reports/scores/PP6Covers.h"
#include "support/PageTexts.h"

#include <QBuffer>

namespace pelorin {
namespace {

QByteArray Encoded(const char* format)
{
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// The pictures on a page that hold an image.
int Pictures(const Page& page)
{
    return int(std::ranges::count_if(page.Marks, [](const Mark& mark) {
        const auto* picture = std::get_if<PictureMark>(&mark);
        return picture && !picture->Picture.isNull();
    }));
}

/// ScoreEntry's room of three: 101 with a citizen number, a birth date, an address of lane and road and a telephone,
/// and a father without a prefix; 102 with a house number and a lane; 103 with nothing more.
class RecordCovers : public ScoreEntry {
protected:
    RecordCovers()
    {
        Db.Execute("UPDATE ComMPerson SET PrefixID = 0, PID = '1234567890123', BirthDate = :Born WHERE PersonID = :P",
                   {{"Born", QDate(2010, 3, 5)}, {"P", Students[0]}});
        Db.Execute("UPDATE ComMPerson SET PID = '123456789012' WHERE PersonID = :P", {{"P", Students[2]}});
        Db.Insert("ComMAddress", {{"PersonID", Students[0]}, {"Soi", "สุข"}, {"Road", "ตรง"}, {"Tel", "0812"}});
        Db.Insert("ComMAddress", {{"PersonID", Students[1]}, {"HomeNo", "12"}, {"Soi", "3"}});
        Db.Insert("RegMStudent", {{"PersonID", Students[0]}, {"FatherFirstName", "สมชาย"}, {"FatherLastName", "ใจดี"}});
        Db.Insert("ComMPersonPicture", {{"PersonID", Students[0]}, {"Picture", Encoded("JPEG")}});
        Db.Insert("ComMPersonPicture", {{"PersonID", Students[1]}, {"Picture", Encoded("PNG")}});
    }

    PP6Params Room() const { return {2567, 4, 1, false, true, false, -1, false}; }
};

TEST_P(RecordCovers, TheInnerCoverPrintsEachStudentsDetailsAndAddressOnItsLines)
{
    const Pages pages = PP6Covers(Room(), Db, PP6Cover::Inner);
    ASSERT_EQ(pages.size(), 3u);
    const QStringList first = PageTexts({pages[0]})[0];
    // A missing prefix leaves the father's name standing; the birth date is in the Buddhist era.
    for (const char* text : {"ข้อมูลประวัตินักเรียน", "เด็กชายนักเรียน101   สกุล", "5   มีนาคม   2553", "1 2345 67890 12 3",
                             "สมชาย   ใจดี", "ซอยสุข  ถนนตรง", "โทร 0812"})
        EXPECT_TRUE(first.contains(text)) << text;
    EXPECT_TRUE(PageTexts({pages[1]})[0].contains("เลขที่ 12  ซอย3"));
    // Another length of citizen number prints as it is kept.
    EXPECT_TRUE(PageTexts({pages[2]})[0].contains("123456789012"));
}

TEST_P(RecordCovers, TheOuterCoverNumbersItsPagesAndPrintsThePhotographOrItsPlace)
{
    const int teacher = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = 'T1'").AsInt();
    PP6Params params = Room();
    params.Photos = true;
    params.TeacherID = teacher;
    params.Consultant = true;
    Db.Execute("UPDATE ComMSchool SET AcademicArea = 'สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ '");
    const Pages pages = PP6Covers(params, Db, PP6Cover::Outer);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<QStringList> texts = PageTexts(pages);
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(texts[page].contains(QString::number(page + 1))) << page;
    for (const char* text :
         {"ปพ.6", "แบบรายงานประจำตัวผู้เรียน", "ประถมศึกษาปีที่ 1", "ปีการศึกษา 2567", "อาจารย์ที่ปรึกษา", "ครูเอ   สกุล",
          "1 2345 67890 12 3", "เด็กชายนักเรียน101   สกุล", "101", "สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ "})
        EXPECT_TRUE(texts[0].contains(text)) << text;
    EXPECT_FALSE(texts[0].contains("สำนักงานเขตพื้นที่การศึกษา"));
    // 101's photograph prints in place of the words; 102's is no JPEG and leaves the box empty; 103 has none.
    EXPECT_EQ(Pictures(pages[0]), 1);
    EXPECT_FALSE(texts[0].contains("รูปถ่าย"));
    EXPECT_EQ(Pictures(pages[1]), 0);
    EXPECT_FALSE(texts[1].contains("รูปถ่าย"));
    EXPECT_EQ(Pictures(pages[2]), 0);
    EXPECT_TRUE(texts[2].contains("รูปถ่าย"));
    EXPECT_TRUE(texts[2].contains("ขนาด 1 นิ้ว"));

    // Without the photographs every page marks their place; a service area without the trailing blank stands
    // after the heading.
    Db.Execute("UPDATE ComMSchool SET AcademicArea = 'เชียงใหม่ เขต 1'");
    const std::vector<QStringList> plain = PageTexts(PP6Covers(Room(), Db, PP6Cover::Outer));
    EXPECT_TRUE(plain[0].contains("รูปถ่าย"));
    EXPECT_TRUE(plain[0].contains("สำนักงานเขตพื้นที่การศึกษา"));
    EXPECT_TRUE(plain[0].contains("เชียงใหม่ เขต 1"));
    EXPECT_TRUE(plain[0].contains("ครูประจำชั้น"));
}

// A name as long as its columns hold is set smaller on its dots, down to the legible size, rather than run past them
// into the code's caption.
TEST_P(RecordCovers, TheOuterCoverKeepsTheLongestNameOnItsDots)
{
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last, PrefixID = (SELECT PrefixID FROM "
               "ComBPrefix WHERE PrefixName = 'เด็กหญิง') WHERE PersonID = :P",
               {{"First", "ภูมิพัฒน์กุลชูศรีสุขเกียรติทอง"}, {"Last", "สิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญฤทธิ์ณณ"}, {"P", Students[1]}});
    const Page page = PP6Covers(Room(), Db, PP6Cover::Outer).at(1);
    for (const LayoutFinding& finding : CheckLayout({page}))
        ADD_FAILURE() << Describe(finding).toStdString();
    const std::vector<const TextMark*> texts = page.Texts();
    const auto name = std::ranges::find_if(
        texts, [](const TextMark* mark) { return mark->Text.endsWith("สิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญฤทธิ์ณณ"); });
    ASSERT_NE(name, texts.end());
    const Font& font = *(*name)->Font;
    EXPECT_LT(font.Points, 14);
    EXPECT_GE(font.Points, LegiblePoints(font));
}

ON_BOTH_ENGINES(RecordCovers);

} // namespace
} // namespace pelorin
