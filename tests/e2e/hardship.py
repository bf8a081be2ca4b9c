#!/usr/bin/env python3
"""The real game under hardship, driven from outside like tests/e2e/run.py:

    hardship.py SCENARIO GAME BUILD_DIR

soak       random keys, clicks, drags and wheel turns for a minute (long_soak: ten); the
           game may quit through its own menu, and is then started again. No fatal report,
           no sanitizer report, a clean exit at the end, and a valid save and settings file.
full_disk  the data folder on a small tmpfs that is then filled; muting in the menu must
           stop the game with "No space left on device" in the log and the "Oh no" box,
           and leave the old settings and save file as they were.
read_only  the same with the data folder made read-only: "Read-only file system".

The two folder scenarios run the game in a mount namespace of its own (unshare, as
root), whose files are read through /proc/PID/root.
"""
import contextlib
import os
import random
import re
import signal
import subprocess
import sys
import time

import run
from run import Game, check, fresh_home, scenario, xdotool

SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)")
SAVE_LINE = re.compile(r"(completed|selected):\S+")
SETTINGS_LINE = re.compile(r"(sound:(true|false)|keymap\.[a-z_0-9]+:-?[0-9]+)")


def valid_save(text):
    """Written by the game: finished boards, then the one selected board, whole lines."""
    lines = text.split("\n")
    return (text.endswith("\n") and all(SAVE_LINE.fullmatch(line) for line in lines[:-1])
            and lines[-2].startswith("selected:") and sum(line.startswith("selected:") for line in lines) == 1)


def valid_settings(text):
    lines = text.split("\n")
    return text.endswith("\n") and len(lines) == 17 and all(SETTINGS_LINE.fullmatch(line) for line in lines[:-1])


def output(game):
    with open(os.path.join(game.home, "stdout.txt"), errors="replace") as f:
        return f.read()


# Keys a player might press: the game's own, and some it does not use.
KEYS = (["Up", "Down", "Left", "Right", "w", "a", "s", "d", "z", "r", "e", "q", "Tab", "Return", "Escape"] * 3
        + ["space", "x", "1", "F1", "BackSpace", "shift+Tab", "ctrl+z", "Home", "Page_Down"])


def random_input(game, rng):
    """One random act of a player on the window."""
    w, h = game.size()
    act = rng.random()
    if act < 0.45:
        xdotool("key", "--delay", "15", *rng.choices(KEYS, k=rng.randint(1, 4)))
    elif act < 0.7:
        xdotool("mousemove", "--window", game.window(), str(rng.randrange(w)), str(rng.randrange(h)),
                "click", str(rng.choice([1, 1, 1, 3])))
    elif act < 0.85:
        xdotool("mousemove", "--window", game.window(), str(rng.randrange(w)), str(rng.randrange(h)), "mousedown", "1")
        for _ in range(rng.randint(1, 5)):
            xdotool("mousemove", "--window", game.window(), str(rng.randrange(w)), str(rng.randrange(h)))
            time.sleep(0.02)
        xdotool("mouseup", "1")
    else:
        xdotool("mousemove", "--window", game.window(), str(rng.randrange(w)), str(rng.randrange(h)),
                "click", "--repeat", str(rng.randint(1, 6)), rng.choice(["4", "5"]))


def checked_end(game, status, how):
    out = output(game)
    check(status == 0, f"{how} ended the game with {status}:\n{game.log()[-2000:]}\n{out[-3000:]}")
    check("Panic" not in game.log(), game.log()[-2000:])
    check(not SANITIZER_REPORT.search(out), out[-4000:])


@scenario
def soak(exe, build_dir):
    random_play(exe, build_dir, 60)


@scenario
def long_soak(exe, build_dir):
    random_play(exe, build_dir, 600)


