#!/usr/bin/env bash
# Fuzzes the file readers under the address and undefined-behaviour sanitizers, each for SECONDS (default 120):
#   tools/fuzz/run.sh [SECONDS] [workbook] [access]
# The workbook reader (.xls) and the Access reader (the reader program and what the program makes of its replies).
# Needs clang and libclang-rt-14-dev. Inputs that crash are left in build-fuzz/TARGET/ as crash-*; keep each one as a
# case of the reader's tests once it is mended.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(workbook access)
top=$PWD
out=$top/build-fuzz

flags=(-std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS -Isrc $(pkg-config --cflags Qt6Core Qt6Core5Compat))
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

workbook() {
    local dir=$out/workbook
    mkdir -p "$dir/corpus"
    local sources=(tools/fuzz/WorkbookFuzzer.cpp src/platform/workbook/*.cpp src/platform/base/Files.cpp
                   src/platform/base/Windows874.cpp)
    local more=($(pkg-config --cflags libgsf-1 libzip))
    local libs=($(pkg-config --libs Qt6Core Qt6Core5Compat libgsf-1 libzip))
    clang++ "${flags[@]}" "${more[@]}" -fsanitize=address,undefined -DMAKE_SEEDS "${sources[@]}" "${libs[@]}" \
        -o "$dir/seeds"
    "$dir/seeds" "$dir/corpus"
    # What another program makes of the same workbook reaches other records.
    tail -c +2 "$dir/corpus/form" >"$dir/form.xls"
    for kind in biff8 biff7; do
        ssconvert --export-type=Gnumeric_Excel:excel_$kind "$dir/form.xls" "$dir/$kind.xls" 2>/dev/null
        { printf '\0'; cat "$dir/$kind.xls"; } >"$dir/corpus/peer-$kind"
    done
    for case in tests/platform/workbook/cases/*.xls; do
        [ -e "$case" ] && { printf '\0'; cat "$case"; } >"$dir/corpus/$(basename "$case")"
    done
    clang++ "${flags[@]}" "${more[@]}" -fsanitize=fuzzer "${sanitizers[@]}" "${sources[@]}" "${libs[@]}" \
        -o "$dir/fuzzer"
    (cd "$dir" && ./fuzzer -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 corpus)
}

access() {
    local dir=$out/access
    mkdir -p "$dir/corpus"
    # The reader beside the fuzzer, where the program looks for it.
    clang++ -std=c++20 -g -O1 -Isrc "${sanitizers[@]}" src/platform/access/reader/AccessReader.cpp \
        $(pkg-config --cflags --libs libmdb) -o "$dir/pelorin-access-reader"
    local sources=(tools/fuzz/AccessFuzzer.cpp src/platform/access/*.cpp src/platform/data/*.cpp
                   src/platform/base/*.cpp)
    local more=($(pkg-config --cflags Qt6Sql sqlite3 libpq))
    local libs=($(pkg-config --libs Qt6Core Qt6Core5Compat Qt6Sql sqlite3 libpq))
    clang++ "${flags[@]}" "${more[@]}" -fsanitize=fuzzer "${sanitizers[@]}" "${sources[@]}" "${libs[@]}" \
        -o "$dir/fuzzer"
    # The test fixtures, whole, and the reader's replies to scans of one of them.
    for fixture in tests/platform/access/fixtures/kinds.mdb tests/platform/access/fixtures/kinds.accdb \
        tests/transfer/gpaimport/fixtures/gpa.mdb; do
        { printf '\0'; cat "$fixture"; } >"$dir/corpus/$(basename "$fixture")"
    done
    { printf '\1'; printf 'S\005\0\0\0KindsV\0\0\0\0S\005\0\0\0Empty' |
        "$dir/pelorin-access-reader" tests/platform/access/fixtures/kinds.mdb; } >"$dir/corpus/replies"
    (cd "$dir" && ./fuzzer -max_total_time="$seconds" -max_len=524288 -timeout=30 -rss_limit_mb=2048 corpus)
}

for target in "${targets[@]}"; do
    "$target"
done
