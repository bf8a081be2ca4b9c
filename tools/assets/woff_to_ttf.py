#!/usr/bin/env python3
"""Unpacks a WOFF 1.0 font into the TrueType file it wraps.

WOFF keeps the sfnt tables as they are, each one zlib-compressed unless that would not
make it smaller, so unpacking is: inflate every table, lay the tables out again 4-byte
aligned behind a fresh sfnt header and directory, and fix the head table's whole-file
checksum, which depends on that layout.

usage: woff_to_ttf.py in.woff out.ttf
"""
import struct
import sys
import zlib


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def unpack(woff: bytes) -> bytes:
    (signature, flavor, length, num_tables, _reserved, _sfnt_size,
     *_rest) = struct.unpack(">4sIIHHIHHIIIII", woff[:44])
    if signature != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    if length != len(woff):
        raise ValueError(f"WOFF header says {length} bytes, file has {len(woff)}")

    tables = []
    for i in range(num_tables):
        tag, offset, comp_length, orig_length, _orig_checksum = struct.unpack(
            ">4sIIII", woff[44 + 20 * i:64 + 20 * i])
        data = woff[offset:offset + comp_length]
        if comp_length < orig_length:
            data = zlib.decompress(data)
        if len(data) != orig_length:
            raise ValueError(f"table {tag!r}: {len(data)} bytes, expected {orig_length}")
        tables.append((tag, data))
    tables.sort(key=lambda t: t[0])

    entry_selector = max(num_tables.bit_length() - 1, 0)
    search_range = 16 << entry_selector
    header = struct.pack(">IHHHH", flavor, num_tables, search_range, entry_selector,
                         num_tables * 16 - search_range)

    directory = b""
    body = b""
    offset = 12 + 16 * num_tables
    head_offset = None
    for tag, data in tables:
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


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], "rb") as f:
        font = unpack(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(font)


if __name__ == "__main__":
    main()
