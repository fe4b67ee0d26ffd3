#!/usr/bin/env python3
"""Rebuilds data/sources/ill_words.tsv, the unkind, bodily, comic or vulgar words a full name
must not sound like.

A full name is heard across the surname: 朱柔 as 猪肉, 谢尧 as 泻药, 马帆 as 麻烦. The words are
taken from jieba's dictionary (Debian's python3-jieba, Expat licence) by a stated method: every
two-character word counted MIN_FREQUENCY times or more that holds a character of the reviewed
list ill_word_markers.tsv, less the words ill_words_spared.tsv spares and the sounds the
hand-written ill_sounds.tsv already holds. Each word becomes its toneless syllables by
readings.tsv; where several words share them, the commonest names them.

Run it by hand when one of those lists, jieba or the readings change, and commit its output:
    python3 data/tools/generate_ill_words.py [--output PATH]
"""

from generate_ordinary_words import JIEBA_DICTIONARY, read_dictionary
from generate_strokes import SOURCES, SourceError, is_han, run_generator
from spoken_sound import read_readings, table_rows, toneless

DEFAULT_OUTPUT = SOURCES / "ill_words.tsv"
CATEGORIES = {"body", "illness", "death", "filth", "insult", "lewd", "trouble"}

# Set by reading the words band by band: from 100 up nearly every word is one a listener knows
# at once (猪肉 777, 麻烦 2,059, 泻药 40 is below and comes from ill_sounds.tsv); below it they
# turn technical (臀鳍, 胚乳) and would only keep good names out.
MIN_FREQUENCY = 100


def read_markers(path):
    markers = {}
    for cells in table_rows(path):
        if len(cells) != 3 or len(cells[0]) != 1 or cells[1] not in CATEGORIES:
            raise SourceError(f"{path.name}: expected a character, one of"
                              f" {', '.join(sorted(CATEGORIES))} and a note: {cells}")
        if cells[0] in markers:
            raise SourceError(f"{path.name}: {cells[0]} is listed twice")
        markers[cells[0]] = cells[1]
    return markers


def read_spared(path, dictionary, markers):
    spared = set()
    for cells in table_rows(path):
        word = cells[0]
        if len(cells) != 2 or dictionary.get(word, 0) < MIN_FREQUENCY \
                or not any(c in markers for c in word):
            raise SourceError(f"{path.name}: {word} is no word the generator would take:"
                              " remove the line")
        spared.add(word)
    return spared


def select_sounds(dictionary, markers, spared, readings, known):
    """(syllables, word, count) for each sound, sorted by syllables."""
    best = {}
    for word, count in dictionary.items():
        if len(word) != 2 or count < MIN_FREQUENCY or word in spared:
            continue
        if not any(c in markers for c in word) \
                or not all(is_han(c) and c in readings for c in word):
            continue
        syllables = " ".join(toneless(readings[c]) for c in word)
        if syllables not in known and (syllables not in best or best[syllables][1] < count):
            best[syllables] = (word, count)
    return sorted((syllables, word, count) for syllables, (word, count) in best.items())


def build_rows(_unicode_dir):
    # The shared command line passes the Unicode folder, which this table does not read.
    dictionary = read_dictionary(JIEBA_DICTIONARY)
    markers = read_markers(SOURCES / "ill_word_markers.tsv")
    spared = read_spared(SOURCES / "ill_words_spared.tsv", dictionary, markers)
    known = {cells[0] for cells in table_rows(SOURCES / "ill_sounds.tsv")}
    return select_sounds(dictionary, markers, spared, read_readings(), known)


def write_table(path, rows):
    header = ("# ill_words: syllables of unkind, bodily, comic or vulgar words that no full name"
              " may contain, read aloud with the surname.\n"
              "# Made by data/tools/generate_ill_words.py from jieba's dictionary (Debian"
              " python3-jieba, Expat licence), ill_word_markers.tsv, ill_words_spared.tsv,"
              " ill_sounds.tsv and readings.tsv; edit those, not this file.\n"
              "# syllables\tevokes\tfrequency\n")
    body = "".join(f"{syllables}\t{word}\t{count}\n" for syllables, word, count in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} sounds")


if __name__ == "__main__":
    main()
