"""Runs the level compiler as the build does, on small files with one mistake each."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

COMPILER = Path(__file__).resolve().parents[2] / "tools" / "compile_levels.py"

LEVELS = """\
# Two small levels
level 1  rows=2 moves=40 palette=1,5,4 double=50 stars=300/400/500 pop=1 fall=10 down=no one-row=no
. . 2 2 . . . . . . .
 0 . . . 7 . . . . . 9

level 2  rows=1 moves=30 palette=6 double=0 stars=100/200/250 pop=2 fall=3 down=yes one-row=no doll=10,0
3 3 3 . . . . . . . .
"""

# The text to replace, what replaces it, and the line and reason that must be reported.
MISTAKES = [
    (". . 2 2", ". 2 2", 3, "the row has 10 cells, not 11"),
    (". 7 .", ". 8 .", 4, "'8' is not a cell code"),
    ("rows=2", "rows=3", 2, "level 1 says rows=3 but has 2"),
    ("palette=1,5,4", "palette=1,7", 2, "palette: 7 is not between 1 and 6"),
    ("palette=1,5,4", "palette=1,1", 2, "palette: a colour is repeated"),
    ("palette=6", "palette=", 6, "palette: '' is not a whole number"),
    ("double=50", "double=101", 2, "double: 101 is not between 0 and 100"),
    ("100/200/250", "100/200", 6, "stars: expected 3 numbers"),
    ("down=yes", "down=1", 6, "down: '1' is neither yes nor no"),
    ("doll=10,0", "doll=0,1", 6, "the doll at 0,1 is outside the field"),
    ("moves=30", "", 6, "'moves' is not set"),
    ("moves=30", "moves=30 moves=31", 6, "'moves' is set twice"),
    ("moves=30", "shots=30", 6, "unknown setting 'shots'"),
    ("level 2", "level 3", 6, "level 2 is missing"),
    ("level 2", "level 1", 6, "level 1 is already defined at levels.txt:2"),
    ("# Two", "Two", 1, "expected a line that starts with 'level'"),
]


def compile_levels(text):
    """Returns the finished process, and the source that it wrote or None."""
    with tempfile.TemporaryDirectory() as folder:
        Path(folder, "levels.txt").write_text(text)
        command = [sys.executable, COMPILER, "--output", "Levels.cpp", "levels.txt"]
        process = subprocess.run(command, cwd=folder, capture_output=True, text=True)
        output = Path(folder, "Levels.cpp")
        return process, output.read_text() if output.exists() else None


class CompileLevelsTest(unittest.TestCase):
    def test_sound_levels_become_classes(self):
        process, source = compile_levels(LEVELS)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIn("class PuzzleClassic_Level_00002 ", source)
        self.assertIn('"..22.......0...7.....9"', source)

    def test_a_mistake_is_reported_with_its_place_and_nothing_is_written(self):
        for sound, faulty, line, reason in MISTAKES:
            with self.subTest(reason):
                process, source = compile_levels(LEVELS.replace(sound, faulty))
                self.assertEqual(process.returncode, 1)
                self.assertIn(f"levels.txt:{line}: error: {reason}", process.stderr)
                self.assertIsNone(source)


if __name__ == "__main__":
    unittest.main()
