#!/usr/bin/env python3
"""Start-up under faults, the real game driven from outside like tests/e2e/run.py:

    startup.py SCENARIO GAME BUILD_DIR

second_copy      a second copy on the data folder of a running one stops at once, "already
                 running", with status 1 (a refusal, not a crash), and changes no file; the
                 first plays on.
no_display       DISPLAY unset or naming no server: SDL would fall back to a driver that shows nothing; the
                 start is refused at once, "Couldn't open a window: no display", with
                 status 1, and the next start on the data folder reaches the map.
lock_unsupported the data folder's lock refused for want of lock support (flock failing
                 with ENOLCK, injected by strace): the game warns in its log, right after
                 its first two lines, and plays on without the lock.
read_only_start  a data folder that is read-only from the start (a mount namespace of the
                 game's own, as root); no_home: neither HOME nor XDG_DATA_HOME set;
                 data_home_file: XDG_DATA_HOME names a plain file. Each stops the game at
                 once with the system's reason on standard error and in the "Oh no" box.
box_sigterm, box_sigint, box_sigkill
                 a mid-game fatal box (the data folder made read-only, as hardship.py's
                 read_only does, with the lock file on the disk), the game sent the signal:
                 the game and its box end at once, no process keeps the lock (already let go
                 while the box shows), and a new start on the data folder reaches the map.
data_home_unusable  an empty and a relative XDG_DATA_HOME count as unset: the data folder
                 is $HOME/.local/share/kesk/quillmoor.
closed_output    the game's standard output read by a reader that stops after 100 bytes:
                 the game plays on, saves and logs every line to its log file.
"""
import functools
import os
import re
import signal
import subprocess
import sys
import time

import hardship
import run
from hardship import default_settings
from run import Game, check, fresh_home, scenario


def read(path):
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        return f.read()


def files_of(folder):
    """Every file of `folder` with its bytes and modification time."""
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            found[name] = (f.read(), os.stat(path).st_mtime_ns)
    return found


def failed_start(game, build_dir, pattern, ending=-signal.SIGABRT):
    """Waits for a start-up of `game` (started with `own_stderr`) to fail: one report
    matching `pattern` on standard error, the same as the fatal hook's last line on standard
    output, the box closed if Xvfb could show it, and the status `ending` (by default an
    abort; 1 for a start the game refuses). The report."""
    box = run.dismiss_error_box(game, build_dir, game.name)
    status = game.wait()
    check(status == ending, f"the failed start ended with {status}, not {ending}")
    errors, output = read(os.path.join(game.home, "stderr.txt")), read(os.path.join(game.home, "stdout.txt"))
    reports = [line for line in errors.splitlines() if line.startswith("Panic at ")]
    check(len(reports) == 1 and re.fullmatch(pattern, reports[0]), f"standard error holds:\n{errors}")
    check(output.splitlines()[-1:] == reports, f"the fatal hook did not report it; standard output:\n{output}")
    print(f"{game.name}: {reports[0]!r}; box {'shown and closed' if box else 'not shown (no box could be drawn)'}")
    return reports[0]


@scenario
def second_copy(exe, build_dir):
    files = {"save": run.SAVE_TEXT_AFTER_FIRST_WIN, "settings": default_settings()}
    with run.game_on_map(exe, build_dir, "second_copy", files) as first:
        before = files_of(first.data_dir)
        second = Game(exe, build_dir, "second_copy_again", own_stderr=True,
                      env={"XDG_DATA_HOME": os.path.join(first.home, "data")})
        try:
            failed_start(second, build_dir, r"Panic at src/main/\S+\.cpp:\d+ - Quillmoor is already running"
                                            r": another copy is using the data folder "
                                            + re.escape(first.data_dir), ending=1)
        finally:
            second.close()
        check(files_of(first.data_dir) == before, "the second copy changed a file of the first")
        # The first plays on: muting in its menu writes its settings.
        first.keys("Escape")
        time.sleep(0.5)
        first.keys("Return")
        first.wait_file("settings", ["sound:true"])
        check(first.log().startswith("Hello!\n") and "Saving settings: " in first.log(), first.log())
        check(first.terminate() == 0, f"SIGTERM ended the first copy with {first.process.returncode}")


