/*
 * Keeps the table that ties a report id to its parameter frame and to the variants that can be
 * printed from it. A variant joins a report function, in some rows a form value for that function,
 * and usually a Read function for its parameters. The table is made at first use and both public
 * functions read that one copy: FindReport returns a single row by id, which the menu catalogue
 * keeps inside the item's factory, and BuiltReports shows the whole table. Rows are not changed or
 * moved once made, which is what lets callers hold pointers to them.
 */
#include "app/Reports.h"

#include "reports/graduation/Certificate.h"
#include "reports/graduation/CharacterRecord.h"
#include "reports/graduation/Diploma.h"
#include "reports/graduation/GraduateCheck.h"
#include "reports/graduation/GraduateList.h"
#include "reports/graduation/Ledgers.h"
#include "reports/lists/CheckLists.h"
#include "reports/lists/HeadRoomList.h"
#include "reports/lists/RegisterCount.h"
#include "reports/lists/RoomLists.h"
#include "reports/lists/StudentRecords.h"
#include "reports/lists/StudentRegister.h"
#include "reports/lists/SubjectLists.h"
#include "reports/lists/TeachLists.h"
#include "reports/lists/UserList.h"
#include "reports/pp1/RecordBack.h"
#include "reports/pp1/RecordFront.h"
#include "reports/results/FailLists.h"
#include "reports/results/GpaSend.h"
#include "reports/results/RemedialRequest.h"
#include "reports/results/RuleFailures.h"
#include "reports/scores/AreaResults.h"
#include "reports/scores/ClassSheet.h"
#include "reports/scores/PP6Covers.h"
#include "reports/scores/SectionSheet.h"
#include "reports/scores/SubjectRecord.h"
#include "reports/scores/SubjectSheet.h"
#include "reports/scores/TopScores.h"
#include "reports/statistics/AreaGpaList.h"
#include "reports/statistics/GpaRanks.h"
#include "reports/statistics/GradeCounts.h"
#include "reports/statistics/LevelCounts.h"
#include "reports/transcripts/EnglishTranscript.h"
#include "reports/transcripts/ResultNotice.h"
#include "reports/transcripts/TranscriptAssure.h"

