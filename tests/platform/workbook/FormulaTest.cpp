/*
 * Writes a table of formulas into one .xls file, a row per case, and checks the displayed results
 * in two ways: by loading the file with Workbook, and by converting it to CSV with ssconvert. The
 * index in the table is also the zero-based sheet row, so both checks find a case by its position.
 * A separate test covers formula texts that must be refused when the workbook is turned into
 * bytes.
 */
#include "Peer.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/workbook/Workbook.h"
#include "support/Printers.h"

#include <QTemporaryDir>

namespace pelorin::xls {
namespace {

// Inputs stand from column B on, the formula in column A of the same row; "{r}" is that row's number.
struct Case {
    QString formula;
    // A shorter list leaves the remaining cells unset; an empty cell in the middle needs a
    // placeholder, so {4.0, _, 5.0} puts 5 in D and not in C.
    std::vector<Value> inputs;
    // Compared as displayed text, so numbers, booleans and errors are written as "15.5", "TRUE"
    // and "#DIV/0!".
    QString result;
};

// The first threshold that holds wins, so they must descend: 79.5 fails >=80 and gives "3.5". Zero
// and an empty cell both fail >0 and give "-", while 0.5 gives "0".
const QString Grade = R"(IF(B{r}>=80,"4",IF(B{r}>=75,"3.5",IF(B{r}>=70,"3",IF(B{r}>=65,"2.5",IF(B{r}>=60,"2",)"
                      R"(IF(B{r}>=55,"1.5",IF(B{r}>=50,"1",IF(B{r}>0,"0","-")))))))))";

// The most frequent rating of a range, the higher one on a tie; "-" when every cell is empty.
QString ByMode(const QString& range, int cells)
{
    // The range is joined into every gap between the pieces. `cells` must equal the size of the
    // range, or the test for all empty never matches. The >= comparisons settle ties upwards:
    // 3,3,2,2,1 gives 3. Text matches no rating, so all counts are 0 and 0>=0 also gives 3.
    const QStringList pieces = {"IF(COUNTIF(",   QString(",\"\")=%1,\"-\",IF(AND(COUNTIF(").arg(cells),
                                ",3)>=COUNTIF(", ",0),COUNTIF(",
                                ",3)>=COUNTIF(", ",1),COUNTIF(",
                                ",3)>=COUNTIF(", ",2)),3,IF(AND(COUNTIF(",
                                ",2)>=COUNTIF(", ",0),COUNTIF(",
                                ",2)>=COUNTIF(", ",1)),2,IF(COUNTIF(",
                                ",1)>=COUNTIF(", ",0),1,0))))"};
    return pieces.join(range);
}

// The order of the tests decides: all eight empty, then any 0, then five 3s without a 1 or 0, then
// five 2s without a 1 or 3s and 2s together reaching five. With 3,3,3,3,3,1,2,2 the 1 rules out 3,
// but 5+2 reaches five and gives 2. Four 3s alone fall through to 1.
const QString ByCriterion =
    QStringList{"IF(COUNTIF(",       ",\"\")=8,\"-\",IF(COUNTIF(", ",0)>0,0,IF(AND(AND((COUNTIF(",
                ",3)>=5),(COUNTIF(", ",1)=0)),(COUNTIF(",          ",0)=0)),3,IF(OR(AND((COUNTIF(",
                ",2)>=5),(COUNTIF(", ",1)=0)),(COUNTIF(",          ",3)+COUNTIF(",
                ",2)>=5)),2,1))))"}
        .join("B{r}:I{r}");

// Scores in B and D, remedial scores in C and E, at most 10 together.
const QString Remedial = R"(IF(AND(ISBLANK(C{r}),ISBLANK(E{r})),"",ROUND(IF((IF(C{r}>B{r},C{r},B{r})+)"
                         R"(IF(E{r}>D{r},E{r},D{r}))>10,10,IF(C{r}>B{r},C{r},B{r})+IF(E{r}>D{r},E{r},D{r})),0)))";

const Value _; // an empty cell

// Some rows pin down spreadsheet rules: unary minus binds tighter than ^, so -3^2+2*3-4/2 is
// 9+6-2=13, and MAX, MIN and COUNT skip the text "x", giving 5-2+2=5.
const Case Cases[] = {
    {"SUM(B{r}:C{r})", {8.0, 7.5}, "15.5"},
    {"ROUND(SUM(B{r}:C{r}),0)", {20.0, 12.4}, "32"},
    {"ROUND(B{r}+C{r},0)", {15.5, 32.0}, "48"},
    {"ROUND(B{r},0)", {-2.5}, "-3"},
    {"ROUND(B{r},2)", {2.675}, "2.68"},
    {Grade, {48.0}, "0"},
    {Grade, {80.0}, "4"},
    {Grade, {79.5}, "3.5"},
    {Grade, {50.0}, "1"},
    {Grade, {0.5}, "0"},
    {Grade, {0.0}, "-"},
    {Grade, {}, "-"},
    {ByMode("B{r}:F{r}", 5), {3.0, 3.0, 2.0, 2.0, 1.0}, "3"},
    {ByMode("B{r}:F{r}", 5), {_, 2.0}, "2"},
    {ByMode("B{r}:F{r}", 5), {}, "-"},
    {ByMode("B{r}:F{r}", 5), {"ก", "x", "y", "z", "w"}, "3"},
    {ByMode("B{r}:I{r}", 8), {3.0, 3.0, 2.0, 2.0, 2.0, 1.0, 1.0, 0.0}, "2"},
    {ByCriterion, {3.0, 3.0, 3.0, 3.0, 3.0, 2.0, 2.0, 2.0}, "3"},
    {ByCriterion, {3.0, 3.0, 3.0, 3.0, 3.0, 1.0, 2.0, 2.0}, "2"},
    {ByCriterion, {3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 0.0}, "0"},
    {ByCriterion, {3.0, 3.0, 3.0, 3.0}, "1"},
    {ByCriterion, {}, "-"},
    {Remedial, {4.0, 6.0, 5.0}, "10"},
    {Remedial, {4.0, 5.0, 3.0, 4.0}, "9"},
    {Remedial, {4.0, _, 5.0}, ""},
    {R"(ROUND(B{r}+IF(D{r}="",C{r},D{r})+E{r}+F{r},0))", {10.0, 9.0, _, 20.0, 30.4}, "69"},
    {R"("รวม"&CHAR(10)&"20")", {}, "รวม\n20"},
    {R"(B{r}&"-"&C{r})", {1.5, "ก"}, "1.5-ก"},
    {R"(COUNTIF(B{r}:F{r},">=2"))", {1.0, 2.0, 3.0, _, 4.0}, "3"},
    {R"(AND(B{r}>1,OR(C{r}="ก",FALSE)))", {2.0, "ก"}, "TRUE"},
    {R"(B{r}="ABC")", {"abc"}, "TRUE"},
    {"B{r}/C{r}", {1.0, 0.0}, "#DIV/0!"},
    {"-B{r}^2+C{r}*3-4/2", {3.0, 2.0}, "13"},
    {"B{r}%*200", {50.0}, "100"},
    {"MAX(B{r}:D{r})-MIN(B{r}:D{r})+COUNT(B{r}:D{r})", {5.0, "x", 2.0}, "5"},
    {R"(ROUNDUP(B{r},1)&" "&ROUNDDOWN(C{r},1))", {1.21, -1.29}, "1.3 -1.2"},
    {"$B${r}*2+B{r}", {4.0}, "12"},
};

class Formulas : public testing::Test {
protected:
    QTemporaryDir folder;
    // Initialized from `folder`, which therefore has to be declared first.
    QString file = folder.filePath("formulas.xls");

