#!/usr/bin/env python3
"""Turns the program's SQLite database into the database of an older version, for the tests and the benchmark of
the older version's import.

    oldlayout.py SOURCE.sqlite VERSION [--students N] [--years FIRST-LAST] [--sql FILE]...
                 [--json OUT.json [--format V2000|V2007]] [--sqlite OUT.sqlite]

SOURCE is left as it is. The copy keeps, with --students, the last N students (by id: those at school now) and every teacher; with
--years, the results, subjects, plans, teaching and rooms of those academic years; the places that its rows name.
It then takes the layout of VERSION (the table VERSIONS below), runs each --sql file on it (rows of the fixture's
own, in the older numbering), and writes it as the JSON of the Access writer (mdbmake) and/or as an SQLite file.
Only Python's standard library is needed.
"""

import argparse
import base64
import json
import os
import re
import shutil
import sqlite3
import sys
import tempfile

# What the older versions lacked or kept otherwise: (the version from which the program has it, change).
TABLES_SINCE = {"RegBAssess": 11, "RegBGrade": 18, "RegBCause": 24, "FinBReceiveType": 24}
# Before 17 a curriculum kept its requirements and its grading as two plain texts, and no English ones.
PLAIN_REQUIREMENTS_BEFORE = 17


def old_activity(code):
    """Before 10 any positive number meant an assessed activity; the program keeps 1."""
    return code


def old_rating(code):
    """Before 11 the ratings of reading and of the characteristics ran the other way: old 1, 2, 3 are now 4, 3, 2."""
    return {4: 1, 3: 2, 2: 3}.get(code, 0)


def old_cause(code):
    """Before 24 the causes of leaving were numbered otherwise: old 4 is now 1, any other old k now k + 1. Today's 5
    had no old number (old 4 is today's 1): it is written as 0, no cause."""
    if code is None or code == 0:
        return code
    if code == 1:
        return 4
    if code == 5:
        return 0
    return code - 1


# (version before which it applies, table, column, the old code of a current one)
CODES = [
    (10, "RegTEducation", "AssessActivityID", old_activity),
    (11, "RegTEducation", "AssessLiteratureID", old_rating),
    (11, "RegTEducation", "AssessQualityID", old_rating),
    (11, "RegTTranscript", "AssessLiteratureID", old_rating),
    (11, "RegTTranscript", "AssessQualityID", old_rating),
    (24, "RegTEducation", "CauseID", old_cause),
]

STUDENT, TEACHER = 0, 1


def tables(db):
    return [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                         "'sqlite%' ORDER BY name")]


def columns(db, table):
    return [row[1] for row in db.execute(f"PRAGMA table_info({table})")]


def trim(db, students, years):
    if students is not None:
        db.execute("DELETE FROM ComMPerson WHERE PersonTypeID = ? AND PersonID NOT IN (SELECT PersonID FROM "
                   "ComMPerson WHERE PersonTypeID = ? ORDER BY PersonID DESC LIMIT ?)", (STUDENT, STUDENT, students))
        db.execute("DELETE FROM ComMPerson WHERE PersonTypeID NOT IN (?, ?)", (STUDENT, TEACHER))
        for table in tables(db):
            if table != "ComMPerson" and "PersonID" in columns(db, table):
                db.execute(f"DELETE FROM {table} WHERE PersonID IS NOT NULL AND PersonID NOT IN "
                           "(SELECT PersonID FROM ComMPerson)")
    if years is not None:
        first, last = years
        for table in ("RegTTranscript", "RegTClassRoom", "RegTHeadRoom"):
            db.execute(f"DELETE FROM {table} WHERE AcademicYear NOT BETWEEN ? AND ?", (first, last))
        # The subjects of the results kept, their teaching, and the plans that list them.
        db.execute("DELETE FROM RegMSubject WHERE SubjectID NOT IN (SELECT SubjectID FROM RegTTranscript)")
        for table in ("RegTTeach", "RegTCourseDetail"):
            db.execute(f"DELETE FROM {table} WHERE SubjectID NOT IN (SELECT SubjectID FROM RegMSubject)")
        db.execute("DELETE FROM RegMCourse WHERE CourseID NOT IN (SELECT CourseID FROM RegTCourseDetail)")
    # The places that the rows name; the rest of the country stays out.
    for place in ("Tambon", "District"):
        named = []
        for table in tables(db):
            if table in ("ComBTambon", "ComBDistrict"):
                continue
            named += [f"SELECT {column} FROM {table} WHERE {column} IS NOT NULL" for column in columns(db, table)
                      if column.endswith(place + "ID")]
        if place == "District":
            named.append("SELECT DistrictID FROM ComBTambon WHERE DistrictID IS NOT NULL")
        db.execute(f"DELETE FROM ComB{place} WHERE {place}ID NOT IN ({' UNION '.join(named)})")


