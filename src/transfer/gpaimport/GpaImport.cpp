/*
 * Runs the three steps of the import in order and supplies what they share. Stretch puts a batch
 * of rows into one transaction while NextRow moves the progress through it; Lookup and AddListRow
 * turn names into ids through a cache held for each list table; TargetRow gathers the column
 * values of one row from a source record. The caches are filled from the database once and not
 * refreshed by themselves, so a row added to a list by another way than AddListRow stays unseen.
 */
#include "transfer/gpaimport/GpaImport.h"

#include "core/DataModule.h"
#include "core/Transfer.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableShape.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/Conversions.h"

#include <QDate>

namespace pelorin {

const QString GpaImport::Finished = "การโอนสิ้นสุด";

GpaImport::GpaImport(TransferContext& context, TableSource& gpa, GpaImportState state)
    : ImportRun(context), Gpa_(gpa), State_(state)
{
}

void GpaImport::Run()
{
    TransferProgress& progress = Progress();
    progress.StepCount = TotalSteps;
    progress.Step = 0;
    // Stretch takes "กำลังโอน" out of the status to name its count, so "กำลังโอนแฟ้มผลการเรียน" is
    // counted as "แฟ้มผลการเรียน". A new step's status should begin with the same word.
    const std::pair<const char*, void (GpaImport::*)()> steps[] = {
        {"กำลังโอนแฟ้มประวัตินักเรียน", &GpaImport::ImportStudents},
        {"กำลังโอนแฟ้มผลการเรียน", &GpaImport::ImportResults},
        {"กำลังโอนแฟ้มสถานศึกษา", &GpaImport::ImportSchool},
    };
    for (const auto& [status, step] : steps) {
        progress.SetStatus(status);
        Context_.Pause(1000);
        (this->*step)();
    }
    // Set outright because a stretch of no rows leaves the bar where it was, so the steps alone
    // need not reach the end.
    progress.Step = TotalSteps;
    progress.SetStatus(Finished);
}

void GpaImport::Stretch(int count, int from, int to, const std::function<void()>& work, bool counted)
{
    Span_ = {count, from, to, 0};
    Progress().RecordCount = count;
    Progress().Record = 0;
    if (counted)
        Progress().StartCount(Progress().Status().remove("กำลังโอน"));
    Db().Transaction([&] {
        Copier_->StartBulk();
        work();
        // Flushed inside the transaction, so that rows the copier still holds belong to the same
        // batch as those before them. If work throws, this is not reached.
        Copier_->Flush();
    });
    Progress().EndCount();
}

// Called once for each source row, before the row is handled, including rows that are then passed
// over. With a span from 10 to 30 and 8 rows, the third call sets the step to 10 + int(3 * 20 / 8)
// = 17. Rows beyond the announced count leave the bar at the end of the span.
void GpaImport::NextRow()
{
    // Named by its place in the GPA program's table, which a row passed over before it does not change.
    Progress().RowRead(Span_.Row + 1);
    ++Span_.Row;
    Progress().Record = std::min(Span_.Row, Span_.Count);
    // The bar shows the row being written: row n of N moves it to n / N of its span, cut to a whole step.
    if (Span_.Count > 0)
        Progress().Step =
            Span_.From + int(double(std::min(Span_.Row, Span_.Count)) * (Span_.To - Span_.From) / Span_.Count);
}

// Reads the whole list on the first call and answers later ones from memory, with a null value for
// an unknown name. The cache is keyed by table alone, so a table must always be asked for with the
// same two columns. Names must match exactly, letter case and spaces included.
Value GpaImport::Lookup(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& name)
{
    auto list = Lists_.find(table);
    if (list == Lists_.end()) {
        QHash<QString, Value> ids;
        // Read from the highest id down, so that of two rows of one name the lowest id stays.
        for (const Record& row :
             Db().Select(QString("SELECT %1, %2 FROM %3 ORDER BY %1 DESC").arg(idColumn, nameColumn, table)))
            if (!row[nameColumn].IsNull() && !row[idColumn].IsNull())
                ids.insert(row[nameColumn].AsString(), row[idColumn]);
        // Stored only once the query has been read through, so a failed read leaves no partial
        // list to be taken for the full one.
        list = Lists_.emplace(table, std::move(ids)).first;
    }
    return list->second.value(name);
}

// Meant for a name that Lookup did not find: it does not check for itself, and a name already
// listed would get a second row and its new id in the cache.
Value GpaImport::AddListRow(const QString& table, const QString& idColumn, const QString& nameColumn,
                            const QString& name, const NamedValues& more)
{
    // Called only to fill the cache. Without it, the insert into Lists_ below would create a list
    // holding this one name, and Lookup would take that for the whole table.
    Lookup(table, idColumn, nameColumn, name);
    const Value highest = Db().Scalar(QString("SELECT MAX(%1) FROM %2").arg(idColumn, table));
    const qint64 next = highest.IsNull() ? 1 : highest.AsInt64() + 1;
    try {
        Db().Transaction([&] { Db().Insert(table, NamedValues{{idColumn, next}, {nameColumn, name}} + more); });
    } catch (const DatabaseError&) {
        // A list that is full (its ids end at 255) takes no more: the caller's column keeps what it had, as a name
        // that no row has would.
        return {};
    }
    // Reached only when the database took the row, so a refused name never gets an id in the
    // cache.
    Lists_[table].insert(name, next);
    return next;
}

Value GpaImport::AddCause(const QString& name)
{
    return AddListRow("RegBCause", "CauseID", "CauseName", name, {});
}

Value GpaImport::AddMajor(const QString& name)
{
    return AddListRow("RegBMajor", "MajorID", "MajorName", name, {{"MajorSName", "-"}});
}

// Must run before StudentId is asked, and again once new students are to be found. Reading from
// the highest PersonID down lets the lowest one stay when a code occurs twice: of ids 9 and 4, 4
// is kept.
void GpaImport::ReadStudents()
{
    Students_.clear();
    for (const Record& row :
         Db().Select("SELECT PersonCode, PersonID FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonID DESC"))
        Students_.insert(row["PersonCode"].AsString(), row["PersonID"]);
}

Value GpaImport::StudentId(const QString& code)
{
    return Students_.value(code);
}

NamedValues GpaImport::Stamp() const
{
    return {{"Version", DataModule::VersionStamp()}, {"UserID", State_.UserId}};
}

// Returns the value untouched when the column is unknown, is not text, has no set length, or the
// value is null. Otherwise a text of 60 characters for a column of 50 comes back as its first 50.
Value GpaImport::Fitted(const QString& table, const QString& column, const Value& value, const QString& what)
{
    const ColumnShape* shape = Db().Shape(table).Find(column);
    if (!shape || shape->Type != Value::Kind::Text || shape->Length <= 0 || value.IsNull())
        return value;
    const QString text = value.AsString();
    if (text.size() <= shape->Length)
        return value;
    // Cut as earlier imports cut it, so that the list's row stored cut is found again.
    const QString cut = text.left(shape->Length);
    // Each long text is logged once per column, however many rows carry it. The separator
    // character keeps the column's name and the text from running together in the key.
    if (const QString said = table + u'.' + column + u'\x1f' + text; !SaidCut_.contains(said)) {
        SaidCut_.insert(said);
        Log(QString("%1 %2 ยาวเกิน %3 ตัวอักษร จึงเก็บเพียง \"%4\" ตรวจและแก้ค่านี้หลังโอน")
                .arg(what, Quoted(text), QString::number(shape->Length), cut));
    }
    return cut;
}

// Keeps two cases apart: nothing when the source table lacks the column, and a null value when the
// column is there but empty.
std::optional<Value> Column(const Record& row, QAnyStringView name)
{
    if (!row.Has(name))
        return std::nullopt;
    return row[name];
}

QString Text(const Record& row, QAnyStringView name)
{
    return row.Has(name) ? row[name].AsString() : QString();
}

// Keeps the first row of each key in scan order and skips rows whose key is empty. Later rows of a
// key are only counted, then reported in one line per key after the scan.
QHash<QString, Record> FirstRowsByKey(GpaImport& run, const QString& table,
                                      const std::function<QString(const Record&)>& key,
                                      const std::function<QString(const Record& first, int rows)>& repeated)
{
    QHash<QString, Record> rows;
    QHash<QString, int> counts;
    QStringList repeatedKeys;
    run.Gpa().Scan(table, [&](const Record& row) {
        const QString text = key(row);
        if (text.isEmpty())
            return;
        // Only repeats are counted: of three rows with one key, the second makes the count 1 and
        // lists the key, the third makes it 2, and the report adds the kept row to say 3.
        if (!rows.contains(text))
            rows.insert(text, row);
        else if (counts[text]++ == 0)
            repeatedKeys << text;
    });
    for (const QString& text : repeatedKeys)
        run.Log(repeated(rows[text], counts[text] + 1));
    return rows;
}

std::optional<int> WholeNumberOf(const Value& value)
{
    return WholeNumber(value.AsString().trimmed());
}

TargetRow::TargetRow(GpaImport& import, const Record& source, QString table)
    : Import_(import), Source_(source), Table_(std::move(table))
{
}

// Appends without looking for an earlier value, so setting a column twice leaves both entries in
// the row; Has tells beforehand.
TargetRow& TargetRow::Set(const QString& column, const Value& value)
{
    // The copier fits a text to its column, with a line, or refuses the row for a code too long.
    Values_.push_back({column, value});
    return *this;
}

// Null and blank text count as empty, while a number 0 does not. Besides answering, it records the
// source column in LeftEmpty_, so it should be asked once per column.
bool TargetRow::NotedEmpty(const Value& value, QAnyStringView source)
{
    if (!value.IsNull() && (value.Type() != Value::Kind::Text || !value.AsString().trimmed().isEmpty()))
        return false;
    LeftEmpty_ << source.toString();
    return true;
}

TargetRow& TargetRow::Copy(const QString& column, QAnyStringView source, Empty empty)
{
    // With Empty::Writes the test is cut short: an empty value is written over the old one and is
    // not noted. A column the source lacks sets nothing either way.
    if (const std::optional<Value> value = pelorin::Column(Source_, source))
        if (empty == Empty::Writes || !NotedEmpty(*value, source))
            Set(column, *value);
    return *this;
}

TargetRow& TargetRow::CopyDate(const QString& column, QAnyStringView source)
{
    const std::optional<Value> value = pelorin::Column(Source_, source);
    if (!value || NotedEmpty(*value, source))
        return *this;
    if (value->Type() == Value::Kind::Date)
        return Set(column, *value);
    const QString text = value->AsString().trimmed();
    // A date written out by the GPA program: day/month/year, maybe with a time after it, or the ISO form.
    const QString day = text.section(' ', 0, 0);
    // The time is already cut off, so "2007-06-15 00:00:00" is tried as "2007-06-15". A text that
    // neither form can read leaves the column out of the row.
    if (const QDate iso = QDate::fromString(day, Qt::ISODate); iso.isValid())
        return Set(column, iso);
    if (const std::optional<QDate> date = DayMonthYear(day))
        Set(column, *date);
    return *this;
}

// A name with no id leaves the column out instead of writing null, so an unknown name does not
// wipe what the target row holds.
TargetRow& TargetRow::Lookup(const QString& column, QAnyStringView source, const QString& table,
                             const QString& idColumn, const QString& nameColumn)
{
    if (const std::optional<Value> name = pelorin::Column(Source_, source))
        if (const Value id = Import_.Lookup(table, idColumn, nameColumn, name->AsString()); !id.IsNull())
            Set(column, id);
    return *this;
}

// Returns a new list and leaves the gathered values unstamped, so more columns can still be set
// afterwards.
NamedValues TargetRow::Stamped() const
{
    return Values_ + Import_.Stamp();
}

// Looks at the target columns set so far, not at the columns of the source record.
bool TargetRow::Has(const QString& column) const
{
    return std::ranges::any_of(Values_, [&](const NamedValue& each) { return SameName(each.Name, column); });
}

} // namespace pelorin
