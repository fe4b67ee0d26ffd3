#!/usr/bin/env python3
"""Rebuilds data/sources/name_characters.tsv, the characters offered for given names.

Every character of the first two levels of the 通用规范汉字表 (Unihan kTGH places 1 to 6,500)
was reviewed: it is either in name_lexicon.tsv, with its use, gender, place, grade, meaning,
fields of meaning, register and weight, or in name_character_exclusions.tsv with the reason it is
left out. The lexicon may also hold a
character outside the two levels that names are known to use. Each row of the output adds the
character's reading (as readings.tsv gives it), its kTGH place (0 outside the standard) and
Unihan's English kDefinition beside our own meaning, as a cross-check for the reviewer.

Run it by hand when a list or china.tsv changes, and commit its output:
    python3 data/tools/generate_name_characters.py [--output PATH] [--unicode-dir DIR]
"""

import re
from collections import Counter

from generate_readings import first_readings, letters_without_gbk_form, stroke_counts
from generate_strokes import SOURCES, SourceError, read_unihan, run_generator

DEFAULT_OUTPUT = SOURCES / "name_characters.tsv"
REVIEWED_SIZE = 6500  # levels 1 and 2
STANDARD_EDITION = "2013"
EXCLUSION_REASONS = {
    "function", "number", "body", "illness", "death", "violence", "vice", "misfortune", "filth",
    "creature", "object", "action", "kin", "place", "sound", "plain", "unnamelike", "rare",
}
USES = {"general", "classic"}
GENDERS = {"男", "女", "中"}
PLACES = {"first", "second", "either"}
GRADES = {"1", "2", "3"}
MEANING = re.compile("[\u3400-\u9fff]([\u3400-\u9fff，]{2,12})[\u3400-\u9fff]")
REGISTERS = {"plain", "literary", "dated"}
WEIGHTS = {"full", "light"}
RELATIONS = {"goes", "clashes"}
MOST_FIELDS = 2
FIELD_KEY = re.compile("[a-z]+")


def standard_places(unicode_dir):
    """Maps each character of the standard to its place (1 = most common)."""
    places = {}
    for char, fields in read_unihan(unicode_dir, "Unihan_OtherMappings.txt.bz2",
                                    {"kTGH"}).items():
        for value in fields["kTGH"].split():
            edition, place = value.split(":")
            if edition == STANDARD_EDITION:
                places[char] = int(place)
    reviewed = sorted(place for place in places.values() if place <= REVIEWED_SIZE)
    if reviewed != list(range(1, REVIEWED_SIZE + 1)):
        raise SourceError("kTGH does not give each place of levels 1 and 2 exactly once")
    return places


def definitions(unicode_dir):
    return {char: fields["kDefinition"] for char, fields in
            read_unihan(unicode_dir, "Unihan_Readings.txt.bz2", {"kDefinition"}).items()}


