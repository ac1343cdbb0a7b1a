"""A picture of RGBA pixels on which the program's icons are drawn.

Each shape answers whether a point lies inside it; a pixel takes as much
of the shape's colour as the share of its sample points (a grid of
SAMPLES x SAMPLES) inside, so edges are smooth at 16 pixels. Letters come
from a pixel font drawn on whole pixels, which keeps them sharp at the
smallest sizes. Only the standard library is used, so the build needs
nothing beyond python3.
"""
import math

SAMPLES = 4


def rgb(colour):
    """(r, g, b) in 0..1 of "#rrggbb"."""
    return tuple(int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


class Picture:
    """Pixels of straight (not premultiplied) colour and alpha in 0..1."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0.0, 0.0, 0.0, 0.0)] * (width * height)

    def blend(self, x, y, colour, alpha):
        index = y * self.width + x
        r, g, b, a = self.pixels[index]
        out = alpha + a * (1.0 - alpha)
        if out <= 0.0:
            return
        keep = a * (1.0 - alpha)
        self.pixels[index] = ((colour[0] * alpha + r * keep) / out, (colour[1] * alpha + g * keep) / out,
                              (colour[2] * alpha + b * keep) / out, out)

    def _covered(self, shape):
        left, top, right, bottom = shape.bounds()
        x0, y0 = max(0, int(math.floor(left))), max(0, int(math.floor(top)))
        x1, y1 = min(self.width, int(math.ceil(right))), min(self.height, int(math.ceil(bottom)))
        step = 1.0 / SAMPLES
        offsets = [(i + 0.5) * step for i in range(SAMPLES)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                inside = sum(1 for dy in offsets for dx in offsets if shape.contains(x + dx, y + dy))
                if inside:
                    yield x, y, inside / (SAMPLES * SAMPLES)

    def fill(self, shape, colour, opacity=1.0):
        colour = rgb(colour)
        for x, y, cover in self._covered(shape):
            self.blend(x, y, colour, cover * opacity)

    def erase(self, shape):
        """Cuts the shape out: what lies under it becomes transparent."""
        for x, y, cover in self._covered(shape):
            index = y * self.width + x
            r, g, b, a = self.pixels[index]
            self.pixels[index] = (r, g, b, a * (1.0 - cover))

    def paste(self, other, left=0, top=0):
        """Lays another picture over this one."""
        for y in range(other.height):
            for x in range(other.width):
                r, g, b, a = other.pixels[y * other.width + x]
                tx, ty = x + left, y + top
                if a > 0.0 and 0 <= tx < self.width and 0 <= ty < self.height:
                    self.blend(tx, ty, (r, g, b), a)

    def copy(self):
        picture = Picture(self.width, self.height)
        picture.pixels = list(self.pixels)
        return picture

    def greyed(self, lightness=0.5):
        """The picture in grey, lightened toward white: an action not yet
        available."""
        picture = Picture(self.width, self.height)
        picture.pixels = []
        for r, g, b, a in self.pixels:
            grey = 0.3 * r + 0.59 * g + 0.11 * b
            grey = grey + (1.0 - grey) * lightness
            picture.pixels.append((grey, grey, grey, a))
        return picture

    def vertical_gradient(self, top_colour, bottom_colour, box=None):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        upper, lower = rgb(top_colour), rgb(bottom_colour)
        for y in range(top, bottom):
            share = (y - top) / max(1, bottom - top - 1)
            colour = tuple(u + (l - u) * share for u, l in zip(upper, lower))
            for x in range(left, right):
                self.blend(x, y, colour, 1.0)

    def horizontal_gradient(self, left_colour, right_colour):
        start, end = rgb(left_colour), rgb(right_colour)
        for x in range(self.width):
            share = x / max(1, self.width - 1)
            colour = tuple(s + (e - s) * share for s, e in zip(start, end))
            for y in range(self.height):
                self.blend(x, y, colour, 1.0)


class Rect:
    """An axis-parallel rectangle, its corners rounded by `radius`."""

    def __init__(self, left, top, right, bottom, radius=0.0):
        self.box = (left, top, right, bottom)
        self.radius = min(radius, (right - left) / 2.0, (bottom - top) / 2.0)

    def bounds(self):
        return self.box

    def contains(self, x, y):
        left, top, right, bottom = self.box
        if not (left <= x <= right and top <= y <= bottom):
            return False
        r = self.radius
        if r <= 0.0:
            return True
        cx = min(max(x, left + r), right - r)
        cy = min(max(y, top + r), bottom - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Ellipse:
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, rx if ry is None else ry

    def bounds(self):
        return (self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry)

    def contains(self, x, y):
        return ((x - self.cx) / self.rx) ** 2 + ((y - self.cy) / self.ry) ** 2 <= 1.0


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r)


class Polygon:
    """A closed polygon, inside by the even-odd rule."""

    def __init__(self, points):
        self.points = list(points)

    def bounds(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        count = len(self.points)
        for i in range(count):
            x1, y1 = self.points[i]
            x2, y2 = self.points[(i + 1) % count]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside


class Stroke:
    """A line of the given width through the points, with round ends and
    joints; closed, it returns to the first point."""

    def __init__(self, points, width, closed=False):
        self.points = list(points) + ([points[0]] if closed else [])
        self.half = width / 2.0

    def bounds(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return (min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half)

    def contains(self, x, y):
        limit = self.half * self.half
        if len(self.points) == 1:
            px, py = self.points[0]
            return (x - px) ** 2 + (y - py) ** 2 <= limit
        for (x1, y1), (x2, y2) in zip(self.points, self.points[1:]):
            dx, dy = x2 - x1, y2 - y1
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= limit:
                return True
        return False


def arc_points(cx, cy, r, start, end, steps=24):
    """Points of a circle's arc from `start` to `end` degrees, clockwise on
    the screen (y grows downward), 0 pointing right."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


class Union:
    def __init__(self, *shapes):
        self.shapes = shapes

    def bounds(self):
        boxes = [s.bounds() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))

    def contains(self, x, y):
        return any(s.contains(x, y) for s in self.shapes)


