-- The views of the registrar's database, one text for both engines. Written for PostgreSQL; SQLite is told only
-- how to take a year out of a date (EXTRACT), which it spells otherwise.
--
-- The school's arithmetic lives here once: the effective grade and a result's weight in VBaseSubjectResult (which
-- VBaseResult gives with the result's placement), the credit sums, GPA and graduation rules in VBaseRule and
-- VRegGPATerm (whose GPA VRegGPANumber sums again alone). Every other view selects from these.
-- Credits are summed as whole ten-thousandths and grade points as whole hundredths, in 64-bit integers, so that
-- equal sums compare equal and a GPA is cut, never rounded: 5.75 / 2.5 is 2.30, not the 2.29 of floating point.
-- No view is ordered, and none filters on ActiveStatus. Lookups are outer-joined, so a missing one gives NULL.

-- Base views ---------------------------------------------------------------------------------------------------

-- The years of a repeated class that a later year replaces. A repeated class counts by its last year, the year the
-- student passed it: the earlier year's results stay the student's history and keep their terms, but no sum over a
-- curriculum, no graduation rule and no cumulative GPA counts them. A year is replaced when a later year is of the
-- same class, placed here or not, whichever of the two the earlier year was. The class of a year is its placement's
-- (RegTClassRoom.ClassID); a year without a placement here, a former school's, has the class that most of its basic
-- subjects' codes name (VBaseFormerClass), or none. VBaseRepeatedYear gives each year with a class that a later
-- year of its class follows, with that first later year (ReplacedIn): a document that runs up to year Y leaves out
-- only the years replaced by then (ReplacedIn <= Y), counting the class as it stood then (a term notice, a record
-- book up to a term). A subject studied again in a later year of another class is two results, and no year is
-- replaced for it.
-- VBaseRepeatedYear is the one place of the rule, in one form, rows of a student and year, whatever the years are.
-- Every reader takes those rows:
--  - VBaseRule sums every result of a student and curriculum and takes away the sums of the replaced years, packed
--    into one text (see there), for the sums over a curriculum;
--  - a document of some students reads their replaced years once (ReadRepeatedYears) and marks or leaves out their
--    results with IsRepeated, or leaves them out of a statement with LeaveOutRepeated;
--  - VRegPP3Check asks of a graduate's results one at a time whether the year is replaced.
-- A replaced year needs a class placed twice or a year without a placement (before the first, after the last, in a
-- gap, or without any), which the student's placements and the two ends of the results tell: a statement of some
-- students looks only at those.

-- A basic subject (type 1) with the class that its code names (Named), or NULL. A subject code is a letter and five
-- digits, Thai or Arabic (ท31101 and ท๓๑๑๐๑ are one code), read without the blanks around it, as a registrar reads
-- it ("ท31101 " is ท31101): after the letter the stage (1 primary, 2 lower and 3 upper secondary, numbered as the
-- curricula are) and the class within it (ป.1 to ป.6, ม.1 to ม.3, ม.4 to ม.6). A 0 there (any class of the stage),
-- a first character that is no letter, Thai (ก to ฮ) or Latin, or a code of another shape (ท31, -31101) names none.
-- The Thai letters and digits are ranges of their own in the engines' order of texts, as the Arabic digits are.
CREATE VIEW VBaseCodeClass AS
SELECT s.SubjectID, s.CurriculumID,
       CASE WHEN LENGTH(s.Code) = 6
                 AND (SUBSTR(s.Code, 1, 1) BETWEEN 'ก' AND 'ฮ' OR SUBSTR(s.Code, 1, 1) BETWEEN 'A' AND 'Z'
                      OR SUBSTR(s.Code, 1, 1) BETWEEN 'a' AND 'z')
                 AND (SUBSTR(s.Code, 4, 1) BETWEEN '0' AND '9' OR SUBSTR(s.Code, 4, 1) BETWEEN '๐' AND '๙')
                 AND (SUBSTR(s.Code, 5, 1) BETWEEN '0' AND '9' OR SUBSTR(s.Code, 5, 1) BETWEEN '๐' AND '๙')
                 AND (SUBSTR(s.Code, 6, 1) BETWEEN '0' AND '9' OR SUBSTR(s.Code, 6, 1) BETWEEN '๐' AND '๙')
            THEN CASE REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
                          SUBSTR(s.Code, 2, 2), '๐', '0'), '๑', '1'), '๒', '2'), '๓', '3'), '๔', '4'), '๕', '5'),
                          '๖', '6'), '๗', '7'), '๘', '8'), '๙', '9')
                      WHEN '11' THEN 4 WHEN '12' THEN 5 WHEN '13' THEN 6
                      WHEN '14' THEN 7 WHEN '15' THEN 8 WHEN '16' THEN 9
                      WHEN '21' THEN 10 WHEN '22' THEN 11 WHEN '23' THEN 12
                      WHEN '31' THEN 13 WHEN '32' THEN 14 WHEN '33' THEN 15 END
       END AS Named
FROM (SELECT j.SubjectID, j.CurriculumID, TRIM(j.SubjectCode) AS Code FROM RegMSubject j
      WHERE j.SubjectTypeID = 1) s;

