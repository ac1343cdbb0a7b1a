"""The 16 x 16 pictures of "InstrRes.dlr": instruments by risk class and
processing state, loads and templates, the bar code of group items, and
the choice icons of the uncritical class and the sterile state.

An instrument icon is a tag in the colour of its risk class (grey: not
classified, green: uncritical, yellow: semi-critical A or B, red:
critical A, B or C, the letter on it), a badge at its lower right for the
state (none: no state, red: unsterile, yellow: packed, green with a tick:
sterile, violet: collective), a second tag behind it for an item with
contents ("C") and a small box at its upper right for an item inside a
container ("V"). The second icon set is for users who cannot tell green
from red: every green becomes blue, and its names carry "B" in place of
every "G".
"""
from canvas import Circle, Picture, Rect, Ring, Stroke, draw_text, text_width

SIZE = 16
GREEN = "#2e9e44"
BLUE = "#1f64c8"

# Risk class (the name's base, of the first set) → tag colour, outline,
# letter, letter colour.
RISK_CLASSES = [
    ("XX", "#a3acb4", "#6b757e", "", ""),
    ("GX", GREEN, "#1d6b2d", "", ""),
    ("YA", "#f4c820", "#9a7a00", "A", "#4a3a00"),
    ("YB", "#e99b16", "#945c00", "B", "#3e2600"),
    ("RA", "#ea6a55", "#a3392a", "A", "#ffffff"),
    ("RB", "#cc2f2b", "#85191a", "B", "#ffffff"),
    ("RC", "#8c1b1b", "#4f0a0a", "C", "#ffffff"),
]
STATES = ["X", "R", "Y", "G", "T"]
BLOCKS = ["", "C", "V", "VC"]
LOADS = ["LOAD_EMPTY", "LOAD_M", "LOAD_P", "LOAD_MP", "TEMPL_EMPTY", "TEMPL_M", "LOAD_OK"]


def second_set_name(name):
    """The second set's name: every "G" of the name a "B"."""
    stem, dot, extension = name.rpartition(".")
    return stem.replace("G", "B") + dot + extension


def _lighter(colour, share):
    values = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % int(v + (255 - v) * share) for v in values)


def _tick(picture, cx, cy, scale, colour="#ffffff", width=None):
    points = [(cx - 1.9 * scale, cy + 0.1 * scale), (cx - 0.5 * scale, cy + 1.5 * scale),
              (cx + 2.0 * scale, cy - 1.4 * scale)]
    picture.fill(Stroke(points, width or 1.1 * scale), colour)


def _tag(picture, box, fill, outline):
    left, top, right, bottom = box
    picture.fill(Rect(left, top, right, bottom, 3.0), outline)
    picture.fill(Rect(left + 1, top + 1, right - 1, bottom - 1, 2.0), fill)


def state_badge(picture, state, second_set, cx=12.2, cy=12.2, radius=3.3):
    """The badge of a processing state, ringed in white so that it stands
    out on a tag of the same colour."""
    if state == "X":
        return
    picture.fill(Circle(cx, cy, radius + 0.9), "#ffffff")
    if state == "R":
        picture.fill(Circle(cx, cy, radius), "#d32f2f")
    elif state == "Y":
        picture.fill(Circle(cx, cy, radius), "#f6bf00")
        picture.fill(Ring(cx, cy, radius, radius - 0.8), "#a07a00")
    elif state == "G":
        picture.fill(Circle(cx, cy, radius), BLUE if second_set else GREEN)
        _tick(picture, cx, cy, radius / 3.3)
    elif state == "T":
        picture.fill(Circle(cx, cy, radius), "#7b3fa0")
        for dy in (-1.0, 1.0):
            picture.fill(Stroke([(cx - 1.5, cy + dy), (cx + 1.5, cy + dy)], 1.0), "#ffffff")


def instrument_icon(block, risk, state, second_set):
    base, fill, outline, letter, letter_colour = risk
    if second_set and base == "GX":
        fill, outline = BLUE, "#12408a"
    picture = Picture(SIZE, SIZE)
    if "C" in block:
        # Contents: a second tag behind.
        _tag(picture, (0, 0, 10, 10), _lighter(fill, 0.45), outline)
    _tag(picture, (2, 2, 12, 12), fill, outline)
    if letter:
        draw_text(picture, letter, 6, 5, letter_colour)
    if "V" in block:
        # Inside a container: a small box at the upper right.
        picture.fill(Rect(9.8, 0, 16, 6.2, 1.4), "#ffffff")
        picture.fill(Rect(10.6, 0.6, 15.6, 5.6, 1.0), "#263238")
        picture.fill(Rect(11.8, 1.8, 14.4, 2.8), "#b0bec5")
    state_badge(picture, state, second_set)
    return picture


