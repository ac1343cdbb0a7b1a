#!/usr/bin/python3
"""Documents made by LibreOffice (.doc and .xls, whose property sets are in
UTF-8) with Greek, CJK and emoji in their title, subject, author, keywords and
custom properties: this library reads every text whole, a commit of one
unrelated value in each set keeps every text as LibreOffice wrote it, and
libgsf and olefile read the committed file back.

Usage: office_documents.py <stg_office_touch>"""

import codecs
import os
import re
import shutil
import subprocess
import sys
import tempfile

import olefile

TITLE = "\u03a4\u03af\u03c4\u03bb\u03bf\u03c2 \u6807\u9898 \U0001f9b7"
SUBJECT = "\u0398\u03ad\u03bc\u03b1 \u4e3b\u9898 \U0001f9ea"
AUTHOR = "\u03a3\u03c5\u03b3\u03b3\u03c1\u03b1\u03c6\u03ad\u03b1\u03c2 \u4f5c\u8005 \U0001f600"
KEYWORDS = "\u03bb\u03ad\u03be\u03b7 \u8bcd \U0001f511"
CUSTOM_NAME = "\u039a\u03bb\u03b5\u03b9\u03b4\u03af \u952e"
CUSTOM_VALUE = "\u03a4\u03b9\u03bc\u03ae \u503c \U0001f389"
PLAIN_VALUE = "plain text"
VT_LPSTR, VT_LPWSTR, VT_I4 = 30, 31, 3
# Summary ids: title, subject, author, keywords.
SUMMARY_TEXTS = {2: TITLE, 3: SUBJECT, 4: AUTHOR, 5: KEYWORDS}
GSF_TEXTS = {"dc:title": TITLE, "dc:subject": SUBJECT, "dc:creator": AUTHOR, "dc:keywords": KEYWORDS,
             CUSTOM_NAME: CUSTOM_VALUE, "Plain": PLAIN_VALUE}

META = """ <office:meta>
  <dc:title>{title}</dc:title>
  <dc:subject>{subject}</dc:subject>
  <meta:initial-creator>{author}</meta:initial-creator>
  <dc:creator>{author}</dc:creator>
  <meta:keyword>{keywords}</meta:keyword>
  <meta:user-defined meta:name="{name}">{value}</meta:user-defined>
  <meta:user-defined meta:name="Plain">{plain}</meta:user-defined>
 </office:meta>""".format(title=TITLE, subject=SUBJECT, author=AUTHOR, keywords=KEYWORDS, name=CUSTOM_NAME,
                          value=CUSTOM_VALUE, plain=PLAIN_VALUE)

DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.{kind}">
{meta}
 <office:body>{body}</office:body>
</office:document>
"""
TEXT_BODY = "<office:text><text:p>Kelo</text:p></office:text>"
SHEET_BODY = ("<office:spreadsheet><table:table table:name=\"Kelo\"><table:table-row><table:table-cell/>"
              "</table:table-row></table:table></office:spreadsheet>")


def convert(folder, source, target):
    """One soffice run with a profile and a home of its own, bounded in time."""
    soffice = shutil.which("soffice")
    assert soffice, "soffice is missing: scripts/setup.sh installs it"
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home)
    subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(folder, "profile"), "--headless",
                    "--convert-to", target, "--outdir", folder, source],
                   env=env, check=True, timeout=300, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    converted = os.path.splitext(source)[0] + "." + target
    assert os.path.exists(converted), "soffice made no " + converted
    return converted


def gsf_props(path, names):
    """The properties as libgsf reads them: text values come C-escaped in UTF-8."""
    out = subprocess.run(["gsf", "props", path] + names, check=True, timeout=60, stdout=subprocess.PIPE).stdout
    props = {}
    for line in out.decode("utf-8").splitlines():
        match = re.match(r'^(.*?):\s*=\s*(.*)$', line)
        if not match:
            continue
        key, value = match.group(1), match.group(2)
        if value.startswith('"'):
            value = codecs.escape_decode(value[1:-1].encode("ascii"))[0].decode("utf-8")
        props[key] = value
    return props


def summary_raw(path):
    """The summary's values as olefile reads them: texts as their stored bytes."""
    ole = olefile.OleFileIO(path)
    try:
        return ole.getproperties("\x05SummaryInformation")
    finally:
        ole.close()


def touch(helper, path):
    """What this library reads, keyed by (set, id or name), as (vt, text)."""
    out = subprocess.run([helper, path], check=True, timeout=60, stdout=subprocess.PIPE).stdout.decode("utf-8")
    values, reads = {}, {}
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "read":
            reads[fields[1]] = fields[2]
        else:
            values[(fields[0], fields[1])] = (int(fields[2]), fields[3])
    return values, reads


def check_document(helper, folder, name, kind, body, target):
    source = os.path.join(folder, name)
    with open(source, "w", encoding="utf-8") as f:
        f.write(DOCUMENT.format(kind=kind, meta=META, body=body))
    path = convert(folder, source, target)
    before = summary_raw(path)
    assert before[1] in (65001, -535), ("LibreOffice writes UTF-8 property sets", before[1])
    assert gsf_props(path, list(GSF_TEXTS)) == GSF_TEXTS, gsf_props(path, list(GSF_TEXTS))

    values, reads = touch(helper, path)
    assert reads == {"summary": "0x00000000", "user": "0x00000000"}, reads
    for pid, text in SUMMARY_TEXTS.items():
        assert values[("summary", str(pid))] == (VT_LPWSTR, text), (target, pid, values.get(("summary", str(pid))))
    assert values[("user", CUSTOM_NAME)] == (VT_LPWSTR, CUSTOM_VALUE), values
    assert values[("user", "Plain")] == (VT_LPSTR, PLAIN_VALUE), values

    after = summary_raw(path)
    for pid in before:
        if isinstance(before[pid], bytes):
            assert after[pid] == before[pid], (target, "text changed by the commit", pid, before[pid], after[pid])
    assert after[16] == 4242, after
    expected = dict(GSF_TEXTS, Kelo="7")
    got = gsf_props(path, list(expected))
    assert got == expected, (target, got)


def main():
    helper = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        check_document(helper, folder, "record.fodt", "text", TEXT_BODY, "doc")
        check_document(helper, folder, "record.fods", "spreadsheet", SHEET_BODY, "xls")
    print("documents of LibreOffice keep their texts through a commit")


if __name__ == "__main__":
    main()
