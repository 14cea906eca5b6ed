-- A curriculum's two plain texts of a version before 17.
UPDATE RegBCurriculum SET Requirments = 'ab' || char(13, 10) || 'c', Grading = 'ก{\}' WHERE CurriculumID = 2;
