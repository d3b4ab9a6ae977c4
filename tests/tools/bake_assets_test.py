"""Bakes small packs, and checks the promises that the real pack makes to the game."""

import fnmatch
import itertools
import json
import os
import subprocess
import sys
import tempfile
import unittest
import zlib
from array import array
from pathlib import Path
from unittest import mock

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools"))

import baker  # noqa: E402
import baker.data  # noqa: E402
import baker.pictures  # noqa: E402
from baker import stamp  # noqa: E402
from baker.jobs import BakeError, read_json  # noqa: E402

SOURCES = {
    "palette.json": '{"red": {"base": "#ff0000"}, "blue": {"base": "#0000ff"}}',
    "fonts.json": '["Fancy.ttf"]',
    "fallback-fonts.json": '[]',
    "voices.json": '{"hum": {"length": 0.4, "partials": [[1, 1, 9]]}}',
    "parts/shared.svg": '<svg><part name="dot" hue="red" r="1"><circle r="{r*4}" fill="{hue.base}"/></part></svg>',
    "pictures/dots.svg": """<svg>
        <picture name="red.png" width="2" height="2"><dot/></picture>
        <picture name="blue.png" width="2" height="2"><dot hue="blue"/></picture>
        <sheet name="dots">
          <each n="1 2 3 4 5"><picture name="dot{n}.png" width="{n*7}" height="{40-n*6}"><dot/></picture></each>
        </sheet></svg>""",
    "layouts/popup.json": '{"type": "panel", "children": [{"type": "image", "picture": "red.png"}]}',
    "armatures/hop.json": """{"name": "hop", "size": [9, 9], "bones": [{"name": "body", "position": [4, 5]}],
        "movements": {"up": {"duration": 1, "tracks": {
            "body": [{"time": 0, "scale": 2, "easing": "out"}, {"time": 1, "opacity": 0}]}}}}""",
    "sounds/music.json": '{"loop.ogg": {"loop": 0.5, "tracks": [{"voice": "hum", "step": 0.3, "notes": [". A3"]}]}}',
}

# The file, the text to replace, what replaces it, and what the error must say.
MISTAKES = [
    ("pictures/dots.svg", 'hue="blue"', 'hue="teal"', "dots.svg: 'teal'"),
    ("pictures/dots.svg", 'hue="blue"', 'colour="blue"', "dots.svg: <dot> has no parameter 'colour'"),
    ("pictures/dots.svg", "{n*7}", "{exit(7)}", "dots.svg: cannot work out {exit(7)}"),
    ("pictures/dots.svg", "</sheet>", "", "dots.svg: mismatched tag"),
    ("pictures/dots.svg", "blue.png", "red.png", "red.png is defined twice"),
    ("layouts/popup.json", "red.png", "gone.png", "popup.json: there is no picture 'gone.png'"),
    ("armatures/hop.json", '"body": [', '"tail": [', "hop.json: 'tail'"),
    ("armatures/hop.json", '"out"', '"wobble"', "hop.json: there is no easing 'wobble'"),
    ("sounds/music.json", "A3", "H3", "music.json: 'H3' is not a note"),
]


def first_pixel(path):
    """No PNG filter alters the first pixel, so it follows the first row's filter byte as it is."""
    png = path.read_bytes()
    return tuple(zlib.decompressobj().decompress(png[png.index(b"IDAT") + 4:])[1:4])


