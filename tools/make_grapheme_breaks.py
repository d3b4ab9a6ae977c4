#!/usr/bin/env python3
"""Writes the table of what each character is to the rules that find grapheme clusters (engine/core/GraphemeClusters).

It reads Unicode's own data files, as Debian's unicode-data package installs them, so that a new Unicode version is a
new package and a rebuild:

- auxiliary/GraphemeBreakProperty.txt gives Grapheme_Cluster_Break;
- emoji/emoji-data.txt gives Extended_Pictographic;
- IndicSyllabicCategory.txt and Scripts.txt give the consonants and viramas of the scripts whose conjuncts a virama
  joins (the rule that Unicode 15.1 added as Indic_Conjunct_Break, which older data files do not yet carry).

CR and LF count as controls, since the game's texts break their lines before they are clustered. The Hangul
syllables are left out: their kind follows from their place in their block.
"""

import argparse
import re
import sys
import textwrap
from pathlib import Path

# Grapheme_Cluster_Break's values, as the enumerators of grapheme::Break name them. LV and LVT are the syllables.
BREAKS = {
    "CR": "Control", "LF": "Control", "Control": "Control", "Extend": "Extend", "ZWJ": "Zwj",
    "Regional_Indicator": "RegionalIndicator", "Prepend": "Prepend", "SpacingMark": "SpacingMark",
    "L": "L", "V": "V", "T": "T", "LV": None, "LVT": None,
}
CONJUNCT_SCRIPTS = ("Devanagari", "Bengali", "Gujarati", "Oriya", "Telugu", "Malayalam")
LINE = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*([\w]+)")
VERSION = re.compile(r"^# \w+-(\d+\.\d+\.\d+)\.txt")

HEADER = """\
#pragma once

{about}

#include "engine/core/GraphemeClusters.h"

namespace engine::grapheme {{

/// One run for each stretch of characters of one kind, in order. Every character outside them and the Hangul syllables
/// is an Other.
inline constexpr BreakRun kBreakRuns[] = {{
{runs}
}};

}}  // namespace engine::grapheme
"""


class DataError(Exception):
    """A data file that is missing or not as Unicode writes it."""


def read_property(path):
    """Each listed range of a data file with its value, and the Unicode version that the file names."""
    try:
        text = path.read_text(encoding="utf-8")
    except OSError as error:
        raise DataError(f"{path}: {error.strerror}: the package unicode-data installs it") from None
    version = next((match[1] for match in map(VERSION.match, text.splitlines()) if match), None)
    ranges = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        match = LINE.match(line)
        if not match:
            raise DataError(f"{path}:{number}: not a range and a value: {line!r}")
        first = int(match[1], 16)
        ranges.append((first, int(match[2] or match[1], 16), match[3]))
    return ranges, version


def kinds_of(data):
    """What each listed character is: the breaking property, then the pictographs and the conjuncts' letters among
    those that it leaves as Other, and the viramas among its Extend."""
    breaks, version = read_property(data / "auxiliary/GraphemeBreakProperty.txt")
    pictographs, _ = read_property(data / "emoji/emoji-data.txt")
    syllabic, _ = read_property(data / "IndicSyllabicCategory.txt")
    scripts, _ = read_property(data / "Scripts.txt")

    kinds = {}
    for first, last, value in breaks:
        if value not in BREAKS:
            raise DataError(f"GraphemeBreakProperty.txt: the value {value} is new to the rules")
        if BREAKS[value]:
            kinds.update(dict.fromkeys(range(first, last + 1), BREAKS[value]))
    for first, last, value in pictographs:
        if value == "Extended_Pictographic":
            kinds.update({code: "Pictographic" for code in range(first, last + 1) if code not in kinds})
    in_conjunct_script = {code for first, last, value in scripts if value in CONJUNCT_SCRIPTS
                          for code in range(first, last + 1)}
    for first, last, value in syllabic:
        for code in range(first, last + 1):
            if code not in in_conjunct_script:
                continue
            if value == "Consonant" and code not in kinds:
                kinds[code] = "Consonant"
            elif value == "Virama" and kinds.get(code) == "Extend":
                kinds[code] = "Linker"
    return kinds, version


def runs_of(kinds):
    runs = []
    for code in sorted(kinds):
        if runs and runs[-1][1] == code - 1 and runs[-1][2] == kinds[code]:
            runs[-1][1] = code
        else:
            runs.append([code, code, kinds[code]])
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unicode", type=Path, default=Path("/usr/share/unicode"), help="the folder of data files")
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    try:
        kinds, version = kinds_of(arguments.unicode)
    except DataError as error:
        sys.exit(f"make_grapheme_breaks: {error}")
    runs = "\n".join(f"    {{0x{first:04X}, 0x{last:04X}, Break::{kind}}}," for first, last, kind in runs_of(kinds))
    scripts = ", ".join(CONJUNCT_SCRIPTS[:-1]) + " and " + CONJUNCT_SCRIPTS[-1]
    about = (f"Made by tools/make_grapheme_breaks.py from the data files of Unicode {version}: Grapheme_Cluster_Break, "
             f"Extended_Pictographic, and the consonants and viramas (by Indic_Syllabic_Category) of {scripts}, which "
             "a virama joins into conjuncts. Do not edit: each build makes it again.")
    text = HEADER.format(about=textwrap.fill(about, 120, initial_indent="// ", subsequent_indent="// "), runs=runs)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_text(text)


if __name__ == "__main__":
    main()
