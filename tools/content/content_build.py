#!/usr/bin/env python3
"""Builds one piece of game content from its authored text source.

    content_build.py texture SRC.svg OUT.png [--slice-out SLICE.json]
    content_build.py manifest BASE.json OUT.json [SLICE.json ...]
    content_build.py sound   SRC.sox OUT.ogg
    content_build.py music   SRC.abc OUT.ogg [--soundfont SF2]

Every step writes to a temporary file first and moves it into place only when it
succeeded, so a failed build never leaves a half-written output that looks current.
Errors name the source file (and line for sound recipes) and exit with status 1.
"""

import argparse
import json
import math
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SOUND_RATE = 44100
SOUND_PEAK_DB = -2.0       # effects: under -1 dBFS with room for the encoder's overshoot
SOUND_EDGE_FADE = 0.003    # seconds of fade at both ends of every effect (no clicks)
SOUND_MAX_SECONDS = 1.0
MUSIC_RMS_DB = -24.0       # music loudness: about 6 dB under the effects' average level
MUSIC_PEAK_CEILING_DB = -4.0
MUSIC_TAIL_SECONDS = 4.0   # rendered after the last bar and folded back onto the start
FLOAT = ["-e", "floating-point", "-b", "32"]  # intermediates never clip
DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


class ContentError(Exception):
    pass


def run(cmd, what, no_clipping=False):
    """Runs a tool; a failure becomes a ContentError carrying the tool's own message.

    With no_clipping, a sox warning about clipped samples is a failure too: the
    recipe must turn that layer down rather than ship a distorted sound."""
    try:
        done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    except FileNotFoundError:
        raise ContentError(f"{what}: program '{cmd[0]}' is not installed (see scripts/install-deps)")
    if done.returncode != 0:
        detail = (done.stderr or done.stdout).strip().splitlines()
        raise ContentError(f"{what}: {cmd[0]} failed: {' / '.join(detail[-4:])}")
    if no_clipping and "clipped" in done.stderr:
        warning = next(line for line in done.stderr.splitlines() if "clipped" in line)
        raise ContentError(f"{what}: too loud, samples clip ({warning.strip()}); lower this step's level")
    return done.stdout + done.stderr


def publish(tmp_path, out_path):
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    os.replace(tmp_path, out_path)


def sox_stat(path):
    """Peak amplitude (0..1), length in seconds and RMS amplitude as sox measures them."""
    text = run(["sox", path, "-n", "stat"], path)
    values = {}
    for line in text.splitlines():
        key, sep, value = line.partition(":")
        if sep:
            values[key.strip()] = value.strip()
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    return peak, float(values["Length (seconds)"]), float(values["RMS     amplitude"])


# ---------------------------------------------------------------- textures

SLICE_TOLERANCE = 2     # levels per channel a stretched column or row may differ from the kept one
SLICE_MIDDLE = 4        # texels of the uniform middle kept between the borders (the engine uses the same)


