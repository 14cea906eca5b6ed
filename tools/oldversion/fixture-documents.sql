-- A curriculum's texts from version 17 on, kept as they stand.
UPDATE RegBCurriculum SET Requirments = '{\rtf1 ab}', RequirmentsEng = 'eng' WHERE CurriculumID = 2;
