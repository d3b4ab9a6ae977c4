"""Completes and checks the layouts, armatures, particle files and font map."""

import shutil
from pathlib import Path
from typing import NamedTuple

from .jobs import BakeError, Job, call, json_job, read_json, reading, write

FONT = "fonts/Quicksand-Bold.ttf"
FONT_PATTERN = "Quicksand:bold"
WIDGET_TYPES = {"panel", "image", "button", "label", "number"}
EASINGS = {"linear", "in", "out", "inOut", "backOut"}
REST_POSE = {"position": [0, 0], "scale": [1, 1], "rotation": 0, "opacity": 255}
PARTICLE_DEFAULTS = {
    "blend": "normal", "mode": "gravity", "angle": [90, 180],
    "startColor": [1, 1, 1, 1], "startColorVariance": [0, 0, 0, 0],
    "endColor": [1, 1, 1, 0], "endColorVariance": [0, 0, 0, 0],
    **dict.fromkeys(["positionVariance", "startSpin", "endSpin", "gravity", "speed", "radialAccel",
                     "tangentialAccel", "startRadius", "endRadius", "rotatePerSecond"], [0, 0]),
}


def jobs(sources, palette, pictures, faces=None):
    """The jobs of the data files and the faces; `faces`, when it is given, is told the file of each face read."""
    kinds = {
        "layouts": (".json", lambda source: _widget(source, palette)),
        "armatures": (".ExportJson", _armature),
        "particles": (".plist", lambda source: PARTICLE_DEFAULTS | source),
    }
    planned = _fonts(read_json(sources / "fonts.json"), read_json(sources / "fallback-fonts.json"),
                     [] if faces is None else faces)
    # The fonts' licences ask that their texts go with every copy of the fonts.
    planned += [Job(f"fonts/{path.name}", write, path.read_bytes()) for path in sorted(sources.glob("licences/*.txt"))]
    for folder, (extension, complete) in kinds.items():
        for path in sorted(sources.glob(f"{folder}/*.json")):
            with reading(path):
                baked = complete(read_json(path))
                for name in _pictures_named(baked):
                    _require(name, pictures, "picture")
            planned.append(json_job(path.stem + extension, baked))
    return planned


def _require(name, known, kind):
    if name not in known:
        raise ValueError(f"there is no {kind} '{name}'")


def _pictures_named(value):
    if isinstance(value, dict):
        yield from (value[key] for key in ("picture", "charMap", "texture") if key in value)
        value = list(value.values())
    if isinstance(value, list):
        for item in value:
            yield from _pictures_named(item)


def _fonts(names, fallbacks, faces):
    packages = _Packages()
    # The pictures are lettered in the same face, and would silently fall back to another without it.
    own = _find_font(FONT_PATTERN, Path(FONT).name, "fonts-quicksand", packages)
    faces.append(own.file)
    font_map = {"fallback": FONT, "names": dict.fromkeys(names, FONT), "fallbacks": []}
    planned = [Job(FONT, write, own.file.read_bytes())]
    for fallback in fallbacks:
        face = _find_font(fallback["font"], fallback["file"], fallback["package"], packages)
        faces.append(face.file)
        name = f"fonts/{face.file.name}"
        # The game picks a face for each character from this list, and opens a file only when it needs one.
        # A face that comes in no bold weight is made bold, to stand beside Quicksand Bold.
        font_map["fallbacks"].append({"file": name, "characters": face.characters,
                                      "bitmapPixelsPerEm": 0 if face.outline else round(float(face.pixels)),
                                      "embolden": fallback.get("embolden", False)})
        planned.append(Job(name, write, face.file.read_bytes()))
    return planned + [json_job("fonts.json", font_map)]


class _Face(NamedTuple):
    """What fontconfig knows of a face: its file, its characters, whether it is drawn from outlines, and its bitmaps'
    size."""

    file: Path
    characters: str
    outline: bool
    pixels: str


def _find_font(pattern, file, package, packages):
    found, characters, outline, pixels = call(
        ["fc-match", "--format=%{file}\\n%{charset}\\n%{outline}\\n%{pixelsize}", pattern]).decode().split("\n")
    face = _Face(Path(found), characters, outline == "True", pixels)
    if face.file.name != file:
        raise BakeError(f"the font {pattern} is not installed: it is in the package {package}")
    packages.check(face.file, package)
    return face


class _Packages:
    """Debian's record of what each package installed, asked once for each package in a bake."""

    def __init__(self):
        self._installed = {}
        self._changed = {}

    def check(self, file, package):
        """A file of the same name elsewhere, or one changed since it was installed, is not the face that the
        credits name and the licences cover. Where there is no Debian package database, as on other systems, there
        is nothing to check against."""
        if not shutil.which("dpkg-query"):
            return
        names = {str(file), str(file.resolve())}
        if not names & self._files(package):
            raise BakeError(f"{file} is not the font that the package {package} installs")
        if names & self._changed_files(package):
            raise BakeError(f"{file} has changed since the package {package} installed it: reinstall the package")

    def _files(self, package):
        if package not in self._installed:
            self._installed[package] = set(call(["dpkg-query", "--listfiles", package]).decode().splitlines())
        return self._installed[package]

    def _changed_files(self, package):
        """The files whose checksums differ from those that the package recorded."""
        if package not in self._changed:
            report = call(["dpkg", "--verify", package], ok_codes=(0, 1)).decode().splitlines()
            self._changed[package] = {line.split()[-1] for line in report if line.strip()}
        return self._changed[package]


def _widget(source, palette):
    _require(source["type"], WIDGET_TYPES, "widget type")
    widget = source | {"children": [_widget(child, palette) for child in source.get("children", [])]}
    if source["type"] == "label" or "title" in source:
        hue, shade = source.get("color", "cream.light").split(".")
        widget |= {"font": FONT, "color": list(bytes.fromhex(palette[hue][shade].removeprefix("#")))}
    return widget


def _armature(source):
    bones_by_name = {}

    def complete(bone):
        children = [complete(child) for child in bone.get("children", [])]
        bones_by_name[bone["name"]] = {"anchor": [0.5, 0.5]} | _posed(REST_POSE, bone) | {"children": children}
        return bones_by_name[bone["name"]]

    bones = [complete(bone) for bone in source["bones"]]
    movements = {}
    for name, movement in source["movements"].items():
        tracks = {bone: _track(keys, bones_by_name[bone]) for bone, keys in movement["tracks"].items()}
        movements[name] = {"loop": False} | movement | {"tracks": tracks}
    return source | {"bones": bones, "movements": movements}


def _posed(previous, changes):
    pose = {field: previous[field] for field in REST_POSE} | changes
    if not isinstance(pose["scale"], list):
        pose["scale"] = [pose["scale"]] * 2
    return pose


def _track(keys, bone):
    """Each key keeps what it leaves unsaid from the key before, and the first from the bone's rest pose."""
    track = [bone]
    for key in sorted(keys, key=lambda key: key["time"]):
        track.append({"easing": "inOut"} | _posed(track[-1], key))
        _require(track[-1]["easing"], EASINGS, "easing")
    return track[1:]
