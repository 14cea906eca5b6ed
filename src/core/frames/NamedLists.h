#pragma once

#include <QString>
#include <QStringList>

namespace pelorin {

/// A lookup table as every list of the program names it: its key, the name the user sees, and for a place the key
/// of the place it lies in (a district's province). The screens' boxes, the report frames, the lookup editors'
/// pick lists and the fills from outside all take their lists from here.
struct NamedList {
    const char* Table;
    const char* Key;
    const char* Name;
    const char* ParentKey = nullptr;
};

namespace Named {
inline constexpr NamedList Term{"RegBTerm", "TermID", "TermName"};
inline constexpr NamedList Room{"RegBRoom", "RoomID", "RoomName"};
inline constexpr NamedList Curriculum{"RegBCurriculum", "CurriculumID", "CurriculumName"};
inline constexpr NamedList Class{"RegBClass", "ClassID", "ClassSName"};
inline constexpr NamedList OldClass{"RegBClassOld", "ClassID", "ClassSName"};
inline constexpr NamedList Major{"RegBMajor", "MajorID", "MajorName"};
inline constexpr NamedList StudyGroup{"RegBStudyGroup", "StudyGroupID", "StudyGroupName"};
inline constexpr NamedList SubjectGroup{"RegBSubjectGroup", "SubjectGroupID", "SubjectGroupName"};
inline constexpr NamedList Grade{"RegBGrade", "GradeID", "GradeName"};
inline constexpr NamedList Decision{"RegBDecision", "DecisionID", "DecisionName"};
inline constexpr NamedList Assess{"RegBAssess", "AssessID", "AssessName"};
inline constexpr NamedList Cause{"RegBCause", "CauseID", "CauseName"};
inline constexpr NamedList Entrance{"RegBEntrance", "EntranceID", "EntranceName"};
inline constexpr NamedList Cripple{"RegBCripple", "CrippleID", "CrippleName"};
inline constexpr NamedList Occupation{"RegBOccupation", "OccupationID", "OccupationName"};
inline constexpr NamedList Relation{"RegBRelation", "RelationID", "RelationName"};
inline constexpr NamedList Marriage{"RegBMarry", "MarryID", "MarryName"};
inline constexpr NamedList Transpose{"RegBTranspose", "TransposeID", "TransposeName"};
inline constexpr NamedList Dispose{"RegBDispose", "DisposeID", "DisposeName"};
inline constexpr NamedList Prefix{"ComBPrefix", "PrefixID", "PrefixName"};
/// The short prefixes, as a teacher's name takes them.
inline constexpr NamedList ShortPrefix{"ComBPrefix", "PrefixID", "PrefixSName"};
inline constexpr NamedList Gender{"ComBGender", "GenderID", "GenderName"};
inline constexpr NamedList Blood{"ComBBlood", "BloodID", "BloodName"};
inline constexpr NamedList Nation{"ComBNation", "NationID", "NationName"};
inline constexpr NamedList Lineage{"ComBLineage", "LineageID", "LineageName"};
inline constexpr NamedList Religion{"ComBReligion", "ReligionID", "ReligionName"};
inline constexpr NamedList Province{"ComBProvince", "ProvinceID", "ProvinceName"};
inline constexpr NamedList District{"ComBDistrict", "DistrictID", "DistrictName", "ProvinceID"};
inline constexpr NamedList Tambon{"ComBTambon", "TambonID", "TambonName", "DistrictID"};
inline constexpr NamedList TeacherType{"PsnBTeacherType", "TeacherTypeID", "TeacherTypeName"};
inline constexpr NamedList Graduate{"PsnBGraduate", "GraduateID", "GraduateName"};
inline constexpr NamedList Knowledge{"PsnBKnowledge", "KnowledgeID", "KnowledgeName"};
} // namespace Named

/// The list's active rows, ordered by key: the key, the name, the parent key if any, then `columns`.
QString ActiveRowsSql(const NamedList& list, const QStringList& columns = {});
/// The same rows, the retired ones too.
QString AllRowsSql(const NamedList& list, const QStringList& columns = {});

} // namespace pelorin
