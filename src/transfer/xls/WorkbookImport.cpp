/*
 * Loads a school's filled-in workbook into the database. Run reads the sheet, marks the rows to be
 * left out, then gives the steps of the workbook's kind to RunSteps, which calls plain functions
 * and passes them the run itself. ForEachRow serves those functions with a transaction, progress
 * counts and a walk over the records, and the lookups answer from maps held in memory for one
 * step. Sheet_ and Unread_ must both be filled before a step starts, because ForEachRow indexes
 * them by the same record number.
 */
#include "transfer/xls/WorkbookImport.h"

#include "core/DataModule.h"
#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/RepeatedRows.h"

#include <QFileInfo>
#include <set>

namespace pelorin {

const QString WorkbookImport::Finished = "การโอนสิ้นสุด";
const QString WorkbookImport::Unreadable = "อ่านแฟ้ม Excel ไม่ได้ ดูสาเหตุในรายการข้อผิดพลาด";

// The version is read once here, so the stamp stays the same through all the steps of a run.
WorkbookImport::WorkbookImport(TransferContext& context, WorkbookJob job)
    : ImportRun(context), Job_(std::move(job)), Stamp_(DataModule::VersionStamp())
{
}

NamedValues WorkbookImport::Stamp() const
{
    return {{"Version", Stamp_}, {"UserID", Job_.UserID}};
}

void WorkbookImport::Run()
{
    TransferProgress& progress = Context_.Progress;
    progress.StepCount = 100;
    progress.SetStatus("กำลังอ่านแฟ้ม " + QFileInfo(Job_.Path).fileName());
    try {
        // Sheet_ is assigned only when the read succeeds. After an Error it keeps its initial
        // state, and that is what Rows() and FirstRow() then report.
        Sheet_ = ReadImportSheet(Job_.Path, Job_.Kind);
    } catch (const Error& error) {
        // Said in the log and the status; nothing has been written.
        progress.SetStatus(Unreadable);
        Log(error.Message());
        throw Abort();
    }
    for (const QString& note : Sheet_.Notes)
        Log(note);
    // Done once, ahead of the steps: a student workbook is walked by five of them, and a bad row
    // would otherwise be logged by each.
    MarkUnread();
    progress.Step = 0;
    switch (Job_.Kind) {
    case WorkbookKind::Transcript: RunSteps({{"กำลังโอนแฟ้มผลการเรียน", 0, ImportTranscripts}}); break;
    case WorkbookKind::ONet: RunSteps({{"กำลังโอนแฟ้มผล O-NET", 0, ImportONet}}); break;
    case WorkbookKind::BNet: RunSteps({{"กำลังโอนแฟ้มผล B-NET", 0, ImportBNet}}); break;
    case WorkbookKind::Student:
        // Persons are written first, so that a lookup in a later step can find people whom this
        // same workbook adds.
        RunSteps({{"กำลังโอนแฟ้มประวัติ", 0, ImportPersons},
                  {"กำลังโอนแฟ้มที่อยู่", 2, ImportAddresses},
                  {"กำลังโอนแฟ้มการศึกษา", 3, ImportEducation},
                  {"กำลังโอนแฟ้มห้องเรียน", 4, ImportClassRooms},
                  {"กำลังโอนแฟ้มรายละเอียดนักเรียน", 5, ImportFamilies}});
        break;
    case WorkbookKind::Teacher:
        RunSteps({{"กำลังโอนแฟ้มประวัติ", 0, ImportPersons}, {"กำลังโอนแฟ้มที่อยู่", 2, ImportAddresses}});
        break;
    }
    progress.Step = 100;
    progress.SetStatus(Finished);
}

void WorkbookImport::RunSteps(std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        Context_.Progress.Step = step.Mark;
        Context_.Progress.SetStatus(step.Status);
        Context_.Pause(1000);
        // Maps loaded in one step would lack what that step went on to write, so they are dropped
        // here and reloaded on first use. Within a step, a person added after the map was loaded
        // is still not found.
        PersonIds_.clear();
        StudentsByPid_.reset();
        Curricula_.clear();
        step.Routine(*this);
    }
}

