#!/usr/bin/python3
"""Decodes the property-set streams that stg_property_samples writes, with a
reader of its own written from the format description, and checks every
value, the dictionary and the version; the summary stream is also read by
Debian's olefile module from a compound file made here around it."""

import os
import struct
import subprocess
import sys
import tempfile
import uuid

VT_VECTOR = 0x1000
CP_UNICODE = 1200
FIXED = {  # type: (struct format, stored size)
    0x02: ("<h", 2), 0x03: ("<i", 4), 0x04: ("<f", 4), 0x05: ("<d", 8), 0x06: ("<q", 8),
    0x07: ("<d", 8), 0x0A: ("<I", 4), 0x0B: ("<h", 2), 0x10: ("<b", 1), 0x11: ("<B", 1),
    0x12: ("<H", 2), 0x13: ("<I", 4), 0x14: ("<q", 8), 0x15: ("<Q", 8), 0x16: ("<i", 4),
    0x17: ("<I", 4), 0x40: ("<Q", 8),
}
VERSION_ONE_TYPES = {0x10, 0x16, 0x17, VT_VECTOR | 0x10}


def pad4(n):
    return (n + 3) & ~3


def guid_text(raw):
    return "{%s}" % str(uuid.UUID(bytes_le=bytes(raw))).upper()


class Section:
    def __init__(self, data, base):
        self.data, self.base = data, base
        self.size, count = struct.unpack_from("<II", data, base)
        self.table = [struct.unpack_from("<II", data, base + 8 + 8 * i) for i in range(count)]
        offsets = [off for _, off in self.table]
        assert offsets == sorted(offsets), "offsets must increase"
        assert all(off % 4 == 0 for off in offsets), "offsets must be multiples of 4"
        assert len({pid for pid, _ in self.table}) == count, "duplicate ids"
        cp = [off for pid, off in self.table if pid == 1]
        assert cp, "every set has a code page"
        vt, pad, self.codepage = struct.unpack_from("<HHH", data, base + cp[0])
        assert (vt, pad) == (2, 0), "code page is VT_I2"
        self.codepage &= 0xFFFF
        self.props, self.names, self.order = {}, {}, []
        for pid, off in self.table:
            if pid == 1:
                continue
            if pid == 0:
                self.names = self.dictionary(base + off)
                continue
            value, end = self.typed(base + off)
            assert end <= base + self.size, "value runs past the section"
            self.props[pid] = value
            self.order.append(pid)

    def text(self, pos, vt):
        if vt == 0x1F:
            length, = struct.unpack_from("<I", self.data, pos)
            raw = self.data[pos + 4:pos + 4 + 2 * length]
            return raw.decode("utf-16-le").rstrip("\0"), pos + 4 + pad4(2 * length)
        size, = struct.unpack_from("<I", self.data, pos)
        raw = self.data[pos + 4:pos + 4 + size]
        if self.codepage == CP_UNICODE:
            assert size % 2 == 0, "Unicode text of odd size"
            s = raw.decode("utf-16-le")
        else:
            s = raw.decode("cp%d" % self.codepage)
        assert s.endswith("\0") or size == 0, "text without its terminator"
        return s[:-1] if s else s, pos + 4 + pad4(size)

    def scalar(self, pos, vt):
        if vt in FIXED:
            fmt, size = FIXED[vt]
            return struct.unpack_from(fmt, self.data, pos)[0], size
        if vt == 0x48:
            return guid_text(self.data[pos:pos + 16]), 16
        raise AssertionError("type %#x" % vt)

    def typed(self, pos, in_vector=False):
        vt, pad = struct.unpack_from("<HH", self.data, pos)
        assert pad == 0, "type padding"
        pos += 4
        if vt in (0, 1):
            return (vt, None), pos
        if vt & VT_VECTOR:
            assert not in_vector
            base = vt & 0xFFF
            count, = struct.unpack_from("<I", self.data, pos)
            pos += 4
            items = []
            if base == 0x47:
                for _ in range(count):
                    value, pos = self.clip(pos)
                    items.append(value)
            elif base in FIXED or base == 0x48:
                start = pos
                for _ in range(count):
                    value, size = self.scalar(pos, base)
                    items.append(value)
                    pos += size
                pos = start + pad4(pos - start)
            else:
                for _ in range(count):
                    if base == 0x0C:
                        value, pos = self.typed(pos, True)
                    else:
                        value, pos = self.text(pos, base)
                    items.append(value)
            return (vt, items), pos
        if vt in (0x08, 0x1E, 0x1F):
            value, pos = self.text(pos, vt)
            return (vt, value), pos
        if vt == 0x0E:
            reserved, scale, sign, hi, lo = struct.unpack_from("<HBBIQ", self.data, pos)
            assert reserved == 0
            return (vt, (scale, sign, hi, lo)), pos + 16
        if vt == 0x41:
            size, = struct.unpack_from("<I", self.data, pos)
            return (vt, bytes(self.data[pos + 4:pos + 4 + size])), pos + 4 + pad4(size)
        if vt == 0x47:
            value, pos = self.clip(pos)
            return (vt, value), pos
        value, size = self.scalar(pos, vt)
        return (vt, value), pos + max(4, size)

    def clip(self, pos):
        size, fmt = struct.unpack_from("<Ii", self.data, pos)
        assert size >= 4, "clipboard data without its format"
        return (fmt, bytes(self.data[pos + 8:pos + 4 + size])), pos + 4 + pad4(size)

    def dictionary(self, pos):
        count, = struct.unpack_from("<I", self.data, pos)
        pos += 4
        names = {}
        for _ in range(count):
            pid, length = struct.unpack_from("<II", self.data, pos)
            pos += 8
            if self.codepage == CP_UNICODE:
                name = self.data[pos:pos + 2 * length].decode("utf-16-le")
                pos += pad4(2 * length)
            else:
                name = self.data[pos:pos + length].decode("cp%d" % self.codepage)
                pos += length
            assert name.endswith("\0"), "name without its terminator"
            names[pid] = name[:-1]
        return names