namespace pelorin {
namespace {

// Every report of the menu, by its id, with a variant for each form of its frame.
const std::vector<ReportEntry>& Entries()
{
    // A report with one layout holds a bare Variant; one with several wraps each in AsForm under a
    // name. Names differ within a row but repeat between rows, such as ByClass in 2303 and 2502,
    // so it takes the id and the name to single out a form. One function can serve many variants
    // through its form value: LevelCounts covers 2502, 2510 and 2511, and
    // LevelCountForm{Measure::Gpa, true} makes the ByRoom form of 2502. Parameter frames are
    // shared as well: ParamsSumGPA serves those same three reports, so a change to it reaches them
    // all.
    static const std::vector<ReportEntry> entries{
        {2101, &ParamsPersonClassRoom(), {Variant(StudentHistory, ReadStudentPickParams)}},
        {2102, &ParamsClassRoom(), {Variant(StudentList, ReadClassRoomParams)}},
        {2103,
         &ParamsClassRoomStudent(),
         {AsForm("NameList", Variant(StudentClassRoom, ReadRoomListParams)),
          AsForm("ResultSheet", Variant(StudentClassRoomScore, ReadRoomListParams))}},
        {2104,
         &ParamsStudentCheck(),
         {AsForm("Portrait", Variant(StudentCheck, ReadRoomListParams)),
          AsForm("Landscape", Variant(StudentCheckLan, ReadRoomListParams)),
          AsForm("PortraitEnglish", Variant(StudentCheckEng, ReadRoomListParams)),
          AsForm("LandscapeEnglish", Variant(StudentCheckLanEng, ReadRoomListParams))}},
        {2105, &ParamsClass(), {Variant(HeadRoomList, ReadClassParams)}},
        {2106,
         &ParamsStudentFamily(),
         {AsForm("Record", Variant(StudentFamily, ReadStudentPickParams)),
          AsForm("List", Variant(StudentFamilyList, ReadStudentPickParams))}},
        {2107,
         &ParamsStudentRegister(),
         {AsForm("FirstPage", Variant(StudentRegisterPage1, ReadCodeRangeParams)),
          AsForm("SecondPage", Variant(StudentRegisterPage2, ReadCodeRangeParams))}},
        {2109, &ParamsBlank(), {Variant(UserList)}},
        {2201, &ParamsCurriculum(), {Variant(SubjectsByType, ReadCurriculumParams)}},
        {2202, &ParamsCurriculum(), {Variant(SubjectsByGroup, ReadCurriculumParams)}},
        {2203, &ParamsCurriculum(), {Variant(CoursePlans, ReadCurriculumParams)}},
        {2204, &ParamsTeacherYearTerm(), {Variant(TeachByTeacher, ReadTeacherParams)}},
        {2205, &ParamsSubjectYearTerm(), {Variant(TeachBySubject, ReadSubjectParams)}},
        {2301,
         &ParamsTranscriptInform(),
         {AsForm("A4", Variant(ResultNotice, NoticeForm{NoticePaper::A4, false}, ReadNoticeParams)),
          AsForm("A4Extended", Variant(ResultNotice, NoticeForm{NoticePaper::A4, true}, ReadNoticeParams)),
          AsForm("B5", Variant(ResultNotice, NoticeForm{NoticePaper::B5, false}, ReadNoticeParams,
                               NoticeMargins(NoticePaper::B5))),
          AsForm("B5Extended", Variant(ResultNotice, NoticeForm{NoticePaper::B5, true}, ReadNoticeParams,
                                       NoticeMargins(NoticePaper::B5))),
          AsForm("F4", Variant(ResultNotice, NoticeForm{NoticePaper::Legal, false}, ReadNoticeParams)),
          AsForm("F4Extended", Variant(ResultNotice, NoticeForm{NoticePaper::Legal, true}, ReadNoticeParams))}},
        {2302,
         &ParamsT2K(),
         {AsForm("Grades", Variant(T2KSheet, T2KForm::Grades, ReadT2KParams)),
          AsForm("Quality", Variant(T2KSheet, T2KForm::Quality, ReadT2KParams)),
          AsForm("Literature", Variant(T2KSheet, T2KForm::Literature, ReadT2KParams)),
          AsForm("Scores", Variant(T2KSheet, T2KForm::Scores, ReadT2KParams))}},
        {2305,
         &ParamsPP5(),
         {AsForm("Scores", Variant(PP5Record, ReadPP5Params)), AsForm("Summary", Variant(PP5Summary, ReadPP5Params))}},
        {2306,
         &ParamsScore(),
         {AsForm("Before", Variant(SectionSheet, SheetSection::Before, ReadSectionSheetParams)),
          AsForm("Middle", Variant(SectionSheet, SheetSection::Middle, ReadSectionSheetParams, {10, 10, 7, 10})),
          AsForm("After", Variant(SectionSheet, SheetSection::After, ReadSectionSheetParams)),
          AsForm("Final", Variant(SectionSheet, SheetSection::Final, ReadSectionSheetParams, {10, 10, 7, 10}))}},
        {2307, &ParamsSubjectClassRoom(), {Variant(SubjectSheet, ReadSubjectSheetParams)}},
        {2308,
         &ParamsPP5Quality(),
         {AsForm("Landscape", Variant(PP5Quality, Paper5::Landscape, ReadPP5Params)),
          AsForm("Portrait", Variant(PP5Quality, Paper5::Portrait, ReadPP5Params))}},
        {2310,
         &ParamsPP6(),
         {AsForm("Inner", Variant(PP6Covers, PP6Cover::Inner, ReadPP6Params)),
          AsForm("Outer", Variant(PP6Covers, PP6Cover::Outer, ReadPP6Params))}},
        {2303,
         &ParamsFailSubject(),
         {AsForm("ByClass", Variant(FailByClass, FailKind::Subjects, ReadFailParams)),
          AsForm("BySubject", Variant(FailBySubject, FailKind::Subjects, ReadFailParams)),
          AsForm("ByYear", Variant(FailByYear, FailKind::Subjects, ReadFailParams)),
          AsForm("ByPerson", Variant(FailByPerson, FailKind::Subjects, ReadFailParams))}},
        {2304,
         &ParamsFailSubject(),
         {AsForm("ByClass", Variant(FailByClass, FailKind::Activities, ReadFailParams)),
          AsForm("BySubject", Variant(FailBySubject, FailKind::Activities, ReadFailParams)),
          AsForm("ByYear", Variant(FailByYear, FailKind::Activities, ReadFailParams)),
          AsForm("ByPerson", Variant(FailByPerson, FailKind::Activities, ReadFailParams))}},
        {2309,
         &ParamsRepair(),
         {AsForm("Request", Variant(RemedialRequest, RequestForm::Plain, ReadRepairParams)),
          AsForm("RequestResults", Variant(RemedialRequest, RequestForm::WithResults, ReadRepairParams))}},
        {2401,
         &ParamsPP1(),
         {AsForm("Front", Variant(RecordFront, FrontForm::ThreeColumns, ReadPP1Params)),
          AsForm("Back", Variant(RecordBack, BackForm::General, ReadPP1Params)),
          AsForm("FrontFourColumns", Variant(RecordFront, FrontForm::FourColumns, ReadPP1Params)),
          AsForm("BackNationalTests", Variant(RecordBack, BackForm::NationalTests, ReadPP1Params)),
          AsForm("FrontArts", Variant(RecordFront, FrontForm::Arts, ReadPP1Params)),
          AsForm("BackArts", Variant(RecordBack, BackForm::Arts, ReadPP1Params))}},
        {2402,
         &ParamsPP2(),
         {AsForm("New", OwnMargins(Variant(Diploma, DiplomaForm::New, ReadDiplomaParams, {10, 10, 10, 5}))),
          AsForm("Old", OwnMargins(Variant(Diploma, DiplomaForm::Old, ReadDiplomaParams)))}},
        {2403,
         &ParamsPP3(),
         {AsForm("F4", Variant(GraduateListF4, GraduateListFace::Angsana, ReadGraduateListParams, {20, 10, 10, 10})),
          AsForm("A3", OwnMargins(Variant(GraduateListA3, ReadGraduateListParams))),
          AsForm("F4Sarabun",
                 Variant(GraduateListF4, GraduateListFace::Sarabun, ReadGraduateListParams, {20, 10, 10, 10}))}},
        {2404,
         &ParamsPP7(),
         {AsForm("Thai", Variant(Certificate, CertificateForm::Thai, ReadCertificateParams)),
          AsForm("ThaiNoId", Variant(Certificate, CertificateForm::ThaiNoId, ReadCertificateParams)),
          AsForm("English", Variant(Certificate, CertificateForm::English, ReadCertificateParams)),
          AsForm("EnglishNoId", Variant(Certificate, CertificateForm::EnglishNoId, ReadCertificateParams))}},
        {2405,
         &ParamsReceiveExpense(),
         {AsForm("Issue", Variant(Ledger, LedgerForm::TranscriptIssue, ReadLedgerParams)),
          AsForm("Receipt", Variant(Ledger, LedgerForm::TranscriptReceipt, ReadLedgerParams))}},
        {2406,
         &ParamsReceiveExpense(),
         {AsForm("Issue", Variant(Ledger, LedgerForm::CertificateIssue, ReadLedgerParams)),
          AsForm("Receipt", Variant(Ledger, LedgerForm::CertificateReceipt, ReadLedgerParams))}},
        {2407,
         &ParamsTranscriptEng(),
         {AsForm("Primary", Variant(EnglishTranscript, EnglishLevel::Primary, ReadEnglishParams)),
          AsForm("Secondary", Variant(EnglishTranscript, EnglishLevel::Secondary, ReadEnglishParams))}},
        {2408, &ParamsTranscriptAssure(), {Variant(TranscriptAssure, ReadAssureParams)}},
        {2409, &ParamsCurriculumPermitDate(), {Variant(GraduateCheck, ReadCurriculumPermitParams)}},
        {2410, &ParamsPP7Receive(), {Variant(Ledger, LedgerForm::StudyReceipt, ReadLedgerParams)}},
        {2411, &ParamsClass(), {Variant(RuleEndPersonFail, ReadClassParams)}},
        {2412,
         &ParamsPP4(),
         {AsForm("Primary", Variant(CharacterRecord, CharacterForm::Primary, ReadCharacterParams)),
          AsForm("Secondary", Variant(CharacterRecord, CharacterForm::Secondary, ReadCharacterParams)),
          AsForm("Primary6", Variant(CharacterRecord, CharacterForm::Primary6, ReadCharacterParams))}},
        {2413, &ParamsGPASend(), {Variant(GpaSend, ReadGpaSendParams)}},
        {2501, &ParamsClassTerm(), {Variant(RegisterCount, ReadClassTermParams)}},
        {2502,
         &ParamsSumGPA(),
         {AsForm("ByClass", Variant(LevelCounts, LevelCountForm{Measure::Gpa, false}, ReadSumParams)),
          AsForm("ByRoom", Variant(LevelCounts, LevelCountForm{Measure::Gpa, true}, ReadSumParams))}},
        {2503, &ParamsClassTerm(), {Variant(GradesByClass, ReadClassTermParams)}},
        {2504, &ParamsSubjectClassTerm(), {Variant(GradesBySubject, ReadSubjectClassTermParams)}},
        {2505, &ParamsGPAList(), {Variant(GpaList, ReadGpaListParams)}},
        {2506, &ParamsClass(), {Variant(GpaAbstract, ReadClassParams)}},
        {2507, &ParamsTopScore(), {Variant(TopScores, ReadTopScoreParams)}},
        {2508,
         &ParamsGPASubjectGroup(),
         {AsForm("Plain", Variant(AreaGpaList, AreaGpaForm::Plain, ReadAreaGpaParams)),
          AsForm("WithLevels", Variant(AreaGpaList, AreaGpaForm::WithLevels, ReadAreaGpaParams))}},
        {2509, &ParamsYear(), {Variant(AreaResults, ReadYearParams)}},
        {2510,
         &ParamsSumGPA(),
         {AsForm("ByClass", Variant(LevelCounts, LevelCountForm{Measure::Quality, false}, ReadSumParams)),
          AsForm("ByRoom", Variant(LevelCounts, LevelCountForm{Measure::Quality, true}, ReadSumParams))}},
        {2511,
         &ParamsSumGPA(),
         {AsForm("ByClass", Variant(LevelCounts, LevelCountForm{Measure::Literature, false}, ReadSumParams)),
          AsForm("ByRoom", Variant(LevelCounts, LevelCountForm{Measure::Literature, true}, ReadSumParams))}},
    };
    // A reference, because a copy would break both callers: FindReport would return the address of
    // a row in a vector that dies with its loop, and BuiltReports a span over freed memory. The
    // vector is const, so no insertion can reallocate it. The rows in turn hold the addresses of
    // what the Params functions return, so those objects have to live as long as the table.
    return entries;
}

} // namespace

// Null is a normal answer, not an error. Report in the menu catalogue calls this while the menu is
// being built, keeps a found pointer inside the item's factory, and leaves the item without a
// factory otherwise. The first call also makes the table, so the Params functions named in it run
// at that moment and not before.
const ReportEntry* FindReport(int id)
{
    // Compares ids row by row and stops at the first match, so the rows need no sorted order: 2303
    // is found although it stands after 2310. Ids do have to be unique, for a second row with the
    // same id would never be reached here, while BuiltReports would still show it.
    for (const ReportEntry& entry : Entries())
        if (entry.Id == id)
            return &entry;
    // Reached after the whole table has been passed. The id 2108, for instance, has no row between
    // 2107 and 2109, so the loop runs to the end and the answer is null. An id newly put in the
    // menu gives the same result until it has a row in Entries.
    return nullptr;
}

// A view of the same rows that FindReport searches: an element seen here and the pointer found for
// its id are one object, so the two can be compared by address. The rows come as they are written
// in the table. Like FindReport, it makes the table if it is the first to ask for it.
std::span<const ReportEntry> BuiltReports()
{
    // The vector converts to a span implicitly, as a pointer and a length, with no row copied. The
    // span owns nothing and stays usable because the table is static; a caller may keep it or pass
    // it on by value, but cannot change a row through it.
    return Entries();
}

} // namespace pelorin
