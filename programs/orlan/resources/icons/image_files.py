"""The bytes of pictures as PNG, as icon files (".ico") and as grey
baseline JPEG."""
import math
import struct
import zlib


def _bytes(value):
    return max(0, min(255, int(round(value * 255.0))))


def _rgba_rows(picture):
    for y in range(picture.height):
        row = bytearray()
        for r, g, b, a in picture.pixels[y * picture.width:(y + 1) * picture.width]:
            row += bytes((_bytes(r), _bytes(g), _bytes(b), _bytes(a)))
        yield bytes(row)


def png(picture):
    """An 8-bit RGBA PNG."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in _rgba_rows(picture))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def _dib(picture):
    """One icon image: a 32-bit BGRA bitmap, bottom row first, followed by
    the AND mask (set where the picture is transparent) for readers that
    ignore alpha."""
    width, height = picture.width, picture.height
    rows = list(_rgba_rows(picture))
    colour = bytearray()
    for row in reversed(rows):
        for i in range(0, len(row), 4):
            colour += bytes((row[i + 2], row[i + 1], row[i], row[i + 3]))
    stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x in range(width):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico(pictures):
    """An icon file holding each picture (at most 255 pixels a side), the
    largest first."""
    images = [_dib(p) for p in pictures]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for picture, image in zip(pictures, images):
        directory += struct.pack("<BBBBHHII", picture.width, picture.height, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


# -- grey baseline JPEG ------------------------------------------------------

def _zigzag():
    order = []
    for diagonal in range(15):
        rows = range(min(diagonal, 7), max(0, diagonal - 7) - 1, -1)
        if diagonal % 2:
            rows = reversed(list(rows))
        order += [row * 8 + (diagonal - row) for row in rows]
    return order


ZIGZAG = _zigzag()
COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def _dct(block):
    """The 64 coefficients of an 8 x 8 block of level-shifted samples, in
    natural order (vertical frequency * 8 + horizontal frequency)."""
    out = [0.0] * 64
    for v in range(8):
        cv = math.sqrt(0.5) if v == 0 else 1.0
        for u in range(8):
            cu = math.sqrt(0.5) if u == 0 else 1.0
            total = 0.0
            for y in range(8):
                row = block[y * 8:(y + 1) * 8]
                cos_v = COSINES[v][y]
                total += cos_v * sum(row[x] * COSINES[u][x] for x in range(8))
            out[v * 8 + u] = 0.25 * cu * cv * total
    return out


class _Bits:
    def __init__(self):
        self.data = bytearray()
        self.value = 0
        self.count = 0

    def put(self, code, length):
        for shift in range(length - 1, -1, -1):
            self.value = (self.value << 1) | ((code >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.data.append(self.value)
                if self.value == 0xFF:
                    self.data.append(0)
                self.value, self.count = 0, 0

    def close(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.data)


def _category(value):
    size = abs(value).bit_length()
    return size, (value if value >= 0 else value + (1 << size) - 1)


# Huffman tables of the file's own: every DC size a four-bit code, every
# AC symbol (run, size) an eight-bit code, so no symbol can be missing.
DC_SYMBOLS = list(range(12))
AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]


def _table(symbols, length):
    counts = [0] * 16
    counts[length - 1] = len(symbols)
    codes = {symbol: (index, length) for index, symbol in enumerate(symbols)}
    return bytes(counts) + bytes(symbols), codes


def jpeg_grey(picture, step=2):
    """The picture's grey (over white where it is transparent) as a
    one-component baseline JPEG, every coefficient quantised by `step`."""
    width, height = picture.width, picture.height
    grey = []
    for r, g, b, a in picture.pixels:
        value = 0.3 * r + 0.59 * g + 0.11 * b
        grey.append((value * a + (1.0 - a)) * 255.0)
    dc_table, dc_codes = _table(DC_SYMBOLS, 4)
    ac_table, ac_codes = _table(AC_SYMBOLS, 8)
    bits = _Bits()
    previous = 0
    for top in range(0, height, 8):
        for left in range(0, width, 8):
            block = []
            for y in range(top, top + 8):
                for x in range(left, left + 8):
                    # Edge pixels repeat into the padding.
                    block.append(grey[min(y, height - 1) * width + min(x, width - 1)] - 128.0)
            coefficients = _dct(block)
            quantised = [int(round(coefficients[index] / step)) for index in ZIGZAG]
            size, value = _category(quantised[0] - previous)
            previous = quantised[0]
            bits.put(*dc_codes[size])
            bits.put(value, size)
            run = 0
            for coefficient in quantised[1:]:
                if coefficient == 0:
                    run += 1
                    continue
                while run > 15:
                    bits.put(*ac_codes[0xF0])
                    run -= 16
                size, value = _category(coefficient)
                bits.put(*ac_codes[(run << 4) | size])
                bits.put(value, size)
                run = 0
            if run:
                bits.put(*ac_codes[0x00])

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    return (b"\xFF\xD8"
            + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
            + segment(0xDB, b"\x00" + bytes([step] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
            + segment(0xC4, b"\x00" + dc_table)
            + segment(0xC4, b"\x10" + ac_table)
            + segment(0xDA, b"\x01\x01\x00\x00\x3F\x00")
            + bits.close() + b"\xFF\xD9")
