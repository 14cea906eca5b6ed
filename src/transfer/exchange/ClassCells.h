#pragma once

#include "transfer/exchange/Conversions.h"

#include <QString>
#include <map>
#include <optional>

namespace pelorin {

class Connection;

/// The class and room of a student's line, as schools write them: "ม.6" with the room in its own column, or "ม.6/1"
/// with the room after the "/". The class is read by its level letter and its number, then must be one of the
/// school's classes (RegBClass) of that level: "ม.7", "มัธยม 7", "ป.7" and "ม.12" place nobody. Thai digits count
/// as the digits they are: "ม.๖/๑" is ม.6 room 1.
class ClassCells {
public:
    explicit ClassCells(Connection& db);

    struct Read {
        /// The class of the year and the years back to the level's first; nothing when the line places nobody.
        std::optional<ClassYears> Placed;
        /// The curriculum of the class: what the education row is of.
        std::optional<int> Curriculum;
        /// The room; 1 when the line gives none.
        int Room = 1;
        /// Whether the line gives the room, in its own column or after the class.
        bool RoomGiven = false;
        /// Why the line places nobody, for its log line; empty for a line without a class.
        QString Problem;
        /// Whether the room is what the registrar must mend (a room that is no number, or two rooms that differ),
        /// rather than the class.
        bool RoomProblem = false;
    };

    Read Of(const QString& classCell, const QString& roomCell) const;

private:
    std::map<int, int> Curricula_;
};

} // namespace pelorin
