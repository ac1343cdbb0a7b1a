#!/usr/bin/python3
"""Checks a record document against the PDF/A-1b rules it can break.

Usage: pdfa_rules.py FILE. Prints one line per broken rule and exits
non-zero when there is one. Debian has no PDF/A validator; these are the
rules this writer's documents touch: the output intent with an ICC profile
of version 2 at most, the identification in the XMP packet, Info equal to
XMP, fonts embedded, no encryption, no soft masks, annotations printable
and not hidden.
"""
import re
import sys

import pikepdf

RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"


def texts(meta):
    """The XMP texts the Info entries must match."""
    return {
        "/Title": meta.get("dc:title"),
        "/Author": (meta.get("dc:creator") or [None])[0] if "dc:creator" in meta else None,
        "/Producer": meta.get("pdf:Producer"),
        "/Creator": meta.get("xmp:CreatorTool"),
    }


def xmp_date_of(pdf_date):
    match = re.fullmatch(r"D:(\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)(Z|[+-]\d\d'\d\d')", pdf_date)
    if not match:
        return None
    zone = match.group(7)
    zone = "Z" if zone == "Z" else zone[:3] + ":" + zone[4:6]
    return "%s-%s-%sT%s:%s:%s%s" % (match.groups()[:6] + (zone,))


def broken_rules(path):
    broken = []
    with pikepdf.open(path) as pdf:
        if pdf.is_encrypted:
            broken.append("the document is encrypted")
        intents = pdf.Root.get("/OutputIntents")
        if not intents or len(intents) != 1 or intents[0].get("/S") != "/GTS_PDFA1":
            broken.append("no single GTS_PDFA1 output intent")
        else:
            profile = intents[0].get("/DestOutputProfile")
            data = profile.read_bytes() if profile is not None else b""
            if len(data) < 128 or data[36:40] != b"acsp":
                broken.append("the output intent has no ICC profile")
            elif data[8] > 2:
                broken.append("the ICC profile is of version %d" % data[8])
        meta = pdf.open_metadata()
        if meta.get("pdfaid:part") != "1" or meta.get("pdfaid:conformance") != "B":
            broken.append("the XMP packet does not declare PDF/A-1b")
        info = pdf.trailer.get("/Info")
        if info is not None:
            for key, expected in texts(meta).items():
                if key in info and str(info[key]) != expected:
                    broken.append("Info %s %r differs from XMP %r" % (key, str(info[key]), expected))
            if "/CreationDate" in info and xmp_date_of(str(info["/CreationDate"])) != meta.get("xmp:CreateDate"):
                broken.append("Info /CreationDate %s differs from xmp:CreateDate %s"
                              % (info["/CreationDate"], meta.get("xmp:CreateDate")))
        for number, page in enumerate(pdf.pages, 1):
            for name, font in (page.Resources.get("/Font") or {}).items():
                fonts = [font] + list(font.get("/DescendantFonts") or [])
                if not any(f.get("/FontDescriptor") is not None and
                           any(k in f.FontDescriptor for k in ("/FontFile", "/FontFile2", "/FontFile3"))
                           for f in fonts):
                    broken.append("page %d: font %s is not embedded" % (number, name))
            for annotation in page.get("/Annots") or []:
                flags = int(annotation.get("/F", 0))
                if flags & 4 == 0 or flags & 2:
                    broken.append("page %d: annotation flags %d" % (number, flags))
        for obj in pdf.objects:
            if isinstance(obj, pikepdf.Stream) and "/SMask" in obj:
                broken.append("a soft mask")
            if isinstance(obj, pikepdf.Dictionary) and obj.get("/Subtype") == "/Widget":
                flags = int(obj.get("/F", 0))
                if flags & 4 == 0 or flags & 2:
                    broken.append("widget flags %d" % flags)
    return broken


def main():
    broken = broken_rules(sys.argv[1])
    for line in broken:
        print(line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
