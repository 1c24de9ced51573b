#!/usr/bin/env python3
"""Draws the dressing-up and kitchen art that comes in families: the outfits on every body and
sleeve of the six characters, the garments (folded, unfolded, crumpled), the open pizza box with
six to one slices left, and the two shelf units. Run from the repository root; it writes SVGs
under content/art/ and prints their manifest entries for content/art/sprites.json.

    python3 tools/wear_art.py > /tmp/entries.json

The outfits recolour each character's own striped shirt, so every outfit keeps the shirt's
shape, canvas and pivot on every body and sleeve."""
import json
import math
import os
import re
import sys

ART = "content/art"
OUTLINE = "#4A3941"

# Outfit index -> (main colour, stripe colour). 0 is each character's own shirt and 1 plain fur;
# the dressing-up outfits are 2 ... 7.
OUTFITS = {
    2: ("#F4877A", "#FFE08A"),  # coral, butter stripes
    3: ("#8CCB8A", "#FFF4E0"),  # leaf, cream stripes
    4: ("#FFE08A", "#F4877A"),  # butter, coral stripes
    5: ("#A6D4F2", "#A6D4F2"),  # sky, plain
    6: ("#C9B8E8", "#F49CA8"),  # lavender, pink stripes
    7: ("#E49B78", "#FFF4E0"),  # terracotta, cream stripes
}
GARMENT_LOOKS = {0: ("#8FD6C0", "#FFF4E0"), **OUTFITS}  # a garment of outfit 0 is the mint shirt
SHIRTS = {"cat": "#8FD6C0", "kitten": "#FFD98A", "cat2": "#F4877A", "kitten2": "#F7A8B8",
          "rabbit": "#A6D4F2", "rabbit_child": "#C9B8E8"}
STRIPE = "#FFF4E0"
PARTS = ["body_stand_shirt", "body_sit_shirt", "sleeve_straight", "sleeve_bent"]

entries = {}


def manifest_entry(name, file, pivot, size, **extra):
    entries[name] = {"file": file, "pivot": pivot, "ppu": 100, "size": size, **extra}


