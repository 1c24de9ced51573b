#!/usr/bin/env python3
"""Draws the Christmas dinner's SVGs (oven, dishes, portions, pies, covers, plate, bell,
sideboard, timer button) into content/art/xmas_dinner/ and prints their manifest lines.
Run from the repository root: python3 tools/xmas_dinner_art.py > /tmp/xmas_dinner_sprites.txt"""
import math
import os

OUT = "content/art/xmas_dinner"
LINE = "#4A3941"
CREAM = "#FFF4E0"
WHITE = "#FFFDF8"
RED = "#E9838A"
DARK_RED = "#D46A72"
GREEN = "#8CCB8A"
DARK_GREEN = "#6FAE78"
GOLD = "#FFD35C"
manifest = []


def svg(name, w, h, x0, y0, body):
    """A sprite w x h px whose pivot (0, 0) lies at (-x0, -y0) from the top-left."""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}">'
            f'<g stroke="{LINE}" stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    px = round(-x0 / w, 4)
    py = round((y0 + h) / h, 4)
    manifest.append(f'  "xmas_{name}": {{"file": "xmas_dinner/{name}.svg", "pivot": [{px}, {py}], "ppu": 100, "size": [{w}, {h}]}},')


def holly(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<ellipse cx="-7" cy="0" rx="8" ry="4" fill="{GREEN}" stroke-width="2.5" transform="rotate(-20 -7 0)"/>'
            f'<ellipse cx="7" cy="0" rx="8" ry="4" fill="{GREEN}" stroke-width="2.5" transform="rotate(20 7 0)"/>'
            f'<circle cx="-2" cy="-3" r="3" fill="{RED}" stroke-width="2"/><circle cx="3" cy="-4" r="3" fill="{RED}" stroke-width="2"/></g>')


# ---- portions: each drawn around (0, 0), about 40 x 28 px
def turkey():
    return (f'<path d="M-8 6 L-20 -4" stroke-width="9"/><path d="M-8 6 L-20 -4" stroke="{WHITE}" stroke-width="4"/>'
            f'<path d="M8 6 L20 -4" stroke-width="9"/><path d="M8 6 L20 -4" stroke="{WHITE}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="2" rx="16" ry="11" fill="#D9935B" stroke-width="3.5"/>'
            f'<path d="M-8 -2 Q0 -7 8 -2" fill="none" stroke="#F2C08A" stroke-width="3"/>')


def fish():
    return (f'<path d="M12 0 L22 -8 L22 8 Z" fill="#8FB3D9" stroke-width="3"/>'
            f'<ellipse cx="-2" cy="0" rx="16" ry="9" fill="#A6C8EA" stroke-width="3.5"/>'
            f'<circle cx="-10" cy="-2" r="2.5" fill="{LINE}" stroke="none"/>'
            f'<path d="M-2 -4 Q2 0 -2 4" fill="none" stroke-width="2.5"/>'
            f'<ellipse cx="4" cy="-9" rx="4" ry="2" fill="#FFE08A" stroke-width="2"/>')


def ham():
    return (f'<path d="M-16 8 Q-18 -10 0 -12 Q18 -10 16 8 Z" fill="#F5A3A3" stroke-width="3.5"/>'
            f'<path d="M-8 -6 L4 6 M2 -9 L12 2 M-12 2 L-4 8" fill="none" stroke="{DARK_RED}" stroke-width="2.5"/>'
            f'<circle cx="-3" cy="-2" r="1.8" fill="{LINE}" stroke="none"/><circle cx="7" cy="-3" r="1.8" fill="{LINE}" stroke="none"/>')


def potatoes():
    return (f'<ellipse cx="-7" cy="2" rx="10" ry="8" fill="#F2D28A" stroke-width="3"/>'
            f'<ellipse cx="8" cy="1" rx="9" ry="7" fill="#F6DC9A" stroke-width="3"/>'
            f'<ellipse cx="0" cy="-6" rx="9" ry="7" fill="#F2D28A" stroke-width="3"/>'
            f'<path d="M-3 -8 Q0 -10 3 -8" fill="none" stroke="{WHITE}" stroke-width="2"/>')


