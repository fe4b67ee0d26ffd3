#!/usr/bin/env python3
"""Rebuilds data/sources/spoken_words.tsv, the everyday words a name is heard or read as.

A given name is heard before it is read: 诚翊 sounds like 诚意 and 源翊 like 愿意, whatever the
characters. The program compares a name's syllables with the words marked `heard` (a listener
forgives one tone, not two). And two characters that stand side by side in a line of the classics
make no name of it when one of them belongs to a word with its other neighbour: 念佳人 reads
念|佳人, so 念佳 is no name of that line; every word of the table serves that check.

The words are the two-character words of jieba's dictionary (Debian's python3-jieba, Expat
licence) counted MIN_FREQUENCY times or more whose characters the readings table reads. A word is
`heard` when jieba counts it HEARD_FREQUENCY times or more and it is a word of content (nouns,
verbs, adjectives, places, times, personal names: the tags in CONTENT_TAGS).

Run it by hand when jieba or the readings table changes, and commit its output:
    python3 data/tools/generate_spoken_words.py [--output PATH]
"""

from generate_ordinary_words import JIEBA_DICTIONARY
from generate_strokes import SOURCES, SourceError, is_han, run_generator
from spoken_sound import read_readings

DEFAULT_OUTPUT = SOURCES / "spoken_words.tsv"

# From 20 up a two-character word is one a reader of verse knows as a word (佳人 164, 初学 92,
# 长空 79, 青苔 55), so a line's characters that belong to it are read together: 学书初学 gives
# no 书初, 湛湛长空 no 湛长. Set by reading what each threshold takes from the lines' pairs.
MIN_FREQUENCY = 20
# Set by reading the words a pool of name syllables meets. From 250 up a listener knows the word
# at once (愿意 5,538, 心意 908, 飞跃 503, 诚意 387, 情意 275); below it the words turn rare or
# technical (自选 103, 心仪 106), and a name that shares their sound is heard as a name.
HEARD_FREQUENCY = 250
# jieba's tags for nouns, verbs, adjectives, their mixed forms, places and times. Particles,
# conjunctions and adverbs (只要, 加以, 一直) are left out: nobody hears a name as one of them.
# Personal names (nr) count too: jieba gives that tag to many everyday words that people are
# also named (智慧 1,581, 宁静 652, 卓越 592), and a given name of their sound is heard as them.
CONTENT_TAGS = {"n", "v", "a", "an", "vn", "ad", "ns", "t", "nr"}


def read_tagged_dictionary(path):
    """(word, count, tag) of every line of jieba's dictionary."""
    if not path.is_file():
        raise SourceError(f"no jieba dictionary at {path}: install Debian's python3-jieba")
    entries = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        cells = line.split(" ")
        if len(cells) != 3 or not cells[1].isdigit():
            raise SourceError(f"{path}:{number}: expected a word, a count and a tag")
        entries.append((cells[0], int(cells[1]), cells[2]))
    return entries


def select_words(entries, readings):
    """(word, count, tag, heard) of every word kept, sorted by word."""
    return sorted((word, count, tag, count >= HEARD_FREQUENCY and tag in CONTENT_TAGS)
                  for word, count, tag in entries
                  if len(word) == 2 and all(is_han(c) and c in readings for c in word)
                  and count >= MIN_FREQUENCY)


def build_rows(_unicode_dir):
    # The shared command line passes the Unicode folder, which this table does not read.
    return select_words(read_tagged_dictionary(JIEBA_DICTIONARY), read_readings())


def write_table(path, rows):
    header = ("# spoken_words: everyday words that a given name is heard as when it has their"
              " sound (heard 1), and that a line of the classics is read in.\n"
              "# Made by data/tools/generate_spoken_words.py from jieba's dictionary (Debian"
              " python3-jieba, Expat licence) and readings.tsv; edit the generator, not this"
              " file.\n"
              f"# Two-character words counted {MIN_FREQUENCY} times or more; heard: words of"
              f" content counted {HEARD_FREQUENCY} times or more.\n"
              "# word\tfrequency\ttag\theard\n")
    body = "".join(f"{word}\t{count}\t{tag}\t{int(heard)}\n"
                   for word, count, tag, heard in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} words, {sum(row[3] for row in rows)} heard")


if __name__ == "__main__":
    main()