def _basket(picture, dashed):
    """A load's wire basket at the lower part of the icon; a template's is
    drawn in dashes."""
    colour = "#546e7a"
    if dashed:
        for left, top, right, bottom in [(1, 7, 4, 8.2), (6, 7, 10, 8.2), (12, 7, 15, 8.2),
                                         (1, 13.8, 4, 15), (6, 13.8, 10, 15), (12, 13.8, 15, 15),
                                         (1, 9.5, 2.2, 12.5), (13.8, 9.5, 15, 12.5)]:
            picture.fill(Rect(left, top, right, bottom), colour)
        return
    picture.fill(Rect(1, 7, 15, 15, 1.2), colour)
    picture.fill(Rect(2.2, 8.2, 13.8, 13.8), "#eceff1")
    for x in (5.5, 8.5, 11.5):
        picture.fill(Rect(x - 0.4, 8.2, x + 0.4, 13.8), "#90a4ae")
    picture.fill(Rect(2.2, 10.6, 13.8, 11.4), "#90a4ae")


def _mark(picture, letter, left, colour):
    width = text_width(letter) + 2
    picture.fill(Rect(left, 0, left + width, 6.5, 1.2), colour)
    draw_text(picture, letter, left + 1, 1, "#ffffff")


def load_icon(name):
    picture = Picture(SIZE, SIZE)
    _basket(picture, name.startswith("TEMPL"))
    if name in ("LOAD_M", "LOAD_MP", "TEMPL_M"):
        _mark(picture, "M", 0, "#1565c0")  # a device is assigned
    if name in ("LOAD_P", "LOAD_MP"):
        _mark(picture, "P", 11, "#ef6c00")  # a process is assigned
    if name == "LOAD_OK":
        picture.fill(Circle(8, 3.6, 3.6), GREEN)
        _tick(picture, 8, 3.6, 1.0)
    return picture


def barcode_icon():
    picture = Picture(SIZE, SIZE)
    picture.fill(Rect(0.5, 2.5, 15.5, 13.5, 1.5), "#455a64")
    picture.fill(Rect(1.5, 3.5, 14.5, 12.5, 1.0), "#ffffff")
    x = 3.0
    for width in (1, 2, 1, 1, 2, 1, 2, 1):
        picture.fill(Rect(x, 4.5, x + width, 11.5), "#000000")
        x += width + 0.75 if width == 1 else width + 0.5
    return picture


def uncritical_icon(second_set):
    picture = Picture(SIZE, SIZE)
    _tag(picture, (2, 2, 14, 14), BLUE if second_set else GREEN, "#12408a" if second_set else "#1d6b2d")
    return picture


def sterile_icon(second_set):
    picture = Picture(SIZE, SIZE)
    picture.fill(Circle(8, 8, 7.5), "#ffffff")
    picture.fill(Circle(8, 8, 6.6), BLUE if second_set else GREEN)
    _tick(picture, 8, 8, 2.0, width=1.9)
    return picture


def instrument_names():
    """Every name of the archive (both sets) with its picture."""
    pictures = {}
    for second_set in (False, True):
        for block in BLOCKS:
            for risk in RISK_CLASSES:
                for state in STATES:
                    name = block + risk[0] + "_" + state + ".PNG"
                    if second_set:
                        name = second_set_name(name)
                    pictures[name] = instrument_icon(block, risk, state, second_set)
    for name in LOADS:
        pictures[name + ".PNG"] = load_icon(name)
    pictures["BARCODE.PNG"] = barcode_icon()
    pictures["UNCRIT_G.PNG"] = uncritical_icon(False)
    pictures["UNCRIT_B.PNG"] = uncritical_icon(True)
    pictures["CLEAN_G.PNG"] = sterile_icon(False)
    pictures["CLEAN_B.PNG"] = sterile_icon(True)
    return pictures
