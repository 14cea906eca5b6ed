/*
 * Checks how a picture is fitted to 300 pixels a side and kept for one person. The first test
 * gives sizes straight to FitPictureSize. The others write an image file into the test database's
 * folder, pass it to SavePersonPicture through Dm and read the row back through Db, a second
 * connection to the same database.
 */
#include "core/Pictures.h"
#include "core/CoreTables.h"
#include "core/DataModule.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QImage>

namespace pelorin {
namespace {

TEST(PictureSize, TheLongerSideBecomes300AndTheShorterIsCut)
{
    struct Case {
        int Width, Height, FittedWidth, FittedHeight;
    };
    // The shorter side is scaled by 300 over the longer and loses its fraction: 301 x 10 gives 10
    // * 300 / 301 = 9.97, so 9. With no side over 300 the size stays as it is.
    const Case cases[] = {{1200, 900, 300, 225},
                          {900, 1200, 225, 300},
                          {400, 400, 300, 300},
                          {301, 10, 300, 9},
                          {200, 150, 200, 150},
                          {300, 300, 300, 300},
                          // Thinner than 300:1 the cut side keeps one pixel rather than none.
                          {601, 1, 300, 1},
                          {1, 4000, 1, 300}};
    for (const Case& each : cases) {
        int width = each.Width, height = each.Height;
        FitPictureSize(width, height);
        EXPECT_EQ(width, each.FittedWidth) << each.Width << "x" << each.Height;
        EXPECT_EQ(height, each.FittedHeight) << each.Width << "x" << each.Height;
    }
}

class Pictures : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        MakeCoreTables(Db);
        // Both persons have the same code and differ in type. The tests count on PersonID 1 for
        // type 0 and 2 for type 1, so the order of these rows matters.
        Db.Execute("INSERT INTO ComMPerson (PersonTypeID, PersonCode) VALUES (0, '1001'), (1, '1001')");
        Dm.Db().Open(Database.Settings());
        Dm.State.UserID = 3;
    }

    QString Picture(const char* name, QSize size, const char* format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = Database.Folder() + "/" + name;
        image.save(path, format);
        return path;
    }

    QImage Stored(int personId)
    {
        return QImage::fromData(
            Db.Scalar("SELECT Picture FROM ComMPersonPicture WHERE PersonID = :PersonID", {{"PersonID", personId}})
                .AsBytes(),
            "JPEG");
    }

    DataModule Dm{Database.Folder()};
};

TEST_P(Pictures, AreStoredAsFittedJpegOfThePersonOfTheType)
{
    EXPECT_TRUE(SavePersonPicture(Dm, Picture("big.JPEG", {1200, 900}, "JPEG"), "1001", 1));
    EXPECT_EQ(Stored(2).size(), QSize(300, 225));
    // The same code under type 0 is another person, who must get no picture.
    EXPECT_TRUE(Stored(1).isNull());
    EXPECT_EQ(Db.First("SELECT UserID, Version FROM ComMPersonPicture")["UserID"], 3);

    // A second picture replaces the first in its row; a small one keeps its size.
    EXPECT_TRUE(SavePersonPicture(Dm, Picture("small.bmp", {200, 150}, "BMP"), "1001", 1));
    EXPECT_EQ(Stored(2).size(), QSize(200, 150));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture"), 1);
    // A strip thinner than 300:1, a scanned signature line, is stored a pixel high rather than refused.
    EXPECT_TRUE(SavePersonPicture(Dm, Picture("strip.bmp", {900, 2}, "BMP"), "1001", 1));
    EXPECT_EQ(Stored(2).size(), QSize(300, 1));

    // A code that no person has is answered with false, not with an error, and adds no row.
    EXPECT_FALSE(SavePersonPicture(Dm, Picture("x.jpg", {10, 10}, "JPEG"), "9999", 0));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture"), 1);
}

TEST_P(Pictures, AFileThatIsNoPictureStoresNothingAndSaysSo)
{
    const QString fake = Database.Folder() + "/photo.jpg";
    WriteFile(fake, "this is a letter, not a photograph");
    const QString other = Picture("photo.png", {20, 20}, "PNG");
    // One is text under a JPEG's name, the other a real image in PNG; both must be refused with an
    // error that names the file.
    for (const QString& file : {fake, other}) {
        try {
            SavePersonPicture(Dm, file, "1001", 0);
            ADD_FAILURE() << "stored " << file.toStdString();
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().contains(QFileInfo(file).fileName()));
        }
    }
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture"), 0);

    // A person's photograph stays when a later file is no picture.
    SavePersonPicture(Dm, Picture("good.jpg", {40, 30}, "JPEG"), "1001", 0);
    // The refusal must leave the stored row alone, so the 40 x 30 picture is still read back.
    EXPECT_THROW(SavePersonPicture(Dm, fake, "1001", 0), Error);
    EXPECT_EQ(Stored(1).size(), QSize(40, 30));
}

ON_BOTH_ENGINES(Pictures);

} // namespace
} // namespace pelorin
