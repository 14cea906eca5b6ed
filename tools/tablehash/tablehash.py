#!/usr/bin/env python3
"""Prints a line a table of a SQLite database: its name, its rows, and a SHA-256 of its rows in the order of their
keys, each value with its storage type. Two databases whose lines are the same hold the same rows, byte for byte:

    python3 tools/tablehash/tablehash.py before/PelorinDB.sqlite > before.txt
    python3 tools/tablehash/tablehash.py after/PelorinDB.sqlite > after.txt
    diff before.txt after.txt
"""
import hashlib
import sqlite3
import sys


def value_bytes(value):
    if value is None:
        return b"N"
    if isinstance(value, int):
        return b"I" + str(value).encode()
    if isinstance(value, float):
        return b"F" + value.hex().encode()
    if isinstance(value, bytes):
        return b"B" + value.hex().encode()
    return b"T" + value.encode("utf-8", "surrogatepass")


def main(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    db.text_factory = lambda data: data.decode("utf-8", "surrogateescape")
    tables = [row[0] for row in db.execute(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")]
    for table in tables:
        columns = [row[1] for row in db.execute(f'PRAGMA table_info("{table}")')]
        keys = [row[1] for row in sorted(db.execute(f'PRAGMA table_info("{table}")'), key=lambda c: c[5]) if row[5]]
        order = ", ".join(f'"{name}"' for name in (keys or columns))
        digest = hashlib.sha256()
        rows = 0
        for row in db.execute(f'SELECT * FROM "{table}" ORDER BY {order}'):
            digest.update(b"\x1e".join(value_bytes(value) for value in row) + b"\x1d")
            rows += 1
        print(f"{table}\t{rows}\t{digest.hexdigest()}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tablehash.py DATABASE.sqlite")
    main(sys.argv[1])