def decode(data):
    order, version, _system, clsid, count = struct.unpack_from("<HHI16sI", data, 0)
    assert order == 0xFFFE, "byte order"
    sections = []
    for i in range(count):
        fmtid, offset = struct.unpack_from("<16sI", data, 28 + 20 * i)
        assert offset % 4 == 0
        sections.append((guid_text(fmtid), Section(data, offset)))
    return version, guid_text(clsid), sections


CLASS = "{994BFF53-DDF9-42AD-A56A-FFEA3617AC16}"
VALUE_SET = "{43C8F1C0-11DD-4438-81C4-32880C6BB5B6}"
SUMMARY = "{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"
# In the order the samples program writes them, from id 2 on.
SAMPLES = [
    ("empty", 0x00, None), ("null", 0x01, None), ("i1", 0x10, -5), ("ui1", 0x11, 250),
    ("i2", 0x02, -1234), ("ui2", 0x12, 65000), ("i4", 0x03, -123456), ("ui4", 0x13, 4000000000),
    ("int", 0x16, -7), ("uint", 0x17, 7), ("i8", 0x14, -1234567890123), ("ui8", 0x15, 0x0123456789ABCDEF),
    ("r4", 0x04, 1.5), ("r8", 0x05, -2.25), ("cy", 0x06, 123456789), ("date", 0x07, 45000.5),
    ("bool", 0x0B, -1), ("error", 0x0A, 0x80030002), ("decimal", 0x0E, (2, 0x80, 1, 0x1122334455667788)),
    ("bstr", 0x08, "Gr\u00fc\u00dfe \u20ac"), ("bstr_nul", 0x08, "a\0b"), ("lpstr", 0x1E, "caf\u00e9"),
    ("lpwstr", 0x1F, "\u041c\u0438\u0440"), ("filetime", 0x40, 0x01C6CE2AD5F21C00), ("clsid", 0x48, CLASS),
    ("blob", 0x41, b"\1\2\3\4\5"), ("vector_i2", 0x1002, [1, -2, 3]), ("vector_i1", 0x1010, [-128]),
    ("vector_ui4", 0x1013, [1, 0xFFFFFFFF]), ("vector_r8", 0x1005, [0.5, -1e300]),
    ("vector_clsid", 0x1048, [CLASS, "{00000000-0000-0000-0000-000000000000}"]),
    ("vector_bstr", 0x1008, ["one", "", "dr\u00eb"]), ("vector_lpstr", 0x101E, ["ab", "\u20ac"]),
    ("vector_lpwstr", 0x101F, ["x", "yz"]),
    ("vector_variant", 0x100C, [(0x03, 3), (0x08, "text"), (0x11, 9), (0x05, 7.75)]),
    ("cf", 0x47, (-1, b"\3\0\0\0\xAA")), ("vector_cf", 0x1047, [(0, b""), (8, bytes(range(1, 9)))]),
]
SUMMARY_SAMPLES = [s for s in SAMPLES if s[0] in ("i2", "i4", "ui4", "r8", "bool", "lpstr", "filetime")]


