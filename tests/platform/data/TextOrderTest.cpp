#include "platform/data/ThaiCollation.h"
#include "support/TestDatabase.h"

#include <QUuid>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TextOrder : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override { Db.ExecuteScript("CREATE TABLE Label (LabelID INTEGER PRIMARY KEY, Name VARCHAR(40))"); }

    std::vector<int> Ids(const QString& clauses)
    {
        std::vector<int> ids;
        for (const Record& row : Db.Select("SELECT LabelID FROM Label " + clauses))
            ids.push_back(row["LabelID"].AsInt());
        return ids;
    }
};

std::vector<QString> Names(const Records& rows)
{
    std::vector<QString> names;
    for (const Record& row : rows)
        names.push_back(row["Name"].IsNull() ? "NULL" : row["Name"].AsString());
    return names;
}

// Each pair as a Thai reader orders it, and as the program orders it when it sorts or merges rows itself.
TEST_P(TextOrder, TextsSortInTheOrderOfTheThaiDictionary)
{
    const std::pair<QString, QString> pairs[] = {
        // By code point the first five go the other way.
        {"เกศินี", "ขวัญใจ"}, // a leading vowel sorts by the consonant after it
        {"ผู้ใช้", "ผู้ดูแล"},
        {"ไก่", "ขาว"},
        {"เกศินี", "ไก่"},
        {"a", "A"},
        {"กา", "ก่า"},  // a tone mark weighs less than any letter
        {"กา", "Zoe"}, // Thai letters before Latin ones
        {"10", "9"},
        // A blank counts, and comes before punctuation, which comes before digits and letters: names go by the first
        // name, then the last, and ม.4's rooms stay together. Left to be ignored, each would go the other way.
        {"สม ยศ", "สมชาย"},
        {"ก ข", "ก."},
        {"_x", "ก."},
        {"ม.4 ทั่วไป", "ม.4-5 (สายอาชีพ)"},
        {"ม.4-5 (สายอาชีพ)", "ม.4/1"},
        {" x", "_x"},
        {"ก.", "กข"},
        {"ม.4.1", "ม.4/1"},
        {"ม.4/10", "ม.4/2"},
        {"ก  ข", "ก ข"}, // two blanks before one: a blank weighs less than a letter
        // A leading vowel goes by the consonant, then in the order of the vowels: สระอา, เ, แ, ... ใ, ไ; a tone mark
        // only after the letters, so ง before ด whatever stands between.
        {"กา", "เก"},
        {"เก", "แก"},
        {"ใก", "ไก"},
        {"เก่ง", "เกด"},
        // Texts that the dictionary takes as equal, here by marks that it ignores, go by their code points as the
        // server's bytes order them: U+FEFF before U+E0001, which UTF-16 writes from U+DB40.
        {"ก\uFEFF", "ก" + QString::fromUcs4(U"\U000E0001")},
    };
    for (const auto& [earlier, later] : pairs) {
        const std::string shown = (earlier + " < " + later).toStdString();
        Db.Execute("DELETE FROM Label");
        Db.Execute("INSERT INTO Label (LabelID, Name) VALUES (1, :Later), (2, :Earlier), (3, NULL)",
                   {{"Later", later}, {"Earlier", earlier}});
        EXPECT_THAT(Ids("ORDER BY Name COLLATE Thai"), ElementsAre(3, 2, 1)) << shown;
        EXPECT_THAT(Ids("ORDER BY Name COLLATE thai DESC"), ElementsAre(1, 2, 3)) << shown;
        EXPECT_LT(CompareThai(earlier, later), 0) << shown;
        EXPECT_GT(CompareThai(later, earlier), 0) << shown;
    }
}

// A read in parts, each ordered by the server, is merged by the program's order: the rows come as the whole's.
TEST_P(TextOrder, PartsOrderedByANameMergeIntoTheOrderOfTheWhole)
{
    const std::vector<QString> ordered = {
        "NULL",  " x",     "_x",    "ก ข",   "ก.", "กข", "จ21201", "ม.4 ทั่วไป", "ม.4-5 (สายอาชีพ)",
        "ม.4/1", "ม.4/10", "ม.4/2", "E21201"};
    // Neighbours go to different parts, so that the merge has every pair to decide.
    for (int at = 0; at < int(ordered.size()); ++at)
        Db.Insert("Label", {{"LabelID", at % 2 == 0 ? 100 - at : at},
                            {"Name", ordered[size_t(at)] == "NULL" ? Value() : Value(ordered[size_t(at)])}});
    const QString whole = "SELECT LabelID, Name FROM Label ORDER BY Name COLLATE Thai";
    const QString part =
        "SELECT LabelID, Name FROM Label WHERE LabelID BETWEEN :From AND :To ORDER BY Name COLLATE Thai";
    const std::vector<NamedValues> parts{{{"From", 0}, {"To", 49}}, {{"From", 50}, {"To", 100}}};
    EXPECT_EQ(Names(Db.Select(whole)), ordered);
    EXPECT_EQ(Names(Db.QueryParts(whole, part, {}, parts, 0, "Name").Rows), ordered);
}

