#!/usr/bin/env bash
# Writes the GPA program's databases that the import's tests read (tests/transfer/gpaimport/fixtures): the few
# students of tools/gpa/gpalayout.py, the same without the column FINYEAR, the same with a cause of leaving and a
# study branch longer than the program keeps, and the same with values that a school's GPA program may hold but names
# nothing the program keeps: a citizen id typed with dashes, a gender 0, a year of finishing in two digits, and the
# same with a subject that two rows of SUBJECT bear, with a study branch that two rows of SBRANCH bear, and with every
# student's addresses in Chiang Mai's Chom Thong, the registered one in a tambon of another district, and with every
# student's registered house number and post code empty, and with a fourth student whose code of 14 digits begins
# with the first one's. Needs Python 3 and the Access writer
# mdbmake, which needs Java:
#   MDBMAKE=/path/to/mdbmake tools/gpa/fixtures.sh
# The tests need none of these: they read the files committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
: "${MDBMAKE:?name the Access writer: MDBMAKE=/path/to/mdbmake}"
out=tests/transfer/gpaimport/fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"
python3 tools/gpa/gpalayout.py fixture "$scratch/gpa.json"
"$MDBMAKE" "$scratch/gpa.json" "$out/gpa.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/without.json" --drop STUDENT.FINYEAR
"$MDBMAKE" "$scratch/without.json" "$out/gpa-without-finyear.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/long.json" \
    --set "STUDENT.RESON_OUT=ย้ายตามผู้ปกครองซึ่งไปรับราชการต่างจังหวัดและย้ายที่อยู่ใหม่ทั้งครอบครัวตั้งแต่ภาคเรียนแรก" \
    --set "SBRANCH.NAME=แผนการเรียนวิทยาศาสตร์และคณิตศาสตร์สำหรับห้องเรียนพิเศษโครงการ"
"$MDBMAKE" "$scratch/long.json" "$out/gpa-long-names.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/odd.json" \
    --set "STUDENT.PPLID=1-1007-00001-23-4" --set "STUDENT.SEX=0" --set "STUDENT.FINYEAR=57"
"$MDBMAKE" "$scratch/odd.json" "$out/gpa-odd-values.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/twice.json" --add 'SUBJECT={"YEARS": "2557", "SUJ_ID": "ท31101",
    "COURSE_ID": "01", "HOUR": 80, "NAME": "ภาษาไทย 1 อีกแถว", "TYPE_ID": "12", "GROUP_ID": "1", "CREDIT": 2.0}'
"$MDBMAKE" "$scratch/twice.json" "$out/gpa-subject-twice.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/branch.json" --add 'SBRANCH={"SBRANCH_ID": "2", "BRANCH_ID": "1",
    "COURSE_ID": "01", "NAME": "ศิลป์-คำนวณ"}'
"$MDBMAKE" "$scratch/branch.json" "$out/gpa-branch-twice.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/places.json" \
    --set "STUDENT.STUDENT_TBO=เสาชิงช้า" --set "STUDENT.STUDENT_AMP=จอมทอง" --set "STUDENT.STUDENT_CWD=เชียงใหม่" \
    --set "STUDENT.PARENT_TBO=บ้านหลวง" --set "STUDENT.PARENT_AMP=จอมทอง" --set "STUDENT.PARENT_CWD=เชียงใหม่"
"$MDBMAKE" "$scratch/places.json" "$out/gpa-places.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/empty.json" --set "STUDENT.STUDENT_ADDRESS=" --set "STUDENT.STUDENT_ZIP="
"$MDBMAKE" "$scratch/empty.json" "$out/gpa-empty-address.mdb"
python3 tools/gpa/gpalayout.py fixture "$scratch/code.json" --add 'STUDENT={"STUDID13": "10000000000019",
    "FNAME": "ผู้อื่น", "LNAME": "รหัสยาว", "SEX": "1", "SBRANCH_ID": "1", "BRANCH_ID": "1", "COURSE_ID": "01",
    "FINYEAR": "2557"}'
"$MDBMAKE" "$scratch/code.json" "$out/gpa-long-code.mdb"
ls -l "$out"