    void SetUp() override
    {
        Workbook book;
        Sheet& sheet = book.AddSheet("สูตร");
        for (int row = 0; row < int(std::size(Cases)); ++row) {
            sheet.SetFormula(0, row, Formula(row));
            for (int i = 0; i < int(Cases[row].inputs.size()); ++i)
                sheet.Set(i + 1, row, Cases[row].inputs[std::size_t(i)]);
        }
        book.Save(file);
    }

    // Sheet rows count from one in formula text, so row 0 turns B{r} into B1. The copy is needed
    // because replace changes the string in place.
    static QString Formula(int row) { return QString(Cases[row].formula).replace("{r}", QString::number(row + 1)); }

    std::vector<QStringList> Csv(const QStringList& options)
    {
        const QString csv = folder.filePath("formulas.csv");
        Convert(file, csv, options);
        return ParseCsv(QString::fromUtf8(ReadFile(csv)));
    }
};

TEST_F(Formulas, KeepTheirTextAndGiveTheResultsASpreadsheetGives)
{
    const Sheet sheet = Workbook::Load(file).sheets.at(0);
    for (int row = 0; row < int(std::size(Cases)); ++row) {
        SCOPED_TRACE(Formula(row).toStdString());
        const Cell* cell = sheet.Find(0, row);
        // Stops the test here, since the pointer is dereferenced next.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->formula, Formula(row));
        EXPECT_EQ(cell->Text(), Cases[row].result);
    }
}

TEST_F(Formulas, AnotherProgramReadsOurResultsAndWorksOutTheSame)
{
    // Without the option the results stored in the file are exported; with --recalc the converter
    // computes them itself.
    for (const QStringList& options : {QStringList(), QStringList("--recalc")}) {
        const std::vector<QStringList> rows = Csv(options);
        // Guards the indexing below. A quoted line feed has to stay inside its field, or every
        // later case would be compared with the wrong row.
        ASSERT_GE(rows.size(), std::size(Cases));
        for (int row = 0; row < int(std::size(Cases)); ++row)
            EXPECT_EQ(rows[std::size_t(row)].value(0), Cases[row].result)
                << options.join(' ').toStdString() << " " << Formula(row).toStdString();
    }
}

TEST(FormulaText, ThatDoesNotParseIsRefusedOnSavingWithTheCell)
{
    for (const QString formula : {"SUM(A1", "NOSUCH(A1)", "A1+", "\"open", "ROUND(A1)", "A0", "IW1", "B1:"}) {
        Workbook book;
        // Stands outside the try block: setting the text must not throw, as the refusal is
        // expected from ToBytes. Column 1 and row 2, counted from zero, are the B3 looked for in
        // the message.
        book.AddSheet("a").SetFormula(1, 2, formula);
        try {
            book.ToBytes();
            ADD_FAILURE() << formula.toStdString() << " was accepted";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("B3")) << formula.toStdString();
        }
    }
}

} // namespace
} // namespace pelorin::xls
