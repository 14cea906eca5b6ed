/*
 * Builds the comma-separated text of the GPA program's files and puts it on disk in Windows-874
 * with CR LF. A `Line` collects fields through its `<<` operators, which place the commas.
 * Finished lines can go to a `LineFile`, which converts and writes them in blocks, or as one list
 * to `SaveLines`, which passes the converted bytes to `SaveBytes`. Both ways end in a `WholeFile`,
 * whose `Write` and `Commit` return a reason that is empty on success; a reason that is not empty
 * is thrown as the Thai error of `NotWritten`. The `57Lines` functions turn constant tables into
 * lines, in the tables' order.
 */
#include "transfer/gpaexport/TextFile.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"

#include "platform/base/Files.h"
#include <QDir>
#include <QFileInfo>

namespace pelorin::gpa {

// The comma goes in front of a field, not behind it. `First_` is a flag instead of a test for
// empty text, because the first field may itself be empty and the second still needs its comma.
void Line::Separate()
{
    if (!First_)
        Text_ += u',';
    First_ = false;
}

Line& Line::operator<<(const Field& field)
{
    // Quoted text is passed on before `Separate` is called here, since the QString overload calls
    // it too: the other order would put two commas before the field.
    if (field.Quoted)
        return *this << field.Text;
    Separate();
    Text_ += field.Text;
    return *this;
}

Line& Line::operator<<(const QString& quoted)
{
    Separate();
    Text_ += u'"';
    Text_ += quoted;
    Text_ += u'"';
    return *this;
}

Line& Line::operator<<(const Value& quoted)
{
    Separate();
    Text_ += u'"';
    quoted.AppendTo(Text_);
    Text_ += u'"';
    return *this;
}

Line& Line::operator<<(Empty empty)
{
    // An empty bare field adds nothing but its comma: after another field, `Empty{2}` gives ",,",
    // while at the start of a line it gives one comma. A count of zero adds nothing.
    for (int n = 0; n < empty.Count; ++n)
        *this << Bare({});
    return *this;
}

void SaveLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToWindows874(line) + "\r\n";
    SaveBytes(path, bytes);
}

namespace {

/// What happened and where, whether an earlier file is still as it was, and what to do; the system's words last.
Error NotWritten(const QString& path, bool existed, const QString& reason)
{
    // One `arg` call with all four texts fills the places in a single pass, so a file name that
    // contains "%1" is not itself filled in. The sentence about the older file appears only if
    // there was one.
    return Error(QString("เขียนแฟ้ม %1 ไม่ได้%2 ที่เก็บของโฟลเดอร์ %3 อาจเต็ม ไม่มีสิทธิ์เขียน "
                         "หรือแฟ้มถูกเปิดค้างไว้ในโปรแกรมอื่น: เลือกโฟลเดอร์อื่น เพิ่มที่ว่าง หรือปิดแฟ้มนั้นแล้วส่งออกใหม่ (%4)")
                     .arg(QFileInfo(path).fileName(), existed ? " แฟ้มเดิมยังอยู่ตามเดิม" : "",
                          QDir::toNativeSeparators(QFileInfo(path).absolutePath()), reason));
}

} // namespace

void SaveBytes(const QString& path, const QByteArray& bytes)
{
    WholeFile file(path);
    // `Commit` is tried only when the write gave no reason, so a part-written file does not take
    // the older one's place, and the first failure is the one reported.
    QString reason = file.Write(bytes);
    if (reason.isEmpty())
        reason = file.Commit();
    if (!reason.isEmpty())
        throw NotWritten(path, file.Existed(), reason);
}

LineFile::LineFile(const QString& path) : File_(path) {}

void LineFile::Add(const QString& line)
{
    Block_ += line;
    Block_ += u"\r\n";
    ++Count_;
    // The size is tested after the line is in, so a block ends on a whole line and may run past
    // `Block` by part of that line.
    if (Block_.size() >= Block)
        WriteBlock();
}

void LineFile::Commit()
{
    // The rest must go out before the file is moved into place. This runs with an empty block too,
    // so that a file without lines is also begun.
    WriteBlock();
    Check(File_.Commit());
}

void LineFile::WriteBlock()
{
    // A failed write throws before the block is emptied. `resize(0)` keeps the string's memory for
    // the next block, so it need not grow from nothing again.
    Check(File_.Write(ToWindows874(Block_)));
    Block_.resize(0);
}

void LineFile::Check(const QString& reason) const
{
    if (!reason.isEmpty())
        throw NotWritten(File_.Path(), File_.Existed(), reason);
}

