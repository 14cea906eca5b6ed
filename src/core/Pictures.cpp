#include "core/Pictures.h"

#include "core/DataModule.h"
#include "platform/base/Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace pelorin {

void FitPictureSize(int& width, int& height)
{
    if (width <= LongestPictureSide && height <= LongestPictureSide)
        return;
    // A side cut to nothing would make no picture at all: a strip thinner than 300:1 keeps one pixel.
    if (width >= height) {
        height = std::max(1, height * LongestPictureSide / width);
        width = LongestPictureSide;
    } else {
        width = std::max(1, width * LongestPictureSide / height);
        height = LongestPictureSide;
    }
}

QByteArray LoadPictureAsJpeg(const QString& file)
{
    // A photograph of a camera takes some megabytes.
    constexpr qint64 MostPictureBytes = qint64(256) << 20;
    static const QStringList Extensions{"jpg", "jpeg", "bmp"};
    const QString extension = QFileInfo(file).suffix().toLower();
    const QString name = QFileInfo(file).fileName();
    if (!Extensions.contains(extension))
        throw Error("แฟ้ม " + name + " ไม่ใช่รูปภาพชนิด .jpg หรือ .bmp");

    // Opened through the one door: a pipe or a device picked in a picture's place is said, never waited on. The
    // reader trusts the content rather than the name, so a JPEG named .bmp still reads.
    const std::unique_ptr<QIODevice> opened = OpenPlainFile(file, MostPictureBytes);
    QImageReader reader(opened.get());
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Error("แฟ้ม " + name + " ไม่ใช่รูปภาพที่อ่านได้ (" + reader.errorString() + ") จึงไม่ได้จัดเก็บ");

    int width = picture.width(), height = picture.height();
    FitPictureSize(width, height);
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width, height), picture);
    painter.end();

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!drawn.save(&buffer, "JPEG"))
        throw Error("ไม่สามารถแปลงแฟ้ม " + name + " เป็น JPEG ได้");
    return jpeg;
}

bool SavePersonPicture(DataModule& dm, const QString& file, const QString& personCode, int personTypeID)
{
    const Value person = dm.Db().Scalar(
        "SELECT PersonID FROM ComMPerson WHERE PersonTypeID = :PersonTypeID AND PersonCode = :PersonCode",
        {{"PersonTypeID", personTypeID}, {"PersonCode", personCode}});
    if (person.IsNull())
        return false;
    StorePersonPicture(dm, file, person);
    return true;
}

void StorePersonPicture(DataModule& dm, const QString& file, const Value& personID)
{
    // Read first: a file that is no picture must not leave an empty row behind.
    const QByteArray jpeg = LoadPictureAsJpeg(file);

    DataSet picture(dm.Db(), "QuerySet");
    picture.SetSql("SELECT * FROM ComMPersonPicture WHERE PersonID = :PersonID");
    picture.SetParameter("PersonID", personID);
    picture.Open();
    if (picture.IsEmpty()) {
        picture.Append();
        picture.Set("PersonID", personID);
    } else {
        picture.Edit();
    }
    dm.Stamp(picture);
    picture.Set("Picture", jpeg);
    picture.Post();
}

} // namespace pelorin
