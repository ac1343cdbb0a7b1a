#!/usr/bin/env python3
"""Recomputes the hash of every row of tblOrlanTrail in an SQLite file,
read without a key or, given one, through the sqlcipher command line, as
the site's audit checkers do: MD5 over the Windows-1252
bytes (a character the page lacks as "?") of the text with its
apostrophes doubled, the date as DD.MM.YY, the time, the level digit, the
user and the salt word; upper-case hexadecimal.

Prints "ok <rows>" when every row matches, else one "bad <EntryID>" line
per row that does not.

usage: audit_checker.py <database file> <salt> [<key>]
"""
import csv
import hashlib
import io
import sqlite3
import subprocess
import sys

QUERY = ("SELECT EntryID, EntryText, EntryDate, EntryTime, EntryLevel, EntryUserName, EntryHash"
         " FROM tblOrlanTrail ORDER BY EntryID")


def expected(text, date, time, level, user, salt):
    year, month, day = date.split("-")
    short = "%s.%s.%s" % (day, month, year[2:])
    digested = text.replace("'", "''") + short + time + str(level) + user + salt
    return hashlib.md5(digested.encode("cp1252", errors="replace")).hexdigest().upper()


def read_rows(path, key):
    if key is None:
        return sqlite3.connect(path).execute(QUERY).fetchall()
    script = "PRAGMA key = '%s';\n.mode csv\n%s;\n" % (key, QUERY)
    out = subprocess.run(["sqlcipher", "-batch", path], input=script, capture_output=True, text=True,
                         check=True).stdout
    # A newer command line answers the pragma with "ok" on a line of its own.
    rows = [row for row in csv.reader(io.StringIO(out)) if len(row) == 7]
    return [(int(r[0]), r[1], r[2], r[3], int(r[4]), r[5], r[6]) for r in rows]


def main():
    rows = read_rows(sys.argv[1], sys.argv[3] if len(sys.argv) > 3 else None)
    bad = [row[0] for row in rows if expected(row[1], row[2], row[3], row[4], row[5], sys.argv[2]) != row[6]]
    for entry in bad:
        print("bad %d" % entry)
    if not bad:
        print("ok %d" % len(rows))


if __name__ == "__main__":
    main()
