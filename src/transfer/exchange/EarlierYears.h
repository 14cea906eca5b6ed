#pragma once

#include "platform/data/Record.h"
#include "transfer/exchange/ClassCells.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <optional>

namespace pelorin {

class Connection;
class RowCopier;
class TransferProgress;

/// The class rooms that a file of one year gives its students: the year's own as the file says, and the earlier
/// years of the level that its class implies (ป.6 in 2569 was ป.5 in 2568, ...) only where nothing the school holds
/// says otherwise. A file of this year knows this year; of the years before it knows nothing but the class, so a
/// row of an earlier year that is stored is never changed, and an earlier year is filled only where the student has
/// no class room in it, no results in it, and his class of that year is not stored in another year. A year with
/// results and no class room is a former school's, and so is every year before it; so is every year before the one
/// that the student's stored day of entry falls in, and every year whose class is at most the last class that his
/// line says he studied at his former school (a newcomer's ม.5 there, given without a day of entry): nothing is filled
/// from there down. A class stored in another
/// year, or a stored year of another class than the one implied, is a repeater's or a student's who was away: the
/// years before it are not the classes implied, and none of them is filled. Used by every
/// class-room step of a school's file, one object a step.
class EarlierYears {
public:
    /// Reads every student's class rooms and days of entry once.
    EarlierYears(Connection& db, RowCopier& copier, TransferProgress& progress, int year);
    /// Of lines that each give their own year (a graduate's year of finishing); `heading` begins the summary and names
    /// the years that the earlier ones come before.
    EarlierYears(Connection& db, RowCopier& copier, TransferProgress& progress, const QString& heading);

    /// Writes the student's class room of the year as the line reads (`line`, which places him), then each earlier
    /// year of the level that may be filled, in the same room; the class's curriculum is the one whose day of entry
    /// bounds them. A line without a room leaves the room of a class room stored this year as it is. The rows carry
    /// `stamp`; a refused row is logged with `notStored`. Each earlier year found stored is counted kept in the
    /// step's line.
    void Place(qint64 student, const ClassCells::Read& line, const NamedValues& stamp, const QString& notStored);

    /// The room columns of the rows that a line writes: of its own year, and of an earlier year filled.
    struct Rooms {
        NamedValues OfYear;
        NamedValues Earlier;
    };
    /// As above, for a line of its own year, in the class `placed` of the curriculum, with the rooms as given.
    void Place(qint64 student, int year, const ClassYears& placed, int curriculum, const Rooms& rooms,
               const NamedValues& stamp, const QString& notStored);

    /// The student's day of entry of the curriculum is not the school's to go by: this run wrote it, for a row that
    /// had none.
    void EnteredByRun(qint64 student, int curriculum);
    /// The student's line says the last class that he studied at his former school, before the curriculum's years
    /// here: those of that class and below are the former school's.
    void CameFrom(qint64 student, int curriculum, int formerClass);

    /// The line that tells what became of the earlier years; empty when no line gave any.
    QString Summary() const;

private:
    /// The student's years that hold results, read when first asked.
    const QSet<int>& ResultYears(qint64 student);
    /// Whether the class stands in a year other than `year`: a class room, or a former school's year whose results
    /// name the class.
    bool ClassElsewhere(qint64 student, int classId, int year);
    /// The academic year of the student's stored day of entry of the curriculum, when there is one.
    std::optional<int> EntryYear(qint64 student, int curriculum);
    /// Whether a year of the class in the curriculum was spent before the student entered: before his day of entry,
    /// or at his former school, whose last class he studied was that class or a later one.
    bool BeforeEntry(qint64 student, int curriculum, int year, int classId);

    Connection& Db_;
    RowCopier& Copier_;
    TransferProgress& Progress_;
    int Year_ = 0;
    /// The summary's start, which names the years that the earlier ones come before.
    QString Heading_;
    QString Term1_, Term2_;
    /// The days of entry that this run wrote, by student and curriculum.
    QSet<QPair<qint64, int>> OwnEntries_;
    /// The academic year of each stored day of entry, by student and curriculum.
    QHash<QPair<qint64, int>, int> Entries_;
    /// The last class studied at the former school that the lines name, by student and curriculum.
    QHash<QPair<qint64, int>, int> FormerClasses_;
    bool AnyResults_ = false;
    /// The class of each year, by student.
    QHash<qint64, QMap<int, int>> Placed_;
    QHash<qint64, QSet<int>> Results_;
    /// The class that a former school's year names, by student and year.
    QHash<qint64, QMap<int, int>> Former_;
    /// Whether any line gave an earlier year.
    bool Asked_ = false;
    int Filled_ = 0;
    int Kept_ = 0;
    /// Years not filled since they come before the student entered: a former school's, or before his day of entry.
    int BeforeEntry_ = 0;
    int Elsewhere_ = 0;
};

} // namespace pelorin