def check_set(path, codepage, fmtid, samples, names, version):
    with open(path, "rb") as f:
        data = f.read()
    got_version, clsid, sections = decode(data)
    assert got_version == version, (path, got_version)
    assert clsid == CLASS, clsid
    assert len(sections) == 1 and sections[0][0] == fmtid, sections
    section = sections[0][1]
    assert section.codepage == codepage, section.codepage
    assert section.names == names, section.names
    assert section.order == list(range(2, 2 + len(samples))), section.order
    for pid, (label, vt, value) in enumerate(samples, start=2):
        assert section.props[pid] == (vt, value), (path, label, section.props[pid], (vt, value))
    return data


def compound_file(name, payload):
    """A version-3 compound file with one stream in the root storage; the
    stream is padded to 4096 bytes so that it lives in normal sectors."""
    payload = payload + b"\0" * (4096 - len(payload))
    free, end, fat_sector, no_stream = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    header = struct.pack("<8s16sHHHHH6sIIIIIIIII", bytes.fromhex("D0CF11E0A1B11AE1"), b"\0" * 16, 0x3E, 3,
                         0xFFFE, 9, 6, b"\0" * 6, 0, 1, 1, 0, 4096, end, 0, end, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", free) * 108
    fat = [fat_sector, end] + list(range(3, 10)) + [end]
    fat_bytes = struct.pack("<%dI" % len(fat), *fat) + struct.pack("<I", free) * (128 - len(fat))

    def entry(entry_name, kind, child, start, size):
        raw = entry_name.encode("utf-16-le") + b"\0\0" if entry_name else b""
        return struct.pack("<64sHBBIII16sIQQIQ", raw, len(raw), kind, 1, no_stream, no_stream, child,
                           b"\0" * 16, 0, 0, 0, start, size)

    directory = entry("Root Entry", 5, 1, end, 0) + entry(name, 2, no_stream, 2, len(payload))
    directory += (b"\0" * 68 + struct.pack("<III", no_stream, no_stream, no_stream) + b"\0" * 48) * 2
    return header + fat_bytes + directory + payload


def olefile_properties(summary_bytes, folder):
    import olefile
    path = os.path.join(folder, "summary.cfb")
    with open(path, "wb") as f:
        f.write(compound_file("\x05SummaryInformation", summary_bytes))
    ole = olefile.OleFileIO(path)
    props = ole.getproperties("\x05SummaryInformation")
    ole.close()
    os.remove(path)
    return props


def check_with_olefile(summary_bytes, folder):
    props = olefile_properties(summary_bytes, folder)
    assert props[1] == 1252, props
    for pid, (label, vt, value) in enumerate(SUMMARY_SAMPLES, start=2):
        got = props[pid]
        if vt == 0x05:
            continue  # this olefile version reads no VT_R8
        if vt == 0x40:
            value //= 10 ** 7  # olefile gives a time without conversion in whole seconds
        if isinstance(got, bytes):
            got = got.decode("cp1252").rstrip("\0")
        if vt == 0x0B:
            got, value = bool(got), bool(value)
        if vt in (0x02, 0x03) and isinstance(got, int):
            # this olefile version reports the signed integers without sign
            bits = 16 if vt == 0x02 else 32
            got = got - (1 << bits) if got >= 1 << (bits - 1) else got
        assert got == value, (label, got, value)


# Titles of summary sets made on installations of other languages: each in
# its installation's page, which the set names.
NATIONAL_TITLES = {1250: "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144",
                   1253: "\u0391\u03c0\u03bf\u03c3\u03c4\u03b5\u03af\u03c1\u03c9\u03c3\u03b7"}


def check_national_titles(folder):
    for codepage, title in NATIONAL_TITLES.items():
        data = check_set(os.path.join(folder, "summary_%d.bin" % codepage), codepage, SUMMARY,
                         [("title", 0x08, title)], {}, 0)
        props = olefile_properties(data, folder)
        assert props[1] == codepage, props
        got = props[2]
        if isinstance(got, bytes):
            got = got.decode("cp%d" % codepage).rstrip("\0")
        assert got == title, (codepage, got, title)


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        names = {2: "Erste Gr\u00f6\u00dfe", 3: "second"}
        check_set(os.path.join(folder, "unicode.bin"), CP_UNICODE, VALUE_SET, SAMPLES, names, 1)
        check_set(os.path.join(folder, "ansi.bin"), 1252, VALUE_SET, SAMPLES, names, 1)
        summary = check_set(os.path.join(folder, "summary.bin"), 1252, SUMMARY, SUMMARY_SAMPLES, {}, 0)
        check_with_olefile(summary, folder)
        check_national_titles(folder)
    print("property-set streams agree with the independent decoder and olefile")


if __name__ == "__main__":
    main()
