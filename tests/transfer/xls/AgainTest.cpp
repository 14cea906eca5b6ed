#include "WorkbookTest.h"
#include "support/StoredTables.h"

namespace pelorin {
namespace {

// Each kind of workbook imported a second time, as it stands, brings nothing new: no row is written, no stamp or user
// moves, and each step's count line says that its rows were kept. (The student sheet's own case, a whole school, is
// in WholeSchoolTest.)
class WorkbookAgain : public WorkbookTest {
protected:
    void SetUp() override
    {
        const qint64 lower = Student("65001", "1103700012345"), primary = Student("65002", "2222222222222");
        Place(lower, 2567, 12);
        Place(primary, 2567, 9);
    }

    /// Imports the book twice, the second time as another user; returns the second run's count lines, having checked
    /// that it left every row of the tables as the first run had.
    QStringList Twice(WorkbookKind kind, const std::vector<QStringList>& rows, int steps)
    {
        const QString book = Book(kind, rows);
        Import(kind, book);
        const QStringList tables = {"ComMPerson", "ComMAddress", "RegTEducation", "RegMSubject", "RegTTranscript"};
        const QStringList before = StoredTables(Db, tables);
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        WorkbookImport(context, {book, kind, 2567, 2}).Run();
        EXPECT_EQ(StoredTables(Db, tables), before);
        const QStringList counts = CountLines(Progress.Lines());
        EXPECT_EQ(counts.size(), steps) << Progress.Lines().join('\n').toStdString();
        for (const QString& line : counts)
            EXPECT_TRUE(NothingWritten(line) && line.contains(" คงเดิม ") && line.endsWith(" ไม่ได้จัดเก็บ 0 แถว"))
                << line.toStdString();
        return counts;
    }
};

TEST_P(WorkbookAgain, TheTeachersSheet)
{
    constexpr WorkbookKind kind = WorkbookKind::Teacher;
    const QStringList counts =
        Twice(kind,
              {SheetRow(kind, {{0, "T01"}, {1, "นาง"}, {2, "สุดา"}, {3, "ใจดี"}, {9, "15/06/2530"}, {29, "0812345678"}}),
               SheetRow(kind, {{0, "T02"}, {1, "นาย"}, {2, "สมชาย"}, {12, "12/3"}, {13, "4"}, {19, "10200"}})},
              2);
    EXPECT_TRUE(counts.value(0).endsWith("(นักเรียนหรืออาจารย์): อ่าน 2 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 2 แถว "
                                         "ไม่ได้จัดเก็บ 0 แถว"))
        << counts.value(0).toStdString();
}

TEST_P(WorkbookAgain, TheTranscriptSheet)
{
    constexpr WorkbookKind kind = WorkbookKind::Transcript;
    // Four results, and three subjects: ท21101 of each student's curriculum (65002 is in the primary) and ก21901;
    // the last row names 65001's ท21101 again, apart from its first row and with the same values, in term 2.
    const QStringList first = {"2567", "1", "ท21101", "ภาษาไทย", "1.5", "พื้นฐาน", "", "", "", "", "65001", "4", "", ""};
    QStringList later = first;
    later[1] = "2";
    const QStringList counts = Twice(
        kind,
        {first, SheetRow(kind, {{0, "2567"}, {1, "1"}, {2, "ท21101"}, {10, "65002"}, {11, "3.5"}, {12, "1"}}),
         SheetRow(kind, {{0, "2567"}, {1, "2"}, {2, "ก21901"}, {3, "แนะแนว"}, {5, "กิจกรรม"}, {10, "65001"}, {11, "ผ"}}),
         later},
        1);
    EXPECT_TRUE(counts.value(0).endsWith("อ่าน 4 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 8 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << counts.value(0).toStdString();
}

TEST_P(WorkbookAgain, TheONetAndBNetSheets)
{
    constexpr WorkbookKind onet = WorkbookKind::ONet, bnet = WorkbookKind::BNet;
    const QString kept = "(ข้อมูลการศึกษา): อ่าน 2 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 2 แถว ไม่ได้จัดเก็บ 0 แถว";
    QStringList counts = Twice(onet,
                               {SheetRow(onet, {{0, "1103700012345"}, {1, "45.5"}, {2, "32.75"}, {9, "39.37"}}),
                                SheetRow(onet, {{0, "2222222222222"}, {1, "50"}})},
                               1);
    EXPECT_TRUE(counts.value(0).endsWith(kept)) << counts.value(0).toStdString();
    counts = Twice(bnet,
                   {SheetRow(bnet, {{0, "1103700012345"}, {1, "45"}, {3, "60.5"}}),
                    SheetRow(bnet, {{0, "2222222222222"}, {1, "50"}})},
                   1);
    EXPECT_TRUE(counts.value(0).endsWith(kept)) << counts.value(0).toStdString();
}

ON_BOTH_ENGINES(WorkbookAgain);

} // namespace
} // namespace pelorin
