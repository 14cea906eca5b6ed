#!/usr/bin/env python3
"""Writes a GPA program's database as the JSON of the Access writer (mdbmake), for the tests and the benchmark of
the import of that database.

    gpalayout.py fixture OUT.json [--drop TABLE.COLUMN]... [--set TABLE.COLUMN=TEXT]... [--add TABLE=JSON]...
                                                              the few students of the import's tests
    gpalayout.py school SOURCE.sqlite OUT.json [--students N] the students of the program's SQLite database SOURCE
                                                              (an invented school) with the results it holds; with
                                                              --students, the last N (by id: those at school now)

The GPA program keeps a student in STUDENT (the study branch's name in SBRANCH), a result per student, year, term and
subject in MASTER (the subject in SUBJECT) and the school in SCHOOL (its authority in DEPART). --drop leaves a column
out, as an older GPA program's database would; --set gives a column one text in every row of its table; --add
appends a row, a JSON object of its columns, to a table. Only Python's standard library is needed.
"""

import argparse
import json
import sqlite3
import sys

TEXT = {"type": "TEXT", "length": 255}

STUDENT = ["STUDID13", "TITLE", "FNAME", "LNAME", "SEX", "PPLID", ("BDATE", "SHORT_DATE_TIME"), "NATIONALITY",
           "RACE", "RELIG", "STUDENT_ADDRESS", "STUDENT_TBO", "STUDENT_AMP", "STUDENT_CWD", "STUDENT_ZIP",
           "PARENT_ADDRESS", "PARENT_TBO", "PARENT_AMP", "PARENT_CWD", "PARENT_ZIP", "STUDENT_TEL", "FATHER_TITLE",
           "FATHER_FNAME", "FATHER_LNAME", "MOTHER_TITLE", "MOTHER_FNAME", "MOTHER_LNAME", "PARENT_TITLE",
           "PARENT_FNAME", "PARENT_LNAME", "SBRANCH_ID", "BRANCH_ID", "COURSE_ID", "BOOK_NO", "DOC1_NO",
           ("COMMENT1", "MEMO"), ("01", "DOUBLE"), ("02", "DOUBLE"), ("03", "DOUBLE"), ("04", "DOUBLE"),
           ("05", "DOUBLE"), ("06", "DOUBLE"), ("07", "DOUBLE"), ("08", "DOUBLE"), ("ONET 20", "DOUBLE"),
           ("DATE_IN", "SHORT_DATE_TIME"), ("FINDATE", "SHORT_DATE_TIME"), "DATE_OUT", "RESON_OUT", "SCHOOL_PRE",
           "CWD_PRE", "ROOM_PRE", "GPAX_PRE", "CREDIT_TRF", "FINYEAR", "ROOM NO"]
SBRANCH = ["SBRANCH_ID", "BRANCH_ID", "COURSE_ID", "NAME"]
SUBJECT = ["YEARS", "SUJ_ID", "COURSE_ID", ("HOUR", "DOUBLE"), "NAME", "TYPE_ID", "GROUP_ID", ("CREDIT", "DOUBLE"),
           "SUJ_ID_ENG", "NAME_ENG"]
MASTER = ["STUDID13", ("YEAR", "INT"), "YEARS", ("TERM", "INT"), "SUJ_ID", "COURSE_ID", "GRADE_ID", "คุณลักษณะ",
          "อ่านคิดวิเคราะห์", "แก้ตัว"]
SCHOOL = ["SCHOOLID", "NAME", "TBO", "AMP", "CWD", "TEL", "FAX", "ZIP", "NAME1", "POS1", "NAME2", "POS2", "DEP_ID"]
DEPART = ["DEP_ID", "NAME"]
LAYOUT = {"STUDENT": STUDENT, "SBRANCH": SBRANCH, "SUBJECT": SUBJECT, "MASTER": MASTER, "SCHOOL": SCHOOL,
          "DEPART": DEPART}


def column(entry):
    name, kind = entry if isinstance(entry, tuple) else (entry, "TEXT")
    return dict(TEXT, name=name) if kind == "TEXT" else {"name": name, "type": kind}


def table(name, rows, drop):
    """A table of the layout from rows given as dicts; a column that the dict lacks is NULL."""
    entries = [entry for entry in LAYOUT[name] if f"{name}.{column(entry)['name']}" not in drop]
    columns = [column(entry) for entry in entries]
    return {"name": name, "columns": columns, "rows": [[row.get(c["name"]) for c in columns] for row in rows]}