// Without a collation, texts go by their code points on both engines: Latin capitals, the underscore, small letters,
// then Thai; so do their least and their comparisons.
TEST_P(TextOrder, TextsWithoutACollationGoByTheirCodePoints)
{
    int id = 0;
    for (const char* name : {"จ21201", "a", "E21201", "B", "ก", "_x"})
        Db.Insert("Label", {{"LabelID", ++id}, {"Name", name}});
    EXPECT_EQ(Names(Db.Select("SELECT Name FROM Label ORDER BY Name")),
              std::vector<QString>({"B", "E21201", "_x", "a", "ก", "จ21201"}));
    EXPECT_EQ(Db.Scalar("SELECT MAX(Name) FROM Label WHERE Name < :Thai", {{"Thai", "ก"}}), "a");
}

ON_BOTH_ENGINES(TextOrder);

// A server database whose own collation follows a language would order every list that names no collation unlike
// SQLite: it is refused, in Thai, and left as it is. One that orders by code point is taken.
TEST(ServerTextOrder, ADatabaseMadeInALanguagesOrderIsRefusedAndLeftAsItIs)
{
    const QString made = "TEMPLATE template0 ENCODING 'UTF8' ";
    const struct {
        QString Options, Shown;
    } refused[] = {
        {made + "LOCALE '" + ServerThaiLocale() + "'", "(" + ServerThaiLocale() + ")"},
        {made + "LOCALE_PROVIDER icu ICU_LOCALE 'th-TH' LOCALE 'C'", "(ICU th-TH)"},
    };
    for (const auto& [options, shown] : refused) {
        const ServerDatabase database(options);
        try {
            Connection db(database.Settings());
            ADD_FAILURE() << "taken: " << options.toStdString();
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.Message().startsWith("ฐานข้อมูล " + database.Settings().Database + " ที่ "))
                << error.Message().toStdString();
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(shown.toStdString()));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("--locale=C"));
        }
        // Read as the source of a copy, it is taken as it stands, and nothing is added to it. Its own order is the
        // language's: small a before capital B.
        ConnectionSettings source = database.Settings();
        source.CopySource = true;
        Connection db(source);
        EXPECT_EQ(
            db.Scalar("SELECT COUNT(*) FROM pg_collation WHERE collname = :Name", {{"Name", ServerThaiCollation}}), 0);
        EXPECT_EQ(db.Scalar("SELECT CASE WHEN 'a' < 'B' THEN 1 ELSE 0 END"), 1) << options.toStdString();
    }

    const ServerDatabase byCodePoint(made + "LOCALE 'C.UTF-8'");
    Connection db(byCodePoint.Settings());
    EXPECT_EQ(db.Scalar("SELECT CASE WHEN 'a' < 'B' THEN 1 ELSE 0 END"), 0);
    EXPECT_EQ(db.Scalar("SELECT MIN(Name COLLATE Thai) FROM (VALUES ('ม.4/1'), ('ม.4 ทั่วไป')) AS Rooms (Name)"),
              "ม.4 ทั่วไป");
}

// A database made before its tables brought the Thai collation is given it at connecting; a user who may not make it
// is told, in Thai, what to ask for.
TEST(ServerTextOrder, ADatabaseWithoutTheThaiCollationIsGivenItOrSaysWhatItNeeds)
{
    const TestDatabase database(Engine::PostgreSQL, Content::Blank);
    const QString role = "reader_" + QUuid::createUuid().toString(QUuid::Id128);
    {
        Connection owner(database.Settings());
        owner.ExecuteScript(
            QString("DROP COLLATION \"%1\"; CREATE ROLE %2 LOGIN PASSWORD 'reads'").arg(ServerThaiCollation, role));
    }
    ConnectionSettings reader = database.Settings();
    reader.Username = role;
    reader.Password = "reads";
    try {
        Connection db(reader);
        ADD_FAILURE() << "a user who may not make the collation went on without it";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith("ฐานข้อมูล " + database.Settings().Database))
            << error.Message().toStdString();
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("CREATE COLLATION IF NOT EXISTS \"th-TH-u-ka-noignore\""));
    }

    Connection owner(database.Settings());
    EXPECT_EQ(owner.Scalar("SELECT MIN(Name COLLATE Thai) FROM (VALUES ('ก.'), ('ก ข')) AS Names (Name)"), "ก ข");
    Connection db(reader);
    EXPECT_EQ(db.Scalar("SELECT MIN(Name COLLATE Thai) FROM (VALUES ('_x'), (' x')) AS Names (Name)"), " x");
    db.Close();
    owner.ExecuteScript("DROP ROLE " + role);
}

} // namespace
} // namespace pelorin