-- The class of a year without a placement here (a former school's): the class that more than half of the year's
-- basic subjects' results name. A subject of a lower class redone in a later year leaves that year its class; a
-- year whose codes name no class by a majority has none: a few codes are no ground for a guess. Activities, whose
-- codes are alike every year at many schools, and additional subjects name nothing. The year's results are counted
-- by the class their codes name (NULL for none), and the greatest count is set beside its class as
-- count * 100 + class, against the year's whole count: once a year, for its first result, which two look-ups of the
-- index find. A CASE keeps both engines to that order: a placed year ends at its placement's key, looked up as a
-- value, which the server does not turn into a hash of every placement.
-- VBaseFormerYear gives each year without a placement, with that class or NULL; VBaseFormerClass those that have a
-- class. The rule reads the first and leaves out the NULL itself: a statement that tests the class, as
-- VBaseFormerClass does, and also reads it has the server plan the class's subquery twice.
CREATE VIEW VBaseFormerYear AS
SELECT n.PersonID, n.AcademicYear,
       (SELECT MAX(CASE WHEN a.ClassID IS NOT NULL THEN a.Named * 100 + a.ClassID END) % 100
        FROM (SELECT c.ClassID, COUNT(*) AS Named
              FROM RegTTranscript t
              JOIN VBaseCodeClass s ON s.SubjectID = t.SubjectID
              LEFT JOIN RegBClass c ON c.ClassID = s.Named AND c.CurriculumID = s.CurriculumID
              WHERE t.PersonID = n.PersonID AND t.AcademicYear = n.AcademicYear
              GROUP BY c.ClassID) a
        HAVING 2 * (MAX(CASE WHEN a.ClassID IS NOT NULL THEN a.Named * 100 + a.ClassID END) / 100)
               > SUM(a.Named)) AS ClassID
FROM RegTTranscript n
WHERE CASE WHEN (SELECT p.AcademicYear FROM RegTClassRoom p
                 WHERE p.PersonID = n.PersonID AND p.AcademicYear = n.AcademicYear) IS NOT NULL THEN 0
           WHEN n.TermID <> (SELECT MIN(o.TermID) FROM RegTTranscript o
                             WHERE o.PersonID = n.PersonID AND o.AcademicYear = n.AcademicYear)
                OR n.SubjectID <> (SELECT MIN(o.SubjectID) FROM RegTTranscript o
                                   WHERE o.PersonID = n.PersonID AND o.AcademicYear = n.AcademicYear
                                     AND o.TermID = n.TermID) THEN 0
           ELSE 1 END = 1;

CREATE VIEW VBaseFormerClass AS
SELECT f.PersonID, f.AcademicYear, f.ClassID FROM VBaseFormerYear f WHERE f.ClassID IS NOT NULL;

-- Each year of a class that the student was in again later, with the first later year of that class (ReplacedIn).
-- Only a year with results has any to leave out, so each such year is looked at once, by its first result (its
-- first term's least subject). The year and the later ones are taken with their classes, placements and years
-- without one by their codes, and grouped by class: the group whose first year is this one holds its class, and its
-- next year replaces it. Years without a placement are looked for only when this year or a later year with results
-- has none, which the placements against the last year of the results tell. Nothing but the years' own values is
-- compared, so that any years, far apart or negative as a slip of typing leaves them, are each a year of their own.
-- Every look is one of the student's own keys: a filter on the student, a value or a column of an outer statement,
-- reaches the results' key on both engines, and the server plans the codes' class of a year once.
CREATE VIEW VBaseRepeatedYear AS
SELECT y.PersonID, y.AcademicYear, y.ReplacedIn
FROM (SELECT n.PersonID, n.AcademicYear,
             (SELECT MIN(CASE WHEN l.AcademicYear > n.AcademicYear THEN l.AcademicYear END)
              FROM (SELECT p.AcademicYear, p.ClassID FROM RegTClassRoom p
                    WHERE p.PersonID = n.PersonID AND p.AcademicYear >= n.AcademicYear AND p.ClassID IS NOT NULL
                    UNION ALL
                    SELECT g.AcademicYear, g.ClassID FROM VBaseFormerYear g
                    WHERE g.PersonID = n.PersonID AND g.AcademicYear >= n.AcademicYear
                      AND (SELECT COUNT(*) FROM RegTClassRoom x
                           WHERE x.PersonID = n.PersonID AND x.AcademicYear >= n.AcademicYear
                             AND x.AcademicYear <= (SELECT MAX(t.AcademicYear) FROM RegTTranscript t
                                                    WHERE t.PersonID = n.PersonID))
                          <= (SELECT MAX(t.AcademicYear) FROM RegTTranscript t WHERE t.PersonID = n.PersonID)
                             - n.AcademicYear) l
              GROUP BY l.ClassID
              HAVING MIN(l.AcademicYear) = n.AcademicYear AND l.ClassID IS NOT NULL) AS ReplacedIn
      FROM RegTTranscript n
      WHERE n.TermID = (SELECT MIN(o.TermID) FROM RegTTranscript o
                        WHERE o.PersonID = n.PersonID AND o.AcademicYear = n.AcademicYear)
        AND n.SubjectID = (SELECT MIN(o.SubjectID) FROM RegTTranscript o
                           WHERE o.PersonID = n.PersonID AND o.AcademicYear = n.AcademicYear
                             AND o.TermID = n.TermID)) y
WHERE y.ReplacedIn IS NOT NULL;

-- A result with its effective grade: the repeated-study grade if there is one, else the remedial grade, else the
-- examination grade. The later grade wins even when it is lower. NULL ids read as 0.
CREATE VIEW VRegTTranscriptFull AS
SELECT t.PersonID, t.SubjectID, t.AcademicYear, t.TermID, COALESCE(t.StudyGroupID, 0) AS StudyGroupID,
       CASE WHEN t.ReStudyGradeID > 0 THEN t.ReStudyGradeID
            WHEN t.ReGradeID > 0 THEN t.ReGradeID
            ELSE COALESCE(t.GradeID, 0) END AS GradeID,
       COALESCE(t.GradeID, 0) AS ExGradeID, COALESCE(t.ReGradeID, 0) AS ReGradeID,
       COALESCE(t.ReStudyGradeID, 0) AS ReStudyGradeID, COALESCE(t.AssessLiteratureID, 0) AS AssessLiteratureID,
       COALESCE(t.AssessQualityID, 0) AS AssessQualityID
FROM RegTTranscript t;

-- A placement, with its class's curriculum.
CREATE VIEW VBasePlacement AS
SELECT p.PersonID, p.AcademicYear, p.ClassID, p.RoomID, p.OrderNumber, p.ActiveStatus, c.ClassName, c.ClassSName,
       c.ClassNameEng, c.ClassLevel, r.RoomName, c.CurriculumID, u.CurriculumName
FROM RegTClassRoom p
LEFT JOIN RegBClass c ON c.ClassID = p.ClassID
LEFT JOIN RegBRoom r ON r.RoomID = p.RoomID
LEFT JOIN RegBCurriculum u ON u.CurriculumID = c.CurriculumID;

-- A result with its subject and its effective grade.
--  Weight: the subject's credits in ten-thousandths; up to curriculum 1 a subject without credits weighs its
--          hours / 40 (hours * 250 ten-thousandths).
--  Points: the grade's points in hundredths. A grade id without a row has points and flags 0.
--  Counts: 1 unless an activity (type 9), which enters no credit sum and no GPA.
--  InCurriculum: counts, and is not of learning area 9, which the sums over a whole curriculum leave out.
CREATE VIEW VBaseSubjectResult AS
SELECT t.PersonID, t.SubjectID, t.AcademicYear, t.TermID, t.StudyGroupID, t.GradeID, t.ExGradeID, t.ReGradeID,
       t.ReStudyGradeID, t.AssessLiteratureID, t.AssessQualityID,
       s.CurriculumID, s.SubjectCode, s.SubjectName,
       CASE WHEN s.ReportSubjectCode <> '' THEN s.ReportSubjectCode ELSE s.SubjectCode END AS ReportSubjectCode,
       CASE WHEN s.SubjectCodeEng <> '' THEN s.SubjectCodeEng ELSE s.SubjectCode END AS SubjectCodeEng,
       CASE WHEN s.SubjectNameEng <> '' THEN s.SubjectNameEng ELSE s.SubjectName END AS SubjectNameEng,
       s.Credits, s.SubjectHours, s.WeekHours, s.SubjectTypeID, s.SubjectGroupID, s.SubjectSubGroupID,
       CASE WHEN s.CurriculumID <= 1 THEN s.SubjectHours ELSE s.Credits END AS CreditsHours,
       g.GradeName, g.GradeNameEng, COALESCE(g.XCredit, 0) AS XCredit,
       COALESCE(g.CalCreditStudyStatus, 0) AS CalCreditStudyStatus, COALESCE(g.CalCreditStatus, 0) AS CalCreditStatus,
       COALESCE(g.CalGPAStatus, 0) AS CalGPAStatus, COALESCE(g.PassStatus, 0) AS PassStatus,
       CAST(CASE WHEN s.CurriculumID <= 1 AND COALESCE(s.Credits, 0) = 0
                 THEN FLOOR(COALESCE(s.SubjectHours, 0) * 250 + 0.5)
                 ELSE FLOOR(COALESCE(s.Credits, 0) * 10000 + 0.5) END AS BIGINT) AS Weight,
       CAST(FLOOR(COALESCE(g.XCredit, 0) * 100 + 0.5) AS BIGINT) AS Points,
       CASE WHEN s.SubjectTypeID = 9 THEN 0 ELSE 1 END AS Counts,
       CASE WHEN s.SubjectTypeID = 9 OR s.SubjectGroupID = 9 THEN 0 ELSE 1 END AS InCurriculum
FROM VRegTTranscriptFull t
LEFT JOIN RegMSubject s ON s.SubjectID = t.SubjectID
LEFT JOIN RegBGrade g ON g.GradeID = t.GradeID;

-- A result as above with the placement of its year, and the curriculum of the placement's class.
CREATE VIEW VBaseResult AS
SELECT r.*, p.ClassID, p.RoomID, c.CurriculumID AS PlacementCurriculumID
FROM VBaseSubjectResult r
-- The placement's tables themselves: SQLite would work out a joined view for every placement of the school. The
-- server leaves the class out of a plan that reads none of its columns, but with it in the view it plans the view's
-- own joins apart from the reader's: the back of a room's records (the room's placements and their results) hashes
-- the results with the curriculum's subjects, 8 ms; without it, the server looked up the subject, the grade and the
-- student of each of the room's 5,835 results by its key, 16 ms.
LEFT JOIN RegTClassRoom p ON p.PersonID = r.PersonID AND p.AcademicYear = r.AcademicYear
LEFT JOIN RegBClass c ON c.ClassID = p.ClassID;

-- A person with the names of their lookups.
CREATE VIEW VComPersonFull AS
SELECT p.PersonID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName, g.GenderName, b.BloodName, p.PID,
       p.BirthDate, n.NationName, l.LineageName, r.ReligionName, p.PersonTypeID, p.GenderID,
       CASE WHEN LENGTH(p.PID) = 13
            THEN SUBSTR(p.PID, 1, 1) || ' ' || SUBSTR(p.PID, 2, 4) || ' ' || SUBSTR(p.PID, 6, 5) || ' ' ||
                 SUBSTR(p.PID, 11, 2) || ' ' || SUBSTR(p.PID, 13, 1)
            ELSE p.PID END AS PIDF
FROM ComMPerson p
LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID
LEFT JOIN ComBGender g ON g.GenderID = p.GenderID
LEFT JOIN ComBBlood b ON b.BloodID = p.BloodID
LEFT JOIN ComBNation n ON n.NationID = p.NationID
LEFT JOIN ComBLineage l ON l.LineageID = p.LineageID
LEFT JOIN ComBReligion r ON r.ReligionID = p.ReligionID;

CREATE VIEW VComAddress AS
SELECT a.PersonID, a.HomeCode, a.HomeNo, a.GroupNo, a.Soi, a.Road, t.TambonName, d.DistrictName, v.ProvinceName,
       a.PostCode, a.RHomeCode, a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, rt.TambonName AS RTambonName,
       rd.DistrictName AS RDistrictName, rv.ProvinceName AS RProvinceName, a.RPostCode, a.Tel, a.Mobile, a.Email
FROM ComMAddress a
LEFT JOIN ComBTambon t ON t.TambonID = a.TambonID
LEFT JOIN ComBDistrict d ON d.DistrictID = a.DistrictID
LEFT JOIN ComBProvince v ON v.ProvinceID = a.ProvinceID
LEFT JOIN ComBTambon rt ON rt.TambonID = a.RTambonID
LEFT JOIN ComBDistrict rd ON rd.DistrictID = a.RDistrictID
LEFT JOIN ComBProvince rv ON rv.ProvinceID = a.RProvinceID;

CREATE VIEW VRegStudentFamily AS
SELECT s.PersonID, fx.PrefixName AS FatherPrefixName, s.FatherFirstName, s.FatherLastName, s.FatherPID,
       fc.CrippleName AS FatherCrippleName, fo.OccupationName AS FatherOccupationName, s.FatherSalary, s.FatherTel,
       mx.PrefixName AS MotherPrefixName, s.MotherFirstName, s.MotherLastName, s.MotherPID,
       mc.CrippleName AS MotherCrippleName, mo.OccupationName AS MotherOccupationName, s.MotherSalary, s.MotherTel,
       gx.PrefixName AS GuardianPrefixName, s.GuardianFirstName, s.GuardianLastName, s.GuardianPID,
       gu.OccupationName AS GuardianOccupationName, s.GuardianSalary, s.GuardianTel, r.RelationName, c.CrippleName,
       s.Tall, s.Weight, m.MarryName, s.Brother, s.StudyBrother, s.NickName, s.Talent
FROM RegMStudent s
LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID
LEFT JOIN RegBCripple fc ON fc.CrippleID = s.FatherCrippleID
LEFT JOIN RegBOccupation fo ON fo.OccupationID = s.FatherOccupationID
LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID
LEFT JOIN RegBCripple mc ON mc.CrippleID = s.MotherCrippleID
LEFT JOIN RegBOccupation mo ON mo.OccupationID = s.MotherOccupationID
LEFT JOIN ComBPrefix gx ON gx.PrefixID = s.GuardianPrefixID
LEFT JOIN RegBOccupation gu ON gu.OccupationID = s.GuardianOccupationID
LEFT JOIN RegBRelation r ON r.RelationID = s.RelationID
LEFT JOIN RegBCripple c ON c.CrippleID = s.CrippleID
LEFT JOIN RegBMarry m ON m.MarryID = s.MarryID;

-- A student and a curriculum with an education row or a placement: the row's columns (NULL without it), the names
-- of its lookups, and the official names of the student, father and mother. On the forms of one curriculum the
-- latest name change of that curriculum and relation overrides the present prefix, first and last name, each
-- only where it is filled.
CREATE VIEW VBaseEducation AS
SELECT k.PersonID, k.CurriculumID, CASE WHEN e.PersonID IS NULL THEN 0 ELSE 1 END AS HasEducation,
       e.MajorID, e.PP1SET, e.PP1NO, e.PP4NO, e.StartDate, e.EntranceID, e.PermitDate, e.EndDate, e.CauseID,
       e.OldSchoolName, e.OldSchoolDistrictID, e.OldSchoolProvinceID, e.OldSchoolClassID, e.OldGPA, e.CreditEarned,
       e.AssessLiteratureID, e.AssessQualityID, e.AssessActivityID, e.DecisionSubjectNormalID,
       e.DecisionSubjectExtendID, e.DecisionLiteratureID, e.DecisionQualityID, e.DecisionActivityID, e.ThaiScore,
       e.MathScore, e.ScienceScore, e.SocialScore, e.HealthScore, e.ArtScore, e.JobScore, e.EngScore, e.ONetGPA,
       e.NationResult, e.Remark, e.OldSchoolNameEng, e.RemarkEng, e.RemarkPP3, e.Version, e.UserID,
       mj.MajorName, en.EntranceName, ca.CauseName, ov.ProvinceName AS OldSchoolProvinceName,
       oc.ClassName AS OldSchoolClassName,
       al.AssessName AS AssessLiteratureName, aq.AssessName AS AssessQualityName,
       aa.DecisionName AS AssessActivityName, dn.DecisionName AS DecisionSubjectNormalName,
       dx.DecisionName AS DecisionSubjectExtendName, dl.DecisionName AS DecisionLiteratureName,
       dq.DecisionName AS DecisionQualityName, da.DecisionName AS DecisionActivityName,
       mj.MajorNameEng, COALESCE(mj.ScienceStatus, 0) AS ScienceStatus,
       sx.PrefixName AS OfficialPrefixName,
       CASE WHEN sn.FirstName <> '' THEN sn.FirstName ELSE p.FirstName END AS OfficialFirstName,
       CASE WHEN sn.LastName <> '' THEN sn.LastName ELSE p.LastName END AS OfficialLastName,
       fx.PrefixName AS FatherOfficialPrefixName,
       CASE WHEN fn.FirstName <> '' THEN fn.FirstName ELSE f.FatherFirstName END AS FatherOfficialFirstName,
       CASE WHEN fn.LastName <> '' THEN fn.LastName ELSE f.FatherLastName END AS FatherOfficialLastName,
       mx.PrefixName AS MotherOfficialPrefixName,
       CASE WHEN mn.FirstName <> '' THEN mn.FirstName ELSE f.MotherFirstName END AS MotherOfficialFirstName,
       CASE WHEN mn.LastName <> '' THEN mn.LastName ELSE f.MotherLastName END AS MotherOfficialLastName
-- The two kinds of key are disjoint queries of their own, without the duplicate removal of UNION, so that SQLite
-- takes a filter on the student down to the tables' keys instead of listing the whole school first.
FROM (SELECT PersonID, CurriculumID FROM RegTEducation
      UNION ALL
      SELECT p.PersonID, c.CurriculumID
      FROM RegTClassRoom p
      JOIN RegBClass c ON c.ClassID = p.ClassID
      WHERE c.CurriculumID IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM RegTEducation e WHERE e.PersonID = p.PersonID AND e.CurriculumID = c.CurriculumID)
      GROUP BY p.PersonID, c.CurriculumID) k
LEFT JOIN RegTEducation e ON e.PersonID = k.PersonID AND e.CurriculumID = k.CurriculumID
LEFT JOIN ComMPerson p ON p.PersonID = k.PersonID
LEFT JOIN RegMStudent f ON f.PersonID = k.PersonID
LEFT JOIN RegBMajor mj ON mj.MajorID = e.MajorID
LEFT JOIN RegBEntrance en ON en.EntranceID = e.EntranceID
LEFT JOIN RegBCause ca ON ca.CauseID = e.CauseID
LEFT JOIN ComBProvince ov ON ov.ProvinceID = e.OldSchoolProvinceID
LEFT JOIN RegBClassOld oc ON oc.ClassID = e.OldSchoolClassID
LEFT JOIN RegBAssess al ON al.AssessID = e.AssessLiteratureID
LEFT JOIN RegBAssess aq ON aq.AssessID = e.AssessQualityID
LEFT JOIN RegBDecision aa ON aa.DecisionID = e.AssessActivityID
LEFT JOIN RegBDecision dn ON dn.DecisionID = e.DecisionSubjectNormalID
LEFT JOIN RegBDecision dx ON dx.DecisionID = e.DecisionSubjectExtendID
LEFT JOIN RegBDecision dl ON dl.DecisionID = e.DecisionLiteratureID
LEFT JOIN RegBDecision dq ON dq.DecisionID = e.DecisionQualityID
LEFT JOIN RegBDecision da ON da.DecisionID = e.DecisionActivityID
LEFT JOIN RegTNameChange sn ON sn.LineID = (SELECT MAX(c.LineID) FROM RegTNameChange c WHERE c.PersonID = k.PersonID
                                            AND c.CurriculumID = k.CurriculumID AND c.RelationID = 0)
LEFT JOIN RegTNameChange fn ON fn.LineID = (SELECT MAX(c.LineID) FROM RegTNameChange c WHERE c.PersonID = k.PersonID
                                            AND c.CurriculumID = k.CurriculumID AND c.RelationID = 1)
LEFT JOIN RegTNameChange mn ON mn.LineID = (SELECT MAX(c.LineID) FROM RegTNameChange c WHERE c.PersonID = k.PersonID
                                            AND c.CurriculumID = k.CurriculumID AND c.RelationID = 2)
LEFT JOIN ComBPrefix sx ON sx.PrefixID = COALESCE(sn.PrefixID, p.PrefixID)
LEFT JOIN ComBPrefix fx ON fx.PrefixID = COALESCE(fn.PrefixID, f.FatherPrefixID)
LEFT JOIN ComBPrefix mx ON mx.PrefixID = COALESCE(mn.PrefixID, f.MotherPrefixID);

-- A student and curriculum with an education row, a placement or results: the credit sums over the curriculum,
-- its GPA, the overall levels, the activity result and the six graduation rules, each 1 met or 0. None of them counts
-- a repeated class's earlier year.
-- The requirements are SysMConfig's columns of the curriculum, or of 3Science for a science major of curriculum 3;
-- other curricula, and NULL, require 0.
CREATE VIEW VBaseRule AS
SELECT s.PersonID, s.CurriculumID,
       CAST(s.T1All AS DOUBLE PRECISION) / 10000 AS CreditT1All,
       CAST(s.T1True AS DOUBLE PRECISION) / 10000 AS CreditT1True,
       CAST(s.T2All AS DOUBLE PRECISION) / 10000 AS CreditT2All,
       CAST(s.T2True AS DOUBLE PRECISION) / 10000 AS CreditT2True,
       CAST(s.AllStudied AS DOUBLE PRECISION) / 10000 AS CreditAll,
       CAST(s.AllEarned AS DOUBLE PRECISION) / 10000 AS CreditTrue,
       CAST(s.GPAHundredths / 100 AS VARCHAR) || '.' || SUBSTR(CAST(100 + s.GPAHundredths % 100 AS VARCHAR), 2, 2)
           AS GPA,
       s.GPAHundredths, s.ActivityAll, s.ActivityTrue, s.ResultCount,
       CASE WHEN s.ActivityAll = 0 THEN NULL WHEN s.ActivityTrue = s.ActivityAll THEN 1 ELSE 2 END AS ActivityID,
       CASE WHEN s.L4 > 0 AND s.L4 >= s.L3 AND s.L4 >= s.L2 AND s.L4 >= s.L1 THEN 4
            WHEN s.L3 > 0 AND s.L3 >= s.L2 AND s.L3 >= s.L1 THEN 3
            WHEN s.L2 > 0 AND s.L2 >= s.L1 THEN 2
            WHEN s.L1 > 0 THEN 1 ELSE 0 END AS LiteratureID,
       CASE WHEN s.Q4 > 0 AND s.Q4 >= s.Q3 AND s.Q4 >= s.Q2 AND s.Q4 >= s.Q1 THEN 4
            WHEN s.Q3 > 0 AND s.Q3 >= s.Q2 AND s.Q3 >= s.Q1 THEN 3
            WHEN s.Q2 > 0 AND s.Q2 >= s.Q1 THEN 2
            WHEN s.Q1 > 0 THEN 1 ELSE 0 END AS QualityID,
       CASE WHEN s.T1All >= CAST(FLOOR(COALESCE(q.T1All, 0) * 10000 + 0.5) AS BIGINT) THEN 1 ELSE 0 END AS RuleT1All,
       CASE WHEN s.T2All >= CAST(FLOOR(COALESCE(q.T2All, 0) * 10000 + 0.5) AS BIGINT) THEN 1 ELSE 0 END AS RuleT2All,
       CASE WHEN s.T1True >= CAST(FLOOR(COALESCE(q.T1True, 0) * 10000 + 0.5) AS BIGINT) THEN 1 ELSE 0 END
           AS RuleT1True,
       CASE WHEN s.T2True >= CAST(FLOOR(COALESCE(q.T2True, 0) * 10000 + 0.5) AS BIGINT) THEN 1 ELSE 0 END
           AS RuleT2True,
       CASE WHEN s.T1True >= s.T1All THEN 1 ELSE 0 END AS RuleT1Equ,
       CASE WHEN s.Ungraded = 0 THEN 1 ELSE 0 END AS RuleNotGrade
-- The sums over every result of the student and curriculum, less those of its replaced years (Less). The whole
-- record is summed first, as a filter on the student reaches the results only through one grouping: the few students
-- whose results may hold a replaced year, as their placements and the first and last year of their results tell,
-- then have those years' sums taken away. Every other student costs the sums one look at its placements, and no
-- result a test.
-- The replaced years' sums (Less) are one text, as a subquery gives one value: 13 digits a sum, 10^12 plus the sum
-- (its 1 keeps the zeros), summed as the whole record's sum of the same name and read back, sum i from 0, as
-- SUBSTR(Less, 13 * i + 2, 12). Their order:
--    i  sum            i  sum            i  sum            i  sum
--    0  T1All          5  AllEarned     10  ResultCount   15  L4
--    1  T1True         6  GP            11  Ungraded      16  Q1
--    2  T2All          7  GW            12  L1            17  Q2
--    3  T2True         8  ActivityAll   13  L2            18  Q3
--    4  AllStudied     9  ActivityTrue  14  L3            19  Q4
-- The science major of the upper curriculum is looked up by the education row's key, once a row: as a join, the
-- server weighed it beside the sums of the replaced years and chose to scan every education row for each student.
FROM (SELECT w.*, COALESCE(w.GP / NULLIF(w.GW, 0), 0) AS GPAHundredths,
             CASE WHEN w.CurriculumID = 3
                       AND (SELECT m.ScienceStatus FROM RegTEducation e JOIN RegBMajor m ON m.MajorID = e.MajorID
                            WHERE e.PersonID = w.PersonID AND e.CurriculumID = w.CurriculumID) = 1
                  THEN 1 ELSE 0 END AS Science
FROM (SELECT u.PersonID, u.CurriculumID,
             u.T1All - COALESCE(CAST(SUBSTR(u.Less, 13 * 0 + 2, 12) AS BIGINT), 0) AS T1All,
             u.T1True - COALESCE(CAST(SUBSTR(u.Less, 13 * 1 + 2, 12) AS BIGINT), 0) AS T1True,
             u.T2All - COALESCE(CAST(SUBSTR(u.Less, 13 * 2 + 2, 12) AS BIGINT), 0) AS T2All,
             u.T2True - COALESCE(CAST(SUBSTR(u.Less, 13 * 3 + 2, 12) AS BIGINT), 0) AS T2True,
             u.AllStudied - COALESCE(CAST(SUBSTR(u.Less, 13 * 4 + 2, 12) AS BIGINT), 0) AS AllStudied,
             u.AllEarned - COALESCE(CAST(SUBSTR(u.Less, 13 * 5 + 2, 12) AS BIGINT), 0) AS AllEarned,
             u.GP - COALESCE(CAST(SUBSTR(u.Less, 13 * 6 + 2, 12) AS BIGINT), 0) AS GP,
             u.GW - COALESCE(CAST(SUBSTR(u.Less, 13 * 7 + 2, 12) AS BIGINT), 0) AS GW,
             u.ActivityAll - COALESCE(CAST(SUBSTR(u.Less, 13 * 8 + 2, 12) AS BIGINT), 0) AS ActivityAll,
             u.ActivityTrue - COALESCE(CAST(SUBSTR(u.Less, 13 * 9 + 2, 12) AS BIGINT), 0) AS ActivityTrue,
             u.ResultCount - COALESCE(CAST(SUBSTR(u.Less, 13 * 10 + 2, 12) AS BIGINT), 0) AS ResultCount,
             u.Ungraded - COALESCE(CAST(SUBSTR(u.Less, 13 * 11 + 2, 12) AS BIGINT), 0) AS Ungraded,
             u.L1 - COALESCE(CAST(SUBSTR(u.Less, 13 * 12 + 2, 12) AS BIGINT), 0) AS L1,
             u.L2 - COALESCE(CAST(SUBSTR(u.Less, 13 * 13 + 2, 12) AS BIGINT), 0) AS L2,
             u.L3 - COALESCE(CAST(SUBSTR(u.Less, 13 * 14 + 2, 12) AS BIGINT), 0) AS L3,
             u.L4 - COALESCE(CAST(SUBSTR(u.Less, 13 * 15 + 2, 12) AS BIGINT), 0) AS L4,
             u.Q1 - COALESCE(CAST(SUBSTR(u.Less, 13 * 16 + 2, 12) AS BIGINT), 0) AS Q1,
             u.Q2 - COALESCE(CAST(SUBSTR(u.Less, 13 * 17 + 2, 12) AS BIGINT), 0) AS Q2,
             u.Q3 - COALESCE(CAST(SUBSTR(u.Less, 13 * 18 + 2, 12) AS BIGINT), 0) AS Q3,
             u.Q4 - COALESCE(CAST(SUBSTR(u.Less, 13 * 19 + 2, 12) AS BIGINT), 0) AS Q4
      FROM (SELECT r.PersonID, r.CurriculumID,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.SubjectTypeID = 1 AND r.CalCreditStudyStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS T1All,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.SubjectTypeID = 1 AND r.CalCreditStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS T1True,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.SubjectTypeID = 2 AND r.CalCreditStudyStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS T2All,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.SubjectTypeID = 2 AND r.CalCreditStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS T2True,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStudyStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS AllStudied,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS AllEarned,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1
                       THEN r.Weight * r.Points ELSE 0 END) AS BIGINT) AS GP,
                   CAST(SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1
                       THEN r.Weight ELSE 0 END) AS BIGINT) AS GW,
                   CAST(SUM(CASE WHEN r.SubjectTypeID = 9 THEN 1 ELSE 0 END) AS BIGINT) AS ActivityAll,
                   CAST(SUM(CASE WHEN r.SubjectTypeID = 9 AND r.PassStatus = 1
                       THEN 1 ELSE 0 END) AS BIGINT) AS ActivityTrue,
                   CAST(SUM(CASE WHEN r.SubjectID IS NOT NULL THEN 1 ELSE 0 END) AS BIGINT) AS ResultCount,
                   CAST(SUM(CASE WHEN r.GradeID IN (0, 9, 10, 12) THEN 1 ELSE 0 END) AS BIGINT) AS Ungraded,
                   CAST(SUM(CASE WHEN r.AssessLiteratureID = 1 THEN 1 ELSE 0 END) AS BIGINT) AS L1,
                   CAST(SUM(CASE WHEN r.AssessLiteratureID = 2 THEN 1 ELSE 0 END) AS BIGINT) AS L2,
                   CAST(SUM(CASE WHEN r.AssessLiteratureID = 3 THEN 1 ELSE 0 END) AS BIGINT) AS L3,
                   CAST(SUM(CASE WHEN r.AssessLiteratureID = 4 THEN 1 ELSE 0 END) AS BIGINT) AS L4,
                   CAST(SUM(CASE WHEN r.AssessQualityID = 1 THEN 1 ELSE 0 END) AS BIGINT) AS Q1,
                   CAST(SUM(CASE WHEN r.AssessQualityID = 2 THEN 1 ELSE 0 END) AS BIGINT) AS Q2,
                   CAST(SUM(CASE WHEN r.AssessQualityID = 3 THEN 1 ELSE 0 END) AS BIGINT) AS Q3,
                   CAST(SUM(CASE WHEN r.AssessQualityID = 4 THEN 1 ELSE 0 END) AS BIGINT) AS Q4,
                   -- The sums of the replaced years among the results, in the order of the table above: looked
                   -- for only where a year may be replaced, a class placed twice or a result outside the placements'
                   -- years (before the first, after the last, in a gap, or without any), which the placements and
                   -- the results' first and last year tell. The replaced years are read once, as rows.
                   CASE WHEN (SELECT CASE WHEN COUNT(*) = 0 OR COUNT(DISTINCT p.ClassID) < COUNT(*)
                                               OR COUNT(*) < MAX(p.AcademicYear) - MIN(p.AcademicYear) + 1
                                               OR MIN(p.AcademicYear) > MIN(r.AcademicYear)
                                               OR MAX(p.AcademicYear) < MAX(r.AcademicYear) THEN 1 ELSE 0 END
                              FROM RegTClassRoom p WHERE p.PersonID = r.PersonID) = 1
                        THEN (SELECT
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.SubjectTypeID = 1 AND n.CalCreditStudyStatus = 1
                                             THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.SubjectTypeID = 1 AND n.CalCreditStatus = 1
                                             THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.SubjectTypeID = 2 AND n.CalCreditStudyStatus = 1
                                             THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.SubjectTypeID = 2 AND n.CalCreditStatus = 1
                                             THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.CalCreditStudyStatus = 1 THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.CalCreditStatus = 1 THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.CalGPAStatus = 1
                                             THEN n.Weight * n.Points ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.InCurriculum = 1
                                         AND n.CalGPAStatus = 1 THEN n.Weight ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.SubjectTypeID = 9
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.SubjectTypeID = 9
                                         AND n.PassStatus = 1 THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.SubjectID IS NOT NULL
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.GradeID IN (0, 9, 10, 12)
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessLiteratureID = 1
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessLiteratureID = 2
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessLiteratureID = 3
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessLiteratureID = 4
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessQualityID = 1
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessQualityID = 2
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessQualityID = 3
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13)) ||
                                     CAST(1000000000000 + COALESCE(SUM(CASE WHEN n.AssessQualityID = 4
                                         THEN 1 ELSE 0 END), 0) AS VARCHAR(13))
                              -- The replaced years first, each then the key of its results: the other way round
                              -- SQLite would look for the replaced years again for each result. CROSS JOIN keeps
                              -- SQLite to that order; the server plans it as any join.
                              FROM (SELECT x.AcademicYear FROM VBaseRepeatedYear x WHERE x.PersonID = r.PersonID) y
                              CROSS JOIN VBaseSubjectResult n
                              WHERE n.PersonID = r.PersonID AND n.AcademicYear = y.AcademicYear
                                AND n.CurriculumID = r.CurriculumID)
                   END AS Less
            -- The results without their placements, which no sum reads: joined, SQLite would look up each result's
            -- placement and class only to drop them.
            FROM VBaseSubjectResult r
            GROUP BY r.PersonID, r.CurriculumID
            -- An education row or a placement without results still has its rules, over sums of 0. Each is a query
            -- of its own, so that SQLite takes a filter on the student down to the tables' keys. An education row's
            -- result is looked for first in the years the student was placed in a class of the curriculum, where
            -- it nearly always is: the student's results in the order of their years would begin with the years
            -- of the curriculum before, and the server looks up the subject of each of them. CROSS JOIN keeps
            -- SQLite to that order (placements, class, results of the year, subject); the server plans it as any
            -- join.
            UNION ALL
            SELECT e.PersonID, e.CurriculumID, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL
            FROM RegTEducation e
            WHERE CASE WHEN EXISTS (SELECT 1 FROM RegTClassRoom p
                                    CROSS JOIN RegBClass c
                                    CROSS JOIN RegTTranscript t
                                    CROSS JOIN RegMSubject j
                                    WHERE p.PersonID = e.PersonID AND c.ClassID = p.ClassID
                                      AND c.CurriculumID = e.CurriculumID AND t.PersonID = p.PersonID
                                      AND t.AcademicYear = p.AcademicYear AND j.SubjectID = t.SubjectID
                                      AND j.CurriculumID = e.CurriculumID) THEN 0
                       WHEN EXISTS (SELECT 1 FROM RegTTranscript t
                                    JOIN RegMSubject j ON j.SubjectID = t.SubjectID
                                    WHERE t.PersonID = e.PersonID AND j.CurriculumID = e.CurriculumID) THEN 0
                       ELSE 1 END = 1
            UNION ALL
            SELECT p.PersonID, c.CurriculumID, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL
            FROM RegTClassRoom p
            JOIN RegBClass c ON c.ClassID = p.ClassID
            WHERE c.CurriculumID IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM RegTEducation e WHERE e.PersonID = p.PersonID
                  AND e.CurriculumID = c.CurriculumID)
              AND NOT EXISTS (SELECT 1 FROM RegTTranscript t JOIN RegMSubject j ON j.SubjectID = t.SubjectID
                              WHERE t.PersonID = p.PersonID AND j.CurriculumID = c.CurriculumID)
            GROUP BY p.PersonID, c.CurriculumID) u) w) s