def write(path, text):
    full = os.path.join(ART, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def svg(w, h, x0, y0, comment, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
            f'viewBox="{x0} {y0} {w} {h}">\n  <!-- {comment} -->\n' + "".join("  " + b + "\n" for b in body) +
            "</svg>\n")


def line(d, colour=OUTLINE, width=4, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>')


def shape(d, fill, width=4):
    return line(d, OUTLINE, width, fill)


# ---- outfits on the characters

def outfits_on_characters():
    with open(os.path.join(ART, "sprites.json")) as f:
        manifest = json.load(f)
    for who, shirt in SHIRTS.items():
        for part in PARTS:
            with open(os.path.join(ART, who, part + ".svg")) as f:
                original = f.read()
            own = manifest[f"{who}_{part}"]
            for index, (main, stripe) in OUTFITS.items():
                mapping = {shirt.upper(): main, STRIPE.upper(): stripe}
                text = re.sub(r'#[0-9A-Fa-f]{6}\b', lambda m: mapping.get(m.group(0).upper(), m.group(0)), original)
                text = re.sub(r'<!--.*?-->', f'<!-- outfit {index} on the {who}: the shirt recoloured -->', text, 1)
                stem = part.replace("_shirt", "")
                write(f"{who}/outfit{index}_{stem}.svg", text)
                extra = {k: v for k, v in own.items() if k not in ("file", "pivot", "ppu", "size")}
                manifest_entry(f"{who}_outfit{index}_{stem}", f"{who}/outfit{index}_{stem}.svg", own["pivot"],
                               own["size"], **extra)


# ---- garments

def stripes_clip(x0, x1, ys, colour):
    return [f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="6" fill="{colour}"/>' for y in ys]


def garments():
    for index, (main, stripe) in GARMENT_LOOKS.items():
        # Folded: a neat square parcel with the collar on top.
        body = [f'<rect x="-30" y="-18" width="60" height="38" rx="8" fill="{main}"/>']
        if stripe != main:
            body += stripes_clip(-28, 28, [-6, 6], stripe)
        body += [
            f'<rect x="-30" y="-18" width="60" height="38" rx="8" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>',
            line("M-12 -18 Q0 -8 12 -18", OUTLINE, 3, "#FFFDF8"),
            line("M-30 14 L30 14", OUTLINE, 2.5),
        ]
        write(f"props/outfit{index}_folded.svg", svg(64, 44, -32, -22, f"garment {index}, folded; pivot = centre", body))
        manifest_entry(f"prop_outfit{index}_folded", f"props/outfit{index}_folded.svg", [0.5, 0.5], [64, 44])

        # Unfolded: the shirt held up by its shoulders.
        tee = "M-14 -30 Q0 -22 14 -30 L36 -20 L30 -2 L22 -6 L22 30 Q0 34 -22 30 L-22 -6 L-30 -2 L-36 -20 Z"
        body = [shape(tee, main)]
        if stripe != main:
            body += [line("M-21 0 L21 0", stripe, 6), line("M-21 12 L21 12", stripe, 6), line("M-21 24 L21 24", stripe, 5)]
            body += [shape(tee, "none")]
        body += [line("M-14 -30 Q0 -18 14 -30", OUTLINE, 3, "#FFFDF8")]
        write(f"props/outfit{index}_unfolded.svg", svg(80, 72, -40, -36, f"garment {index}, unfolded; pivot = centre", body))
        manifest_entry(f"prop_outfit{index}_unfolded", f"props/outfit{index}_unfolded.svg", [0.5, 0.5], [80, 72])

    # Crumpled: one soft heap, pale so the outfit's tint shows its colour.
    heap = "M-30 14 C-36 2 -26 -12 -14 -10 C-10 -20 8 -22 12 -12 C24 -16 36 -4 30 8 C36 16 26 22 14 20 C4 24 -8 24 -16 20 C-26 24 -34 20 -30 14 Z"
    body = [shape(heap, "#FFFDF8"), line("M-14 -10 Q-8 0 -12 8", OUTLINE, 2.5), line("M12 -12 Q6 -2 10 6", OUTLINE, 2.5),
            line("M-4 14 Q2 8 8 14", OUTLINE, 2.5)]
    write("props/outfit_crumpled.svg", svg(76, 52, -38, -26, "a worn garment, crumpled, tinted per outfit; pivot = centre", body))
    manifest_entry("prop_outfit_crumpled", "props/outfit_crumpled.svg", [0.5, 0.5], [76, 52])


# ---- pizza

def wedge(cx, cy, r, a0, a1):
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    return f"M{cx} {cy} L{p0[0]:.1f} {p0[1]:.1f} A{r} {r} 0 0 1 {p1[0]:.1f} {p1[1]:.1f} Z"


def slice_art(cx, cy, r, a0, a1):
    mid = math.radians((a0 + a1) / 2)
    out = [shape(wedge(cx, cy, r, a0, a1), "#FFD98A", 3)]
    # crust along the rim, two toppings
    p0 = (cx + (r - 4) * math.cos(math.radians(a0 + 4)), cy + (r - 4) * math.sin(math.radians(a0 + 4)))
    p1 = (cx + (r - 4) * math.cos(math.radians(a1 - 4)), cy + (r - 4) * math.sin(math.radians(a1 - 4)))
    out.append(line(f"M{p0[0]:.1f} {p0[1]:.1f} A{r - 4} {r - 4} 0 0 1 {p1[0]:.1f} {p1[1]:.1f}", "#E2B27F", 6))
    for k, d in ((0.45, 6), (0.72, 5)):
        x = cx + r * k * math.cos(mid + (0.15 if d == 6 else -0.2))
        y = cy + r * k * math.sin(mid + (0.15 if d == 6 else -0.2))
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{d}" fill="#F4877A" stroke="{OUTLINE}" stroke-width="2"/>')
    return out


def pizza():
    # The open box: a tray seen from the front-top, the lid standing behind. Pivot = tray centre.
    for left in range(1, 7):
        body = [shape("M-56 -40 L56 -40 L52 -8 L-52 -8 Z", "#E2B27F"),  # lid
                line("M-30 -26 Q0 -34 30 -26", "#B98455", 3),
                shape("M-60 -8 L60 -8 L56 30 L-56 30 Z", "#F0C99A"),  # tray
                f'<ellipse cx="0" cy="11" rx="46" ry="17" fill="#E8BD8C"/>']
        for i in range(left):
            a0 = -90 + 60 * i
            body += slice_art(0, 11, 44, a0, a0 + 60)
        # squash the round pizza to lie in the tray
        body = body[:4] + [f'<g transform="translate(0 11) scale(1 0.4) translate(0 -11)">'] + body[4:] + ['</g>']
        write(f"props/pizzabox_open_{left}.svg", svg(124, 76, -62, -44, f"open pizza box, {left} slices left; pivot = tray centre", body))
        manifest_entry(f"prop_pizzabox_open_{left}", f"props/pizzabox_open_{left}.svg", [0.5, 0.4211], [124, 76])
    body = slice_art(-14, -22, 50, 60, 120)
    write("props/pizza_slice.svg", svg(64, 60, -46, -28, "a slice of pizza; pivot = centre", body))
    manifest_entry("prop_pizza_slice", "props/pizza_slice.svg", [0.5, 0.5333], [64, 60])


# ---- shelf units

def shelf_unit(name, comment, width, height, shelves, wood, back, trim):
    w2 = width // 2
    body = [shape(f"M{-w2} {-height} L{w2} {-height} L{w2} 0 L{-w2} 0 Z", wood, 5),
            f'<rect x="{-w2 + 10}" y="{-height + 10}" width="{width - 20}" height="{height - 20}" rx="4" fill="{back}"/>']
    for y in shelves:
        body.append(shape(f"M{-w2 + 6} {-y} L{w2 - 6} {-y} L{w2 - 6} {-y + 10} L{-w2 + 6} {-y + 10} Z", trim, 3))
    body.append(shape(f"M{-w2 - 8} {-height - 10} L{w2 + 8} {-height - 10} L{w2 + 8} {-height + 2} L{-w2 - 8} {-height + 2} Z", trim, 5))
    for x in (-w2 + 14, w2 - 14):
        body.append(f'<circle cx="{x}" cy="-6" r="4" fill="{OUTLINE}"/>')
    write(f"room/{name}.svg", svg(width + 24, height + 16, -w2 - 12, -height - 14, comment + "; pivot = bottom centre", body))
    manifest_entry(f"room_{name}", f"room/{name}.svg", [0.5, 2 / (height + 16)], [width + 24, height + 16])


outfits_on_characters()
garments()
pizza()
# Shelf heights (px above the floor line) where props stand.
shelf_unit("wardrobe", "the dressing-up wardrobe, open, three shelves", 260, 230, [70, 140], "#E2B27F", "#F7E6F0", "#C9B8E8")
shelf_unit("dressing_shelf", "the dressing-up corner's shelf for hats, glasses and beards", 190, 170, [60, 115], "#E2B27F", "#FDEBDC", "#F49CA8")
shelf_unit("pantry", "the kitchen's open pantry shelf, two shelves", 240, 170, [65, 120], "#E2B27F", "#EAF6F0", "#9ADBC5")
json.dump(entries, sys.stdout, indent=None, separators=(", ", ": "))
print()
