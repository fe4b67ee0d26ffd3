#!/usr/bin/env python3
"""Rebuilds data/sources/name_characters.tsv, the characters offered for given names.

The pool is the first level of the 通用规范汉字表 (Unihan kTGH places 1 to 3,500, the most
common characters) less the characters that name_character_exclusions.tsv leaves out, each
with its reason. Every character carries its reading (as readings.tsv gives it), its gender
tendency (name_character_genders.tsv; 中 where it has no entry) and its kTGH place.

Run it by hand when a list or china.tsv changes, and commit its output:
    python3 data/tools/generate_name_characters.py [--output PATH] [--unicode-dir DIR]
"""

from collections import Counter

from generate_readings import first_readings, letters_without_gbk_form, stroke_counts
from generate_strokes import SOURCES, SourceError, read_unihan, run_generator

DEFAULT_OUTPUT = SOURCES / "name_characters.tsv"
LEVEL_ONE_SIZE = 3500
STANDARD_EDITION = "2013"
EXCLUSION_REASONS = {
    "function", "number", "body", "illness", "death", "violence", "vice", "misfortune", "filth",
    "creature", "object", "action", "kin", "place", "sound", "plain", "unnamelike",
}
LISTED_GENDERS = {"男", "女"}
DEFAULT_GENDER = "中"


def level_one_places(unicode_dir):
    """Maps each level-1 character of the standard to its place (1 = most common)."""
    places = {}
    for char, fields in read_unihan(unicode_dir, "Unihan_OtherMappings.txt.bz2",
                                    {"kTGH"}).items():
        for value in fields["kTGH"].split():
            edition, place = value.split(":")
            if edition == STANDARD_EDITION and int(place) <= LEVEL_ONE_SIZE:
                places[char] = int(place)
    if sorted(places.values()) != list(range(1, LEVEL_ONE_SIZE + 1)):
        raise SourceError("kTGH does not give each place of level 1 exactly once")
    return places


def read_character_list(file_name, allowed_values):
    """character -> value of one of our two-column lists; every line is checked."""
    entries = {}
    path = SOURCES / file_name
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        where = f"{file_name}:{number}"
        if len(cells) != 2 or len(cells[0]) != 1:
            raise SourceError(f"{where}: expected one character, a tab and a value")
        char, value = cells
        if value not in allowed_values:
            allowed = " ".join(sorted(allowed_values))
            raise SourceError(f"{where}: '{value}' is not one of {allowed}")
        if char in entries:
            raise SourceError(f"{where}: {char} is listed twice")
        entries[char] = value
    return entries


def build_rows(unicode_dir):
    """(character, pinyin, gender, place) of every offered character, most common first."""
    places = level_one_places(unicode_dir)
    excluded = read_character_list("name_character_exclusions.tsv", EXCLUSION_REASONS)
    genders = read_character_list("name_character_genders.tsv", LISTED_GENDERS)
    readings = first_readings(unicode_dir)
    strokes = stroke_counts()
    stray = sorted(set(excluded) - set(places), key=ord)
    if stray:
        raise SourceError(f"excluded but not in level 1: {''.join(stray)}")
    pool = sorted(set(places) - set(excluded), key=places.get)
    misplaced = sorted(set(genders) - set(pool), key=ord)
    if misplaced:
        raise SourceError("a gender is given for characters outside the pool: "
                          + "".join(misplaced))
    for char in pool:
        if strokes.get(char, 0) <= 0:
            raise SourceError(f"{char} has no stroke count in china.tsv")
        if char not in readings:
            raise SourceError(f"{char} has no kMandarin reading")
    unstorable = letters_without_gbk_form(readings[char] for char in pool)
    if unstorable:
        raise SourceError(f"readings use letters code page 936 lacks: {''.join(unstorable)}")
    return [(char, readings[char], genders.get(char, DEFAULT_GENDER), places[char])
            for char in pool]


def write_table(path, rows):
    header = ("# name_characters: the characters offered for given names, most common first.\n"
              "# Made by data/tools/generate_name_characters.py from Unihan and the lists"
              " name_character_exclusions.tsv and name_character_genders.tsv; edit those, not"
              " this file.\n"
              "# CNword\tpinyin\tgender\ttgh\n")
    body = "".join(f"{char}\t{reading}\t{gender}\t{place}\n"
                   for char, reading, gender, place in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def describe_pool(rows):
    by_gender = Counter(gender for _, _, gender, _ in rows)
    return (f"{len(rows)} characters (男 {by_gender['男']}, 女 {by_gender['女']},"
            f" 中 {by_gender['中']})")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table, describe_pool)


if __name__ == "__main__":
    main()
