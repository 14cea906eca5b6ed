/*
 * Converts a teaching group's key between six numbers and the comma-joined text of a workbook
 * cell.
 */
#include "academic/GroupKey.h"

#include <QStringList>
#include <algorithm>

namespace pelorin {

QString GroupKey::Text() const
{
    return QStringList{QString::number(Year),         QString::number(TermID),  QString::number(SubjectID),
                       QString::number(StudyGroupID), QString::number(ClassID), QString::number(RoomID)}
        .join(',');
}

GroupKey GroupKey::Parse(const QString& text)
{
    int numbers[6];
    QString rest = text;
    for (int piece = 0; piece < 6; ++piece) {
        const qsizetype comma = piece < 5 ? rest.indexOf(',') : -1;
        bool whole = false;
        // Before a missing comma there is no piece: the sixth number takes the whole rest.
        const int number = piece < 5 && comma < 0 ? 0 : (comma < 0 ? rest : rest.left(comma)).trimmed().toInt(&whole);
        // Zero is a valid number, so the flag and not the value tells a failure: "5,,7,0,1,2"
        // reads as 5, -1, 7, 0, 1, 2.
        numbers[piece] = whole ? number : -1;
        if (comma >= 0)
            rest = rest.mid(comma + 1);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
}

bool GroupKey::IsWhole(const QString& text)
{
    const GroupKey key = Parse(text);
    // One unread or negative piece pulls the minimum below zero: "2567,1,345,0,7," has five commas
    // but no room.
    return text.count(',') == 5 &&
           std::min({key.Year, key.TermID, key.SubjectID, key.StudyGroupID, key.ClassID, key.RoomID}) >= 0;
}

} // namespace pelorin