def carrots():
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="5" fill="#F6A65A" stroke-width="3"/>'
                   f'<circle cx="{x}" cy="{y}" r="2" fill="#FBC98A" stroke="none"/>'
                   for x, y in ((-10, 3), (0, 4), (10, 3), (-5, -4), (5, -4)))


def greens():
    return "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{GREEN}" stroke-width="3"/>'
                   f'<path d="M{x - 3} {y - 1} Q{x} {y + 3} {x + 3} {y - 1}" fill="none" stroke="{DARK_GREEN}" stroke-width="2"/>'
                   for x, y in ((-9, 3), (2, 4), (11, 2), (-3, -6), (7, -6)))


def sauce():
    return (f'<path d="M-14 -2 L14 -2 L11 10 Q0 13 -11 10 Z" fill="{CREAM}" stroke-width="3"/>'
            f'<path d="M14 0 Q22 0 19 7" fill="none" stroke-width="3"/>'
            f'<ellipse cx="0" cy="-2" rx="14" ry="4" fill="#B98455" stroke-width="3"/>')


def cake():
    return (f'<path d="M-16 10 L-16 -2 L16 -10 L16 10 Z" fill="#C48A62" stroke-width="3.5"/>'
            f'<path d="M-16 -2 L16 -10 L16 -4 Q8 0 4 -3 Q0 2 -6 -1 Q-12 3 -16 2 Z" fill="{WHITE}" stroke-width="3"/>'
            f'<circle cx="6" cy="-11" r="4" fill="{RED}" stroke-width="2.5"/>')


def pudding():
    return (f'<path d="M-17 9 Q-18 -12 0 -13 Q18 -12 17 9 Z" fill="#8E6650" stroke-width="3.5"/>'
            f'<path d="M-13 -5 Q-8 -15 0 -14 Q9 -15 13 -5 Q9 -2 7 -6 Q4 0 0 -5 Q-4 -1 -7 -6 Q-10 -2 -13 -5 Z" fill="{WHITE}" stroke-width="3"/>'
            + holly(0, -14, 0.8))


FOODS = {"turkey": turkey, "fish": fish, "ham": ham, "potatoes": potatoes, "carrots": carrots,
         "greens": greens, "sauce": sauce, "cake": cake, "pudding": pudding}


def platter():
    return (f'<ellipse cx="0" cy="6" rx="46" ry="13" fill="{WHITE}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="4" rx="34" ry="7" fill="{CREAM}" stroke="{RED}" stroke-width="3"/>')


HEAPS = ((-20, -4), (20, -4), (0, -12))
for name, draw in FOODS.items():
    svg(f"portion_{name}", 50, 36, -25, -18, draw())
    for k in (1, 2, 3):
        body = platter() + "".join(f'<g transform="translate({x} {y})">{draw()}</g>' for x, y in HEAPS[:k])
        svg(f"dish_{name}_{k}", 100, 56, -50, -34, body)

# ---- pies: a round pie seen from the front and a little above, in three slices
PIES = [("star", "#F2C27B", "#FFD35C"), ("apple", "#F2C27B", "#F6D68A"), ("cherry", "#F2C27B", "#E9838A"),
        ("blueberry", "#F2C27B", "#9A9FDF"), ("pumpkin", "#F2C27B", "#F6A65A"), ("lemon", "#F2C27B", "#FFE08A")]


def wedge(a0, a1, fill, rx=38, ry=14, cy=-4):
    p0 = (rx * math.cos(a0), cy + ry * math.sin(a0))
    p1 = (rx * math.cos(a1), cy + ry * math.sin(a1))
    large = 1 if a1 - a0 > math.pi else 0
    return (f'<path d="M0 {cy} L{p0[0]:.1f} {p0[1]:.1f} A{rx} {ry} 0 {large} 1 {p1[0]:.1f} {p1[1]:.1f} Z" '
            f'fill="{fill}" stroke-width="3"/>')


