#!/usr/bin/env bash
# Formats every C++ file; with --check, only reports those that need it.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" = --check ] && mode=(--dry-run --Werror)
find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -n 20 -P "$(nproc)" clang-format "${mode[@]}"
