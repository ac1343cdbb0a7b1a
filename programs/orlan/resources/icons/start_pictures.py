"""The pictures of "startup.dlr": the start page's banner, separator,
login and user pictures, its action pictures (each in colour, for a
logged-in user, and in grey before), the quit picture and the about
page's product mark."""
import math

from canvas import Circle, Difference, Ellipse, Grid, Picture, Rect
from signs import badge, exclamation, power, question, tick

TEAL = "#0b7a9a"


def product_mark(g, cx, cy, r):
    """The product's mark: a white disc, a teal one inside it and a tick."""
    g.circle(cx, cy, r, "#ffffff")
    g.circle(cx, cy, r * 0.84, TEAL)
    g.ring(cx, cy, r * 0.7, r * 0.62, "#5cc6e0")
    tick(g, cx, cy, r * 0.84)


def banner():
    picture = Picture(910, 88)
    picture.horizontal_gradient("#0a4f6b", "#1b8ab5")
    for cx, cy, r, opacity in [(640, 10, 120, 0.06), (760, 96, 90, 0.08), (860, 20, 60, 0.07), (540, 90, 50, 0.05)]:
        picture.fill(Circle(cx, cy, r), "#ffffff", opacity)
    picture.fill(Rect(0, 84, 910, 88), "#8fd3ea")
    mark = Grid(72)
    product_mark(mark, 8, 8, 7.6)
    picture.paste(mark.picture, 12, 6)
    # Three tags of the instrument icons' colours: the classes it sorts.
    for index, colour in enumerate(["#2e9e44", "#f4c820", "#cc2f2b"]):
        left = 100 + index * 26
        picture.fill(Rect(left, 30, left + 20, 50, 5), "#ffffff", 0.9)
        picture.fill(Rect(left + 2, 32, left + 18, 48, 4), colour)
    return picture


def separator():
    picture = Picture(3, 380)
    for y in range(380):
        fade = min(1.0, min(y, 379 - y) / 60.0)
        picture.blend(1, y, (0.72, 0.76, 0.79), fade)
        for x in (0, 2):
            picture.blend(x, y, (0.88, 0.9, 0.92), fade)
    return picture


def key():
    g = Grid(48)
    gold, edge = "#f2b705", "#946c00"
    g.stroke([(7.4, 7.4), (14.6, 14.6)], 3.0, edge)
    g.stroke([(12.2, 12.2), (13.8, 10.6)], 2.6, edge)
    g.stroke([(14.2, 14.2), (15.4, 13.0)], 2.6, edge)
    g.circle(5.2, 5.2, 4.9, edge)
    g.stroke([(7.4, 7.4), (14.6, 14.6)], 1.8, gold)
    g.stroke([(12.2, 12.2), (13.8, 10.6)], 1.4, gold)
    g.stroke([(14.2, 14.2), (15.4, 13.0)], 1.4, gold)
    g.circle(5.2, 5.2, 4.1, gold)
    g.erase_circle(4.3, 4.3, 1.5)
    return g.picture


def users():
    g = Grid(48)
    u = g.unit

    def person(cx, head_y, head_r, shoulders, colour):
        g.circle(cx, head_y, head_r, colour)
        body = Difference(Ellipse(cx * u, (head_y + head_r + shoulders) * u, shoulders * u, shoulders * 1.05 * u),
                          Rect(0, (head_y + head_r + shoulders + 0.2) * u, 16 * u, 16 * u))
        g.picture.fill(body, colour)

    person(4.6, 4.4, 2.2, 3.4, "#90a4ae")
    person(11.4, 4.4, 2.2, 3.4, "#90a4ae")
    # The front one, ringed in white so that it stands before the others.
    g.circle(8, 7.0, 3.4, "#ffffff")
    g.picture.fill(Ellipse(8 * u, 15.8 * u, 5.6 * u, 6.2 * u), "#ffffff")
    g.circle(8, 7.0, 2.6, "#1e6fd0")
    g.picture.fill(Difference(Ellipse(8 * u, 15.8 * u, 4.8 * u, 5.4 * u), Rect(0, 15.9 * u, 16 * u, 16 * u)), "#1e6fd0")
    return g.picture


