"""A virtual display, and a program on it that is used as a person would use it: by mouse, keys and eye."""

import os
import re
import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

DISPLAY_SIZE = (1280, 1024)
SCREEN_WIDTH, SCREEN_HEIGHT = 720, 1280
PATIENCE_SECONDS = 60


def wait_for(what, condition):
    """Returns the first true answer of `condition`."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not (answer := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.05)
    return answer


def environment(**variables):
    """This process's environment, without the developer's own display and loudspeakers."""
    private = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")
    return {name: value for name, value in os.environ.items() if name not in private} | {
        "SDL_AUDIODRIVER": "dummy",
        **variables,
    }


class WindowTest(unittest.TestCase):
    """Gives each test a display and a folder of its own. Places are the game's points, from its bottom left."""

    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        size = "{}x{}x24".format(*DISPLAY_SIZE)
        server = self.spawn(
            ["Xvfb", "-displayfd", "1", "-screen", "0", size, "-fbdir", self.folder, "-nocursor", "-noreset"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        self.display = ":" + server.stdout.readline().decode().strip()

    def spawn(self, command, **options):
        process = self.enterContext(subprocess.Popen(command, **options))
        self.addCleanup(self.end, process)
        return process

    @staticmethod
    def end(process):
        process.terminate()
        try:
            process.wait(PATIENCE_SECONDS)
        finally:
            process.kill()

    def start(self, program, **variables):
        """Starts the program, with its saves in the test's folder, and waits for its first picture."""
        variables = environment(DISPLAY=self.display, XDG_DATA_HOME=str(self.folder), **variables)
        with open(self.folder / "log", "w") as log:
            self.process = self.spawn([program, "--verbose"], env=variables, stderr=log, cwd=self.folder)
        self.wait_for("the first frame", lambda: self.pixel(DISPLAY_SIZE[0] // 2, DISPLAY_SIZE[1] // 2) != (0, 0, 0))
        self.window = self.xdotool("search", "--name", "^Quillet$").strip()
        self.xdotool("windowfocus", "--sync", self.window)

    def log(self):
        return (self.folder / "log").read_text(errors="replace")

    def wait_for(self, what, condition):
        def answer():
            has_ended = self.process.poll() is not None
            result = condition()
            self.assertTrue(result or not has_ended, f"the program ended before {what}")
            return result

        try:
            return wait_for(what, answer)
        except AssertionError as failure:
            raise AssertionError(f"{failure}. Its log:\n{self.log()}") from None

    def logged(self, pattern):
        return self.wait_for(f"'{pattern}' in the log", lambda: re.search(pattern, self.log()))

    def assert_ends_cleanly(self):
        self.assertEqual(self.process.wait(PATIENCE_SECONDS), 0, self.log())
        self.assertNotRegex(self.log(), r"(?m)^error: ")

    def xdotool(self, *words):
        command = ["xdotool", *map(str, words)]
        variables = environment(DISPLAY=self.display)
        return subprocess.check_output(command, env=variables, text=True, timeout=PATIENCE_SECONDS)

    def on_display(self, x, y):
        """The display's pixel for a point of the game, which is letterboxed in its window."""
        window = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", self.window).split())
        left, top, width, height = (int(window[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))
        scale = min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT)
        return (
            round(left + width / 2 + (x - SCREEN_WIDTH / 2) * scale),
            round(top + height / 2 - (y - SCREEN_HEIGHT / 2) * scale),
        )

    def click(self, x, y, button=1):
        self.xdotool("mousemove", *self.on_display(x, y), "click", button)

    def drag(self, *places):
        self.xdotool("mousemove", *self.on_display(*places[0]), "mousedown", 1)
        for place in places[1:]:
            self.xdotool("mousemove", *self.on_display(*place), "sleep", 0.05)
        self.xdotool("mouseup", 1)

    def colour_at(self, x, y):
        return self.pixel(*self.on_display(x, y))

    def pixel(self, x, y):
        """Xvfb keeps the display in an XWD file: a header, a colour table, and rows of four-byte pixels."""
        with open(self.folder / "Xvfb_screen0", "rb") as dump:
            header = struct.unpack(">25I", dump.read(100))
            header_size, row_size, colours = header[0], header[12], header[19]
            dump.seek(header_size + colours * 12 + y * row_size + x * 4)
            blue, green, red = dump.read(3)
        return red, green, blue
