"""The pictures of "Misc.dlr" (the external states of an instrument),
"Logger.dlr" (the message levels) and "KeloStates.dlr" (the device
states).

Each is drawn on a grid of 16 units and scaled to its size, so that a
device state reads the same at 16 and at 48 pixels. Shape and colour
both tell the levels apart: a level keeps its meaning for a reader who
tells no colours apart.
"""
import math

from canvas import Grid, Polygon, Ring, Union
from signs import badge, cross, exclamation, information, power, question, tick


def round_icon(colour, sign, radius=7.2):
    """A 16 x 16 icon: a sign on a disc of the colour."""
    def draw():
        g = Grid(16)
        badge(g, 8, 8, radius, colour, ring=None)
        sign(g, 8, 8, radius)
        return g.picture
    return draw


def play_sign(g, cx, cy, r):
    s = r / 7.2
    g.polygon([(cx - 2 * s, cy - 3.5 * s), (cx + 4 * s, cy), (cx - 2 * s, cy + 3.5 * s)], "#ffffff")


# -- "Misc.dlr": external states, 16 x 16 ------------------------------------

def handed_out():
    g = Grid(16)
    g.rect(1, 6, 11, 15, "#a1572b", 1.2)
    g.rect(2, 7, 10, 14, "#e08a3c", 0.8)
    g.stroke([(5, 11), (12.5, 3.5)], 1.8, "#ffffff")
    g.stroke([(5, 11), (12.5, 3.5)], 1.1, "#37474f")
    g.polygon([(15.5, 0.5), (15.5, 6.5), (9.5, 0.5)], "#37474f")
    return g.picture


def central_site():
    g = Grid(16)
    g.polygon([(0.5, 7.5), (8, 1), (15.5, 7.5)], "#455a64")
    g.rect(2, 7, 14, 15, "#607d8b")
    g.rect(3.2, 8.5, 6.2, 11.2, "#cfd8dc")
    g.rect(9.8, 8.5, 12.8, 11.2, "#cfd8dc")
    g.rect(6.8, 10.5, 9.2, 15, "#263238")
    return g.picture


def maintenance():
    g = Grid(16)
    colour = "#546e7a"
    g.stroke([(3, 13), (9.2, 6.8)], 3.0, colour)
    g.circle(10.8, 5.2, 4.2, colour)
    # The jaw's opening.
    g.picture.erase(Polygon([(x * g.unit, y * g.unit) for x, y in [(10.6, 5.4), (12.8, 0.2), (16, 3.4)]]))
    g.erase_circle(11.3, 4.7, 1.6)
    g.circle(3, 13, 0.7, "#cfd8dc")
    return g.picture


MISC = {
    "ausgegeben.png": handed_out,
    "MatErhVovIzu.png": central_site,
    "wartung16.png": maintenance,
    "missing16.png": round_icon("#f57c00", question),
    "einsatz16.png": round_icon("#00897b", play_sign),
}


# -- "Logger.dlr": message levels, 16 x 16 -------------------------------------

def octagon(g, cx, cy, r, colour):
    g.polygon([(cx + r * math.cos(math.radians(22.5 + 45 * i)), cy + r * math.sin(math.radians(22.5 + 45 * i)))
               for i in range(8)], colour)


def log_fatal():
    g = Grid(16)
    octagon(g, 8, 8, 7.8, "#5d0000")
    octagon(g, 8, 8, 6.8, "#8b0000")
    exclamation(g, 8, 8, 6.5)
    return g.picture


def log_warning():
    g = Grid(16)
    g.stroke([(8, 1.6), (14.8, 14), (1.2, 14)], 1.6, "#c77800", closed=True)
    g.polygon([(8, 1.6), (14.8, 14), (1.2, 14)], "#fbc02d")
    exclamation(g, 8, 9.6, 5.0, "#3e2723")
    return g.picture


LOG_LEVELS = {
    "LogFatal.png": log_fatal,
    "LogError.png": round_icon("#d32f2f", cross, 7.3),
    "LogWarn.png": log_warning,
    "LogInfo.png": round_icon("#1e88e5", information, 7.3),
    "LogOK.png": round_icon("#43a047", tick, 7.3),
    "LogQuestion.png": round_icon("#7e57c2", question, 7.3),
}


# -- "KeloStates.dlr": device states, 48 x 48 and 16 x 16 ------------------------

def device(g):
    """A steriliser seen from the front: its body, the round door and a
    small display; the state's badge stands at its lower right."""
    g.rect(0.6, 1.2, 12.6, 13.4, "#455a64", 1.6)
    g.rect(1.4, 2.0, 11.8, 12.6, "#b0bec5", 1.1)
    g.circle(6.6, 7.8, 3.6, "#607d8b")
    g.circle(6.6, 7.8, 2.7, "#eceff1")
    g.rect(2.4, 2.8, 6.0, 3.8, "#37474f", 0.3)


def state_icon(sign, colour, ring_colour="#ffffff"):
    def draw(size):
        g = Grid(size)
        device(g)
        badge(g, 11.2, 11.2, 4.2, colour, ring_colour)
        sign(g, 11.2, 11.2, 4.2)
        return g.picture
    return draw


def box_sign(g, cx, cy, r):
    s = r / 6.0
    g.rect(cx - 3.0 * s, cy - 1.6 * s, cx + 3.0 * s, cy + 3.0 * s, "#ffffff", 0.4 * s)
    g.rect(cx - 3.6 * s, cy - 3.2 * s, cx + 3.6 * s, cy - 1.2 * s, "#ffffff", 0.4 * s)


def plug_sign(g, cx, cy, r):
    s = r / 6.0
    g.rect(cx - 2.6 * s, cy - 1.4 * s, cx + 2.6 * s, cy + 1.8 * s, "#ffffff", 0.8 * s)
    for dx in (-1.3, 1.3):
        g.stroke([(cx + dx * s, cy - 1.4 * s), (cx + dx * s, cy - 3.6 * s)], 1.0 * s, "#ffffff")
    g.stroke([(cx, cy + 1.8 * s), (cx, cy + 3.8 * s)], 1.2 * s, "#ffffff")


def link_sign(g, cx, cy, r):
    s = r / 6.0
    g.picture.fill(Union(Ring(*[v * g.unit for v in (cx - 1.5 * s, cy, 2.4 * s, 1.4 * s)]),
                         Ring(*[v * g.unit for v in (cx + 1.5 * s, cy, 2.4 * s, 1.4 * s)])), "#ffffff")


def record_sign(g, cx, cy, r):
    g.circle(cx, cy, r * 0.5, "#d32f2f")


def minus_sign(g, cx, cy, r):
    g.stroke([(cx - r * 0.5, cy), (cx + r * 0.5, cy)], r * 0.32, "#ffffff")


DEVICE_STATES = {
    "StateUnknown.ico": state_icon(question, "#8d99a3"),
    "StateReadyBox.ico": state_icon(box_sign, "#2e9e44"),
    "StateReady.ico": state_icon(tick, "#2e9e44"),
    "StateNotInitialized.ico": state_icon(minus_sign, "#9e9e9e"),
    "StateInitialized.ico": state_icon(power, "#1e6fd0"),
    "StateError.ico": state_icon(cross, "#d32f2f"),
    "StateConnected.ico": state_icon(plug_sign, "#00897b"),
    "StateAttached.ico": state_icon(link_sign, "#3f51b5"),
    "StateRecording.ico": state_icon(record_sign, "#ffffff", "#d32f2f"),
}
