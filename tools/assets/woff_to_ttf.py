#!/usr/bin/env python3
"""Unpacks WOFF 1.0 subsets of one face into a single TrueType file.

WOFF keeps the sfnt tables as they are, each one zlib-compressed unless that would not
make it smaller, so unpacking is: inflate every table, lay the tables out again 4-byte
aligned behind a fresh sfnt header and directory, and fix the head table's whole-file
checksum, which depends on that layout.

Web-font packages split a face into subsets by script. Every further subset given is
merged into the first: its glyphs are appended (composite glyphs renumbered), its
characters added to the character map where the first subset has none, and the size
tables widened. Kerning and substitutions stay those of the first subset, so pairs
that involve a glyph of a later subset are set without kerning. Glyph names are dropped
(post format 3); nothing draws with them.

usage: woff_to_ttf.py out.ttf first.woff [more.woff ...]
"""
import struct
import sys
import zlib


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def read_woff(woff: bytes) -> tuple[int, dict[bytes, bytes]]:
    """The sfnt flavour and the inflated tables of a WOFF file."""
    signature, flavor, length, num_tables = struct.unpack(">4sIIH", woff[:14])
    if signature != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    if length != len(woff):
        raise ValueError(f"WOFF header says {length} bytes, file has {len(woff)}")
    tables = {}
    for i in range(num_tables):
        tag, offset, comp_length, orig_length, _checksum = struct.unpack(
            ">4sIIII", woff[44 + 20 * i:64 + 20 * i])
        data = woff[offset:offset + comp_length]
        if comp_length < orig_length:
            data = zlib.decompress(data)
        if len(data) != orig_length:
            raise ValueError(f"table {tag!r}: {len(data)} bytes, expected {orig_length}")
        tables[tag] = data
    return flavor, tables


def write_sfnt(flavor: int, tables: dict[bytes, bytes]) -> bytes:
    num_tables = len(tables)
    entry_selector = max(num_tables.bit_length() - 1, 0)
    search_range = 16 << entry_selector
    header = struct.pack(">IHHHH", flavor, num_tables, search_range, entry_selector,
                         num_tables * 16 - search_range)
    directory = b""
    body = b""
    offset = 12 + 16 * num_tables
    head_offset = None
    for tag in sorted(tables):
        data = tables[tag]
        if tag == b"head":
            # checkSumAdjustment is zero while the table and file checksums are taken.
            data = data[:8] + b"\0\0\0\0" + data[12:]
            head_offset = offset
        directory += struct.pack(">4sIII", tag, checksum(data), offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    font = bytearray(header + directory + body)
    if head_offset is not None:
        adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
        font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def u16(data: bytes, at: int) -> int:
    return struct.unpack_from(">H", data, at)[0]


def i16(data: bytes, at: int) -> int:
    return struct.unpack_from(">h", data, at)[0]


def glyphs(t: dict[bytes, bytes]) -> list[bytes]:
    count = u16(t[b"maxp"], 4)
    if i16(t[b"head"], 50) == 0:
        loca = [2 * v for v in struct.unpack_from(f">{count + 1}H", t[b"loca"])]
    else:
        loca = list(struct.unpack_from(f">{count + 1}I", t[b"loca"]))
    return [t[b"glyf"][loca[i]:loca[i + 1]] for i in range(count)]


def renumber_components(glyph: bytes, shift: int) -> bytes:
    if len(glyph) < 10 or i16(glyph, 0) >= 0:
        return glyph
    out = bytearray(glyph)
    at = 10
    while True:
        flags = u16(out, at)
        struct.pack_into(">H", out, at + 2, u16(out, at + 2) + shift)
        at += 4 + (4 if flags & 0x0001 else 2)
        at += 8 if flags & 0x0080 else 4 if flags & 0x0040 else 2 if flags & 0x0008 else 0
        if not flags & 0x0020:
            return bytes(out)


def metrics(t: dict[bytes, bytes]) -> list[tuple[int, int]]:
    count = u16(t[b"maxp"], 4)
    full = u16(t[b"hhea"], 34)
    hmtx = t[b"hmtx"]
    out = [struct.unpack_from(">Hh", hmtx, 4 * i) for i in range(full)]
    out += [(out[-1][0], i16(hmtx, 4 * full + 2 * i)) for i in range(count - full)]
    return out


def character_map(t: dict[bytes, bytes]) -> dict[int, int]:
    cmap = t[b"cmap"]
    mapping = {}
    for i in range(u16(cmap, 2)):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        sub = cmap[offset:]
        if u16(sub, 0) == 4 and (platform, encoding) in ((3, 1), (0, 3)):
            segs = u16(sub, 6) // 2
            ends = struct.unpack_from(f">{segs}H", sub, 14)
            starts = struct.unpack_from(f">{segs}H", sub, 16 + 2 * segs)
            deltas = struct.unpack_from(f">{segs}H", sub, 16 + 4 * segs)
            ranges_at = 16 + 6 * segs
            for s in range(segs):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF:
                        continue
                    range_offset = u16(sub, ranges_at + 2 * s)
                    if range_offset == 0:
                        g = (c + deltas[s]) & 0xFFFF
                    else:
                        g = u16(sub, ranges_at + 2 * s + range_offset + 2 * (c - starts[s]))
                        g = (g + deltas[s]) & 0xFFFF if g else 0
                    if g:
                        mapping[c] = g
    if not mapping:
        raise ValueError("no Unicode BMP character map (format 4)")
    return mapping


def format4(mapping: dict[int, int]) -> bytes:
    segments = []  # (first char, last char, glyph of first char)
    for c in sorted(mapping):
        last = segments[-1] if segments else None
        if last and c == last[1] + 1 and mapping[c] == last[2] + c - last[0]:
            last[1] = c
        else:
            segments.append([c, c, mapping[c]])
    segments.append([0xFFFF, 0xFFFF, 0])
    count = len(segments)
    selector = count.bit_length() - 1
    search = 2 << selector
    ends = struct.pack(f">{count}H", *(s[1] for s in segments))
    starts = struct.pack(f">{count}H", *(s[0] for s in segments))
    deltas = struct.pack(f">{count}H", *(((s[2] - s[0]) & 0xFFFF) if s[2] else 1 for s in segments))
    ranges = b"\0\0" * count
    body = ends + b"\0\0" + starts + deltas + ranges
    return struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 2 * count, search, selector,
                       2 * count - search) + body