def read_sidecar(sidecar):
    """The sidecar's render size (width and/or height) and optional nine-slice borders."""
    try:
        with open(sidecar, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise ContentError(f"{sidecar}: not valid JSON ({e})")
    if not isinstance(data, dict):
        raise ContentError(f"{sidecar}: expected an object with \"width\", \"height\" and/or \"slice\"")
    for key, value in data.items():
        if key in ("width", "height"):
            if not isinstance(value, int) or isinstance(value, bool) or not 1 <= value <= 8192:
                raise ContentError(f"{sidecar}: \"{key}\" must be a whole number of pixels from 1 to 8192")
        elif key == "slice":
            if (not isinstance(value, list) or len(value) != 4
                    or any(not isinstance(v, int) or isinstance(v, bool) or v < 0 for v in value)):
                raise ContentError(f"{sidecar}: \"slice\" must be [left, top, right, bottom], whole pixels from 0")
        else:
            raise ContentError(f"{sidecar}: unknown key \"{key}\" (only \"width\", \"height\" and \"slice\")")
    return data


def read_png(path, what):
    """Width, height and rows (bytes, RGBA8, top row first) of a non-interlaced 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ContentError(f"{what}: the rendered picture is not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ContentError(f"{what}: the rendered PNG has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ContentError(f"{what}: the rendered PNG is not 8-bit RGB(A) without interlacing")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ContentError(f"{what}: the rendered PNG has an unknown row filter {kind}")
        prev = line
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(bytes(line))
    return width, height, rows


def write_png(path, width, height, rows):
    """An 8-bit RGBA PNG; the same pixels always give the same bytes."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def first_difference(a, b):
    """Index of the first channel where two equal-length pixel runs differ by more than the tolerance."""
    if a == b:
        return -1
    return next((i for i, (p, q) in enumerate(zip(a, b)) if abs(p - q) > SLICE_TOLERANCE), -1)


def slice_picture(src, width, height, rows, borders):
    """The compact picture of a nine-slice: its corners and edges whole, and SLICE_MIDDLE texels (or fewer) of
    the middle, which must be uniform: every column between the left and right borders the same, and every row
    between the top and bottom borders the same. Borders that add up to the whole width (or height) keep that
    side whole: the picture then stretches along the other side only."""
    left, top, right, bottom = borders
    if left + right > width or top + bottom > height:
        raise ContentError(f"{src}: \"slice\" {borders} is larger than the {width}x{height} picture")
    if left + right == width and top + bottom == height:
        raise ContentError(f"{src}: \"slice\" {borders} leaves no middle to stretch in the {width}x{height} picture")
    # The kept column and row: the middle of the stretched part.
    keep_x = left + (width - left - right) // 2
    keep_y = top + (height - top - bottom) // 2
    for y, row in enumerate(rows if left + right < width else []):
        kept = row[keep_x * 4:keep_x * 4 + 4]
        if row[left * 4:(width - right) * 4] == kept * (width - left - right):
            continue
        for x in range(left, width - right):
            if first_difference(row[x * 4:x * 4 + 4], kept) >= 0:
                raise ContentError(f"{src}: \"slice\" middle is not uniform: column {x} differs from column "
                                   f"{keep_x} at row {y}")
    for y in range(top, height - bottom):
        at = first_difference(rows[y], rows[keep_y])
        if at >= 0:
            raise ContentError(f"{src}: \"slice\" middle is not uniform: row {y} differs from row {keep_y} "
                               f"at column {at // 4}")
    mid_x = min(SLICE_MIDDLE, width - left - right)
    mid_y = min(SLICE_MIDDLE, height - top - bottom)
    columns = list(range(left)) + [keep_x] * mid_x + list(range(width - right, width))
    lines = list(range(top)) + [keep_y] * mid_y + list(range(height - bottom, height))
    compact = [b"".join(rows[y][x * 4:x * 4 + 4] for x in columns) for y in lines]
    return len(columns), len(lines), compact


def build_texture(src, out, work, slice_out=None):
    cmd = ["rsvg-convert", "--format=png"]
    sidecar = src + ".json"
    settings = read_sidecar(sidecar) if os.path.exists(sidecar) else {}
    if "width" in settings:
        cmd.append(f"--width={settings['width']}")
    if "height" in settings:
        cmd.append(f"--height={settings['height']}")
    if "width" in settings and "height" in settings:
        cmd.append("--keep-aspect-ratio")
    if ("slice" in settings) != (slice_out is not None):
        raise ContentError(f"{sidecar}: \"slice\" changed since the build was configured; configure again")
    tmp = os.path.join(work, "out.png")
    run(cmd + ["--output", tmp, src], src)
    if slice_out is None:
        publish(tmp, out)
        return
    width, height, rows = read_png(tmp, src)
    compact_w, compact_h, compact = slice_picture(src, width, height, rows, settings["slice"])
    compact_png = os.path.join(work, "compact.png")
    write_png(compact_png, compact_w, compact_h, compact)
    table = os.path.join(work, "slice.json")
    with open(table, "w", encoding="utf-8") as f:
        json.dump({"width": width, "height": height, "slice": settings["slice"]}, f)
        f.write("\n")
    publish(compact_png, out)
    publish(table, slice_out)


def build_manifest(base, out, slice_tables):
    """The content manifest: the configured one plus, under "slices", each nine-slice picture's whole size and
    borders, so the game knows how large the picture is without its whole PNG."""
    try:
        with open(base, encoding="utf-8") as f:
            manifest = json.load(f)
        slices = {}
        for table in sorted(slice_tables):
            with open(table, encoding="utf-8") as f:
                slices[os.path.basename(table)[:-len(".json")]] = json.load(f)
    except (OSError, ValueError) as e:
        raise ContentError(f"manifest: {e}")
    manifest["slices"] = dict(sorted(slices.items()))
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2, ensure_ascii=False)
        f.write("\n")
    publish(tmp, out)


# ---------------------------------------------------------------- sound recipes

