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
import contextlib
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SCENARIOS = {}
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
    """A picture as 8-bit RGB rows, read from binary PPM."""

    def __init__(self, ppm):
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        check(m and m.group(3) == b"255", "not an 8-bit PPM picture")
        self.width, self.height = int(m.group(1)), int(m.group(2))
        self.rgb = ppm[m.end():m.end() + self.width * self.height * 3]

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

    def white_share(self, x0, y0, x1, y1, least=245):
        """The share of near-white pixels (no channel below `least`) in a rectangle given
        in fractions of the picture."""
        pixels = self.region(x0, y0, x1, y1)
        return sum(1 for p in pixels if min(p) >= least) / max(1, len(pixels))

    def differing(self, other):
        """How many pixels differ between two pictures of one size."""
        check((self.width, self.height) == (other.width, other.height), "pictures of different sizes")
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])

    def marker_share(self):
        """The share of the picture in the dark grey of a map point not yet won."""
        pixels = self.region(0, 0, 1, 1)
        return sum(1 for p in pixels if min(p) >= 95 and max(p) <= 130 and max(p) - min(p) <= 4) / len(pixels)

    def text_extent(self, x0, y0, x1, y1):
        """Leftmost and rightmost columns (fractions) with white text pixels in a rectangle;
        the light grey of finished points stays below them."""
        columns = [x for x in range(int(x0 * self.width), int(x1 * self.width))
                   if any(min(self.pixel(x, y)) >= 250 for y in range(int(y0 * self.height), int(y1 * self.height), 2))]
        return (columns[0] / self.width, columns[-1] / self.width) if columns else None


