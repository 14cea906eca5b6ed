#!/usr/bin/env bash
# Fuzzes the workbook reader for SECONDS (default 600) under the address and undefined-behaviour sanitizers.
# Needs clang and libclang-rt-14-dev. Inputs that crash are left in build-fuzz/ as crash-*; keep each one as a
# case in tests/platform/workbook/cases/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
out=build-fuzz
mkdir -p "$out/corpus"

sources=(tools/fuzz/WorkbookFuzzer.cpp src/platform/workbook/*.cpp src/platform/base/Files.cpp
         src/platform/base/Windows874.cpp)
flags=(-std=c++20 -g -O1 -fPIC -DQT_NO_KEYWORDS -Isrc $(pkg-config --cflags Qt6Core Qt6Core5Compat libgsf-1))
libs=($(pkg-config --libs Qt6Core Qt6Core5Compat libgsf-1))

clang++ "${flags[@]}" -fsanitize=address,undefined -DMAKE_SEEDS "${sources[@]}" "${libs[@]}" -o "$out/seeds"
"$out/seeds" "$out/corpus"
# What another program makes of the same workbook reaches other records.
tail -c +2 "$out/corpus/form" >"$out/form.xls"
for kind in biff8 biff7; do
    ssconvert --export-type=Gnumeric_Excel:excel_$kind "$out/form.xls" "$out/$kind.xls" 2>/dev/null
    { printf '\0'; cat "$out/$kind.xls"; } >"$out/corpus/peer-$kind"
done
for case in tests/platform/workbook/cases/*.xls; do
    [ -e "$case" ] && { printf '\0'; cat "$case"; } >"$out/corpus/$(basename "$case")"
done
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined "${sources[@]}" \
    "${libs[@]}" -o "$out/fuzzer"
cd "$out"
./fuzzer -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 corpus