def sterile_goods():
    """An instrument in its sterile pouch with the indicator strip."""
    g = Grid(72)
    g.rect(2.2, 0.8, 13.8, 15.2, "#4f8fc0", 0.8)
    g.rect(2.8, 1.4, 13.2, 14.6, "#e6f1fa", 0.6)
    g.stroke([(2.8, 3.4), (5.4, 4.6), (8, 3.4), (10.6, 4.6), (13.2, 3.4)], 0.5, "#4f8fc0")
    # Scissors: two finger rings and the crossed blades.
    g.ring(5.6, 11.2, 1.4, 0.8, "#455a64")
    g.ring(9.0, 11.8, 1.4, 0.8, "#455a64")
    g.stroke([(6.4, 10.2), (10.8, 5.4)], 0.9, "#607d8b")
    g.stroke([(8.3, 10.7), (8.6, 5.2)], 0.9, "#78909c")
    g.rect(3.6, 13.0, 12.4, 14.0, "#43a047", 0.3)
    badge(g, 12.6, 12.2, 2.6, "#2e9e44")
    tick(g, 12.6, 12.2, 2.6)
    return g.picture


def settings_picture():
    g = Grid(72)
    teeth = 8
    points = []
    for i in range(teeth * 4):
        angle = math.radians(360.0 * i / (teeth * 4) - 360.0 / (teeth * 8))
        r = 7.4 if i % 4 in (1, 2) else 5.6
        points.append((8 + r * math.cos(angle), 8 + r * math.sin(angle)))
    g.polygon(points, "#546e7a")
    g.circle(8, 8, 4.2, "#78909c")
    g.erase_circle(8, 8, 2.2)
    return g.picture


def expired_picture():
    """A clock whose time ran out."""
    g = Grid(72)
    g.circle(7.4, 7.4, 6.9, "#e65100")
    g.circle(7.4, 7.4, 5.9, "#ffffff")
    for i in range(12):
        angle = math.radians(30 * i)
        g.stroke([(7.4 + 4.9 * math.cos(angle), 7.4 + 4.9 * math.sin(angle)),
                  (7.4 + 5.4 * math.cos(angle), 7.4 + 5.4 * math.sin(angle))], 0.45, "#90a4ae")
    g.stroke([(7.4, 7.4), (7.4, 3.4)], 0.8, "#37474f")
    g.stroke([(7.4, 7.4), (10.2, 8.6)], 0.8, "#37474f")
    badge(g, 12.2, 12.2, 3.2, "#d32f2f")
    exclamation(g, 12.2, 12.2, 3.2)
    return g.picture


def disc_picture(size, edge, fill, sign):
    """A sign on a disc with a darker edge."""
    def draw():
        g = Grid(size)
        g.circle(8, 8, 7.6, edge)
        g.circle(8, 8, 6.9, fill)
        sign(g, 8, 8, 6.9)
        return g.picture
    return draw


help_picture = disc_picture(72, "#1565c0", "#1e88e5", question)
quit_picture = disc_picture(32, "#b71c1c", "#e53935", power)


def about_mark():
    g = Grid(64)
    product_mark(g, 8, 8, 7.6)
    return g.picture


def action_pictures():
    """Each action's picture for a logged-in user ("…2.png") and its grey
    form before ("…_grey.png")."""
    pictures = {}
    for name, draw in [("sterilgut", sterile_goods), ("help", help_picture), ("settings", settings_picture),
                       ("expired", expired_picture)]:
        picture = draw()
        pictures[name + "2.png"] = picture
        pictures[name + "_grey.png"] = picture.greyed()
    return pictures