for i, (kind, crust, filling) in enumerate(PIES):
    for k in (1, 2, 3):
        body = (f'<path d="M-42 -4 L-36 12 Q0 20 36 12 L42 -4 Z" fill="#E2B27F" stroke-width="4"/>'
                f'<ellipse cx="0" cy="-4" rx="42" ry="16" fill="{filling}" stroke-width="4"/>')
        for s in range(k):
            a0 = -math.pi / 2 + s * 2 * math.pi / 3
            body += wedge(a0, a0 + 2 * math.pi / 3, crust)
            mid = a0 + math.pi / 3
            body += (f'<circle cx="{22 * math.cos(mid):.1f}" cy="{-4 + 8 * math.sin(mid):.1f}" r="4" '
                     f'fill="{filling}" stroke-width="2"/>')
        if kind == "star":
            body += (f'<path d="M0 -38 L4 -30 L13 -30 L6 -25 L9 -17 L0 -22 L-9 -17 L-6 -25 L-13 -30 L-4 -30 Z" '
                     f'fill="{GOLD}" stroke-width="3"/>')
        svg(f"pie_{i}_{k}", 96, 64, -48, -42, body)
    svg(f"pie_{i}_slice", 50, 36, -25, -18,
        f'<path d="M-18 8 L18 8 L0 -12 Z" fill="{crust}" stroke-width="3.5"/>'
        f'<path d="M-18 8 L18 8 L16 12 L-16 12 Z" fill="{filling}" stroke-width="3"/>'
        f'<circle cx="0" cy="0" r="3.5" fill="{filling}" stroke-width="2"/>')

# ---- the cover over a dish on the table: its pivot is the dish's
svg("cover", 104, 80, -52, -64,
    f'<path d="M-44 8 Q-44 -50 0 -50 Q44 -50 44 8 Z" fill="#D9D4E8" stroke-width="4"/>'
    f'<path d="M-30 -12 Q-28 -38 -6 -42" fill="none" stroke="{WHITE}" stroke-width="5"/>'
    f'<rect x="-48" y="4" width="96" height="9" rx="4.5" fill="#C9B8E8" stroke-width="4"/>'
    f'<circle cx="0" cy="-54" r="6" fill="{GOLD}" stroke-width="3.5"/>' + holly(20, -30, 1.1))

# ---- the Christmas plate
svg("plate", 92, 34, -46, -17,
    f'<ellipse cx="0" cy="2" rx="42" ry="12" fill="{WHITE}" stroke-width="4"/>'
    f'<ellipse cx="0" cy="1" rx="30" ry="7" fill="{WHITE}" stroke="{GREEN}" stroke-width="3"/>'
    f'<circle cx="-36" cy="2" r="3" fill="{RED}" stroke="none"/><circle cx="36" cy="2" r="3" fill="{RED}" stroke="none"/>')

# ---- the dinner bell on its little stand (pivot at the bottom), and its swinging bell
svg("bell_stand", 60, 20, -30, -16,
    f'<rect x="-24" y="-6" width="48" height="10" rx="5" fill="#B98455" stroke-width="4"/>')
svg("bell", 64, 72, -32, -70,
    f'<path d="M0 -62 L0 -54" stroke-width="6"/>'
    f'<path d="M-24 -6 Q-22 -50 0 -52 Q22 -50 24 -6 Q30 -4 30 0 L-30 0 Q-30 -4 -24 -6 Z" fill="{GOLD}" stroke-width="4"/>'
    f'<path d="M-12 -16 Q-12 -38 -2 -42" fill="none" stroke="{WHITE}" stroke-width="4"/>'
    f'<circle cx="0" cy="2" r="6" fill="#F2C27B" stroke-width="3"/>'
    f'<path d="M0 -50 Q-16 -66 -18 -52 Q-16 -44 0 -50 Q16 -66 18 -52 Q16 -44 0 -50" fill="{RED}" stroke-width="3"/>')

# ---- the sideboard where the covered dinner stands: 3.4 wide, top at 95 px, a shelf at 44 px
svg("sideboard", 344, 104, -172, -100,
    f'<rect x="-168" y="-95" width="336" height="14" rx="6" fill="#E2B27F" stroke-width="5"/>'
    f'<rect x="-160" y="-81" width="320" height="78" rx="4" fill="#F0D3AE" stroke-width="5"/>'
    f'<rect x="-148" y="-70" width="296" height="56" rx="4" fill="#F6E2C8" stroke-width="3"/>'
    f'<rect x="-152" y="-44" width="304" height="8" rx="4" fill="#E2B27F" stroke-width="4"/>'
    f'<rect x="-158" y="-4" width="14" height="6" rx="3" fill="#B98455" stroke-width="3"/>'
    f'<rect x="144" y="-4" width="14" height="6" rx="3" fill="#B98455" stroke-width="3"/>'
    + "".join(f'<path d="M{x} -88 L{x + 6} -82 L{x + 12} -88" fill="none" stroke="{RED}" stroke-width="3"/>'
              for x in range(-150, 150, 30)))

