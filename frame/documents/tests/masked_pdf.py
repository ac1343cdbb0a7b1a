# Prints a record's PDF as text that is the same for every run that writes
# the same document: every object in the order of its number, the page
# drawings operator by operator, and the text a reader extracts. What
# changes from run to run is masked: time stamps, the file identifier, the
# signature's bytes and byte ranges, the packet's document ids and points
# in time, the glyph codes of the drawn texts (their words are in the
# extracted text) and the embedded fonts, whose subsets follow the digits
# of the time.
import hashlib
import re
import subprocess
import sys

import pikepdf

PDF_DATE = re.compile(rb"D:\d{4,14}[-+Z0-9']*")
XMP_DATE = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d(:\d\d)?(\.\d+)?(Z|[-+]\d\d:\d\d)?")
UUID = re.compile(r"uuid:[0-9a-fA-F-]+")
# A point in time as the packet's properties give it: days since 1899.
DAY_NUMBER = re.compile(r"<kelo:Origin>\d{5}\.\d+</kelo:Origin>")
CLOCK = re.compile(r"\b\d{1,4}[./:-]\d{1,2}[./:-]\d{1,4}\b|\b\d{1,2}:\d\d(:\d\d)?\b")
MASKED_KEYS = {"/ID", "/Contents", "/ByteRange", "/M", "/CreationDate", "/ModDate"}
FONT_KEYS = {"/FontFile", "/FontFile2", "/FontFile3", "/ToUnicode", "/CIDToGIDMap", "/Widths", "/W", "/CIDSet",
             "/FontBBox"}


def Scalar(value):
    if isinstance(value, pikepdf.Name):
        return str(value)
    if isinstance(value, pikepdf.String):
        raw = PDF_DATE.sub(b"D:*", bytes(value))
        text = raw[2:].decode("utf-16-be", "replace") if raw.startswith(b"\xfe\xff") else raw.decode("latin-1")
        return repr(CLOCK.sub("*", text))
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return "%.4f" % value
    return str(value)


def Describe(value, top=False):
    # Below the top an indirect object is named by its reference.
    if isinstance(value, pikepdf.Object) and value.is_indirect and not top:
        return "%d %d R" % value.objgen
    if isinstance(value, (pikepdf.Dictionary, pikepdf.Stream)):
        signature = "/ByteRange" in value
        fields = []
        for key in sorted(value.keys()):
            if key == "/Length":
                continue
            if key in FONT_KEYS or (key in MASKED_KEYS and (key != "/Contents" or signature)):
                fields.append(key + " *")
            else:
                fields.append(key + " " + Describe(value[key]))
        return "<< " + " ".join(fields) + " >>"
    if isinstance(value, pikepdf.Array):
        return "[" + " ".join(Describe(item) for item in value) + "]"
    return Scalar(value)


def FontStreams(pdf):
    streams = set()
    for item in pdf.objects:
        if isinstance(item, (pikepdf.Dictionary, pikepdf.Stream)):
            for key in FONT_KEYS:
                if key in item and item[key].is_indirect:
                    streams.add(item[key].objgen)
    return streams


def Drawing(stream):
    lines = []
    for operands, operator in pikepdf.parse_content_stream(stream):
        if str(operator) == "INLINE IMAGE":
            lines.append("<image> BI")
            continue
        if str(operator) in ("Tj", "TJ", "'", '"'):
            lines.append("<text> " + str(operator))
            continue
        lines.append(" ".join([Describe(operand) for operand in operands] + [str(operator)]))
    return lines


def main(path):
    pdf = pikepdf.open(path)
    fonts = FontStreams(pdf)
    drawings = set()
    for page in pdf.pages:
        contents = page.obj.get("/Contents")
        for stream in contents if isinstance(contents, pikepdf.Array) else [contents]:
            if stream is not None and stream.is_indirect:
                drawings.add(stream.objgen)
    out = []
    for item in pdf.objects:
        if not isinstance(item, pikepdf.Object) or not item.is_indirect:
            continue
        number = "%d %d obj " % item.objgen
        if item.objgen in fonts:
            out.append(number + "font data")
            continue
        out.append(number + Describe(item, top=True))
        if not isinstance(item, pikepdf.Stream):
            continue
        if item.objgen in drawings or item.get("/Subtype") == "/Form":
            out.extend("  " + line for line in Drawing(item))
        elif item.get("/Subtype") == "/XML":
            text = XMP_DATE.sub("*", item.read_bytes().decode("utf-8"))
            text = CLOCK.sub("*", DAY_NUMBER.sub("<kelo:Origin>*</kelo:Origin>", UUID.sub("uuid:*", text)))
            out.extend("  " + line for line in text.replace("><", ">\n<").splitlines())
        else:
            out.append("  sha256 " + hashlib.sha256(item.read_bytes()).hexdigest())
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", path, "-"], capture_output=True, check=True)
    out.append("text")
    out.extend("  " + CLOCK.sub("*", line).rstrip() for line in text.stdout.decode("utf-8").splitlines())
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