QString RemovePoint(const QString& text)
{
    QString result = text;
    // "3.50" becomes "350", and "1.2.3" becomes "12.3"; a text without a point comes back
    // unchanged.
    if (const qsizetype point = result.indexOf('.'); point >= 0)
        result.remove(point, 1);
    return result;
}

QString FixWidth(const QString& text, int width)
{
    // The guard is needed because `left` with a negative count returns the whole text. For a width
    // of 5, "abc" gets two blanks and "abcdefg" becomes "abcde".
    if (width <= 0)
        return {};
    return text.size() > width ? text.left(width) : text.leftJustified(width, ' ');
}

namespace {

// One row of the grade file, in the order of its fields after the curriculum's code. `Value` and
// `Lowest` are texts, so that "1.5" is written as it stands and a missing `Lowest` stays an empty
// field, not a 0.
struct GradeRow {
    const char* Name;
    const char* Value;
    const char* Description;
    int Flags1, Flags2, Number;
    const char* Lowest;
    int Flags3, Flags4, Flags5;
};

// The rows of curricula 1 to 4, 6 to 9 and 11. `Grade57Lines` finds some of them by name to place
// blank lines or change a text, so renaming a row here also switches that off.
const GradeRow GradesA[] = {
    {"-", "0", "ยังไม่ประเมิน", 1, 0, 0, "", 0, 0, 0},
    {"0", "0", "ไม่ผ่านเกณฑ์ขั้นต่ำ คือได้คะแนนต่ำกว่า 50%", 1, 0, 8, "0", 0, 1, 0},
    {"1", "1", "ผ่านเกณฑ์ขั้นต่ำ คือได้คะแนน 50-54%", 1, 0, 7, "50", 0, 0, 1},
    {"1.5", "1.5", "อ่อน คือได้คะแนน 55-59%", 1, 0, 6, "55", 0, 0, 1},
    {"2", "2", "พอใช้ คือได้คะแนน 60-64%", 1, 0, 5, "60", 0, 0, 1},
    {"2.5", "2.5", "ดีพอใช้ คือได้คะแนน 65-69%", 1, 0, 4, "65", 0, 0, 1},
    {"3", "3", "ดี คือได้คะแนน 70-74%", 1, 0, 3, "70", 0, 0, 1},
    {"3.5", "3.5", "ดีมาก คือได้คะแนน 75-79%", 1, 0, 2, "75", 0, 0, 1},
    {"4", "4", "ดีเยี่ยม คือได้คะแนน 80% ขึ้นไป", 1, 0, 1, "80", 0, 0, 1},
    {"ด", "2", "ดี คือได้คะแนน 70-79%", 0, 1, 11, "70", 0, 0, 1},
    {"ดย", "3", "ดีเยี่ยม คือได้คะแนน 80% ขึ้นไป", 0, 1, 10, "80", 0, 0, 1},
    {"ผ", "1", "ผ่านเกณฑ์การประเมิน คือได้คะแนน 50-59%", 0, 1, 12, "50", 0, 0, 1},
    {"ย", "0", "ยังไม่ประเมิน", 0, 1, 13, "0", 0, 0, 0},
    {"ร", "0", "รอการตัดสิน", 1, 0, 9, "", 1, 0, 0},
};

// The rows of curricula 5, 10 and 12 to 15.
const GradeRow GradesB[] = {
    {"-", "0", "ยังไม่ประเมิน", 1, 0, 0, "", 0, 0, 0},
    {"0", "0", "ตก", 1, 0, 8, "0", 1, 0, 0},
    {"1", "1", "อ่อนมาก", 1, 0, 7, "50", 0, 0, 1},
    {"1.5", "1.5", "อ่อน", 1, 0, 6, "55", 0, 0, 1},
    {"2", "2", "พอใช้", 1, 0, 5, "60", 0, 0, 1},
    {"2.5", "2.5", "ดีพอใช้", 1, 0, 4, "65", 0, 0, 1},
    {"3", "3", "ดี", 1, 0, 3, "70", 0, 0, 1},
    {"3.5", "3.5", "ดีมาก", 1, 0, 2, "75", 0, 0, 1},
    {"4", "4", "ดีเยี่ยม", 1, 0, 1, "80", 0, 0, 1},
    {"ข.ป.", "0", "ขาดการปฏิบัติงาน", 1, 0, 11, "", 0, 0, 0},
    {"ข.ร.", "0", "ขาดเรียน", 1, 0, 10, "", 0, 0, 0},
    {"ข.ส.", "0", "ขาดการประเมินสรุปผลการเรียน", 1, 0, 12, "", 0, 0, 0},
    {"ถ.น.", "0", "ถอนรายวิชาภายในกำหนด", 1, 0, 13, "", 0, 0, 0},
    {"ถ.พ.", "0", "ถูกสั่งพักการเรียน", 1, 0, 15, "", 0, 0, 0},
    {"ถ.ล.", "0", "ถอนรายวิชาภายหลังกำหนด", 1, 0, 14, "", 0, 0, 0},
    {"ท.", "0", "ทุจริต", 1, 0, 18, "", 0, 0, 0},
    {"ผ.", "1", "ผ่าน", 1, 1, 20, "", 0, 0, 1},
    {"ม.ก.", "0", "ไม่นับหน่วยกิต", 1, 0, 17, "", 0, 0, 1},
    {"ม.ท.", "0", "ไม่สามารถเข้าประเมินทดแทน", 1, 0, 16, "", 0, 0, 0},
    {"ม.ผ.", "0", "ไม่ผ่าน", 1, 1, 21, "", 0, 0, 0},
    {"ม.ส.", "0", "ไม่สมบูรณ์", 1, 1, 22, "", 1, 0, 0},
};

// Two digits with a leading zero: 3 gives "03" and 12 gives "12".
QString Code(int curriculum)
{
    return QString("%1").arg(curriculum, 2, 10, QChar('0'));
}

} // namespace