# ---- the Christmas range: body, its door shut and let down (same canvas and pivot)
OVEN = dict(w=150, h=150, x0=-75, y0=-120)
svg("oven", OVEN["w"], OVEN["h"], OVEN["x0"], OVEN["y0"],
    f'<rect x="-66" y="-118" width="132" height="30" rx="8" fill="#F5A3A3" stroke-width="5"/>'
    + holly(0, -103, 1.4) +
    f'<rect x="-70" y="-90" width="140" height="90" rx="10" fill="#E9838A" stroke-width="5"/>'
    f'<rect x="-58" y="-72" width="116" height="52" rx="8" fill="#7A4A4A" stroke-width="4"/>'
    f'<rect x="-52" y="-66" width="104" height="40" rx="6" fill="#B8695F" stroke="none"/>'
    f'<rect x="-52" y="-34" width="104" height="4" rx="2" fill="#8E6650" stroke="none"/>'
    f'<rect x="-66" y="-12" width="132" height="10" rx="5" fill="{CREAM}" stroke-width="3"/>'
    + "".join(f'<circle cx="{x}" cy="-81" r="5" fill="{GOLD}" stroke-width="3"/>' for x in (-45, -25, 25, 45)))
svg("oven_door_closed", OVEN["w"], OVEN["h"], OVEN["x0"], OVEN["y0"],
    f'<rect x="-60" y="-74" width="120" height="56" rx="8" fill="#F5A3A3" stroke-width="4"/>'
    f'<rect x="-44" y="-62" width="88" height="32" rx="6" fill="#FFCF8A" stroke-width="3.5"/>'
    f'<path d="M-30 -56 Q-24 -60 -18 -56" fill="none" stroke="{WHITE}" stroke-width="3"/>'
    f'<rect x="-34" y="-72" width="68" height="7" rx="3.5" fill="{GOLD}" stroke-width="3"/>')
svg("oven_door_open", OVEN["w"], OVEN["h"], OVEN["x0"], OVEN["y0"],
    f'<path d="M-60 -20 L60 -20 L70 20 L-70 20 Z" fill="#F5A3A3" stroke-width="4"/>'
    f'<path d="M-42 -14 L42 -14 L48 10 L-48 10 Z" fill="#FFCF8A" stroke-width="3"/>'
    f'<rect x="-40" y="18" width="80" height="8" rx="4" fill="{GOLD}" stroke-width="3"/>')

# ---- the timer button (UI, 160 px): the roast on a plate in a ring; the ring fills as it cooks
ROAST = f'<g transform="translate(0 6) scale(1.4)">{platter()}<g transform="translate(0 -6)">{turkey()}</g></g>'
svg("timer_button", 160, 160, -80, -80,
    f'<circle cx="0" cy="0" r="74" fill="{CREAM}" stroke-width="6"/>'
    f'<circle cx="0" cy="0" r="60" fill="#F5A3A3" stroke="{RED}" stroke-width="4"/>' + ROAST +
    "".join(f'<circle cx="{66 * math.cos(a):.1f}" cy="{66 * math.sin(a):.1f}" r="3" fill="{LINE}" stroke="none"/>'
            for a in [i * math.pi / 6 for i in range(12)]))
svg("timer_back", 160, 160, -80, -80,
    f'<circle cx="0" cy="0" r="74" fill="{CREAM}" stroke-width="6"/>'
    f'<circle cx="0" cy="0" r="52" fill="#FBE0CD" stroke-width="4"/>'
    f'<g opacity="0.55">{ROAST}</g>')
svg("timer_fill", 160, 160, -80, -80,
    f'<path d="M0 -66 A66 66 0 1 1 -0.1 -66 Z M0 -54 A54 54 0 1 0 0.1 -54 Z" fill="{GOLD}" stroke="none"/>')

print("\n".join(manifest))
