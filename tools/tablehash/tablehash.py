#!/usr/bin/env python3
"""Prints a line a table of a SQLite database: its name, its rows, and a SHA-256 of its rows in the order of their
keys, each value with its storage type. Two databases whose lines are the same hold the same rows, byte for byte:

    python3 tools/tablehash/tablehash.py before/PelorinDB.sqlite > before.txt
    python3 tools/tablehash/tablehash.py after/PelorinDB.sqlite > after.txt
    diff before.txt after.txt

A database on a PostgreSQL server is read through psql, named by its connection string (the password from
PGPASSWORD), each table's rows as the server writes them out in the order of their keys:

    python3 tools/tablehash/tablehash.py --server "host=127.0.0.1 port=5432 dbname=Pelorin480 user=pelorin"
"""
import hashlib
import sqlite3
import subprocess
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


def psql(server, sql):
    return subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", server, "-c", sql],
                          check=True, capture_output=True).stdout


def identifier(name):
    return '"' + name.replace('"', '""') + '"'


def server_main(server):
    tables = psql(server, "SELECT relname FROM pg_class WHERE relkind = 'r' "
                          "AND relnamespace = 'public'::regnamespace ORDER BY relname").decode().split()
    for table in tables:
        name = identifier(table)
        columns = psql(server, f"SELECT attname FROM pg_attribute WHERE attrelid = '{name}'::regclass "
                               "AND attnum > 0 AND NOT attisdropped ORDER BY attnum").decode().split()
        keys = psql(server, "SELECT a.attname FROM pg_index i, unnest(i.indkey) WITH ORDINALITY k(attnum, place), "
                            f"pg_attribute a WHERE i.indrelid = '{name}'::regclass AND i.indisprimary "
                            "AND a.attrelid = i.indrelid AND a.attnum = k.attnum ORDER BY k.place").decode().split()
        order = ", ".join(identifier(column) for column in (keys or columns))
        rows = psql(server, f"COPY (SELECT * FROM {name} ORDER BY {order}) TO STDOUT")
        count = rows.count(b"\n")
        print(f"{table}\t{count}\t{hashlib.sha256(rows).hexdigest()}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--server":
        server_main(sys.argv[2])
    elif len(sys.argv) == 2:
        main(sys.argv[1])
    else:
        sys.exit("usage: tablehash.py DATABASE.sqlite | tablehash.py --server CONNECTION")