def database(tables, drop, values=(), added=()):
    for addition in added:
        name, row = addition.split("=", 1)
        tables = dict(tables, **{name: tables[name] + [json.loads(row)]})
    for setting in values:
        target, text = setting.split("=", 1)
        name, field = target.split(".", 1)
        tables = dict(tables, **{name: [dict(row, **{field: text}) for row in tables[name]]})
    return {"format": "V2000", "tables": [table(name, rows, drop) for name, rows in tables.items()]}


# The import's tests: each student shows some of its rules. The target database holds a teacher with the third
# student's code, and may hold the second student with a citizen id of his own.
FIRST = {"STUDID13": "1000000000001", "TITLE": "นาย", "FNAME": "สมชาย", "LNAME": "ใจดีมาก", "SEX": "1",
         "PPLID": "1101700012345", "BDATE": "2008-02-29", "NATIONALITY": "ไทย", "RACE": "ไทย", "RELIG": "พุทธ",
         "STUDENT_ADDRESS": "12/3 หมู่ 4", "STUDENT_TBO": "เสาชิงช้า", "STUDENT_AMP": "พระนคร",
         "STUDENT_CWD": "กรุงเทพมหานคร", "STUDENT_ZIP": "10200", "PARENT_ADDRESS": "99 ถนนสุขุมวิท",
         "PARENT_TBO": "ดุสิต", "PARENT_AMP": "ดุสิต", "PARENT_CWD": "สมุทรปราการ", "PARENT_ZIP": "10270123",
         "STUDENT_TEL": "081-234-5678", "FATHER_TITLE": "นาย", "FATHER_FNAME": "สมศักดิ์", "FATHER_LNAME": "ใจดีมาก",
         "MOTHER_TITLE": "นาง", "MOTHER_FNAME": "สมศรี", "MOTHER_LNAME": "ใจดีมาก", "PARENT_TITLE": "นาง",
         "PARENT_FNAME": "สมศรี", "PARENT_LNAME": "ใจดีมาก", "SBRANCH_ID": "1", "BRANCH_ID": "1", "COURSE_ID": "01",
         "BOOK_NO": "ชุด 12", "DOC1_NO": "0457", "COMMENT1": "ย้ายมาจากต่างจังหวัด", "01": 45.5, "02": 30.0,
         "03": 28.25, "04": 40.0, "05": 55.0, "06": 50.0, "07": 60.0, "08": 33.0, "ONET 20": 2.75,
         "DATE_IN": "2012-05-16", "FINDATE": "2015-03-31", "RESON_OUT": "จบการศึกษาขั้นพื้นฐาน",
         "SCHOOL_PRE": "โรงเรียนวัดสุทธิวราราม", "CWD_PRE": "สมุทรปราการ", "ROOM_PRE": "ม.3/4", "GPAX_PRE": "3.456",
         "CREDIT_TRF": "40.5", "FINYEAR": "2557", "ROOM NO": "3"}
SECOND = {"STUDID13": "1000000000002", "TITLE": "นางสาว'", "FNAME": "มาลี", "LNAME": "ศรีสุข", "SEX": "2",
          "PPLID": None, "NATIONALITY": "ไม่ทราบ", "STUDENT_CWD": "", "PARENT_CWD": "กรุงเทพมหานคร",
          "STUDENT_TEL": "02-111-2222", "FATHER_TITLE": None, "FATHER_FNAME": "สมหมาย", "MOTHER_TITLE": "ดร.",
          "MOTHER_FNAME": "มาลัย", "PARENT_TITLE": "ดร.", "SBRANCH_ID": "2", "BRANCH_ID": "1", "COURSE_ID": "01",
          "DATE_OUT": "", "RESON_OUT": "ย้ายตามผู้ปกครอง", "CWD_PRE": "ไม่มีจังหวัดนี้", "ROOM_PRE": None,
          "GPAX_PRE": "4", "FINYEAR": "", "ROOM NO": "3A", "02": None}
THIRD = {"STUDID13": "1000000000003", "TITLE": "นาย", "FNAME": "ปกรณ์", "LNAME": "ทองดี", "SEX": "M",
         "SBRANCH_ID": "2", "BRANCH_ID": "1", "COURSE_ID": "01", "RESON_OUT": "ย้ายตามผู้ปกครอง", "ROOM_PRE": "ป.6",
         "FINYEAR": "2557", "ROOM NO": "300"}

