/*
 * Opens the picked Access file, checks that it has the tables and joining columns the import
 * relies on, and hands it to GpaImport::Run. An Error thrown before that hand-over is caught in
 * one place, logged with a note that nothing was copied, and turned into Abort.
 */
#include "transfer/gpaimport/GpaDatabase.h"

#include "core/Transfer.h"
#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/data/DatabaseFile.h"

#include <QDir>

namespace pelorin {
namespace {

/// A table of the GPA program and the columns of it without which the import cannot place its rows.
struct Needed {
    const char* Table;
    std::initializer_list<const char*> Columns;
};

// The order decides which gap is reported: the check stops at the first missing table or column,
// so a message names just one.
const Needed Tables[] = {
    {"STUDENT", {"STUDID13", "SBRANCH_ID", "BRANCH_ID", "COURSE_ID", "STUDENT_CWD", "RESON_OUT", "FINYEAR"}},
    {"SBRANCH", {"SBRANCH_ID", "BRANCH_ID", "COURSE_ID", "NAME"}},
    {"MASTER", {"STUDID13", "YEAR", "YEARS", "TERM", "SUJ_ID", "COURSE_ID"}},
    {"SUBJECT", {"YEARS", "SUJ_ID", "COURSE_ID"}},
    {"SCHOOL", {"DEP_ID"}},
    {"DEPART", {"DEP_ID"}},
};

/// The column names of a table, read from its first row; nothing for a table without rows, which needs none.
std::optional<QStringList> ColumnsOf(TableSource& gpa, const QString& table)
{
    const Record first = gpa.FirstRow(table);
    return first.IsBlank() ? std::nullopt : std::optional(first.Names());
}

} // namespace

const QString CannotOpenGpaDatabase = "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้";

void CheckGpaDatabase(TableSource& gpa, const QString& shown)
{
    // A file lacking either of these two is answered as a wrong file. Lacking another table, such
    // as SUBJECT, it is answered below as an incomplete GPA database.
    if (!gpa.Has("STUDENT") || !gpa.Has("MASTER"))
        throw Error(QString("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรม GPA (ไม่มีตาราง STUDENT และ MASTER) "
                            "ให้เลือกแฟ้มฐานข้อมูลของโปรแกรม GPA (.mde หรือ .mdb)")
                        .arg(shown));
    for (const Needed& needed : Tables) {
        if (!gpa.Has(needed.Table))
            throw Error(QString("ฐานข้อมูลของโปรแกรม GPA ในแฟ้ม %1 ไม่มีตาราง %2 จึงนำเข้าไม่ได้ "
                                "ให้เลือกแฟ้มที่โปรแกรม GPA สร้างไว้ครบถ้วน")
                            .arg(shown, needed.Table));
        const std::optional<QStringList> names = ColumnsOf(gpa, needed.Table);
        if (!names)
            continue;
        // Letter case is ignored, so a column stored as "studid13" satisfies "STUDID13".
        for (const char* column : needed.Columns)
            if (!names->contains(column, Qt::CaseInsensitive))
                throw Error(QString("ตาราง %1 ในแฟ้ม %2 ไม่มีคอลัมน์ %3 จึงนำเข้าไม่ได้ "
                                    "ให้เลือกแฟ้มที่โปรแกรม GPA สร้างไว้ครบถ้วน")
                                .arg(needed.Table, shown, column));
    }
}

void ImportGpaDatabase(TransferContext& context, const QString& path, const GpaImportState& state)
{
    context.Progress.StepCount = GpaImport::TotalSteps;
    const QString shown = QDir::toNativeSeparators(path);
    // Declared outside the try so that the open file outlives the checks and is still there for
    // Run; the pointer closes it on each way out.
    std::unique_ptr<AccessFile> gpa;
    try {
        switch (KindOfPickedFile(path)) {
        case FileKind::Missing: throw Error(QString("ไม่พบแฟ้ม %1 ให้เลือกแฟ้มฐานข้อมูลของโปรแกรม GPA ที่มีอยู่").arg(shown));
        case FileKind::Access: break;
        default:
            throw Error(QString("แฟ้ม %1 ไม่ใช่ฐานข้อมูล Access ให้เลือกแฟ้มฐานข้อมูลของโปรแกรม GPA (.mde หรือ .mdb)").arg(shown));
        }
        try {
            gpa = std::make_unique<AccessFile>(path);
        } catch (const Error& error) {
            // Wrapped apart from the other checks, so that only a failure to open gets the advice
            // on repair and decryption, with the reader's own message on the second line.
            throw Error(
                QString(
                    "อ่านแฟ้ม Access %1 ไม่ได้ แฟ้มอาจเสียหายหรือถูกเข้ารหัสไว้ ให้ซ่อมแฟ้มหรือถอดรหัสด้วยโปรแกรม GPA ก่อน แล้วลองใหม่\n%2")
                    .arg(shown, error.Message()));
        }
        CheckGpaDatabase(*gpa, shown);
        // A damaged file is refused before anything is written.
        gpa->CheckEveryTable();
    } catch (const Error& error) {
        context.Progress.Log(error.Message() + "\nยังไม่ได้คัดลอกข้อมูลใด ๆ ฐานข้อมูลปัจจุบันไม่เปลี่ยนแปลง");
        context.Progress.SetStatus(CannotOpenGpaDatabase);
        throw Abort();
    }
    // Stands outside the try: an error from here on must not be logged as "nothing copied", since
    // rows may already have been written.
    GpaImport(context, *gpa, state).Run();
}

} // namespace pelorin
