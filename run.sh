#!/usr/bin/env bash
# Builds the program and starts it on a database file under local/.
#   ./run.sh            a new, empty school
#   ./run.sh --sample   an invented school (user admin, password sample)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

case "${1:-}" in
"") home=local/school ;;
--sample) home=local/sample ;;
*) echo "usage: $0 [--sample]" >&2 && exit 2 ;;
esac

install_packages run
build pelorin pelorin-dev
mkdir -p "$home"
if [ "$home" = local/sample ] && [ ! -f "$home/PelorinDB.sqlite" ]; then
    "$build_dir/pelorin-dev" school "$home" --students 480
fi
cd "$home"
exec "$build_dir/pelorin"
