"""Runs the maker of the grapheme table as the build does, on small data files written as Unicode writes them."""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

MAKER = Path(__file__).resolve().parents[2] / "tools" / "make_grapheme_breaks.py"

DATA = {
    "auxiliary/GraphemeBreakProperty.txt": """\
# GraphemeBreakProperty-15.0.0.txt
000A          ; LF # Cc       <control-000A>
000D          ; CR # Cc       <control-000D>
0000..0009    ; Control # Cc  [10] <control-0000>..<control-0009>
0300..036F    ; Extend # Mn [112] COMBINING GRAVE ACCENT..COMBINING LATIN SMALL LETTER X
094D          ; Extend # Mn       DEVANAGARI SIGN VIRAMA
0BCD          ; Extend # Mn       TAMIL SIGN VIRAMA
0E3A          ; Extend # Mn       THAI CHARACTER PHINTHU
1039..103A    ; Extend # Mn   [2] MYANMAR SIGN VIRAMA..MYANMAR SIGN ASAT
1B44          ; SpacingMark # Mc       BALINESE ADEG ADEG
200D          ; ZWJ # Cf       ZERO WIDTH JOINER
AC00          ; LV # Lo       HANGUL SYLLABLE GA
AC01..AC1B    ; LVT # Lo  [27] HANGUL SYLLABLE GAG..HANGUL SYLLABLE GAH
1F3FB..1F3FF  ; Extend # Sk   [5] EMOJI MODIFIER FITZPATRICK TYPE-1-2..EMOJI MODIFIER FITZPATRICK TYPE-6
""",
    "emoji/emoji-data.txt": """\
# emoji-data-15.0.0.txt
00A9          ; Extended_Pictographic# E0.6   [1] (©️)       copyright
1F3FB..1F3FF  ; Extended_Pictographic# E1.0   [5] not so: the skin tones stay Extend
1F600         ; Extended_Pictographic# E1.0   [1] (😀)       grinning face
""",
    "IndicSyllabicCategory.txt": """\
# IndicSyllabicCategory-15.0.0.txt
0915..0916    ; Consonant # Lo   [2] DEVANAGARI LETTER KA..DEVANAGARI LETTER KHA
0B95          ; Consonant # Lo       TAMIL LETTER KA
0CF1          ; Consonant_With_Stacker # Lo       KANNADA SIGN JIHVAMULIYA
0E01          ; Consonant # Lo       THAI CHARACTER KO KAI
1000          ; Consonant # Lo       MYANMAR LETTER KA
1B13          ; Consonant # Lo       BALINESE LETTER KA
094D          ; Virama # Mn       DEVANAGARI SIGN VIRAMA
0BCD          ; Virama # Mn       TAMIL SIGN VIRAMA
0CCD          ; Virama # Mn       KANNADA SIGN VIRAMA
0E3A          ; Pure_Killer # Mn       THAI CHARACTER PHINTHU
1039          ; Invisible_Stacker # Mn       MYANMAR SIGN VIRAMA
103A          ; Pure_Killer # Mn       MYANMAR SIGN ASAT
1B44          ; Virama # Mc       BALINESE ADEG ADEG
""",
    "Scripts.txt": """\
# Scripts-15.0.0.txt
0915..0939    ; Devanagari # Lo  [37] DEVANAGARI LETTER KA..DEVANAGARI LETTER HA
094D          ; Devanagari # Mn       DEVANAGARI SIGN VIRAMA
0B95          ; Tamil # Lo       TAMIL LETTER KA
0BCD          ; Tamil # Mn       TAMIL SIGN VIRAMA
0CCD          ; Kannada # Mn       KANNADA SIGN VIRAMA
0CF1          ; Kannada # Lo       KANNADA SIGN JIHVAMULIYA
0E01..0E3A    ; Thai # Lo  [58] THAI CHARACTER KO KAI..THAI CHARACTER PHINTHU
1000..103A    ; Myanmar # Lo  [59] MYANMAR LETTER KA..MYANMAR SIGN ASAT
1B13          ; Balinese # Lo       BALINESE LETTER KA
1B44          ; Balinese # Mc       BALINESE ADEG ADEG
""",
    "UnicodeData.txt": """\
0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;
0903;DEVANAGARI SIGN VISARGA;Mc;0;L;;;;;N;;;;;
102C;MYANMAR VOWEL SIGN AA;Mc;0;L;;;;;N;;;;;
1B44;BALINESE ADEG ADEG;Mc;9;L;;;;;N;;;;;
""",
}

