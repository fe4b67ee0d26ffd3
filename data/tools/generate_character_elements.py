#!/usr/bin/env python3
"""Writes sources/character_elements.tsv: the element (五行) of every name character.

The rule is the one naming references publish for a character's element by its form and sense
(字形 and 字义): first the radical (氵 冫 雨 water; 木 艹 竹 禾 wood; 火 灬 日 fire; 土 山 石 田
earth; 金 钅 玉 王 metal), taken from Unihan's kRSUnicode; a character whose radical names no
element takes the element of its field of meaning in our lexicon (light and fire 火, water and
weather 水, mountain 土, tree and flower 木, jade 金). Our reviewed list
sources/character_elements_reviewed.tsv then sets a character by hand, with its reason, where the
rule is wrong or cannot decide. A character that neither places is marked ? and never guessed.
"""

from generate_strokes import SOURCES, SourceError, read_unihan, run_generator

DEFAULT_OUTPUT = SOURCES / "character_elements.tsv"
ELEMENTS = "木火土金水"

# Kangxi radical numbers.
RADICAL_ELEMENTS = {
    85: "水", 15: "水", 173: "水",
    75: "木", 140: "木", 118: "木", 115: "木",
    86: "火", 72: "火",
    32: "土", 46: "土", 112: "土", 102: "土",
    167: "金", 96: "金",
}
RADICAL_NAMES = {
    85: "水", 15: "冫", 173: "雨", 75: "木", 140: "艸", 118: "竹", 115: "禾", 86: "火", 72: "日",
    32: "土", 46: "山", 112: "石", 102: "田", 167: "金", 96: "玉",
}
FIELD_ELEMENTS = {
    "light": "火", "fire": "火", "water": "水", "weather": "水", "mountain": "土",
    "tree": "木", "flower": "木", "jade": "金",
}


def name_characters():
    """The lexicon's characters in its order, each with its fields of meaning."""
    rows = []
    with open(SOURCES / "name_characters.tsv", encoding="utf-8") as table:
        for line in table:
            if line.startswith("#"):
                continue
            columns = line.rstrip("\n").split("\t")
            rows.append((columns[0], columns[8].split()))
    return rows


def reviewed():
    """Hand settings: character -> (element or ?, reason)."""
    settings = {}
    with open(SOURCES / "character_elements_reviewed.tsv", encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            if line.startswith("#") or not line.strip():
                continue
            columns = line.rstrip("\n").split("\t")
            if len(columns) != 3 or (columns[1] not in ELEMENTS and columns[1] != "?") \
                    or not columns[2]:
                raise SourceError(f"character_elements_reviewed.tsv line {number}: "
                                  "character<TAB>element or ?<TAB>reason")
            if columns[0] in settings:
                raise SourceError(f"character_elements_reviewed.tsv: {columns[0]} twice")
            settings[columns[0]] = (columns[1], columns[2])
    return settings


def build_rows(unicode_dir):
    radicals = read_unihan(unicode_dir, "Unihan_IRGSources.txt.bz2", {"kRSUnicode"})
    hand = reviewed()
    characters = name_characters()
    unknown = set(hand) - {char for char, _ in characters}
    if unknown:
        raise SourceError("character_elements_reviewed.tsv names characters outside the lexicon: "
                          + "".join(sorted(unknown)))
    rows = []
    for char, fields in characters:
        if char in hand:
            element, reason = hand[char]
            rows.append((char, element, "reviewed: " + reason))
            continue
        value = radicals.get(char, {}).get("kRSUnicode", "")
        radical = int(value.split()[0].split(".")[0].rstrip("'")) if value else 0
        if radical in RADICAL_ELEMENTS:
            rows.append((char, RADICAL_ELEMENTS[radical], "radical " + RADICAL_NAMES[radical]))
            continue
        by_field = sorted({FIELD_ELEMENTS[f] for f in fields if f in FIELD_ELEMENTS})
        if len(by_field) == 1:
            rows.append((char, by_field[0], "meaning " + next(
                f for f in fields if f in FIELD_ELEMENTS)))
        else:
            rows.append((char, "?", "neither radical nor meaning names one"
                         if not by_field else "meanings disagree"))
    return rows


def write_table(path, rows):
    with open(path, "w", encoding="utf-8") as table:
        table.write("# character_elements: the element (五行) of each name character.\n"
                    "# Made by data/tools/generate_character_elements.py from Unihan's radicals,"
                    " the lexicon's fields and character_elements_reviewed.tsv; edit those.\n"
                    "# CNword\telement (? when not placed)\thow\n")
        for row in rows:
            table.write("\t".join(row) + "\n")


def describe(rows):
    counts = {element: sum(1 for row in rows if row[1] == element) for element in ELEMENTS + "?"}
    return f"{len(rows)} characters (" + ", ".join(f"{e} {n}" for e, n in counts.items()) + ")"


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table, describe)


if __name__ == "__main__":
    main()