class Difference:
    """The first shape without the second."""

    def __init__(self, shape, cut):
        self.shape, self.cut = shape, cut

    def bounds(self):
        return self.shape.bounds()

    def contains(self, x, y):
        return self.shape.contains(x, y) and not self.cut.contains(x, y)


def Ring(cx, cy, outer, inner):
    return Difference(Circle(cx, cy, outer), Circle(cx, cy, inner))


class Grid:
    """A picture addressed in units of a 16 x 16 grid."""

    def __init__(self, size):
        self.picture = Picture(size, size)
        self.unit = size / 16.0

    def _scaled(self, points):
        return [(x * self.unit, y * self.unit) for x, y in points]

    def circle(self, cx, cy, r, colour):
        self.picture.fill(Circle(cx * self.unit, cy * self.unit, r * self.unit), colour)

    def ring(self, cx, cy, outer, inner, colour):
        u = self.unit
        self.picture.fill(Ring(cx * u, cy * u, outer * u, inner * u), colour)

    def rect(self, left, top, right, bottom, colour, radius=0.0):
        u = self.unit
        self.picture.fill(Rect(left * u, top * u, right * u, bottom * u, radius * u), colour)

    def polygon(self, points, colour):
        self.picture.fill(Polygon(self._scaled(points)), colour)

    def stroke(self, points, width, colour, closed=False):
        self.picture.fill(Stroke(self._scaled(points), width * self.unit, closed), colour)

    def arc(self, cx, cy, r, start, end, width, colour):
        self.stroke(arc_points(cx, cy, r, start, end), width, colour)

    def erase_circle(self, cx, cy, r):
        self.picture.erase(Circle(cx * self.unit, cy * self.unit, r * self.unit))


# Letters three pixels wide (M five) and five high, for the marks on the
# smallest icons.
FONT = {
    "A": ["010", "101", "111", "101", "101"],
    "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"],
    "M": ["10001", "11011", "10101", "10001", "10001"],
    "P": ["110", "101", "110", "100", "100"],
    "?": ["110", "001", "010", "000", "010"],
}


def text_width(text, scale=1):
    return (sum(len(FONT[c][0]) for c in text) + len(text) - 1) * scale


def draw_text(picture, text, left, top, colour, scale=1):
    """The letters on whole pixels from (left, top), one pixel apart."""
    x = left
    for letter in text:
        rows = FONT[letter]
        for row, bits in enumerate(rows):
            for column, bit in enumerate(bits):
                if bit == "1":
                    px, py = x + column * scale, top + row * scale
                    picture.fill(Rect(px, py, px + scale, py + scale), colour)
        x += (len(rows[0]) + 1) * scale
