/*
 * Describes the basic-data lists as one constant array, so that a list is defined by an entry and
 * not by code of its own. An entry gives a class name, a number, the database table, its key
 * column and the fields with their captions; a few add further settings after the fields, and the
 * others leave those at their defaults. LookupTables hands out the whole array for callers that
 * walk it, while FindLookupTable picks one entry by class name. Both lead to the same static
 * entries, so nothing is copied and the caller has nothing to free.
 */
#include "basic/LookupTables.h"

namespace pelorin {
namespace {

// The pick lists offer every row, retired ones too, ordered by id; while open, a sub-district's list offers only
// the districts of the row's province.
const LookupTable Tables[] = {
    {"TFrameBasicComPersonType", 4101, "ComBPersonType", "PersonTypeID", {Text("PersonTypeName", "ประเภทบุคคล")}},
    {"TFrameBasicComPrefix",
     4102,
     "ComBPrefix",
     "PrefixID",
     {Text("PrefixName", "คำนำหน้า"), Text("PrefixSName", "คำนำหน้า (ย่อ)")}},
    {"TFrameBasicComGender",
     4103,
     "ComBGender",
     "GenderID",
     {Text("GenderName", "เพศ"), Text("GenderNameEng", "เพศ (Eng)")}},
    {"TFrameBasicComNation",
     4104,
     "ComBNation",
     "NationID",
     {Text("NationName", "สัญชาติ"), Text("NationNameEng", "สัญชาติ (Eng)")}},
    {"TFrameBasicComLineage", 4105, "ComBLineage", "LineageID", {Text("LineageName", "เชื้อชาติ")}},
    {"TFrameBasicComReligion",
     4106,
     "ComBReligion",
     "ReligionID",
     {Text("ReligionName", "ศาสนา"), Text("ReligionNameEng", "ศาสนา (Eng)")}},
    {"TFrameBasicComBlood",
     4107,
     "ComBBlood",
     "BloodID",
     {Text("BloodName", "หมู่เลือด"), Text("BloodNameEng", "หมู่เลือด (Eng)")}},

    {"TFrameBasicRegMajor",
     4201,
     "RegBMajor",
     "MajorID",
     {Text("MajorName", "แผนการเรียน"), Text("MajorSName", "แผนการเรียน (ย่อ)"),
      Text("MajorNameEng", "แผนการเรียน (ภาษาอังกฤษ)"), Flag("ScienceStatus", "สายวิทย์", 0)}},
    {"TFrameBasicRegTerm", 4202, "RegBTerm", "TermID", {Text("TermName", "ภาคเรียน")}},
    {"TFrameBasicRegRoom", 4203, "RegBRoom", "RoomID", {Text("RoomName", "ห้อง")}, true},
    {"TFrameBasicRegStudyGroup", 4212, "RegBStudyGroup", "StudyGroupID", {Text("StudyGroupName", "กลุ่มเรียน")}},
    {"TFrameBasicRegCurriculum", 4204, "RegBCurriculum", "CurriculumID", {Text("CurriculumName", "หลักสูตร")}},
    {"TFrameBasicRegClass",
     4205,
     "RegBClass",
     "ClassID",
     {Text("ClassName", "ระดับการศึกษา"), Text("ClassSName", "ระดับการศึกษา (ย่อ)"),
      Text("ClassNameEng", "ระดับการศึกษา (Eng)"), Pick("CurriculumID", "หลักสูตร", Named::Curriculum),
      Text("ClassNo", "หมายเลขลำดับ"), Text("ClassLevel", "ลำดับในช่วงชั้น")},
     true},
    {"TFrameBasicRegCause", 4206, "RegBCause", "CauseID", {Text("CauseName", "สาเหตุที่ออก")}},
    {"TFrameBasicRegEntrance", 4207, "RegBEntrance", "EntranceID", {Text("EntranceName", "ประเภทการเข้าศึกษา")}},
    {"TFrameBasicRegCripple", 4208, "RegBCripple", "CrippleID", {Text("CrippleName", "ความพิการ")}},
    {"TFrameBasicRegMarry", 4209, "RegBMarry", "MarryID", {Text("MarryName", "สถานภาพบิดา-มารดา")}},
    {"TFrameBasicRegOccupation", 4210, "RegBOccupation", "OccupationID", {Text("OccupationName", "อาชีพ")}},
    {"TFrameBasicRegRelation", 4211, "RegBRelation", "RelationID", {Text("RelationName", "ความสัมพันธ์กับผู้ปกครอง")}},
    {"TFrameBasicRegTranspose", 4213, "RegBTranspose", "TransposeID", {Text("TransposeName", "เหตุที่ย้าย")}},
    {"TFrameBasicRegClassOld",
     4214,
     "RegBClassOld",
     "ClassID",
     {Text("ClassName", "ระดับการศึกษา"), Text("ClassSName", "ระดับการศึกษา (ย่อ)"),
      Text("ClassNameEng", "ระดับการศึกษา (Eng)"), Pick("CurriculumID", "หลักสูตร", Named::Curriculum),
      Flag("Success", "จบระดับชั้น")},
     true},
    {"TFrameBasicRegDispose", 4215, "RegBDispose", "DisposeID", {Text("DisposeName", "เหตุที่จำหน่าย")}},

    {"TFrameBasicPsnTeacherType", 4301, "PsnBTeacherType", "TeacherTypeID", {Text("TeacherTypeName", "ประเภทบุคลากร")}},
    {"TFrameBasicPsnGraduate", 4302, "PsnBGraduate", "GraduateID", {Text("GraduateName", "ระดับการศึกษา")}},
    {"TFrameBasicPsnKnowledge", 4303, "PsnBKnowledge", "KnowledgeID", {Text("KnowledgeName", "การพัฒนาความรู้")}},

    {"TFrameBasicRegSubjectType", 4401, "RegBSubjectType", "SubjectTypeID", {Text("SubjectTypeName", "ประเภทวิชา")}},
    {"TFrameBasicRegSubjectGroup",
     4402,
     "RegBSubjectGroup",
     "SubjectGroupID",
     {Text("SubjectGroupName", "สาระการเรียนรู้"), Text("SubjectFirstCode", "อักษรย่อของสาระการเรียนรู้")}},
    {"TFrameBasicRegSubjectSubGroup",
     4403,
     "RegBSubjectSubGroup",
     "SubjectSubGroupID",
     {Pick("SubjectGroupID", "สาระการเรียนรู้", Named::SubjectGroup), Text("SubjectSubGroupCode", "หมายเลขสาระการเรียนรู้"),
      Text("SubjectSubGroupName", "สาระการเรียนรู้ย่อย"), Text("SubjectSubGroupHead", "อักษรย่อสาระการเรียนรู้ย่อย")}},
    {"TFrameBasicRegGrade",
     4404,
     "RegBGrade",
     "GradeID",
     {Text("GradeName", "ผลการเรียน"), Text("GradeNameEng", "ผลการเรียน (Eng)"), Text("XCredit", "ตัวคูณน้ำหนัก"),
      Text("GradeDesc", "รายละเอียดผลการเรียน"), Flag("CalCreditStudyStatus", "หน่วยกิตที่เรียน", 0),
      Flag("CalCreditStatus", "หน่วยกิตที่ได้", 0), Flag("CalGPAStatus", "คำนวณ GPA", 0), Flag("PassStatus", "ผ่านเกณฑ์", 0)}},
    {"TFrameBasicRegAssess",
     4405,
     "RegBAssess",
     "AssessID",
     {Text("AssessName", "ผลการประเมิน"), Text("AssessScore", "ระดับคะแนน")}},
    {"TFrameBasicRegDecision", 4406, "RegBDecision", "DecisionID", {Text("DecisionName", "การตัดสินผ่านช่วงชั้น")}},
    {"TFrameBasicRegScoreGrade",
     4407,
     "RegBScoreGrade",
     "ScoreGradeID",
     {Text("ScoreGradeName", "ชื่อเกณฑ์ประเมิน"), Text("Begin1", "คะแนนเกรด 1"), Text("Begin1Haft", "คะแนนเกรด 1.5"),
      Text("Begin2", "คะแนนเกรด 2"), Text("Begin2Haft", "คะแนนเกรด 2.5"), Text("Begin3", "คะแนนเกรด 3"),
      Text("Begin3Haft", "คะแนนเกรด 3.5"), Text("Begin4", "คะแนนเกรด 4"), Text("Activity", "ผ่านกิจกรรม")}},

    {"TFrameBasicComProvince",
     4502,
     "ComBProvince",
     "ProvinceID",
     {Text("ProvinceName", "จังหวัด"), Text("ProvinceNameEng", "จังหวัด (Eng)")}},
    {"TFrameBasicComDistrict",
     4503,
     "ComBDistrict",
     "DistrictID",
     {Pick("ProvinceID", "จังหวัด", Named::Province), Text("DistrictName", "อำเภอ")}},
    // Shown with the province before the district, the other way round from the table.
    {"TFrameBasicComTambon",
     4504,
     "ComBTambon",
     "TambonID",
     {Pick("ProvinceID", "จังหวัด", Named::Province), Pick("DistrictID", "อำเภอ", Named::District),
      Text("TambonName", "ตำบล")},
     false,
     Qt::AlignRight | Qt::AlignVCenter},
    {"TFrameBasicComDirectorPost",
     4505,
     "ComBDirectorPost",
     "DirectorPostID",
     {Text("DirectorPostName", "ตำแหน่งผู้บริหาร"), Text("DirectorPostNameEng", "ตำแหน่งผู้บริหาร (Eng)")}},
    {"TFrameBasicSchAreaType", 4506, "SchBAreaType", "AreaTypeID", {Text("AreaTypeName", "กรรมสิทธิ์การถือครอง")}},
};

} // namespace

// The span covers the array in the order written, which is not the order of the numbers: 4212
// stands between 4203 and 4204, and 4401 follows 4303. A caller that needs them sorted has to sort
// for itself, and moving an entry changes what every walk over the span meets first. The entries
// are const and shared, so a pointer or reference to one stays good after the span itself is gone.
std::span<const LookupTable> LookupTables()
{
    // The span takes its length from the array's type, so a new entry is included without a count
    // to keep in step.
    return Tables;
}

// The class name is the key to search by, because it differs in every entry, whereas a key column
// may not: ClassID belongs to both RegBClass and RegBClassOld. The whole name has to match, case
// included. "TFrameBasicRegTerm" gives the entry numbered 4202, but "RegBTerm", which is that
// entry's database table, gives null. Should two entries ever share a class name, the earlier one
// would hide the later.
const LookupTable* FindLookupTable(QAnyStringView className)
{
    // The loop variable has to be a reference, since its address is returned: a copy would end
    // with the loop and leave the caller a dangling pointer. A plain walk from the front is enough
    // for a list this short, and it asks no particular order of the entries.
    for (const LookupTable& table : Tables)
        if (QAnyStringView(table.ClassName) == className)
            return &table;
    // Reached when no entry bears the name, an empty name included, so a caller must test the
    // result before using it.
    return nullptr;
}

} // namespace pelorin