QStringList Grade57Lines()
{
    QStringList lines;
    for (int curriculum = 1; curriculum <= 15; ++curriculum) {
        const bool setB = curriculum == 5 || curriculum == 10 || curriculum >= 12;
        // The two tables differ in length, so both are viewed as a span whose length is known at
        // run time.
        const std::span<const GradeRow> rows = setB ? std::span<const GradeRow>(GradesB) : std::span(GradesA);
        for (const GradeRow& row : rows) {
            QString name = QString::fromUtf8(row.Name), description = QString::fromUtf8(row.Description);
            // Only curriculum 1 changes this row's name and description; its numbers remain those
            // of the table.
            if (curriculum == 1 && name == "ย")
                name = "มผ", description = "ไม่ผ่านการประเมิน";
            // The table as the GPA program has always shipped it: blank lines inside four curricula.
            if ((curriculum == 2 && name == "2") || (curriculum == 3 && name == "4"))
                for (int n = curriculum == 2 ? 11 : 1; n > 0; --n)
                    lines << QString();
            // These blank lines stand before the named row, like those above. With them the list
            // has 266 entries: 252 rows and 14 blanks.
            if ((curriculum == 4 && name == "ย") || (curriculum == 8 && name == "ด"))
                lines << QString();
            Line line;
            // Eleven fields. Grade 1.5 of curriculum 5 gives "05","1.5",1.5,"อ่อน",1,0,6,55,0,0,1.
            line << Code(curriculum) << name << Bare(row.Value) << description << Bare(QString::number(row.Flags1))
                 << Bare(QString::number(row.Flags2)) << Bare(QString::number(row.Number)) << Bare(row.Lowest)
                 << Bare(QString::number(row.Flags3)) << Bare(QString::number(row.Flags4))
                 << Bare(QString::number(row.Flags5));
            lines << line.Text();
        }
    }
    return lines;
}

QStringList SubBranch57Lines()
{
    // Per curriculum, its branches: branch, first and last sub-branch.
    struct Branches {
        int Curriculum;
        std::initializer_list<std::array<int, 3>> Runs;
    };
    // Both ends of a run count: {1, 0, 6} gives seven lines, sub-branches 00 to 06, and {1, 0, 0}
    // gives one.
    const Branches table[] = {
        {1, {{0, 0, 0}, {1, 0, 6}}},
        {2, {{1, 1, 2}, {2, 1, 3}, {3, 1, 3}, {4, 1, 7}}},
        {3, {{0, 0, 0}, {1, 0, 6}}},
        {4, {{0, 0, 0}, {1, 0, 7}}},
        {5, {{1, 1, 8}, {2, 1, 1}, {3, 1, 1}, {4, 1, 3}, {5, 1, 1}, {6, 1, 2}, {7, 1, 1}, {8, 1, 3}}},
        {6, {{0, 1, 8}, {1, 0, 0}}},
        {7, {{2, 1, 4}, {8, 0, 0}}},
        {8, {{1, 1, 18}, {2, 1, 4}, {3, 1, 9}, {4, 1, 2}, {5, 1, 2}, {6, 1, 5}, {7, 1, 3}}},
        {9, {{0, 0, 0}}},
        {10, {{1, 1, 17}, {2, 1, 5}, {3, 1, 1}, {4, 1, 3}, {5, 1, 2}}},
        {11, {{0, 0, 0}}},
        {12, {{1, 1, 19}, {2, 1, 4}, {3, 1, 9}, {4, 1, 2}}},
        {13, {{1, 1, 18}}},
        {14, {{0, 0, 0}}},
        {15, {{1, 0, 0}, {2, 0, 0}}},
    };
    QStringList lines;
    for (const Branches& branches : table)
        for (const auto& [branch, first, last] : branches.Runs)
            for (int sub = first; sub <= last; ++sub) {
                Line line;
                // Nine fields, the last four bare. Curriculum 5, branch 1, sub-branch 1 ends in
                // ,,,100.00, and the other lines end in four commas.
                line << Code(branches.Curriculum) << Code(branch) << Code(sub) << "00"
                     << "ไม่ระบุ" << Empty{2} << Bare(branches.Curriculum == 5 && branch == 1 && sub == 1 ? "100.00" : "")
                     << Empty{};
                lines << line.Text();
            }
    return lines;
}