LEFT JOIN (SELECT 1 AS CurriculumID, 0 AS Science, CreditT1All1 AS T1All, CreditT2All1 AS T2All,
                  CreditT1True1 AS T1True, CreditT2True1 AS T2True FROM SysMConfig
           UNION ALL
           SELECT 2, 0, CreditT1All2, CreditT2All2, CreditT1True2, CreditT2True2 FROM SysMConfig
           UNION ALL
           SELECT 3, 0, CreditT1All3, CreditT2All3, CreditT1True3, CreditT2True3 FROM SysMConfig
           UNION ALL
           SELECT 3, 1, CreditT1All3Science, CreditT2All3Science, CreditT1True3Science, CreditT2True3Science
           FROM SysMConfig) q
    ON q.CurriculumID = s.CurriculumID AND q.Science = s.Science;

-- A student and curriculum with results.
CREATE VIEW VRegGPAPerson AS
SELECT PersonID, CurriculumID, CreditT1All, CreditT1True, CreditT2All, CreditT2True, CreditAll, CreditTrue, GPA,
       ActivityAll, ActivityTrue
FROM VBaseRule
WHERE ResultCount > 0;

-- A student's term. Its curriculum is the placement's, or without one the highest among the term's subjects.
-- A term is not a whole curriculum, so learning area 9 counts here; activities still do not. A term without a
-- counted credit, as before any grade is given, has no GPA (NULL): it is no 0.00, and falls in no GPA band.
CREATE VIEW VRegGPATerm AS
SELECT s.PersonID, s.AcademicYear, s.TermID, COALESCE(c.CurriculumID, s.SubjectCurriculumID) AS CurriculumID,
       CAST(s.T1All AS DOUBLE PRECISION) / 10000 AS CreditT1All,
       CAST(s.T1True AS DOUBLE PRECISION) / 10000 AS CreditT1True,
       CAST(s.T2All AS DOUBLE PRECISION) / 10000 AS CreditT2All,
       CAST(s.T2True AS DOUBLE PRECISION) / 10000 AS CreditT2True,
       CAST(s.AllStudied AS DOUBLE PRECISION) / 10000 AS CreditAll,
       CAST(s.AllEarned AS DOUBLE PRECISION) / 10000 AS CreditTrue,
       CASE WHEN s.GPAHundredths IS NOT NULL
            THEN CAST(s.GPAHundredths / 100 AS VARCHAR) || '.' || SUBSTR(CAST(100 + s.GPAHundredths % 100 AS VARCHAR), 2, 2)
       END AS GPA