@scenario
def no_display(exe, build_dir):
    home = run.home_with_files(build_dir, "no_display", {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    # DISPLAY unset, and naming a server that is not there.
    for display in [None, ":97"]:
        game = Game(exe, build_dir, "no_display", home=home, own_stderr=True, env={"DISPLAY": display})
        try:
            status = game.wait(timeout=20)
            errors = read(os.path.join(home, "stderr.txt"))
            check(status == 1, f"with DISPLAY {display} the game ended with {status}, not 1:\n{errors}")
            check(re.search(r"^Panic at src/\S+\.cpp:\d+ - Couldn't open a window: no display", errors, re.M),
                  f"with DISPLAY {display} standard error holds:\n{errors}")
            check(run.top_window("Quillmoor") is None, "a window was shown")
        finally:
            game.close()
    # It held the data folder only while it ran: the next start reaches the map.
    again = Game(exe, build_dir, "no_display_again", home=home)
    try:
        again.wait_map()
        check("Video driver: x11" in again.log().splitlines(), again.log())
        check(again.terminate() == 0, f"SIGTERM ended the game with {again.process.returncode}")
    finally:
        again.close()


def tracer(pid):
    """The process id of the tracer of process `pid`, 0 for none."""
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"^TracerPid:\s*(\d+)", f.read(), re.M).group(1))


@scenario
def lock_unsupported(exe, build_dir):
    home = run.home_with_files(build_dir, "lock_unsupported",
                               {"save": run.SAVE_TEXT_AFTER_FIRST_WIN, "settings": default_settings()})
    # A file system that cannot lock (NFS without its lock daemon): flock fails with ENOLCK.
    # The tracer runs detached (-D), so that the game keeps its process, and lets a SIGTERM
    # end it (-I 1), which then lets go of the game.
    script = run.launcher(home, "exec strace -I 1 -D -f -qq -o /dev/null -e trace=flock "
                                f"-e inject=flock:error=ENOLCK '{exe}'")
    game = Game(script, build_dir, "lock_unsupported", home=home)
    try:
        game.wait_map()
        # Past the lock the game plays on untraced, as it would on such a file system (and
        # the leak checker, which cannot work under a tracer, can run at its end).
        os.kill(tracer(game.process.pid), signal.SIGTERM)
        deadline = time.monotonic() + 10
        while tracer(game.process.pid) != 0:
            check(time.monotonic() < deadline, "strace did not let go of the game")
            time.sleep(0.05)
        game.keys("Escape")
        time.sleep(0.5)
        game.keys("Return")
        game.wait_file("settings", ["sound:true"])
        lines = game.log().splitlines()
        warning = f"Couldn't lock {game.data_dir}/lock: No locks available; playing on without the lock"
        check(lines[:3] == ["Hello!", "Version 1.0.6", warning], f"the log begins:\n{lines[:4]}")
        check("Panic" not in game.log(), game.log())
        run.close_window(game.window())
        check(game.wait() == 0, f"closing the window ended the game with {game.process.returncode}")
    finally:
        game.close()


@scenario
def read_only_start(exe, build_dir):
    home = run.home_with_files(build_dir, "read_only_start",
                               {"save": run.SAVE_TEXT_AFTER_FIRST_WIN, "settings": default_settings()})
    data = os.path.join(home, "data", "kesk", "quillmoor")
    before = files_of(data)
    script = run.launcher(home, "exec unshare --mount /bin/sh -ec "
                                "'mount --bind \"$0\" \"$0\"; mount -o remount,bind,ro \"$0\"; exec \"$1\"' "
                                f"'{data}' '{exe}'")
    game = Game(script, build_dir, "read_only_start", home=home, own_stderr=True)
    try:
        failed_start(game, build_dir, r"Panic at src/\S+\.cpp:\d+ - Couldn't \S+ \S+ file " + re.escape(data)
                                      + r"/\S+: Read-only file system")
    finally:
        game.close()
    check(files_of(data) == before, f"a file of the read-only folder changed: {sorted(files_of(data))}")