def merge(base: dict[bytes, bytes], extra: dict[bytes, bytes]) -> dict[bytes, bytes]:
    t = dict(base)
    shift = u16(base[b"maxp"], 4) - 1  # the extra subset's .notdef is dropped
    all_glyphs = glyphs(base) + [renumber_components(g, shift) for g in glyphs(extra)[1:]]
    all_metrics = metrics(base) + metrics(extra)[1:]
    chars = {c: g + shift for c, g in character_map(extra).items()}
    chars.update(character_map(base))

    glyf = b""
    loca = [0]
    for g in all_glyphs:
        glyf += g + b"\0" * (-len(g) % 4)
        loca.append(len(glyf))
    count = len(all_glyphs)
    t[b"glyf"] = glyf
    t[b"loca"] = struct.pack(f">{count + 1}I", *loca)
    t[b"hmtx"] = b"".join(struct.pack(">Hh", a, b) for a, b in all_metrics)

    sub = format4(chars)
    t[b"cmap"] = struct.pack(">HHHHIHHI", 0, 2, 0, 3, 20, 3, 1, 20) + sub

    maxp = bytearray(base[b"maxp"])
    struct.pack_into(">H", maxp, 4, count)
    for at in range(6, min(len(maxp), len(extra[b"maxp"])), 2):
        struct.pack_into(">H", maxp, at, max(u16(base[b"maxp"], at), u16(extra[b"maxp"], at)))
    t[b"maxp"] = bytes(maxp)

    head = bytearray(base[b"head"])
    for at, pick in ((36, min), (38, min), (40, max), (42, max)):
        struct.pack_into(">h", head, at, pick(i16(base[b"head"], at), i16(extra[b"head"], at)))
    struct.pack_into(">h", head, 50, 1)
    t[b"head"] = bytes(head)

    hhea = bytearray(base[b"hhea"])
    struct.pack_into(">H", hhea, 10, max(u16(base[b"hhea"], 10), u16(extra[b"hhea"], 10)))
    for at, pick in ((12, min), (14, min), (16, max)):
        struct.pack_into(">h", hhea, at, pick(i16(base[b"hhea"], at), i16(extra[b"hhea"], at)))
    struct.pack_into(">H", hhea, 34, count)
    t[b"hhea"] = bytes(hhea)

    os2 = bytearray(base[b"OS/2"])
    for at in range(42, 58, 4):
        struct.pack_into(">I", os2, at, struct.unpack_from(">I", base[b"OS/2"], at)[0]
                         | struct.unpack_from(">I", extra[b"OS/2"], at)[0])
    struct.pack_into(">HH", os2, 64, min(chars), min(max(chars), 0xFFFF))
    t[b"OS/2"] = bytes(os2)

    t[b"post"] = struct.pack(">I", 0x00030000) + base[b"post"][4:32]
    return t


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    flavor = None
    font = None
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            this_flavor, tables = read_woff(f.read())
        if font is None:
            flavor, font = this_flavor, tables
        else:
            font = merge(font, tables)
    with open(sys.argv[1], "wb") as f:
        f.write(write_sfnt(flavor, font))


if __name__ == "__main__":
    main()
