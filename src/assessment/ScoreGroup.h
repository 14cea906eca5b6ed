#pragma once

#include "assessment/ScoreColumns.h"
#include "assessment/ScoreRights.h"
#include "assessment/ScoreSetup.h"
#include "platform/data/DataSet.h"

#include <functional>

namespace pelorin {

/// The group whose scores are shown: a subject of a year and term, taught to a class room or to a study group.
struct ScoreChoice {
    int Year = 0;
    Value TermID;
    Value CurriculumID;
    int SubjectID = -1;
    bool ByGroup = false;
    Value ClassID;
    Value RoomID;
    Value StudyGroupID;
};

/// How a load ended. A group that is not loaded says why; a group without a teaching row may still be loaded, to
/// be given one.
struct ScoreLoad {
    QString Problem;
    bool SetUpMissing = false;
};

/// The scores of one teaching group, without a window: its set-up (QueryTeach, the one RegTTeach row) and its
/// students' rows (QueryTranscript), each row graded from the set-up held in memory whenever it is read. It sends
/// the grades into the results and takes another group's set-up. What the user may do comes from its rights.
class ScoreGroup {
public:
    ScoreGroup();
    ScoreGroup(const ScoreGroup&) = delete;
    ScoreGroup& operator=(const ScoreGroup&) = delete;

    static constexpr const char* NotYourGroup = "คุณไม่ได้รับสิทธิ์แก้ไขข้อมูลดังกล่าว";
    static constexpr const char* NoTeacher = "กรุณากำหนดผู้สอนประจำวิชา";
    static constexpr const char* NoStudents = "วิชาดังกล่าวไม่มีการลงทะเบียน";
    static constexpr const char* TransferFailed = "ส่งผลการประเมินไม่สำเร็จ ผลการเรียนของกลุ่มนี้ยังเป็นอย่างเดิมทุกคน "
                                                  "แก้ไขสาเหตุแล้วส่งผลการประเมินอีกครั้ง";

    ScoreRights Rights;

    /// Reads the school's settings and every grade scale, once, when the screen opens.
    void Open();
    /// Loads the set-up and the students' rows of `choice`; nothing while it names no subject.
    ScoreLoad Load(const ScoreChoice& choice);
    void Close();
    /// The choice that the rows belong to, without loading it: a new set-up is written under it.
    void Hold(const ScoreChoice& choice) { Loaded_ = choice; }
    const ScoreChoice& Loaded() const { return Loaded_; }
    bool IsLoaded() const { return QueryTranscript.IsOpen(); }
    bool IsEditing() const { return QueryTeach.IsEditing() || QueryTranscript.IsEditing(); }

    /// Whether the loaded rows may be changed.
    bool IsEditable() const { return Editable_; }
    void SetEditable(bool editable);

    /// The subjects of a year and curriculum with a given code or id, limited to the teacher's own at his level.
    Records FindSubject(int year, const Value& curriculumID, const NamedValue& by) const;

    /// Reads the set-up anew from the teaching row and tells Arranged.
    void Arrange();
    const ScoreSetup& Setup() const { return Setup_; }
    const std::vector<ScoreColumn>& Columns() const { return Columns_; }
    int SubjectTypeID() const { return SubjectTypeID_; }
    bool QualityByMode() const { return QualityByMode_; }
    /// The sums, grade and ratings of a student's row, as the grid shows them.
    StudentResult ResultAt(int row) const;

    /// Writes each student's grade (the special grade when there is one) and rating results into his stored
    /// result, in one transaction: every row or, when one is refused, none, and the rows are read back. Throws
    /// what refused it, saying so. `done` hears of each row written.
    void Transfer(const std::function<void(int done, int count)>& done = {});
    /// The students whom Transfer would grade from scores that are not all in: no special grade, and an objective of
    /// the set-up with a full score whose cell is empty. The remedial slots are not counted.
    int GradedFromMissingScores() const;
    /// Takes the set-up of `from` (all but its keys and teachers) into the loaded group's teaching row; false when
    /// `from` has none.
    bool Paste(const ScoreChoice& from);

    DataSet QueryTeach, QueryTranscript;
    /// After the set-up was read anew: the pages lay themselves out for it.
    Event<> Arranged;

private:
    void TeachBeforePost(DataSet& data);
    void TranscriptBeforePost(DataSet& data);
    /// After a transfer was undone: the rows as stored.
    void ReadBack();

    bool Editable_ = true;
    bool QualityByMode_ = false;
    int SubjectTypeID_ = -1;
    ScoreChoice Loaded_;
    std::vector<ScoreGradeScale> Scales_;
    ScoreSetup Setup_;
    std::vector<ScoreColumn> Columns_;
};

} // namespace pelorin