FIXTURE = {
    "STUDENT": [FIRST, SECOND, THIRD],
    "SBRANCH": [{"SBRANCH_ID": "1", "BRANCH_ID": "1", "COURSE_ID": "01", "NAME": "วิทย์-คณิต"},
                {"SBRANCH_ID": "2", "BRANCH_ID": "1", "COURSE_ID": "01", "NAME": "ศิลป์-ภาษา"}],
    "SUBJECT": [
        {"YEARS": "2557", "SUJ_ID": "ท31101", "COURSE_ID": "01", "HOUR": 40, "NAME": "ภาษาไทย 1", "TYPE_ID": "11",
         "GROUP_ID": "1", "CREDIT": 1.0, "SUJ_ID_ENG": "TH31101", "NAME_ENG": "Thai 1"},
        {"YEARS": "2557", "SUJ_ID": "ค31201", "COURSE_ID": "02", "HOUR": 60, "NAME": "คณิตศาสตร์เพิ่มเติม 1",
         "TYPE_ID": "14", "GROUP_ID": "2", "CREDIT": None},
        {"YEARS": "2557", "SUJ_ID": "ก3190112345678901", "COURSE_ID": "01", "HOUR": None, "NAME": "กิจกรรมแนะแนว",
         "TYPE_ID": "3", "GROUP_ID": "0", "CREDIT": 0.5},
    ],
    "MASTER": [
        {"STUDID13": "1000000000001", "YEAR": 2557, "YEARS": "2557", "TERM": 1, "SUJ_ID": "ท31101",
         "COURSE_ID": "01", "GRADE_ID": "4", "คุณลักษณะ": "31", "อ่านคิดวิเคราะห์": "22"},
        {"STUDID13": "1000000000001", "YEAR": 2557, "YEARS": "2557", "TERM": 1, "SUJ_ID": "ค31201",
         "COURSE_ID": "02", "GRADE_ID": "1", "คุณลักษณะ": "3", "อ่านคิดวิเคราะห์": "05", "แก้ตัว": "2"},
        {"STUDID13": "1000000000001", "YEAR": 2557, "YEARS": "2557", "TERM": 2, "SUJ_ID": "ก3190112345678901",
         "COURSE_ID": "01", "GRADE_ID": "ผ", "คุณลักษณะ": "", "อ่านคิดวิเคราะห์": "x3"},
        {"STUDID13": "1000000000003", "YEAR": 2557, "YEARS": "2557", "TERM": 2, "SUJ_ID": "ท31101",
         "COURSE_ID": "01", "GRADE_ID": "3.5", "คุณลักษณะ": "13", "อ่านคิดวิเคราะห์": "13"},
        {"STUDID13": "1000000000002", "YEAR": None, "YEARS": "2557", "TERM": 1, "SUJ_ID": "ท31101",
         "COURSE_ID": "01", "GRADE_ID": "2"},
        {"STUDID13": "9999999999999", "YEAR": 2557, "YEARS": "2557", "TERM": 1, "SUJ_ID": "ท31101",
         "COURSE_ID": "01", "GRADE_ID": "2"},
    ],
    "SCHOOL": [{"SCHOOLID": "1010720001", "NAME": "โรงเรียนบ้านหนองบัว", "TBO": "บวรนิเวศ", "AMP": "พระนคร",
                "CWD": "กรุงเทพมหานคร", "TEL": "02-123-4567", "FAX": "02-123-4568", "ZIP": "10200",
                "NAME1": "นางสาวมาลี ศรีสุข", "POS1": "นายทะเบียน", "NAME2": "นายประเสริฐ วงศ์ดี",
                "POS2": "ผู้อำนวยการ", "DEP_ID": "1"}],
    "DEPART": [{"DEP_ID": "1", "NAME": "สำนักงานเขตพื้นที่การศึกษามัธยมศึกษา เขต 1"}],
}


