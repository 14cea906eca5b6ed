-- The first rows of a new database. Lookup rows are active unless they end in ActiveStatus 0; stamps are NULL.
-- Rows with generated keys leave the key out, and so get 1.

-- Results

INSERT INTO RegBGrade (GradeID, GradeName, GradeNameEng, XCredit, CalCreditStudyStatus, CalCreditStatus, CalGPAStatus,
                       PassStatus, GradeDesc) VALUES
    (0, '-', '-', 0, 0, 0, 0, 0, 'ยังไม่ประเมิน'),
    (1, '0', '0', 0, 1, 0, 1, 0, 'ต่ำกว่าเกณฑ์'),
    (2, '1', '1', 1, 1, 1, 1, 1, 'ผ่านเกณฑ์ขั้นต่ำ'),
    (3, '1.5', '1.5', 1.5, 1, 1, 1, 1, 'พอใช้'),
    (4, '2', '2', 2, 1, 1, 1, 1, 'ปานกลาง'),
    (5, '2.5', '2.5', 2.5, 1, 1, 1, 1, 'ค่อนข้างดี'),
    (6, '3', '3', 3, 1, 1, 1, 1, 'ดี'),
    (7, '3.5', '3.5', 3.5, 1, 1, 1, 1, 'ดีมาก'),
    (8, '4', '4', 4, 1, 1, 1, 1, 'ดีเยี่ยม'),
    (9, 'มส', 'U', 0, 1, 0, 0, 0, 'ไม่มีสิทธิ์เข้ารับการวัดผลปลายภาค'),
    (10, 'ร', 'I', 0, 1, 0, 0, 0, 'รอการตัดสิน'),
    (11, 'ผ', 'P', 0, 1, 1, 0, 1, 'ผ่านกิจกรรม'),
    (12, 'มผ', 'F', 0, 1, 0, 0, 0, 'ไม่ผ่านกิจกรรม'),
    (14, 'โอน', 'TR', 0, 1, 1, 0, 1, 'หน่วยกิตเทียบโอน');

-- The id is the level plus one.
INSERT INTO RegBAssess (AssessID, AssessName, AssessScore) VALUES
    (0, '-', '-'), (1, 'ไม่ผ่าน', '0'), (2, 'ผ่าน', '1'), (3, 'ดี', '2'), (4, 'ดีเยี่ยม', '3');

INSERT INTO RegBDecision (DecisionID, DecisionName) VALUES (0, '-'), (1, 'ผ่าน'), (2, 'ไม่ผ่าน');

-- The lowest total for each grade, and for passing an activity. A new teaching assignment takes id 0.
INSERT INTO RegBScoreGrade (ScoreGradeID, ScoreGradeName, Begin1, Begin1Haft, Begin2, Begin2Haft, Begin3, Begin3Haft,
                            Begin4, Activity) VALUES
    (0, '70 : 30', 50, 55, 60, 65, 70, 75, 80, 50),
    (1, '80 : 20', 50, 55, 60, 65, 70, 75, 80, 50);

-- Ids 1 to 3 mean that the curriculum of the same id was completed.
INSERT INTO RegBCause (CauseID, CauseName) VALUES
    (0, '-'), (1, 'จบการศึกษาระดับประถมศึกษา'), (2, 'จบการศึกษาภาคบังคับ'), (3, 'จบการศึกษาขั้นพื้นฐาน'),
    (4, 'ย้ายสถานศึกษา'), (5, 'ลาออก'), (6, 'พ้นสภาพนักเรียน');

-- School organisation

-- Up to id 1 a curriculum counts hours and whole years; above it, credits and terms.
INSERT INTO RegBCurriculum (CurriculumID, CurriculumName, ActiveStatus) VALUES
    (0, 'อนุบาล', 0), (1, 'ประถมศึกษา', 1), (2, 'มัธยมศึกษาตอนต้น', 1), (3, 'มัธยมศึกษาตอนปลาย', 1);

