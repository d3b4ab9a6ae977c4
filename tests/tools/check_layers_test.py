"""Runs the layer checker as the build does: on the real tree, and on a small tree with one forbidden include each."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECKER = ROOT / "tools" / "check_layers.py"

# A small tree whose includes all keep to the layers: each file and the lines it starts with.
SOUND_TREE = {
    "engine/core/Log.h": "#pragma once\n#include <string>\n",
    "engine/platform/Window.h": '#pragma once\n#include <SDL.h>\n#include "engine/core/Log.h"\n',
    "engine/render/Sprite.h": '#pragma once\n#include "engine/core/Log.h"\n',
    "engine/render/Sprite.cpp": '#include "engine/render/Sprite.h"\n#include <GLES2/gl2.h>\n',
    "engine/app/Runtime.h": '#pragma once\n#include "engine/platform/Window.h"\n',
    "Classes/board/Ball.h": '#pragma once\n#include "engine/render/Sprite.h"\n',
    "Classes/screens/shell/Menu.h": '#pragma once\n#include "board/Ball.h"\n#include "../../board/Ball.h"\n',
    "desktop/Device.h": '#pragma once\n#include "engine/platform/Window.h"\n#include "screens/shell/Menu.h"\n',
    "android/JniText.h": "#pragma once\n#include <jni.h>\n",
    "tools/drive/Driver.h": '#pragma once\n#include "desktop/Device.h"\n',
    "tests/support/TempFolder.h": '#pragma once\n#include "tools/drive/Driver.h"\n',
}

# The file, the line added to its end, and the message that must name its place and the rule.
FORBIDDEN = [
    ("engine/core/Log.h", '#include "engine/render/Sprite.h"', "engine/core may not use engine/render"),
    ("engine/render/Sprite.h", '#include "board/Ball.h"', "engine/render may not use Classes/board"),
    ("engine/render/Sprite.h", "#include <board/Ball.h>", "engine/render may not use Classes/board"),
    ("Classes/board/Ball.h", '#include "screens/shell/Menu.h"', "Classes/board may not use Classes/screens"),
    ("Classes/board/Ball.h", '#include "../screens/shell/Menu.h"', "Classes/board may not use Classes/screens"),
    ("desktop/Device.h", '#include "android/JniText.h"', "desktop may not use android"),
    ("desktop/Device.h", '#include "tools/drive/Driver.h"', "desktop may not use tools/drive"),
    ("Classes/board/Ball.h", '#include "tests/support/TempFolder.h"', "Classes/board may not use tests/support/"),
    ("Classes/board/Ball.h", "#include <SDL.h>", "Classes/board may not include <SDL.h>"),
    ("Classes/board/Ball.h", "#  include <SDL2/SDL_mixer.h>", "Classes/board may not include <SDL2/SDL_mixer.h>"),
    ("Classes/screens/shell/Menu.h", "#include <curl/curl.h>", "Classes/screens may not include <curl/curl.h>"),
    ("Classes/screens/shell/Menu.h", "#include <jni.h>", "Classes/screens may not include <jni.h>"),
    (
        "Classes/board/Ball.h",
        '#include "engine/platform/Window.h"',
        "Classes/board may not see <SDL.h> through engine/platform/Window.h",
    ),
    ("Classes/board/Ball.h", '#include "engine/app/Runtime.h"', "Classes/board may not see <SDL.h> through engine/app"),
]


def check(root):
    """Returns the finished checker, and whether it left its stamp for the build."""
    with tempfile.TemporaryDirectory() as build:
        stamp = Path(build, "layers.stamp")
        command = [sys.executable, "-B", CHECKER, "--root", root, "--stamp", stamp]
        process = subprocess.run(command, capture_output=True, text=True)
        return process, stamp.exists()


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        shutil.copy(ROOT / "ARCHITECTURE.md", self.root)
        for path, text in SOUND_TREE.items():
            self.write(path, text)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / path).parent.mkdir(parents=True, exist_ok=True)
        (self.root / path).write_text(text)

    def test_the_real_tree_and_a_sound_one_pass(self):
        for root in (ROOT, self.root):
            with self.subTest(str(root)):
                process, stamped = check(root)
                self.assertEqual((process.returncode, process.stderr), (0, ""))
                self.assertTrue(stamped)

    def test_a_forbidden_include_is_refused_with_its_place_and_rule(self):
        for path, include, rule in FORBIDDEN:
            with self.subTest(f"{path}: {include}"):
                text = SOUND_TREE[path]
                self.write(path, text + include + "\n")
                process, stamped = check(self.root)
                self.write(path, text)
                self.assertEqual(process.returncode, 1)
                line = text.count("\n") + 1
                self.assertIn(f"{path}:{line}: error: {rule}", process.stderr)
                self.assertFalse(stamped)

    def test_a_folder_outside_the_layers_is_refused(self):
        self.write("engine/physics/World.h", "#pragma once\n")
        process, _ = check(self.root)
        self.assertEqual(process.returncode, 1)
        self.assertIn("engine/physics/World.h: error: engine/physics is in no layer of ARCHITECTURE.md", process.stderr)

    def test_a_description_without_the_layers_is_refused(self):
        text = (self.root / "ARCHITECTURE.md").read_text()
        (self.root / "ARCHITECTURE.md").write_text(text.replace("uses only folders above it", "builds on"))
        process, _ = check(self.root)
        self.assertEqual(process.returncode, 1)
        self.assertIn("ARCHITECTURE.md: error: no sentence says", process.stderr)


if __name__ == "__main__":
    unittest.main()
