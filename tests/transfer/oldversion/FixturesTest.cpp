#include "core/Transfer.h"
#include "platform/access/AccessFile.h"
#include "platform/data/TableSource.h"
#include "support/TestDatabase.h"
#include "transfer/oldversion/OldVersionImport.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::HasSubstr;

// The older versions' databases of the invented school (tools/oldversion/fixtures.sh): its last four students,
// 10015 to 10018, with their results of two years, its twelve teachers, its users, the school. In every fixture
// student 10015's education row holds the old codes 3, 1, 4 and 4 (activity, reading, characteristics, cause of
// leaving), and 10016's 0, NULL, 2 and 2; their results of ท13101 and ท12101 in 2568 hold the ratings 1 and 3, and NULL
// and 5. User teacher has three rights and is teacher T002.
struct Fixture {
    const char* File;
    int Version;
};

const Fixture OldDatabases[] = {
    {"version09.mdb", 9},  {"version10.mdb", 10}, {"version16.mdb", 16}, {"version16.accdb", 16},
    {"version17.mdb", 17}, {"version23.mdb", 23}, {"version24.mdb", 24},
};

/// Where the import reads the old database from: the Access file itself, or the same rows in an SQLite file or a
/// PostgreSQL database of the older layout.
enum class Source { Access, SQLite, PostgreSQL };

struct Case {
    Fixture Old;
    Source Kind;
    Engine Target;
};

void PrintTo(const Case& each, std::ostream* out)
{
    static const char* const kinds[] = {"Access", "SQLite", "PostgreSQL"};
    *out << QString(each.Old.File).replace('.', '_').toStdString() << "_from_" << kinds[int(each.Kind)] << "_into_"
         << (each.Target == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

QString FixturePath(const char* file)
{
    return QString(OLDVERSION_FIXTURES) + "/" + file;
}

/// The type of a column of the old layout: the program's own where it has the column, else a text.
QString ColumnType(Engine engine, const TableShape& shape, const QString& column)
{
    const ColumnShape* found = shape.Find(column);
    switch (found ? found->Type : Value::Kind::Text) {
    case Value::Kind::Integer: return "BIGINT";
    case Value::Kind::Float: return "DOUBLE PRECISION";
    case Value::Kind::Date: return "DATE";
    case Value::Kind::Blob: return engine == Engine::SQLite ? "BLOB" : "BYTEA";
    default: return "TEXT";
    }
}

/// Writes every table of the Access file into an empty database, with the columns that the file's rows have.
void CopyTables(AccessFile& file, Connection& into, Connection& program)
{
    for (const QString& table : file.Tables()) {
        const Records rows = file.ReadAll(table);
        const TableShape& shape = program.Shape(table);
        QStringList names;
        if (rows.empty())
            for (const ColumnShape& column : shape.Columns)
                names << column.Name;
        else
            names = rows.front().Names();
        QStringList columns;
        for (const QString& name : names)
            columns << name + " " + ColumnType(into.Provider(), shape, name);
        into.ExecuteScript(QString("CREATE TABLE %1 (%2)").arg(table, columns.join(", ")));
        std::vector<std::vector<Value>> values;
        for (const Record& row : rows) {
            values.push_back(row.Values());
            if (values.size() == 100 || &row == &rows.back()) {
                into.InsertRows(table, names, values);
                values.clear();
            }
        }
    }
}

class Fixtures : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        File.emplace(FixturePath(GetParam().Old.File));
        if (GetParam().Kind == Source::Access)
            return;
        OldDatabase.emplace(GetParam().Kind == Source::SQLite ? Engine::SQLite : Engine::PostgreSQL, Content::Blank);
        Old.emplace(OldDatabase->Settings());
        CopyTables(*File, *Old, Db);
        Tables.emplace(*Old);
    }

    TableSource& Source() { return Tables ? static_cast<TableSource&>(*Tables) : *File; }
    int Version() const { return GetParam().Old.Version; }

    void Import()
    {
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        // Every version's layout has the columns that the steps read, as the import's entry checks first.
        CheckOldTables(Source(), {}, "fixture");
        OldVersionImport(context, Source(), {}).Run();
    }

    qint64 Count(const QString& table) { return Db.Scalar("SELECT COUNT(*) FROM " + table).AsInt64(); }

    Record Education(const QString& code)
    {
        return Db.First("SELECT e.* FROM RegTEducation e JOIN ComMPerson p ON p.PersonID = e.PersonID "
                        "WHERE p.PersonTypeID = 0 AND p.PersonCode = :Code",
                        {{"Code", code}});
    }

    Record Result(const QString& code, const QString& subject)
    {
        return Db.First("SELECT t.* FROM RegTTranscript t JOIN ComMPerson p ON p.PersonID = t.PersonID "
                        "JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE p.PersonTypeID = 0 "
                        "AND p.PersonCode = :Code AND s.SubjectCode = :Subject AND t.AcademicYear = 2568",
                        {{"Code", code}, {"Subject", subject}});
    }

    TestDatabase Database{GetParam().Target, Content::New};
    Connection Db{Database.Settings()};
    std::optional<AccessFile> File;
    std::optional<TestDatabase> OldDatabase;
    std::optional<Connection> Old;
    std::optional<ConnectionTables> Tables;
    TransferProgress Progress;
};

// The tables whose every old row is one row of the program's, which started without any.
const char* const OwnRows[] = {"ComMPerson",  "ComMAddress",    "RegMStudent", "RegTEducation",    "RegTClassRoom",
                               "RegMSubject", "RegTTranscript", "RegMCourse",  "RegTCourseDetail", "RegTHeadRoom",
                               "PsnMTeacher", "PsnTGraduate",   "RegTTeach"};

