/*
 * Checks the rows a new database starts with, and that the ways of making one agree. The fixture's
 * tests count and sample places, grades, modules and the first user on either engine. The last
 * test builds one database as a file, one on the server and one with psql from the same scripts,
 * turns their tables into lists of text with Contents and compares them line by line with
 * ExpectSame, the file being the reference.
 */
#include "core/schema/Schema.h"
#include "support/TestDatabase.h"

#include <QProcess>

namespace pelorin {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

class FirstRows : public DatabaseTest<Content::New> {
protected:
    int Count(const QString& sql) { return Db.Scalar(sql).AsInt(); }

    // Takes the first column of each row in the order the query gives, so a query compared with a
    // fixed list needs an ORDER BY.
    std::vector<int> Ids(const QString& sql)
    {
        std::vector<int> ids;
        for (const Record& row : Db.Select(sql))
            ids.push_back(row.Values().front().AsInt());
        return ids;
    }
};

TEST_P(FirstRows, PlacesAreAllOfThailandUnderTheirOfficialCodes)
{
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComBProvince"), 77);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComBDistrict"), 928);
    EXPECT_GT(Count("SELECT COUNT(*) FROM ComBTambon"), 7400);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComBDistrict WHERE ProvinceID = 10"), 50);
    EXPECT_EQ(Db.Scalar("SELECT ProvinceName FROM ComBProvince WHERE ProvinceID = 10"), "กรุงเทพมหานคร");

    // A code begins with its district's and its province's, and every district has sub-districts.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComBTambon t LEFT JOIN ComBDistrict d ON d.DistrictID = t.DistrictID "
                    "WHERE t.TambonID / 100 <> t.DistrictID OR t.DistrictID / 100 <> t.ProvinceID "
                    "OR d.ProvinceID <> t.ProvinceID OR d.DistrictID IS NULL"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComBDistrict d LEFT JOIN ComBProvince p ON p.ProvinceID = d.ProvinceID "
                    "WHERE d.DistrictID / 100 <> d.ProvinceID OR p.ProvinceID IS NULL "
                    "OR NOT EXISTS (SELECT * FROM ComBTambon t WHERE t.DistrictID = d.DistrictID)"),
              0);

    // Two sub-districts of one name, each under its own district.
    const Record soPhisai = Db.First("SELECT TambonName, DistrictID FROM ComBTambon WHERE TambonID = 380305");
    const Record phonCharoen = Db.First("SELECT TambonName, DistrictID FROM ComBTambon WHERE TambonID = 380405");
    EXPECT_TRUE(soPhisai.Matches({{"TambonName", "ศรีชมภู"}, {"DistrictID", 3803}}));
    EXPECT_TRUE(phonCharoen.Matches({{"TambonName", "ศรีชมภู"}, {"DistrictID", 3804}}));
    EXPECT_EQ(Db.Scalar("SELECT TambonName FROM ComBTambon WHERE TambonID = 100101"), "พระบรมมหาราชวัง");

    // Names are stored without the word for their kind. arg() replaces the %1 inside '%1%' and
    // leaves the last percent sign, so the pattern becomes 'อำเภอ%' and finds names that begin
    // with the word, not those that merely contain it. For sub-districts a leading blank or a
    // double blank is counted as well.
    const char* const kinds[] = {"จังหวัด", "อำเภอ", "เขต", "ตำบล", "แขวง"};
    for (const char* kind : kinds)
        EXPECT_EQ(Count(QString("SELECT (SELECT COUNT(*) FROM ComBProvince WHERE ProvinceName LIKE '%1%') + "
                                "(SELECT COUNT(*) FROM ComBDistrict WHERE DistrictName LIKE '%1%') + "
                                "(SELECT COUNT(*) FROM ComBTambon WHERE TambonName LIKE '%1%' "
                                "OR TambonName LIKE ' %' OR TambonName LIKE '%  %')")
                            .arg(kind)),
                  0)
            << kind;
}

