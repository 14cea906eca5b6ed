#pragma once

#include "people/RoomFixture.h"

namespace pelorin {

/// Two students placed in room 1 of class 7 in 2567, Ann (101) and Ben (102), and three subjects of the class's
/// curriculum: Thai (numbered past 32767), maths and science. Ann studies Thai already in term 1, with grade 6,
/// which registering again must keep.
class RoomSubjectsTest : public RoomTest {
protected:
    /// benId numbers Ben by hand, for the cases that need a PersonID past 32767 too.
    explicit RoomSubjectsTest(const Value& benId = {})
    {
        Curriculum = Db.Scalar("SELECT CurriculumID FROM RegBClass WHERE ClassID = 7").AsInt();
        Ann = Student("101", "แอน");
        Ben = Student("102", "เบน", 1, benId);
        Place(Ann, 2567, 7, 1, 1);
        Place(Ben, 2567, 7, 1, 2);
        Thai = Subject(40000, "ท21101");
        Maths = Subject({}, "ค21101");
        Science = Subject({}, "ต21101");
        Db.Insert("RegTTranscript", {{"PersonID", Ann},
                                     {"SubjectID", Thai},
                                     {"AcademicYear", 2567},
                                     {"TermID", 1},
                                     {"GradeID", 6},
                                     {"Version", "20200101000000"}});
    }

    int Subject(const Value& id, const QString& code)
    {
        NamedValues row{{"AcademicYear", 2567},         {"CurriculumID", Curriculum}, {"SubjectCode", code},
                        {"SubjectName", "วิชา " + code}, {"SubjectTypeID", 1},         {"SubjectGroupID", 1}};
        if (!id.IsNull())
            row.push_back({"SubjectID", id});
        return Db.Insert("RegMSubject", row)["SubjectID"].AsInt();
    }

    /// A plan of the curriculum for 2567 that holds the subjects; returns its CourseID.
    int Plan(std::initializer_list<int> subjects, const Value& id = {})
    {
        NamedValues row{
            {"AcademicYear", 2567}, {"CurriculumID", Curriculum}, {"CourseName", "ม.1 ภาค 1"}, {"ActiveStatus", 1}};
        if (!id.IsNull())
            row.push_back({"CourseID", id});
        const int plan = Db.Insert("RegMCourse", row)["CourseID"].AsInt();
        for (int subject : subjects)
            Db.Insert("RegTCourseDetail", {{"CourseID", plan}, {"SubjectID", subject}});
        return plan;
    }

    /// "who code field..." for each stored registration, with the fields of RegTTranscript named, sorted.
    QStringList Stored(const QStringList& fields)
    {
        QStringList rows;
        for (const Record& row :
             Db.Select("SELECT RegTTranscript.*, RegMSubject.SubjectCode FROM RegTTranscript "
                       "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTranscript.SubjectID")) {
            QStringList texts{row["PersonID"].AsInt() == Ann ? "Ann" : "Ben", row["SubjectCode"].AsString()};
            for (const QString& field : fields)
                texts << row[field].AsString();
            rows << texts.join(' ');
        }
        rows.sort();
        return rows;
    }

    int Curriculum = 0;
    int Ann = 0, Ben = 0, Thai = 0, Maths = 0, Science = 0;
};

} // namespace pelorin
