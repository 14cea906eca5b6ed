/*
 * Loads, grades and saves the scores of one teaching group through two data sets: QueryTeach holds
 * the group's set-up row and QueryTranscript its students' rows. Open reads the scales, rights and
 * defaults that each later Load relies on. Arrange turns the set-up row into Setup_ and Columns_,
 * and the calculated fields of the students' rows grade from Setup_, so it must run whenever the
 * set-up changes. The BeforePost handlers complete and stamp rows on their way to the database,
 * also when Transfer and Paste do the posting.
 */
#include "assessment/ScoreGroup.h"

#include "core/DataModule.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/SubjectSearch.h"
#include "rules/SubjectCode.h"

namespace pelorin {
namespace {

// The table name is needed where a statement joins tables that share these column names. The
// placeholders stay the same either way, so GroupParameters fits both forms.
QString GroupWhere(bool byGroup, const QString& table = {})
{
    const QString prefix = table.isEmpty() ? QString() : table + ".";
    return byGroup ? prefix + "StudyGroupID = :StudyGroupID"
                   : prefix + "ClassID = :ClassID AND " + prefix + "RoomID = :RoomID";
}

// Supplies the values for both forms of GroupWhere, so a statement is always given some that it
// does not name.
NamedValues GroupParameters(const ScoreChoice& choice)
{
    return {{"AcademicYear", choice.Year},         {"TermID", choice.TermID},   {"SubjectID", choice.SubjectID},
            {"StudyGroupID", choice.StudyGroupID}, {"ClassID", choice.ClassID}, {"RoomID", choice.RoomID}};
}

} // namespace

ScoreGroup::ScoreGroup() : QueryTeach(Dm().Db(), "QueryTeach"), QueryTranscript(Dm().Db(), "QueryTranscript")
{
    QueryTeach.SetUpdateTable("RegTTeach");
    QueryTeach.BeforePost += [this](DataSet& data) { TeachBeforePost(data); };
    // A posted set-up may have changed counts, scale or full scores, so the columns and grades are
    // worked out afresh.
    QueryTeach.AfterPost += [this](DataSet&) { Arrange(); };
    QueryTranscript.SetUpdateTable("RegTTranscript");
    // The rows come from a join, but only RegTTranscript is updated; these four fields find the
    // row there.
    QueryTranscript.SetKeyFields({"PersonID", "SubjectID", "AcademicYear", "TermID"});
    QueryTranscript.BeforePost += [this](DataSet& data) { TranscriptBeforePost(data); };
    // Each row is graded when it is read, from the set-up held in memory: typing a score asks nothing of the
    // database until the row is posted.
    const auto sums = [this](auto pick) {
        // Setup_ is read at the time of grading, not when the field is registered, so a new set-up
        // takes effect without registering again. The lambda keeps `this`, so the object must stay
        // where it is.
        return [this, pick](const Record& row) { return Value(pick(GradeStudent(row, Setup_))); };
    };
    QueryTranscript.AddCalculated("SumSB", sums([](const StudentResult& r) { return r.Sums.Sections.Before; }));
    QueryTranscript.AddCalculated("SumSM", sums([](const StudentResult& r) { return r.Sums.Sections.Middle; }));
    QueryTranscript.AddCalculated("SumSA", sums([](const StudentResult& r) { return r.Sums.Sections.After; }));
    QueryTranscript.AddCalculated("SumSF", sums([](const StudentResult& r) { return r.Sums.Sections.Final; }));
    QueryTranscript.AddCalculated("SumSR", sums([](const StudentResult& r) { return Value(r.Sums.Remedial); }));
    QueryTranscript.AddCalculated("SumST", sums([](const StudentResult& r) { return r.Sums.Total; }));
    QueryTranscript.AddCalculated("CGradeID", sums([](const StudentResult& r) { return r.Grade; }));
    QueryTranscript.AddCalculated("LGradeID", sums([](const StudentResult& r) { return r.Reading; }));
    QueryTranscript.AddCalculated("QGradeID", sums([](const StudentResult& r) { return r.Quality; }));
}

void ScoreGroup::Open()
{
    // Every scale, so that a set-up naming a retired one is still graded by it.
    Scales_ = ReadScoreGradeScales(Dm().Db().Select("SELECT * FROM RegBScoreGrade ORDER BY ScoreGradeID"));
    const Records config = Dm().Db().Select("SELECT * FROM SysMConfig");
    const Record settings = config.empty() ? Record() : config.front();
    // Without a configuration row teachers get no right to transfer.
    Rights.TeachersTransfer = !settings.IsBlank() && settings["GradeUploadStatus"].AsInt() == 1;
    // The school's rule for the characteristics, read when the screen opens: exactly "Mode" or the criterion.
    QualityByMode_ = Dm().GetParam(3, 2) == "Mode";
    // New set-up rows start from the school's own division of scores; without a configuration row
    // no default is set.
    for (const char* field : {"Before", "Middle", "After", "Final", "RepairStatus"})
        if (!settings.IsBlank())
            QueryTeach.SetDefault(field, settings[field]);
    // Holds until a group is chosen; Load then decides by that choice.
    SetEditable(Rights.MayChangeAny());
}

void ScoreGroup::SetEditable(bool editable)
{
    Editable_ = editable;
    QueryTeach.SetReadOnly(!editable);
    QueryTranscript.SetReadOnly(!editable);
}

// Setup_ is rebuilt from an empty record so that no counts of the previous group linger. Columns_
// follows at the next Arrange, which Load runs on each of its paths.
void ScoreGroup::Close()
{
    QueryTranscript.Close();
    QueryTeach.Close();
    Setup_ = ReadScoreSetup({}, SubjectTypeID_, Scales_, false);
}

Records ScoreGroup::FindSubject(int year, const Value& curriculumID, const NamedValue& by) const
{
    // A teacher at his own level finds only the subjects that he teaches, whether typed or searched for.
    // A code is read without the blanks around it, the stored one as the one typed.
    const bool byCode = SameName(by.Name, "SubjectCode");
    // The name in `by` becomes part of the statement, so it must be a column of RegMSubject; its
    // content is passed as a parameter.
    QString sql = "SELECT SubjectID, SubjectCode, SubjectName, SubjectTypeID FROM RegMSubject "
                  "WHERE AcademicYear = :AcademicYear AND CurriculumID = :CurriculumID AND " +
                  (byCode ? "TRIM(" + by.Name + ")" : by.Name) + " = :" + by.Name;
    NamedValues parameters{{"AcademicYear", year},
                           {"CurriculumID", curriculumID},
                           byCode ? NamedValue{by.Name, SubjectCodeAsRead(by.Content.AsString())} : by};
    // The same teacher is bound under three names, so that he is found in whichever of a subject's
    // teacher places he stands.
    if (const std::optional<int> teacher = Rights.Teacher()) {
        sql += QString(" AND ") + TaughtBy;
        for (const char* name : {"Teacher1", "Teacher2", "Teacher3"})
            parameters.push_back({name, *teacher});
    }
    return Dm().Db().Select(sql + " ORDER BY SubjectID", parameters);
}

// Works in a fixed order: close the old group, open the set-up, check the rights, arrange, and
// only then read the students. A refusal closes what was opened and arranges an empty set-up, so
// nothing of the previous group stays in force.
ScoreLoad ScoreGroup::Load(const ScoreChoice& choice)
{
    SetEditable(Rights.MayChange(choice));
    Close();
    // Must be set before a set-up row can be posted, as TeachBeforePost takes a new row's keys
    // from it.
    Loaded_ = choice;
    // -1 stands for no subject: both data sets stay closed and no problem is reported.
    if (choice.SubjectID == -1) {
        Arrange();
        return {};
    }
    // The subject's type is read on every load: an activity is graded pass or not pass, a subject by its scale.
    SubjectTypeID_ = Dm().Lookup("SELECT SubjectTypeID FROM RegMSubject WHERE SubjectID = :SubjectID", "SubjectTypeID",
                                 {{"SubjectID", choice.SubjectID}})
                         .toInt();
    const NamedValues parameters = GroupParameters(choice);
    QueryTeach.SetSql("SELECT * FROM RegTTeach WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND "
                      "SubjectID = :SubjectID AND " +
                      GroupWhere(choice.ByGroup));
    for (const auto& [name, value] : parameters)
        QueryTeach.SetParameter(name, value);
    QueryTeach.Open();
    ScoreLoad load;
    // Without a set-up row, a user who may set up goes on with QueryTeach open and empty, ready
    // for a new row; for anyone else the load ends here, read-only.
    if (QueryTeach.IsEmpty()) {
        load = {NoTeacher, true};
        if (!Rights.MaySetUp()) {
            SetEditable(false);
            QueryTeach.Close();
            Arrange();
            return load;
        }
    } else if (!Rights.MayOpen(QueryTeach["PersonID"].AsInt(), QueryTeach["Person2ID"].AsInt(),
                               QueryTeach["Person3ID"].AsInt())) {
        QueryTeach.Close();
        Arrange();
        return {NotYourGroup};
    }
    // Has to come before the students are opened, because their rows are graded from Setup_ as
    // they are read.
    Arrange();

    // A study group is matched in the transcript itself, but class and room in RegTClassRoom,
    // where the student is placed for that year.
    QueryTranscript.SetSql(
        "SELECT RegTTranscript.*, ComMPerson.PersonCode, ComMPerson.FirstName, ComMPerson.LastName "
        "FROM (RegTTranscript INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTTranscript.PersonID) "
        "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID "
        "AND RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear "
        "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID "
        "AND RegTTranscript.SubjectID = :SubjectID AND " +
        GroupWhere(choice.ByGroup, choice.ByGroup ? "RegTTranscript" : "RegTClassRoom") + " " + RoomOrder());
    for (const auto& [name, value] : parameters)
        QueryTranscript.SetParameter(name, value);
    QueryTranscript.Open();
    // NoStudents replaces a NoTeacher noted above, and the set-up is closed too, so no set-up can
    // be edited for a group without students.
    if (QueryTranscript.IsEmpty()) {
        QueryTranscript.Close();
        QueryTeach.Close();
        Arrange();
        load.Problem = NoStudents;
    } else {
        // Called again because Arrange ran before the students' rows were there.
        Arranged();
    }
    return load;
}

// With QueryTeach closed or empty, an empty record stands in for the set-up row. Columns_ is
// derived from Setup_, so the two are renewed together.
void ScoreGroup::Arrange()
{
    Setup_ = ReadScoreSetup(QueryTeach.IsOpen() && !QueryTeach.IsEmpty() ? QueryTeach.Current() : Record(),
                            SubjectTypeID_, Scales_, QualityByMode_);
    Columns_ = MapScoreColumns(Setup_.Counts, Setup_.RemedialOpen);
    Arranged();
}

StudentResult ScoreGroup::ResultAt(int row) const
{
    // The row as the data set holds it, the pending values of the row being typed included.
    if (row == QueryTranscript.Position())
        return GradeStudent(QueryTranscript.Current(), Setup_);
    // Other rows are read by ValueAt, which leaves the current row where it is.
    NamedValues values;
    for (const QString& field : QueryTranscript.FieldNames())
        values.push_back({field, QueryTranscript.ValueAt(row, field)});
    return GradeStudent(Record(values), Setup_);
}

// Stores the worked-out grades and both rating results of every student, all of them or none. It
// does nothing when the rows are closed or read-only.
void ScoreGroup::Transfer(const std::function<void(int done, int count)>& done)
{
    if (!QueryTranscript.IsOpen() || QueryTranscript.IsReadOnly())
        return;
    // Stands before the transaction, so what it does is not undone when the transfer fails.
    QueryTranscript.CheckBrowseMode();
    const int count = QueryTranscript.Count();
    try {
        Dm().Db().Transaction([&] {
            for (int row = 0; row < count; ++row) {
                QueryTranscript.MoveTo(row);
                const int special = QueryTranscript["SGradeID"].AsInt();
                QueryTranscript.Edit();
                // A special grade takes precedence over the calculated one: SGradeID 0 with
                // CGradeID 7 stores 7, SGradeID 3 stores 3.
                QueryTranscript.Set("GradeID", special != 0 ? special : QueryTranscript["CGradeID"].AsInt());
                QueryTranscript.Set("AssessQualityID", QueryTranscript["QGradeID"].AsInt());
                QueryTranscript.Set("AssessLiteratureID", QueryTranscript["LGradeID"].AsInt());
                // Posting runs TranscriptBeforePost, so the remedial copies and the stamp are
                // written for each row as well.
                QueryTranscript.Post();
                if (done)
                    done(row + 1, count);
            }
        });
    } catch (const Error& error) {
        ReadBack();
        const QString said = QString(TransferFailed) + "\n" + error.Message();
        // The data set's name is carried over into the new error, so that a caller can still tell
        // which data set refused.
        if (const auto* refused = dynamic_cast<const DataSetError*>(&error))
            throw DataSetError(refused->DataSetName(), said);
        throw Error(said);
    } catch (...) {
        ReadBack();
        throw;
    }
    QueryTranscript.First();
}

// Counts students, not cells, whose grade rests on at least one empty score. Remedial slots are
// not looked at.
int ScoreGroup::GradedFromMissingScores() const
{
    if (!QueryTranscript.IsOpen())
        return 0;
    const SectionCounts& counts = Setup_.Counts;
    const int objectives = std::min(ScoreSlotCount, counts.Before + counts.Middle + counts.After + counts.Final);
    int missing = 0;
    for (int row = 0; row < QueryTranscript.Count(); ++row) {
        // A special grade replaces the calculated one on transfer, so missing scores do not affect
        // it.
        if (QueryTranscript.ValueAt(row, "SGradeID").AsInt() != 0)
            continue;
        // With full scores 10, 10 and 0, a student with only the first score filled is counted
        // once, for the second; an objective worth 0 is never missed.
        for (int slot = 1; slot <= objectives; ++slot)
            if (Setup_.FullSlots[slot - 1].value_or(0) > 0 &&
                QueryTranscript.ValueAt(row, "SC" + QString::number(slot)).IsNull()) {
                ++missing;
                break;
            }
    }
    return missing;
}

void ScoreGroup::ReadBack()
{
    // The rows posted before a refusal show grades that the engine no longer holds.
    if (QueryTranscript.IsEditing())
        QueryTranscript.Cancel();
    // Comes after the cancel, so that no half-edited row is left when the rows are read again.
    QueryTranscript.Refresh();
}

bool ScoreGroup::Paste(const ScoreChoice& from)
{
    if (!QueryTeach.IsOpen() || QueryTeach.IsReadOnly())
        return false;
    const Records source = Dm().Db().Select("SELECT * FROM RegTTeach WHERE AcademicYear = :AcademicYear AND "
                                            "TermID = :TermID AND SubjectID = :SubjectID AND " +
                                                GroupWhere(from.ByGroup),
                                            GroupParameters(from));
    // Left before the edit begins, so a group without a set-up to copy changes nothing here.
    if (source.empty())
        return false;
    if (!QueryTeach.IsEditing())
        QueryTeach.Edit();
    // Teachers and group keys are not in the list and stay as they are. Empty source fields are
    // copied too and clear what stood here.
    QStringList fields{"Comment", "ScoreGradeID", "Before", "Middle", "After", "Final", "RepairStatus"};
    for (int slot = 1; slot <= ScoreSlotCount; ++slot)
        fields << "SC" + QString::number(slot);
    for (const QString& field : fields)
        QueryTeach.Set(field, source.front()[field]);
    // The AfterPost handler then arranges the columns and grades by the copied set-up.
    QueryTeach.Post();
    return true;
}

void ScoreGroup::TeachBeforePost(DataSet& data)
{
    // The choice the scores were loaded for: a box that changes asks for the pending set-up before it loads.
    if (data.State() == DataState::Insert) {
        data.Set("AcademicYear", Loaded_.Year);
        data.Set("TermID", Loaded_.TermID);
        data.Set("SubjectID", Loaded_.SubjectID);
        data.Set("ClassID", Loaded_.ClassID);
        data.Set("RoomID", Loaded_.RoomID);
        // A group by class and room is stored with study group 0, while class and room are stored
        // in both cases.
        data.Set("StudyGroupID", Loaded_.ByGroup ? Loaded_.StudyGroupID : Value(0));
    }
    Dm().Stamp(data);
}

void ScoreGroup::TranscriptBeforePost(DataSet& data)
{
    // The remedial score of each middle objective is kept under the objective's own slot as well; a remedial slot
    // past 35 does not exist, and its objective keeps what it had. An empty remedial cell is kept as 0, as other
    // programs reading the same file expect.
    if (Setup_.RemedialOpen) {
        // Remedial slots follow the final section in the order of the middle objectives. With 5,
        // 10, 5 and 5 objectives, slot 6 takes its remedial score from 6 + 20 = 26 and slot 15
        // from 35. With 11 middle objectives slot 15 would need 36 and is skipped.
        const SectionCounts& c = Setup_.Counts;
        for (int slot = c.Before + 1; slot <= c.Before + c.Middle; ++slot) {
            const int source = slot + c.Middle + c.After + c.Final;
            if (source <= ScoreSlotCount)
                data.Set("SR" + QString::number(slot), data["SC" + QString::number(source)].AsFloat());
        }
    }
    Dm().Stamp(data);
}

} // namespace pelorin
