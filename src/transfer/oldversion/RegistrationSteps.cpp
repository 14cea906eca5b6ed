/*
 * Copies subjects, results, registration plans, the subjects of plans, and heads of room. Old ids
 * mean nothing in the program's database, so each row that refers to others follows its old ids to
 * the old rows, takes their natural keys, and asks the run for the program's ids of those keys.
 * Subjects and students must be copied before results, subjects and plans before plan details, and
 * students before heads of room. A reference that cannot be followed refuses the row with a line
 * built by OldMissing or NewMissing; an incomplete key is logged as not stored.
 */
#include "platform/base/Quote.h"
#include "platform/data/TableSource.h"
#include "rules/SubjectCode.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/OwnedRows.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {
namespace {

constexpr int Student = 0;

/// Whether the old database has the tables that a step joins; logs the step's table when it has not.
bool HasAll(OldVersionImport& run, const QString& table, std::initializer_list<const char*> joined)
{
    // One missing table is enough to skip the step, and the line names the step's own table even
    // when a joined one is missing.
    bool all = run.Old().Has(table);
    for (const char* each : joined)
        all = all && run.Old().Has(each);
    if (!all)
        run.LogUnreadable(table);
    return all;
}

} // namespace

QString OldMissing(const Record* person, const Value& personId, const Record* subject, const Value& subjectId)
{
    // Call this with at least one null pointer, or the sentence names nothing. A caller that is
    // concerned with one side passes any valid record for the other, as CopyCourseDetails does
    // with its own row.
    QStringList missing;
    if (!person)
        missing << "บุคคลเลขที่ " + Shortened(personId.AsString());
    if (!subject)
        missing << "วิชาเลขที่ " + Shortened(subjectId.AsString());
    return "อ้างถึง" + missing.join(" และ ") + " ที่ไม่มีในฐานข้อมูลเดิม";
}

QString NewMissing(const QString& code, const Value& personId, const Value& subjectCode, const Value& year,
                   const Value& subjectId)
{
    // An id that is not NULL keeps its side out of the sentence, so a caller with no student or no
    // subject to report passes 0 for it.
    QStringList missing;
    if (personId.IsNull())
        missing << "นักเรียนรหัส " + Shortened(code);
    if (subjectId.IsNull())
        missing << QString("วิชา %1 ของปีการศึกษา %2").arg(Shortened(subjectCode.AsString()), Shortened(year.AsString()));
    return "ไม่พบ" + missing.join(" และ ") + " ในฐานข้อมูลของโปรแกรม";
}

/// Reading, thinking and writing, and the desirable characteristics, were rated the other way round before
/// version 11.
void ConvertAssessments(int oldVersion, NamedValues& columns)
{
    if (oldVersion >= 11)
        return;
    // Both ratings turn around within 1 to 3: 1 becomes 4, 2 becomes 3 and 3 becomes 2, while
    // anything else, a 4 included, becomes 0. Since 2 and 3 change places, converting the same
    // columns twice would undo the work.
    for (NamedValue& each : columns)
        if (SameName(each.Name, "AssessLiteratureID") || SameName(each.Name, "AssessQualityID")) {
            const int level = each.Content.AsInt();
            each.Content = level >= 1 && level <= 3 ? 5 - level : 0;
        }
}

namespace {

/// A subject by its curriculum, year and code as a registrar reads the code.
QString SubjectKeyOf(const Record& row)
{
    // The separator keeps neighbouring parts apart: without it curriculum 1 with year 12 and
    // curriculum 11 with year 2 would both begin with 112.
    return row["CurriculumID"].AsString() + QChar(0x1f) + row["AcademicYear"].AsString() + QChar(0x1f) +
           SubjectCodeAsRead(row["SubjectCode"].AsString());
}

} // namespace

void CopySubjects(OldVersionImport& run)
{
    // A subject that the database holds already under its code with other blanks around it is that subject: its row
    // is found by the stored code, which stays as it is.
    std::unordered_map<QString, Value> stored;
    // Where several stored subjects read as the same key, descending ids let the one with the
    // lowest SubjectID be written last and stay in the map.
    for (const Record& row : run.Db().Select("SELECT CurriculumID, AcademicYear, SubjectCode FROM RegMSubject "
                                             "ORDER BY SubjectID DESC"))
        stored[SubjectKeyOf(row)] = row["SubjectCode"];
    run.ForEachRow("RegMSubject", [&](const Record& row) {
        // A subject of no curriculum or no year belongs to none that a screen shows or a result finds.
        const NotStoredLine notStored(QStringLiteral("รหัส%1 จัดเก็บไม่ได้"), row["SubjectCode"].AsString());
        if (row["CurriculumID"].IsNull() || row["AcademicYear"].IsNull())
            return void(run.Log(notStored.Text()));
        // An old subject of the same code with other blanks, copied before, is that one too: the old database tells
        // its rows apart by the code as it stands, the program's row is found by the code stored.
        const auto [same, unseen] = stored.try_emplace(SubjectKeyOf(row), row["SubjectCode"]);
        // The key takes the spelling held in the map, and SubjectCode is left out of the columns
        // so that the old spelling does not overwrite it. The old SubjectID and the code as it
        // stands in the old row are passed beside the row, for telling old rows apart.
        const std::optional<RowCopier::Written> written =
            run.WriteFirstOfKey({.Table = "RegMSubject",
                                 .Key = {{"CurriculumID", row["CurriculumID"]},
                                         {"AcademicYear", row["AcademicYear"]},
                                         {"SubjectCode", same->second}},
                                 .Columns = RowCopier::ByName(row, {"SubjectID", "SchoolID", "SubjectCode"}) +
                                            NamedValues{{"SchoolID", run.SchoolId()}},
                                 .NotStored = notStored},
                                [&] {
                                    return QString("วิชา %1 ของหลักสูตร %2 ปีการศึกษา %3")
                                        .arg(Shortened(row["SubjectCode"].AsString()), row["CurriculumID"].AsString(),
                                             row["AcademicYear"].AsString());
                                },
                                row["SubjectID"], {{"SubjectCode", row["SubjectCode"]}});
        // An entry that this row added stands for a subject the database did not receive. Left in
        // the map, it would give its spelling to a later row of the same key. Entries that were
        // there before the row are kept.
        if (unseen && (!written || written->Result == RowCopier::Outcome::Refused))
            stored.erase(same);
    });
}

