#!/usr/bin/env python3
"""The game's files with something else planted in their place, driven from outside like
tests/e2e/run.py:

    files.py SCENARIO GAME BUILD_DIR

link_save_tmp, link_settings_tmp   a link at "save.tmp" ("settings.tmp") to a file of the
                  player's: a win (a mute) writes the save (settings) as a file of its own
                  and leaves the link's target as it was.
link_log          a link at "log": the start stops with a clear report; the target is kept.
fifo_save, folder_save, fifo_settings, folder_settings
                  a FIFO or a folder in place of "save" ("settings"): the game reaches the
                  map with a fresh map (the default settings) and logs why.
fifo_log, folder_log
                  a FIFO or a folder in place of "log": the start stops with a clear report
                  at once instead of waiting.
"""
import functools
import os
import stat
import subprocess
import sys

import run
from run import Game, check, game_on_map, scenario

TARGET_TEXT = b"the player's own file\n"


def data_folder(home):
    return os.path.join(home, "data", "kesk", "quillmoor")


def planted_link(folder, name, home):
    """A link called `name` in `folder` to a file of the player's beside the data folder; the
    target's path."""
    target = os.path.join(home, "target")
    with open(target, "wb") as f:
        f.write(TARGET_TEXT)
    os.symlink(target, os.path.join(folder, name))
    return target


def check_link_replaced(game, name, target):
    path = os.path.join(game.data_dir, name)
    check(not os.path.islink(path) and stat.S_ISREG(os.lstat(path).st_mode), f"{name} is not a file of its own")
    check(not os.path.lexists(path + ".tmp"), f"{name}.tmp was left behind")
    with open(target, "rb") as f:
        check(f.read() == TARGET_TEXT, "the link's target was written")


@scenario
def link_save_tmp(exe, build_dir):
    with game_on_map(exe, build_dir, "link_save_tmp") as game:
        target = planted_link(game.data_dir, "save.tmp", game.home)
        game.keys("Return")
        game.wait_board()
        game.keys(*run.solution_keys(run.SOURCE_DIR, "3"), delay_ms=150)
        game.wait_file("save", ["completed:3"])
        check_link_replaced(game, "save", target)
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        check("Panic" not in game.log(), game.log())


@scenario
def link_settings_tmp(exe, build_dir):
    with game_on_map(exe, build_dir, "link_settings_tmp") as game:
        target = planted_link(game.data_dir, "settings.tmp", game.home)
        game.keys("Escape")
        game.keys("Return")  # the sound item: muting writes the settings file
        game.wait_file("settings", ["sound:true"])
        check_link_replaced(game, "settings", target)
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        check("Panic" not in game.log(), game.log())


def in_place(kind, path):
    if kind == "fifo":
        os.mkfifo(path)
    else:
        os.mkdir(path)


def unchanged(kind, path):
    mode = os.lstat(path).st_mode
    return stat.S_ISFIFO(mode) if kind == "fifo" else stat.S_ISDIR(mode)


REASONS = {"fifo": "Is not a regular file", "folder": "Is a directory"}


def reading_goes_on(exe, build_dir, kind, name):
    """A FIFO or a folder where the game reads "save" or "settings"."""
    scenario_name = f"{kind}_{name}"
    # With a save, the settings scenarios skip the title sequence.
    home = run.home_with_files(build_dir, scenario_name, {} if name == "save" else {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    path = os.path.join(data_folder(home), name)
    in_place(kind, path)
    game = Game(exe, build_dir, scenario_name, home=home)
    try:
        image = game.wait_map(timeout=60)
        game.screenshot("map")
        failed = "Loading failed: " if name == "save" else "Loading settings failed: "
        line = f"{failed}Couldn't open {path}: {REASONS[kind]}"
        check(line in game.log().splitlines(), f"no {line!r} in the log:\n{game.log()}")
        if name == "settings":
            game.wait_audio(0.5)
            check(game.loudness(0.5) > 1000, "the default settings have sound on, and the game is silent")
        else:
            check(run.name_extent(image) is not None, "no board name on the fresh map")
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        check(unchanged(kind, path), f"the {kind} in place of {name} was changed")
        print(f"{scenario_name}: {line!r}")
    finally:
        game.close()


def start_stops(exe, build_dir, kind):
    """A link, a FIFO or a folder where the game creates its log."""
    scenario_name = f"{kind}_log"
    home = run.home_with_files(build_dir, scenario_name, {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    path = os.path.join(data_folder(home), "log")
    target = planted_link(data_folder(home), "log", home) if kind == "link" else in_place(kind, path)
    game = Game(exe, build_dir, scenario_name, home=home)
    try:
        box = run.dismiss_error_box(game, build_dir, scenario_name)
        # Not game.wait: its report reads the log, which a FIFO would block.
        try:
            status = game.process.wait(20)
        except subprocess.TimeoutExpired:
            raise run.Failure("the game did not end within 20 s of its start")
        check(status != 0, "the game started without its log")
        with open(os.path.join(home, "stdout.txt"), errors="replace") as f:
            output = f.read()
        reason = "Is a symbolic link" if kind == "link" else REASONS[kind]
        report = f"Couldn't create log file {path}: {reason}"
        check(report in output, f"no {report!r} in the output:\n{output}")
        if kind == "link":
            check(os.path.islink(path), "the link at log was replaced")
            with open(target, "rb") as f:
                check(f.read() == TARGET_TEXT, "the link's target was written")
        else:
            check(unchanged(kind, path), f"the {kind} in place of log was changed")
        print(f"{scenario_name}: {report!r}, ended with {status}; box {'shown and closed' if box else 'not shown'}")
    finally:
        game.close()


# One scenario each, named after what stands where: "fifo_save", "link_log", ...
for planted in ("link", "fifo", "folder"):
    run.SCENARIOS[f"{planted}_log"] = functools.partial(start_stops, kind=planted)
for planted in ("fifo", "folder"):
    for file_name in ("save", "settings"):
        run.SCENARIOS[f"{planted}_{file_name}"] = functools.partial(reading_goes_on, kind=planted, name=file_name)


if __name__ == "__main__":
    sys.exit(run.main())
