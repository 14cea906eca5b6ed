#include "transfer/exchange/ClassCells.h"

#include "platform/data/Connection.h"

namespace pelorin {

ClassCells::ClassCells(Connection& db)
{
    for (const Record& row :
         db.Select("SELECT ClassID, CurriculumID FROM RegBClass WHERE ClassID > 0 AND CurriculumID IS NOT NULL"))
        Curricula_.emplace(row["ClassID"].AsInt(), row["CurriculumID"].AsInt());
}

namespace {

/// The text with Thai digits ("ม.๖/๑", as official papers write them) as the digits 0 to 9.
QString WithArabicDigits(QString text)
{
    for (QChar& c : text)
        if (c >= QChar(0x0e50) && c <= QChar(0x0e59))
            c = QChar(u'0' + (c.unicode() - 0x0e50));
    return text;
}

} // namespace

ClassCells::Read ClassCells::Of(const QString& classCell, const QString& typedRoom) const
{
    Read read;
    const QString cell = WithArabicDigits(classCell);
    const QString roomCell = WithArabicDigits(typedRoom);
    const qsizetype slash = cell.indexOf(u'/');
    const QString text = cell.left(slash).trimmed();
    if (text.isEmpty())
        return read;
    read.Placed = ClassAndYearsBack(text);
    if (!read.Placed) {
        // A class without its number still says its level, as it always has for the education row.
        read.Curriculum = CurriculumOfClass(text);
        read.Problem = QString("ชั้น \"%1\" ไม่ได้ลงท้ายด้วยเลขชั้น").arg(classCell);
        return read;
    }
    // Only the last digit is the class: a number of two digits ("ม.12") names no class of one level.
    const bool twoDigits = text.size() > 1 && text[text.size() - 2].isDigit();
    const auto found = Curricula_.find(read.Placed->ClassId);
    const QChar level = text.front();
    const bool ofLevel = !twoDigits && found != Curricula_.end() &&
                         (level == u'ป'   ? found->second == 1
                          : level == u'ม' ? found->second == 2 || found->second == 3
                          : level == u'อ' ? found->second == 0
                                          : true);
    if (!ofLevel) {
        read.Placed.reset();
        read.Problem = QString("ชั้น \"%1\" ไม่มีในชั้นเรียนของโรงเรียน").arg(classCell);
        return read;
    }
    read.Curriculum = found->second;
    // A room that is no number ("ห้อง 2", "2/1") would be room 1 without a word.
    const QString roomNumber = roomCell.trimmed();
    read.Room = RoomOf(roomNumber);
    read.RoomGiven = !roomNumber.isEmpty();
    if (!roomNumber.isEmpty() && !WholeNumber(roomNumber)) {
        read.Placed.reset();
        read.Problem = QString("ชั้น \"%1\" ห้อง \"%2\" ไม่ใช่เลขห้อง").arg(classCell, typedRoom);
        read.RoomProblem = true;
        return read;
    }
    if (slash >= 0) {
        const QString roomText = cell.mid(slash + 1).trimmed();
        const std::optional<int> room = WholeNumber(roomText);
        if (!room || *room < 1)
            read.Problem =
                QString("ชั้น \"%1\" ห้อง \"%2\" ไม่ใช่เลขห้อง").arg(classCell, classCell.mid(slash + 1).trimmed());
        else if (!roomCell.trimmed().isEmpty() && read.Room != *room)
            read.Problem =
                QString("ชั้น \"%1\" บอกห้อง %2 แต่คอลัมน์ห้องบอก \"%3\"").arg(classCell, QString::number(*room), typedRoom);
        else
            read.Room = *room, read.RoomGiven = true;
        if (!read.Problem.isEmpty()) {
            read.Placed.reset();
            read.RoomProblem = true;
        }
    }
    return read;
}

} // namespace pelorin
