/*
 * Words the Thai texts that the upgrade dialog shows around an import. The plan is read from the
 * paths that UpgradeFiles worked out when it was constructed, before anything is built; the
 * closing summary is counted from the filled database, on the connection of the import that has
 * just ended.
 */
#include "transfer/oldversion/UpgradeTexts.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "transfer/oldversion/Upgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace pelorin {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The header's extern declaration gives this its external linkage: a const at namespace scope is
// otherwise local to its file.
const QString UpgradeRunning = "ระหว่างนำเข้าหยุดกลางทางไม่ได้ ฐานข้อมูลเดิมไม่ถูกแก้ไข กด ปิด ได้เมื่อเสร็จ";

// For an Access file the names are provisional: PlaceNewFile plans again just before the move, and
// the dialog's log then gives the final path.
QString UpgradePlan(const UpgradeFiles& files)
{
    QStringList steps{"เมื่อกด ตกลง โปรแกรมจะ"};
    if (files.FromAccess()) {
        steps << "1. สร้างฐานข้อมูล SQLite ใหม่ " + Shown(files.NewFile()) + " ไว้ข้างแฟ้มเดิม" +
                     (files.ReplacesUnfinished() ? " แทนแฟ้มชื่อนี้ที่การปรับปรุงครั้งก่อนทำค้างไว้โดยที่ Config.ini ยังไม่ได้ชี้ไป "
                                                   "(เก็บแฟ้มนั้นไว้ก่อนในชื่อ " +
                                                       QFileInfo(files.ReplacedFile()).fileName() + ")"
                                                 : QString())
              << "2. นำข้อมูลทั้งหมดของแฟ้มเดิม " + Shown(files.OldFile()) + " เข้าฐานข้อมูลใหม่"
              << "3. ให้ Config.ini ชี้ไปที่ฐานข้อมูลใหม่"
              << "4. เก็บแฟ้มเดิมไว้ในโฟลเดอร์เดียวกัน ในชื่อ " + QFileInfo(files.KeptFile()).fileName();
    } else {
        // Here NewFile() equals OldFile(), so only the old path and the kept name are told.
        steps << "1. สร้างฐานข้อมูล SQLite ใหม่ และนำข้อมูลทั้งหมดของ " + Shown(files.OldFile()) + " เข้าไป"
              << "2. เก็บฐานข้อมูลเดิมไว้ในโฟลเดอร์เดียวกัน ในชื่อ " + QFileInfo(files.KeptFile()).fileName()
              << (files.HasConfig() ? "3. ให้ฐานข้อมูลใหม่ใช้ชื่อเดิม ที่ Config.ini ชี้อยู่แล้ว"
                                    : "3. ให้ฐานข้อมูลใหม่ใช้ชื่อเดิม ที่โปรแกรมเปิดใช้อยู่แล้ว");
    }
    steps << "หากนำเข้าไม่สำเร็จ ฐานข้อมูลเดิมจะยังอยู่ครบ และใช้งานได้ตามเดิม";
    return steps.join('\n');
}

QString SpokenDuration(qint64 milliseconds)
{
    // Rounded before it is split, so that 59,500 ms reads as 1 minute 0 seconds, never as 60
    // seconds.
    const qint64 seconds = (milliseconds + 500) / 1000;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 % 60;
    // From an hour on the seconds are dropped: 3,725 s gives 1 hour 2 minutes.
    if (hours > 0)
        return QString("%1 ชั่วโมง %2 นาที").arg(hours).arg(minutes);
    if (minutes > 0)
        return QString("%1 นาที %2 วินาที").arg(minutes).arg(seconds % 60);
    return QString("%1 วินาที").arg(seconds);
}

QString UpgradeSummary(Connection& db, qint64 milliseconds)
{
    // Scalar subqueries without a FROM give one row even when the tables are empty, with counts of
    // 0.
    const Record counts = db.First("SELECT (SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0) AS Students, "
                                   "(SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 1) AS Teachers, "
                                   "(SELECT COUNT(*) FROM RegTTranscript) AS Results");
    return QString("นำเข้าเสร็จในเวลา %1: นักเรียน %2 คน อาจารย์ %3 คน ผลการเรียน %4 รายการ")
        .arg(SpokenDuration(milliseconds), CountText(counts["Students"].AsInt64()),
             CountText(counts["Teachers"].AsInt64()), CountText(counts["Results"].AsInt64()));
}

} // namespace pelorin