FROM (SELECT r.PersonID, r.AcademicYear, r.TermID, MAX(r.CurriculumID) AS SubjectCurriculumID,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.SubjectTypeID = 1 AND r.CalCreditStudyStatus = 1
                           THEN r.Weight ELSE 0 END) AS BIGINT) AS T1All,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.SubjectTypeID = 1 AND r.CalCreditStatus = 1
                           THEN r.Weight ELSE 0 END) AS BIGINT) AS T1True,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.SubjectTypeID = 2 AND r.CalCreditStudyStatus = 1
                           THEN r.Weight ELSE 0 END) AS BIGINT) AS T2All,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.SubjectTypeID = 2 AND r.CalCreditStatus = 1
                           THEN r.Weight ELSE 0 END) AS BIGINT) AS T2True,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalCreditStudyStatus = 1 THEN r.Weight ELSE 0 END) AS BIGINT)
                 AS AllStudied,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalCreditStatus = 1 THEN r.Weight ELSE 0 END) AS BIGINT)
                 AS AllEarned,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points END) AS BIGINT)
                 / NULLIF(CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight END) AS BIGINT), 0)
                 AS GPAHundredths
      FROM VBaseSubjectResult r
      GROUP BY r.PersonID, r.AcademicYear, r.TermID) s
-- The placement once a term, not once a result: a year of a large school holds half a million results.
LEFT JOIN RegTClassRoom p ON p.PersonID = s.PersonID AND p.AcademicYear = s.AcademicYear
LEFT JOIN RegBClass c ON c.ClassID = p.ClassID;

-- Screens ------------------------------------------------------------------------------------------------------

CREATE VIEW VComPerson AS
SELECT PersonID, PersonTypeID, PersonCode, FirstName, LastName, PID, BirthDate FROM ComMPerson;

CREATE VIEW VRegTTranscript AS
SELECT PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID, AssessQualityID
FROM VRegTTranscriptFull;

-- The screen passes every level above 0, so "not passed" (1) reads as 0 here.
CREATE VIEW VRegAccessPerson AS
SELECT PersonID, CurriculumID, CASE WHEN LiteratureID = 1 THEN 0 ELSE LiteratureID END AS LiteratureID,
       CASE WHEN QualityID = 1 THEN 0 ELSE QualityID END AS QualityID
FROM VBaseRule
WHERE ResultCount > 0;

-- A student's term with its overall levels of reading, thinking and writing and of the desirable characteristics:
-- the level that most of the term's results have, the higher of two as many, as VBaseRule takes them over a
-- curriculum; 0 when no result of the term is assessed.
CREATE VIEW VRegAccessPersonPP4 AS
SELECT s.PersonID, s.AcademicYear, s.TermID,
       CASE WHEN s.L4 > 0 AND s.L4 >= s.L3 AND s.L4 >= s.L2 AND s.L4 >= s.L1 THEN 4
            WHEN s.L3 > 0 AND s.L3 >= s.L2 AND s.L3 >= s.L1 THEN 3
            WHEN s.L2 > 0 AND s.L2 >= s.L1 THEN 2
            WHEN s.L1 > 0 THEN 1 ELSE 0 END AS LiteratureID,
       CASE WHEN s.Q4 > 0 AND s.Q4 >= s.Q3 AND s.Q4 >= s.Q2 AND s.Q4 >= s.Q1 THEN 4
            WHEN s.Q3 > 0 AND s.Q3 >= s.Q2 AND s.Q3 >= s.Q1 THEN 3
            WHEN s.Q2 > 0 AND s.Q2 >= s.Q1 THEN 2
            WHEN s.Q1 > 0 THEN 1 ELSE 0 END AS QualityID
FROM (SELECT t.PersonID, t.AcademicYear, t.TermID,
             SUM(CASE WHEN t.AssessLiteratureID = 1 THEN 1 ELSE 0 END) AS L1,
             SUM(CASE WHEN t.AssessLiteratureID = 2 THEN 1 ELSE 0 END) AS L2,
             SUM(CASE WHEN t.AssessLiteratureID = 3 THEN 1 ELSE 0 END) AS L3,
             SUM(CASE WHEN t.AssessLiteratureID = 4 THEN 1 ELSE 0 END) AS L4,
             SUM(CASE WHEN t.AssessQualityID = 1 THEN 1 ELSE 0 END) AS Q1,
             SUM(CASE WHEN t.AssessQualityID = 2 THEN 1 ELSE 0 END) AS Q2,
             SUM(CASE WHEN t.AssessQualityID = 3 THEN 1 ELSE 0 END) AS Q3,
             SUM(CASE WHEN t.AssessQualityID = 4 THEN 1 ELSE 0 END) AS Q4
      FROM VRegTTranscriptFull t
      GROUP BY t.PersonID, t.AcademicYear, t.TermID) s;

-- 1 when every activity of the curriculum was passed, else 2.
CREATE VIEW VRegActivityPerson AS
SELECT PersonID, CurriculumID, ActivityID FROM VBaseRule WHERE ActivityAll > 0;

CREATE VIEW VRegRuleEndPersonCheck AS
SELECT PersonID, CurriculumID, RuleT1Equ AS CreditT1Equ, RuleT1All AS CreditT1All, RuleT1True AS CreditT1True,
       RuleT2All AS CreditT2All, RuleT2True AS CreditT2True, RuleNotGrade AS NotGrade
FROM VBaseRule
WHERE ResultCount > 0;

-- An education row with its student's sums. The student and curriculum are the grouped rule view's own, and the
-- person's tables are joined themselves, so that SQLite takes a filter on the student down to the tables' keys
-- instead of working out the whole school first. VBaseRule has a row for every education row; its sums read as
-- NULL where the curriculum has no results.
CREATE VIEW VRegCheckEnd AS
SELECT g.PersonID, g.CurriculumID, e.OfficialPrefixName AS PrefixName, e.OfficialFirstName AS FirstName,
       e.OfficialLastName AS LastName, m.BirthDate, mg.GenderName, mn.NationName, ml.LineageName, mr.ReligionName,
       m.PID, e.FatherOfficialPrefixName AS FatherPrefix, e.FatherOfficialFirstName AS FatherFirstName,
       e.FatherOfficialLastName AS FatherLastName, e.MotherOfficialPrefixName AS MotherPrefix,
       e.MotherOfficialFirstName AS MotherFirstName, e.MotherOfficialLastName AS MotherLastName, e.StartDate, e.PP1SET,
       e.PP1NO, e.PermitDate, e.EndDate, e.CauseName, e.AssessLiteratureName, e.AssessQualityName,
       e.AssessActivityName, e.DecisionSubjectNormalName, e.DecisionSubjectExtendName, e.DecisionLiteratureName,
       e.DecisionQualityName, e.DecisionActivityName, e.Version, e.UserID, e.OldSchoolName,
       e.OldSchoolProvinceName AS ProvinceName, e.OldSchoolClassName AS ClassName,
       CASE WHEN g.ResultCount > 0 THEN g.CreditAll END AS CreditAll,
       CASE WHEN g.ResultCount > 0 THEN g.CreditTrue END AS CreditTrue,
       CASE WHEN g.ResultCount > 0 THEN g.GPA END AS GPA,
       CASE WHEN g.ResultCount > 0 THEN g.ActivityAll END AS ActivityAll,
       CASE WHEN g.ResultCount > 0 THEN g.ActivityTrue END AS ActivityTrue
