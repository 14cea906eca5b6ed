#!/usr/bin/env bash
# Measures the house against its own rule: no file over 600 code lines, no function over 120, but the tables of
# the menu's catalogue and the reports' catalogue, which list an entry a line and read best whole.
#   scripts/measure.sh [FOLDER...]        (src and tools unless given)
# A code line is one that holds anything besides blanks and comments; the functions are those that ctags
# (universal-ctags) finds, each from its name's line to its closing brace. Prints a line for each file and function
# over its measure, the largest first, and exits with 1 when there is one. It is a developer's tool, not a check of
# the build.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! ctags --version 2>/dev/null | grep -q Universal; then
    echo "scripts/measure.sh needs universal-ctags (apt-get install universal-ctags)" >&2
    exit 2
fi
[ $# -gt 0 ] || set -- src tools

tags=$(mktemp)
trap 'rm -f "$tags"' EXIT
ctags -R --languages=C++ --langmap=C++:+.h --kinds-C++=f --fields=+ne --output-format=json -f "$tags" "$@"

python3 - "$tags" "$@" <<'PY'
import json, os, re, sys

FILE_MAX, FUNCTION_MAX = 600, 120
# The catalogues, a line for each menu item and each report, are tables and stay whole.
TABLES = {("src/app/Catalogue.cpp", "Make"), ("src/app/Reports.cpp", "Entries")}
RAW_OPEN = re.compile(r'R"([^()\\ ]{0,16})\(')


def code_lines(path):
    """A flag for each line of the file: whether anything but blanks and comments stands on it."""
    flags, block, raw_end = [], False, None
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for line in lines:
        code, i, n = False, 0, len(line)
        while i < n:
            if raw_end is not None:  # the text of a raw string literal is code, whatever it looks like
                code, j = True, line.find(raw_end, i)
                i, raw_end = (n, raw_end) if j < 0 else (j + len(raw_end), None)
            elif block:
                j = line.find("*/", i)
                i, block = (n, True) if j < 0 else (j + 2, False)
            elif line[i].isspace():
                i += 1
            elif line.startswith("//", i):
                break
            elif line.startswith("/*", i):
                block, i = True, i + 2
            elif (m := RAW_OPEN.match(line, i)) and (i == 0 or not line[i - 1].isalnum() or line[i - 1] in "8LuU"):
                code, raw_end, i = True, ")" + m.group(1) + '"', m.end()
            elif line[i] == '"' or (line[i] == "'" and not (i > 0 and line[i - 1].isalnum())):
                quote, code, i = line[i], True, i + 1  # a quote, but not a digit separator (1'000)
                while i < n and line[i] != quote:
                    i += 2 if line[i] == "\\" else 1
                i += 1
            else:
                code, i = True, i + 1
        flags.append(code)
    return flags


tags_file, folders = sys.argv[1], sys.argv[2:]
flags = {}
for folder in folders:
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.normpath(os.path.join(root, name))
                flags[path] = code_lines(path)

found = []
for path, marks in flags.items():
    if sum(marks) > FILE_MAX:
        found.append((sum(marks), f"{path}: {sum(marks)} code lines"))
with open(tags_file, encoding="utf-8") as f:
    for entry in f:
        tag = json.loads(entry)
        path = os.path.normpath(tag.get("path", ""))
        if tag.get("_type") != "tag" or path not in flags or (path, tag["name"]) in TABLES:
            continue
        first = tag["line"]
        size = sum(flags[path][first - 1:tag.get("end", first)])
        if size > FUNCTION_MAX:
            scope = [part for part in tag.get("scope", "").split("::") if part and not part.startswith("__anon")]
            name = "::".join(scope + [tag["name"]])
            if tag["name"].startswith("__anon"):  # a lambda, named by where it stands
                name = "a lambda in " + ("::".join(scope) or "the file")
            found.append((size, f"{path}:{first}: {name}: {size} code lines"))

for size, line in sorted(found, key=lambda item: -item[0]):
    print(line)
sys.exit(1 if found else 0)
PY