-- ClassLevel counts the years within the curriculum.
INSERT INTO RegBClass (ClassID, ClassName, ClassSName, ClassNameEng, CurriculumID, ClassNo, ClassLevel, ActiveStatus) VALUES
    (0, '', '-', '', NULL, 0, 0, 0),
    (1, 'อนุบาลปีที่ 1', 'อ.1', 'Kindergarten 1', 0, 1, 1, 0),
    (2, 'อนุบาลปีที่ 2', 'อ.2', 'Kindergarten 2', 0, 2, 2, 0),
    (3, 'อนุบาลปีที่ 3', 'อ.3', 'Kindergarten 3', 0, 3, 3, 0),
    (4, 'ประถมศึกษาปีที่ 1', 'ป.1', 'Grade 1', 1, 4, 1, 1),
    (5, 'ประถมศึกษาปีที่ 2', 'ป.2', 'Grade 2', 1, 5, 2, 1),
    (6, 'ประถมศึกษาปีที่ 3', 'ป.3', 'Grade 3', 1, 6, 3, 1),
    (7, 'ประถมศึกษาปีที่ 4', 'ป.4', 'Grade 4', 1, 7, 1, 1),
    (8, 'ประถมศึกษาปีที่ 5', 'ป.5', 'Grade 5', 1, 8, 2, 1),
    (9, 'ประถมศึกษาปีที่ 6', 'ป.6', 'Grade 6', 1, 9, 3, 1),
    (10, 'มัธยมศึกษาปีที่ 1', 'ม.1', 'Grade 7', 2, 10, 1, 1),
    (11, 'มัธยมศึกษาปีที่ 2', 'ม.2', 'Grade 8', 2, 11, 2, 1),
    (12, 'มัธยมศึกษาปีที่ 3', 'ม.3', 'Grade 9', 2, 12, 3, 1),
    (13, 'มัธยมศึกษาปีที่ 4', 'ม.4', 'Grade 10', 3, 13, 1, 1),
    (14, 'มัธยมศึกษาปีที่ 5', 'ม.5', 'Grade 11', 3, 14, 2, 1),
    (15, 'มัธยมศึกษาปีที่ 6', 'ม.6', 'Grade 12', 3, 15, 3, 1);

-- The classes of a transfer's former school. Success marks the last class of a curriculum.
INSERT INTO RegBClassOld (ClassID, ClassName, ClassSName, ClassNameEng, CurriculumID, Success) VALUES
    (1, 'อนุบาลปีที่ 1', 'อ.1', 'Kindergarten 1', 0, 0),
    (2, 'อนุบาลปีที่ 2', 'อ.2', 'Kindergarten 2', 0, 0),
    (3, 'อนุบาลปีที่ 3', 'อ.3', 'Kindergarten 3', 0, 1),
    (4, 'ประถมศึกษาปีที่ 1', 'ป.1', 'Grade 1', 1, 0),
    (5, 'ประถมศึกษาปีที่ 2', 'ป.2', 'Grade 2', 1, 0),
    (6, 'ประถมศึกษาปีที่ 3', 'ป.3', 'Grade 3', 1, 0),
    (7, 'ประถมศึกษาปีที่ 4', 'ป.4', 'Grade 4', 1, 0),
    (8, 'ประถมศึกษาปีที่ 5', 'ป.5', 'Grade 5', 1, 0),
    (9, 'ประถมศึกษาปีที่ 6', 'ป.6', 'Grade 6', 1, 1),
    (10, 'มัธยมศึกษาปีที่ 1', 'ม.1', 'Grade 7', 2, 0),
    (11, 'มัธยมศึกษาปีที่ 2', 'ม.2', 'Grade 8', 2, 0),
    (12, 'มัธยมศึกษาปีที่ 3', 'ม.3', 'Grade 9', 2, 1),
    (13, 'มัธยมศึกษาปีที่ 4', 'ม.4', 'Grade 10', 3, 0),
    (14, 'มัธยมศึกษาปีที่ 5', 'ม.5', 'Grade 11', 3, 0),
    (15, 'มัธยมศึกษาปีที่ 6', 'ม.6', 'Grade 12', 3, 1);

-- Term 0 serves the results of a whole year, as primary schools give them.
INSERT INTO RegBTerm (TermID, TermName) VALUES (0, 'ตลอดปี'), (1, 'ภาคเรียนที่ 1'), (2, 'ภาคเรียนที่ 2');