# Line ends are controls; Hangul syllables are left to their block; pictographs and spacing marks are taken only
# where nothing else is said; every script with a virama or an invisible stacker gets consonants and linkers, whether
# its mark spaces or not, and the killers that are always seen join nothing, as the consonants of a script without
# such a sign.
EXPECTED = [
    (0x0000, 0x000A, "Control"),
    (0x000D, 0x000D, "Control"),
    (0x00A9, 0x00A9, "Pictographic"),
    (0x0300, 0x036F, "Extend"),
    (0x0903, 0x0903, "SpacingMark"),
    (0x0915, 0x0916, "Consonant"),
    (0x094D, 0x094D, "Linker"),
    (0x0B95, 0x0B95, "Consonant"),
    (0x0BCD, 0x0BCD, "Linker"),
    (0x0CF1, 0x0CF1, "StackingConsonant"),
    (0x0E3A, 0x0E3A, "Extend"),
    (0x1000, 0x1000, "Consonant"),
    (0x102C, 0x102C, "SpacingMark"),
    (0x1039, 0x1039, "Linker"),
    (0x103A, 0x103A, "Extend"),
    (0x1B13, 0x1B13, "Consonant"),
    (0x1B44, 0x1B44, "Linker"),
    (0x200D, 0x200D, "Zwj"),
    (0x1F3FB, 0x1F3FF, "Extend"),
    (0x1F600, 0x1F600, "Pictographic"),
]
RUN = re.compile(r"\{0x([0-9A-F]+), 0x([0-9A-F]+), Break::(\w+)\}")


class MakeGraphemeBreaksTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in DATA.items():
            (self.folder / name).parent.mkdir(parents=True, exist_ok=True)
            (self.folder / name).write_text(text)

    def make(self):
        output = self.folder / "out/GraphemeBreaks.h"
        result = subprocess.run([sys.executable, "-B", MAKER, "--unicode", self.folder, "--output", output],
                                capture_output=True, text=True)
        return result, output.read_text() if output.exists() else ""

    def test_the_table_merges_the_properties_into_runs_of_one_kind(self):
        result, table = self.make()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Unicode 15.0.0", table)
        runs = [(int(first, 16), int(last, 16), kind) for first, last, kind in RUN.findall(table)]
        self.assertEqual(runs, EXPECTED)
        self.assertIn("of the 5 scripts that have such a sign: Balinese, Devanagari, Kannada, Myanmar and Tamil.",
                      " ".join(line.removeprefix("// ") for line in table.splitlines()))

    def test_data_it_cannot_read_is_named(self):
        cases = [
            ("emoji/emoji-data.txt", None, "emoji-data.txt: No such file or directory: the package unicode-data"),
            ("Scripts.txt", "0B95 Tamil\n", "Scripts.txt:1: not a range and a value: '0B95 Tamil'"),
            ("UnicodeData.txt", "0041 LATIN\n", "UnicodeData.txt:1: not a character and its properties"),
            ("auxiliary/GraphemeBreakProperty.txt", "0041 ; Brand_New\n", "the value Brand_New is new to the rules"),
        ]
        for name, text, message in cases:
            with self.subTest(message):
                if text is None:
                    (self.folder / name).unlink()
                else:
                    (self.folder / name).write_text(text)
                result, _ = self.make()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                (self.folder / name).write_text(DATA[name])


if __name__ == "__main__":
    unittest.main()
