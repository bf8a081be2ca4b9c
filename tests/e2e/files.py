#!/usr/bin/env python3
"""The game's files with something else planted in their place, driven from outside like
tests/e2e/run.py:

    files.py SCENARIO GAME BUILD_DIR

link_save_tmp, link_settings_tmp   a link at "save.tmp" ("settings.tmp") to a file of the
                  player's: a win (a mute) writes the save (settings) as a file of its own
                  and leaves the link's target as it was.
link_log          a link at "log": the start stops with a clear report; the target is kept.
fifo_save, folder_save, other_user_save, eio_save, tmp_folder_save (and the same for
                  settings)
                  a FIFO or a folder in place of "save" ("settings"), a file that is another
                  user's (readable by them alone), one whose reads fail with EIO (injected
                  with strace), or a folder at "save.tmp": the start stops with the reason on
                  standard error and in the "Oh no" box, and every file stays as it was.
fifo_log, folder_log
                  a FIFO or a folder in place of "log": the start stops with a clear report
                  at once instead of waiting.
"""
import functools
import os
import re
import stat
import subprocess
import sys

import run
import startup
from hardship import default_settings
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

# The data folder's files as a player has them when something in it breaks.
PLAYERS_FILES = {"save": run.SAVE_TEXT_AFTER_FIRST_WIN, "settings": default_settings()}


def other_users(exe, home, path):
    """The file at `path` readable by another user alone. Root reads any file, so root
    starts the game without the capabilities that let it."""
    if os.geteuid() != 0:
        os.chmod(path, 0)
        return exe
    os.chown(path, 65534, 65534)
    os.chmod(path, 0o600)
    caps = "-dac_override,-dac_read_search"
    return run.launcher(home, f'exec setpriv --inh-caps={caps} --bounding-set={caps} -- "{exe}"')


def failing_reads(exe, home, path):
    """Every read of the file at `path` fails with EIO, as on a failing disk."""
    return run.launcher(home, f'exec strace -f -qq -o /dev/null -P "{path}" -e trace=read -e inject=read:error=EIO '
                              f'"{exe}"')


def unusable(exe, build_dir, how, name):
    """Something wrong with "save" or "settings" that reading cannot get past, or that
    would make every later write fail: the start stops at once with the system's reason,
    before any write could lose the player's files."""
    scenario_name = f"{how}_{name}"
    home = run.home_with_files(build_dir, scenario_name,
                               {file: text for file, text in PLAYERS_FILES.items() if how not in REASONS or file != name})
    data = data_folder(home)
    path = os.path.join(data, name)
    game_exe, reason, failing = exe, REASONS.get(how), f"Couldn't read {path}"
    if how in REASONS:
        in_place(how, path)
    elif how == "other_user":
        game_exe, reason = other_users(exe, home, path), "Permission denied"
    elif how == "eio":
        game_exe, reason = failing_reads(exe, home, path), "Input/output error"
    else:
        os.mkdir(path + ".tmp")
        reason, failing = "Is a directory", f"Couldn't remove {path}.tmp"
    before = {file: (open(os.path.join(data, file), "rb").read() if os.path.isfile(os.path.join(data, file)) else None)
              for file in PLAYERS_FILES}
    game = Game(game_exe, build_dir, scenario_name, home=home, own_stderr=True)
    try:
        startup.failed_start(game, build_dir, r"Panic at src/util/\S+\.cpp:\d+ - " + re.escape(f"{failing}: {reason}"))
    finally:
        game.close()
    for file, text in before.items():
        if text is not None:
            with open(os.path.join(data, file), "rb") as f:
                check(f.read() == text, f"{file} changed")
    check(how not in REASONS or unchanged(how, path), f"the {how} in place of {name} was changed")
    check(how != "tmp_folder" or os.path.isdir(path + ".tmp"), f"the folder at {name}.tmp was changed")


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
for file_name in ("save", "settings"):
    for fault in ("fifo", "folder", "other_user", "eio", "tmp_folder"):
        run.SCENARIOS[f"{fault}_{file_name}"] = functools.partial(unusable, how=fault, name=file_name)


if __name__ == "__main__":
    sys.exit(run.main())