-- The id is the room number.
INSERT INTO RegBRoom (RoomID, RoomName, ActiveStatus) VALUES
    (0, '-', 0), (1, '1', 1), (2, '2', 1), (3, '3', 1), (4, '4', 1), (5, '5', 1), (6, '6', 1), (7, '7', 1), (8, '8', 1),
    (9, '9', 1), (10, '10', 1), (11, '11', 1), (12, '12', 1), (13, '13', 1), (14, '14', 1), (15, '15', 1),
    (16, '16', 1), (17, '17', 1), (18, '18', 1), (19, '19', 1), (20, '20', 1);

-- Group 0 is studying with the class room.
INSERT INTO RegBStudyGroup (StudyGroupID, StudyGroupName, ActiveStatus) VALUES
    (0, 'ชั้น/ห้อง', 0), (1, 'กลุ่ม 1', 1), (2, 'กลุ่ม 2', 1), (3, 'กลุ่ม 3', 1), (4, 'กลุ่ม 4', 1), (5, 'กลุ่ม 5', 1),
    (6, 'กลุ่ม 6', 1), (7, 'กลุ่ม 7', 1), (8, 'กลุ่ม 8', 1), (9, 'กลุ่ม 9', 1), (10, 'กลุ่ม 10', 1);

INSERT INTO RegBSubjectType (SubjectTypeID, SubjectTypeName) VALUES
    (1, 'รายวิชาพื้นฐาน'), (2, 'รายวิชาเพิ่มเติม'), (9, 'กิจกรรมพัฒนาผู้เรียน');

INSERT INTO RegBSubjectGroup (SubjectGroupID, SubjectGroupName, SubjectFirstCode) VALUES
    (1, 'ภาษาไทย', 'ท'), (2, 'คณิตศาสตร์', 'ค'), (3, 'วิทยาศาสตร์และเทคโนโลยี', 'ว'),
    (4, 'สังคมศึกษา ศาสนา และวัฒนธรรม', 'ส'), (5, 'สุขศึกษาและพลศึกษา', 'พ'), (6, 'ศิลปะ', 'ศ'), (7, 'การงานอาชีพ', 'ง'),
    (8, 'ภาษาต่างประเทศ', 'อ'), (9, 'กิจกรรมพัฒนาผู้เรียน', 'ก'), (10, 'การศึกษาค้นคว้าด้วยตนเอง', 'I');

-- The area is the id divided by 10, the code the remainder. Each area's general sub-area ends in 0; imports fall back
-- on it. 95 is community service, whose hours are summed apart.
INSERT INTO RegBSubjectSubGroup (SubjectSubGroupID, SubjectGroupID, SubjectSubGroupCode, SubjectSubGroupName,
                                 SubjectSubGroupHead) VALUES
    (10, 1, 0, 'ภาษาไทย', 'ท'),
    (20, 2, 0, 'คณิตศาสตร์', 'ค'),
    (30, 3, 0, 'วิทยาศาสตร์และเทคโนโลยี', 'ว'),
    (40, 4, 0, 'สังคมศึกษา ศาสนา และวัฒนธรรม', 'ส'),
    (41, 4, 1, 'ประวัติศาสตร์', 'ส'),
    (50, 5, 0, 'สุขศึกษาและพลศึกษา', 'พ'),
    (60, 6, 0, 'ศิลปะ', 'ศ'),
    (70, 7, 0, 'การงานอาชีพ', 'ง'),
    (80, 8, 0, 'ภาษาต่างประเทศ', 'อ'),
    (81, 8, 1, 'ภาษาอังกฤษ', 'อ'),
    (82, 8, 2, 'ภาษาจีน', 'จ'),
    (83, 8, 3, 'ภาษาญี่ปุ่น', 'ญ'),
    (84, 8, 4, 'ภาษาฝรั่งเศส', 'ฝ'),
    (85, 8, 5, 'ภาษาเยอรมัน', 'ย'),
    (90, 9, 0, 'กิจกรรมพัฒนาผู้เรียน', 'ก'),
    (91, 9, 1, 'แนะแนว', 'ก'),
    (92, 9, 2, 'ลูกเสือ-เนตรนารี', 'ก'),
    (93, 9, 3, 'ชุมนุม', 'ก'),
    (95, 9, 5, 'กิจกรรมเพื่อสังคมและสาธารณประโยชน์', 'ก'),
    (100, 10, 0, 'การศึกษาค้นคว้าด้วยตนเอง', 'I');

