#!/usr/bin/env bash
# Writes the Access files of older versions that the import's tests read (tests/transfer/oldversion/fixtures), from
# the invented school of 12 students: its last 4 students with two years of results, its teachers and users, the
# school. Needs Python 3, a build (build/pelorin-dev) and the Access writer mdbmake, which needs Java:
#   MDBMAKE=/path/to/mdbmake tools/oldversion/fixtures.sh
# The tests need none of these: they read the files committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
: "${MDBMAKE:?name the Access writer: MDBMAKE=/path/to/mdbmake}"
here=tools/oldversion
out=tests/transfer/oldversion/fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build/pelorin-dev school "$scratch" --students 12 >/dev/null
mkdir -p "$out"
# VERSION [FORMAT EXTENSION [NAME DAMAGE.sql]]
fixture() {
    local version=$1 format=${2:-V2000} extension=${3:-mdb} name=${4:-version$(printf %02d "$1")}
    local texts=$here/fixture-documents.sql
    [ "$version" -ge 17 ] || texts=$here/fixture-requirements.sql
    local damage=()
    [ -z "${5:-}" ] || damage=(--sql "$5")
    python3 "$here/oldlayout.py" "$scratch/PelorinDB.sqlite" "$version" --students 4 --years 2568-2569 \
        --sql "$here/fixture-rows.sql" --sql "$texts" "${damage[@]}" --json "$scratch/$name.json" --format "$format"
    "$MDBMAKE" "$scratch/$name.json" "$out/$name.$extension"
}
for version in 9 10 16 17 23 24; do fixture "$version"; done
fixture 16 V2007 accdb
# Databases that lack what every older version has: the persons, or the results and a person's first name.
fixture 24 V2000 mdb without-persons <(echo "DROP TABLE ComMPerson;")
fixture 24 V2000 mdb without-results <(echo "DROP TABLE RegTTranscript; ALTER TABLE ComMPerson DROP COLUMN FirstName;")
ls -l "$out"
