#include "transfer/exchange/ClassCells.h"

#include "platform/data/Connection.h"

namespace pelorin {

ClassCells::ClassCells(Connection& db)
{
    for (const Record& row :
         db.Select("SELECT ClassID, CurriculumID FROM RegBClass WHERE ClassID > 0 AND CurriculumID IS NOT NULL"))
        Curricula_.emplace(row["ClassID"].AsInt(), row["CurriculumID"].AsInt());
}

ClassCells::Read ClassCells::Of(const QString& classCell, const QString& roomCell) const
{
    Read read;
    const qsizetype slash = classCell.indexOf(u'/');
    const QString text = classCell.left(slash).trimmed();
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
    read.Room = RoomOf(roomCell);
    if (slash >= 0) {
        const QString roomText = classCell.mid(slash + 1).trimmed();
        const std::optional<int> room = WholeNumber(roomText);
        if (!room || *room < 1)
            read.Problem = QString("ชั้น \"%1\" ห้อง \"%2\" ไม่ใช่เลขห้อง").arg(classCell, roomText);
        else if (!roomCell.trimmed().isEmpty() && read.Room != *room)
            read.Problem = QString("ชั้น \"%1\" บอกห้อง %2 แต่คอลัมน์ห้องบอก \"%3\"").arg(classCell).arg(*room).arg(roomCell);
        else
            read.Room = *room;
        if (!read.Problem.isEmpty())
            read.Placed.reset();
    }
    return read;
}

} // namespace pelorin