FROM VBaseRule g
JOIN VBaseEducation e ON e.PersonID = g.PersonID AND e.CurriculumID = g.CurriculumID
LEFT JOIN ComMPerson m ON m.PersonID = g.PersonID
LEFT JOIN ComBGender mg ON mg.GenderID = m.GenderID
LEFT JOIN ComBNation mn ON mn.NationID = m.NationID
LEFT JOIN ComBLineage ml ON ml.LineageID = m.LineageID
LEFT JOIN ComBReligion mr ON mr.ReligionID = m.ReligionID
WHERE e.HasEducation = 1;

-- A placed student's term GPA as a number: VRegGPATerm's GPA and curriculum, summed here alone. Its six credit sums,
-- which no caller of this view reads, cost twice the GPA's over the half a million results of a large school's year.
CREATE VIEW VRegGPANumber AS
SELECT s.PersonID, s.AcademicYear, s.TermID, COALESCE(c.CurriculumID, s.SubjectCurriculumID) AS CurriculumID,
       p.ClassID, c.ClassSName,
       CAST(CASE WHEN s.GPAHundredths IS NOT NULL
                 THEN CAST(s.GPAHundredths / 100 AS VARCHAR) || '.' ||
                      SUBSTR(CAST(100 + s.GPAHundredths % 100 AS VARCHAR), 2, 2)
            END AS DOUBLE PRECISION) AS GPA
FROM (SELECT r.PersonID, r.AcademicYear, r.TermID, MAX(r.CurriculumID) AS SubjectCurriculumID,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points END) AS BIGINT)
                 / NULLIF(CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight END) AS BIGINT), 0)
                 AS GPAHundredths
      FROM VBaseSubjectResult r
      GROUP BY r.PersonID, r.AcademicYear, r.TermID) s
JOIN RegTClassRoom p ON p.PersonID = s.PersonID AND p.AcademicYear = s.AcademicYear
LEFT JOIN RegBClass c ON c.ClassID = p.ClassID;

CREATE VIEW VRegSumGPA AS
SELECT r.AcademicYear, r.TermID, p.ClassID, r.SubjectID, MAX(r.SubjectCode) AS SubjectCode,
       MAX(r.SubjectName) AS SubjectName,
       SUM(CASE WHEN r.GradeID = 8 THEN 1 ELSE 0 END) AS Grade4,
       SUM(CASE WHEN r.GradeID = 7 THEN 1 ELSE 0 END) AS Grade35,
       SUM(CASE WHEN r.GradeID = 6 THEN 1 ELSE 0 END) AS Grade3,
       SUM(CASE WHEN r.GradeID = 5 THEN 1 ELSE 0 END) AS Grade25,
       SUM(CASE WHEN r.GradeID = 4 THEN 1 ELSE 0 END) AS Grade2,
       SUM(CASE WHEN r.GradeID = 3 THEN 1 ELSE 0 END) AS Grade15,
       SUM(CASE WHEN r.GradeID = 2 THEN 1 ELSE 0 END) AS Grade1,
       SUM(CASE WHEN r.GradeID = 1 THEN 1 ELSE 0 END) AS Grade0,
       SUM(CASE WHEN r.GradeID = 10 THEN 1 ELSE 0 END) AS GradeI,
       SUM(CASE WHEN r.GradeID = 9 THEN 1 ELSE 0 END) AS GradeU,
       COUNT(*) AS Cnt
-- The placements first, and their results after: SQLite keeps the order of a CROSS JOIN, and so starts from a class's
-- students rather than from every result of the year.
FROM RegTClassRoom p
CROSS JOIN VBaseSubjectResult r
WHERE r.PersonID = p.PersonID AND r.AcademicYear = p.AcademicYear AND r.Counts = 1 AND p.ClassID IS NOT NULL
GROUP BY r.AcademicYear, r.TermID, p.ClassID, r.SubjectID;

CREATE VIEW VRegSumGPAByRoom AS
SELECT r.AcademicYear, r.TermID, p.ClassID, r.SubjectID, p.RoomID, MAX(m.RoomName) AS RoomName,
       SUM(CASE WHEN r.GradeID = 8 THEN 1 ELSE 0 END) AS Grade4,
       SUM(CASE WHEN r.GradeID = 7 THEN 1 ELSE 0 END) AS Grade35,
       SUM(CASE WHEN r.GradeID = 6 THEN 1 ELSE 0 END) AS Grade3,
       SUM(CASE WHEN r.GradeID = 5 THEN 1 ELSE 0 END) AS Grade25,
       SUM(CASE WHEN r.GradeID = 4 THEN 1 ELSE 0 END) AS Grade2,
       SUM(CASE WHEN r.GradeID = 3 THEN 1 ELSE 0 END) AS Grade15,
       SUM(CASE WHEN r.GradeID = 2 THEN 1 ELSE 0 END) AS Grade1,
       SUM(CASE WHEN r.GradeID = 1 THEN 1 ELSE 0 END) AS Grade0,
       SUM(CASE WHEN r.GradeID = 10 THEN 1 ELSE 0 END) AS GradeI,
       SUM(CASE WHEN r.GradeID = 9 THEN 1 ELSE 0 END) AS GradeU, COUNT(*) AS Cnt
-- As above, a class's placements first.
FROM RegTClassRoom p
CROSS JOIN VBaseSubjectResult r
LEFT JOIN RegBRoom m ON m.RoomID = p.RoomID
WHERE r.PersonID = p.PersonID AND r.AcademicYear = p.AcademicYear AND r.Counts = 1 AND p.ClassID IS NOT NULL
GROUP BY r.AcademicYear, r.TermID, p.ClassID, r.SubjectID, p.RoomID;

-- A student's age in an academic year: the year less the Buddhist year of birth.
CREATE VIEW VRegGraphAge AS
SELECT p.PersonID, p.AcademicYear, p.AcademicYear - 543 - CAST(EXTRACT(YEAR FROM s.BirthDate) AS INTEGER) AS Age
FROM RegTClassRoom p
JOIN ComMPerson s ON s.PersonID = p.PersonID
WHERE s.BirthDate IS NOT NULL;

-- A teacher's age is this year less the year of birth.
CREATE VIEW VRegPivotTeacher AS
SELECT c.PersonID, c.PersonCode, c.PrefixName, c.FirstName, c.LastName, c.GenderName, c.BloodName, c.PID,
       c.BirthDate, c.NationName, c.LineageName, c.ReligionName,
       CAST(EXTRACT(YEAR FROM CURRENT_DATE) AS INTEGER) - CAST(EXTRACT(YEAR FROM c.BirthDate) AS INTEGER)
           AS Age,
       a.HomeCode, a.HomeNo, a.GroupNo, a.Soi, a.Road, a.TambonName, a.DistrictName, a.ProvinceName, a.PostCode,
       a.RHomeCode, a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, a.RTambonName, a.RDistrictName, a.RProvinceName,
       a.RPostCode, a.Tel, a.Mobile, a.Email,
       g.SubjectGroupName, t.PositionName, t.LevelName, t.WorkDate, t.TeachDate, t.Salary, t.LicenseStatus,
       t.CertificateStatus, t.SchedularName, t.Talent
FROM VComPersonFull c
LEFT JOIN VComAddress a ON a.PersonID = c.PersonID
LEFT JOIN PsnMTeacher t ON t.PersonID = c.PersonID
LEFT JOIN RegBSubjectGroup g ON g.SubjectGroupID = t.SubjectGroupID
WHERE c.PersonTypeID = 1;

-- Every placement, with its person or without. The person's own tables are joined, not VComPersonFull: on the
-- right of an outer join SQLite works a view out for every person first. One query, not one for the placements
-- with a person and one for those without, so that each placement is read once.
CREATE VIEW VRegPivotClassRoom AS
SELECT p.AcademicYear, m.PersonCode, m.FirstName, m.LastName, p.ClassSName, p.RoomName,
       CASE WHEN p.ActiveStatus = 1 THEN 1 ELSE 0 END AS ActiveStatus, m.BirthDate,
       CASE WHEN LENGTH(m.PID) = 13
            THEN SUBSTR(m.PID, 1, 1) || ' ' || SUBSTR(m.PID, 2, 4) || ' ' || SUBSTR(m.PID, 6, 5) || ' ' ||
                 SUBSTR(m.PID, 11, 2) || ' ' || SUBSTR(m.PID, 13, 1)
            ELSE m.PID END AS PIDformat,
       g.GenderName, p.AcademicYear - 543 - CAST(EXTRACT(YEAR FROM m.BirthDate) AS INTEGER) AS Age
FROM VBasePlacement p
LEFT JOIN ComMPerson m ON m.PersonID = p.PersonID
LEFT JOIN ComBGender g ON g.GenderID = m.GenderID;

-- Every result of a placement, with its person or without. The placements first, and their results after: SQLite
-- keeps the order of a CROSS JOIN, and so starts from a class's students rather than from every result of the year;
-- the placements with a person joined to VComPersonFull, and those without apart.
CREATE VIEW VRegPivotGrade AS
SELECT r.AcademicYear, r.TermID, p.ClassID, c.PersonCode, c.FirstName, c.LastName, p.RoomName,
       CASE WHEN p.ActiveStatus = 1 THEN 1 ELSE 0 END AS ActiveStatus, c.GenderName, r.SubjectCode, r.SubjectName,
       r.GradeName
FROM VBasePlacement p
CROSS JOIN VBaseSubjectResult r
JOIN VComPersonFull c ON c.PersonID = r.PersonID
WHERE r.PersonID = p.PersonID AND r.AcademicYear = p.AcademicYear
UNION ALL
SELECT r.AcademicYear, r.TermID, p.ClassID, NULL, NULL, NULL, p.RoomName,
       CASE WHEN p.ActiveStatus = 1 THEN 1 ELSE 0 END, NULL, r.SubjectCode, r.SubjectName, r.GradeName
FROM VBasePlacement p
CROSS JOIN VBaseSubjectResult r
WHERE r.PersonID = p.PersonID AND r.AcademicYear = p.AcademicYear
  AND NOT EXISTS (SELECT 1 FROM ComMPerson c WHERE c.PersonID = p.PersonID);

-- VRegPivotGPA with the student's number, by which a year's rows can be read in parts.
CREATE VIEW VBasePivotGPA AS
SELECT n.AcademicYear, c.PersonCode, c.FirstName, c.LastName, g.GenderName, t.TermName, n.ClassSName, p.RoomName,
       n.GPA, n.PersonID
FROM VRegGPANumber n
JOIN VBasePlacement p ON p.PersonID = n.PersonID AND p.AcademicYear = n.AcademicYear
-- The person's tables themselves: SQLite would work out VComPersonFull for every person and scan it for each
-- term's row (3.3 s of a year's 7,200 rows with 4,800 students).
LEFT JOIN ComMPerson c ON c.PersonID = n.PersonID
LEFT JOIN ComBGender g ON g.GenderID = c.GenderID
LEFT JOIN RegBTerm t ON t.TermID = n.TermID;

CREATE VIEW VRegPivotGPA AS
SELECT AcademicYear, PersonCode, FirstName, LastName, GenderName, TermName, ClassSName, RoomName, GPA
FROM VBasePivotGPA;

CREATE VIEW VRegPP1 AS
SELECT r.PersonID, r.SubjectID, r.AcademicYear, r.TermID, c.PersonCode, c.GenderID, r.CurriculumID,
       'ปีการศึกษา ' || CAST(r.AcademicYear AS VARCHAR) AS YearName, t.TermName, r.SubjectTypeID,
       y.SubjectTypeName, r.SubjectGroupID, r.ReportSubjectCode, r.SubjectName, r.Credits, r.SubjectHours,
       r.CreditsHours, r.GradeName, r.XCredit, r.CalGPAStatus, r.CalCreditStatus, r.CalCreditStudyStatus
FROM VBaseResult r
LEFT JOIN ComMPerson c ON c.PersonID = r.PersonID
LEFT JOIN RegBTerm t ON t.TermID = r.TermID
LEFT JOIN RegBSubjectType y ON y.SubjectTypeID = r.SubjectTypeID;