class SmallPackTest(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.sources, self.pack = folder / "assets", folder / "pack"
        for name, text in SOURCES.items():
            (self.sources / name).parent.mkdir(parents=True, exist_ok=True)
            (self.sources / name).write_text(text)

    def edit(self, name, old, new):
        (self.sources / name).write_text(SOURCES[name].replace(old, new))

    def add(self, name, text):
        (self.sources / name).parent.mkdir(parents=True, exist_ok=True)
        (self.sources / name).write_text(text)

    def bake(self):
        return baker.bake(self.sources, self.pack)

    def test_parts_draw_with_their_arguments_or_defaults(self):
        self.bake()
        self.assertEqual(first_pixel(self.pack / "red.png"), (255, 0, 0))
        self.assertEqual(first_pixel(self.pack / "blue.png"), (0, 0, 255))

    def test_frames_lie_apart_and_inside_their_texture(self):
        self.bake()
        sheet = read_json(self.pack / "dots.plist")
        self.assertEqual(sheet["frames"]["dot3.png"][2:], [21, 22])
        for x, y, width, height in sheet["frames"].values():
            self.assertTrue(0 < x < sheet["size"][0] - width and 0 < y < sheet["size"][1] - height)
        for a, b in itertools.combinations(sheet["frames"].values(), 2):
            self.assertTrue(any(a[i] + a[i + 2] < b[i] or b[i] + b[i + 2] < a[i] for i in (0, 1)), (a, b))

    def test_a_key_inherits_the_pose_but_not_the_easing(self):
        self.bake()
        last = read_json(self.pack / "hop.ExportJson")["movements"]["up"]["tracks"]["body"][1]
        self.assertEqual(
            last, {"time": 1, "position": [4, 5], "scale": [2, 2], "rotation": 0, "opacity": 0, "easing": "inOut"})

    def test_a_note_rings_on_across_the_seam_of_a_loop(self):
        self.bake()
        samples = array("f", subprocess.check_output(["sox", self.pack / "loop.ogg", "-t", "f32", "-"]))
        self.assertEqual(len(samples), 22050)
        self.assertGreater(max(samples[:200]), 0.1)
        self.assertLess(abs(samples[0] - samples[-1]), 0.02)

    def test_only_what_changed_is_baked_again(self):
        self.bake()
        self.assertEqual(self.bake(), [])
        self.edit("palette.json", "#0000ff", "#0000aa")
        (self.pack / "dots.plist").unlink()
        (self.sources / "layouts/popup.json").unlink()
        self.assertCountEqual(self.bake(), ["blue.png", "dots.plist"])
        self.assertFalse((self.pack / "popup.json").exists())

    def test_a_pack_is_planned_again_only_when_what_it_was_made_from_changes(self):
        # A face, a record of packages and a baker of the test's own, which it can change.
        elsewhere = self.sources.parent / "elsewhere"
        (elsewhere / "baker").mkdir(parents=True)
        face = elsewhere / "Quicksand-Bold.ttf"
        face.write_bytes(Path(subprocess.check_output(["fc-match", "--format=%{file}", "Quicksand:bold"]).decode())
                         .read_bytes())
        # Its cache apart, so that fontconfig's writes to it change nothing in the folder of its configuration.
        config = elsewhere / "fonts.conf"
        config.write_text(f"<fontconfig><dir>{elsewhere}</dir><cachedir>{elsewhere}/cache</cachedir></fontconfig>")
        packages = elsewhere / "status"
        packages.write_text("Package: fonts-quicksand\n")
        module = elsewhere / "baker/plan.py"
        module.write_text("")
        command = elsewhere / "bake_assets.py"
        command.write_text("")
        self.addCleanup(os.chdir, os.getcwd())

        def name_from_their_folder():
            os.chdir(self.sources.parent)
            self.sources, self.pack = Path(self.sources.name), Path(self.pack.name)
        # The name of each change, the change, and what must be baked again: None where nothing is planned.
        changes = [
            ("nothing", lambda: None, None),
            ("a source edited", lambda: self.edit("palette.json", "#0000ff", "#0000aa"), ["blue.png"]),
            ("a source added", lambda: self.add("licences/OFL-1.1.txt", "SIL OPEN FONT LICENSE"),
             ["fonts/OFL-1.1.txt"]),
            ("a file of the pack gone", lambda: (self.pack / "red.png").unlink(), ["red.png"]),
            ("a face changed", lambda: face.write_bytes(face.read_bytes() + b"\0"), ["fonts/Quicksand-Bold.ttf"]),
            ("a package installed", lambda: packages.write_text("Package: fonts-quicksand\n\nPackage: more\n"), []),
            ("the baker edited", lambda: module.write_text("STEP = 2"), []),
            ("a module added to the baker", lambda: (module.parent / "more.py").write_text(""), []),
            ("the command that runs the baker edited", lambda: command.write_text("STEP = 2"), []),
            ("fontconfig's configuration edited", lambda: config.write_text(config.read_text() + "<!-- -->"), []),
            ("a file added to the folder of fontconfig's configuration",
             lambda: (elsewhere / "local.conf").write_text("<fontconfig/>"), []),
            ("the same sources and pack named from their folder", name_from_their_folder, None),
        ]
        with mock.patch.dict(os.environ, {"FONTCONFIG_FILE": str(config)}), \
                mock.patch.object(baker.data._Packages, "check"), mock.patch.object(stamp, "PACKAGES", packages), \
                mock.patch.object(stamp, "BAKER", module.parent):
            self.bake()
            for name, change, baked in changes:
                with self.subTest(name), mock.patch.object(baker.pictures, "jobs", wraps=baker.pictures.jobs) as plan:
                    change()
                    made = self.bake()
                    self.assertEqual(plan.called, baked is not None)
                    self.assertEqual(made, baked or [])

    def test_mistakes_name_their_file_and_cause(self):
        for name, old, new, message in MISTAKES:
            with self.subTest(message):
                self.edit(name, old, new)
                with self.assertRaises(BakeError) as caught:
                    self.bake()
                self.assertIn(message, str(caught.exception))
            (self.sources / name).write_text(SOURCES[name])

    def test_a_face_is_the_file_that_its_package_installed(self):
        own = Path(subprocess.check_output(["fc-match", "--format=%{file}", "Quicksand:bold"]).decode())
        elsewhere = self.sources.parent / "elsewhere"
        elsewhere.mkdir()
        (elsewhere / own.name).write_bytes(own.read_bytes())
        config = elsewhere / "fonts.conf"
        config.write_text(f"<fontconfig><dir>{elsewhere}</dir><cachedir>{elsewhere}</cachedir></fontconfig>")
        # A dpkg that finds the packaged file changed.
        dpkg = elsewhere / "dpkg"
        dpkg.write_text(f"#!/bin/sh\necho '??5??????   {own}'\nexit 1\n")
        dpkg.chmod(0o755)
        cases = [({"FONTCONFIG_FILE": str(config)}, "is not the font that the package fonts-quicksand installs"),
                 ({"PATH": f"{elsewhere}:{os.environ['PATH']}"}, "has changed since the package fonts-quicksand")]
        for environment, message in cases:
            with self.subTest(message), mock.patch.dict(os.environ, environment):
                with self.assertRaises(BakeError) as caught:
                    self.bake()
                self.assertIn(message, str(caught.exception))

    def test_the_font_licences_go_with_the_fonts(self):
        (self.sources / "licences").mkdir()
        (self.sources / "licences/OFL-1.1.txt").write_text("SIL OPEN FONT LICENSE")
        self.bake()
        self.assertEqual((self.pack / "fonts/OFL-1.1.txt").read_text(), "SIL OPEN FONT LICENSE")
        self.assertTrue((self.pack / "fonts/Quicksand-Bold.ttf").exists())


class RealPackTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        assets = ROOT / "assets"
        palette = read_json(assets / "palette.json")
        drawn = baker.pictures.jobs(assets, palette)
        described = baker.data.jobs(assets, palette, {job.name for job in drawn})
        cls.recipes = {job.name: job.recipe for job in drawn + described}

    def test_both_bubble_sheets_hold_every_colour_at_one_size(self):
        colours = ["darkblue", "pink", "lightblue", "yellow", "green", "red", "dark"]
        names = [colour + half for colour in colours for half in ("", "_half")] + ["diamond", "bomb"]
        for sheet in ("bubble_animations_l320_480.plist", "bubble_animations_l320_480_wm.plist"):
            frames = json.loads(self.recipes[sheet])["frames"]
            for name in names:
                self.assertEqual(frames[f"{name}.png"][2:], frames["none.png"][2:], (sheet, name))

    def test_every_font_in_the_pack_has_its_licence_beside_it(self):
        notices = self.recipes["fonts/FONTS.txt"].decode()
        patterns = [pattern for line in notices.splitlines() if line and not line.startswith(" ") and ".tt" in line
                    for pattern in line.split(", ")]
        fonts = [name for name in self.recipes if name.endswith((".ttf", ".ttc"))]
        self.assertGreater(len(fonts), 50)
        for font in fonts:
            self.assertTrue(any(fnmatch.fnmatch(Path(font).name, pattern) for pattern in patterns), font)
        for licence in ("OFL-1.1.txt", "Apache-2.0.txt"):
            self.assertIn(f"fonts/{licence}", self.recipes)
            self.assertIn(licence, notices)

    def test_the_out_of_bubbles_sign_hides_itself(self):
        armature = json.loads(self.recipes["tolbrin_outofbubbles.ExportJson"])
        movement = armature["movements"]["Animation2"]
        self.assertFalse(movement["loop"])
        for bone in armature["bones"]:
            last = movement["tracks"][bone["name"]][-1]
            self.assertEqual((bone["opacity"], last["opacity"]), (0, 0), bone["name"])
            self.assertLessEqual(last["time"], movement["duration"])


if __name__ == "__main__":
    unittest.main()
