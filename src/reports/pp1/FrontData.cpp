#include "reports/pp1/FrontData.h"

#include "platform/data/Connection.h"

namespace pelorin {
namespace {

QString FrontSql(const FrontRun& run, const Selection& selection, bool grades46, Connection& db)
{
    QString sql = "SELECT v.* FROM VRegPP1 v" + selection.Join;
    if (grades46)
        sql += " INNER JOIN RegTClassRoom cf ON v.PersonID = cf.PersonID AND v.AcademicYear = cf.AcademicYear";
    // Activities belong to the back of the record.
    sql += " WHERE v.SubjectTypeID <> 9 AND " + selection.Where;
    if (run.Params.Range == PP1Params::Years::UpTo)
        sql += " AND (v.AcademicYear < :Year OR (v.AcademicYear = :Year AND v.TermID <= :TermID))";
    else if (run.Params.Range == PP1Params::Years::From)
        sql += " AND (v.AcademicYear > :Year OR (v.AcademicYear = :Year AND v.TermID >= :TermID))";
    if (grades46)
        sql += " AND cf.ClassID >= 7";
    sql += " ORDER BY ";
    if (!run.Params.ByPerson)
        sql += RoomOrder(db, "v.PersonCode") + ", v.PersonID, ";
    return sql + "v.AcademicYear, v.TermID, v.SubjectTypeID, v.SubjectGroupID, v.ReportSubjectCode";
}

} // namespace

FrontRun ReadFront(const PP1Params& params, Connection& db, FrontForm form)
{
    FrontRun run{params, form};
    run.Curriculum = RunCurriculum(params, db);
    run.School = ReadSchool(db);
    run.Areas = AreaNames(db);
    const bool grades46 = form != FrontForm::Arts && run.Curriculum == 1 && params.Primary46;
    const Selection selection = SelectStudents(params, run.Curriculum, "v");
    NamedValues values = selection.Values;
    if (params.Range != PP1Params::Years::All) {
        values.push_back({"Year", params.Year});
        values.push_back({"TermID", params.TermID});
    }
    run.Rows = db.Select(FrontSql(run, selection, grades46, db), values);

    const bool arts = form == FrontForm::Arts;
    for (const Record& row : run.Rows) {
        const int personId = row["PersonID"].AsInt();
        auto [entry, added] = run.Students.try_emplace(personId);
        FrontStudent& student = entry->second;
        if (added) {
            student.History = db.First("SELECT * FROM VRegPP1StudentHistory WHERE PersonID = :PersonID "
                                       "AND CurriculumID = :CurriculumID",
                                       {{"PersonID", personId}, {"CurriculumID", run.Curriculum}});
            if (params.Picture)
                student.Photo = PhotoOf(db, personId);
            if (params.AtSchoolOnly)
                student.Start = StartOf(db, personId, run.Curriculum);
            student.EarlyPrimary = run.Curriculum == 1 && !arts && EarlyPrimary(params, run.Curriculum, personId, db);
            student.MaxYear = 0;
            for (const Record& placed : db.Select("SELECT r.AcademicYear, c.ClassName FROM RegTClassRoom r "
                                                  "INNER JOIN RegBClass c ON r.ClassID = c.ClassID "
                                                  "WHERE r.PersonID = :PersonID",
                                                  {{"PersonID", personId}}))
                student.ClassOfYear[placed["AcademicYear"].AsInt()] = placed["ClassName"].AsString();
        }
        student.MaxYear = std::max(student.MaxYear, row["AcademicYear"].AsInt());
        // Primary records weigh their results by hours, secondary ones by credits.
        const double weight = run.Secondary() || arts ? row["Credits"].AsFloat() : row["CreditsHours"].AsFloat();
        const int studied = arts ? row["CalCreditStudyStatus"].AsInt() : row["CalCreditStatus"].AsInt();
        student.Sums.Add({row["SubjectGroupID"].AsInt(), row["SubjectTypeID"].AsInt(), weight, row["XCredit"].AsFloat(),
                          studied == 1, row["CalCreditStatus"].AsInt() == 1, row["CalGPAStatus"].AsInt() == 1});
    }
    return run;
}

} // namespace pelorin