class Game:
    """One run of the executable with its own data folder and audio file. `env` changes the
    environment further (a value of None unsets the variable); `stdout` takes the place of
    the file stdout.txt, and standard error goes to stderr.txt instead of beside standard
    output when `own_stderr` is set."""

    def __init__(self, exe, build_dir, name, home=None, audio_file=None, env=None, stdout=None, own_stderr=False):
        self.exe = exe
        self.name = name
        self.build_dir = build_dir
        self.home = home or fresh_home(build_dir, name)
        self.audio_file = audio_file or os.path.join(self.home, "audio.raw")
        self.data_dir = os.path.join(self.home, "data", "kesk", "quillmoor")
        environment = dict(os.environ)
        environment.update({
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "SDL_AUDIODRIVER": "disk",
            "SDL_DISKAUDIOFILE": self.audio_file,
            "LIBGL_ALWAYS_SOFTWARE": "1",
        })
        for key, value in (env or {}).items():
            if value is None:
                environment.pop(key, None)
            else:
                environment[key] = value
        # A run's log replaces the last run's; without the old one no line is taken for new.
        # Anything else in its place was put there by the test.
        log = os.path.join(self.data_dir, "log")
        if os.path.isfile(log) and not os.path.islink(log):
            os.remove(log)
        self.out = open(os.path.join(self.home, "stdout.txt"), "a")
        self.err = open(os.path.join(self.home, "stderr.txt"), "w") if own_stderr else None
        self.process = subprocess.Popen([exe], env=environment, stdout=stdout or self.out,
                                        stderr=self.err or subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.window_id = None

    def file(self, name):
        path = os.path.join(self.data_dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def log(self):
        return self.file("log") or ""

    def wait_log(self, text, timeout=30.0, times=1):
        """Waits until the log holds `text` (at least `times` times)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.log().count(text) >= times:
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

    def grab(self):
        """What the window shows now."""
        return grab_window(self.window())

    def screenshot(self, label):
        """What the window shows now, also left in the screenshots folder."""
        image = self.grab()
        save_png(image, os.path.join(self.build_dir, "screenshots", f"e2e_{self.name}_{label}.png"))
        return image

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

    def on_map(self, image):
        """Whether `image` shows the map at rest: the settings button (a white gear with a
        hole, top left, drawn only once the title sequence is over) and the selected
        board's name near the bottom."""
        return self.top_left_button(image) and image.white_share(0.15, 0.85, 0.85, 0.99) > 0.003

    def on_board(self, image):
        """Whether `image` shows a board: the exit button where the map has its settings
        button, and no board name below."""
        return (self.top_left_button(image) and image.white_share(0.15, 0.85, 0.85, 0.99) == 0
                and image.distinct_colours() > 20)

    @staticmethod
    def top_left_button(image):
        side = min(image.width, image.height)
        share = image.white_share(0.01 * side / image.width, 0.01 * side / image.height,
                                  0.11 * side / image.width, 0.11 * side / image.height)
        return 0.1 < share < 0.7

    def wait_map(self, timeout=90.0):
        """Waits for the map at rest in two grabs in a row; the last grab."""
        return self.wait_for(self.on_map, "the map at rest", timeout)

    def wait_board(self, timeout=60.0):
        return self.wait_for(self.on_board, "an open board", timeout)

    def wait_for(self, shows, what, timeout):
        deadline = time.monotonic() + timeout
        seen = 0
        while time.monotonic() < deadline:
            check(self.process.poll() is None, f"the game ended ({self.process.returncode}):\n{self.log()}")
            image = self.grab()
            seen = seen + 1 if shows(image) else 0
            if seen == 2:
                return image
            time.sleep(0.2)
        raise Failure(f"no {what} within {timeout} s")

    def wait_still(self, quiet=0.6, timeout=30.0):
        """Waits until the window has shown one picture for `quiet` seconds; that picture.
        A loaded machine can take a good part of a second for one frame of software GL,
        so a shorter rest could fall between two frames of an animation."""
        deadline = time.monotonic() + timeout
        last = self.grab()
        since = time.monotonic()
        while time.monotonic() < deadline:
            check(self.process.poll() is None, f"the game ended ({self.process.returncode}):\n{self.log()}")
            time.sleep(0.1)
            image = self.grab()
            if image.rgb != last.rgb or (image.width, image.height) != (last.width, last.height):
                last, since = image, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return image
        raise Failure(f"the picture never came to rest within {timeout} s")

    def redrawn(self):
        """The picture after the window was resized away and back, which makes every
        part of the game draw its scene anew, from nothing kept."""
        width, height = self.size()
        self.resize(width - 64, height - 48)
        away = self.wait_still()
        check((away.width, away.height) == (width - 64, height - 48), "the window did not take the new size")
        self.resize(width, height)
        check(self.size() == (width, height), f"the window did not come back to {width} x {height}")
        return self.wait_still()

    def step_shown(self, key, label):
        """One step on a board: the window shows the move (the picture is the one a full
        redraw of the same state gives, and it changed by more than the undo and restart
        buttons could, which light up after the first step). Leaves both pictures."""
        before = self.wait_still()
        self.keys(key)
        after = self.wait_still()
        save_png(after, os.path.join(self.build_dir, "screenshots", f"e2e_{self.name}_{label}.png"))
        full = self.redrawn()
        save_png(full, os.path.join(self.build_dir, "screenshots", f"e2e_{self.name}_{label}_redrawn.png"))
        stale = after.differing(full)
        check(stale == 0, f"{label}: {stale} pixels differ from a full redraw of the same board")
        # Each button is a square of a tenth of the shorter side; a step moves at least a
        # head across a cell, far more than both buttons and a few pixels besides.
        button = min(after.width, after.height) // 10
        moved = before.differing(after)
        check(moved > 2 * button * button + after.width * after.height // 400,
              f"{label}: the board hardly changed after the step ({moved} pixels)")

    def solution_shown(self, keys, count):
        """The first `count` steps of a solution on the board just entered from the map,
        each judged by `step_shown`. Before each step after the first the game goes back to
        the map and enters the board again (afresh), and the earlier steps are replayed
        unjudged: every judged step is drawn by a board renderer that follows the map."""
        for i in range(count):
            if i > 0:
                self.keys("Escape")
                self.wait_map()
                self.keys("Return")
                self.wait_board()
                self.wait_still()
                self.keys(*keys[:i])
            self.step_shown(keys[i], f"step{i + 1}")

    def wait_file(self, name, wanted, timeout=60.0):
        """Waits until file `name` holds every line of `wanted`; its text."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            text = self.file(name) or ""
            if all(line in text.splitlines() for line in wanted):
                return text
            check(self.process.poll() is None, f"the game ended ({self.process.returncode}):\n{self.log()}")
            time.sleep(0.1)
        raise Failure(f"{name} never held {wanted}: {self.file(name)!r}")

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
        if self.err:
            self.err.close()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(window_id):
    """Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW);
    xdotool has no command for it."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    event = _XEvent()
    event.client.type = 33  # ClientMessage
    event.client.window = int(window_id, 0)
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, int(window_id, 0), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def grab_window(window_id):
    ppm = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    return Image(ppm)


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    header = f"P6 {image.width} {image.height} 255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + image.rgb, check=True, capture_output=True)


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



def dismiss_error_box(game, build_dir, name):
    """Waits for the "Oh no" box, leaves its picture in the screenshots folder and closes it;
    whether it was shown.

    The box waits for a click. SDL draws it with the X core fonts from a forked child, which
    takes seconds on a loaded machine and now and then fails under Xvfb; a box that cannot be
    shown is ignored and the game aborts at once, so a missing box is no failure here."""
    box = None
    deadline = time.monotonic() + 30
    while box is None and game.process.poll() is None and time.monotonic() < deadline:
        box = top_window("Oh no")
        time.sleep(0.1)
    if box is None:
        return False
    time.sleep(0.5)
    check(game.process.poll() is None, "the game ended without waiting for the box to be closed")
    save_png(grab_window(box), os.path.join(build_dir, "screenshots", f"e2e_{name}_box.png"))
    # A box wider than the screen has lost the end of its report, where the reason stands.
    display = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
    width = int(re.search(r"Geometry: (\d+)x", xdotool("getwindowgeometry", box)).group(1))
    check(width <= display[0], f"the box is {width} px wide, wider than the screen ({display[0]} px)")
    xdotool("mousemove", "--window", box, "5", "5")
    xdotool("windowfocus", "--sync", box)
    xdotool("key", "Return")
    return True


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
        display = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
        check(display > (1920, 1080) and game.size() == (1920, 1080),
              f"a window of {game.size()} on a display of {display}: at most 1920 x 1080")
        game.screenshot("window")
        props = subprocess.run(["xprop", "-id", game.window(), "_NET_WM_ICON", "WM_NORMAL_HINTS"],
                               check=True, capture_output=True, text=True).stdout
        check("Icon (128 x 128)" in props, "the window has no 128 x 128 icon")
        check("minimum size: 400 by 400" in props, "the window's minimum size is not 400 x 400")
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
        dismiss_error_box(game, build_dir, "fatal_audio")
        status = game.wait()
        check(status == -signal.SIGABRT, f"closing the box ended the game with {status}, not an abort")
        check(game.log().splitlines()[-1] == report, "the report is not the last line of the log")
        check(game.file("settings") is None and game.file("save") is None, "a fatal start-up wrote a file")
    finally:
        game.close()


SAVE_AFTER_FIRST_WIN = ["completed:38", "selected:3"]
SAVE_TEXT_AFTER_FIRST_WIN = b"completed:38\nselected:3\n"


def solution_keys(source_dir, level_id):
    """The stored solution of a one-snake board as the default keys that play it."""
    arrows = {"U": "Up", "D": "Down", "L": "Left", "R": "Right"}
    with open(os.path.join(source_dir, "tests", "data", "solutions.txt")) as f:
        for line in f:
            words = line.split()
            if words and words[0] == level_id:
                check(all(m[:2] == "0h" for m in words[1:]), f"board {level_id} needs more than the arrow keys")
                return [arrows[m[2]] for m in words[1:]]
    raise Failure(f"no stored solution for {level_id}")


def home_with_files(build_dir, name, files):
    home = fresh_home(build_dir, name)
    data = os.path.join(home, "data", "kesk", "quillmoor")
    os.makedirs(data)
    for file_name, text in files.items():
        with open(os.path.join(data, file_name), "wb") as f:
            f.write(text)
    return home


def launcher(home, text, name="game.sh"):
    """A shell script `name` in `home` that starts the game in some way (under a tracer, in
    a namespace, with descriptors closed): the lines of `text` after "#!/bin/sh". Its path,
    for Game in place of the executable."""
    path = os.path.join(home, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + text.rstrip("\n") + "\n")
    os.chmod(path, 0o755)
    return path


@contextlib.contextmanager
def game_on_map(exe, build_dir, name, files=None):
    """A run with these files in its data folder (by default a save with the first board
    won, so that there is no title sequence), shown on the map at rest; ended afterwards."""
    home = home_with_files(build_dir, name, files or {"save": SAVE_TEXT_AFTER_FIRST_WIN})
    game = Game(exe, build_dir, name, home=home)
    try:
        game.wait_map()
        yield game
    finally:
        game.close()


def name_extent(image):
    return image.text_extent(0.1, 0.85, 0.9, 0.99)


@scenario
def progress(exe, build_dir):
    """First start with the title sequence, the first board won by its stored solution (each
    step but the winning one judged by `solution_shown`), SIGTERM, and a second start that
    comes back to the progress."""
    game = Game(exe, build_dir, "progress")
    try:
        game.wait_log("Loading failed: ")
        check(lines_in_order(game.log(), [r"Hello!", r"Version 1\.0\.6", r"OpenGL \(3, [12]\) Core",
                                          r"Video driver: x11"]), game.log())
        display = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
        check(display < (1920, 1080) and game.size() == display,
              f"a window of {game.size()} on a display of {display}: a small display is filled")
        check(not game.on_map(game.grab()), "a first start went straight to the map")
        first_map = game.wait_map()
        game.screenshot("map")
        humble = name_extent(first_map)
        game.wait_audio(0.5)
        check(game.loudness(0.5) > 1000, f"the music is silent ({game.loudness(0.5)})")

        game.keys("Return")
        game.wait_board()
        game.screenshot("board")
        keys = solution_keys(SOURCE_DIR, "38")
        game.solution_shown(keys, len(keys) - 1)
        game.keys(keys[-1])
        saved = game.wait_file("save", SAVE_AFTER_FIRST_WIN)
        after_win = game.wait_map()
        game.screenshot("after_win")
        room = name_extent(after_win)
        check(room and humble and room != humble, f"the selection's name did not change: {humble} -> {room}")

        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")
        check(game.file("save") == saved, f"the save changed on quitting: {game.file('save')!r}")
    finally:
        game.close()

    again = Game(exe, build_dir, "progress", home=game.home)
    try:
        again.wait_log("Loading: ")
        check("Loading failed" not in again.log(), again.log())
        # Without the title sequence the very first frames already show the map at rest.
        first = again.grab()
        for _ in range(20):
            if first.distinct_colours() > 20:
                break
            time.sleep(0.1)
            first = again.grab()
        check(again.on_map(first) or again.on_map(again.grab()), "a second start played the title sequence")
        image = again.wait_map()
        again.screenshot("second_start")
        check(name_extent(image) == room, f"the second start selected another board: {name_extent(image)} vs {room}")
        check(again.terminate() == 0, "SIGTERM did not end the second run with 0")
        check(again.file("save") == saved, "the second run changed the save")
    finally:
        again.close()


@scenario
def menu(exe, build_dir):
    """Mute, remap a key and quit through the menu's confirmation."""
    with game_on_map(exe, build_dir, "menu") as game:
        game.wait_audio(0.5)
        check(game.loudness(0.5) > 1000, f"the music is silent before muting ({game.loudness(0.5)})")
        game.keys("Escape")
        time.sleep(0.5)
        game.screenshot("menu")
        game.keys("Return")  # the sound item has the focus when the menu opens from the keyboard
        # The mixer goes on writing while a loaded machine is slow to handle the key: judge the
        # sound only once the game has saved the mute.
        check("sound:true" in game.wait_file("settings", ["sound:true"]), "muting was not saved")
        game.wait_audio(1.0)
        check(game.loudness(0.5) == 0, f"muted, the game still sounds ({game.loudness(0.5)})")

        game.keys("Down", "Return")
        time.sleep(0.5)
        game.click(0.6, 0.06)  # the primary key of "Up"
        time.sleep(0.5)
        game.screenshot("waiting_for_key")
        game.keys("i")
        settings = game.wait_file("settings", ["keymap.up:105"])
        game.screenshot("key_bound")

        game.keys("Escape")
        time.sleep(0.3)
        game.keys("Down", "Down", "Down", "Return")
        time.sleep(0.5)
        game.screenshot("exit_question")
        game.keys("Return")
        check(game.wait() == 0, f"quitting from the menu ended the game with {game.process.returncode}")
        check(game.file("settings") == settings, "the settings changed on quitting")
        check("keymap.up:105" in settings.splitlines() and "sound:true" in settings.splitlines(), settings)


@scenario
def minimise(exe, build_dir):
    """Minimising pauses the music and restoring resumes it, unless sound is muted."""
    with game_on_map(exe, build_dir, "minimise") as game:
        def minimised_and_restored(times, sounding_after):
            # Without a window manager, SDL takes an unmapped window for a minimised one.
            xdotool("windowunmap", "--sync", game.window())
            game.wait_log("Paused!", times=times)
            game.wait_audio(1.0)
            check(game.loudness(0.5) == 0, f"minimised, the game still sounds ({game.loudness(0.5)})")
            xdotool("windowmap", "--sync", game.window())
            game.wait_log("Unpaused!", times=times)
            game.wait_audio(1.0)
            loud = game.loudness(0.5)
            check((loud > 1000) == sounding_after, f"restored, the loudness is {loud}")
            game.wait_map()

        game.wait_audio(0.5)
        check(game.loudness(0.5) > 1000, "the music is silent from the start")
        minimised_and_restored(1, sounding_after=True)
        game.keys("Escape")
        time.sleep(0.3)
        game.keys("Return", "Escape")  # mute, close the menu
        game.wait_file("settings", ["sound:true"])
        minimised_and_restored(2, sounding_after=False)
        check(game.log().count("Paused!") == 2 and game.log().count("Unpaused!") == 2, game.log())
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")


@scenario
def quit_while_saving(exe, build_dir):
    """Closing the window or SIGTERM right as a won board is being saved: the game ends with
    0 and the save holds either the last progress or the new, whole."""
    old = SAVE_TEXT_AFTER_FIRST_WIN.decode()
    keys = solution_keys(SOURCE_DIR, "3")
    # Quit at once after the winning step, while the board plays out, and about when
    # the map records the win.
    for i, (how, delay) in enumerate([("close", 0.0), ("close", 1.5), ("sigterm", 2.5), ("close", 3.0)]):
        with game_on_map(exe, build_dir, f"quit_while_saving_{i}") as game:
            game.keys("Return")
            game.wait_board()
            game.keys(*keys, delay_ms=200)
            time.sleep(delay)
            if how == "close":
                close_window(game.window())
                status = game.wait()
            else:
                status = game.terminate()
            check(status == 0, f"{how} after {delay} s ended the game with {status}")
            save = game.file("save")
            won = "completed:3" in save.splitlines()
            check(save == old or (won and save.endswith("\n") and "completed:38" in save.splitlines()),
                  f"{how} after {delay} s left the save {save!r}")
            check(game.file("save.tmp") is None, "a half-written save was left behind")
            check("Panic" not in game.log(), game.log())


@scenario
def damaged_files(exe, build_dir):
    """A damaged save and a damaged settings file are logged and the game still starts."""
    with game_on_map(exe, build_dir, "damaged_files", {
        "save": b"completed:38\nno colon here\nteleport:38\n\xff\xfe\x00garbage\nselected:3\n",
        "settings": b"sound:perhaps\nkeymap.up:north\nnonsense\n\x00\x01\x02\n",
    }) as game:
        image = game.screenshot("map")
        log = game.log()
        lines = log.splitlines()
        for expected in ["Bad value for sound", "Bad value for keymap.up", "Malformed save line: nonsense",
                         "Malformed save line: no colon here", "Unknown save command: teleport"]:
            check(expected in lines, f"no {expected!r} in the log:\n{log}")
        check("Panic" not in log, log)
        check(name_extent(image) is not None, "no board name on the map")
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")


@scenario
def resize(exe, build_dir):
    """The map keeps being drawn at the smallest window and at full HD."""
    with game_on_map(exe, build_dir, "resize") as game:
        for width, height in [(400, 400), (1920, 1080), (640, 360)]:
            game.resize(width, height)
            check(game.size() == (width, height), f"asked for {width} x {height}, got {game.size()}")
            time.sleep(0.3)
            image = game.wait_map()
            game.screenshot(f"{width}x{height}")
            check((image.width, image.height) == (width, height), "the picture is not the window's size")
            check(image.distinct_colours() > 30, f"the map at {width} x {height} is blank")
            # The selected point, "3", is open but not won: its dark grey marker is in view.
            check(image.marker_share() > 0.002, f"no selected point in view at {width} x {height}")
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")


@scenario
def resize_then_board(exe, build_dir):
    """A window resized on the map, then a board entered: each of the first four steps of
    its solution, taken on the board entered afresh from the map, shows on the board as a
    full redraw of it would."""
    with game_on_map(exe, build_dir, "resize_then_board") as game:
        game.resize(800, 450)
        game.wait_map()
        game.screenshot("map")
        game.keys("Return")
        game.wait_board()
        game.screenshot("board")
        game.solution_shown(solution_keys(SOURCE_DIR, "3"), 4)
        check(game.terminate() == 0, f"SIGTERM ended the game with {game.process.returncode}")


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