TEST_P(FirstRows, GradesModulesAndTheFirstUser)
{
    EXPECT_THAT(Ids("SELECT GradeID FROM RegBGrade ORDER BY GradeID"),
                ElementsAreArray({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
    // As many distinct names as there are ids above, so no two grades share a name and none is
    // blank.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT GradeName) FROM RegBGrade WHERE GradeName <> ''"), 14);
    EXPECT_TRUE(Db.First("SELECT * FROM RegBGrade WHERE GradeID = 3")
                    .Matches({{"GradeName", "1.5"}, {"XCredit", 1.5}, {"CalGPAStatus", 1}, {"PassStatus", 1}}));

    // Every menu item's code, from the menus' own tables.
    const std::pair<int, int> runs[] = {
        {1101, 1108}, {1201, 1208}, {1301, 1304}, {2101, 2107}, {2109, 2109}, {2201, 2205}, {2301, 2310},
        {2401, 2413}, {2501, 2511}, {3101, 3103}, {3201, 3204}, {3301, 3305}, {4101, 4107}, {4201, 4215},
        {4301, 4303}, {4401, 4407}, {4501, 4506}, {5101, 5102}, {5201, 5209}, {5301, 5305},
    };
    std::vector<int> codes;
    // Both ends belong to a run: {2109, 2109} gives one code and, after {2101, 2107}, leaves 2108
    // out.
    for (const auto& [first, last] : runs)
        for (int code = first; code <= last; ++code)
            codes.push_back(code);
    // Checks the table of runs itself, so that a slip in it is not mistaken for a fault in the
    // database.
    ASSERT_EQ(codes.size(), 133u);
    EXPECT_THAT(Ids("SELECT ModuleID FROM SysBModule ORDER BY ModuleID"), ElementsAreArray(codes));
    // The name must be the code, a blank and at least one more character; the underscore stands
    // for that character.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SysBModule WHERE ModuleName NOT LIKE CAST(ModuleID AS VARCHAR(4)) || ' _%'"),
              0);
    EXPECT_EQ(Db.Scalar("SELECT ModuleName FROM SysBModule WHERE ModuleID = 4209"), "4209 สถานภาพบิดา-มารดา");

    EXPECT_EQ(ReadDatabaseVersion(Db), RequiredDatabaseVersion);
    const Records users = Db.Select("SELECT * FROM SysMUser");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(users[0].Matches({{"UserID", 1}, {"UserLogin", "admin"}, {"UserPassword", Null}}));
    EXPECT_TRUE(
        Db.First("SELECT * FROM ComMSchool").Matches({{"SchoolID", 1}, {"SchoolName", ""}, {"ProvinceID", Null}}));
}

ON_BOTH_ENGINES(FirstRows);

/// Every table's rows as texts, in a fixed order, and its columns' shapes.
std::map<QString, QStringList> Contents(Connection& db, const QStringList& tables)
{
    std::map<QString, QStringList> contents;
    for (const QString& table : tables) {
        // The entry is made before any row is read, so an empty table is still compared by its
        // columns.
        QStringList& lines = contents[table.toLower()];
        // Columns keep the table's own order, so a column moved to another place counts as a
        // difference. Names are lowered because PostgreSQL folds unquoted names to lower case and
        // SQLite keeps them as written.
        for (const ColumnShape& column : db.Shape(table).Columns)
            lines << QString("%1 %2 %3 %4..%5 %6")
                         .arg(column.Name.toLower())
                         .arg(int(column.Type))
                         .arg(column.Length)
                         .arg(column.Lowest)
                         .arg(column.Highest)
                         .arg(column.IsKey);
        QStringList rows;
        for (const Record& row : db.Select("SELECT * FROM " + table)) {
            QStringList values;
            // The type goes before the text, so the number 1 and the text "1" do not pass as
            // equal. NULL has no type in front, which keeps it apart from a stored text "NULL".
            for (const Value& value : row.Values())
                values << (value.IsNull() ? "NULL" : QString("%1:%2").arg(int(value.Type())).arg(value.AsString()));
            rows << values.join('|');
        }
        // A SELECT without ORDER BY promises no order, so the rows are sorted as texts. They are
        // gathered apart from the column lines, which must stay unsorted at the top.
        rows.sort();
        lines += rows;
    }
    return contents;
}

// Reports the first difference of each table and goes on to the next, so one run shows all the
// tables that differ.
void ExpectSame(const std::map<QString, QStringList>& expected, const std::map<QString, QStringList>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [table, lines] : expected) {
        const QStringList& other = actual.at(table);
        // mismatch stops at the first unequal pair or at the end of the shorter list. Equal lists
        // leave both iterators at their ends; with 3 lines against the same 3 and one more, the
        // first is at its end and the message shows "(end)" against the extra line.
        const auto [mine, theirs] = std::ranges::mismatch(lines, other);
        EXPECT_TRUE(mine == lines.end() && theirs == other.end())
            << table.toStdString() << ": " << (mine == lines.end() ? "(end)" : mine->toStdString()) << " against "
            << (theirs == other.end() ? "(end)" : theirs->toStdString());
    }
}

TEST(NewDatabase, IsTheSameOnBothEnginesAndWhenPreparedByHand)
{
    const TestDatabase file(Engine::SQLite, Content::New);
    const TestDatabase server(Engine::PostgreSQL, Content::New);
    const TestDatabase byHand(Engine::PostgreSQL, Content::Blank);
    Connection fileDb(file.Settings());
    Connection serverDb(server.Settings());

    // What the README tells an administrator to run.
    QStringList arguments{"-X",
                          "-q",
                          "-v",
                          "ON_ERROR_STOP=1",
                          "-1",
                          "-h",
                          "127.0.0.1",
                          "-p",
                          byHand.Settings().Server.section(':', 1),
                          "-U",
                          "pelorin",
                          "-d",
                          byHand.Settings().Database};
    // psql runs the files in the order given, so the tables exist before their rows go in. With -1
    // all of them form one transaction, and ON_ERROR_STOP turns a failing statement into a
    // non-zero exit code, which is checked below.
    for (const char* name : {"tables", "rows", "views", "places"}) {
        const QString path = QString("%1/%2.sql").arg(byHand.Folder(), name);
        // The scripts are Qt resources, which another process cannot open under a ":/" path, so
        // psql gets copies on disk.
        QFile::copy(QString(":/database/%1.sql").arg(name), path);
        arguments << "-f" << path;
    }
    QProcess psql;
    // Starts from the system's environment so that psql is still found on the PATH. The password
    // goes in as a variable because nobody is there to answer a prompt, and the encoding is fixed
    // because the scripts hold Thai text.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", byHand.Settings().Password);
    environment.insert("PGCLIENTENCODING", "UTF8");
    psql.setProcessEnvironment(environment);
    psql.start("psql", arguments);
    // Also false when psql could not be started at all.
    ASSERT_TRUE(psql.waitForFinished(60000));
    ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    Connection byHandDb(byHand.Settings());

    QStringList tables;
    // SQLite keeps tables of its own under names beginning with sqlite, which the server lacks.
    // This list decides which tables are read from all three databases.
    for (const Record& row : fileDb.Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                           "'sqlite%' ORDER BY name"))
        tables << row["name"].AsString();
    EXPECT_EQ(tables.size(), 37 + 6 + 5 + 11 + 5 + 2 + 3);
    // Contents reads just the tables it is given, so one that exists on the server alone would go
    // unnoticed without this count.
    EXPECT_EQ(serverDb.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public' AND "
                              "table_type = 'BASE TABLE'"),
              tables.size());
    const QString views = "SELECT COUNT(*) FROM information_schema.views WHERE table_schema = 'public'";
    EXPECT_EQ(serverDb.Scalar(views), fileDb.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'"));
    EXPECT_EQ(byHandDb.Scalar(views), serverDb.Scalar(views));

    const auto expected = Contents(fileDb, tables);
    ExpectSame(expected, Contents(serverDb, tables));
    ExpectSame(expected, Contents(byHandDb, tables));
}

} // namespace
} // namespace pelorin
