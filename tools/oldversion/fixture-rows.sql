-- The rows of the fixtures that the tests work out by hand, in the numbering of the older version: the same codes in
-- every fixture, which each version's import turns into its own.
UPDATE RegTEducation SET AssessActivityID = 3, AssessLiteratureID = 1, AssessQualityID = 4, CauseID = 4
 WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '10015');
UPDATE RegTEducation SET AssessActivityID = 0, AssessLiteratureID = NULL, AssessQualityID = 2, CauseID = 2
 WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '10016');
UPDATE RegTTranscript SET AssessLiteratureID = 1, AssessQualityID = 3
 WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '10015')
   AND SubjectID = (SELECT SubjectID FROM RegMSubject WHERE SubjectCode = 'ท13101' AND AcademicYear = 2568);
UPDATE RegTTranscript SET AssessLiteratureID = NULL, AssessQualityID = 5
 WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '10016')
   AND SubjectID = (SELECT SubjectID FROM RegMSubject WHERE SubjectCode = 'ท12101' AND AcademicYear = 2568);
-- A user with rights of a few modules, linked to a teacher; the others keep none.
DELETE FROM SysTUserPermit WHERE UserID <> 5 OR ModuleID NOT IN (1101, 1304, 2401);
UPDATE SysTUserPermit SET PermitID = 3 WHERE ModuleID = 1304;
