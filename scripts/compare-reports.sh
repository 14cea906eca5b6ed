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
# shellcheck source=scripts/report-choices.sh
source "$(dirname "$0")/report-choices.sh"
while read -r id name options; do
    grep -qx "$id" <<<"$reports" || continue
    # shellcheck disable=SC2086
    print "$id" "$name" $options
done < <(report_choices "$after" "$work/school/PelorinDB.sqlite")
echo "$count pages compared"
exit $differ
