"""Signs drawn inside a round badge whose centre is (cx, cy) and radius r,
on a grid of 16 units, in white unless a colour is given."""

def tick(g, cx, cy, r, colour="#ffffff"):
    s = r / 6.0
    g.stroke([(cx - 3.2 * s, cy + 0.2 * s), (cx - 0.9 * s, cy + 2.6 * s), (cx + 3.4 * s, cy - 2.4 * s)], 1.9 * s, colour)


def cross(g, cx, cy, r, colour="#ffffff"):
    d = r * 0.42
    g.stroke([(cx - d, cy - d), (cx + d, cy + d)], r * 0.32, colour)
    g.stroke([(cx - d, cy + d), (cx + d, cy - d)], r * 0.32, colour)


def question(g, cx, cy, r, colour="#ffffff"):
    s = r / 6.0
    g.arc(cx, cy - 1.4 * s, 2.2 * s, 190, 360 + 60, 1.7 * s, colour)
    g.stroke([(cx + 1.1 * s, cy + 0.5 * s), (cx, cy + 1.3 * s), (cx, cy + 2.0 * s)], 1.7 * s, colour)
    g.circle(cx, cy + 3.9 * s, 1.0 * s, colour)


def exclamation(g, cx, cy, r, colour="#ffffff"):
    s = r / 6.0
    g.stroke([(cx, cy - 3.6 * s), (cx, cy + 1.0 * s)], 1.9 * s, colour)
    g.circle(cx, cy + 3.5 * s, 1.05 * s, colour)


def information(g, cx, cy, r, colour="#ffffff"):
    s = r / 6.0
    g.circle(cx, cy - 3.4 * s, 1.1 * s, colour)
    g.stroke([(cx, cy - 0.8 * s), (cx, cy + 3.6 * s)], 1.9 * s, colour)


def power(g, cx, cy, r, colour="#ffffff"):
    s = r / 6.0
    g.arc(cx, cy + 0.3 * s, 3.3 * s, -60, 240, 1.5 * s, colour)
    g.stroke([(cx, cy - 3.9 * s), (cx, cy - 0.2 * s)], 1.5 * s, colour)


def badge(g, cx, cy, r, colour, ring="#ffffff"):
    if ring:
        g.circle(cx, cy, r + 0.8, ring)
    g.circle(cx, cy, r, colour)