void WorkbookImport::ForEachRow(int from, int share, const std::function<void(const QStringList&)>& row,
                                std::optional<RowCopier::Outcomes> bulk)
{
    TransferProgress& progress = Context_.Progress;
    Log(progress.Status());
    // The records stand below the titles and one empty row, as the screen's grid shows them.
    const SheetRows& rows = Sheet_.Rows;
    // Eight records give 10 here and a RecordCount of 9. A sheet without records gives 2, so the
    // divisions below have no zero divisor.
    const int gridRows = int(rows.size()) + 2;
    progress.RecordCount = gridRows - 1;
    progress.Record = 1;
    // The loop's formula for grid row 1: (1 * 100 + 100) / gridRows.
    progress.Step = from + (200 / gridRows) / share;
    progress.StartCount("แฟ้ม " + QFileInfo(Job_.Path).fileName());
    Db().Transaction([&] {
        if (bulk)
            Copier_->StartBulk(*bulk);
        // One iterator moves along with the records, which needs TitleRows to be ascending and
        // without duplicates: an entry behind At_ would stop later title rows from being
        // recognised.
        auto title = Sheet_.TitleRows.begin();
        // At_ is a member because SheetRow() reads it while `row` runs, so ForEachRow must not be
        // called from inside `row`.
        for (At_ = 0; At_ < int(rows.size()); ++At_) {
            const int gridRow = At_ + 2;
            progress.Record = gridRow;
            // With eight records the last is grid row 9: (900 + 100) / 10 is 100, and a share of 5
            // puts the bar 20 above `from`. Both divisions drop the remainder.
            progress.Step = from + ((gridRow * 100 + 100) / gridRows) / share;
            if (title != Sheet_.TitleRows.end() && *title == At_) {
                ++title;
                continue;
            }
            // Counted by its row in the sheet, as the registrar finds it there. A row that no step reads was named
            // as the sheet was read: it is counted not stored, without a line of each step.
            progress.RowRead(SheetRow());
            if (Unread_[size_t(At_)])
                progress.LeftOut();
            else
                row(rows[size_t(At_)]);
        }
        // Inside the transaction, so that rows the copier still holds belong to the same unit of
        // work as the rest.
        Copier_->Flush();
    });
    progress.EndCount();
}

namespace {

/// What finds the record of a row of the kind's sheet, and how the log names it; an empty key finds none.
std::pair<QString, QString> KeyOf(WorkbookKind kind, const QStringList& row)
{
    switch (kind) {
    case WorkbookKind::Student:
    case WorkbookKind::Teacher: return {row[0], "รหัส " + row[0]};
    case WorkbookKind::ONet:
    // An id that CitizenIdOf does not accept is compared by its trimmed text, so repeats are
    // recognised among such ids too.
    case WorkbookKind::BNet: return {CitizenIdOf(row[0]).value_or(row[0].trimmed()), "เลขประจำตัวประชาชน " + row[0]};
    case WorkbookKind::Transcript:
        // Without a person code the row gets no key, even if year, term and subject are filled in.
        if (row[10].trimmed().isEmpty())
            return {};
        // The separator keeps neighbouring cells apart: "1" and "23" would otherwise join to the
        // same text as "12" and "3".
        return {QStringList{row[10].trimmed(), row[0].trimmed(), row[1].trimmed(), row[2].trimmed()}.join(u'\x1f'),
                QString("รหัส %1 วิชา %2 ปีการศึกษา %3 ภาคเรียน %4").arg(row[10], row[2], row[0], row[1])};
    }
    return {};
}

} // namespace

