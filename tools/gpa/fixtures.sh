#!/usr/bin/env bash
# Writes the GPA program's databases that the import's tests read (tests/transfer/gpaimport/fixtures): the few
# students of tools/gpa/gpalayout.py, and the same without the column FINYEAR. Needs Python 3 and the Access writer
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
ls -l "$out"