def lock_free(path):
    """Whether no process holds the lock on `path`."""
    return subprocess.run(["flock", "-n", path, "true"]).returncode == 0


def wait_gone(window, seconds):
    """Whether no top-level window called `window` is left within `seconds`."""
    deadline = time.monotonic() + seconds
    while run.top_window(window) is not None:
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def signal_during_box(exe, build_dir, sig):
    """A mid-game fatal box, its game sent `sig`: the game and its box end, and a new start
    on the data folder is let in."""
    name = f"box_{sig.name.lower()}"
    with hardship.failed_write(exe, build_dir, name, read_only=True, lock_on_disk=True) as game:
        lock = os.path.join(game.home, "data", "kesk", "quillmoor", "lock")
        deadline = time.monotonic() + 30
        while run.top_window("Oh no") is None and game.process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.1)
        check(run.top_window("Oh no") is not None and game.process.poll() is None,
              f"no box while the game runs ({game.process.returncode})")
        check(lock_free(lock), "the data folder is still locked while the box shows")
        game.process.send_signal(sig)
        status = game.wait(timeout=10)
        check(status == -sig, f"{sig.name} during the box ended the game with {status}")
        check(wait_gone("Oh no", 10), f"the box is still shown after {sig.name} ended the game")
        # Also before the next start looks for its window: the server may list the old one a while.
        check(wait_gone("Quillmoor", 10), f"the game's window is still shown after {sig.name} ended the game")
        check(lock_free(lock), f"a process holds the data folder's lock after {sig.name} ended the game")
    again = Game(exe, build_dir, f"{name}_again", home=game.home)
    try:
        again.wait_map()
        check(again.terminate() == 0, f"SIGTERM ended the next start with {again.process.returncode}")
    finally:
        again.close()
    print(f"{name}: the game ended with {status}, its box went and the next start reached the map")


for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGKILL):
    run.SCENARIOS[f"box_{_sig.name.lower()}"] = functools.partial(signal_during_box, sig=_sig)


@scenario
def no_home(exe, build_dir):
    """Neither variable set, or only a HOME that is empty or relative: no data folder, so
    none in the root or in the folder the game starts in."""
    for label, value in [("unset", None), ("empty", ""), ("relative", "relative")]:
        name = f"no_home_{label}"
        home = fresh_home(build_dir, name)
        script = run.launcher(home, f'cd "{home}" && exec "{exe}"')
        game = Game(script, build_dir, name, home=home, own_stderr=True, env={"HOME": value, "XDG_DATA_HOME": None})
        try:
            failed_start(game, build_dir,
                         r"Panic at src/\S+\.cpp:\d+ - bad pref_path: neither XDG_DATA_HOME nor HOME environment is set")
        finally:
            game.close()
        check(not os.path.exists(os.path.join(home, "relative")), "a data folder was made in the current folder")


@scenario
def data_home_file(exe, build_dir):
    home = fresh_home(build_dir, "data_home_file")
    blocked = os.path.join(home, "a-file")
    with open(blocked, "w") as f:
        f.write("not a folder\n")
    game = Game(exe, build_dir, "data_home_file", home=home, own_stderr=True, env={"XDG_DATA_HOME": blocked})
    try:
        failed_start(game, build_dir, r"Panic at src/\S+\.cpp:\d+ - bad pref_path: Couldn't create directory '"
                                      + re.escape(blocked) + r"/kesk': 'Not a directory'")
    finally:
        game.close()
    check(read(blocked) == "not a folder\n", "the file named by XDG_DATA_HOME changed")