def school(source, count):
    """The students of an invented school, each with its results, as the GPA program would hold them."""
    db = sqlite3.connect(source)
    db.row_factory = sqlite3.Row
    db.execute("CREATE TEMP TABLE Chosen AS SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 "
               "ORDER BY PersonID DESC LIMIT ?", (-1 if count is None else count,))
    name = lambda table, key, column, value: (db.execute(f"SELECT {column} FROM {table} WHERE {key} = ?",
                                                         (value,)).fetchone() or [None])[0]
    students = []
    for row in db.execute("SELECT p.*, a.RHomeNo, a.RTambonID, a.RDistrictID, a.RProvinceID, a.RPostCode, a.Tel, "
                          "s.FatherFirstName, s.FatherLastName, s.MotherFirstName, s.MotherLastName, "
                          "(SELECT MAX(AcademicYear) FROM RegTClassRoom c WHERE c.PersonID = p.PersonID) AS LastYear, "
                          "(SELECT RoomID FROM RegTClassRoom c WHERE c.PersonID = p.PersonID "
                          " ORDER BY AcademicYear DESC LIMIT 1) AS Room "
                          "FROM ComMPerson p LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID "
                          "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID WHERE p.PersonID IN (SELECT PersonID FROM Chosen) "
                          "ORDER BY p.PersonID"):
        students.append({
            "STUDID13": row["PersonCode"], "TITLE": name("ComBPrefix", "PrefixID", "PrefixName", row["PrefixID"]),
            "FNAME": row["FirstName"], "LNAME": row["LastName"],
            "SEX": None if row["GenderID"] is None else str(row["GenderID"] + 1), "PPLID": row["PID"],
            "BDATE": row["BirthDate"], "NATIONALITY": name("ComBNation", "NationID", "NationName", row["NationID"]),
            "RACE": name("ComBLineage", "LineageID", "LineageName", row["LineageID"]),
            "RELIG": name("ComBReligion", "ReligionID", "ReligionName", row["ReligionID"]),
            "STUDENT_ADDRESS": row["RHomeNo"],
            "STUDENT_TBO": name("ComBTambon", "TambonID", "TambonName", row["RTambonID"]),
            "STUDENT_AMP": name("ComBDistrict", "DistrictID", "DistrictName", row["RDistrictID"]),
            "STUDENT_CWD": name("ComBProvince", "ProvinceID", "ProvinceName", row["RProvinceID"]),
            "STUDENT_ZIP": row["RPostCode"], "STUDENT_TEL": row["Tel"], "FATHER_TITLE": "นาย",
            "FATHER_FNAME": row["FatherFirstName"], "FATHER_LNAME": row["FatherLastName"], "MOTHER_TITLE": "นาง",
            "MOTHER_FNAME": row["MotherFirstName"], "MOTHER_LNAME": row["MotherLastName"], "SBRANCH_ID": "1",
            "BRANCH_ID": "1", "COURSE_ID": "01", "RESON_OUT": "", "ROOM_PRE": "ป.6",
            "FINYEAR": None if row["LastYear"] is None else str(row["LastYear"]),
            "ROOM NO": None if row["Room"] is None else str(row["Room"])})
    subjects, results = {}, []
    for row in db.execute("SELECT p.PersonCode, t.AcademicYear, t.TermID, s.SubjectCode, s.SubjectName, s.Credits, "
                          "s.SubjectHours, s.SubjectTypeID, s.SubjectGroupID, g.GradeName FROM RegTTranscript t "
                          "JOIN ComMPerson p ON p.PersonID = t.PersonID JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                          "LEFT JOIN RegBGrade g ON g.GradeID = t.GradeID WHERE p.PersonID IN (SELECT PersonID FROM Chosen) "
                          "ORDER BY t.PersonID, t.AcademicYear, t.TermID"):
        year = str(row["AcademicYear"])
        subjects.setdefault((year, row["SubjectCode"]), {
            "YEARS": year, "SUJ_ID": row["SubjectCode"], "COURSE_ID": "01", "HOUR": row["SubjectHours"],
            "NAME": row["SubjectName"], "TYPE_ID": f"1{row['SubjectTypeID'] or 1}",
            "GROUP_ID": str(row["SubjectGroupID"] or 9), "CREDIT": row["Credits"]})
        results.append({"STUDID13": row["PersonCode"], "YEAR": row["AcademicYear"], "YEARS": year,
                        "TERM": row["TermID"], "SUJ_ID": row["SubjectCode"], "COURSE_ID": "01",
                        "GRADE_ID": row["GradeName"], "คุณลักษณะ": "13", "อ่านคิดวิเคราะห์": "12"})
    # The school's own code: the import refuses the school of another.
    heading = db.execute("SELECT SchoolName, SchoolCode FROM ComMSchool").fetchone()
    return {"STUDENT": students,
            "SBRANCH": [{"SBRANCH_ID": "1", "BRANCH_ID": "1", "COURSE_ID": "01", "NAME": "วิทย์-คณิต"}],
            "SUBJECT": list(subjects.values()), "MASTER": results,
            "SCHOOL": [{"SCHOOLID": (heading[1] if heading else None) or "1010720001",
                        "NAME": "โรงเรียน" + (heading[0] if heading else ""),
                        "DEP_ID": "1"}],
            "DEPART": [{"DEP_ID": "1", "NAME": "สำนักงานเขตพื้นที่การศึกษามัธยมศึกษา เขต 1"}]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    fixture = commands.add_parser("fixture")
    fixture.add_argument("out")
    fixture.add_argument("--drop", action="append", default=[])
    fixture.add_argument("--set", action="append", default=[])
    fixture.add_argument("--add", action="append", default=[])
    whole = commands.add_parser("school")
    whole.add_argument("source")
    whole.add_argument("out")
    whole.add_argument("--students", type=int)
    args = parser.parse_args()
    if args.command == "fixture":
        content = database(FIXTURE, set(args.drop), args.set, args.add)
    else:
        content = database(school(args.source, args.students), set())
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(content, out, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
