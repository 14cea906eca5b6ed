#include "app/Reports.h"

#include "reports/framework/ParamsFrames.h"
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

namespace pelorin {
namespace {

// Every report of the menu, by its id. The order of the variants is that of the frame's variant index.
const std::vector<ReportEntry>& Entries()
{
    static const std::vector<ReportEntry> entries{
        {2101, &ParamsPersonClassRoom(), {Variant(StudentHistory, ReadStudentPickParams)}},
        {2102, &ParamsClassRoom(), {Variant(StudentList, ReadRoomListParams)}},
        {2103,
         &ParamsClassRoomStudent(),
         {Variant(StudentClassRoom, ReadRoomListParams), Variant(StudentClassRoomScore, ReadRoomListParams)}},
        {2104,
         &ParamsStudentCheck(),
         {Variant(StudentCheck, ReadRoomListParams), Variant(StudentCheckLan, ReadRoomListParams),
          Variant(StudentCheckEng, ReadRoomListParams), Variant(StudentCheckLanEng, ReadRoomListParams)}},
        {2105, &ParamsClass(), {Variant(HeadRoomList, ReadYearListParams)}},
        {2106,
         &ParamsStudentFamily(),
         {Variant(StudentFamily, ReadStudentPickParams), Variant(StudentFamilyList, ReadStudentPickParams)}},
        {2107,
         &ParamsStudentRegister(),
         {Variant(StudentRegisterPage1, ReadCodeRangeParams), Variant(StudentRegisterPage2, ReadCodeRangeParams)}},
        {2109, &ParamsBlank(), {Variant(UserList)}},
        {2201, &ParamsCurriculum(), {Variant(SubjectsByType, ReadYearListParams)}},
        {2202, &ParamsCurriculum(), {Variant(SubjectsByGroup, ReadYearListParams)}},
        {2203, &ParamsCurriculum(), {Variant(CoursePlans, ReadYearListParams)}},
        {2204, &ParamsTeacherYearTerm(), {Variant(TeachByTeacher, ReadTeacherParams)}},
        {2205, &ParamsSubjectYearTerm(), {Variant(TeachBySubject, ReadSubjectParams)}},
        {2401,
         &ParamsPP1(),
         {Variant(RecordFront, FrontForm::ThreeColumns, ReadPP1Params),
          Variant(RecordBack, BackForm::General, ReadPP1Params),
          Variant(RecordFront, FrontForm::FourColumns, ReadPP1Params),
          Variant(RecordBack, BackForm::NationalTests, ReadPP1Params),
          Variant(RecordFront, FrontForm::Arts, ReadPP1Params), Variant(RecordBack, BackForm::Arts, ReadPP1Params)}},
        {2501, &ParamsClassTerm(), {Variant(RegisterCount, ReadClassTermParams)}},
    };
    return entries;
}

} // namespace

const ReportEntry* FindReport(int id)
{
    for (const ReportEntry& entry : Entries())
        if (entry.Id == id)
            return &entry;
    return nullptr;
}

} // namespace pelorin
