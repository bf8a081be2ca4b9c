#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/NAME/): small valid and
nearly valid inputs from which the fuzzers start. Run from the repository root."""
import os
import struct
import zlib

ROOT = "tests/fuzz/corpus"


def write(name, seed, data):
    folder = os.path.join(ROOT, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, seed), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def adam7(pixels, width, height, size):
    """The rows of an 8-bit image in Adam7 order, `size` bytes a pixel."""
    rows = []
    for x0, y0, dx, dy in [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
                           (0, 1, 1, 2)]:
        for y in range(y0, height, dy):
            row = b"".join(pixels[(y * width + x) * size:(y * width + x + 1) * size] for x in range(x0, width, dx))
            if row:
                rows.append(row)
    return rows


def settings_seeds():
    keys = ["up", "up2", "down", "down2", "left", "left2", "right", "right2", "undo", "reset",
            "cycle_forward", "cycle_forward2", "cycle_backward", "enter", "exit"]
    codes = [1073741906, 119, 1073741905, 115, 1073741904, 97, 1073741903, 100, 122, 114, 101, 9, 113, 13, 27]
    lines = ["sound:false"] + [f"keymap.{k}:{c}" for k, c in zip(keys, codes)]
    write("settings", "default", "\n".join(lines) + "\n")
    write("settings", "muted_crlf", "sound:true\r\nkeymap.undo:+13\r\nkeymap.exit:1073742106")
    write("settings", "damaged", "sound:TRUE\nkeymap.up:99999999999\nvolume:3\nkeymap.ex\n\nkeymap.undo:-0\n")


def png_seeds():
    write("png", "rgba_2x2", png(2, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 255]),
                                              bytes([0, 0, 255, 255, 255, 255, 255, 128])]))
    write("png", "rgb_16bit", png(1, 2, 16, 2, [bytes(6), bytes([255] * 6)]))
    write("png", "gray_1bit", png(9, 1, 1, 0, [bytes([0xA5, 0x80])]))
    write("png", "gray_alpha", png(1, 1, 8, 4, [bytes([77, 9])]))
    palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0])) + chunk(b"tRNS", bytes([128]))
    write("png", "palette_trns", png(2, 1, 8, 3, [bytes([0, 1])], extra=palette))
    write("png", "interlaced", png(3, 3, 8, 2, adam7(bytes(range(27)), 3, 3, 3), interlace=1))
    write("png", "text_chunk", png(1, 1, 8, 6, [bytes(4)], extra=chunk(b"tEXt", b"Comment\x00quillmoor")))


def text_seeds():
    write("text_layout", "title", b"\x20\x40" + "Quillmoor".encode())
    write("text_layout", "accents", b"\x10\x08" + "Fjölsvinn – café ÆØÅ".encode())
    write("text_layout", "wide", b"\x7f\x01" + ("Press any key to start " * 4).encode())
    write("text_layout", "malformed", b"\x20\x20" + b"a\xc3\x28b\xe2\x82\xf0\x9f\x98\x80\xff\xfe\xed\xa0\x80")


def save_seeds():
    write("save", "progress", "completed:38\ncompleted:3\nselected:3\n")
    write("save", "crlf_no_final_line_feed", "completed:38\r\nselected:38")
    write("save", "damaged", "completed: 38\ncompleted:38:x\nselected:99999\nvolume:1\nno colon\n\x00\xff\n")


def controller_db_seeds():
    mapping = ("03000000120c00000500000010010000,AxisPad,a:b2,b:b3,back:b10,dpdown:h0.4,leftx:a0,lefty:a1,"
               "platform:Linux,")
    write("controller_db", "database", "# Game Controller DB\n\n" + mapping + "\n#Linux\n \t\n" + mapping + "\r\n")
    write("controller_db", "no_final_line_feed", mapping + "\n" + mapping)


def board(rows, snakes):
    """A board as the board text fuzzer reads it: its rows, an empty line, one snake a line."""
    return "\n".join(rows) + "\n\n" + "\n".join(snakes) + "\n"


def board_text_seeds():
    # Catalogue boards: double heads; water, a wall in water and a swimmer; Grow eggs on
    # buttons; a Shrink egg on water; the goal on water; buttons on water.
    write("board_text", "compass", board(["....#.", ".#.#..", "*.....", "#.#.#.", "..#...", ".#...."],
                                         ["G 3,2 URUR", "B2 4,1 LDRR", "B 3,5 LDDLL"]))
    write("board_text", "corvask", board([".~.~%~", "~~##..", "~~.~.~", "~#.~.~", ".#....", ".*#.~#"],
                                         ["G 5,3 DD", "W 1,5 DLDRR", "B 2,2 DRR"]))
    write("board_text", "heavy", board(["......", "##...o", "....#g", "..##.G", "..*.#.", ".#...."],
                                       ["G 1,5 RRRR", "B 4,4 LDLL", "B 0,1 RUL"]))
    write("board_text", "shrink_on_water", board(["..~..", ".~...", "..s~~", "*~~~.", ".~.S."],
                                                 ["G 4,4 LDR", "B 0,3 UR"]))
    write("board_text", "goal_on_water", board([".#.~.", "#.~.#", "..~~%", "..#.~", "~.~.@"],
                                               ["W 0,2 D", "B 1,0 U", "G 3,3 U"]))
    write("board_text", "buttons_on_water", board(["~..#~", ".~#O.", "#~o*.", ".~...", "~%#~."],
                                                  ["B 4,3 DDL", "G 4,0 L"]))
    # Nearly sound boards: each has one fault the reader or the check must refuse.
    small = ["....", ".#o.", "..g*"]
    write("board_text", "one_cell_snake", board(small, ["G 0,0 RR", "B2 3,2 "]))
    write("board_text", "crossing", board(small, ["G 0,0 RRU", "B 1,1 DR", "B 0,2 RDLU"]))
    write("board_text", "off_and_on_walls", board(small, ["G 0,0 LR", "B 1,2 D", "W 3,2 UU"]))
    write("board_text", "wrapping_tail", board(small, ["G 0,0 RR", "B 256,2 R", "B 127,-128 RU"]))
    write("board_text", "no_goal_snake", board(small, ["B 0,0 RR", "W2 0,2 R"]))
    write("board_text", "malformed", "..\n.*.\n\nG 0,0 X\nQ 1,1 R\nG 1;1 R\nG\n")


settings_seeds()
save_seeds()
controller_db_seeds()
png_seeds()
text_seeds()
board_text_seeds()
