#!/usr/bin/env bash
# Prints every built report of a school to PDF, as its frame starts and with each line of
# scripts/report-variants.txt, and reads each PDF back with scripts/pdf-layout.py: texts over texts, texts struck by
# a rule, and texts that run out of their box, a line each, by report, page and place in millimetres.
#   scripts/check-pages.sh TOOL DIR [NAME-PATTERN]
# TOOL is a build's pelorin-dev, DIR a folder with the school's PelorinDB.sqlite (made with `TOOL school DIR
# --students 480 --longest`, say); NAME-PATTERN, a regular expression, keeps the reports whose names it matches.
# The PDFs stay in DIR/pages. Exits with 1 when there is a finding.
set -euo pipefail
tool=$(realpath "$1")
dir=$(realpath "$2")
pattern=${3:-.}
here=$(dirname "$0")
# shellcheck source=scripts/report-choices.sh
source "$here/report-choices.sh"
mkdir -p "$dir/pages"
found=0
while read -r id name options; do
    grep -qE "$pattern" <<<"$name" || continue
    # A dialog that the frame shows ends the report with its text: it has no pages to read.
    # shellcheck disable=SC2086
    if ! "$tool" report "$dir" "$id" $options --pdf "$dir/pages/$name.pdf" >/dev/null 2>&1; then
        echo "$name: not printed"
        continue
    fi
    "$here/pdf-layout.py" "$dir/pages/$name.pdf" | sed "s|^$dir/pages/||" || found=1
done < <(report_choices "$tool" "$dir/PelorinDB.sqlite")
exit $found
