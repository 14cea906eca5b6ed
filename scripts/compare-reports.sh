#!/usr/bin/env bash
# Prints every built report of the invented school with two builds of the developers' tool and compares the texts
# of their pages, so that a change that should leave the reports as they were can be shown to. Each report prints
# as its frame starts, and those of scripts/report-variants.txt once more for each of its lines.
#   scripts/compare-reports.sh BEFORE AFTER [STUDENTS]
# BEFORE and AFTER are the tools (build/pelorin-dev of two builds). AFTER makes a school of STUDENTS (480 unless
# given) in a folder of its own, which each tool reads from a copy of its own, since each brings the database's
# views and indexes to its own at opening. With PELORIN_COMPARE_SERVER set to a folder whose Config.ini names an
# empty server database, the school is made there instead, and both tools read that one database in turn (the
# password as the tool takes it, from PELORIN_DATABASE_PASSWORD). Exits with 1 when a report's pages differ, and
# keeps the texts of both in the folder it names.
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
students=${3:-480}
work=$(mktemp -d)
trap 'echo "texts in $work"' EXIT

# The same school on SQLite always: the variants take their year, class and room from it.
mkdir "$work/school"
"$after" school "$work/school" --students "$students" >/dev/null 2>&1
if [ -n "${PELORIN_COMPARE_SERVER:-}" ]; then
    "$after" school "$PELORIN_COMPARE_SERVER" --students "$students" >/dev/null 2>&1
    before_dir=$PELORIN_COMPARE_SERVER
    after_dir=$PELORIN_COMPARE_SERVER
else
    mkdir "$work/before-school" "$work/after-school"
    cp "$work/school/PelorinDB.sqlite" "$work/before-school/"
    cp "$work/school/PelorinDB.sqlite" "$work/after-school/"
    before_dir=$work/before-school
    after_dir=$work/after-school
fi

# The reports that both builds have.
reports=$(comm -12 <("$before" modules 2>/dev/null | awk '$1 ~ /^2[0-9]+$/ && $2 == "built" {print $1}' | sort) \
                   <("$after" modules 2>/dev/null | awk '$1 ~ /^2[0-9]+$/ && $2 == "built" {print $1}' | sort))
# The fullest room of the school's latest year.
read -r year class room < <(sqlite3 -separator ' ' "$work/school/PelorinDB.sqlite" \
    "SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE AcademicYear = (SELECT MAX(AcademicYear) FROM
     RegTClassRoom) GROUP BY AcademicYear, ClassID, RoomID ORDER BY COUNT(*) DESC, ClassID, RoomID LIMIT 1")

mkdir "$work/before" "$work/after"
differ=0
count=0
print() { # ID NAME OPTIONS...
    local id=$1 name=$2
    shift 2
    # A dialog that the frame shows ends the report with its text: that is compared too.
    "$before" report "$before_dir" "$id" "$@" --text 2>&1 | grep -v '^QStandardPaths' >"$work/before/$name.txt" || true
    "$after" report "$after_dir" "$id" "$@" --text 2>&1 | grep -v '^QStandardPaths' >"$work/after/$name.txt" || true
    count=$((count + 1))
    if ! cmp -s "$work/before/$name.txt" "$work/after/$name.txt"; then
        echo "$name differs: diff $work/before/$name.txt $work/after/$name.txt"
        differ=1
    fi
}
for id in $reports; do
    print "$id" "$id"
done
# The fullest room's first student, and the latest day that graduates were approved on, as the frames take it.
student=$(sqlite3 "$work/school/PelorinDB.sqlite" "SELECT p.PersonCode FROM RegTClassRoom r JOIN ComMPerson p ON
    p.PersonID = r.PersonID WHERE r.AcademicYear = $year AND r.ClassID = $class AND r.RoomID = $room
    ORDER BY r.OrderNumber, p.PersonCode LIMIT 1")
# The first subject that room's students take, its curriculum and term, as the catalogue test takes it.
IFS='|' read -r subject curriculum term < <(sqlite3 "$work/school/PelorinDB.sqlite" "SELECT s.SubjectCode,
    s.CurriculumID, t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = t.PersonID AND
    r.AcademicYear = t.AcademicYear JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE r.AcademicYear = $year
    AND r.ClassID = $class AND r.RoomID = $room ORDER BY t.TermID, s.SubjectCode LIMIT 1")
# The first room and term of the year with a failed result.
IFS='|' read -r failclass failroom failterm < <(sqlite3 "$work/school/PelorinDB.sqlite" "SELECT r.ClassID, r.RoomID,
    t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = t.PersonID AND r.AcademicYear =
    t.AcademicYear JOIN ComMPerson p ON p.PersonID = t.PersonID WHERE t.AcademicYear = $year AND t.GradeID IN
    (1, 9, 10) ORDER BY r.ClassID, r.RoomID, t.TermID, p.PersonCode LIMIT 1")
permit=$(sqlite3 "$work/school/PelorinDB.sqlite" "SELECT strftime('%d/%m/', MAX(PermitDate)) ||
    (strftime('%Y', MAX(PermitDate)) + 543) FROM RegTEducation")
# The year and class of the most graduates approved that day.
read -r grad_year grad_class < <(sqlite3 -separator ' ' "$work/school/PelorinDB.sqlite" "SELECT r.AcademicYear,
    r.ClassID FROM RegTEducation e JOIN RegTClassRoom r ON r.PersonID = e.PersonID WHERE e.PermitDate = (SELECT
    MAX(PermitDate) FROM RegTEducation) GROUP BY r.AcademicYear, r.ClassID ORDER BY COUNT(*) DESC,
    r.AcademicYear DESC, r.ClassID LIMIT 1")
while read -r name options; do
    [[ -z $name || $name == \#* ]] && continue
    id=${name%%/*}
    grep -qx "$id" <<<"$reports" || continue
    options=${options//\{YEAR\}/$year}
    options=${options//\{CLASS\}/$class}
    options=${options//\{ROOM\}/$room}
    options=${options//\{STUDENT\}/$student}
    options=${options//\{PERMIT\}/$permit}
    options=${options//\{SUBJECT\}/$subject}
    options=${options//\{CURRICULUM\}/$curriculum}
    options=${options//\{TERM\}/$term}
    options=${options//\{FAILCLASS\}/$failclass}
    options=${options//\{FAILROOM\}/$failroom}
    options=${options//\{FAILTERM\}/$failterm}
    options=${options//\{GRADYEAR\}/$grad_year}
    options=${options//\{GRADCLASS\}/$grad_class}
    # shellcheck disable=SC2086
    print "$id" "${name//\//-}" $options
done <"$(dirname "$0")/report-variants.txt"
echo "$count pages compared"
exit $differ