TEST_P(Fixtures, EveryRowComesOverOnceAndASecondRunChangesNoCount)
{
    Import();
    EXPECT_EQ(Progress.Status(), OldVersionImport::Finished);
    for (const QString& line : Progress.Lines()) {
        EXPECT_FALSE(line.contains("จัดเก็บไม่ได้")) << line.toStdString();
        EXPECT_FALSE(line.contains("ไม่สามารถเปิดตารางข้อมูล")) << line.toStdString();
    }
    std::map<QString, qint64> counts;
    for (const char* table : OwnRows) {
        counts[table] = Count(table);
        EXPECT_EQ(counts[table], File->Count(table)) << table;
    }
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 4);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 1"), 12);
    EXPECT_GT(counts["RegTTranscript"], 100);

    // The admin of the program is the old one, matched by login; the others are added.
    EXPECT_EQ(Count("SysMUser"), 5);
    EXPECT_EQ(Db.Scalar("SELECT p.PersonCode FROM SysMUser u JOIN ComMPerson p ON p.PersonID = u.PersonID "
                        "WHERE u.UserLogin = 'teacher' AND p.PersonTypeID = 1"),
              "T002");
    EXPECT_EQ(Db.Select("SELECT r.ModuleID, r.PermitID FROM SysTUserPermit r JOIN SysMUser u ON u.UserID = r.UserID "
                        "WHERE u.UserLogin = 'teacher' ORDER BY r.ModuleID")
                  .size(),
              3u);
    EXPECT_EQ(Db.Scalar("SELECT r.PermitID FROM SysTUserPermit r JOIN SysMUser u ON u.UserID = r.UserID "
                        "WHERE u.UserLogin = 'teacher' AND r.ModuleID = 1304"),
              3);
    EXPECT_EQ(Count("ComMSchool"), 1);
    EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 24);

    const qint64 permits = Count("SysTUserPermit");
    Import();
    for (const char* table : OwnRows)
        EXPECT_EQ(Count(table), counts[table]) << "a second run, " << table;
    EXPECT_EQ(Count("SysMUser"), 5);
    EXPECT_EQ(Count("SysTUserPermit"), permits);
    EXPECT_EQ(Count("ComMSchool"), 1);
}

TEST_P(Fixtures, TheCodesAndTextsOfAnOlderVersionComeAsTheProgramKeepsThem)
{
    Import();
    // 10015: activity 3, reading 1, characteristics 4, cause 4.
    const Record first = Education("10015");
    ASSERT_FALSE(first.IsBlank());
    EXPECT_EQ(first["AssessActivityID"], Version() < 10 ? 1 : 3);
    EXPECT_EQ(first["AssessLiteratureID"], Version() < 11 ? 4 : 1);
    EXPECT_EQ(first["AssessQualityID"], Version() < 11 ? 0 : 4);
    EXPECT_EQ(first["CauseID"], Version() < 24 ? 1 : 4);
    // 10016: activity 0, reading NULL, characteristics 2, cause 2.
    const Record second = Education("10016");
    ASSERT_FALSE(second.IsBlank());
    EXPECT_EQ(second["AssessActivityID"], 0);
    EXPECT_EQ(second["AssessLiteratureID"], Version() < 11 ? Value(0) : Value());
    EXPECT_EQ(second["AssessQualityID"], Version() < 11 ? 3 : 2);
    EXPECT_EQ(second["CauseID"], Version() < 24 ? 3 : 2);

    // The results' ratings: 1 and 3 for 10015, NULL and 5 for 10016.
    const Record rated = Result("10015", "ท13101");
    ASSERT_FALSE(rated.IsBlank());
    EXPECT_EQ(rated["AssessLiteratureID"], Version() < 11 ? 4 : 1);
    EXPECT_EQ(rated["AssessQualityID"], Version() < 11 ? 2 : 3);
    const Record other = Result("10016", "ท12101");
    ASSERT_FALSE(other.IsBlank());
    EXPECT_EQ(other["AssessLiteratureID"], Version() < 11 ? Value(0) : Value());
    EXPECT_EQ(other["AssessQualityID"], Version() < 11 ? 0 : 5);

    // A curriculum of a version before 17 takes its two texts as one document.
    const Record curriculum = Db.First("SELECT Requirments, RequirmentsEng FROM RegBCurriculum WHERE CurriculumID = 2");
    const std::string requirements = curriculum["Requirments"].AsString().toStdString();
    if (Version() < 17) {
        // "ab", CR LF, "c" under the first heading; "ก{\}" (a1 7b 5c 7d in the Thai code page) under the second.
        EXPECT_THAT(requirements, HasSubstr("\\b0\\par\n\\'61\\'62\\par\\n\\'63\\par\n\\b"));
        EXPECT_THAT(requirements, HasSubstr("\\b0\\par\n\\'a1\\'7b\\'5c\\'7d\\lang1054\\par\n}"));
        EXPECT_TRUE(curriculum["RequirmentsEng"].IsNull());
    } else {
        EXPECT_EQ(requirements, "{\\rtf1 ab}");
        EXPECT_EQ(curriculum["RequirmentsEng"], "eng");
    }
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Engine target : {Engine::SQLite, Engine::PostgreSQL})
        for (const Fixture& fixture : OldDatabases) {
            cases.push_back({fixture, Source::Access, target});
            if (QString(fixture.File).endsWith(".mdb"))
                cases.push_back({fixture, Source::SQLite, target});
            // The server's source: the oldest and the newest layout.
            if (fixture.Version == 9 || fixture.Version == 24)
                cases.push_back({fixture, Source::PostgreSQL, target});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, Fixtures, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return testing::PrintToString(info.param); });

} // namespace
} // namespace pelorin