-- No row 0: NULL or 0 means no major.
INSERT INTO RegBMajor (MajorID, MajorName, MajorSName, MajorNameEng, ScienceStatus) VALUES
    (1, 'วิทย์-คณิต', 'วิทย์-คณิต', 'Science-Mathematics', 1),
    (2, 'อังกฤษ-คณิต', 'อ.-คณิต', 'English-Mathematics', 0),
    (3, 'อังกฤษ-ฝรั่งเศส', 'ฝรั่งเศส', 'English-French', 0),
    (4, 'อังกฤษ-เยอรมัน', 'เยอรมัน', 'English-German', 0),
    (5, 'อังกฤษ-ภาษา', 'อ.-ภาษา', 'English-Languages', 0),
    (6, 'อังกฤษ-ญี่ปุ่น', 'ญี่ปุ่น', 'English-Japanese', 0);

-- Persons

INSERT INTO ComBPersonType (PersonTypeID, PersonTypeName) VALUES (0, 'นักเรียน'), (1, 'อาจารย์');

INSERT INTO ComBGender (GenderID, GenderName, GenderNameEng) VALUES (0, 'ชาย', 'Male'), (1, 'หญิง', 'Female');

-- Short names as the identity card spells them. At 15, prefixes 0 and 1 become 2 and 3. Ids 5 to 151 stay free,
-- because the export to the private-education office turns most of them into fixed codes of its own.
INSERT INTO ComBPrefix (PrefixID, PrefixName, PrefixSName) VALUES
    (0, 'เด็กชาย', 'ด.ช.'), (1, 'เด็กหญิง', 'ด.ญ.'), (2, 'นาย', 'นาย'), (3, 'นางสาว', 'น.ส.'), (4, 'นาง', 'นาง'),
    (200, 'ว่าที่ร้อยตรี', 'ว่าที่ ร.ต.'), (201, 'พระ', 'พระ'), (202, 'สามเณร', 'สามเณร');

INSERT INTO ComBBlood (BloodID, BloodName, BloodNameEng) VALUES (1, 'A', 'A'), (2, 'B', 'B'), (3, 'AB', 'AB'), (4, 'O', 'O');

INSERT INTO ComBNation (NationID, NationName, NationNameEng) VALUES
    (1, 'ไทย', 'Thai'), (2, 'จีน', 'Chinese'), (3, 'ลาว', 'Lao'), (4, 'กัมพูชา', 'Cambodian'), (5, 'เมียนมา', 'Myanmar'),
    (6, 'เวียดนาม', 'Vietnamese'), (7, 'มาเลเซีย', 'Malaysian'), (8, 'อื่น ๆ', 'Other');

INSERT INTO ComBLineage (LineageID, LineageName) VALUES
    (1, 'ไทย'), (2, 'จีน'), (3, 'ลาว'), (4, 'กัมพูชา'), (5, 'เมียนมา'), (6, 'เวียดนาม'), (7, 'มาเลเซีย'), (8, 'อื่น ๆ');

INSERT INTO ComBReligion (ReligionID, ReligionName, ReligionNameEng) VALUES
    (1, 'พุทธ', 'Buddhism'), (2, 'อิสลาม', 'Islam'), (3, 'คริสต์', 'Christianity'), (4, 'ฮินดู', 'Hinduism'),
    (5, 'ซิกข์', 'Sikhism'), (6, 'อื่น ๆ', 'Other');

INSERT INTO ComBDirectorPost (DirectorPostID, DirectorPostName, DirectorPostNameEng) VALUES
    (1, 'ผู้อำนวยการโรงเรียน', 'Director'), (2, 'รักษาการในตำแหน่งผู้อำนวยการโรงเรียน', 'Acting Director');

INSERT INTO RegBEntrance (EntranceID, EntranceName) VALUES
    (1, 'สอบคัดเลือก'), (2, 'ในเขตพื้นที่บริการ'), (3, 'ความสามารถพิเศษ'), (4, 'นักเรียนเดิม'), (5, 'ย้ายเข้า');

INSERT INTO RegBCripple (CrippleID, CrippleName) VALUES
    (1, 'ไม่พิการ'), (2, 'ทางการเห็น'), (3, 'ทางการได้ยิน'), (4, 'ทางสติปัญญา'), (5, 'ทางร่างกายหรือสุขภาพ'),
    (6, 'ทางการเรียนรู้'), (7, 'ทางการพูดและภาษา'), (8, 'ทางพฤติกรรมหรืออารมณ์'), (9, 'ออทิสติก'), (10, 'พิการซ้อน');

