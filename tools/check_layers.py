#!/usr/bin/env python3
"""Refuses an include that breaks the layers of ARCHITECTURE.md.

The layers are read from the table in ARCHITECTURE.md, so that the rule and its description cannot drift apart: a
folder uses only the folders in rows above its own. The game (Classes/) also sees no SDL, GL, curl or JNI header, not
even through a header of the engine. Mistakes are worded as a compiler's, so that editors can jump to them.
"""

import argparse
import re
import sys
from pathlib import Path

TABLE_INTRODUCTION = "uses only folders above it in this list"
FOLDER_IN_CELL = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".cpp")
# Where the compiler looks after the including file's own folder, as Layers.cmake gives every library.
INCLUDE_DIRS = ("", "Classes")
# The folders whose every source must belong to a layer.
GOVERNED = ("engine", "Classes")
GAME = "Classes"
FOREIGN_HEADER = re.compile(r"(SDL2?/|SDL\w*\.h$|GLES\d?/|GL/|EGL/|KHR/|curl/|jni(_md)?\.h$)")
FOREIGN_RULE = "the game sees no SDL, GL, curl or JNI"


class LayerError(Exception):
    """A broken rule, at the place that breaks it."""

    def __init__(self, place, reason):
        super().__init__(f"{place}: error: {reason}")


def read_layers(architecture):
    """Returns each layer folder with the number of its row, from the table that follows the rule's sentence."""
    lines = architecture.read_text().splitlines()
    start = next((number for number, line in enumerate(lines) if TABLE_INTRODUCTION in line), None)
    if start is None:
        raise LayerError(architecture.name, f"no sentence says that a folder '{TABLE_INTRODUCTION}'")
    rows = []
    for line in lines[start + 1 :]:
        if not line.strip() and not rows:
            continue
        if not line.startswith("|"):
            break
        first_cell = line.strip("|").split("|")[0]
        folders = FOLDER_IN_CELL.findall(first_cell)
        if folders:
            rows.append(folders)
    if not rows:
        raise LayerError(architecture.name, "the table of layers is empty")
    return {folder: row for row, folders in enumerate(rows) for folder in folders}


def layer_of(path, layers):
    """The layer folder that holds a path relative to the root, or None. A layer's subfolders are part of it."""
    holders = [folder for folder in layers if path == folder or path.startswith(folder + "/")]
    return max(holders, key=len, default=None)


def resolve(root, source, name, quoted):
    """The file of the tree that an include names, relative to the root, as the compiler finds it; or None."""
    folders = [source.parent] if quoted else []
    folders += [root / folder for folder in INCLUDE_DIRS]
    for folder in folders:
        candidate = (folder / name).resolve()
        if candidate.is_file() and candidate.is_relative_to(root):
            return candidate.relative_to(root).as_posix()
    return None


class Tree:
    """The sources of the governed folders and the layers, with what each includes."""

    def __init__(self, root, layers):
        self.root = root
        self.layers = layers
        self.includes = {}
        for top in sorted({folder.split("/")[0] for folder in layers} | set(GOVERNED)):
            for path in sorted((root / top).rglob("*")):
                if path.suffix in SOURCE_SUFFIXES and path.is_file():
                    self.includes[path.relative_to(root).as_posix()] = self.read_includes(path)
        self.foreign = {}

    def read_includes(self, path):
        """Each include as (line, name as written, file of the tree or None)."""
        found = []
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                quoted = match[1] == '"'
                found.append((number, match[2], resolve(self.root, path, match[2], quoted)))
        return found

    def foreign_headers(self, path):
        """The foreign headers that a file of the tree includes, directly or through other files of the tree."""
        if path not in self.foreign:
            # Seen before its includes, so that headers that include each other end.
            headers = self.foreign[path] = set()
            for _, name, target in self.includes.get(path, []):
                if target is None and FOREIGN_HEADER.match(name):
                    headers.add(name)
                elif target is not None:
                    headers |= self.foreign_headers(target)
        return self.foreign[path]


def check_file(tree, path):
    """The broken rules of one source, as messages."""
    own = layer_of(path, tree.layers)
    if own is None:
        if path.split("/")[0] in GOVERNED:
            return [str(LayerError(path, f"{Path(path).parent.as_posix()} is in no layer of ARCHITECTURE.md"))]
        return []
    mistakes = []
    for line, name, target in tree.includes[path]:
        place = f"{path}:{line}"
        if target is None:
            if own.startswith(GAME + "/") and FOREIGN_HEADER.match(name):
                mistakes.append(str(LayerError(place, f"{own} may not include <{name}>: {FOREIGN_RULE}")))
            continue
        used = layer_of(target, tree.layers)
        if used is None:
            mistakes.append(str(LayerError(place, f"{own} may not use {target}, which is in no layer")))
        elif used != own and tree.layers[used] >= tree.layers[own]:
            reason = f"{own} may not use {used}: a folder uses only the folders above it in ARCHITECTURE.md"
            mistakes.append(str(LayerError(place, reason)))
        elif own.startswith(GAME + "/") and not used.startswith(GAME + "/"):
            for header in sorted(tree.foreign_headers(target)):
                reason = f"{own} may not see <{header}> through {target}: {FOREIGN_RULE}"
                mistakes.append(str(LayerError(place, reason)))
    return mistakes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[1])
    parser.add_argument("--stamp", type=Path, help="touched once every include keeps to the layers")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    try:
        tree = Tree(root, read_layers(root / "ARCHITECTURE.md"))
    except LayerError as error:
        print(error, file=sys.stderr)
        return 1
    mistakes = [mistake for path in tree.includes for mistake in check_file(tree, path)]
    for mistake in mistakes:
        print(mistake, file=sys.stderr)
    if mistakes:
        return 1
    if arguments.stamp:
        arguments.stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