def random_play(exe, build_dir, seconds):
    rng = random.Random(17)
    home = run.home_with_files(build_dir, "soak", {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    deadline = time.monotonic() + seconds
    acts = starts = 0
    while True:
        game = Game(exe, build_dir, "soak", home=home)
        starts += 1
        try:
            game.wait_log("Video driver: ", timeout=60)
            game.window()
            while time.monotonic() < deadline and game.process.poll() is None:
                try:
                    random_input(game, rng)
                except subprocess.CalledProcessError:
                    # The window went away between two acts: the game quit from its menu.
                    break
                acts += 1
                time.sleep(rng.random() * 0.05)
            if time.monotonic() < deadline:
                checked_end(game, game.wait(), "quitting from the menu")
                continue
            checked_end(game, game.terminate(), "SIGTERM")
        finally:
            game.close()
        break
    save, settings = game.file("save"), game.file("settings")
    check(save is None or valid_save(save), f"the save file is damaged: {save!r}")
    check(settings is None or valid_settings(settings), f"the settings file is damaged: {settings!r}")
    print(f"soak: {seconds} s, {acts} random acts, {starts} start(s) of the game, save {save!r}")


def folder_game(exe, build_dir, name, read_only, lock_on_disk=False):
    """A run whose data folder is a small tmpfs of its own namespace holding an old save and
    settings file; the log lives on a tmpfs of its own beside it, so that it keeps what the
    game reports, and so does the lock file (a folder with a file open for writing cannot be
    made read-only). With `lock_on_disk` the lock file is instead the one of the data folder
    on the real disk, bound in, so that a game started outside the namespace on the same
    folder meets the same lock. A sleeping process keeps the namespace after the game has
    ended."""
    home = fresh_home(build_dir, name)
    files = {"save": run.SAVE_TEXT_AFTER_FIRST_WIN, "settings": default_settings()}
    seed = os.path.join(home, "seed")
    # The data folder on the disk, hidden in the namespace but for its lock file.
    disk = os.path.join(home, "data", "kesk", "quillmoor")
    for folder in [seed] + ([disk] if lock_on_disk else []):
        os.makedirs(folder)
        for file_name, text in files.items():
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(text)
    if lock_on_disk:
        open(os.path.join(disk, "lock"), "wb").close()
    lock_source = f'"{home}/disk_lock"' if lock_on_disk else '"$logs/lock"'
    inner = run.launcher(home, f"""set -e
data="$XDG_DATA_HOME/kesk/quillmoor"
logs="{home}/logs"
mkdir -p "$XDG_DATA_HOME" "$logs"
{f'touch {lock_source}; mount --bind "$data/lock" {lock_source}' if lock_on_disk else ''}
mount -t tmpfs -o size=256k tmpfs "$XDG_DATA_HOME"
mount -t tmpfs -o size=1m tmpfs "$logs"
mkdir -p "$data"
cp "{seed}/save" "{seed}/settings" "$data/"
{'mount --bind "$data" "$data"' if read_only else ''}
touch "$data/log" "$logs/log" "$data/lock" "$logs/lock"
mount --bind "$logs/log" "$data/log"
mount --bind {lock_source} "$data/lock"
sleep 600 &
echo $! > "{home}/keeper"
exec "{exe}"
""", "in_namespace.sh")
    return Game(run.launcher(home, f'exec unshare --mount "{inner}"'), build_dir, name, home=home)


@contextlib.contextmanager
def failed_write(exe, build_dir, name, read_only, lock_on_disk=False):
    """A game of `folder_game` on the map whose data folder is then filled or made read-only,
    and a mute in the menu that meets it: yields the game once the fatal report is logged,
    with its data folder read through the namespace. The game and the namespace are ended
    afterwards."""
    game = folder_game(exe, build_dir, name, read_only, lock_on_disk)
    keeper = None
    try:
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(game.home, "keeper")) and time.monotonic() < deadline:
            time.sleep(0.05)
        keeper = int(open(os.path.join(game.home, "keeper")).read())
        inside = f"/proc/{keeper}/root"
        data_dir = game.data_dir
        game.data_dir = inside + data_dir
        game.wait_map()
        if read_only:
            subprocess.run(["nsenter", "-t", str(keeper), "-m", "mount", "-o", "remount,bind,ro", data_dir],
                           check=True)
        else:
            filler = os.open(os.path.join(game.data_dir, "filler"), os.O_WRONLY | os.O_CREAT)
            try:
                while os.write(filler, b"\0" * 4096) > 0:
                    pass
            except OSError:
                pass
            os.close(filler)
        game.keys("Escape")
        time.sleep(0.5)
        game.keys("Return")  # the sound item: muting writes the settings file
        game.wait_log("Panic at ")
        yield game
    finally:
        game.close()
        if keeper is not None:
            os.kill(keeper, signal.SIGKILL)


def default_settings():
    keys = [("up", 1073741906), ("up2", 119), ("down", 1073741905), ("down2", 115), ("left", 1073741904),
            ("left2", 97), ("right", 1073741903), ("right2", 100), ("undo", 122), ("reset", 114),
            ("cycle_forward", 101), ("cycle_forward2", 9), ("cycle_backward", 113), ("enter", 13), ("exit", 27)]
    return ("sound:false\n" + "".join(f"keymap.{k}:{v}\n" for k, v in keys)).encode()


def folder_scenario(exe, build_dir, name, read_only, reason, step):
    with failed_write(exe, build_dir, name, read_only) as game:
        report = game.log().splitlines()[-1]
        check(re.fullmatch(r"Panic at src/util/durable_file\.cpp:\d+ - Couldn't " + step + r" \S+/settings\.tmp: "
                           + reason, report), f"unexpected report {report!r}")
        box = run.dismiss_error_box(game, build_dir, name)
        status = game.wait()
        check(status == -signal.SIGABRT, f"the game ended with {status}, not an abort")
        check(game.file("settings") == default_settings().decode(), f"the old settings changed: {game.file('settings')!r}")
        check(game.file("save") == run.SAVE_TEXT_AFTER_FIRST_WIN.decode(), f"the old save changed: {game.file('save')!r}")
        print(f"{name}: {report!r}; box {'shown and closed' if box else 'not shown (no box could be drawn)'}; "
              f"old settings and save intact")


@scenario
def full_disk(exe, build_dir):
    folder_scenario(exe, build_dir, "full_disk", False, "No space left on device", "write")


@scenario
def read_only(exe, build_dir):
    folder_scenario(exe, build_dir, "read_only", True, "Read-only file system", "create")


if __name__ == "__main__":
    sys.exit(run.main())
