/*
 * Provokes refusals by the database and checks the Thai text made from them. The fixture stores a
 * student, a subject and the records that refer to them; a test then deletes or posts through a
 * data set on the program's connection and catches the DataSetError. RefusalText turns that error
 * into a reason and a line on what was kept, reading names and counts from the same database. The
 * last test takes the same path through Guard, up to the dialog that the user sees.
 */
#include "core/frames/Refusals.h"
#include "support/ModalScript.h"
#include "support/SignedIn.h"

namespace pelorin {
namespace {

// A student with two results of one subject, the subject taught by a teacher.
class Refusals : public SignedInTest<> {
protected:
    Refusals() : SignedInTest(1, 2567, Errors::Shown)
    {
        // The key is read back from the inserted row, because the rows below and the expected
        // texts depend on it.
        Student = Db.Insert(
            "ComMPerson",
            {{"PersonTypeID", 0}, {"PersonCode", "500"}, {"FirstName", "สมชาย"}, {"LastName", "ใจดี"}})["PersonID"];
        Subject = Db.Insert("RegMSubject", {{"SubjectCode", "ท11101"}, {"SubjectName", "ภาษาไทย"}})["SubjectID"];
        // The two rows differ only in their term. Deleting the student must therefore report 2
        // records, and posting term 1 again must collide with the first of them.
        for (int term : {1, 2})
            Db.Insert("RegTTranscript",
                      {{"PersonID", Student}, {"SubjectID", Subject}, {"AcademicYear", 2567}, {"TermID", term}});
        // A second kind of record that refers to the subject but not to the student, so only the
        // subject's refusal names two kinds.
        Db.Insert("RegTTeach", {{"AcademicYear", 2567}, {"TermID", 1}, {"SubjectID", Subject}});
    }

    /// The refusal that `change` meets on a data set of the program's connection over `sql`.
    DataSetError Refused(const QString& sql, const std::function<void(DataSet&)>& change)
    {
        DataSet rows(Module.Db(), "QueryRows");
        rows.SetSql(sql);
        rows.Open();
        try {
            change(rows);
        } catch (const DataSetError& refused) {
            // Returned by value, so the error outlives the data set that raised it.
            return refused;
        }
        // A change that goes through marks the test as failed, but the caller still gets an error
        // to work with and carries on.
        ADD_FAILURE() << "nothing was refused";
        return DataSetError("QueryRows", "");
    }

    Value Student, Subject;
};

TEST_P(Refusals, SayWhatBlockedADeleteOrAPostAndWhatWasKept)
{
    // The values are copied into the returned function, since it runs later, when the list passed
    // in is already gone.
    const auto insert = [](const NamedValues& values) {
        return [values](DataSet& rows) {
            rows.Append();
            for (const auto& [field, value] : values)
                rows.Set(field, value);
            rows.Post();
        };
    };
    // Deletes the row that the data set stands on after opening, so the expected texts need that
    // row to be the seeded one.
    const auto remove = [](DataSet& rows) { rows.Delete(); };
    struct Example {
        const char* Sql;
        std::function<void(DataSet&)> Change;
        QStringList Said;
    };
    // The examples share one database and run in order. Each change is refused and leaves the rows
    // as they were, which is why later examples can still count on student 500 and both results.
    // In the last one subject 999 does not exist, so the text can give only its number and no code
    // or name.
    const Example examples[] = {
        {"SELECT * FROM ComMPerson",
         remove,
         {"ลบนักเรียน รหัส 500 สมชาย ใจดี ไม่ได้ เพราะยังมีการลงทะเบียนและผลการเรียน 2 รายการ ที่อ้างถึงอยู่ "
          "ต้องลบหรือย้ายรายการเหล่านั้นก่อน",
          "ยังไม่ได้ลบข้อมูลใด"}},
        {"SELECT * FROM ComMPerson",
         insert({{"PersonTypeID", 0}, {"PersonCode", "500"}, {"FirstName", "สมศรี"}}),
         {"บันทึกไม่ได้ เพราะมีนักเรียน รหัส 500 อยู่แล้ว", "ข้อมูลนี้ยังไม่ถูกบันทึก และยังอยู่บนหน้าจอให้แก้ไขแล้วบันทึกอีกครั้ง"}},
        {"SELECT * FROM RegTTranscript",
         insert({{"PersonID", Student}, {"SubjectID", Subject}, {"AcademicYear", 2567}, {"TermID", 1}}),
         {"บันทึกไม่ได้ เพราะมีการลงทะเบียนและผลการเรียน รหัส 500 สมชาย ใจดี วิชา ท11101 ภาษาไทย ปีการศึกษา 2567 "
          "ภาคเรียน 1 อยู่แล้ว",
          "ข้อมูลนี้ยังไม่ถูกบันทึก และยังอยู่บนหน้าจอให้แก้ไขแล้วบันทึกอีกครั้ง"}},
        {"SELECT * FROM SysMUser",
         insert({{"UserLogin", "ADMIN"}}),
         {"บันทึกไม่ได้ เพราะมีผู้ใช้งานระบบ ล็อกอิน ADMIN อยู่แล้ว", "ข้อมูลนี้ยังไม่ถูกบันทึก และยังอยู่บนหน้าจอให้แก้ไขแล้วบันทึกอีกครั้ง"}},
        {"SELECT * FROM RegTTranscript",
         insert({{"PersonID", Student}, {"SubjectID", 999}, {"AcademicYear", 2567}, {"TermID", 1}}),
         {"บันทึกการลงทะเบียนและผลการเรียนไม่ได้ เพราะไม่พบรายวิชา (เลขที่วิชา 999) ที่ข้อมูลนี้อ้างถึง อาจถูกลบไปแล้ว",
          "ข้อมูลนี้ยังไม่ถูกบันทึก และยังอยู่บนหน้าจอให้แก้ไขแล้วบันทึกอีกครั้ง"}},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.Said.front().toStdString());
        const DataSetError refused = Refused(example.Sql, example.Change);
        // Comparing the split lines as a whole also fails on a line too many or too few.
        EXPECT_EQ(RefusalText(Module.Db(), refused).split('\n'), example.Said) << refused.Message().toStdString();
    }

