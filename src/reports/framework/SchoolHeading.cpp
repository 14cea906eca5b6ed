#include "reports/framework/SchoolHeading.h"

#include "platform/base/Files.h"
#include "platform/data/Connection.h"
#include "platform/print/Report.h"
#include "reports/framework/ReportNotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelorin {
namespace {

/// The most of Garuda.png that is read: a picture of the emblem takes some hundred kilobytes, and a larger file is
/// no such picture.
constexpr qint64 EmblemBytes = 32 * 1024 * 1024;

} // namespace

SchoolHeading ReadSchool(Connection& db)
{
    const Record row =
        db.First("SELECT s.SchoolCode, s.SchooPrefix, s.SchoolName, s.Department, s.AcademicArea, t.TambonName, "
                 "d.DistrictName, p.ProvinceName, s.RegisterName, s.DirectorName, dp.DirectorPostName "
                 "FROM ComMSchool s LEFT JOIN ComBTambon t ON s.TambonID = t.TambonID "
                 "LEFT JOIN ComBDistrict d ON s.DistrictID = d.DistrictID "
                 "LEFT JOIN ComBProvince p ON s.ProvinceID = p.ProvinceID "
                 "LEFT JOIN ComBDirectorPost dp ON s.DirectorPostID = dp.DirectorPostID ORDER BY s.SchoolID");
    const auto text = [&](const char* name) { return row[name].AsString(); };
    return {text("SchoolCode"),   text("SchooPrefix"),  text("SchoolName"),      text("Department"),
            text("AcademicArea"), text("TambonName"),   text("DistrictName"),    text("ProvinceName"),
            text("RegisterName"), text("DirectorName"), text("DirectorPostName")};
}

QImage StateEmblem()
{
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("Garuda.png");
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        ReportNotes::Say(QString("ไม่พบแฟ้มตราครุฑ Garuda.png ในโฟลเดอร์ของโปรแกรม หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: "
                                 "วางแฟ้มรูปตราครุฑชื่อ Garuda.png ไว้ในโฟลเดอร์ %1 แล้วสั่งแสดงรายงานอีกครั้ง")
                             .arg(folder));
        return {};
    }
    // Opened before it is judged, and never waited on: a pipe in its place would hold the report, on the window's
    // thread, until something wrote into it. A link is followed, as to a picture shared from another folder.
    const PlainFileRead read = ReadPlainFile(path, EmblemBytes, true);
    if (read.Found == PlainFileFound::NotPlain) {
        ReportNotes::Say(QString("%1 เป็น%2 ไม่ใช่แฟ้มรูปตราครุฑ โปรแกรมจึงไม่เปิดอ่าน หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: "
                                 "ให้ผู้ดูแลเครื่องวางแฟ้มรูปตราครุฑชื่อ Garuda.png ไว้แทน แล้วสั่งแสดงรายงานอีกครั้ง")
                             .arg(shown, read.What));
        return {};
    }
    // A file that this login may not open (put there by another with its own rights) is no question of its picture.
    if (read.Found != PlainFileFound::Read) {
        ReportNotes::Say(QString("เปิดแฟ้มตราครุฑ %1 ไม่ได้ หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: ให้ผู้ดูแลเครื่องตรวจว่าแฟ้มนี้เป็นแฟ้มรูปที่ผู้ใช้"
                                 "โปรแกรมทุกคนมีสิทธิ์อ่าน แล้วสั่งแสดงรายงานอีกครั้ง (%2)")
                             .arg(shown, read.What));
        return {};
    }
    QImage emblem;
    if (!emblem.loadFromData(read.Content))
        ReportNotes::Say(QString("แฟ้มตราครุฑ %1 อ่านเป็นรูปภาพไม่ได้ หน้ารายงานจึงเว้นที่ของตราไว้ว่าง: บันทึกรูปตราครุฑเป็นแฟ้ม "
                                 "PNG ชื่อ Garuda.png แทนแฟ้มนั้น แล้วสั่งแสดงรายงานอีกครั้ง")
                             .arg(shown));
    return emblem;
}

HeadEmblem ChooseEmblem(bool schoolsOwn, const QByteArray& schoolPicture)
{
    if (schoolsOwn && !schoolPicture.isEmpty())
        return {QImage::fromData(schoolPicture), true};
    return {StateEmblem(), false};
}

void ShowEmblem(Band& band, const HeadEmblem& emblem, const QString& stateItem, const QString& schoolItem)
{
    Item &state = band[stateItem], &own = band[schoolItem];
    state.Visible = !emblem.SchoolsOwn;
    own.Visible = emblem.SchoolsOwn;
    (emblem.SchoolsOwn ? own : state).Picture = emblem.Picture;
}

} // namespace pelorin