def read_fields():
    """The field keys of name_fields.tsv, in order."""
    fields = []
    for number, line in enumerate(
            (SOURCES / "name_fields.tsv").read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        where = f"name_fields.tsv:{number}"
        if len(cells) != 3 or not FIELD_KEY.fullmatch(cells[0]) or not cells[1] or not cells[2]:
            raise SourceError(f"{where}: expected a field key of small letters, a name and a note")
        if cells[0] in fields:
            raise SourceError(f"{where}: {cells[0]} is listed twice")
        fields.append(cells[0])
    return fields


def read_field_pairs(fields, text=None):
    """Checks name_field_pairs.tsv (or `text` in its place): known fields, a relation word, a
    note, each pair once."""
    if text is None:
        text = (SOURCES / "name_field_pairs.tsv").read_text(encoding="utf-8")
    seen = set()
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        where = f"name_field_pairs.tsv:{number}"
        if len(cells) != 4 or not cells[3]:
            raise SourceError(f"{where}: expected two fields, a relation and a note")
        first, second, relation, _ = cells
        for field in (first, second):
            if field not in fields:
                raise SourceError(f"{where}: '{field}' is not a field of name_fields.tsv")
        if relation not in RELATIONS:
            raise SourceError(f"{where}: '{relation}' is not goes or clashes")
        if first == second and relation == "goes":
            raise SourceError(f"{where}: two characters of one field go together already")
        pair = frozenset((first, second))
        if pair in seen:
            raise SourceError(f"{where}: {first} and {second} are paired twice")
        seen.add(pair)


def read_lexicon(fields, text=None):
    """character -> (use, gender, place, grade, meaning, fields, register, weight) of
    name_lexicon.tsv (or `text` in its place), every line checked, and no phrase of a meaning
    used by two characters."""
    if text is None:
        text = (SOURCES / "name_lexicon.tsv").read_text(encoding="utf-8")
    entries = {}
    phrases = {}
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        where = f"name_lexicon.tsv:{number}"
        if len(cells) != 9 or len(cells[0]) != 1:
            raise SourceError(f"{where}: expected a character and eight values")
        char, use, gender, place, grade, meaning, own_fields, register, weight = cells
        for value, allowed in ((use, USES), (gender, GENDERS), (place, PLACES),
                               (grade, GRADES), (register, REGISTERS), (weight, WEIGHTS)):
            if value not in allowed:
                raise SourceError(f"{where}: '{value}' is not one of {' '.join(sorted(allowed))}")
        if not MEANING.fullmatch(meaning):
            raise SourceError(f"{where}: the meaning must be 4 to 14 Chinese characters")
        for phrase in meaning.split("，"):
            if phrases.setdefault(phrase, char) != char:
                raise SourceError(f"{where}: {char} says {phrase} as {phrases[phrase]} does")
            if meaning.count(phrase) > 1:
                raise SourceError(f"{where}: the meaning says {phrase} twice")
        keys = own_fields.split(" ")
        if not 1 <= len(keys) <= MOST_FIELDS or len(set(keys)) != len(keys):
            raise SourceError(f"{where}: expected one or two different fields")
        for key in keys:
            if key not in fields:
                raise SourceError(f"{where}: '{key}' is not a field of name_fields.tsv")
        if char in entries:
            raise SourceError(f"{where}: {char} is listed twice")
        entries[char] = (use, gender, place, grade, meaning, own_fields, register, weight)
    return entries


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
    """The columns of every offered character, most common first."""
    places = standard_places(unicode_dir)
    fields = read_fields()
    read_field_pairs(fields)
    lexicon = read_lexicon(fields)
    excluded = read_character_list("name_character_exclusions.tsv", EXCLUSION_REASONS)
    readings = first_readings(unicode_dir)
    glosses = definitions(unicode_dir)
    strokes = stroke_counts()
    both = sorted(set(lexicon) & set(excluded), key=ord)
    if both:
        raise SourceError(f"both offered and excluded: {''.join(both)}")
    # Characters without a GBK form have no stroke count and can never be part of a name.
    reviewed = {char for char, place in places.items()
                if place <= REVIEWED_SIZE and char in strokes}
    unreviewed = sorted(reviewed - set(lexicon) - set(excluded), key=places.get)
    if unreviewed:
        raise SourceError(f"neither offered nor excluded: {''.join(unreviewed)}")
    stray = sorted(set(excluded) - reviewed, key=ord)
    if stray:
        raise SourceError(f"excluded but not in levels 1 and 2: {''.join(stray)}")
    for char in lexicon:
        if strokes.get(char, 0) <= 0:
            raise SourceError(f"{char} has no stroke count in china.tsv")
        if char not in readings:
            raise SourceError(f"{char} has no kMandarin reading")
    unstorable = letters_without_gbk_form(readings[char] for char in lexicon)
    if unstorable:
        raise SourceError(f"readings use letters code page 936 lacks: {''.join(unstorable)}")
    order = sorted(lexicon, key=lambda char: (places.get(char, REVIEWED_SIZE * 2), ord(char)))
    return [(char, readings[char], *lexicon[char][:5], places.get(char, 0), *lexicon[char][5:],
             glosses.get(char, "").replace("\t", " "))
            for char in order]


def write_table(path, rows):
    header = ("# name_characters: the characters offered for given names, most common first.\n"
              "# Made by data/tools/generate_name_characters.py from Unihan and the reviewed lists"
              " name_lexicon.tsv and name_character_exclusions.tsv; edit those, not this file.\n"
              "# CNword\tpinyin\tuse\tgender\tplace\tgrade\tmeaning\ttgh\tfields\tregister"
              "\tweight\tdefinition\n")
    body = "".join("\t".join(str(cell) for cell in row) + "\n" for row in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def describe_pool(rows):
    count = Counter
    uses = count(row[2] for row in rows)
    genders = count(row[3] for row in rows)
    grades = count(row[5] for row in rows)
    return (f"{len(rows)} characters ({uses['general']} general, {uses['classic']} classic;"
            f" 男 {genders['男']}, 女 {genders['女']}, 中 {genders['中']};"
            f" grades 3/2/1: {grades['3']}/{grades['2']}/{grades['1']})")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table, describe_pool)


if __name__ == "__main__":
    main()