void WorkbookImport::MarkUnread()
{
    const SheetRows& rows = Sheet_.Rows;
    // Title rows keep false, which has no effect because ForEachRow passes over them before it
    // looks here.
    Unread_.assign(rows.size(), false);
    const std::set<int> titles(Sheet_.TitleRows.begin(), Sheet_.TitleRows.end());
    std::optional<std::set<QString>> teachers;
    RepeatedRows repeated;
    for (int at = 0; at < int(rows.size()); ++at) {
        if (titles.contains(at))
            continue;
        const QStringList& row = rows[size_t(at)];
        // A student's code is a number, as the school-MIS file's is: a teacher's code (T001) is no new student.
        if (Job_.Kind == WorkbookKind::Student && !row[0].isEmpty() && !CodeNumber(row[0])) {
            // The teachers' codes are read at the first bad code, so a sheet without one costs no
            // query. They serve the wording of the log line; the row is left out either way.
            if (!teachers) {
                teachers.emplace();
                Db().Scan("SELECT PersonCode FROM ComMPerson WHERE PersonTypeID = 1", {},
                          [&](const Record& teacher) { teachers->insert(teacher["PersonCode"].AsString()); });
            }
            Unread_[size_t(at)] = true;
            Log(QString("แถว %1 รหัส %2 ไม่ใช่รหัสนักเรียนที่เป็นตัวเลข%3 จึงข้ามแถวนี้: แก้รหัสในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                    .arg(Sheet_.FirstRow + at)
                    .arg(row[0], teachers->contains(row[0]) ? u" (เป็นรหัสของอาจารย์)"_qs : QString()));
            // The row is not offered to `repeated`, so a bad code that stands twice is logged as a
            // bad code on both rows and not as a repeat as well.
            continue;
        }
        const auto [key, named] = KeyOf(Job_.Kind, row);
        repeated.Add(Sheet_.FirstRow + at, key, named);
    }
    // Add was given sheet row numbers, so they are turned back into indexes: with FirstRow 2,
    // sheet row 5 is record 3.
    for (const int row : repeated.Later())
        Unread_[size_t(row - Sheet_.FirstRow)] = true;
    for (const QString& line : repeated.Lines(QFileInfo(Job_.Path).fileName(), u"แถว %1"_qs, u"ถ่ายโอน"_qs))
        Log(line);
}

std::optional<qint64> WorkbookImport::PersonId(int personType, const QString& code)
{
    auto found = PersonIds_.find(personType);
    // A type without persons is stored as an empty map, so it is not queried again in this step.
    if (found == PersonIds_.end()) {
        std::map<QString, qint64> ids;
        for (const Record& row :
             Db().Select("SELECT PersonCode, PersonID FROM ComMPerson WHERE PersonTypeID = :Type ORDER BY PersonID",
                         {{"Type", personType}}))
            ids.emplace(row["PersonCode"].AsString(), row["PersonID"].AsInt64());
        found = PersonIds_.emplace(personType, std::move(ids)).first;
    }
    const auto id = found->second.find(code);
    return id == found->second.end() ? std::nullopt : std::optional(id->second);
}

std::optional<qint64> WorkbookImport::StudentByPid(const QString& pid)
{
    if (!StudentsByPid_) {
        QHash<QString, qint64>& ids = StudentsByPid_.emplace();
        Db().Scan("SELECT PID, PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PID IS NOT NULL ORDER BY PersonID",
                  {}, [&](const Record& row) {
                      // insert would replace an earlier entry, so the check is what lets the
                      // lowest PersonID win.
                      if (!ids.contains(row["PID"].AsString()))
                          ids.insert(row["PID"].AsString(), row["PersonID"].AsInt64());
                  });
    }
    const auto id = StudentsByPid_->constFind(pid);
    return id == StudentsByPid_->constEnd() ? std::nullopt : std::optional(*id);
}

std::optional<int> WorkbookImport::CurriculumInYear(qint64 personId, int year)
{
    auto found = Curricula_.find(year);
    if (found == Curricula_.end()) {
        QHash<qint64, std::optional<int>> curricula;
        // A student has one class room a year.
        Db().Scan("SELECT r.PersonID, c.CurriculumID FROM RegTClassRoom r INNER JOIN RegBClass c ON c.ClassID = "
                  "r.ClassID WHERE r.AcademicYear = :Year",
                  {{"Year", year}}, [&](const Record& row) {
                      const Value& curriculum = row["CurriculumID"];
                      curricula.insert(row["PersonID"].AsInt64(),
                                       curriculum.IsNull() ? std::nullopt : std::optional(curriculum.AsInt()));
                  });
        found = Curricula_.emplace(year, std::move(curricula)).first;
    }
    // A student missing from the hash yields a default value, which is nothing; a class whose
    // CurriculumID is null gives the same answer.
    return found->second.value(personId);
}

// Table, columns and key names become part of the SQL text and must be the program's own
// identifiers; the key's values are bound. The key needs at least one entry, and a null value in
// it matches no row, since SQL's = is not true for null.
Record WorkbookImport::Stored(const QString& table, const NamedValues& key, const QStringList& columns)
{
    QStringList terms;
    for (const NamedValue& each : key)
        terms << QString("%1 = :%1").arg(each.Name);
    return Db().First(QString("SELECT %1 FROM %2 WHERE %3").arg(columns.join(", "), table, terms.join(" AND ")), key);
}

} // namespace pelorin
