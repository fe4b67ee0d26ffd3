#!/usr/bin/env python3
"""Rebuilds data/sources/china.tsv, the stroke count of every Han character of code page 936.

The five-grid method counts the strokes of a character's traditional (Kangxi dictionary) form,
with the radical counted at its full form. Unihan gives, for each character, its Kangxi radical
and residual strokes (kRSKangXi) and its traditional variants; the hand-kept files beside the
output settle what the data cannot: which traditional form to count where there are several,
the two-character surnames, and the few counts the radical rule gets wrong.

Run it by hand when a rule or a hand-kept file changes, and commit its output:
    python3 data/tools/generate_strokes.py [--output PATH] [--unicode-dir DIR]
"""

import argparse
import bz2
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "sources"
DEFAULT_OUTPUT = SOURCES / "china.tsv"
DEFAULT_UNICODE_DIR = Path("/usr/share/unicode")

# The Kangxi radicals are numbered in order of their stroke counts; each entry is the first
# radical with that many strokes (radical 1 一 has 1 stroke, radical 7 二 the first with 2, ...).
FIRST_RADICAL_BY_STROKES = {
    1: 1, 2: 7, 3: 30, 4: 61, 5: 95, 6: 118, 7: 147, 8: 167, 9: 176,
    10: 187, 11: 195, 12: 201, 13: 205, 14: 209, 15: 211, 16: 212, 17: 214,
}
LAST_RADICAL = 214

# The numerals count as the number they name, not as the strokes they are written with.
NUMERALS = "一二三四五六七八九十"

# CJK Unified Ideographs, Extension A and the Compatibility Ideographs: what counts as Han here.
HAN_RANGES = ((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF))


class SourceError(Exception):
    """A hand-kept file or the Unihan data says something the rules cannot use."""


def radical_strokes(radical):
    """Stroke count of a Kangxi radical as the dictionary's radical table gives it."""
    if not 1 <= radical <= LAST_RADICAL:
        raise SourceError(f"no Kangxi radical {radical}")
    return max(s for s, first in FIRST_RADICAL_BY_STROKES.items() if first <= radical)


def is_han(char):
    """True for the ideographs the table covers; GBK's other double-byte codes are symbols."""
    return any(low <= ord(char) <= high for low, high in HAN_RANGES)


