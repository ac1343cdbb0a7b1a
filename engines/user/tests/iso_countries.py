#!/usr/bin/python3
"""Prints the countries of Debian's iso-codes, one a line, tab-separated:
   current <alpha-2> <name> <common name or empty>   (ISO 3166-1)
   withdrawn <alpha-2> <name>                       (ISO 3166-3, with an alpha-2 code)"""
import json

BASE = "/usr/share/iso-codes/json/"

for entry in json.load(open(BASE + "iso_3166-1.json", encoding="utf-8"))["3166-1"]:
    print("current\t%s\t%s\t%s" % (entry["alpha_2"], entry["name"], entry.get("common_name", "")))
for entry in json.load(open(BASE + "iso_3166-3.json", encoding="utf-8"))["3166-3"]:
    if "alpha_2" in entry:
        print("withdrawn\t%s\t%s" % (entry["alpha_2"], entry["name"]))
