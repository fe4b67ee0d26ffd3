#!/usr/bin/env python3
"""Rebuilds data/sources/ordinary_words.tsv, the everyday words a given name must not be.

A suggested given name that is also an ordinary word (国家, 健康, 优秀) is heard as that word,
not as a name. The words come from the dictionary of jieba, a Chinese word segmenter, as
Debian's python3-jieba installs it: each line is a word, its count in jieba's corpus and a
part-of-speech tag. A two-character word counted at least MIN_FREQUENCY times whose characters
are both offered for names (name_characters.tsv) is kept; ordinary_words_reviewed.tsv then adds
everyday words that jieba misses or counts too rarely, and spares words that are good given
names all the same (星辰, 致远).

Run it by hand when the reviewed list, name_characters.tsv or jieba changes, and commit its
output:
    python3 data/tools/generate_ordinary_words.py [--output PATH]
"""

from pathlib import Path

from generate_strokes import SOURCES, SourceError, is_han, run_generator

DEFAULT_OUTPUT = SOURCES / "ordinary_words.tsv"
JIEBA_DICTIONARY = Path("/usr/lib/python3/dist-packages/jieba/dict.txt")
REVIEWED = "ordinary_words_reviewed.tsv"

# Chosen by reading the word lists band by band. From 50 up the two-character words are nearly
# all everyday vocabulary, places and brands (桃子 情书 春联 奥迪); below it they turn into
# rare literary words and people's names (澄澈 鹏程 浩然 38, 天佑 40), which make good given
# names. The few names above it and the bad words below it are settled in the reviewed list.
MIN_FREQUENCY = 50

ACTIONS = {"add", "name"}


def read_dictionary(path):
    """word -> frequency of every line of jieba's dictionary."""
    if not path.is_file():
        raise SourceError(f"no jieba dictionary at {path}: install Debian's python3-jieba")
    words = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        cells = line.split(" ")
        if len(cells) < 2 or not cells[1].isdigit():
            raise SourceError(f"{path}:{number}: expected a word, a space and a count")
        words[cells[0]] = int(cells[1])
    return words


def pool_characters():
    """The characters offered for given names: the first column of name_characters.tsv."""
    path = SOURCES / "name_characters.tsv"
    return {line.split("\t")[0]
            for line in path.read_text(encoding="utf-8").splitlines()
            if line.strip() and not line.startswith("#")}


def read_reviewed(path):
    """(where, word, action) of every entry of the reviewed list, each line checked."""
    entries = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        where = f"{path.name}:{number}"
        cells = line.split("\t")
        if len(cells) != 3 or not cells[2].strip():
            raise SourceError(f"{where}: expected a word, an action and a note, tab-separated")
        word, action, _ = cells
        if len(word) != 2 or not all(is_han(char) for char in word):
            raise SourceError(f"{where}: '{word}' is not a word of two Han characters")
        if action not in ACTIONS:
            raise SourceError(f"{where}: '{action}' is not one of {' '.join(sorted(ACTIONS))}")
        if word in seen:
            raise SourceError(f"{where}: {word} is listed twice")
        seen.add(word)
        entries.append((where, word, action))
    return entries


def select_words(dictionary, pool, reviewed):
    """(word, frequency, origin) of every word a given name must not be, sorted by word.

    A reviewed entry that would change nothing is refused rather than kept as dead weight:
    a name jieba counts too rarely is never filtered anyway, and an added word jieba already
    counts often enough is taken from jieba. Both checks ignore the pool, so a change of the
    lexicon cannot turn a correct entry into an error.
    """
    frequent = {word for word, count in dictionary.items()
                if len(word) == 2 and count >= MIN_FREQUENCY}
    spared = set()
    added = []
    for where, word, action in reviewed:
        if action == "name" and word not in frequent:
            raise SourceError(f"{where}: {word} is not a jieba word counted {MIN_FREQUENCY}"
                              " times or more, so it is never filtered: remove the line")
        if action == "add" and word in frequent:
            raise SourceError(f"{where}: {word} is already a jieba word counted"
                              f" {dictionary[word]} times: remove the line")
        if action == "name":
            spared.add(word)
        else:
            added.append(word)
    rows = [(word, dictionary[word], "jieba") for word in frequent
            if word[0] in pool and word[1] in pool and word not in spared]
    # An added word is kept whatever the pool: the user's fixed character may lie outside it.
    rows += [(word, dictionary.get(word, 0), "reviewed") for word in added]
    return sorted(rows)


def build_rows(_unicode_dir):
    # The shared command line passes the Unicode folder, which this table does not read.
    return select_words(read_dictionary(JIEBA_DICTIONARY), pool_characters(),
                        read_reviewed(SOURCES / REVIEWED))


def write_table(path, rows):
    header = ("# ordinary_words: everyday two-character words that a suggested given name must"
              " not be.\n"
              "# Made by data/tools/generate_ordinary_words.py from jieba's dictionary (Debian"
              " python3-jieba, Expat licence), name_characters.tsv and"
              " ordinary_words_reviewed.tsv; edit those, not this file.\n"
              "# frequency: jieba's count (0 for a word it lacks); origin: jieba (counted"
              f" {MIN_FREQUENCY} times or more) or reviewed (added by hand).\n"
              "# word\tfrequency\torigin\n")
    body = "".join(f"{word}\t{count}\t{origin}\n" for word, count, origin in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def describe(rows):
    reviewed = sum(1 for _, _, origin in rows if origin == "reviewed")
    return (f"{len(rows)} words ({len(rows) - reviewed} from jieba at {MIN_FREQUENCY} or more,"
            f" {reviewed} added by review)")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table, describe)


if __name__ == "__main__":
    main()
