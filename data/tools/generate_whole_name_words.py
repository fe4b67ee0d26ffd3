#!/usr/bin/env python3
"""Rebuilds data/sources/whole_name_words.tsv, the words that a full name, read aloud across the
surname and the given name, must not be heard as: brands and companies, places, and unkind or
bodily words.

A name is heard whole: 彭博文 starts with 彭博 (Bloomberg), 侯博启 ends in 勃起, 曾媛 is 憎怨.
The words are taken from jieba's dictionary (Debian's python3-jieba, Expat licence) by a stated
method, each with its tone-marked syllables by readings.tsv:

- place: words of two or three characters that jieba tags ns, counted PLACE_FREQUENCY times or
  more;
- brand: words of two or three characters that jieba tags nz (other proper names: brands, works)
  or nt (organisations), counted BRAND_FREQUENCY times or more;
- unkind: two-character words counted UNKIND_FREQUENCY times or more that hold a character of
  ill_word_markers.tsv, less those ill_words_spared.tsv spares and those whose toneless
  syllables ill_sounds.tsv or ill_words.tsv hold already (those keep a name out whatever its
  tones);

A word holding a character that the standard dictionary of 2013 (Unihan's kTGHZ2013, Debian's
unicode-data) reads as two different syllables is left out (长城 is cháng, not the zhǎng of
readings.tsv; 成都, 重庆): its sound cannot be known from the characters.

plus the words whole_name_words_reviewed.tsv adds (brands jieba lacks or tags otherwise) and less
those it spares. The program compares the syllables with one tone of tolerance.

Run it by hand when one of those lists, jieba or the readings change, and commit its output:
    python3 data/tools/generate_whole_name_words.py [--output PATH]
"""

from generate_ill_words import read_markers
from generate_ordinary_words import JIEBA_DICTIONARY
from generate_spoken_words import read_tagged_dictionary
from generate_strokes import SOURCES, SourceError, is_han, read_unihan, run_generator
from spoken_sound import read_readings, table_rows, toneless

DEFAULT_OUTPUT = SOURCES / "whole_name_words.tsv"
REVIEWED = "whole_name_words_reviewed.tsv"
KINDS = {"brand", "place", "unkind"}
ACTIONS = {"add", "spare"}

# Set by reading the words band by band. Places: from 300 up they are provinces, cities, rivers,
# mountains and countries that anyone knows (苏州, 黄山, 长沙, 丽江); below, villages, streets and
# districts, which a listener does not hear in a name. jieba also tags some everyday words ns
# (上山, 东西); heard in a name they are as odd.
PLACE_FREQUENCY = 300
# Brands and organisations: from 200 up companies, papers and sites known by everyone (搜狐,
# 新浪, 国美, 伊利); below, trade names few know. nz also holds ordinary terms (中毒, 双打).
BRAND_FREQUENCY = 200
# Unkind words with their tones: ill_words takes those counted 100 or more whatever the tones;
# with the tones to match, the band from 50 is still known by ear (山药, 春药, 死党, 病号).
UNKIND_FREQUENCY = 50
TAG_KINDS = {"ns": "place", "nz": "brand", "nt": "brand"}


def read_reviewed(path, taken):
    """{word: (action, kind)}; an entry that would change nothing stops the run."""
    reviewed = {}
    for cells in table_rows(path):
        if len(cells) != 4 or cells[1] not in ACTIONS or cells[2] not in KINDS \
                or not cells[3].strip() or not all(is_han(c) for c in cells[0]) \
                or len(cells[0]) not in (2, 3):
            raise SourceError(f"{path.name}: expected a word of two or three characters, add or"
                              f" spare, one of {', '.join(sorted(KINDS))} and a note: {cells}")
        word, action, kind = cells[0], cells[1], cells[2]
        if word in reviewed:
            raise SourceError(f"{path.name}: {word} is listed twice")
        if (action == "spare") != (taken.get(word) == kind):
            raise SourceError(f"{path.name}: {word} {action} {kind} changes nothing: remove it")
        reviewed[word] = (action, kind)
    return reviewed


def ambiguous_characters(unicode_dir):
    """The characters kTGHZ2013 reads as more than one toneless syllable."""
    ambiguous = set()
    for char, fields in read_unihan(unicode_dir, "Unihan_Readings.txt.bz2",
                                    {"kTGHZ2013"}).items():
        syllables = {toneless(entry.split(":")[1]) for entry in fields["kTGHZ2013"].split()}
        if len(syllables) > 1:
            ambiguous.add(char)
    return ambiguous


def taken_words(entries, markers, spared, readings, known, ambiguous):
    """{word: (kind, count)} of the words the method takes from jieba."""
    taken = {}
    for word, count, tag in entries:
        if not all(is_han(c) and c in readings and c not in ambiguous for c in word):
            continue
        kind = TAG_KINDS.get(tag)
        if kind and len(word) in (2, 3) and count >= (
                PLACE_FREQUENCY if kind == "place" else BRAND_FREQUENCY):
            taken[word] = (kind, count)
        elif len(word) == 2 and count >= UNKIND_FREQUENCY and any(c in markers for c in word) \
                and word not in spared and " ".join(toneless(readings[c]) for c in word) not in known:
            taken.setdefault(word, ("unkind", count))
    return taken


def build_rows(unicode_dir):
    readings = read_readings()
    entries = read_tagged_dictionary(JIEBA_DICTIONARY)
    counts = {word: count for word, count, _ in entries}
    markers = read_markers(SOURCES / "ill_word_markers.tsv")
    known = {cells[0] for name in ("ill_sounds.tsv", "ill_words.tsv")
             for cells in table_rows(SOURCES / name)}
    spared = {cells[0] for cells in table_rows(SOURCES / "ill_words_spared.tsv")}
    found = taken_words(entries, markers, spared, readings, known,
                        ambiguous_characters(unicode_dir))
    reviewed = read_reviewed(SOURCES / REVIEWED, {w: k for w, (k, _) in found.items()})
    rows = {}
    for word, (kind, count) in found.items():
        if reviewed.get(word, ("add",))[0] != "spare":
            rows[word] = (kind, count)
    for word, (action, kind) in reviewed.items():
        if action == "add":
            if not all(c in readings for c in word):
                raise SourceError(f"{REVIEWED}: {word} has a character readings.tsv lacks")
            rows[word] = (kind, counts.get(word, 0))
    return sorted((word, " ".join(readings[c] for c in word), kind, count)
                  for word, (kind, count) in rows.items())


def write_table(path, rows):
    header = ("# whole_name_words: brands, places and unkind words that no full name may be heard"
              " as, surname and given name read together, with one tone of tolerance.\n"
              "# Made by data/tools/generate_whole_name_words.py from jieba's dictionary (Debian"
              " python3-jieba, Expat licence), ill_word_markers.tsv, ill_sounds.tsv,"
              " ill_words.tsv, whole_name_words_reviewed.tsv and readings.tsv; edit those, not"
              " this file.\n"
              "# word\tpinyin\tkind\tfrequency\n")
    body = "".join(f"{word}\t{pinyin}\t{kind}\t{count}\n" for word, pinyin, kind, count in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} words")


if __name__ == "__main__":
    main()