INSERT INTO RegBMarry (MarryID, MarryName) VALUES
    (1, 'อยู่ด้วยกัน'), (2, 'แยกกันอยู่'), (3, 'หย่าร้าง'), (4, 'บิดาถึงแก่กรรม'), (5, 'มารดาถึงแก่กรรม'),
    (6, 'บิดาและมารดาถึงแก่กรรม');

INSERT INTO RegBOccupation (OccupationID, OccupationName) VALUES
    (1, 'รับราชการ'), (2, 'พนักงานรัฐวิสาหกิจ'), (3, 'พนักงานเอกชน'), (4, 'ค้าขาย'), (5, 'เกษตรกร'), (6, 'รับจ้าง'),
    (7, 'ไม่ได้ประกอบอาชีพ'), (8, 'อื่น ๆ');

INSERT INTO RegBRelation (RelationID, RelationName) VALUES
    (1, 'บิดา'), (2, 'มารดา'), (3, 'ปู่'), (4, 'ย่า'), (5, 'ตา'), (6, 'ยาย'), (7, 'ลุง'), (8, 'ป้า'), (9, 'น้า'),
    (10, 'อา'), (11, 'พี่'), (12, 'อื่น ๆ');

INSERT INTO RegBTranspose (TransposeID, TransposeName) VALUES (1, 'ศึกษาต่อ'), (2, 'ย้ายตามผู้ปกครอง'), (3, 'อื่น ๆ');

INSERT INTO RegBDispose (DisposeID, DisposeName) VALUES
    (1, 'จบการศึกษา'), (2, 'ย้ายสถานศึกษา'), (3, 'ลาออก'), (4, 'ขาดเรียนนาน'), (5, 'ถึงแก่กรรม');

INSERT INTO PsnBTeacherType (TeacherTypeID, TeacherTypeName) VALUES
    (1, 'ผู้บริหาร'), (2, 'ข้าราชการครู'), (3, 'พนักงานราชการ'), (4, 'ครูอัตราจ้าง'), (5, 'เจ้าหน้าที่');

INSERT INTO PsnBGraduate (GraduateID, GraduateName) VALUES
    (1, 'ต่ำกว่าปริญญาตรี'), (2, 'ปริญญาตรี'), (3, 'ประกาศนียบัตรบัณฑิต'), (4, 'ปริญญาโท'), (5, 'ปริญญาเอก');

INSERT INTO PsnBKnowledge (KnowledgeID, KnowledgeName) VALUES (1, 'อบรม'), (2, 'สัมมนา'), (3, 'ศึกษาดูงาน');

INSERT INTO SchBAreaType (AreaTypeID, AreaTypeName) VALUES
    (1, 'ที่ราชพัสดุ'), (2, 'ที่ธรณีสงฆ์'), (3, 'ที่สาธารณประโยชน์'), (4, 'กรรมสิทธิ์ของโรงเรียน'), (5, 'ที่เช่า');

-- System

-- The place ids stay NULL until the school fills in its record.
INSERT INTO ComMSchool (SchooPrefix, SchoolName, DirectorPostID, Spliter, Term1Date, Term2Date, PermitDate, GenderSorting)
    VALUES ('โรงเรียน', '', 1, '/', '15/05', '01/11', '31/03', 0);

-- The objective counts for a new teaching assignment, and the credits needed to graduate under the 2008 core
-- curriculum: 1 primary, 2 lower secondary, 3 upper secondary (3Science for a science major).
INSERT INTO SysMConfig (ConfigID, DatabaseVersion, Before, Middle, After, Final, RepairStatus, GradeUploadStatus,
                        CreditT1All1, CreditT1All2, CreditT1All3Science, CreditT1All3,
                        CreditT2All1, CreditT2All2, CreditT2All3Science, CreditT2All3,
                        CreditT1True1, CreditT1True2, CreditT1True3Science, CreditT1True3,
                        CreditT2True1, CreditT2True2, CreditT2True3Science, CreditT2True3,
                        Quality1, Quality2, Quality3, Quality4, Quality5, Quality6, Quality7, Quality8)
    VALUES (1, 24, 4, 1, 4, 1, 0, 0,
            0, 66, 41, 41,
            0, 11, 36, 36,
            0, 66, 41, 41,
            0, 11, 36, 36,
            'รักชาติ ศาสน์ กษัตริย์', 'ซื่อสัตย์สุจริต', 'มีวินัย', 'ใฝ่เรียนรู้', 'อยู่อย่างพอเพียง', 'มุ่งมั่นในการทำงาน',
            'รักความเป็นไทย', 'มีจิตสาธารณะ');

