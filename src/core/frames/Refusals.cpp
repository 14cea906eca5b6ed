/*
 * Turns a refused database change into Thai sentences that tell the user which record is in the
 * way and what became of the edit. RefusalText chooses between a duplicate, a row still referred
 * to and a missing referred row, and the helper for that case reads the schema and counts rows
 * over the same connection. Tables and columns get their words from two constant lists, and some
 * columns are looked up so that a person or a class is named instead of a number. The queries run
 * inside Tried, so a failed read gives a vaguer sentence rather than a second error in place of
 * the first.
 */
#include "core/frames/Refusals.h"

#include <QRegularExpression>

namespace pelorin {
namespace {

struct Caption {
    const char* Table;
    const char* Name;
};

// As the menus and the screens call them.
const Caption Captions[] = {
    {"ComBBlood", "หมู่เลือด"},
    {"ComBDirectorPost", "ตำแหน่งผู้บริหาร"},
    {"ComBDistrict", "อำเภอ"},
    {"ComBGender", "เพศ"},
    {"ComBLineage", "เชื้อชาติ"},
    {"ComBNation", "สัญชาติ"},
    {"ComBPersonType", "ประเภทบุคคล"},
    {"ComBPrefix", "คำนำหน้า"},
    {"ComBProvince", "จังหวัด"},
    {"ComBReligion", "ศาสนา"},
    {"ComBTambon", "ตำบล"},
    {"PsnBGraduate", "ระดับการศึกษา"},
    {"PsnBKnowledge", "การพัฒนาความรู้"},
    {"PsnBTeacherType", "ประเภทบุคลากร"},
    {"RegBAssess", "ผลการประเมิน"},
    {"RegBCause", "สาเหตุที่ออก"},
    {"RegBClass", "ชั้นเรียน"},
    {"RegBClassOld", "ชั้นเรียนเดิม"},
    {"RegBCripple", "ความพิการ"},
    {"RegBCurriculum", "หลักสูตร"},
    {"RegBDecision", "การตัดสินผ่านช่วงชั้น"},
    {"RegBDispose", "เหตุที่จำหน่าย"},
    {"RegBEntrance", "ประเภทการเข้าศึกษา"},
    {"RegBGrade", "ระดับผลการเรียน"},
    {"RegBMajor", "แผนการเรียน"},
    {"RegBMarry", "สถานภาพบิดา-มารดา"},
    {"RegBOccupation", "อาชีพ"},
    {"RegBRelation", "ความสัมพันธ์กับผู้ปกครอง"},
    {"RegBRoom", "ห้อง"},
    {"RegBScoreGrade", "ระดับคะแนนผลการเรียน"},
    {"RegBStudyGroup", "กลุ่มเรียน"},
    {"RegBSubjectGroup", "สาระการเรียนรู้"},
    {"RegBSubjectSubGroup", "สาระการเรียนรู้ย่อย"},
    {"RegBSubjectType", "ประเภทวิชา"},
    {"RegBTerm", "ภาคเรียน"},
    {"RegBTranspose", "เหตุที่ย้าย"},
    {"SchBAreaType", "กรรมสิทธิ์การถือครอง"},
    {"ComMSchool", "ข้อมูลสถานศึกษา"},
    {"SchTArea", "ที่ดินของสถานศึกษา"},
    {"SchTBuilding", "อาคารของสถานศึกษา"},
    {"SchTReward", "รางวัลของสถานศึกษา"},
    {"SchTRoom", "ห้องพิเศษของสถานศึกษา"},
    {"ComMPerson", "นักเรียนหรืออาจารย์"},
    {"ComMAddress", "ที่อยู่"},
    {"ComMPersonPicture", "รูปถ่าย"},
    {"RegMStudent", "ข้อมูลนักเรียน"},
    {"RegTEducation", "ข้อมูลการศึกษา"},
    {"RegTNameChange", "ประวัติการเปลี่ยนชื่อ"},
    {"RegTClassRoom", "ห้องเรียน"},
    {"RegTHeadRoom", "หัวหน้าห้อง"},
    {"PsnMTeacher", "ข้อมูลอาจารย์"},
    {"PsnTGraduate", "วุฒิการศึกษาของอาจารย์"},
    {"PsnTKnowledge", "การอบรมดูงานของอาจารย์"},
    {"SysMConfig", "การตั้งค่าระบบ"},
    {"SysMParam", "ค่าที่โปรแกรมจำไว้"},
    {"SysMUser", "ผู้ใช้งานระบบ"},
    {"SysTUserPermit", "สิทธิ์การใช้งาน"},
    {"SysBModule", "หน้าจอการใช้งาน"},
    {"SysBPermit", "ระดับสิทธิ์"},
    {"RegMSubject", "รายวิชา"},
    {"RegMCourse", "แผนการลงทะเบียน"},
    {"RegTCourseDetail", "รายวิชาในแผนการลงทะเบียน"},
    {"RegTTeach", "การกำหนดผู้สอน"},
    {"RegTTranscript", "การลงทะเบียนและผลการเรียน"},
    {"RegTPP2Design", "แบบพิมพ์ ปพ.2"},
    {"RegTPP3Design", "แบบพิมพ์ ปพ.3"},
    {"CrdMCardDesign", "แบบบัตร"},
    {"CrdTCardDesignDetail", "รายการในแบบบัตร"},
    {"FinBReceiveType", "ประเภทการรับเงิน"},
};

struct ColumnCaption {
    // Compared through SameName, and the first entry that matches is used.
    const char* Column;
    /// Followed by the value; or, with Lookup, the text the lookup reads for the value in its place.
    const char* Name;
    /// Reads the words for :Value; when it finds none, Name and the value are said instead.
    const char* Lookup = nullptr;
};

// The lookup texts carry their own leading word, so Name is not put before them. Joining with NULL
// in SQL makes the whole text NULL, so the person's names and the subject's name go through
// COALESCE: without it a person with no last name would lose the code as well.
const ColumnCaption ColumnCaptions[] = {
    {"PersonID", "เลขที่บุคคล",
     "SELECT 'รหัส ' || PersonCode || ' ' || COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '') FROM ComMPerson "
     "WHERE PersonID = :Value"},
    {"SubjectID", "เลขที่วิชา",
     "SELECT 'วิชา ' || SubjectCode || ' ' || COALESCE(SubjectName, '') FROM RegMSubject WHERE SubjectID = :Value"},
    {"ClassID", "ชั้น", "SELECT 'ชั้น ' || ClassName FROM RegBClass WHERE ClassID = :Value"},
    {"CurriculumID", "หลักสูตร", "SELECT 'หลักสูตร' || CurriculumName FROM RegBCurriculum WHERE CurriculumID = :Value"},
    {"CourseID", "แผน", "SELECT 'แผน ' || CourseName FROM RegMCourse WHERE CourseID = :Value"},
    {"ModuleID", "หน้าจอ", "SELECT 'หน้าจอ ' || ModuleName FROM SysBModule WHERE ModuleID = :Value"},
    {"UserID", "ผู้ใช้", "SELECT 'ผู้ใช้ ' || UserLogin FROM SysMUser WHERE UserID = :Value"},
    {"AcademicYear", "ปีการศึกษา"},
    {"TermID", "ภาคเรียน"},
    {"RoomID", "ห้อง"},
    {"StudyGroupID", "กลุ่มเรียน"},
    {"PersonCode", "รหัส"},
    {"UserLogin", "ล็อกอิน"},
    {"SchoolID", "สถานศึกษา"},
};

/// The registrar's name of a row of `table`: a person is a student or a teacher.
QString RowCaption(const QString& table, const Record& row)
{
    // PersonTypeID 0 gives "นักเรียน" and any other number "อาจารย์". A row without the column, or
    // with NULL in it, falls back to the table's caption, which covers both.
    if (SameName(table, "ComMPerson") && row.Has("PersonTypeID") && !row["PersonTypeID"].IsNull())
        return row["PersonTypeID"].AsInt() == 0 ? "นักเรียน" : "อาจารย์";
    return TableCaption(table);
}

/// Runs a query of the catalogue or of a lookup; what fails to be read is left out of the message, which still
/// has the engine's own text.
template <typename Read>
auto Tried(Read read) -> decltype(read())
{
    // Only Error is caught; any other exception goes on to the caller. The empty result has the
    // type that the read returns, an empty list or a default Value, so callers need no separate
    // failure path.
    try {
        return read();
    } catch (const Error&) {
        return {};
    }
}

/// "ปีการศึกษา 2567", "รหัส 500 สมชาย ใจดี", or the column and the value when the column has no words.
QString Describe(Connection& db, const QString& column, const Value& value)
{
    // NULL gives an empty text, which DescribeRow leaves out.
    if (value.IsNull())
        return {};
    const auto found =
        std::ranges::find_if(ColumnCaptions, [&](const auto& each) { return SameName(each.Column, column); });
    if (found == std::end(ColumnCaptions))
        return column + " " + value.AsString();
    if (found->Lookup) {
        const QString words = Tried([&] { return db.Scalar(found->Lookup, {{"Value", value}}).AsString(); });
        // A person with code 500, no first name and the last name ใจดี is read with two spaces
        // after 500; simplified() closes the gap. A blank text counts as not found.
        if (!words.trimmed().isEmpty())
            return words.simplified();
    }
    // Reached by columns without a lookup and by lookups that gave no words: ClassID 7 with no
    // such class reads "ชั้น 7".
    return QString(found->Name) + " " + value.AsString();
}

/// The words for the values of `columns` in `row`; a person's type is in the row's caption already.
QString DescribeRow(Connection& db, const QStringList& columns, const Record& row)
{
    QStringList words;
    // A row may hold only some of the columns; the others are passed over. AcademicYear 2567 and
    // TermID 1 read "ปีการศึกษา 2567 ภาคเรียน 1", in the order of the columns given.
    for (const QString& column : columns)
        if (row.Has(column) && !SameName(column, "PersonTypeID"))
            if (const QString described = Describe(db, column, row[column]); !described.isEmpty())
                words << described;
    return words.join(" ");
}

// Empty when the table's shape cannot be read; StillReferring then speaks of the row without its
// key.
QStringList KeyColumns(Connection& db, const QString& table)
{
    return Tried([&] { return db.Shape(table).PrimaryKey; });
}

/// The columns of the unique rule that the engine names: SQLite lists them ("UNIQUE constraint failed: T.A, T.B")
/// or names the index ("... failed: index 'T_B'"), whose definition holds them; PostgreSQL shows them in its detail
/// ("Key (a, lower((b)::text))=(...) already exists"). The words there that are columns of the table count.
QStringList DuplicateColumns(Connection& db, const DataSetError& refused)
{
    const QString text = refused.Message();
    QString rule;
    if (db.Provider() == Engine::SQLite) {
        // Looked for first, because a message that names an index has no column names after
        // "constraint failed:".
        static const QRegularExpression index(R"(index '(\w+)')");
        const QString name = index.match(text).captured(1);
        // "UNIQUE constraint failed: T.A, T.B" leaves the words T, A, T and B; T is no column of
        // the table, so A and B remain. Only the first line is kept, so that later lines of the
        // message add no words.
        rule = name.isEmpty()
                   ? text.section("constraint failed:", 1).section('\n', 0, 0)
                   : Tried([&] {
                         return db.Scalar("SELECT sql FROM sqlite_master WHERE name = :Name", {{"Name", name}});
                     }).AsString();
    } else {
        // The greedy match runs to the last ")=(", so brackets inside an expression stay in the
        // capture. "Key (a, lower((b)::text))=(" gives "a, lower((b)::text)", of which a and b
        // remain once the words are compared with the columns.
        static const QRegularExpression key(R"(Key \((.*)\)=\()");
        rule = key.match(text).captured(1);
    }
    // Each word once, in the order of the rule.
    static const QRegularExpression word(R"(\w+)");
    const std::vector<ColumnShape> columns = Tried([&] { return db.Shape(refused.Table()).Columns; });
    QStringList found;
    for (auto each = word.globalMatch(rule); each.hasNext();) {
        const QString name = each.next().captured();
        // The column's own spelling is stored, not the message's, so the check for repeats holds
        // when the same column is written in different ways.
        const auto column = std::ranges::find_if(columns, [&](const auto& c) { return SameName(c.Name, name); });
        if (column != columns.end() && !found.contains(column->Name))
            found << column->Name;
    }
    return found;
}

QString Duplicate(Connection& db, const DataSetError& refused)
{
    const QString what = RowCaption(refused.Table(), refused.Row());
    const QString row = DescribeRow(db, DuplicateColumns(db, refused), refused.Row());
    // Empty when no column of the rule was recognised or its values are all NULL; the sentence
    // then names only the kind of record.
    if (row.isEmpty())
        return QString("บันทึกไม่ได้ เพราะมี%1ที่ซ้ำกับข้อมูลนี้อยู่แล้ว").arg(what);
    // Both texts go in by one arg() call, so a "%1" or "%2" inside a stored value is not taken for
    // a place to fill.
    return QString("บันทึกไม่ได้ เพราะมี%1 %2 อยู่แล้ว").arg(what, row);
}

/// The records that still refer to a row being deleted: "การลงทะเบียนและผลการเรียน 12 รายการ".
QString StillReferring(Connection& db, const DataSetError& refused)
{
    const QString what = RowCaption(refused.Table(), refused.Row());
    const QString row = DescribeRow(db, KeyColumns(db, refused.Table()), refused.Row());
    QStringList referring;
    for (const Reference& reference : Tried([&] { return ReadReferences(db, refused.Table()); })) {
        // Here the refused table is the one referred to; Missing reads the same list from the
        // other end. References with Follows set are left out.
        if (reference.Follows || !SameName(reference.Referred, refused.Table()) ||
            !refused.Row().Has(reference.ReferredColumn))
            continue;
        const int count =
            Tried([&] {
                // Table and column names cannot be bound as parameters, so they are written into
                // the query; the value is bound.
                return db.Scalar(
                    QString("SELECT COUNT(*) FROM %1 WHERE %2 = :Value").arg(reference.Table, reference.Column),
                    {{"Value", refused.Row()[reference.ReferredColumn]}});
            }).AsInt();
        // Each reference adds its own entry, so a table that refers through two columns is named
        // twice, with a count for each.
        if (count > 0)
            referring << QString("%1 %2 รายการ").arg(TableCaption(reference.Table)).arg(count);
    }
    const QString subject = row.isEmpty() ? what + "นี้" : what + " " + row + " ";
    // The engine has refused the delete even when no count shows why, so the sentence still says
    // that other data refers to the row.
    if (referring.isEmpty())
        return QString("ลบ%1ไม่ได้ เพราะยังมีข้อมูลอื่นอ้างถึงอยู่").arg(subject);
    return QString("ลบ%1ไม่ได้ เพราะยังมี%2 ที่อ้างถึงอยู่ ต้องลบหรือย้ายรายการเหล่านั้นก่อน").arg(subject, referring.join(" และ "));
}

/// The records that a row being posted refers to and that are not there.
QString Missing(Connection& db, const DataSetError& refused)
{
    QStringList missing;
    for (const Reference& reference : Tried([&] { return ReadReferences(db, refused.Table()); })) {
        if (!SameName(reference.Table, refused.Table()) || !refused.Row().Has(reference.Column))
            continue;
        const Value value = refused.Row()[reference.Column];
        // A NULL refers to nothing, so it cannot be the cause.
        if (value.IsNull())
            continue;
        const Value count = Tried([&] {
            return db.Scalar(
                QString("SELECT COUNT(*) FROM %1 WHERE %2 = :Value").arg(reference.Referred, reference.ReferredColumn),
                {{"Value", value}});
        });
        // For ClassID 7 with no such class this adds "ชั้นเรียน (ชั้น 7)": the caption of the
        // table referred to, then the value as the referring column describes it.
        if (count == Value(0))
            missing << QString("%1 (%2)").arg(TableCaption(reference.Referred), Describe(db, reference.Column, value));
    }
    // Nothing was found missing, so the sentence gives both possible causes: changing a key that
    // other rows refer to is refused as well.
    if (missing.isEmpty())
        return QString("บันทึก%1ไม่ได้ เพราะข้อมูลนี้อ้างถึงข้อมูลที่ไม่มีอยู่ หรือมีข้อมูลอื่นอ้างถึงข้อมูลเดิมอยู่")
            .arg(RowCaption(refused.Table(), refused.Row()));
    return QString("บันทึก%1ไม่ได้ เพราะไม่พบ%2 ที่ข้อมูลนี้อ้างถึง อาจถูกลบไปแล้ว")
        .arg(RowCaption(refused.Table(), refused.Row()), missing.join(" และ "));
}

} // namespace

// A table that is not in the list is shown by its own name, so the result is empty only for an
// empty name.
QString TableCaption(const QString& table)
{
    const auto found = std::ranges::find_if(Captions, [&](const Caption& each) { return SameName(each.Table, table); });
    return found == std::end(Captions) ? table : QString(found->Name);
}

QString RowText(Connection& db, const QString& table, const Record& key)
{
    // The key's own column names choose what is described: a SysMUser key whose UserID belongs to
    // the login admin reads "ผู้ใช้งานระบบ ผู้ใช้ admin".
    const QString row = DescribeRow(db, key.Names(), key);
    return row.isEmpty() ? RowCaption(table, key) : RowCaption(table, key) + " " + row;
}

QString RefusalText(Connection& db, const DataSetError& refused)
{
    const bool deleting = refused.What() == DataSetError::Change::Delete;
    const DatabaseError::Refusal kind = refused.Kind();
    QStringList lines;
    // The helpers need a known kind, a table name and an open connection; lacking one of these, no
    // cause is given.
    if (kind != DatabaseError::Refusal::Other && !refused.Table().isEmpty() && db.IsOpen()) {
        // Duplicate is tested before the direction of the change; the remaining kinds are
        // explained as references, by whether the row was being deleted or posted.
        if (kind == DatabaseError::Refusal::Duplicate)
            lines << Duplicate(db, refused);
        else
            lines << (deleting ? StillReferring(db, refused) : Missing(db, refused));
    }
    // An undone record gets its sentence even when no cause was found. Otherwise the closing line
    // only follows a cause, so the result can be empty and the caller must allow for that.
    if (refused.IsRecordUndone())
        lines << "ไม่ได้บันทึกส่วนใดของระเบียนนี้ ข้อมูลที่แก้ไขในทุกหน้ายังอยู่บนหน้าจอ แก้ไขแล้วบันทึกอีกครั้ง หรือยกเลิกการแก้ไข";
    else if (!lines.isEmpty())
        lines << (deleting ? "ยังไม่ได้ลบข้อมูลใด" : "ข้อมูลนี้ยังไม่ถูกบันทึก และยังอยู่บนหน้าจอให้แก้ไขแล้วบันทึกอีกครั้ง");
    return lines.join("\n");
}

} // namespace pelorin
