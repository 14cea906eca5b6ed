#!/usr/bin/env bash
# The plainest way to write what the GPA program's export (5208) spends its time on, to set its figures beside:
# the grade file of every class of a year, byte for byte as MASTER57.txt, and the students' rows of STUDENT57.txt's
# query as comma-separated lines, each read by sqlite3 from the school's SQLite file and put into Windows-874 by iconv.
#   scripts/gpa57-plain.sh DATABASE YEAR FOLDER
set -euo pipefail
[ $# -eq 3 ] || {
    echo "usage: $0 DATABASE YEAR FOLDER" >&2
    exit 2
}
database=$1 year=$2 folder=$3
[[ $year =~ ^[0-9]+$ ]] || {
    echo "$0: the year is a number: $year" >&2
    exit 2
}
mkdir -p "$folder"

closing=$(printf ',.00%.0s' {1..15})$(printf ',0%.0s' {1..18})

sqlite3 -readonly -batch -noheader -list -separator '' -newline $'\r\n' "file:$database?mode=ro" "
SELECT '\"' || p.PersonCode || '\",\"' || t.AcademicYear || '\",\"' || t.TermID || '\",,\"2551\",\"01\",\"' ||
       s.SubjectCode || '\",,\"' ||
       CASE WHEN s.SubjectTypeID = 9 THEN '13' ELSE '1' || COALESCE(s.SubjectTypeID, '') END || '\",\"' ||
       CASE WHEN s.SubjectGroupID = 9 THEN '0' ELSE COALESCE(s.SubjectGroupID, '') END || '\",\"' ||
       COALESCE(g.GradeName, '') || '\",\"1\",0,.00,.00,0,0,' ||
       CASE WHEN COALESCE(g2.GradeName, '') <> '-' THEN COALESCE(g2.GradeName, '')
            WHEN COALESCE(g1.GradeName, '') <> '-' THEN COALESCE(g1.GradeName, '') ELSE '' END || '$closing'
FROM RegTTranscript t
JOIN RegTClassRoom c ON c.AcademicYear = t.AcademicYear AND c.PersonID = t.PersonID
JOIN RegBClass b ON b.ClassID = c.ClassID JOIN ComMPerson p ON p.PersonID = t.PersonID
JOIN RegMSubject s ON s.SubjectID = t.SubjectID JOIN RegBGrade g ON g.GradeID = t.GradeID
JOIN RegBGrade g1 ON g1.GradeID = t.ReGradeID JOIN RegBGrade g2 ON g2.GradeID = t.ReStudyGradeID
WHERE t.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = $year)
ORDER BY p.PersonCode, t.AcademicYear, t.TermID, s.SubjectTypeID, s.SubjectGroupID, s.SubjectCode;
" | iconv -f UTF-8 -t CP874 >"$folder/MASTER57.txt"

sqlite3 -readonly -batch -noheader -csv -newline $'\r\n' "file:$database?mode=ro" "
SELECT c.ClassID, c.RoomID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, p.PID, g.GenderName,
       p.BirthDate, n.NationName, l.LineageName, r.ReligionName,
       fx.PrefixName, s.FatherFirstName, s.FatherLastName, mx.PrefixName, s.MotherFirstName, s.MotherLastName,
       gx.PrefixName, s.GuardianFirstName, s.GuardianLastName,
       e.OldSchoolName, ov.ProvinceName, oc.ClassSName, e.OldGPA, e.CreditEarned, e.StartDate, e.PermitDate,
       e.EndDate, e.PP1SET, e.PP1NO, e.CauseID, ca.CauseName,
       a.HomeNo, a.GroupNo, a.Soi, a.Road, t.TambonName, d.DistrictName, v.ProvinceName, a.Tel, a.PostCode,
       a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, rt.TambonName, rd.DistrictName, rv.ProvinceName, a.RPostCode
FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = c.PersonID
LEFT JOIN RegBClass b ON b.ClassID = c.ClassID
LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID LEFT JOIN ComBGender g ON g.GenderID = p.GenderID
LEFT JOIN ComBNation n ON n.NationID = p.NationID LEFT JOIN ComBLineage l ON l.LineageID = p.LineageID
LEFT JOIN ComBReligion r ON r.ReligionID = p.ReligionID
LEFT JOIN RegMStudent s ON s.PersonID = c.PersonID
LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID
LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID
LEFT JOIN ComBPrefix gx ON gx.PrefixID = s.GuardianPrefixID
LEFT JOIN ComMAddress a ON a.PersonID = c.PersonID
LEFT JOIN ComBTambon t ON t.TambonID = a.TambonID LEFT JOIN ComBDistrict d ON d.DistrictID = a.DistrictID
LEFT JOIN ComBProvince v ON v.ProvinceID = a.ProvinceID
LEFT JOIN ComBTambon rt ON rt.TambonID = a.RTambonID
LEFT JOIN ComBDistrict rd ON rd.DistrictID = a.RDistrictID
LEFT JOIN ComBProvince rv ON rv.ProvinceID = a.RProvinceID
LEFT JOIN RegTEducation e ON e.PersonID = c.PersonID AND e.CurriculumID = b.CurriculumID
LEFT JOIN RegBCause ca ON ca.CauseID = e.CauseID
LEFT JOIN RegBClassOld oc ON oc.ClassID = e.OldSchoolClassID
LEFT JOIN ComBProvince ov ON ov.ProvinceID = e.OldSchoolProvinceID
WHERE c.AcademicYear = $year
ORDER BY c.ClassID, c.RoomID, p.PersonCode;
" | iconv -f UTF-8 -t CP874 >"$folder/STUDENT57.txt"