    // A subject that two kinds of record refer to names both.
    const QString subject = RefusalText(Module.Db(), Refused("SELECT * FROM RegMSubject", remove));
    EXPECT_TRUE(subject.startsWith("ลบรายวิชา วิชา ท11101 ภาษาไทย ไม่ได้ เพราะยังมี")) << subject.toStdString();
    // The two counts are looked for separately, so the order in which the text names them does not
    // matter.
    EXPECT_TRUE(subject.contains("การกำหนดผู้สอน 1 รายการ")) << subject.toStdString();
    EXPECT_TRUE(subject.contains("การลงทะเบียนและผลการเรียน 2 รายการ")) << subject.toStdString();

    // A row refused with others of its record says that none of them was kept.
    DataSetError undone = Refused("SELECT * FROM ComMPerson", insert({{"PersonTypeID", 0}, {"PersonCode", "500"}}));
    undone.SetRecordUndone();
    EXPECT_TRUE(RefusalText(Module.Db(), undone)
                    .endsWith("ไม่ได้บันทึกส่วนใดของระเบียนนี้ ข้อมูลที่แก้ไขในทุกหน้ายังอยู่บนหน้าจอ "
                              "แก้ไขแล้วบันทึกอีกครั้ง หรือยกเลิกการแก้ไข"));
    // Nothing is made up for a refusal of another kind.
    EXPECT_EQ(RefusalText(Module.Db(), DataSetError("QueryRows", "disk I/O error")), "");
    // The seeded student is still there after the refused deletes, and none of the refused inserts
    // left a person behind.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), 1);
}

TEST_P(Refusals, TheDialogShowsTheReasonBeforeTheEnginesText)
{
    ModalScript script;
    QString data, text;
    // The step has to be set up before the delete, because Guard does not return until the dialog
    // is closed. It copies the texts out first and then clicks OK.
    script.Then("FormDialogDBError", [&](QWidget* dialog) {
        data = TextOf(dialog, "DataSetName");
        text = TextOf(dialog, "ErrorText");
        Click(dialog, "BtnOk");
    });
    DataSet people(Module.Db(), "QueryPerson");
    people.SetSql("SELECT * FROM ComMPerson");
    people.Open();
    EXPECT_FALSE(Guard(nullptr, [&] { people.Delete(); }));
    // Shows that the dialog did open and the step ran.
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(data, "QueryPerson");
    EXPECT_TRUE(text.startsWith("ลบนักเรียน รหัส 500")) << text.toStdString();
    // Each engine words a broken foreign key in its own way.
    const QString engine = GetParam() == Engine::SQLite ? "FOREIGN KEY constraint failed" : "foreign key constraint";
    // Looks only at what follows the first blank line, so the engine's words standing in the
    // reason above it would not count.
    EXPECT_TRUE(text.contains("\n\n") && text.section("\n\n", 1).contains(engine)) << text.toStdString();
}

ON_BOTH_ENGINES(Refusals);

} // namespace
} // namespace pelorin
