#!/usr/bin/env python3
"""Recomputes the hash of every row of tblOrlanTrail in an SQLite file
without a key, as the site's audit checkers do: MD5 over the Windows-1252
bytes (a character the page lacks as "?") of the text with its
apostrophes doubled, the date as DD.MM.YY, the time, the level digit, the
user and the salt word; upper-case hexadecimal.

Prints "ok <rows>" when every row matches, else one "bad <EntryID>" line
per row that does not.

usage: audit_checker.py <database file> <salt>
"""
import hashlib
import sqlite3
import sys


def expected(text, date, time, level, user, salt):
    year, month, day = date.split("-")
    short = "%s.%s.%s" % (day, month, year[2:])
    digested = text.replace("'", "''") + short + time + str(level) + user + salt
    return hashlib.md5(digested.encode("cp1252", errors="replace")).hexdigest().upper()


def main():
    db = sqlite3.connect(sys.argv[1])
    rows = db.execute(
        "SELECT EntryID, EntryText, EntryDate, EntryTime, EntryLevel, EntryUserName, EntryHash"
        " FROM tblOrlanTrail ORDER BY EntryID").fetchall()
    bad = [row[0] for row in rows if expected(row[1], row[2], row[3], row[4], row[5], sys.argv[2]) != row[6]]
    for entry in bad:
        print("bad %d" % entry)
    if not bad:
        print("ok %d" % len(rows))


if __name__ == "__main__":
    main()
