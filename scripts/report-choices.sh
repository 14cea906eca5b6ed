# Sourced by the scripts that print every report: report_choices TOOL DATABASE prints a line for each report that
# TOOL has built, as its frame starts (`ID ID`), and for each line of scripts/report-variants.txt (`ID NAME
# OPTIONS...`), its placeholders filled from DATABASE, an SQLite file of the invented school.
report_choices() {
    local tool=$1 db=$2 reports year class room student subject curriculum term failclass failroom failterm permit
    local grad_year grad_class name options id
    reports=$("$tool" modules 2>/dev/null | awk '$1 ~ /^2[0-9]+$/ && $2 == "built" {print $1}' | sort)
    for id in $reports; do
        echo "$id $id"
    done
    # The fullest room of the school's latest year.
    read -r year class room < <(sqlite3 -separator ' ' "$db" \
        "SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE AcademicYear = (SELECT MAX(AcademicYear) FROM
         RegTClassRoom) GROUP BY AcademicYear, ClassID, RoomID ORDER BY COUNT(*) DESC, ClassID, RoomID LIMIT 1")
    # The fullest room's first student, and the latest day that graduates were approved on, as the frames take it.
    student=$(sqlite3 "$db" "SELECT p.PersonCode FROM RegTClassRoom r JOIN ComMPerson p ON
        p.PersonID = r.PersonID WHERE r.AcademicYear = $year AND r.ClassID = $class AND r.RoomID = $room
        ORDER BY r.OrderNumber, p.PersonCode LIMIT 1")
    # The first subject that room's students take, its curriculum and term, as the catalogue test takes it.
    IFS='|' read -r subject curriculum term < <(sqlite3 "$db" "SELECT s.SubjectCode,
        s.CurriculumID, t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = t.PersonID AND
        r.AcademicYear = t.AcademicYear JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE r.AcademicYear = $year
        AND r.ClassID = $class AND r.RoomID = $room ORDER BY t.TermID, s.SubjectCode LIMIT 1")
    # The first room and term of the year with a failed result.
    IFS='|' read -r failclass failroom failterm < <(sqlite3 "$db" "SELECT r.ClassID, r.RoomID,
        t.TermID FROM RegTTranscript t JOIN RegTClassRoom r ON r.PersonID = t.PersonID AND r.AcademicYear =
        t.AcademicYear JOIN ComMPerson p ON p.PersonID = t.PersonID WHERE t.AcademicYear = $year AND t.GradeID IN
        (1, 9, 10) ORDER BY r.ClassID, r.RoomID, t.TermID, p.PersonCode LIMIT 1")
    permit=$(sqlite3 "$db" "SELECT strftime('%d/%m/', MAX(PermitDate)) ||
        (strftime('%Y', MAX(PermitDate)) + 543) FROM RegTEducation")
    # The year and class of the most graduates approved that day.
    read -r grad_year grad_class < <(sqlite3 -separator ' ' "$db" "SELECT r.AcademicYear,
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
        echo "$id ${name//\//-} $options"
    done <"$(dirname "${BASH_SOURCE[0]}")/report-variants.txt"
}
