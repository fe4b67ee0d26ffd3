#!/usr/bin/env python3
"""Rebuilds data/sources/readings.tsv, the Mandarin reading of every character of the stroke table.

A suggestion needs the tone of every character of a name, and the surname or a family's
generation character may be any character the stroke table has, so the reading of each one is
kept: Unihan's first kMandarin value, the reading most often used, tone-marked, checked against
the 2013 standard dictionary's readings (see first_readings).
Surnames read differently are settled by the hand-kept surname_readings.tsv instead.

Run it by hand when china.tsv changes, and commit its output:
    python3 data/tools/generate_readings.py [--output PATH] [--unicode-dir DIR]
"""

import re
import subprocess

from generate_strokes import SOURCES, SourceError, read_unihan, run_generator

DEFAULT_OUTPUT = SOURCES / "readings.tsv"

# Lowercase pinyin letters with the tone on the vowel; the neutral tone has no mark (的 de).
TONE_MARKED_SYLLABLE = re.compile("[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüńňǹḿ]+")


def first_readings(unicode_dir):
    """Maps every character that Unihan gives a reading for to the reading names use.

    That is the first kMandarin value, unless the standard dictionary of 2013 (kTGHZ2013) lists
    readings for the character and that value is not one of them: kMandarin keeps a few old
    readings first (罗 luō, 子 zi, 迹 jī), which would give a name the wrong tone, and then the
    dictionary's first reading is taken.
    """
    readings = {}
    for char, fields in read_unihan(unicode_dir, "Unihan_Readings.txt.bz2",
                                    {"kMandarin", "kTGHZ2013"}).items():
        if "kMandarin" not in fields:
            continue
        reading = fields["kMandarin"].split()[0]
        standard = [entry.split(":")[1] for entry in fields.get("kTGHZ2013", "").split()]
        if standard and reading not in standard:
            reading = standard[0]
        if not TONE_MARKED_SYLLABLE.fullmatch(reading):
            raise SourceError(f"{char}: reading '{reading}' is not one tone-marked syllable")
        readings[char] = reading
    return readings


def stroke_counts():
    """The keys of the committed stroke table with their counts, in the table's order."""
    counts = {}
    for line in (SOURCES / "china.tsv").read_text(encoding="utf-8").splitlines():
        if not line.startswith("#") and line.strip():
            key, strokes = line.split("\t")
            counts[key] = int(strokes)
    return counts


def letters_without_gbk_form(texts):
    """The letters of the texts that glibc's CP936 cannot encode.

    The builder stores every line through that converter, so a reading it cannot take would
    stop the build; iconv is asked about each distinct letter, one a line.
    """
    letters = sorted({letter for text in texts for letter in text})
    result = subprocess.run(
        ["iconv", "-c", "-f", "UTF-8", "-t", "CP936"], input="\n".join(letters).encode(),
        capture_output=True, check=False,
    )
    encoded = result.stdout.split(b"\n")
    return {letter for letter, code in zip(letters, encoded) if not code}


def build_rows(unicode_dir):
    """(character, reading) for every stroke-table character with a storable reading."""
    readings = first_readings(unicode_dir)
    rows = [(key, readings[key]) for key in stroke_counts() if len(key) == 1 and key in readings]
    # A reading the program could not carry (呣 ḿ) is left out like a missing one.
    unstorable = letters_without_gbk_form(reading for _, reading in rows)
    return [(char, reading) for char, reading in rows if not unstorable & set(reading)]


def write_table(path, rows):
    header = ("# readings: the Mandarin reading (Unihan kMandarin, first value, or kTGHZ2013's"
              " where that lacks it) of every character of the stroke table that Unihan gives one"
              " for and code page 936 can write.\n"
              "# Made by data/tools/generate_readings.py; edit the generator, not this file.\n"
              "# CNword\tpinyin\n")
    body = "".join(f"{char}\t{reading}\n" for char, reading in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} rows")


if __name__ == "__main__":
    main()
