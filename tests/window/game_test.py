"""The real game, installed under a fresh prefix and played in a real window. Usage: game_test.py BUILD_FOLDER"""

import os
import re
import signal
import subprocess
import sys
import time
import unittest

from desk import SCREEN_HEIGHT, SCREEN_WIDTH, WindowTest

CLASSIC_BUTTON = (222, 128)
LEVELS_BUTTON = (498, 128)
THE_FIELD = (360, 700)
EXIT_POPUP_YES = (246, 636)
BALL_WIDTH = SCREEN_WIDTH / 11.5
SECONDS_BETWEEN_PRESSES = 3


class GameTest(WindowTest):
    def setUp(self):
        super().setUp()
        self.prefix = self.folder / "any prefix"
        subprocess.run(["cmake", "--install", BUILD, "--prefix", self.prefix], check=True, stdout=subprocess.DEVNULL)
        self.start_game()

    def start_game(self):
        self.start(self.prefix / "bin/quillet")
        self.wait_for("the menu", lambda: self.shows("WelcomeScreen"))

    def shows(self, screen):
        return re.findall(r"(?m)^Screen: (.*)", self.log())[-1:] == [screen]

    def press_back_until(self, what, condition):
        """A screen takes no input until it has slid in, so the key may have to be pressed again."""
        next_press = 0

        def attempt():
            nonlocal next_press
            if condition():
                return True
            if time.monotonic() > next_press:
                self.xdotool("key", "Escape")
                next_press = time.monotonic() + SECONDS_BETWEEN_PRESSES
            return False

        self.wait_for(what, attempt)

    def saved(self, key):
        command = [f"{BUILD}/quillet-drive", "--data-dir", self.folder / "quillet"]
        return subprocess.run(command, input=f"get {key}", text=True, check=True, capture_output=True).stdout.strip()

    def test_a_shot_in_the_first_level_and_the_back_key_out_of_the_game(self):
        self.click(*LEVELS_BUTTON)
        self.wait_for("the first level", lambda: self.shows("Level 1"))
        # The goal popup takes the clicks until it has gone.
        self.wait_for("a shot to land", lambda: "shoots = 1" in self.log() or self.click(*THE_FIELD))
        self.press_back_until("the map", lambda: self.shows("Levels Map"))
        self.press_back_until("the menu", lambda: self.shows("WelcomeScreen"))
        self.xdotool("mousemove", *self.on_display(*EXIT_POPUP_YES))
        self.press_back_until("the game to end", lambda: self.xdotool("click", 1) or self.process.poll() is not None)
        self.assert_ends_cleanly()
        self.assertEqual(self.saved("isRatingShownInCurrGame"), "false")

    def open_classic_game(self):
        """Returns the colours of the board's top row, once the screen has come to rest."""
        self.click(*CLASSIC_BUTTON)
        self.wait_for("the classic game", lambda: self.shows("GameScreen"))

        def top_row():
            return [self.colour_at((column + 0.5) * BALL_WIDTH, SCREEN_HEIGHT - BALL_WIDTH / 2) for column in range(11)]

        return self.wait_for("a still picture", lambda: (row := top_row()) == top_row() and row)

    def test_a_classic_game_is_saved_when_the_game_is_told_to_end_and_comes_back(self):
        row = self.open_classic_game()
        self.assertGreater(len(set(row)), 1)
        self.process.send_signal(signal.SIGTERM)
        self.assert_ends_cleanly()
        self.assertEqual(self.saved("game_saved"), "true")

        self.start_game()
        self.assertEqual(self.open_classic_game(), row)

    def test_the_launcher_entry_names_the_installed_game(self):
        entry = (self.prefix / "share/applications/quillet.desktop").read_text()
        self.assertIn(f'Exec="{self.prefix}/bin/quillet"', entry)
        self.assertTrue((self.prefix / "share/icons/hicolor/256x256/apps/quillet.png").is_file())
        self.process.send_signal(signal.SIGTERM)
        self.assert_ends_cleanly()


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
