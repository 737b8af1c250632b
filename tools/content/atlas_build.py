#!/usr/bin/env python3
"""Builds one sprite atlas from the SVG art: a single PNG and its frame table.

    atlas_build.py SRC.json OUT.png OUT_TABLE.json --art-dir assets/art

SRC (format in assets/atlases/README.md) lists frames, each drawn from one SVG of the
art folder with an optional scale, turn, shift and opacity. The frames are laid out in
a grid of equal cells with a transparent gutter (so neighbours never bleed into each
other when the texture is filtered), composed into one SVG and rasterised with
rsvg-convert. The table gives each frame's rectangle in pixels from the left and
bottom edges of the image. Errors name the atlas (and frame) and exit with status 1;
outputs are written to temporary files and moved into place only on success.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
FRAME_KEYS = {"name", "art", "scale", "rotate", "offset", "opacity"}
ATLAS_KEYS = {"cell", "gutter", "columns", "frames"}
MAX_SIDE = 4096


class AtlasError(Exception):
    pass


def number_pair(value, what):
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return float(value), float(value)
    if (isinstance(value, list) and len(value) == 2
            and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
        return float(value[0]), float(value[1])
    raise AtlasError(f"{what} must be a number or a pair of numbers")


def whole(value, what, lo, hi):
    if not isinstance(value, int) or isinstance(value, bool) or not lo <= value <= hi:
        raise AtlasError(f"{what} must be a whole number from {lo} to {hi}")
    return value


def find_art(art_dir):
    """Every <name>.svg under the art folder, by name."""
    found = {}
    for root, _, files in os.walk(art_dir):
        for f in files:
            if f.endswith(".svg"):
                found[f[:-4]] = os.path.join(root, f)
    return found


def read_spec(src, art):
    try:
        with open(src, encoding="utf-8") as f:
            spec = json.load(f)
    except (OSError, ValueError) as e:
        raise AtlasError(f"not valid JSON ({e})")
    if not isinstance(spec, dict):
        raise AtlasError("expected an object with \"cell\" and \"frames\"")
    for key in spec:
        if key not in ATLAS_KEYS:
            raise AtlasError(f"unknown key \"{key}\" (allowed: {', '.join(sorted(ATLAS_KEYS))})")
    if "cell" not in spec or "frames" not in spec:
        raise AtlasError("needs \"cell\" ([width, height] in pixels) and \"frames\"")
    cw, ch = number_pair(spec["cell"], "\"cell\"")
    if cw != int(cw) or ch != int(ch) or not (1 <= cw <= 1024 and 1 <= ch <= 1024):
        raise AtlasError("\"cell\" must be whole pixels from 1 to 1024")
    gutter = whole(spec.get("gutter", 4), "\"gutter\"", 0, 64)
    frames = spec["frames"]
    if not isinstance(frames, list) or not frames:
        raise AtlasError("\"frames\" must be a non-empty list")
    columns = whole(spec.get("columns", math.ceil(math.sqrt(len(frames)))), "\"columns\"", 1, 256)
    seen = set()
    out = []
    for i, fr in enumerate(frames):
        where = f"frame {i}"
        if not isinstance(fr, dict):
            raise AtlasError(f"{where}: expected an object")
        name = fr.get("name")
        if not isinstance(name, str) or not name:
            raise AtlasError(f"{where}: needs a \"name\"")
        where = f"frame \"{name}\""
        if name in seen:
            raise AtlasError(f"{where} is listed twice")
        seen.add(name)
        for key in fr:
            if key not in FRAME_KEYS:
                raise AtlasError(f"{where}: unknown key \"{key}\" (allowed: {', '.join(sorted(FRAME_KEYS))})")
        if fr.get("art") not in art:
            raise AtlasError(f"{where}: no SVG named \"{fr.get('art')}\" under the art folder")
        opacity = fr.get("opacity", 1)
        if not isinstance(opacity, (int, float)) or not 0 <= opacity <= 1:
            raise AtlasError(f"{where}: \"opacity\" must be from 0 to 1")
        rotate = fr.get("rotate", 0)
        if not isinstance(rotate, (int, float)) or isinstance(rotate, bool):
            raise AtlasError(f"{where}: \"rotate\" must be a number of degrees")
        out.append({
            "name": name, "file": art[fr["art"]],
            "scale": number_pair(fr.get("scale", 1), f"{where}: \"scale\""),
            "offset": number_pair(fr.get("offset", 0), f"{where}: \"offset\""),
            "rotate": float(rotate), "opacity": float(opacity),
        })
    return int(cw), int(ch), gutter, columns, out


def frame_svg(path, index, cw, ch):
    """The frame's drawing as a nested <svg> of the cell's size, its ids made unique to the frame."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise AtlasError(f"{path}: {e}")
    prefix = f"f{index}_"
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise AtlasError(f"{path}: not valid SVG ({e})")
    if "viewBox" not in root.attrib:
        w = re.sub(r"[a-z]+$", "", root.attrib.get("width", str(cw)))
        h = re.sub(r"[a-z]+$", "", root.attrib.get("height", str(ch)))
        root.set("viewBox", f"0 0 {w} {h}")
    root.set("width", str(cw))
    root.set("height", str(ch))
    for key in ("x", "y"):
        root.attrib.pop(key, None)
    return root