-- An empty web-service address turns the service off.
INSERT INTO SysMParam (ParamID, ParamIndex, ParamGroup, ParamName, ParamValue) VALUES
    (1, 1, 'Web Services', 'Web Services Parth', ''),
    (3, 1, 'Halvoren', 'Order Number', 'False'),
    (3, 2, 'Halvoren', 'Quality Calculate', 'Criterion');

-- User 1 has every right without permit rows. It has no password: whatever creates a database sets the first one.
INSERT INTO SysMUser (UserLogin, UserName) VALUES ('admin', 'ผู้ดูแลระบบ');

-- 3 limits the score screen to a teacher's own teaching.
INSERT INTO SysBPermit (PermitID, PermitName) VALUES
    (0, 'ไม่มีสิทธิ์'), (1, 'อ่านอย่างเดียว'), (2, 'แก้ไขได้'), (3, 'เฉพาะวิชาที่สอน');

-- One row for each menu item that has a module code: a user's rights are stored under it. A report's code is its
-- report id. The name is the code and the item's caption, since captions repeat.
INSERT INTO SysBModule (ModuleID, ModuleName) VALUES
    (1101, '1101 นักเรียน'),
    (1102, '1102 อาจารย์'),
    (1103, '1103 ห้องเรียน'),
    (1104, '1104 อนุมัติการจบ'),
    (1105, '1105 การเข้าศึกษา'),
    (1106, '1106 แผนการเรียน'),
    (1107, '1107 ตรวจสอบการจบการศึกษา'),
    (1108, '1108 หัวหน้าห้อง'),
    (1201, '1201 วิชาเรียน'),
    (1202, '1202 แผนการลงทะเบียน'),
    (1203, '1203 ลงทะเบียนจากแผนการลงทะเบียน'),
    (1204, '1204 ลงทะเบียนรายห้อง'),
    (1205, '1205 ลงทะเบียนรายบุคคล'),
    (1206, '1206 ลงทะเบียนรายวิชา'),
    (1207, '1207 ผู้สอนรายบุคคล'),
    (1208, '1208 ผู้สอนรายวิชา'),
    (1301, '1301 ผลการเรียนรายห้อง'),
    (1302, '1302 ผลการเรียนรายบุคคล'),
    (1303, '1303 ผลการเรียนรายวิชา'),
    (1304, '1304 ผลการประเมิน (ปพ.5)'),
    (2101, '2101 ประวัตินักเรียน'),
    (2102, '2102 รายชื่อและเลขประชาชน'),
    (2103, '2103 บัญชีรายชื่อนักเรียน'),
    (2104, '2104 ใบเช็กชื่อนักเรียน'),
    (2105, '2105 รายชื่อหัวหน้าห้อง'),
    (2106, '2106 ครอบครัวนักเรียน'),
    (2107, '2107 ทะเบียนนักเรียน'),
    (2109, '2109 รายชื่อผู้ใช้งานระบบ'),
    (2201, '2201 รายวิชาตามประเภท'),
    (2202, '2202 รายวิชาตามกลุ่มสาระ'),
    (2203, '2203 แผนการลงทะเบียน'),
    (2204, '2204 รายวิชาที่สอนตามผู้สอน'),
    (2205, '2205 ผู้สอนตามรายวิชา'),
    (2301, '2301 ใบแจ้งผลการเรียน'),
    (2302, '2302 แบบแสดงผลการเรียน (ต2ก)'),
    (2303, '2303 รายชื่อผู้ที่ติด 0, ร, มส'),
    (2304, '2304 รายชื่อผู้ที่ไม่ผ่านกิจกรรม'),
    (2305, '2305 ผลการพัฒนาคุณภาพผู้เรียน (ปพ.5)'),
    (2306, '2306 คะแนนผลการสอบ'),
    (2307, '2307 แบบรายงานผลการเรียนรายวิชา'),
    (2308, '2308 ผลประเมินคุณลักษณะ อ่าน คิดฯ'),
    (2309, '2309 ใบคำร้องขอสอบแก้ตัว'),
    (2310, '2310 ปกแบบรายงานประจำตัวฯ ปพ.6'),
    (2401, '2401 ระเบียนผลการเรียน ปพ.1'),
    (2402, '2402 ประกาศนียบัตร ปพ.2'),
    (2403, '2403 แบบรายงานผู้จบการศึกษา ปพ.3'),
    (2404, '2404 ใบรับรองผลการศึกษา ปพ.7'),
    (2405, '2405 แบบรับ/จ่ายระเบียนผลฯ ปพ.1'),
    (2406, '2406 แบบรับ/จ่ายประกาศนียบัตร ปพ.2'),
    (2407, '2407 Transcript'),
    (2408, '2408 ใบรับรองผลการเรียน'),
    (2409, '2409 ตรวจสอบข้อมูล ปพ.3'),
    (2410, '2410 แบบรับ ปพ.7'),
    (2411, '2411 รายชื่อผู้ไม่ผ่านเกณฑ์การจบ'),
    (2412, '2412 แบบแสดงผลคุณลักษณะฯ ปพ.4'),
    (2413, '2413 รายงานคะแนนเรียนเฉลี่ย (GPA)'),
    (2501, '2501 สรุปผลการเลือกวิชาเรียน'),
    (2502, '2502 ระดับผลการเรียนเฉลี่ย'),
    (2503, '2503 สรุปผลการเรียนรายชั้น'),
    (2504, '2504 สรุปผลการเรียนรายวิชา'),
    (2505, '2505 ระดับผลการเรียนสูงสุด - ต่ำสุด'),
    (2506, '2506 สรุปผลการเรียนรวบยอด'),
    (2507, '2507 คะแนนสูงสุดของรายวิชา'),
    (2508, '2508 ระดับผลการเรียนรายกลุ่มสาระ'),
    (2509, '2509 ผลสัมฤทธิ์รายกลุ่มสาระ'),
    (2510, '2510 ระดับผลคุณลักษณะอันพึงประสงค์'),
    (2511, '2511 ระดับผลการอ่าน คิด วิเคราะห์ฯ'),
    (3101, '3101 ระดับผลการเรียนเฉลี่ย'),
    (3102, '3102 สรุปผลการเรียนรายชั้น'),
    (3103, '3103 สรุปผลการเรียนรายวิชา'),
    (3201, '3201 จำนวนนักเรียนรายชั้น'),
    (3202, '3202 จำนวนนักเรียนรายอายุ'),
    (3203, '3203 จำนวนนักเรียนรายระดับคะแนน'),
    (3204, '3204 จำนวนนักเรียนราย GPA'),
    (3301, '3301 นักเรียน'),
    (3302, '3302 อาจารย์'),
    (3303, '3303 ห้องเรียน'),
    (3304, '3304 ผลการเรียน'),
    (3305, '3305 ผลการเรียนเฉลี่ย'),
    (4101, '4101 ประเภทบุคคล'),
    (4102, '4102 คำนำหน้า'),
    (4103, '4103 เพศ'),
    (4104, '4104 สัญชาติ'),
    (4105, '4105 เชื้อชาติ'),
    (4106, '4106 ศาสนา'),
    (4107, '4107 หมู่เลือด'),
    (4201, '4201 แผนการเรียน'),
    (4202, '4202 ภาคเรียน'),
    (4203, '4203 ห้อง'),
    (4204, '4204 หลักสูตร'),
    (4205, '4205 ระดับการศึกษา'),
    (4206, '4206 สาเหตุที่ออก'),
    (4207, '4207 ประเภทการเข้าศึกษา'),
    (4208, '4208 ความพิการ'),
    (4209, '4209 สถานภาพบิดา-มารดา'),
    (4210, '4210 อาชีพ'),
    (4211, '4211 ความสัมพันธ์กับผู้ปกครอง'),
    (4212, '4212 กลุ่มเรียน'),
    (4213, '4213 เหตุที่ย้าย'),
    (4214, '4214 ชั้นเรียนเดิม'),
    (4215, '4215 เหตุที่จำหน่าย'),
    (4301, '4301 ประเภทบุคลากร'),
    (4302, '4302 ระดับการศึกษา'),
    (4303, '4303 การพัฒนาความรู้'),
    (4401, '4401 ประเภทวิชา'),
    (4402, '4402 สาระการเรียนรู้'),
    (4403, '4403 สาระการเรียนรู้ย่อย'),
    (4404, '4404 ผลการเรียน'),
    (4405, '4405 ผลการประเมิน'),
    (4406, '4406 การตัดสินผ่านช่วงชั้น'),
    (4407, '4407 ระดับคะแนนผลการเรียน'),
    (4501, '4501 สถานศึกษา'),
    (4502, '4502 จังหวัด'),
    (4503, '4503 อำเภอ'),
    (4504, '4504 ตำบล'),
    (4505, '4505 ตำแหน่งผู้บริหาร'),
    (4506, '4506 กรรมสิทธิ์การถือครอง'),
    (5101, '5101 สำรองข้อมูล'),
    (5102, '5102 นำข้อมูลกลับ'),
    (5201, '5201 นำเข้าจาก Pelorin'),
    (5202, '5202 นำเข้าข้อมูลจาก Excel'),
    (5203, '5203 นำเข้าข้อมูลจาก GPA'),
    (5204, '5204 นำเข้า/ส่งออกข้อมูล SchoolMIS'),
    (5205, '5205 ส่งออกข้อมูลสถานศึกษา'),
    (5206, '5206 ส่งออกข้อมูลนักเรียน'),
    (5207, '5207 ส่งออกข้อมูลอาจารย์'),
    (5208, '5208 นำส่งข้อมูลออกสู่ GPA'),
    (5209, '5209 นำส่งต้นสังกัดผ่านเว็บเซอร์วิส'),
    (5301, '5301 ผู้ใช้งานระบบ'),
    (5302, '5302 ตั้งค่าฐานข้อมูล'),
    (5303, '5303 จัดรูปแบบรายงาน ปพ.2'),
    (5304, '5304 จัดรูปแบบรายงาน ปพ.3'),
    (5305, '5305 ตั้งค่าตัวเลือก');

