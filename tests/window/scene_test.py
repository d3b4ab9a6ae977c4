"""The desktop host in a real window, with the test scene. Usage: scene_test.py PROGRAM"""

import os
import re
import signal
import subprocess
import sys
import unittest

from desk import WindowTest, environment

EVEN_ROW, ODD_ROW, BLACK = (0, 0, 160), (0, 110, 0), (0, 0, 0)
ROW_0, ROW_1 = (180, 250), (180, 350)


class SceneTest(WindowTest):
    def test_a_resized_window_is_letterboxed_and_clicks_follow(self):
        self.start(PROGRAM)
        self.assertEqual([self.colour_at(*ROW_0), self.colour_at(*ROW_1)], [EVEN_ROW, ODD_ROW])
        self.click(*ROW_0, button=3)
        self.click(*ROW_1)
        self.assertEqual(self.logged(r"tapped row (\d+)")[1], "1")

        self.xdotool("windowmove", self.window, 0, 0, "windowsize", "--sync", self.window, 1200, 640)
        self.wait_for("the new size", lambda: (self.colour_at(*ROW_0), self.colour_at(-5, 640)) == (EVEN_ROW, BLACK))
        self.click(180, 610)
        self.logged("tapped row 4")

    def test_the_table_scrolls_by_drag_and_by_wheel(self):
        self.start(PROGRAM)
        self.drag((180, 650), (180, 550), (180, 400), (180, 250))
        self.assertNotIn("tapped", self.log())
        self.wait_for("a tap on a later row", lambda: self.click(*ROW_0) or re.search("tapped row [1-9]", self.log()))
        self.assertNotEqual(self.colour_at(180, 190), EVEN_ROW, "rows are clipped to the table")
        self.assertNotEqual(self.colour_at(180, 190), ODD_ROW, "rows are clipped to the table")

        def wheel_down_and_tap():
            self.click(*ROW_0, button=5)
            self.click(*ROW_0)
            return "tapped row 0" in self.log()

        self.wait_for("the wheel to bring back the first row", wheel_down_and_tap)

    def test_keys_open_a_popup_and_end_the_program(self):
        self.start(PROGRAM)
        self.xdotool("key", "m")
        button = self.logged(r"popup closes at (\d+) (\d+)")
        self.click(int(button[1]), int(button[2]))
        self.logged("popup closed")
        self.assertNotIn("tapped", self.log())
        self.xdotool("key", "Escape")
        self.assert_ends_cleanly()

    def test_minimising_and_signals_go_to_the_background(self):
        self.start(PROGRAM)
        self.xdotool("windowunmap", self.window)
        self.logged("background")
        self.xdotool("windowmap", self.window)
        self.logged("foreground")
        self.process.send_signal(signal.SIGTERM)
        self.assert_ends_cleanly()
        self.assertEqual(self.log().split(), ["background", "foreground", "background"])

    def test_an_interrupt_ends_a_minimised_program(self):
        self.start(PROGRAM, SDL_AUDIODRIVER="absent")
        self.xdotool("windowunmap", self.window)
        self.logged("background")
        self.process.send_signal(signal.SIGINT)
        self.assert_ends_cleanly()
        self.assertRegex(self.log(), r"\Awarning: No audio device.*\nbackground\n\Z")


class NoWindowTest(unittest.TestCase):
    def test_what_ends_the_program_at_once(self):
        for arguments, status, stream, text in [
            ([], 1, "stderr", "no display"),
            (["--colour"], 2, "stderr", "Usage: quillet"),
            (["--help"], 0, "stdout", "--data-dir"),
            (["--version"], 0, "stdout", r"^quillet \d"),
        ]:
            with self.subTest(arguments):
                command = [PROGRAM, *arguments]
                result = subprocess.run(command, env=environment(), capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertRegex(getattr(result, stream), text)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    # A job that a shell runs in the background ignores SIGINT, and would pass that on to the program.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    unittest.main()
