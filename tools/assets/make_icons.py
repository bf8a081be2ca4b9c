#!/usr/bin/env python3
"""Regenerates the interface icons and the window icon under assets/.

The eleven interface icons (256 x 256) are outline icons of the Tabler set, fetched with
npm, restyled here: a light stroke over a soft dark halo, so they read on the bright
desert floor as well as on the darkened menu. The button prompts (100 x 100) and the
window icon (128 x 128) are our own drawings in tools/assets/icons/ and
tools/assets/window_icon.svg. Everything is rendered with rsvg-convert to 8-bit RGBA
PNG with straight alpha; the game premultiplies when it builds the atlas.

The framebuffer is sRGB and the atlas is sampled as linear, so a colour written here
shows as its sRGB encoding: colours below are given as they should look and linearised
before they are written.

usage: make_icons.py [--sheet contact_sheet.png]
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOLS = ROOT / "tools" / "assets"
OUT = ROOT / "assets"
TABLER = "@tabler/icons@3.57.0"

# Icon file name -> Tabler outline icon, in the order of the game's icon table.
GENERIC = [
    ("00_undo", "arrow-back-up"),
    ("01_restart", "refresh"),
    ("02_settings", "settings"),
    ("03_sound", "volume"),
    ("04_sound_off", "volume-off"),
    ("05_exit", "door-exit"),
    ("06_trashcan", "trash"),
    ("07_credits", "info-circle"),
    ("08_next", "arrow-forward-up"),
    ("09_quit", "power"),
    ("10_keyboard", "keyboard"),
]
PROMPTS = [
    "11_dpad_neutral", "12_dpad_down", "13_down_key_neutral", "14_down_key_pressed",
    "15_tab", "16_right_bumper", "17_xbox_b", "18_xbox_y", "19_xbox_back",
]

SVG_NS = "http://www.w3.org/2000/svg"
STROKE = "#fbf7ee"

STYLED = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="-1 -1 26 26">
  <defs>
    <filter id="halo" x="-20%" y="-20%" width="140%" height="140%">
      <feGaussianBlur stdDeviation="0.6"/>
    </filter>
  </defs>
  <g fill="none" stroke="#000" color="#000" stroke-opacity="0.8" stroke-width="4.4"
     stroke-linecap="round" stroke-linejoin="round" filter="url(#halo)">{body}</g>
  <g fill="none" stroke="{stroke}" color="{stroke}" stroke-width="2.2"
     stroke-linecap="round" stroke-linejoin="round">{body}</g>
</svg>
"""


def fetch_tabler(work: pathlib.Path) -> pathlib.Path:
    subprocess.run(["npm", "pack", "--silent", TABLER, "--pack-destination", str(work)],
                   check=True, stdout=subprocess.DEVNULL)
    tarball = next(work.glob("tabler-icons-*.tgz"))
    subprocess.run(["tar", "-xzf", str(tarball), "-C", str(work), "package/LICENSE",
                    "package/icons/outline"], check=True)
    return work / "package"


def icon_body(svg: pathlib.Path) -> str:
    ET.register_namespace("", SVG_NS)
    tree = ET.parse(svg)
    parts = []
    for child in tree.getroot():
        # Tabler's first path is an invisible 24 x 24 bounding box.
        if child.get("stroke") == "none":
            continue
        parts.append(ET.tostring(child, encoding="unicode").replace(f' xmlns="{SVG_NS}"', ""))
    return "".join(parts)


def render(svg: pathlib.Path, png: pathlib.Path, size: int) -> None:
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png), str(svg)],
                   check=True)
    with open(png, "rb") as f:
        header = f.read(26)
    # IHDR: bit depth at byte 24, colour type at byte 25 (6 = RGBA).
    if header[24] != 8 or header[25] != 6:
        sys.exit(f"{png}: not 8-bit RGBA (depth {header[24]}, colour type {header[25]})")


def contact_sheet(pngs: list[pathlib.Path], sheet: pathlib.Path) -> None:
    # Each icon on a dark and on a light tile, at full size and at 32 pixels.
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for bg in ("#20242c", "#d9c48f"):
            tiles = []
            for i, png in enumerate(pngs):
                tile = pathlib.Path(tmp) / f"{bg[1:]}_{i}.png"
                subprocess.run(["convert", "-size", "300x300", f"xc:{bg}", "(", str(png),
                                "-resize", "256x256", ")", "-gravity", "center", "-composite",
                                "(", str(png), "-resize", "32x32", ")", "-gravity", "southeast",
                                "-composite", str(tile)], check=True)
                tiles.append(str(tile))
            row = pathlib.Path(tmp) / f"row_{bg[1:]}.png"
            subprocess.run(["montage", *tiles, "-tile", "10x", "-geometry", "+2+2",
                            "-background", "#000", str(row)], check=True)
            rows.append(str(row))
        subprocess.run(["convert", *rows, "-append", str(sheet)], check=True)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet PNG")
    args = parser.parse_args()

    icons = OUT / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    (OUT / "images").mkdir(parents=True, exist_ok=True)
    pngs = []
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        tabler = fetch_tabler(work)
        shutil.copyfile(tabler / "LICENSE", icons / "LICENSE-tabler.txt")
        for name, source in GENERIC:
            svg = work / f"{name}.svg"
            body = icon_body(tabler / "icons" / "outline" / f"{source}.svg")
            svg.write_text(STYLED.format(body=body, stroke=STROKE))
            render(svg, icons / f"{name}.png", 256)
            pngs.append(icons / f"{name}.png")
    for name in PROMPTS:
        render(TOOLS / "icons" / f"{name}.svg", icons / f"{name}.png", 100)
        pngs.append(icons / f"{name}.png")
    render(TOOLS / "window_icon.svg", OUT / "images" / "window_icon.png", 128)
    pngs.append(OUT / "images" / "window_icon.png")
    if args.sheet:
        contact_sheet(pngs, args.sheet)


if __name__ == "__main__":
    main()