def build(src, out_png, out_table, art_dir):
    name = os.path.splitext(os.path.basename(src))[0]
    cw, ch, gutter, columns, frames = read_spec(src, find_art(art_dir))
    rows = math.ceil(len(frames) / columns)
    width = columns * (cw + 2 * gutter)
    height = rows * (ch + 2 * gutter)
    if width > MAX_SIDE or height > MAX_SIDE:
        raise AtlasError(f"the atlas would be {width}x{height} pixels (at most {MAX_SIDE} a side): "
                         "use smaller cells or fewer frames")
    ET.register_namespace("", SVG_NS)
    ET.register_namespace("xlink", XLINK_NS)
    atlas = ET.Element(f"{{{SVG_NS}}}svg", {"width": str(width), "height": str(height),
                                             "viewBox": f"0 0 {width} {height}"})
    table = {}
    for i, fr in enumerate(frames):
        col, row = i % columns, i // columns
        left = col * (cw + 2 * gutter) + gutter
        top = row * (ch + 2 * gutter) + gutter
        sx, sy = fr["scale"]
        ox, oy = fr["offset"]
        # Drawn about the cell's centre; the cell clips what a turn or a scale pushes outside it.
        clip_id = f"cell{i}"
        clip = ET.SubElement(atlas, f"{{{SVG_NS}}}clipPath", {"id": clip_id})
        ET.SubElement(clip, f"{{{SVG_NS}}}rect", {"x": str(left), "y": str(top), "width": str(cw), "height": str(ch)})
        cell = ET.SubElement(atlas, f"{{{SVG_NS}}}g", {"clip-path": f"url(#{clip_id})"})
        group = ET.SubElement(cell, f"{{{SVG_NS}}}g", {
            "transform": (f"translate({left + cw / 2 + ox} {top + ch / 2 - oy}) rotate({-fr['rotate']}) "
                          f"scale({sx} {sy}) translate({-cw / 2} {-ch / 2})"),
            "opacity": str(fr["opacity"])})
        group.append(frame_svg(fr["file"], i, cw, ch))
        table[fr["name"]] = [left, height - top - ch, cw, ch]
    with tempfile.TemporaryDirectory(prefix="street-atlas-") as work:
        svg_path = os.path.join(work, "atlas.svg")
        ET.ElementTree(atlas).write(svg_path, encoding="utf-8", xml_declaration=True)
        png_tmp = os.path.join(work, "atlas.png")
        done = subprocess.run(["rsvg-convert", "--format=png", f"--width={width}", f"--height={height}",
                               "--output", png_tmp, svg_path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise AtlasError(f"rsvg-convert failed: {done.stderr.strip()}")
        table_tmp = os.path.join(work, "table.json")
        with open(table_tmp, "w", encoding="utf-8") as f:
            json.dump({"texture": name, "width": width, "height": height, "frames": table}, f, indent=1, sort_keys=True)
            f.write("\n")
        for tmp, out in ((png_tmp, out_png), (table_tmp, out_table)):
            os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
            os.replace(tmp, out)


def main():
    parser = argparse.ArgumentParser(description="Build one sprite atlas.")
    parser.add_argument("source")
    parser.add_argument("png")
    parser.add_argument("table")
    parser.add_argument("--art-dir", required=True)
    args = parser.parse_args()
    try:
        build(args.source, args.png, args.table, args.art_dir)
    except AtlasError as e:
        print(f"content: error: {args.source}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
