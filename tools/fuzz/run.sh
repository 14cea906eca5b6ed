#!/usr/bin/env bash
# Fuzzes the file readers under the address and undefined-behaviour sanitizers, each for SECONDS (default 120):
#   tools/fuzz/run.sh [SECONDS] [workbook] [xlsx] [access]
#   tools/fuzz/run.sh --check     builds every target and runs each once over its first inputs only
# The workbook reader (.xls), the .xlsx layer (loaded, read, written, saved and loaded again) and the Access reader
# (the reader program and what the program makes of its replies). Needs clang and libclang-rt-14-dev. Inputs that
# crash are left in build-fuzz/TARGET/ as crash-*; keep each one as a case of the reader's tests once it is mended.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
    set -- 0 "$@"
fi
seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(workbook xlsx access)
top=$PWD
out=$top/build-fuzz

flags=(-std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS -Isrc $(pkg-config --cflags Qt6Core Qt6Core5Compat))
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
CCACHE=$(command -v ccache || true)
export CCACHE

# fuzz DIR MAX_LEN TIMEOUT: runs the fuzzer of DIR on its corpus, or with --check only over the corpus as it is.
fuzz() {
    if $check; then
        (cd "$1" && ./fuzzer -runs=0 -max_len="$2" -timeout="$3" -rss_limit_mb=2048 corpus)
    else
        (cd "$1" && ./fuzzer -max_total_time="$seconds" -max_len="$2" -timeout="$3" -rss_limit_mb=2048 corpus)
    fi
}

# compile OUT SOURCES... -- FLAGS...: the sources to objects in OUT.o, JOBS at a time (every processor unless
# set), through ccache when there is one, then the objects linked with libs into OUT.
compile() {
    local out=$1 sources=() objects=() source
    shift
    while [ "$1" != -- ]; do sources+=("$1"); shift; done
    shift
    mkdir -p "$out.o"
    for source in "${sources[@]}"; do objects+=("$out.o/$(echo "$source" | tr / _).o"); done
    printf '%s\n' "${sources[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c \
        'file=$1 object=$0.o/$(echo "$1" | tr / _).o; shift 2; $CCACHE clang++ "$@" -c "$file" -o "$object"' \
        "$out" {} "" "$@"
    clang++ "$@" "${objects[@]}" "${libs[@]}" -o "$out"
}

workbook() {
    local dir=$out/workbook
    mkdir -p "$dir/corpus"
    local sources=(tools/fuzz/WorkbookFuzzer.cpp src/platform/workbook/*.cpp src/platform/base/*.cpp)
    local more=($(pkg-config --cflags libgsf-1 libzip))
    libs=($(pkg-config --libs Qt6Core Qt6Core5Compat libgsf-1 libzip libacl))
    compile "$dir/seeds" "${sources[@]}" -- "${flags[@]}" "${more[@]}" -fsanitize=address,undefined -DMAKE_SEEDS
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
    compile "$dir/fuzzer" "${sources[@]}" -- "${flags[@]}" "${more[@]}" -fsanitize=fuzzer "${sanitizers[@]}"
    fuzz "$dir" 65536 10
}

xlsx() {
    local dir=$out/xlsx
    mkdir -p "$dir/corpus"
    local sources=(tools/fuzz/XlsxFuzzer.cpp src/platform/workbook/Xlsx*.cpp src/platform/base/*.cpp)
    local more=($(pkg-config --cflags libzip))
    libs=($(pkg-config --libs Qt6Core Qt6Core5Compat libzip libacl))
    compile "$dir/seeds" "${sources[@]}" -- "${flags[@]}" "${more[@]}" -fsanitize=address,undefined -DMAKE_SEEDS
    "$dir/seeds" "$dir/corpus"
    # What another program makes of a workbook: shared texts, styles, a formula, a second sheet.
    /usr/bin/python3 - "$dir/corpus/peer" <<'PY'
import io, sys, openpyxl
from openpyxl.styles import Font
book = openpyxl.Workbook()
sheet = book.active
sheet["A1"] = "หัวตาราง"; sheet["A1"].font = Font(bold=True)
for row in range(2, 12):
    sheet.cell(row=row, column=1, value="ชื่อ%d" % row)
    sheet.cell(row=row, column=3, value=row * 1.5)
sheet["C12"] = "=SUM(C2:C11)"
book.create_sheet("อื่น")["B2"] = 42
data = io.BytesIO()
book.save(data)
open(sys.argv[1], "wb").write(b"\x14" + data.getvalue())
PY
    compile "$dir/fuzzer" "${sources[@]}" -- "${flags[@]}" "${more[@]}" -fsanitize=fuzzer "${sanitizers[@]}"
    fuzz "$dir" 65536 10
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
    libs=($(pkg-config --libs Qt6Core Qt6Core5Compat Qt6Sql sqlite3 libpq libacl))
    compile "$dir/fuzzer" "${sources[@]}" -- "${flags[@]}" "${more[@]}" -fsanitize=fuzzer "${sanitizers[@]}"
    # The test fixtures, whole, and the reader's replies to scans of one of them.
    for fixture in tests/platform/access/fixtures/kinds.mdb tests/platform/access/fixtures/kinds.accdb \
        tests/transfer/gpaimport/fixtures/gpa.mdb; do
        { printf '\0'; cat "$fixture"; } >"$dir/corpus/$(basename "$fixture")"
    done
    { printf '\1'; printf 'S\005\0\0\0KindsV\0\0\0\0S\005\0\0\0Empty' |
        "$dir/pelorin-access-reader" tests/platform/access/fixtures/kinds.mdb; } >"$dir/corpus/replies"
    fuzz "$dir" 524288 30
}

for target in "${targets[@]}"; do
    "$target"
done