def parse_recipe(src):
    """Reads a recipe: 'layer [at SECONDS] ARGS…', 'master ARGS…', 'peak DB'; '#' starts a comment."""
    layers, master, peak = [], [], SOUND_PEAK_DB
    try:
        with open(src, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise ContentError(f"{src}: cannot read ({e.strerror})")
    for number, line in enumerate(lines, 1):
        where = f"{src}:{number}"
        try:
            words = shlex.split(line, comments=True)
        except ValueError as e:
            raise ContentError(f"{where}: {e}")
        if not words:
            continue
        keyword, args = words[0], words[1:]
        if keyword == "layer":
            offset = 0.0
            if len(args) >= 2 and args[0] == "at":
                try:
                    offset = float(args[1])
                except ValueError:
                    raise ContentError(f"{where}: 'at' needs a time in seconds, not '{args[1]}'")
                if not 0.0 <= offset < SOUND_MAX_SECONDS:
                    raise ContentError(f"{where}: 'at {args[1]}' is outside 0..{SOUND_MAX_SECONDS} s")
                args = args[2:]
            if not args:
                raise ContentError(f"{where}: a layer needs sox synth/effect arguments")
            layers.append((where, offset, args))
        elif keyword == "master":
            if not args:
                raise ContentError(f"{where}: 'master' needs sox effect arguments")
            master.append((where, args))
        elif keyword == "peak":
            try:
                peak = float(args[0]) if len(args) == 1 else float("nan")
            except ValueError:
                peak = float("nan")
            if not -30.0 <= peak <= SOUND_PEAK_DB:
                raise ContentError(f"{where}: 'peak' needs one level in dB from -30 to {SOUND_PEAK_DB}")
        else:
            raise ContentError(f"{where}: unknown keyword '{keyword}' (layer, master, peak)")
    if not layers:
        raise ContentError(f"{src}: the recipe has no 'layer' line")
    return layers, master, peak


def build_sound(src, out, work):
    layers, master, peak_db = parse_recipe(src)
    parts = []
    for index, (where, offset, args) in enumerate(layers):
        part = os.path.join(work, f"layer{index}.wav")
        cmd = ["sox", "-n", "-r", str(SOUND_RATE), "-c", "1"] + FLOAT + [part] + args
        if offset > 0:
            cmd += ["pad", f"{offset:.4f}"]
        run(cmd, where, no_clipping=True)
        parts.append(part)
    mixed = os.path.join(work, "mixed.wav")
    if len(parts) == 1:
        shutil.copyfile(parts[0], mixed)
    else:
        # Each layer at 1/N so the sum cannot clip; the final step normalises the level.
        cmd = ["sox", "-m"]
        for part in parts:
            cmd += ["-v", f"{1.0 / len(parts):.6f}", part]
        run(cmd + FLOAT + [mixed], src, no_clipping=True)
    shaped = mixed
    for index, (where, args) in enumerate(master):
        step = os.path.join(work, f"master{index}.wav")
        run(["sox", shaped] + FLOAT + [step] + args, where, no_clipping=True)
        shaped = step
    final = os.path.join(work, "final.wav")
    run(["sox", shaped, "-b", "16", final, "fade", "h", str(SOUND_EDGE_FADE), "-0",
         str(SOUND_EDGE_FADE), "gain", "-n", f"{peak_db}"], src)
    peak, length, _ = sox_stat(final)
    if peak < 1e-3:
        raise ContentError(f"{src}: the recipe makes silence")
    if length > SOUND_MAX_SECONDS:
        raise ContentError(f"{src}: the effect lasts {length:.2f} s, longer than {SOUND_MAX_SECONDS} s")
    encoded = os.path.join(work, "out.ogg")
    run(["oggenc", "-Q", "-q", "6", "-o", encoded, final], src)
    publish(encoded, out)


# ---------------------------------------------------------------- music

def read_varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def write_varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def midi_length(data, where):
    """Ticks per quarter, the end tick of the longest track and the tempo map of a format 0/1 file."""
    if data[:4] != b"MThd":
        raise ContentError(f"{where}: abc2midi wrote no MIDI file")
    _, _, tracks, division = struct.unpack(">IHHH", data[4:14])
    if division & 0x8000:
        raise ContentError(f"{where}: SMPTE time division is not supported")
    pos, end_tick, tempos = 14, 0, []
    for _ in range(tracks):
        if data[pos:pos + 4] != b"MTrk":
            raise ContentError(f"{where}: malformed MIDI track")
        size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        stop, tick, status = pos + size, 0, 0
        while pos < stop:
            delta, pos = read_varlen(data, pos)
            tick += delta
            if data[pos] & 0x80:
                status = data[pos]
                pos += 1
            if status == 0xFF:
                kind = data[pos]
                length, pos = read_varlen(data, pos + 1)
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(data[pos:pos + 3], "big")))
                pos += length
            elif status in (0xF0, 0xF7):
                length, pos = read_varlen(data, pos)
                pos += length
            else:
                pos += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        end_tick = max(end_tick, tick)
        pos = stop
    return division, end_tick, sorted(tempos)