@scenario
def data_home_unusable(exe, build_dir):
    for label, value in [("empty", ""), ("relative", None)]:
        home = fresh_home(build_dir, f"data_home_{label}")
        # Relative to the folder the game starts in, which is this script's.
        value = os.path.relpath(os.path.join(home, "relative")) if value is None else value
        game = Game(exe, build_dir, f"data_home_{label}", home=home, env={"XDG_DATA_HOME": value, "HOME": home})
        game.data_dir = os.path.join(home, ".local", "share", "kesk", "quillmoor")
        try:
            game.wait_log("Video driver: ")
            game.wait_log("Loading: ")
            check(f"Loading: {game.data_dir}/save" in game.log().splitlines(),
                  f"XDG_DATA_HOME={value!r}: the save was not looked for in $HOME/.local/share:\n{game.log()}")
            check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        finally:
            game.close()
        check(not os.path.exists(os.path.join(home, "relative")), "a folder was made below the relative value")


@scenario
def closed_output(exe, build_dir):
    home = run.home_with_files(build_dir, "closed_output", {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    reader = subprocess.Popen(["head", "-c", "100"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    game = Game(exe, build_dir, "closed_output", home=home, stdout=reader.stdin)
    reader.stdin.close()
    try:
        seen = reader.stdout.read()
        reader.wait(10)
        check(len(seen) == 100 and seen.startswith(b"Hello!\n"), f"the reader saw {seen!r}")
        # Every line from here on meets a closed pipe.
        game.wait_map()
        game.keys("Escape")
        time.sleep(0.5)
        game.keys("Return")
        game.wait_file("settings", ["sound:true"])
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        log = game.log()
        check(log.startswith("Hello!\n") and "Saving settings: " in log and "Panic" not in log, log)
    finally:
        game.close()
        reader.stdout.close()


def standard_streams(game):
    """Where the game's descriptors 0, 1 and 2 lead."""
    return [os.readlink(f"/proc/{game.process.pid}/fd/{fd}") for fd in range(3)]


@scenario
def closed_streams(exe, build_dir):
    """Started with standard output closed (`>&-`), or all three standard descriptors: the
    files the game opens never take their numbers. Its lock file stays empty, its log gets
    every line, and a second copy with standard output closed reports into nothing of the
    first one's."""
    home = run.home_with_files(build_dir, "closed_streams", {"save": run.SAVE_TEXT_AFTER_FIRST_WIN})
    data = os.path.join(home, "data", "kesk", "quillmoor")
    lock = os.path.join(data, "lock")
    for label, closing in [("output", ">&-"), ("all", "<&- >&- 2>&-")]:
        script = run.launcher(home, f'exec "{exe}" {closing}', f"game_{label}.sh")
        game = Game(script, build_dir, f"closed_streams_{label}", home=home)
        try:
            game.wait_map()
            game.screenshot("map")
            streams = standard_streams(game)
            check(streams[1] == "/dev/null" and (label == "output" or streams == ["/dev/null"] * 3),
                  f"with {closing} the standard descriptors lead to {streams}")
            # Before the second copy starts: a new Game removes the log of the last run.
            log = game.log()
            check(log.startswith("Hello!\nVersion 1.0.6\n") and "Loading: " in log, f"the log lacks lines:\n{log}")
            second = Game(script if label == "output" else os.path.join(home, "game_output.sh"), build_dir,
                          f"closed_streams_{label}_again", home=home)
            try:
                run.dismiss_error_box(second, build_dir, second.name)
                check(second.wait() == 1, "a second copy was not refused with status 1")
            finally:
                second.close()
            check(os.path.getsize(lock) == 0, f"the lock file took in text: {open(lock, 'rb').read()[:200]!r}")
            check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        finally:
            game.close()


if __name__ == "__main__":
    sys.exit(run.main())
