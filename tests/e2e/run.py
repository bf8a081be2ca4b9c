#!/usr/bin/env python3
"""The real game, started and played from outside as a player would.

    run.py SCENARIO GAME BUILD_DIR

runs one scenario against the executable GAME on the X display in $DISPLAY (tests/with-xvfb
gives each scenario a server of its own). Every run gets a fresh per-user data folder through
XDG_DATA_HOME and plays its sound into a file through SDL's disk audio driver. Keys and clicks
go in through xdotool; what the game shows is read back with ImageMagick's `import`, and
the pictures stay in BUILD_DIR/screenshots/e2e_*.png.
"""
import array
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SCENARIOS = {}


def scenario(f):
    SCENARIOS[f.__name__] = f
    return f


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


class Image:
    def __init__(self, path):
        self.path = path
        out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
        self.width, self.height = (int(v) for v in size.stdout.split())
        self.rgb = out

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def region(self, x0, y0, x1, y1):
        """The pixels of a rectangle in fractions of the picture."""
        xs = range(int(x0 * self.width), int(x1 * self.width))
        ys = range(int(y0 * self.height), int(y1 * self.height))
        return [self.pixel(x, y) for y in ys for x in xs]

    def distinct_colours(self, step=7):
        return len({self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3 * step)})


class Game:
    """One run of the executable with its own data folder and audio file."""

    def __init__(self, exe, build_dir, name, home=None, audio_file=None):
        self.exe = exe
        self.name = name
        self.build_dir = build_dir
        self.home = home or fresh_home(build_dir, name)
        self.audio_file = audio_file or os.path.join(self.home, "audio.raw")
        self.data_dir = os.path.join(self.home, "data", "kesk", "quillmoor")
        env = dict(os.environ)
        env.update({
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "SDL_AUDIODRIVER": "disk",
            "SDL_DISKAUDIOFILE": self.audio_file,
            "LIBGL_ALWAYS_SOFTWARE": "1",
        })
        self.out = open(os.path.join(self.home, "stdout.txt"), "a")
        self.process = subprocess.Popen([exe], env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        self.window_id = None

    def file(self, name):
        path = os.path.join(self.data_dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def log(self):
        return self.file("log") or ""

    def wait_log(self, text, timeout=30.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.log():
                return
            check(self.process.poll() is None or text in self.log(),
                  f"the game ended ({self.process.returncode}) before logging {text!r}:\n{self.log()}")
            time.sleep(0.05)
        raise Failure(f"no {text!r} in the log after {timeout} s:\n{self.log()}")

    def window(self):
        if self.window_id is None:
            self.window_id = find_window("Quillmoor")
            # No window manager: the pointer rests on the window and keys go where focus is.
            xdotool("mousemove", "--window", self.window_id, "5", "5")
            xdotool("windowfocus", "--sync", self.window_id)
        return self.window_id

    def keys(self, *names, delay_ms=40):
        self.window()
        xdotool("key", "--delay", str(delay_ms), *names)

    def click(self, fx, fy):
        """A left click at a fraction of the window."""
        w, h = self.size()
        xdotool("mousemove", "--window", self.window(), str(int(fx * w)), str(int(fy * h)))
        time.sleep(0.05)
        xdotool("click", "1")

    def size(self):
        geometry = xdotool("getwindowgeometry", self.window())
        m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
        return int(m.group(1)), int(m.group(2))

    def resize(self, width, height):
        xdotool("windowsize", "--sync", self.window(), str(width), str(height))

    def screenshot(self, label):
        directory = os.path.join(self.build_dir, "screenshots")
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, f"e2e_{self.name}_{label}.png")
        subprocess.run(["import", "-window", self.window(), path], check=True, capture_output=True)
        return Image(path)

    def loudness(self, seconds=0.5):
        """The loudest sample of what the game mixed during the last `seconds`."""
        wanted = int(seconds * 22050) * 4
        size = os.path.getsize(self.audio_file)
        with open(self.audio_file, "rb") as f:
            f.seek(max(0, size - wanted) & ~3)
            samples = array.array("h", f.read())
        return max((abs(s) for s in samples), default=0)

    def audio_bytes(self):
        return os.path.getsize(self.audio_file) if os.path.exists(self.audio_file) else 0

    def wait_audio(self, seconds):
        """Waits until the mixer has written at least `seconds` more sound."""
        start = self.audio_bytes()
        deadline = time.monotonic() + 10 * seconds + 5
        while self.audio_bytes() - start < seconds * 22050 * 4:
            check(time.monotonic() < deadline, "the audio file stopped growing")
            check(self.process.poll() is None, "the game ended while sound was awaited")
            time.sleep(0.05)

    def terminate(self):
        self.process.send_signal(signal.SIGTERM)
        return self.wait()

    def wait(self, timeout=20.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"the game did not end within {timeout} s:\n{self.log()}")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.out.close()


def fresh_home(build_dir, name):
    home = os.path.join(build_dir, "test-home", "e2e", name)
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    return home


def find_window(name, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = top_window(name)
        if found:
            return found
        time.sleep(0.05)
    raise Failure(f"no window named {name!r}")


def top_window(name):
    """The id of a top-level window called `name`, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    m = re.search(r'^\s*(0x[0-9a-f]+) "' + re.escape(name) + '"', tree, re.M)
    return m.group(1) if m else None


def lines_in_order(text, expected):
    """Whether the lines matching each pattern of `expected` come in that order."""
    lines = text.splitlines()
    at = 0
    for pattern in expected:
        while at < len(lines) and not re.fullmatch(pattern, lines[at]):
            at += 1
        if at == len(lines):
            return False
        at += 1
    return True


# --- scenarios -------------------------------------------------------------------------

@scenario
def startup_log(exe, build_dir):
    game = Game(exe, build_dir, "startup_log")
    try:
        game.wait_log("Video driver: ")
        log = game.log()
        check(lines_in_order(log, [r"Hello!", r"Version 1\.0\.6", r"OpenGL \(3, [12]\) Core", r"Video driver: x11"]),
              f"start-up lines missing or out of order:\n{log}")
        check(game.size() == (1920, 1080), f"window of {game.size()} on a 1920 x 1080 display")
        game.screenshot("window")
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        check("Panic" not in game.log(), game.log())
    finally:
        game.close()


@scenario
def fatal_audio(exe, build_dir):
    home = fresh_home(build_dir, "fatal_audio")
    # A disk audio file in a folder that does not exist: the audio device cannot open.
    game = Game(exe, build_dir, "fatal_audio", home=home, audio_file=os.path.join(home, "missing", "audio.raw"))
    try:
        game.wait_log("Panic at ")
        report = game.log().splitlines()[-1]
        check(re.fullmatch(r'Panic at src/main/\S+\.cpp:\d+ - Couldn\'t open audio: ".+"', report),
              f"unexpected report {report!r}")
        # The box waits for a click. SDL draws it from a child process, which can take some
        # seconds on a loaded machine; were it unable to show one, the game would abort at once.
        box = None
        deadline = time.monotonic() + 20
        while box is None and game.process.poll() is None and time.monotonic() < deadline:
            box = top_window("Oh no")
            time.sleep(0.1)
        if box is not None:
            time.sleep(0.5)
            check(game.process.poll() is None, "the game ended without waiting for the box to be closed")
            subprocess.run(["import", "-window", box,
                            os.path.join(build_dir, "screenshots", "e2e_fatal_audio_box.png")],
                           check=True, capture_output=True)
            xdotool("mousemove", "--window", box, "5", "5")
            xdotool("windowfocus", "--sync", box)
            xdotool("key", "Return")
        status = game.wait()
        check(status == -signal.SIGABRT, f"closing the box ended the game with {status}, not an abort")
        check(game.log().splitlines()[-1] == report, "the report is not the last line of the log")
        check(game.file("settings") is None and game.file("save") is None, "a fatal start-up wrote a file")
    finally:
        game.close()


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in SCENARIOS:
        print(__doc__.strip(), "\nscenarios:", " ".join(SCENARIOS), file=sys.stderr)
        return 2
    name, exe, build_dir = sys.argv[1:]
    os.makedirs(os.path.join(build_dir, "screenshots"), exist_ok=True)
    try:
        SCENARIOS[name](os.path.abspath(exe), os.path.abspath(build_dir))
    except Failure as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        return 1
    print(f"passed {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
