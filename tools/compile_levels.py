#!/usr/bin/env python3
"""Checks the level files (see levels/README.md) and writes the C++ source of the level classes."""

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

COLUMNS = 11
CELL_CODES = ".012345679"
PALETTE_COLORS = range(1, 7)
LARGEST_INT = 2**31 - 1


class LevelError(Exception):
    """A mistake in a level file, worded as a compiler's so that editors can jump to it."""

    def __init__(self, place, reason):
        super().__init__(f"{place}: error: {reason}")


@dataclass
class Level:
    place: str
    number: int
    settings: dict
    grid: list = field(default_factory=list)


def whole_number(text, least=0, most=LARGEST_INT):
    if not re.fullmatch(r"[0-9]+", text):
        raise ValueError(f"'{text}' is not a whole number")
    if not least <= int(text) <= most:
        raise ValueError(f"{text} is not between {least} and {most}")
    return int(text)


def whole_numbers(text, separator, count):
    parts = text.split(separator)
    if len(parts) != count:
        raise ValueError(f"expected {count} numbers joined by '{separator}'")
    return [whole_number(part) for part in parts]


def yes_or_no(text):
    if text not in ("yes", "no"):
        raise ValueError(f"'{text}' is neither yes nor no")
    return text == "yes"


def palette(text):
    colors = [whole_number(part, PALETTE_COLORS[0], PALETTE_COLORS[-1]) for part in text.split(",")]
    # With "1,1" the fill would look for a second, different colour for ever.
    if len(set(colors)) != len(colors):
        raise ValueError("a colour is repeated")
    return colors


SETTINGS = {
    "rows": lambda text: whole_number(text, least=1),
    "moves": lambda text: whole_number(text, least=1),
    "palette": palette,
    "double": lambda text: whole_number(text, most=100),
    "stars": lambda text: whole_numbers(text, "/", 3),
    "pop": whole_number,
    "fall": whole_number,
    "down": yes_or_no,
    "one-row": yes_or_no,
    "doll": lambda text: whole_numbers(text, ",", 2),
}
OPTIONAL_SETTINGS = {"doll"}


def parse_settings(words):
    settings = {}
    for word in words:
        name, _, value = word.partition("=")
        if name not in SETTINGS:
            raise ValueError(f"unknown setting '{name}'")
        if name in settings:
            raise ValueError(f"'{name}' is set twice")
        try:
            settings[name] = SETTINGS[name](value)
        except ValueError as error:
            raise ValueError(f"{name}: {error}") from None
    for name in SETTINGS:
        if name not in settings and name not in OPTIONAL_SETTINGS:
            raise ValueError(f"'{name}' is not set")
    return settings


def parse_heading(place, words):
    if len(words) < 2:
        raise ValueError("the level has no number")
    return Level(place, whole_number(words[1], least=1), parse_settings(words[2:]))


def parse_row(words):
    row = "".join(words)
    for code in row:
        if code not in CELL_CODES:
            raise ValueError(f"'{code}' is not a cell code (one of {' '.join(CELL_CODES)})")
    if len(row) != COLUMNS:
        raise ValueError(f"the row has {len(row)} cells, not {COLUMNS}")
    return row


def check_field(level):
    rows = level.settings["rows"]
    if len(level.grid) != rows:
        raise LevelError(level.place, f"level {level.number} says rows={rows} but has {len(level.grid)}")
    column, row = level.settings.get("doll", (0, 0))
    if column >= COLUMNS or row >= rows:
        raise LevelError(level.place, f"the doll at {column},{row} is outside the field")


def read_file(path):
    levels = []
    for line_number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), start=1):
        place = f"{path}:{line_number}"
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        try:
            if words[0] == "level":
                levels.append(parse_heading(place, words))
            elif levels:
                levels[-1].grid.append(parse_row(words))
            else:
                raise ValueError("expected a line that starts with 'level'")
        except ValueError as error:
            raise LevelError(place, error) from None
    return levels


def read_levels(paths):
    """Returns the levels of all the files, checked and in order of number."""
    levels = sorted((level for path in paths for level in read_file(path)), key=lambda level: level.number)
    for expected, level in enumerate(levels, start=1):
        if level.number < expected:
            raise LevelError(level.place, f"level {level.number} is already defined at {levels[expected - 2].place}")
        if level.number > expected:
            raise LevelError(level.place, f"level {expected} is missing before level {level.number}")
        check_field(level)
    return levels


SOURCE = """\
// Generated from levels/*.txt by tools/compile_levels.py. Do not edit.
#include "levels/LevelCase.h"
#include "levels/LevelData.h"
#include "levels/RandomLevelInitializer.h"

static_assert(LevelCase::kLevelCount == {count}, "the level files end at level {count}");

namespace {{

constexpr LevelData kLevels[] = {{
{data}
}};

// Not make_unique: a unique_ptr type for every level class would take minutes to compile.
template <class Level>
std::unique_ptr<LevelInitializer> Build() {{
    LevelInitializer* level = new Level;
    return std::unique_ptr<LevelInitializer>(level);
}}

}}  // namespace

{classes}

const LevelCase::Builder LevelCase::kBuilders[kLevelCount] = {{
{builders}
}};
"""


def class_name(level):
    return f"PuzzleClassic_Level_{level.number:05}"


def data_source(level):
    settings = level.settings
    members = {
        "rows": settings["rows"],
        "moves": settings["moves"],
        "moveRowsDown": str(settings["down"]).lower(),
        "moveOneRowOnly": str(settings["one-row"]).lower(),
        "scorePerPop": settings["pop"],
        "scorePerFall": settings["fall"],
        "doublePercent": settings["double"],
        "starScores": "{{{}, {}, {}}}".format(*settings["stars"]),
        "palette": '"{}"'.format("".join(map(str, settings["palette"]))),
        "doll": "LevelData::Doll{{{}, {}}}".format(*settings["doll"]) if "doll" in settings else "std::nullopt",
        "grid": '"{}"'.format("".join(level.grid)),
    }
    return "    {" + ", ".join(f".{name} = {value}" for name, value in members.items()) + "},"


def class_source(level):
    name = class_name(level)
    return (
        f"class {name} final : public RandomLevelInitializer {{\n"
        f"public:\n"
        f"    {name}() : RandomLevelInitializer(kLevels[{level.number - 1}]) {{}}\n"
        f"}};"
    )


def generate(levels):
    return SOURCE.format(
        count=len(levels),
        data="\n".join(map(data_source, levels)),
        classes="\n".join(map(class_source, levels)),
        builders="\n".join(f"    Build<{class_name(level)}>," for level in levels),
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", type=Path, required=True, help="the C++ file to write")
    parser.add_argument("files", type=Path, nargs="+", help="the level files")
    arguments = parser.parse_args()
    try:
        source = generate(read_levels(arguments.files))
        arguments.output.parent.mkdir(parents=True, exist_ok=True)
        arguments.output.write_text(source, encoding="utf-8")
    except (LevelError, OSError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
