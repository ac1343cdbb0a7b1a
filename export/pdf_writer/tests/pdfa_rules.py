#!/usr/bin/python3
"""Checks a PDF file against the PDF/A-1b rules the record documents must
keep (there is no PDF/A validator among the system's packages): a header of
PDF 1.4, on which PDF/A-1 is based, and nothing of later versions (object or
cross-reference streams, permissions, JPEG 2000, optional content, OpenType
font programs); an output intent with an ICC profile of version 2 at most,
the PDF/A identification in the XMP packet, the information dictionary equal
to the packet, every font embedded, each embedded subset named with a tag of
six capitals and "+" of its own, no encryption, no soft masks, annotations
printed and never hidden.

Usage: pdfa_rules.py FILE [CUT_FOLDER]
With CUT_FOLDER the signed byte ranges go to CUT_FOLDER/signed.bin and the
signature (without its padding) to CUT_FOLDER/signature.der.
Prints every broken rule and exits 1 when there is one.
"""
import datetime
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

import pikepdf

RDF = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"
PDFAID = "{http://www.aiim.org/pdfa/ns/id/}"
DC = "{http://purl.org/dc/elements/1.1/}"
PDF = "{http://ns.adobe.com/pdf/1.3/}"
XMP = "{http://ns.adobe.com/xap/1.0/}"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

HIDDEN, PRINT, NO_VIEW, INVISIBLE = 2, 4, 32, 1


def text_of(value):
    return str(value) if value is not None else None


def pdf_date(text):
    """A PDF date as an aware datetime."""
    text = text[2:] if text.startswith("D:") else text
    moment = datetime.datetime.strptime(text[:14], "%Y%m%d%H%M%S")
    zone = text[14:]
    if zone in ("", "Z"):
        return moment.replace(tzinfo=datetime.timezone.utc)
    sign = 1 if zone[0] == "+" else -1
    hours, minutes = int(zone[1:3]), int(zone[4:6])
    return moment.replace(tzinfo=datetime.timezone(sign * datetime.timedelta(hours=hours, minutes=minutes)))


def xmp_date(text):
    return datetime.datetime.fromisoformat(text.replace("Z", "+00:00"))


def check_xmp(pdf, faults):
    metadata = pdf.Root.get("/Metadata")
    if metadata is None:
        faults.append("no XMP metadata stream")
        return {}
    if "/Filter" in metadata:
        faults.append("the XMP metadata stream is filtered")
    root = ElementTree.fromstring(metadata.read_bytes())
    found = {}
    for description in root.iter(RDF + "Description"):
        if description.get("about") is not None:
            faults.append("an rdf:Description carries an unprefixed about")
        for child in description:
            found.setdefault(child.tag, child)
    part = found.get(PDFAID + "part")
    conformance = found.get(PDFAID + "conformance")
    if part is None or part.text != "1" or conformance is None or conformance.text != "B":
        faults.append("the packet does not identify PDF/A-1b")
    values = {}
    title = found.get(DC + "title")
    if title is not None:
        items = list(title.iter(RDF + "li"))
        if not items or items[0].get(XML_LANG) != "x-default":
            faults.append("dc:title has no rdf:li with xml:lang x-default")
        values["/Title"] = items[0].text if items else None
    creator = found.get(DC + "creator")
    if creator is not None:
        items = list(creator.iter(RDF + "li"))
        values["/Author"] = items[0].text if items else ""
    if found.get(PDF + "Producer") is not None:
        values["/Producer"] = found[PDF + "Producer"].text
    if found.get(XMP + "CreatorTool") is not None:
        values["/Creator"] = found[XMP + "CreatorTool"].text
    if found.get(XMP + "CreateDate") is not None:
        values["/CreationDate"] = found[XMP + "CreateDate"].text
    return values


def check_information(pdf, xmp, faults):
    info = pdf.trailer.get("/Info")
    entries = {key: text_of(info.get(key)) for key in ("/Title", "/Author", "/Creator", "/Producer", "/CreationDate")
               if info is not None and info.get(key) is not None}
    for key in set(entries) | set(xmp):
        if key == "/CreationDate" and key in entries and key in xmp:
            information, packet = pdf_date(entries[key]), xmp_date(xmp[key])
            # The same moment is not enough: the zone must agree as well.
            if information != packet or information.utcoffset() != packet.utcoffset():
                faults.append(f"creation dates differ: {entries[key]} / {xmp[key]}")
        elif entries.get(key) != xmp.get(key):
            faults.append(f"{key} differs: information {entries.get(key)!r}, XMP {xmp.get(key)!r}")


def check_output_intent(pdf, faults):
    intents = pdf.Root.get("/OutputIntents")
    if intents is None or len(intents) != 1 or intents[0].get("/S") != "/GTS_PDFA1":
        faults.append("not exactly one GTS_PDFA1 output intent")
        return
    profile = intents[0].get("/DestOutputProfile")
    data = profile.read_bytes() if profile is not None else b""
    if len(data) < 128 or data[36:40] != b"acsp":
        faults.append("the output intent has no ICC profile")
    elif data[8] > 2:
        faults.append(f"the ICC profile has version {data[8]}, PDF/A-1 allows 2 at most")
    if profile is not None and (int(profile.get("/N", 0)) != 3 or profile.get("/Alternate") != "/DeviceRGB"):
        faults.append("the profile stream does not declare three components with the DeviceRGB alternate")
    if profile is not None and profile.get("/Filter") != "/FlateDecode":
        faults.append("the profile stream is not compressed")
    if str(intents[0].get("/OutputConditionIdentifier")) != "sRGB IEC61966-2.1":
        faults.append("the output condition is not named sRGB IEC61966-2.1")