void CopyResults(OldVersionImport& run)
{
    if (!HasAll(run, "RegTTranscript", {"RegMSubject", "ComMPerson"}))
        return;
    // The fields that a result is joined and keyed by, found by name once for the rows of each table.
    enum { PersonField, SubjectField, YearField, TermField };
    // The enumerators are positions in this list, so both must keep the same order; the same holds
    // for CurriculumField and CodeField below.
    FieldPlaces fields{"PersonID", "SubjectID", "AcademicYear", "TermID"};
    FieldPlaces personFields{"PersonCode"};
    enum { CurriculumField, CodeField };
    FieldPlaces subjectFields{"CurriculumID", "SubjectCode"};
    // The old person and subject ids stay out of the columns, as the key supplies the program's
    // ids for them.
    RowCopier::Columns byName({"PersonID", "SubjectID"});
    // A result's columns, taken again for each row.
    NamedValues columns;
    run.ForEachRow("RegTTranscript", [&](const Record& row) {
        const Record* person =
            run.OldRow(QStringLiteral("ComMPerson"), QStringLiteral("PersonID"), fields.Of(row, PersonField));
        const Record* subject =
            run.OldRow(QStringLiteral("RegMSubject"), QStringLiteral("SubjectID"), fields.Of(row, SubjectField));
        // Both sides are looked up before the test, so one line can name a missing person and a
        // missing subject together.
        if (!person || !subject) {
            run.Refuse("RegTTranscript",
                       OldMissing(person, fields.Of(row, PersonField), subject, fields.Of(row, SubjectField)));
            return;
        }
        // A person or subject refused as a second one of its key would be found again by that key
        // as the first, and the result would land on the wrong row.
        if (run.OfRefusedTwin("RegTTranscript", "ComMPerson", fields.Of(row, PersonField)) ||
            run.OfRefusedTwin("RegTTranscript", "RegMSubject", fields.Of(row, SubjectField)))
            return;
        // The subject of the result's own year.
        const QString code = personFields.Of(*person, 0).AsString();
        const Value personId = run.PersonId(Student, code);
        const Value& subjectCode = subjectFields.Of(*subject, CodeField);
        const Value& year = fields.Of(row, YearField);
        // The curriculum and code come from the old subject, the year from the result. If the old
        // subject is of year 2550 and the result of 2551, the program's subject of 2551 is sought.
        const Value subjectId = run.SubjectId(subjectFields.Of(*subject, CurriculumField), year, subjectCode);
        if (personId.IsNull() || subjectId.IsNull()) {
            run.Refuse("RegTTranscript", NewMissing(code, personId, subjectCode, year, subjectId));
            return;
        }
        byName.Of(row, columns);
        // This must come after the columns are taken afresh from the row, so that each result is
        // converted exactly once.
        ConvertAssessments(run.OldVersion(), columns);
        RowCopier::Row result{.Table = QStringLiteral("RegTTranscript"),
                              .Key = {{QStringLiteral("PersonID"), personId},
                                      {QStringLiteral("SubjectID"), subjectId},
                                      {QStringLiteral("AcademicYear"), year},
                                      {QStringLiteral("TermID"), fields.Of(row, TermField)}},
                              .Columns = std::move(columns),
                              .NotStored = {QStringLiteral("รหัส%1->%2 จัดเก็บไม่ได้"), code, subjectCode.AsString()}};
        run.Copier().Write(result);
        // The vector moved into the row is taken back so that its storage serves the next row. The
        // rows that return early never moved it away.
        columns = std::move(result.Columns);
    });
}