def take_layout(db, version):
    # The import reads tables only; the views would stand in the way of a change of them.
    for (view,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'view'").fetchall():
        db.execute(f"DROP VIEW {view}")
    for table, since in TABLES_SINCE.items():
        if version < since:
            db.execute(f"DROP TABLE IF EXISTS {table}")
    for before, table, column, old in CODES:
        if version < before:
            rows = db.execute(f"SELECT rowid, {column} FROM {table}").fetchall()
            db.executemany(f"UPDATE {table} SET {column} = ? WHERE rowid = ?",
                           [(old(code), rowid) for rowid, code in rows])
    if version < PLAIN_REQUIREMENTS_BEFORE:
        db.execute("ALTER TABLE RegBCurriculum ADD Grading TEXT")
        db.execute("ALTER TABLE RegBCurriculum DROP COLUMN RequirmentsEng")
        # The documents of today become what they say in plain words: the old version had no rich text.
        db.execute("UPDATE RegBCurriculum SET Requirments = NULL")
    db.execute("UPDATE SysMConfig SET DatabaseVersion = ?", (version,))


def access_type(declared, check, autonumber):
    declared = declared.upper()
    if autonumber:
        return {"type": "LONG", "autonumber": True}
    if declared.startswith("VARCHAR"):
        return {"type": "TEXT", "length": min(255, int(re.search(r"\d+", declared).group()))}
    if declared == "SMALLINT":
        return {"type": "BYTE" if check == (0, 255) else "INT"}
    return {"type": {"INTEGER": "LONG", "INT": "LONG", "TEXT": "MEMO", "DOUBLE PRECISION": "DOUBLE",
                     "DATE": "SHORT_DATE_TIME", "BLOB": "OLE", "": "MEMO"}[declared]}


def checks(sql):
    """The range that each column's CHECK allows, by column."""
    return {name: (int(low), int(high))
            for name, low, high in re.findall(r"CHECK \((\w+) BETWEEN (-?\d+) AND (-?\d+)\)", sql)}


def json_value(value, kind):
    if value is None:
        return None
    if kind == "OLE":
        return "base64:" + base64.b64encode(value).decode()
    if kind == "SHORT_DATE_TIME":
        return str(value)[:10]
    if kind in ("TEXT", "MEMO"):
        return str(value)
    if kind in ("BYTE", "INT", "LONG"):
        return int(value)
    return value


def access_json(db, form):
    described = []
    for table in tables(db):
        sql = db.execute("SELECT sql FROM sqlite_master WHERE name = ?", (table,)).fetchone()[0]
        ranges = checks(sql)
        info = db.execute(f"PRAGMA table_info({table})").fetchall()
        cols, key = [], []
        for _, name, declared, _, _, in_key in info:
            autonumber = in_key and re.search(rf"\b{name}\b[^,]*AUTOINCREMENT", sql) is not None
            cols.append({"name": name, **access_type(declared, ranges.get(name), autonumber)})
            if in_key:
                key.append((in_key, name))
        kinds = [column["type"] for column in cols]
        rows = [[json_value(value, kind) for value, kind in zip(row, kinds)]
                for row in db.execute(f"SELECT * FROM {table} ORDER BY rowid")]
        entry = {"name": table, "columns": cols, "rows": rows}
        if key:
            entry["primaryKey"] = [name for _, name in sorted(key)]
        described.append(entry)
    return {"format": form, "tables": described}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("version", type=int)
    parser.add_argument("--students", type=int)
    parser.add_argument("--years", help="FIRST-LAST")
    parser.add_argument("--sql", action="append", default=[])
    parser.add_argument("--json")
    parser.add_argument("--format", default="V2000", choices=["V2000", "V2007"])
    parser.add_argument("--sqlite")
    options = parser.parse_args()
    if not options.json and not options.sqlite:
        parser.error("say what to write: --json, --sqlite or both")

    with tempfile.TemporaryDirectory() as scratch:
        work = os.path.join(scratch, "old.sqlite")
        shutil.copyfile(options.source, work)
        db = sqlite3.connect(work)
        years = tuple(int(year) for year in options.years.split("-")) if options.years else None
        trim(db, options.students, years)
        take_layout(db, options.version)
        for path in options.sql:
            with open(path, encoding="utf-8") as script:
                db.executescript(script.read())
        db.commit()
        db.execute("VACUUM")
        if options.json:
            with open(options.json, "w", encoding="utf-8") as out:
                json.dump(access_json(db, options.format), out, ensure_ascii=False)
        db.close()
        if options.sqlite:
            shutil.copyfile(work, options.sqlite)


if __name__ == "__main__":
    sys.exit(main())