def ticks_to_seconds(tick, division, tempos):
    seconds, last_tick, tempo = 0.0, 0, 500000
    for at, value in tempos:
        if at >= tick:
            break
        seconds += (at - last_tick) * tempo / division / 1e6
        last_tick, tempo = at, value
    return seconds + (tick - last_tick) * tempo / division / 1e6, tempo


def build_music(src, out, work, soundfont):
    if not os.path.exists(soundfont):
        raise ContentError(f"{src}: the soundfont {soundfont} is missing (package fluid-soundfont-gm)")
    midi = os.path.join(work, "tune.mid")
    log = run(["abc2midi", src, "1", "-silent", "-o", midi], src)
    problems = [line for line in log.splitlines() if line.lower().startswith("error")]
    if problems or not os.path.exists(midi):
        raise ContentError(f"{src}: abc2midi: {' / '.join(problems[:4]) or 'no tune X:1 found'}")
    with open(midi, "rb") as f:
        data = f.read()
    division, end_tick, tempos = midi_length(data, src)
    # abc2midi ends its tracks a few ticks after the last bar line; the loop is whole beats.
    end_tick = round(end_tick / division) * division
    loop_seconds, last_tempo = ticks_to_seconds(end_tick, division, tempos)
    if not 20.0 <= loop_seconds <= 180.0:
        raise ContentError(f"{src}: the tune lasts {loop_seconds:.1f} s; a looping tune needs 20-180 s")
    # An extra empty track that ends after the tail keeps the synthesiser rendering
    # the last notes' release and reverb instead of cutting them at the final bar.
    tail_ticks = int(MUSIC_TAIL_SECONDS * 1e6 / last_tempo * division)
    extra = write_varlen(end_tick + tail_ticks) + b"\xff\x2f\x00"
    header = bytearray(data[:14])
    header[10:12] = struct.pack(">H", struct.unpack(">H", data[10:12])[0] + 1)
    if struct.unpack(">H", data[8:10])[0] == 0:
        header[8:10] = struct.pack(">H", 1)
    with open(midi, "wb") as f:
        f.write(bytes(header) + data[14:] + b"MTrk" + struct.pack(">I", len(extra)) + extra)
    rendered = os.path.join(work, "rendered.wav")
    run(["fluidsynth", "-n", "-i", "-q", "-g", "0.5", "-r", str(SOUND_RATE),
         "-o", "audio.file.format=float", "-F", rendered, soundfont, midi], src)
    # Seamless loop: cut at the exact loop length and add what sounds after it back onto
    # the start, so the loop point carries the ringing notes instead of a click or gap.
    loop_samples = round(loop_seconds * SOUND_RATE)
    body = os.path.join(work, "body.wav")
    tail = os.path.join(work, "tail.wav")
    run(["sox", rendered] + FLOAT + [body, "trim", "0", f"{loop_samples}s"], src)
    run(["sox", rendered] + FLOAT + [tail, "trim", f"{loop_samples}s", "fade", "t", "0", "-0", "1.5"], src)
    looped = os.path.join(work, "looped.wav")
    run(["sox", "-m", "-v", "0.5", body, "-v", "0.5", tail] + FLOAT + [looped], src)
    # Level by loudness, not by peak, so every tune sits equally far under the effects;
    # the ceiling keeps percussive tunes from peaking high.
    peak, _, rms = sox_stat(looped)
    if peak < 1e-3 or rms < 1e-5:
        raise ContentError(f"{src}: the tune renders as silence")
    gain = min(MUSIC_RMS_DB - 20 * math.log10(rms), MUSIC_PEAK_CEILING_DB - 20 * math.log10(peak))
    final = os.path.join(work, "final.wav")
    run(["sox", looped, "-b", "16", final, "trim", "0", f"{loop_samples}s", "gain", f"{gain:.2f}"], src)
    encoded = os.path.join(work, "out.ogg")
    run(["oggenc", "-Q", "-q", "4", "-o", encoded, final], src)
    publish(encoded, out)


def main():
    parser = argparse.ArgumentParser(description="Build one content file.")
    parser.add_argument("kind", choices=["texture", "sound", "music", "manifest"])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("inputs", nargs="*", help="manifest: the nine-slice tables")
    parser.add_argument("--soundfont", default=DEFAULT_SOUNDFONT)
    parser.add_argument("--slice-out", help="texture: the picture is a nine-slice; its table goes here")
    args = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory(prefix="street-content-") as work:
            if args.kind == "texture":
                build_texture(args.source, args.output, work, args.slice_out)
            elif args.kind == "sound":
                build_sound(args.source, args.output, work)
            elif args.kind == "manifest":
                build_manifest(args.source, args.output, args.inputs)
            else:
                build_music(args.source, args.output, work, args.soundfont)
    except ContentError as e:
        print(f"content: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