-- Names on the front of the record: the titled name is the prefix followed directly by the first name, a full
-- name adds two blanks and the last name; with neither first nor last name there is none.
CREATE VIEW VRegPP1StudentHistory AS
SELECT e.PersonID, e.CurriculumID, e.PP1SET, e.PP1NO, p.PersonCode, p.PID,
       CASE WHEN COALESCE(e.OfficialFirstName, '') = '' AND COALESCE(e.OfficialLastName, '') = '' THEN NULL
            ELSE COALESCE(e.OfficialPrefixName, '') || COALESCE(e.OfficialFirstName, '') END AS FirstName,
       e.OfficialLastName AS LastName, g.GenderName, n.NationName, r.ReligionName, p.BirthDate,
       CASE WHEN COALESCE(e.FatherOfficialFirstName, '') = '' AND COALESCE(e.FatherOfficialLastName, '') = ''
            THEN NULL
            ELSE COALESCE(e.FatherOfficialPrefixName, '') || COALESCE(e.FatherOfficialFirstName, '') || '  ' ||
                 COALESCE(e.FatherOfficialLastName, '') END AS FatherName,
       CASE WHEN COALESCE(e.MotherOfficialFirstName, '') = '' AND COALESCE(e.MotherOfficialLastName, '') = ''
            THEN NULL
            ELSE COALESCE(e.MotherOfficialPrefixName, '') || COALESCE(e.MotherOfficialFirstName, '') || '  ' ||
                 COALESCE(e.MotherOfficialLastName, '') END AS MotherName,
       e.StartDate, e.OldSchoolName, e.OldSchoolProvinceName AS ProvinceName, e.OldSchoolClassName AS ClassName
FROM VBaseEducation e
-- The person's tables themselves: SQLite would work out the joined view for every person of the school.
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID
LEFT JOIN ComBGender g ON g.GenderID = p.GenderID
LEFT JOIN ComBNation n ON n.NationID = p.NationID
LEFT JOIN ComBReligion r ON r.ReligionID = p.ReligionID;

CREATE VIEW VRegTEducation AS
SELECT e.PersonID, e.CurriculumID, p.PersonCode, p.GenderID, e.PP1SET, e.PP1NO, e.PermitDate, e.EndDate,
       e.CauseName, e.NationResult, e.Remark, e.AssessLiteratureName, e.AssessQualityName, e.AssessActivityName,
       e.DecisionSubjectNormalName, e.DecisionSubjectExtendName, e.DecisionLiteratureName, e.DecisionQualityName,
       e.DecisionActivityName
FROM VBaseEducation e
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID
WHERE e.HasEducation = 1;

-- Reports ------------------------------------------------------------------------------------------------------

-- A placement with its student, for the room lists. Its tables are joined outright: a room's list filters on the
-- placement's year, class and room, which the placement table's index serves.
CREATE VIEW VRegClassRoom AS
SELECT p.PersonID, p.AcademicYear, p.ClassID, p.RoomID, p.OrderNumber, c.CurriculumID, c.ClassName, r.RoomName,
       m.PersonCode, m.FirstName, m.LastName, m.GenderID, m.PID,
       CASE WHEN LENGTH(m.PID) = 13
            THEN SUBSTR(m.PID, 1, 1) || ' ' || SUBSTR(m.PID, 2, 4) || ' ' || SUBSTR(m.PID, 6, 5) || ' ' ||
                 SUBSTR(m.PID, 11, 2) || ' ' || SUBSTR(m.PID, 13, 1)
            ELSE m.PID END AS PIDformat,
       m.BirthDate
FROM RegTClassRoom p
LEFT JOIN RegBClass c ON c.ClassID = p.ClassID
LEFT JOIN RegBRoom r ON r.RoomID = p.RoomID
LEFT JOIN ComMPerson m ON m.PersonID = p.PersonID;

-- A student and curriculum of the history record and the family lists: the education row with the present names of
-- the student and the family, the addresses and the verdicts. A missing address or family row leaves its columns
-- NULL. The person's and the family's tables are joined themselves: SQLite would work out a joined view for every
-- student of the school, while a filter on one student reaches these tables' keys.
CREATE VIEW VRegStudentHistory AS
SELECT e.PersonID, e.CurriculumID, m.PersonCode, x.PrefixName, m.FirstName, m.LastName, g.GenderName, b.BloodName,
       m.PID, m.BirthDate, n.NationName, l.LineageName, r.ReligionName,
       a.HomeCode, a.HomeNo, a.GroupNo, a.Soi, a.Road, ct.TambonName, cd.DistrictName, cv.ProvinceName, a.PostCode,
       a.RHomeCode, a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, rt.TambonName AS RTambonName,
       rd.DistrictName AS RDistrictName, rv.ProvinceName AS RProvinceName, a.RPostCode, a.Tel, a.Mobile, a.Email,
       fx.PrefixName AS FatherPrefixName, s.FatherFirstName, s.FatherLastName, s.FatherPID,
       fc.CrippleName AS FatherCrippleName, fo.OccupationName AS FatherOccupationName, s.FatherSalary, s.FatherTel,
       mx.PrefixName AS MotherPrefixName, s.MotherFirstName, s.MotherLastName, s.MotherPID,
       mc.CrippleName AS MotherCrippleName, mo.OccupationName AS MotherOccupationName, s.MotherSalary, s.MotherTel,
       gx.PrefixName AS GuardianPrefixName, s.GuardianFirstName, s.GuardianLastName, s.GuardianPID,
       gu.OccupationName AS GuardianOccupationName, s.GuardianSalary, s.GuardianTel, re.RelationName, sc.CrippleName,
       s.Tall, s.Weight, ma.MarryName, s.Brother, s.StudyBrother, s.NickName, s.Talent,
       e.MajorName, e.EntranceName, e.StartDate, e.PermitDate, e.EndDate, e.PP1SET, e.PP1NO, e.PP4NO, e.CauseName,
       e.OldSchoolName, e.OldSchoolNameEng, e.OldSchoolProvinceName, e.OldSchoolClassName, e.OldGPA, e.CreditEarned,
       e.AssessLiteratureName, e.AssessQualityName, e.AssessActivityName, e.DecisionSubjectNormalName,
       e.DecisionSubjectExtendName, e.DecisionLiteratureName, e.DecisionQualityName, e.DecisionActivityName, e.Remark
FROM VBaseEducation e
LEFT JOIN ComMPerson m ON m.PersonID = e.PersonID
LEFT JOIN ComBPrefix x ON x.PrefixID = m.PrefixID
LEFT JOIN ComBGender g ON g.GenderID = m.GenderID
LEFT JOIN ComBBlood b ON b.BloodID = m.BloodID
LEFT JOIN ComBNation n ON n.NationID = m.NationID
LEFT JOIN ComBLineage l ON l.LineageID = m.LineageID
LEFT JOIN ComBReligion r ON r.ReligionID = m.ReligionID
LEFT JOIN ComMAddress a ON a.PersonID = e.PersonID
LEFT JOIN ComBTambon ct ON ct.TambonID = a.TambonID
LEFT JOIN ComBDistrict cd ON cd.DistrictID = a.DistrictID
LEFT JOIN ComBProvince cv ON cv.ProvinceID = a.ProvinceID
LEFT JOIN ComBTambon rt ON rt.TambonID = a.RTambonID
LEFT JOIN ComBDistrict rd ON rd.DistrictID = a.RDistrictID
LEFT JOIN ComBProvince rv ON rv.ProvinceID = a.RProvinceID
LEFT JOIN RegMStudent s ON s.PersonID = e.PersonID
LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID
LEFT JOIN RegBCripple fc ON fc.CrippleID = s.FatherCrippleID
LEFT JOIN RegBOccupation fo ON fo.OccupationID = s.FatherOccupationID
LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID
LEFT JOIN RegBCripple mc ON mc.CrippleID = s.MotherCrippleID
LEFT JOIN RegBOccupation mo ON mo.OccupationID = s.MotherOccupationID
LEFT JOIN ComBPrefix gx ON gx.PrefixID = s.GuardianPrefixID
LEFT JOIN RegBOccupation gu ON gu.OccupationID = s.GuardianOccupationID
LEFT JOIN RegBRelation re ON re.RelationID = s.RelationID
LEFT JOIN RegBCripple sc ON sc.CrippleID = s.CrippleID
LEFT JOIN RegBMarry ma ON ma.MarryID = s.MarryID;

-- The size of each room 1 to 20 of a class in a year, and of the whole class whatever its rooms.
CREATE VIEW VRegCountStudent AS
SELECT p.AcademicYear, p.ClassID,
       SUM(CASE WHEN p.RoomID = 1 THEN 1 ELSE 0 END) AS Room1, SUM(CASE WHEN p.RoomID = 2 THEN 1 ELSE 0 END) AS Room2,
       SUM(CASE WHEN p.RoomID = 3 THEN 1 ELSE 0 END) AS Room3, SUM(CASE WHEN p.RoomID = 4 THEN 1 ELSE 0 END) AS Room4,
       SUM(CASE WHEN p.RoomID = 5 THEN 1 ELSE 0 END) AS Room5, SUM(CASE WHEN p.RoomID = 6 THEN 1 ELSE 0 END) AS Room6,
       SUM(CASE WHEN p.RoomID = 7 THEN 1 ELSE 0 END) AS Room7, SUM(CASE WHEN p.RoomID = 8 THEN 1 ELSE 0 END) AS Room8,
       SUM(CASE WHEN p.RoomID = 9 THEN 1 ELSE 0 END) AS Room9, SUM(CASE WHEN p.RoomID = 10 THEN 1 ELSE 0 END) AS Room10,
       SUM(CASE WHEN p.RoomID = 11 THEN 1 ELSE 0 END) AS Room11, SUM(CASE WHEN p.RoomID = 12
           THEN 1 ELSE 0 END) AS Room12,
       SUM(CASE WHEN p.RoomID = 13 THEN 1 ELSE 0 END) AS Room13, SUM(CASE WHEN p.RoomID = 14
           THEN 1 ELSE 0 END) AS Room14,
       SUM(CASE WHEN p.RoomID = 15 THEN 1 ELSE 0 END) AS Room15, SUM(CASE WHEN p.RoomID = 16
           THEN 1 ELSE 0 END) AS Room16,
       SUM(CASE WHEN p.RoomID = 17 THEN 1 ELSE 0 END) AS Room17, SUM(CASE WHEN p.RoomID = 18
           THEN 1 ELSE 0 END) AS Room18,
       SUM(CASE WHEN p.RoomID = 19 THEN 1 ELSE 0 END) AS Room19, SUM(CASE WHEN p.RoomID = 20
           THEN 1 ELSE 0 END) AS Room20,
       COUNT(*) AS Cnt
FROM RegTClassRoom p
GROUP BY p.AcademicYear, p.ClassID;

-- The registrations of a subject in a term by the students placed in a class that year, counted by room 1 to 20
-- and in all.
CREATE VIEW VRegCountRegister AS
SELECT t.AcademicYear, t.TermID, p.ClassID, t.SubjectID, s.SubjectCode, s.SubjectName, s.SubjectTypeID,
       y.SubjectTypeName, s.Credits, s.WeekHours,
       SUM(CASE WHEN p.RoomID = 1 THEN 1 ELSE 0 END) AS Room1, SUM(CASE WHEN p.RoomID = 2 THEN 1 ELSE 0 END) AS Room2,
       SUM(CASE WHEN p.RoomID = 3 THEN 1 ELSE 0 END) AS Room3, SUM(CASE WHEN p.RoomID = 4 THEN 1 ELSE 0 END) AS Room4,
       SUM(CASE WHEN p.RoomID = 5 THEN 1 ELSE 0 END) AS Room5, SUM(CASE WHEN p.RoomID = 6 THEN 1 ELSE 0 END) AS Room6,
       SUM(CASE WHEN p.RoomID = 7 THEN 1 ELSE 0 END) AS Room7, SUM(CASE WHEN p.RoomID = 8 THEN 1 ELSE 0 END) AS Room8,
       SUM(CASE WHEN p.RoomID = 9 THEN 1 ELSE 0 END) AS Room9, SUM(CASE WHEN p.RoomID = 10 THEN 1 ELSE 0 END) AS Room10,
       SUM(CASE WHEN p.RoomID = 11 THEN 1 ELSE 0 END) AS Room11, SUM(CASE WHEN p.RoomID = 12
           THEN 1 ELSE 0 END) AS Room12,
       SUM(CASE WHEN p.RoomID = 13 THEN 1 ELSE 0 END) AS Room13, SUM(CASE WHEN p.RoomID = 14
           THEN 1 ELSE 0 END) AS Room14,
       SUM(CASE WHEN p.RoomID = 15 THEN 1 ELSE 0 END) AS Room15, SUM(CASE WHEN p.RoomID = 16
           THEN 1 ELSE 0 END) AS Room16,
       SUM(CASE WHEN p.RoomID = 17 THEN 1 ELSE 0 END) AS Room17, SUM(CASE WHEN p.RoomID = 18
           THEN 1 ELSE 0 END) AS Room18,
       SUM(CASE WHEN p.RoomID = 19 THEN 1 ELSE 0 END) AS Room19, SUM(CASE WHEN p.RoomID = 20
           THEN 1 ELSE 0 END) AS Room20,
       COUNT(*) AS Cnt