-- Print layouts. The designers can only copy a layout, so each starts with one; a school moves its items to suit its
-- printed stock.
INSERT INTO RegTPP2Design (PP2Name, LH1L, LH2L, LH3L, LH4L, LH5L, LH6L, LH7L, LH8L, LH9L, LH10L, LH11L,
                           LH1T, LH2T, LH3T, LH4T, LH5T, LH6T, LH7T, LH8T, LH9T, LH10T, LH11T)
    VALUES ('มาตรฐาน', 620, 330, 270, 470, 330, 290, 400, 590, 290, 400, 590,
            0, 250, 290, 290, 130, 170, 170, 170, 370, 370, 370);

-- The tops of LH9 and LH10 count from 648, the top of the back page's heading.
INSERT INTO RegTPP3Design (PP3Name, Form, TopMargin, LeftMargin, Header1Size, Header2Size, DetailSize,
                           LH1L, LH2L, LH3L, LH4L, LH5L, LH6L, LH7L, LH8L, LH9L, LH10L,
                           LH1T, LH2T, LH3T, LH4T, LH5T, LH6T, LH7T, LH8T, LH9T, LH10T,
                           LD1L, LD2L, LD3L, LD4L, LD5L, LD6L, LD7L, LD8L, LD9L, LD10L, LD11L,
                           LD1T, LD2T, LD3T, LD4T, LD5T, LD6T, LD7T, LD8T, LD9T, LD10T, LD11T,
                           LF1L, LF2L, LF3L, LF4L, LF5L, LF1T, LF2T, LF3T, LF4T, LF5T)
    VALUES ('มาตรฐาน', 1, 10, 10, 66, 20, 14,
            244, 366, 520, 1300, 158, 414, 640, 1000, 181, 300,
            124, 124, 124, 124, 152, 152, 152, 152, 664, 664,
            5, 50, 182, 280, 358, 523, 658, 900, 1007, 1097, 1185,
            10, -3, -3, 10, -3, -3, -3, -3, 10, 10, 10,
            120, 185, 245, 1020, 1050, 100, 100, 100, 66, 120);