void CopyCourses(OldVersionImport& run)
{
    run.ForEachRow("RegMCourse", [&](const Record& row) {
        // CourseID is left out of the columns and handed over apart as the old id, which lets
        // later steps ask whether this plan was refused as a second one of its key.
        run.WriteFirstOfKey(
            {.Table = "RegMCourse",
             .Key = {{"AcademicYear", row["AcademicYear"]},
                     {"CurriculumID", row["CurriculumID"]},
                     {"CourseName", row["CourseName"]}},
             .Columns = RowCopier::ByName(row, {"CourseID"}),
             .NotStored = "รหัส" + Shortened(row["CourseName"].AsString()) + " จัดเก็บไม่ได้"},
            [&] {
                return QString("แผนการลงทะเบียน %1 ของหลักสูตร %2 ปีการศึกษา %3")
                    .arg(Shortened(row["CourseName"].AsString()), row["CurriculumID"].AsString(),
                         row["AcademicYear"].AsString());
            },
            row["CourseID"]);
    });
}

void CopyCourseDetails(OldVersionImport& run)
{
    if (!HasAll(run, "RegTCourseDetail", {"RegMSubject", "RegMCourse"}))
        return;
    run.ForEachRow("RegTCourseDetail", [&](const Record& row) {
        const Record* subject = run.OldRow("RegMSubject", "SubjectID", row["SubjectID"]);
        const Record* course = run.OldRow("RegMCourse", "CourseID", row["CourseID"]);
        if (!subject || !course) {
            // When both are missing the line names the subject alone. The row itself stands in for
            // the person, which a plan detail does not have.
            run.Refuse(
                "RegTCourseDetail",
                !subject ? OldMissing(&row, {}, subject, row["SubjectID"])
                         : QString("ไม่มีแผนการลงทะเบียนเลขที่ %1 ในฐานข้อมูลเดิม").arg(Shortened(row["CourseID"].AsString())));
            return;
        }
        if (run.OfRefusedTwin("RegTCourseDetail", "RegMSubject", row["SubjectID"]) ||
            run.OfRefusedTwin("RegTCourseDetail", "RegMCourse", row["CourseID"]))
            return;
        // The subject of the plan's year and curriculum.
        const Value subjectId =
            run.SubjectId((*course)["CurriculumID"], (*course)["AcademicYear"], (*subject)["SubjectCode"]);
        // The subject is tested before the plan: a missing subject refuses the row, while a
        // missing plan further down is logged as not stored.
        if (subjectId.IsNull()) {
            // The 0 is not NULL, so the sentence leaves out the student and names the subject and
            // the plan's year.
            run.Refuse("RegTCourseDetail",
                       NewMissing({}, 0, (*subject)["SubjectCode"], (*course)["AcademicYear"], subjectId));
            return;
        }
        const NotStoredLine notStored(QStringLiteral("รหัส%1->%2 จัดเก็บไม่ได้"), (*course)["CourseName"].AsString(),
                                      (*subject)["SubjectCode"].AsString());
        const Value courseId =
            run.CourseId((*course)["AcademicYear"], (*course)["CurriculumID"], (*course)["CourseName"]);
        // A plan that was not stored leaves its subjects unmatchable.
        if (courseId.IsNull()) {
            run.Log(notStored.Text());
            return;
        }
        run.Copier().Write({.Table = "RegTCourseDetail",
                            .Key = {{"CourseID", courseId}, {"SubjectID", subjectId}},
                            .Columns = RowCopier::ByName(row, {"CourseID", "SubjectID"}),
                            .NotStored = notStored});
    });
}

void CopyHeadRooms(OldVersionImport& run)
{
    if (!HasAll(run, "RegTHeadRoom", {"ComMPerson"}))
        return;
    run.ForEachRow("RegTHeadRoom", [&](const Record& row) {
        const Record* person = run.OldRow("ComMPerson", "PersonID", row["PersonID"]);
        if (!person) {
            // The row stands in for the subject, so the sentence names the person alone.
            run.Refuse("RegTHeadRoom", OldMissing(person, row["PersonID"], &row, {}));
            return;
        }
        if (run.OfRefusedTwin("RegTHeadRoom", "ComMPerson", row["PersonID"]))
            return;
        const QString code = (*person)["PersonCode"].AsString();
        // The head is looked up among the program's students, by code, whatever type the old
        // person had.
        const Value personId = run.PersonId(Student, code);
        if (personId.IsNull()) {
            run.Refuse("RegTHeadRoom", NewMissing(code, personId, {}, {}, 0));
            return;
        }
        // A room in a year is the key, and the person is an ordinary column. A room that already
        // has a row thus gets the new head in it and not a second row.
        NamedValues key;
        for (const char* column : {"AcademicYear", "ClassID", "RoomID"}) {
            // A row without its year, class or room could not be matched again, so it is logged
            // and left out.
            if (row[column].IsNull()) {
                run.Log("รหัส" + Shortened(code) + " จัดเก็บไม่ได้");
                return;
            }
            key.push_back({column, row[column]});
        }
        run.Copier().Write({.Table = "RegTHeadRoom",
                            .Key = key,
                            .Columns = RowCopier::ByName(row, {"PersonID"}) + NamedValues{{"PersonID", personId}},
                            .NotStored = "รหัส" + Shortened(code) + " จัดเก็บไม่ได้"});
    });
}

} // namespace pelorin