QStringList Type57Lines()
{
    struct Type {
        const char *Code, *Name, *Short, *Activity;
    };
    const std::initializer_list<Type> a = {{"11", "สาระการเรียนรู้พื้นฐาน", "พฐ", "0"},
                                           {"12", "สาระการเรียนรู้เพิ่มเติม", "พต", "0"},
                                           {"13", "กิจกรรมพัฒนาผู้เรียน", "กก", "1"}};
    const std::initializer_list<Type> b = {
        {"11", "สาระการเรียนรู้", "พฐ", "0"}, {"12", "วิชาชีพเฉพาะ", "วช", "0"}, {"13", "กิจกรรมพัฒนาผู้เรียน", "กก", "1"}};
    // A vector, unlike its neighbours, because curriculum 10 takes a part of it by iterator. The
    // order matters for that: rows 60 and 61 must stay last.
    const std::vector<Type> c = {{"11", "วิชาสามัญทั่วไป", "สท", "0"},  {"12", "วิชาสามัญพื้นฐานวิชาชีพ", "พช", "0"},
                                 {"21", "วิชาชีพพื้นฐาน", "ชพ", "0"},   {"22", "วิชาชีพสาขาวิชา", "ชว", "0"},
                                 {"23", "วิชาชีพสาขางาน", "ชง", "0"}, {"24", "โครงการ", "คก", "0"},
                                 {"30", "เลือกเสรี", "ลส", "0"},      {"50", "กิจกรรมเสริมหลักสูตร", "กก", "1"},
                                 {"60", "ฝึกงาน", "ฝง", ""},         {"61", "ชุมนุม", "ชน", ""}};
    const std::initializer_list<Type> d = {{"10", "วิชาพื้นฐาน", "พฐ", "0"},
                                           {"20", "วิชาชีพ", "พต", "0"},
                                           {"30", "วิชาเลือก (เลือกอาชีพ)", "ชล", "0"},
                                           {"40", "เลือกเสรี", "ลส", "0"},
                                           {"50", "กิจกรรมพัฒนาผู้เรียน", "กก", "1"}};
    const std::initializer_list<Type> e = {{"11", "วิชาสามัญทั่วไป", "สท", "0"}, {"12", "วิชาสามัญพื้นฐาน", "พช", "0"},
                                           {"21", "วิชาชีพพื้นฐาน", "ชพ", "0"},  {"22", "วิชาชีพเฉพาะ", "ชฉ", "0"},
                                           {"23", "วิชาชีพเลือก", "ชล", "0"},   {"30", "เลือกเสรี", "ลส", "0"},
                                           {"41", "วิชาทหาร", "ทห", "0"},     {"42", "กิจกรรม", "กก", "1"}};
    QStringList lines;
    for (int curriculum = 1; curriculum <= 15; ++curriculum) {
        std::vector<Type> rows;
        switch (curriculum) {
        case 1:
        case 3:
        case 4:
        case 9: rows = a; break;
        case 5: rows = c; break;
        // The first eight rows, 11 to 50, without 60 and 61.
        case 10: rows.assign(c.begin(), c.begin() + 8); break;
        case 11: rows = d; break;
        case 13: rows = e; break;
        // Curricula 2, 6, 7, 8, 12, 14 and 15.
        default: rows = b;
        }
        for (const Type& type : rows) {
            Line line;
            line << Code(curriculum) << type.Code << type.Name << type.Short << Bare(type.Activity);
            lines << line.Text();
        }
    }
    return lines;
}

} // namespace pelorin::gpa