def check_objects(pdf, faults):
    if pdf.is_encrypted or "/Encrypt" in pdf.trailer:
        faults.append("the file is encrypted")
    for page in pdf.pages:
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        fonts_of_page = resources.get("/Font", pikepdf.Dictionary())
        for name in fonts_of_page.keys():
            font = fonts_of_page[name]
            fonts = [font] + list(font.get("/DescendantFonts", []))
            descriptors = [f.get("/FontDescriptor") for f in fonts if f.get("/FontDescriptor") is not None]
            if not any(any(k in d for k in ("/FontFile", "/FontFile2", "/FontFile3")) for d in descriptors):
                faults.append(f"font {font.get('/BaseFont')} is not embedded")
        states = resources.get("/ExtGState", pikepdf.Dictionary())
        for name in states.keys():
            if states[name].get("/SMask") not in (None, pikepdf.Name("/None")):
                faults.append("a graphics state has a soft mask")
        images = resources.get("/XObject", pikepdf.Dictionary())
        for name in images.keys():
            if "/SMask" in images[name]:
                faults.append("an image has a soft mask")
        for annotation in page.obj.get("/Annots", []):
            check_annotation(annotation, faults)
    form = pdf.Root.get("/AcroForm")
    for field in form.get("/Fields", []) if form is not None else []:
        for widget in field.get("/Kids", [field]):
            check_annotation(widget, faults)


def check_version(path, pdf, faults):
    with open(path, "rb") as handle:
        header = handle.read(9)
    if header != b"%PDF-1.4\n":
        faults.append(f"the header is {header!r}, PDF/A-1 is based on PDF 1.4")
    for name in ("/Perms", "/OCProperties"):
        if name in pdf.Root:
            faults.append(f"the catalog has {name}, which PDF 1.4 does not know")
    if "/XRefStm" in pdf.trailer:
        faults.append("the trailer names a cross-reference stream")
    for thing in pdf.objects:
        if not isinstance(thing, (pikepdf.Dictionary, pikepdf.Stream)):
            continue
        if thing.get("/Type") in (pikepdf.Name("/ObjStm"), pikepdf.Name("/XRef")):
            faults.append(f"an object of type {thing.get('/Type')}, which PDF 1.4 does not know")
        filters = thing.get("/Filter")
        if filters is not None and "/JPXDecode" in [str(f) for f in (filters if isinstance(filters, pikepdf.Array)
                                                                     else [filters])]:
            faults.append("an image in JPEG 2000, which PDF 1.4 does not know")
        program = thing.get("/FontFile3")
        if program is not None and program.get("/Subtype") == "/OpenType":
            faults.append("an OpenType font program, which PDF 1.4 does not know")


SUBSET_TAG = re.compile(r"^[A-Z]{6}\+")


def check_subset_tags(pdf, faults):
    """An embedded subset carries a tag of its own: fonts that share one
    program share its tag, and different programs differ by theirs."""
    tags = {}
    for thing in pdf.objects:
        if not isinstance(thing, pikepdf.Dictionary) or thing.get("/Type") != "/FontDescriptor":
            continue
        program = next((thing[k] for k in ("/FontFile", "/FontFile2", "/FontFile3") if k in thing), None)
        name = str(thing.get("/FontName", ""))[1:]
        if program is None or not SUBSET_TAG.match(name):
            continue
        tags.setdefault(program.objgen, set()).add(name[:7])
    for program, tag in tags.items():
        if len(tag) > 1:
            faults.append(f"the font program {program} is named with several tags: {sorted(tag)}")
    seen = {}
    for program, tag in tags.items():
        for each in tag:
            if each in seen and seen[each] != program:
                faults.append(f"the subsets {seen[each]} and {program} carry the same tag {each}")
            seen[each] = program


def check_annotation(annotation, faults):
    flags = int(annotation.get("/F", 0))
    if not flags & PRINT or flags & (HIDDEN | INVISIBLE | NO_VIEW):
        faults.append(f"an annotation has the flags {flags}")


def cut(path, pdf, folder):
    form = pdf.Root.AcroForm
    signature = form.Fields[0].V
    first, first_length, second, second_length = [int(x) for x in signature.ByteRange]
    with open(path, "rb") as handle:
        data = handle.read()
    if first != 0 or second + second_length != len(data) or data[first_length:first_length + 1] != b"<" or \
            data[second - 1:second] != b">":
        return "the byte range does not cover the file around the contents"
    with open(os.path.join(folder, "signed.bin"), "wb") as out:
        out.write(data[:first_length] + data[second:second + second_length])
    contents = bytes(signature.Contents)
    # The DER length of the message tells where the zero padding begins.
    if contents[0] != 0x30 or contents[1] != 0x82:
        return "the contents are no DER message"
    length = 4 + (contents[2] << 8 | contents[3])
    with open(os.path.join(folder, "signature.der"), "wb") as out:
        out.write(contents[:length])
    return None


def main():
    path = sys.argv[1]
    faults = []
    with pikepdf.open(path) as pdf:
        check_version(path, pdf, faults)
        check_subset_tags(pdf, faults)
        check_information(pdf, check_xmp(pdf, faults), faults)
        check_output_intent(pdf, faults)
        check_objects(pdf, faults)
        if len(sys.argv) > 2:
            fault = cut(path, pdf, sys.argv[2])
            if fault:
                faults.append(fault)
    for fault in faults:
        print(fault)
    if not faults:
        print("PDF/A-1b rules hold")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
