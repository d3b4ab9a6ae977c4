#!/usr/bin/env python3
"""Writes the table of what each character is to the rules that find grapheme clusters (engine/core/GraphemeClusters).

It reads Unicode's own data files, as Debian's unicode-data package installs them, so that a new Unicode version is a
new package and a rebuild:

- auxiliary/GraphemeBreakProperty.txt gives Grapheme_Cluster_Break;
- emoji/emoji-data.txt gives Extended_Pictographic;
- UnicodeData.txt gives the spacing marks (Mc) that Grapheme_Cluster_Break leaves as Other, the vowel signs AA of
  Myanmar and Tai Tham among them: a line that began with one would show it on a dotted circle, so they cling to the
  letter before them as the other spacing marks do;
- IndicSyllabicCategory.txt and Scripts.txt give the signs that stack the consonant after them under the one before
  (the viramas, and the invisible stackers such as the Khmer coeng, the Myanmar virama and the Tai Tham sakot), and
  the consonants of every script that has one. Unicode 15.1 added this rule as Indic_Conjunct_Break for six scripts
  alone; the game keeps it for every script with such a sign, so that no line ends on one that stacks what begins the
  next, also where a spacing vowel sign comes before it, as before the Tai Tham sakot. The killers that are always
  seen (Pure_Killer, such as the Myanmar asat or the Khmer viriam) join nothing.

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
# The signs that may stack the consonant after them, by Indic_Syllabic_Category: a virama shows where no conjunct is
# drawn, and so does no harm in a letter of one consonant more.
STACKERS = ("Virama", "Invisible_Stacker")
# A consonant that stacks the one after it by itself, as a consonant and a stacker do.
STACKING_CONSONANT = "Consonant_With_Stacker"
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


def read_spacing_marks(path):
    """The characters whose general category is Mc, from a file written as UnicodeData.txt is."""
    try:
        lines = path.read_text(encoding="utf-8").splitlines()
    except OSError as error:
        raise DataError(f"{path}: {error.strerror}: the package unicode-data installs it") from None
    marks = set()
    for number, line in enumerate(lines, 1):
        fields = line.split(";")
        if len(fields) < 3 or not re.fullmatch(r"[0-9A-F]{4,6}", fields[0]):
            raise DataError(f"{path}:{number}: not a character and its properties: {line!r}")
        if fields[2] == "Mc":
            marks.add(int(fields[0], 16))
    return marks


def kinds_of(data):
    """What each listed character is, and the scripts whose consonants stack: the breaking property, then the
    pictographs, the spacing marks and those consonants among what it leaves as Other, and the stacking signs among
    its marks."""
    breaks, version = read_property(data / "auxiliary/GraphemeBreakProperty.txt")
    pictographs, _ = read_property(data / "emoji/emoji-data.txt")
    syllabic, _ = read_property(data / "IndicSyllabicCategory.txt")
    scripts, _ = read_property(data / "Scripts.txt")
    spacing_marks = read_spacing_marks(data / "UnicodeData.txt")

    kinds = {}
    for first, last, value in breaks:
        if value not in BREAKS:
            raise DataError(f"GraphemeBreakProperty.txt: the value {value} is new to the rules")
        if BREAKS[value]:
            kinds.update(dict.fromkeys(range(first, last + 1), BREAKS[value]))
    for first, last, value in pictographs:
        if value == "Extended_Pictographic":
            kinds.update({code: "Pictographic" for code in range(first, last + 1) if code not in kinds})
    kinds.update({code: "SpacingMark" for code in spacing_marks if code not in kinds})
    stacking_scripts = conjunct_scripts(syllabic, scripts)
    in_stacking_script = {code for first, last, value in scripts if value in stacking_scripts
                          for code in range(first, last + 1)}
    for first, last, value in syllabic:
        for code in range(first, last + 1):
            if code not in in_stacking_script:
                continue
            if value in ("Consonant", STACKING_CONSONANT) and code not in kinds:
                kinds[code] = "Consonant" if value == "Consonant" else "StackingConsonant"
            elif value in STACKERS and kinds.get(code) in ("Extend", "SpacingMark"):
                kinds[code] = "Linker"
    return kinds, version, stacking_scripts


def conjunct_scripts(syllabic, scripts):
    """The scripts that have a sign which stacks consonants, in order of their names."""
    stackers = [code for first, last, value in syllabic if value in STACKERS for code in range(first, last + 1)]
    return sorted({value for first, last, value in scripts if any(first <= code <= last for code in stackers)})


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
        kinds, version, stacking_scripts = kinds_of(arguments.unicode)
    except DataError as error:
        sys.exit(f"make_grapheme_breaks: {error}")
    runs = "\n".join(f"    {{0x{first:04X}, 0x{last:04X}, Break::{kind}}}," for first, last, kind in runs_of(kinds))
    names = [script.replace("_", " ") for script in stacking_scripts]
    scripts = ", ".join(names[:-1]) + " and " + names[-1] if len(names) > 1 else "".join(names)
    about = (f"Made by tools/make_grapheme_breaks.py from the data files of Unicode {version}: Grapheme_Cluster_Break "
             "with the spacing marks that it leaves as Other, Extended_Pictographic, and the consonants and the signs "
             f"that stack them (by Indic_Syllabic_Category) of the {len(names)} scripts that have such a sign: "
             f"{scripts}. Do not edit: each build makes it again.")
    text = HEADER.format(about=textwrap.fill(about, 120, initial_indent="// ", subsequent_indent="// "), runs=runs)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_text(text)


if __name__ == "__main__":
    main()