FROM RegTTranscript t
JOIN RegTClassRoom p ON p.PersonID = t.PersonID AND p.AcademicYear = t.AcademicYear
LEFT JOIN RegMSubject s ON s.SubjectID = t.SubjectID
LEFT JOIN RegBSubjectType y ON y.SubjectTypeID = s.SubjectTypeID
GROUP BY t.AcademicYear, t.TermID, p.ClassID, t.SubjectID, s.SubjectCode, s.SubjectName, s.SubjectTypeID,
         y.SubjectTypeName, s.Credits, s.WeekHours;

-- Graduation documents ---------------------------------------------------------------------------------------

-- A year's GPA of a student, cut to hundredths as the term's, with the class of that year.
CREATE VIEW VRegGPAYearClass AS
SELECT s.PersonID, s.AcademicYear,
       CASE WHEN s.GPAHundredths IS NOT NULL
            THEN CAST(s.GPAHundredths / 100 AS VARCHAR) || '.' || SUBSTR(CAST(100 + s.GPAHundredths % 100 AS VARCHAR), 2, 2)
       END AS GPA,
       s.ClassID
FROM (SELECT r.PersonID, r.AcademicYear, MAX(r.ClassID) AS ClassID,
             CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points END) AS BIGINT)
                 / NULLIF(CAST(SUM(CASE WHEN r.Counts = 1 AND r.CalGPAStatus = 1 THEN r.Weight END) AS BIGINT), 0)
                 AS GPAHundredths
      FROM VBaseResult r
      GROUP BY r.PersonID, r.AcademicYear) s;

CREATE VIEW VRegGPATermClass AS
SELECT g.PersonID, g.AcademicYear, g.TermID, g.GPA, p.ClassID
FROM VRegGPATerm g
LEFT JOIN RegTClassRoom p ON p.PersonID = g.PersonID AND p.AcademicYear = g.AcademicYear;

-- A student of a curriculum, graduated or not, as the list of graduates and the certificate print them: the
-- official names (the titled first name is the prefix followed directly by the name, a parent's full name adds two
-- blanks and the last name), the record's numbers and the overall assessments. A statement plans every query that a
-- view's columns hold, even one it does not read: what reads none of the sums reads this view, not VRegPP3.
CREATE VIEW VBaseGraduate AS
SELECT e.PersonID, e.CurriculumID, e.PermitDate, p.PersonCode,
       CASE WHEN LENGTH(p.PID) = 13
            THEN SUBSTR(p.PID, 1, 1) || ' ' || SUBSTR(p.PID, 2, 4) || ' ' || SUBSTR(p.PID, 6, 5) || ' ' ||
                 SUBSTR(p.PID, 11, 2) || ' ' || SUBSTR(p.PID, 13, 1)
            ELSE p.PID END AS PIDF,
       e.PP1SET, e.PP1NO,
       CASE WHEN COALESCE(e.OfficialFirstName, '') = '' THEN e.OfficialFirstName
            ELSE COALESCE(e.OfficialPrefixName, '') || e.OfficialFirstName END AS FirstName,
       e.OfficialLastName AS LastName, p.BirthDate,
       CASE WHEN COALESCE(e.FatherOfficialFirstName, '') = '' AND COALESCE(e.FatherOfficialLastName, '') = ''
            THEN NULL
            ELSE COALESCE(e.FatherOfficialPrefixName, '') || COALESCE(e.FatherOfficialFirstName, '') || '  ' ||
                 COALESCE(e.FatherOfficialLastName, '') END AS FatherName,
       CASE WHEN COALESCE(e.MotherOfficialFirstName, '') = '' AND COALESCE(e.MotherOfficialLastName, '') = ''
            THEN NULL
            ELSE COALESCE(e.MotherOfficialPrefixName, '') || COALESCE(e.MotherOfficialFirstName, '') || '  ' ||
                 COALESCE(e.MotherOfficialLastName, '') END AS MotherName,
       e.MajorName,
       e.AssessLiteratureName AS LAssessName, e.AssessQualityName AS QAssessName,
       e.AssessActivityName AS AAssessName
FROM VBaseEducation e
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID;

-- VBaseGraduate's row with the sums over the curriculum. Credit is the studied and earned sums with one decimal,
-- "81.0/78.5".
CREATE VIEW VRegPP3 AS
SELECT b.PersonID, b.CurriculumID, b.PermitDate, b.PersonCode, b.PIDF, b.PP1SET, b.PP1NO, b.FirstName, b.LastName,
       b.BirthDate, b.FatherName, b.MotherName, b.MajorName,
       -- Each sum is a query of its own on the student, so that a list that prints none of them costs none.
       (SELECT g.CreditAll FROM VRegGPAPerson g WHERE g.PersonID = b.PersonID
           AND g.CurriculumID = b.CurriculumID) AS CreditAll,
       (SELECT g.CreditTrue FROM VRegGPAPerson g WHERE g.PersonID = b.PersonID
           AND g.CurriculumID = b.CurriculumID) AS CreditTrue,
       (SELECT g.GPA FROM VRegGPAPerson g WHERE g.PersonID = b.PersonID AND g.CurriculumID = b.CurriculumID) AS GPA,
       -- Both credits in one query: a statement plans each query of the view, even one it does not read. A
       -- student's row always has both; without one, no credit is 0.0.
       COALESCE((SELECT CAST(CAST(FLOOR(g.CreditAll * 10 + 0.5) AS BIGINT) / 10 AS VARCHAR) || '.' ||
                        CAST(CAST(FLOOR(g.CreditAll * 10 + 0.5) AS BIGINT) % 10 AS VARCHAR) || '/' ||
                        CAST(CAST(FLOOR(g.CreditTrue * 10 + 0.5) AS BIGINT) / 10 AS VARCHAR) || '.' ||
                        CAST(CAST(FLOOR(g.CreditTrue * 10 + 0.5) AS BIGINT) % 10 AS VARCHAR)
                 FROM VRegGPAPerson g WHERE g.PersonID = b.PersonID AND g.CurriculumID = b.CurriculumID),
                '0.0/0.0') AS Credit,
       b.LAssessName, b.QAssessName, b.AAssessName
FROM VBaseGraduate b;

-- One gap of a graduate's record that would leave a blank on the list of graduates: a row for each, its Error
-- "ไม่มี" followed directly by what is missing. The names are VRegPP3's: a parent's name is missing when both of its
-- parts are blank, and the results when the credits studied over the curriculum, as VBaseRule sums them, are 0.
-- Each graduate is read once and set beside the list of gaps (CROSS JOIN keeps SQLite to that order), and a test
-- is worked out only for its own gap: one query a gap read the school's education rows again for each, and the
-- credits through VRegGPAPerson would have VBaseRule list the school's placements for every graduate.
CREATE VIEW VRegPP3Check AS
SELECT e.PersonID, e.CurriculumID, e.PermitDate, p.PersonCode,
       CASE WHEN COALESCE(e.OfficialFirstName, '') = '' THEN e.OfficialFirstName
            ELSE COALESCE(e.OfficialPrefixName, '') || e.OfficialFirstName END AS FirstName,
       e.OfficialLastName AS LastName, x.Error
FROM VBaseEducation e
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID
CROSS JOIN (SELECT 1 AS Gap, 'ไม่มีเลขประจำตัว' AS Error
            UNION ALL SELECT 2, 'ไม่มีเลขประจำตัวประชาชน'
            UNION ALL SELECT 3, 'ไม่มีชุดที่ ปพ.1'
            UNION ALL SELECT 4, 'ไม่มีเลขที่ ปพ.1'
            UNION ALL SELECT 5, 'ไม่มีคำนำหน้า'
            UNION ALL SELECT 6, 'ไม่มีชื่อ'
            UNION ALL SELECT 7, 'ไม่มีชื่อสกุล'
            UNION ALL SELECT 8, 'ไม่มีวันเกิด'
            UNION ALL SELECT 9, 'ไม่มีเพศ'
            UNION ALL SELECT 10, 'ไม่มีชื่อบิดา'
            UNION ALL SELECT 11, 'ไม่มีชื่อมารดา'
            UNION ALL SELECT 12, 'ไม่มีผลการเรียน'
            UNION ALL SELECT 13, 'ไม่มีผลการอ่านคิดวิเคราะห์'
            UNION ALL SELECT 14, 'ไม่มีผลคุณลักษณะ'
            UNION ALL SELECT 15, 'ไม่มีผลกิจกรรม') x
WHERE e.PermitDate IS NOT NULL
  AND CASE x.Gap
      WHEN 1 THEN COALESCE(p.PersonCode, '') = ''
      WHEN 2 THEN COALESCE(p.PID, '') = '' OR LENGTH(p.PID) <> 13
      WHEN 3 THEN COALESCE(e.PP1SET, '') = ''
      WHEN 4 THEN COALESCE(e.PP1NO, '') = ''
      WHEN 5 THEN e.OfficialPrefixName IS NULL OR e.OfficialPrefixName = ''
      WHEN 6 THEN COALESCE(e.OfficialFirstName, '') = ''
      WHEN 7 THEN COALESCE(e.OfficialLastName, '') = ''
      WHEN 8 THEN p.BirthDate IS NULL
      WHEN 9 THEN p.GenderID IS NULL
      WHEN 10 THEN COALESCE(e.FatherOfficialFirstName, '') = '' AND COALESCE(e.FatherOfficialLastName, '') = ''
      WHEN 11 THEN COALESCE(e.MotherOfficialFirstName, '') = '' AND COALESCE(e.MotherOfficialLastName, '') = ''
      -- No credit studied: no result counted in the curriculum's sums with a weight, of a year not replaced. The
      -- year is asked only of a result that counts, and the first such result ends the search. Its placement and the
      -- later ones tell in one look whether the year can be replaced at all: placed, and every later year up to the
      -- last result placed too, in classes that step with the years (a class placed again breaks the step), leaves
      -- no later year of its class. Only otherwise are the replaced years read (VBaseRepeatedYear). The curriculum
      -- is tested against the result's subject and year together: against the subject alone the server took the
      -- graduate's value down to the scan of the subjects and hashed the curriculum's subjects again for each
      -- graduate. SQLite plans it the same either way.
      WHEN 12 THEN NOT EXISTS (SELECT 1 FROM VBaseSubjectResult r
                               WHERE r.PersonID = e.PersonID
                                 AND r.CurriculumID = e.CurriculumID + 0 * r.AcademicYear
                                 AND CASE WHEN r.InCurriculum = 1 AND r.CalCreditStudyStatus = 1 AND r.Weight > 0
                                          THEN CASE WHEN (SELECT CASE WHEN MIN(l.AcademicYear) = r.AcademicYear
                                                                           AND MAX(l.ClassID - l.AcademicYear)
                                                                               = MIN(l.ClassID - l.AcademicYear)
                                                                           AND COUNT(*) = MAX(l.AcademicYear)
                                                                                          - r.AcademicYear + 1
                                                                           AND MAX(l.AcademicYear)
                                                                               >= (SELECT MAX(f.AcademicYear)
                                                                                   FROM RegTTranscript f
                                                                                   WHERE f.PersonID = e.PersonID)
                                                                      THEN 0 ELSE 1 END
                                                          FROM RegTClassRoom l
                                                          WHERE l.PersonID = e.PersonID
                                                            AND l.AcademicYear >= r.AcademicYear) = 1
                                                    THEN NOT EXISTS (SELECT 1 FROM VBaseRepeatedYear y
                                                                     WHERE y.PersonID = e.PersonID
                                                                       AND y.AcademicYear = r.AcademicYear)
                                                    ELSE 1 = 1 END
                                          ELSE 1 = 0 END)
      WHEN 13 THEN COALESCE(e.AssessLiteratureID, 0) = 0
      WHEN 14 THEN COALESCE(e.AssessQualityID, 0) = 0
      WHEN 15 THEN COALESCE(e.AssessActivityID, 0) = 0
      END;