def read_unihan(unicode_dir, file_name, fields):
    """Maps character -> {field: value} for the wanted fields of one Unihan file."""
    table = defaultdict(dict)
    with bz2.open(unicode_dir / file_name, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            if field in fields:
                table[chr(int(code[2:], 16))][field] = value
    return table


def read_hand_kept(file_name, columns):
    """The data columns of one of our tab-separated files, without the last (reason) column.

    The reason is never used here, but a choice without one cannot be reviewed, so its cell
    must be there; comment lines start with "#".
    """
    rows = []
    path = SOURCES / file_name
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != columns:
            raise SourceError(f"{file_name}:{number}: expected {columns} tab-separated columns")
        rows.append(cells[:-1])
    return rows


def gbk_han_characters():
    """Every Han character that glibc's CP936 decodes a double-byte code to.

    The program converts with iconv, so the set is taken from iconv itself rather than from
    another codec's idea of GBK. Each code goes on its own line, so a code iconv skips leaves an
    empty line and the rest stay aligned.
    """
    codes = bytearray()
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail != 0x7F:
                codes += bytes((lead, trail)) + b"\n"
    # -c skips the codes that are not characters, which also makes iconv's exit status 1, so
    # only a message on stderr means the conversion itself failed.
    result = subprocess.run(
        ["iconv", "-c", "-f", "CP936", "-t", "UTF-8"], input=bytes(codes),
        capture_output=True, check=False,
    )
    if result.stderr:
        raise SourceError("iconv: " + result.stderr.decode(errors="replace").strip())
    decoded = result.stdout.decode("utf-8")
    return sorted({line for line in decoded.split("\n") if len(line) == 1 and is_han(line)})


class StrokeCounter:
    """Counts characters by the five-grid rules from Unihan and the hand-kept files."""

    def __init__(self, unicode_dir):
        self.radical_strokes = read_unihan(
            unicode_dir, "Unihan_RadicalStrokeCounts.txt.bz2", {"kRSKangXi"})
        self.unicode_radical_strokes = read_unihan(
            unicode_dir, "Unihan_IRGSources.txt.bz2", {"kRSUnicode"})
        variants = read_unihan(unicode_dir, "Unihan_Variants.txt.bz2", {"kTraditionalVariant"})
        self.traditional = {
            char: [chr(int(code[2:], 16)) for code in fields["kTraditionalVariant"].split()]
            for char, fields in variants.items()
        }
        self.preferred = {}
        for char, form in read_hand_kept("traditional_preferences.tsv", 3):
            if form != char and form not in self.traditional.get(char, []):
                raise SourceError(f"{form} is not a traditional form of {char}")
            self.preferred[char] = form
        self.overrides = {char: int(strokes)
                          for char, strokes in read_hand_kept("stroke_overrides.tsv", 3)}

    def count_form(self, form):
        """Strokes of a character exactly as written: radical at full form plus residual."""
        if form in NUMERALS:
            return NUMERALS.index(form) + 1
        if form in self.overrides:
            return self.overrides[form]
        # kRSKangXi has one value; kRSUnicode may have several, of which the first is primary.
        value = (self.radical_strokes.get(form, {}).get("kRSKangXi")
                 or self.unicode_radical_strokes[form]["kRSUnicode"].split()[0])
        radical, residual = value.split(".")
        # An apostrophe marks a simplified radical; it is counted at its Kangxi full form.
        return radical_strokes(int(radical.rstrip("'"))) + int(residual)

    def counted_form(self, char):
        """The traditional form a character is counted by (the character itself if it has none).

        Without a preference entry, the traditional forms other than the character itself are
        counted; where they give different counts the choice must be written down by hand.
        """
        if char in self.preferred:
            return self.preferred[char]
        others = [form for form in self.traditional.get(char, []) if form != char]
        if not others:
            return char
        if len({self.count_form(form) for form in others}) > 1:
            raise SourceError(f"{char} has traditional forms {''.join(others)} with different"
                              " counts: add it to traditional_preferences.tsv")
        return others[0]

    def count(self, char):
        """Strokes of a table key of one character."""
        return self.count_form(self.counted_form(char))


def compound_surname_rows(counter, gbk_characters):
    """Both writings of every two-character surname, counted by their traditional writing."""
    rows = {}
    for simplified, traditional in read_hand_kept("compound_surnames.tsv", 3):
        if len(simplified) != 2 or len(traditional) != 2:
            raise SourceError(f"{simplified}/{traditional} is not a two-character surname")
        for plain, written in zip(simplified, traditional):
            if written != plain and written not in counter.traditional.get(plain, []):
                raise SourceError(f"{written} is not a traditional form of {plain}")
            if plain not in gbk_characters or written not in gbk_characters:
                raise SourceError(f"{simplified}/{traditional} has a character outside GBK")
        strokes = sum(counter.count_form(form) for form in traditional)
        rows[simplified] = strokes
        rows[traditional] = strokes
    return rows


def build_rows(unicode_dir):
    """All rows of the table, with the number of characters and of surname keys for the log."""
    counter = StrokeCounter(unicode_dir)
    characters = gbk_han_characters()
    rows = {char: counter.count(char) for char in characters}
    compounds = compound_surname_rows(counter, set(characters))
    rows.update(compounds)
    return rows, len(characters), len(compounds)


def write_table(path, rows):
    header = ("# china: strokes of every Han character of code page 936 and of the two-character"
              " surnames, counted on the traditional form with radicals at full form.\n"
              "# Made by data/tools/generate_strokes.py; edit the rules or data/sources, not this"
              " file.\n"
              "# CNword\tBH\n")
    body = "".join(f"{key}\t{strokes}\n" for key, strokes in sorted(rows.items()))
    path.write_text(header + body, encoding="utf-8", newline="\n")


def run_generator(doc, default_output, make_rows, write_rows, describe,
                  source_option=("--unicode-dir", DEFAULT_UNICODE_DIR)):
    """The command line the table generators share: --output and the option that names the
    source make_rows reads (the Unicode data unless another is given), a problem in the sources
    ends the run with a message and a failing status, the table is written only when it is
    complete, and a line tells what was written."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--output", type=Path, default=default_output)
    option, default_source = source_option
    parser.add_argument(option, dest="source", metavar="PATH", type=Path, default=default_source)
    arguments = parser.parse_args()
    try:
        rows = make_rows(arguments.source)
    except SourceError as error:
        sys.exit(f"{Path(sys.argv[0]).stem}: {error}")
    write_rows(arguments.output, rows)
    print(f"{arguments.output}: {describe(rows)}")


def main():
    run_generator(
        __doc__, DEFAULT_OUTPUT, build_rows,
        lambda path, built: write_table(path, built[0]),
        lambda built: (f"{len(built[0])} rows ({built[1]} characters,"
                       f" {built[2]} two-character surname keys)"))


if __name__ == "__main__":
    main()
