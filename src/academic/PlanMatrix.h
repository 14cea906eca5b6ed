#pragma once

#include "platform/data/Value.h"

#include <QString>
#include <vector>

namespace pelorin {

class Connection;

/// What the registration grid of a plan shows: a room's students in a year, and a term's subjects.
struct PlanChoice {
    int Year = 0;
    Value TermID;
    Value ClassID;
    Value RoomID;
    /// The plan whose subjects are columns besides those the room studies already; NULL for none.
    Value CourseID;
};

/// The study group of each student of a room for each subject of a plan, as shown and as stored in RegTTranscript.
/// A group of -1 is no registration; 0 is the room as a whole. The shown groups change in memory only, and Save
/// writes their differences.
class PlanMatrix {
public:
    static constexpr int None = -1;

    struct Student {
        int PersonID;
        QString Code, FirstName, LastName;
    };
    struct Subject {
        int SubjectID;
        QString Code;
    };

    /// Reads the room's students, the columns, and what each student is registered for. Without a student or a
    /// subject the matrix is empty; returns the number of students placed in the room all the same.
    int Load(Connection& db, const PlanChoice& choice);
    void Clear();

    int StudentCount() const { return int(Students_.size()); }
    int SubjectCount() const { return int(Subjects_.size()); }
    const Student& StudentAt(int p) const { return Students_.at(p); }
    const Subject& SubjectAt(int s) const { return Subjects_.at(s); }

    int Shown(int s, int p) const { return Shown_.at(Index(s, p)); }
    int Stored(int s, int p) const { return Stored_.at(Index(s, p)); }
    void Set(int s, int p, int group) { Shown_.at(Index(s, p)) = group; }
    /// Shows again what is stored.
    void Revert() { Shown_ = Stored_; }
    bool HasChanges() const { return Shown_ != Stored_; }

    /// A subject whose withdrawn students' rows hold a grade or a score, which saving would delete with them.
    struct Loss {
        QString Code, Name;
        int Students;
    };
    /// What the pending withdrawals would delete with results, subject by subject in the grid's order.
    std::vector<Loss> Losses(Connection& db) const;

    /// Writes every difference in one transaction: a new row, a deleted row (with whatever results it holds), or a
    /// changed StudyGroupID that keeps them. Only once it is committed does the matrix count as stored, so that a
    /// refused statement leaves the database and every pending change as they were. Returns the statements run.
    int Save(Connection& db, const QString& version, int userId);

private:
    int Read(Connection& db, const PlanChoice& choice);
    int Index(int s, int p) const { return s * StudentCount() + p; }

    PlanChoice Choice_;
    std::vector<Student> Students_;
    std::vector<Subject> Subjects_;
    /// Indexed [subject][student].
    std::vector<int> Shown_, Stored_;
};

} // namespace pelorin