-- A student's record of a curriculum as the characteristics record (PP4) heads it, with the official names.
CREATE VIEW VRegPP4 AS
SELECT e.PersonID, e.CurriculumID, p.PersonCode,
       CASE WHEN COALESCE(e.OfficialFirstName, '') = '' THEN e.OfficialFirstName
            ELSE COALESCE(e.OfficialPrefixName, '') || e.OfficialFirstName END AS FirstName,
       e.OfficialLastName AS LastName,
       CASE WHEN LENGTH(p.PID) = 13
            THEN SUBSTR(p.PID, 1, 1) || ' ' || SUBSTR(p.PID, 2, 4) || ' ' || SUBSTR(p.PID, 6, 5) || ' ' ||
                 SUBSTR(p.PID, 11, 2) || ' ' || SUBSTR(p.PID, 13, 1)
            ELSE p.PID END AS PIDF,
       e.PP4NO, p.BirthDate
FROM VBaseEducation e
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID;

-- The ratings of the eight desirable characteristics of each result, under its subject's curriculum.
CREATE VIEW VRegPP4Transcript AS
SELECT t.PersonID, s.CurriculumID, t.AcademicYear, t.TermID, t.SQ1, t.SQ2, t.SQ3, t.SQ4, t.SQ5, t.SQ6, t.SQ7, t.SQ8
FROM RegTTranscript t
JOIN RegMSubject s ON s.SubjectID = t.SubjectID;

-- The same student in English: the English first and last names with a blank between, a missing one left out.
CREATE VIEW VRegPP7Eng AS
SELECT e.PersonID, e.CurriculumID, p.PersonCode,
       CASE WHEN LENGTH(p.PID) = 13
            THEN SUBSTR(p.PID, 1, 1) || ' ' || SUBSTR(p.PID, 2, 4) || ' ' || SUBSTR(p.PID, 6, 5) || ' ' ||
                 SUBSTR(p.PID, 11, 2) || ' ' || SUBSTR(p.PID, 13, 1)
            ELSE p.PID END AS PIDF,
       TRIM(COALESCE(f.FirstNameEng, '') || ' ' || COALESCE(f.LastNameEng, '')) AS StudentName, p.BirthDate,
       f.FatherNameEng, f.MotherNameEng, e.MajorNameEng,
       (SELECT g.GPA FROM VRegGPAPerson g WHERE g.PersonID = e.PersonID AND g.CurriculumID = e.CurriculumID) AS GPA,
       e.PermitDate
FROM VBaseEducation e
LEFT JOIN ComMPerson p ON p.PersonID = e.PersonID
LEFT JOIN RegMStudent f ON f.PersonID = e.PersonID;

-- Exchange -----------------------------------------------------------------------------------------------------

-- The school record with the names of its places, as the offices' workbooks want it.
CREATE VIEW VRegExportSchool AS
SELECT s.SchoolID, s.SchoolCode, s.SchooPrefix, s.SchoolName, s.Department, s.AcademicArea, s.RegisterName,
       s.PP4Name, s.DirectorName, s.HomeCode, s.HomeNo, s.GroupNo, s.Soi, s.Road, t.TambonName, d.DistrictName,
       v.ProvinceName, s.PostCode, s.Tel, s.Fax, s.WebSite, s.Email, s.EstablishDate, s.UTMX, s.UTMY, s.UTMZone,
       s.ComputerTeachQuantity, s.ComputerManageQuantity
FROM ComMSchool s
LEFT JOIN ComBTambon t ON t.TambonID = s.TambonID
LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID
LEFT JOIN ComBProvince v ON v.ProvinceID = s.ProvinceID;

-- A placement with everything the offices keep of a student. Persons carry no school of their own, so each row
-- names the school of this database: the lowest school record.
-- The optional rows are joined as tables, not through VComAddress, VRegStudentFamily and VBaseEducation: SQLite
-- works out a view on the right of an outer join whole, for every person, before it takes one year's placements
-- (0.9 s against 0.1 s for 4,800 students). The names are those of the views.
CREATE VIEW VRegExportStudent AS
SELECT p.AcademicYear, (SELECT MIN(SchoolID) FROM ComMSchool) AS SchoolID, c.PersonTypeID, p.CurriculumID,
       p.CurriculumName, p.ClassID, p.ClassSName, p.RoomID, p.RoomName, e.CauseID,
       c.PersonID, c.PersonCode, c.PrefixName, c.FirstName, c.LastName, c.GenderName, c.BloodName, c.PID, c.BirthDate,
       c.NationName, c.LineageName, c.ReligionName,
       a.HomeCode, a.HomeNo, a.GroupNo, a.Soi, a.Road, t.TambonName, d.DistrictName, v.ProvinceName, a.PostCode,
       a.RHomeCode, a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, rt.TambonName AS RTambonName,
       rd.DistrictName AS RDistrictName, rv.ProvinceName AS RProvinceName, a.RPostCode, a.Tel, a.Mobile, a.Email,
       fx.PrefixName AS FatherPrefixName, s.FatherFirstName, s.FatherLastName, s.FatherPID,
       fc.CrippleName AS FatherCrippleName, fo.OccupationName AS FatherOccupationName, s.FatherSalary, s.FatherTel,
       mx.PrefixName AS MotherPrefixName, s.MotherFirstName, s.MotherLastName, s.MotherPID,
       mc.CrippleName AS MotherCrippleName, mo.OccupationName AS MotherOccupationName, s.MotherSalary, s.MotherTel,
       gx.PrefixName AS GuardianPrefixName, s.GuardianFirstName, s.GuardianLastName, s.GuardianPID,
       gu.OccupationName AS GuardianOccupationName, s.GuardianSalary, s.GuardianTel, re.RelationName, sc.CrippleName,
       s.Tall, s.Weight, ma.MarryName, s.Brother, s.StudyBrother, s.NickName, s.Talent,
       mj.MajorName, en.EntranceName, e.StartDate, e.PermitDate, e.EndDate, e.PP1SET, e.PP1NO, e.PP4NO, ca.CauseName,
       e.OldSchoolName, e.OldSchoolNameEng, ov.ProvinceName AS OldSchoolProvinceName,
       oc.ClassName AS OldSchoolClassName, e.OldGPA, e.CreditEarned,
       al.AssessName AS AssessLiteratureName, aq.AssessName AS AssessQualityName,
       aa.DecisionName AS AssessActivityName, dn.DecisionName AS DecisionSubjectNormalName,
       dx.DecisionName AS DecisionSubjectExtendName, dl.DecisionName AS DecisionLiteratureName,
       dq.DecisionName AS DecisionQualityName, da.DecisionName AS DecisionActivityName,
       e.ThaiScore, e.MathScore, e.ScienceScore, e.SocialScore, e.HealthScore, e.ArtScore, e.JobScore, e.EngScore,
       e.ONetGPA
FROM VBasePlacement p
-- Every placement has its person.
JOIN VComPersonFull c ON c.PersonID = p.PersonID
LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID
LEFT JOIN ComBTambon t ON t.TambonID = a.TambonID
LEFT JOIN ComBDistrict d ON d.DistrictID = a.DistrictID
LEFT JOIN ComBProvince v ON v.ProvinceID = a.ProvinceID
LEFT JOIN ComBTambon rt ON rt.TambonID = a.RTambonID
LEFT JOIN ComBDistrict rd ON rd.DistrictID = a.RDistrictID
LEFT JOIN ComBProvince rv ON rv.ProvinceID = a.RProvinceID
LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID
LEFT JOIN ComBPrefix fx ON fx.PrefixID = s.FatherPrefixID
LEFT JOIN RegBCripple fc ON fc.CrippleID = s.FatherCrippleID
LEFT JOIN RegBOccupation fo ON fo.OccupationID = s.FatherOccupationID
LEFT JOIN ComBPrefix mx ON mx.PrefixID = s.MotherPrefixID
LEFT JOIN RegBCripple mc ON mc.CrippleID = s.MotherCrippleID
LEFT JOIN RegBOccupation mo ON mo.OccupationID = s.MotherOccupationID
LEFT JOIN ComBPrefix gx ON gx.PrefixID = s.GuardianPrefixID
LEFT JOIN RegBOccupation gu ON gu.OccupationID = s.GuardianOccupationID
LEFT JOIN RegBRelation re ON re.RelationID = s.RelationID
LEFT JOIN RegBCripple sc ON sc.CrippleID = s.CrippleID
LEFT JOIN RegBMarry ma ON ma.MarryID = s.MarryID
LEFT JOIN RegTEducation e ON e.PersonID = p.PersonID AND e.CurriculumID = p.CurriculumID
LEFT JOIN RegBMajor mj ON mj.MajorID = e.MajorID
LEFT JOIN RegBEntrance en ON en.EntranceID = e.EntranceID
LEFT JOIN RegBCause ca ON ca.CauseID = e.CauseID
LEFT JOIN ComBProvince ov ON ov.ProvinceID = e.OldSchoolProvinceID
LEFT JOIN RegBClassOld oc ON oc.ClassID = e.OldSchoolClassID
LEFT JOIN RegBAssess al ON al.AssessID = e.AssessLiteratureID
LEFT JOIN RegBAssess aq ON aq.AssessID = e.AssessQualityID
LEFT JOIN RegBDecision aa ON aa.DecisionID = e.AssessActivityID
LEFT JOIN RegBDecision dn ON dn.DecisionID = e.DecisionSubjectNormalID
LEFT JOIN RegBDecision dx ON dx.DecisionID = e.DecisionSubjectExtendID
LEFT JOIN RegBDecision dl ON dl.DecisionID = e.DecisionLiteratureID
LEFT JOIN RegBDecision dq ON dq.DecisionID = e.DecisionQualityID
LEFT JOIN RegBDecision da ON da.DecisionID = e.DecisionActivityID;

-- The export's placement row with the student's age that year: one text for the offices' columns and the pivot's,
-- and its tables joined as tables (see VRegExportStudent), so that the year's filter reaches the placements first.
CREATE VIEW VRegPivotStudent AS
SELECT AcademicYear, ClassSName, RoomName, CurriculumName,
       AcademicYear - 543 - CAST(EXTRACT(YEAR FROM BirthDate) AS INTEGER) AS Age,
       PersonID, PersonCode, PrefixName, FirstName, LastName, GenderName, BloodName, PID, BirthDate,
       NationName, LineageName, ReligionName,
       HomeCode, HomeNo, GroupNo, Soi, Road, TambonName, DistrictName, ProvinceName, PostCode,
       RHomeCode, RHomeNo, RGroupNo, RSoi, RRoad, RTambonName, RDistrictName, RProvinceName,
       RPostCode, Tel, Mobile, Email,
       FatherPrefixName, FatherFirstName, FatherLastName, FatherPID, FatherCrippleName,
       FatherOccupationName, FatherSalary, FatherTel, MotherPrefixName, MotherFirstName, MotherLastName,
       MotherPID, MotherCrippleName, MotherOccupationName, MotherSalary, MotherTel, GuardianPrefixName,
       GuardianFirstName, GuardianLastName, GuardianPID, GuardianOccupationName, GuardianSalary,
       GuardianTel, RelationName, CrippleName, Tall, Weight, MarryName, Brother, StudyBrother,
       NickName, Talent,
       MajorName, EntranceName, StartDate, PermitDate, EndDate, PP1SET, PP1NO, PP4NO, CauseName,
       OldSchoolName, OldSchoolNameEng, OldSchoolProvinceName, OldSchoolClassName, OldGPA, CreditEarned,
       ThaiScore, MathScore, ScienceScore, SocialScore, HealthScore, ArtScore, JobScore, EngScore,
       ONetGPA
FROM VRegExportStudent;

-- A teacher with the school of this database, as in VRegExportStudent.
CREATE VIEW VRegExportTeacher AS
SELECT (SELECT MIN(SchoolID) FROM ComMSchool) AS SchoolID, c.PersonTypeID,
       c.PersonID, c.PersonCode, c.PrefixName, c.FirstName, c.LastName, c.GenderName, c.BloodName, c.PID,
       c.BirthDate, c.NationName, c.LineageName, c.ReligionName,
       a.HomeCode, a.HomeNo, a.GroupNo, a.Soi, a.Road, a.TambonName, a.DistrictName, a.ProvinceName, a.PostCode,
       a.RHomeCode, a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, a.RTambonName, a.RDistrictName, a.RProvinceName,
       a.RPostCode, a.Tel, a.Mobile, a.Email,
       g.SubjectGroupName, t.PositionName, t.LevelName, t.WorkDate, t.TeachDate, t.Salary, t.LicenseStatus,
       t.CertificateStatus, t.SchedularName, t.Talent
FROM VComPersonFull c
LEFT JOIN VComAddress a ON a.PersonID = c.PersonID
LEFT JOIN PsnMTeacher t ON t.PersonID = c.PersonID
LEFT JOIN RegBSubjectGroup g ON g.SubjectGroupID = t.SubjectGroupID
WHERE c.PersonTypeID = 1;
