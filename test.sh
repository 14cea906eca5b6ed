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

card_services=()

clean_up() {
    as_server "$postgres_bin/pg_ctl" -D "$scratch/server/data" -m immediate stop >/dev/null 2>&1 || true
    for pid in "${card_services[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap clean_up EXIT

# A Thai locale of the C library, in a folder of our own that only the server is shown: the tests make a database in
# it to see it refused. localedef exits with 1 on a mere warning, the locale written.
make_thai_locale() {
    local dir=$scratch/locales/th_TH.UTF-8
    mkdir -p "$scratch/locales"
    localedef -i th_TH -f UTF-8 "$dir" >/dev/null 2>&1 || [ -f "$dir/LC_COLLATE" ]
    export PELORIN_TEST_THAI_LOCALE=th_TH.UTF-8
}

start_server() {
    make_thai_locale
    mkdir "$scratch/server"
    [ "$(id -u)" != 0 ] || chown postgres "$scratch/server"
    export PELORIN_TEST_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' ')
    echo "$PELORIN_TEST_PASSWORD" | as_server tee "$scratch/server/password" >/dev/null
    as_server "$postgres_bin/initdb" -D "$scratch/server/data" -U pelorin --pwfile "$scratch/server/password" \
        --auth=password --encoding=UTF8 --locale=C --no-sync >/dev/null
    for _ in 1 2 3 4 5; do
        export PELORIN_TEST_PORT=$((20000 + RANDOM % 10000))
        as_server env LOCPATH="$scratch/locales" "$postgres_bin/pg_ctl" -D "$scratch/server/data" \
            -l "$scratch/server/log" -w start -o \
            "-h 127.0.0.1 -p $PELORIN_TEST_PORT -k '' -c fsync=off -c full_page_writes=off" >/dev/null && return
    done
    cat "$scratch/server/log"
    return 1
}

# The smart-card service, pcscd, with a virtual reader that waits on a TCP port for the card tests' own card (the
# reader uses that port and the next). pcscd always listens on /run/pcscd, so each one runs in a mount namespace of
# its own with that folder bound to one of ours, and the tests reach it by PCSCLITE_CSOCK_NAME.
card_service() { # NAME READERS_FOLDER: sets card_socket
    local dir=$scratch/$1
    mkdir -p "$dir/run"
    unshare --mount --propagation private sh -c 'mount --bind "$0" /run/pcscd && exec pcscd --foreground --config "$1"' \
        "$dir/run" "$2" >"$dir/log" 2>&1 &
    card_services+=($!)
    card_socket=$dir/run/pcscd.comm
    for _ in $(seq 50); do
        if [ -S "$card_socket" ]; then
            # A port in use leaves the service without its reader.
            grep -q 'init failed' "$dir/log" || return 0
            break
        fi
        sleep 0.1
    done
    kill "${card_services[-1]}" 2>/dev/null || true
    return 1
}

start_card_services() {
    local driver=/usr/lib/pcsc/drivers/serial/libifdvpcd.so
    if [ "$(id -u)" != 0 ] || [ ! -f "$driver" ] || ! command -v pcscd >/dev/null; then
        echo "No smart-card service: it needs root, pcscd and vpcd. The card tests are skipped."
        return
    fi
    mkdir -p /run/pcscd "$scratch/no-readers"
    card_service pcsc-none "$scratch/no-readers" && export PELORIN_TEST_PCSC_NO_READER=$card_socket
    for try in 1 2 3 4 5; do
        export PELORIN_TEST_VPCD_PORT=$((30000 + RANDOM % 5000 * 2))
        mkdir -p "$scratch/readers-$try"
        printf 'FRIENDLYNAME "Virtual reader"\nDEVICENAME /dev/null:0x%X\nLIBPATH %s\nCHANNELID 0x%X\n' \
            "$PELORIN_TEST_VPCD_PORT" "$driver" "$PELORIN_TEST_VPCD_PORT" >"$scratch/readers-$try/vpcd"
        card_service "pcsc-$try" "$scratch/readers-$try" && export PELORIN_TEST_PCSC=$card_socket && return
    done
    echo "The smart-card service would not start; the card tests are skipped."
    cat "$scratch/pcsc-$try/log"
}

start_server
start_card_services
export PELORIN_TEST_DIR=$scratch TMPDIR=$scratch
ctest --test-dir "$build_dir" --parallel "$jobs" --output-on-failure --timeout 300 --no-tests=error "$@"
