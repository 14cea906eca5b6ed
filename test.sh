#!/usr/bin/env bash
# Builds everything and runs every test, without a display, against SQLite and a throw-away PostgreSQL server.
#   ./test.sh                    everything
#   ./test.sh people [ARGS...]   builds and runs only the tests of one module; ARGS go to ctest (-R PATTERN, ...)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages test
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
    build "$1-tests"
    set -- -L "^$1\$" "${@:2}"
else
    build
fi

scratch=$(mktemp -d)
chmod 755 "$scratch"
postgres_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

# PostgreSQL refuses to run as root.
as_server() {
    if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

clean_up() {
    as_server "$postgres_bin/pg_ctl" -D "$scratch/server/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap clean_up EXIT

start_server() {
    mkdir "$scratch/server"
    [ "$(id -u)" != 0 ] || chown postgres "$scratch/server"
    export PELORIN_TEST_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' ')
    echo "$PELORIN_TEST_PASSWORD" | as_server tee "$scratch/server/password" >/dev/null
    as_server "$postgres_bin/initdb" -D "$scratch/server/data" -U pelorin --pwfile "$scratch/server/password" \
        --auth=password --encoding=UTF8 --locale=C --no-sync >/dev/null
    for _ in 1 2 3 4 5; do
        export PELORIN_TEST_PORT=$((20000 + RANDOM % 10000))
        as_server "$postgres_bin/pg_ctl" -D "$scratch/server/data" -l "$scratch/server/log" -w start -o \
            "-h 127.0.0.1 -p $PELORIN_TEST_PORT -k '' -c fsync=off -c full_page_writes=off" >/dev/null && return
    done
    cat "$scratch/server/log"
    return 1
}

start_server
export PELORIN_TEST_DIR=$scratch TMPDIR=$scratch
ctest --test-dir "$build_dir" --parallel "$jobs" --output-on-failure --timeout 300 --no-tests=error "$@"
