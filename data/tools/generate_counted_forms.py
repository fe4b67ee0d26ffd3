#!/usr/bin/env python3
"""Rebuilds data/sources/counted_forms.tsv, the form each key of china.tsv is counted by.

A parent who counts the strokes of 谙 finds 9 where the table says 16, because the five-grid
method counts the traditional form 諳. This table names that form for every key whose counted
form differs from the key itself (single characters and the two-character surnames), by the same
rules and sources as generate_strokes.py, so that the window can say which form it counted.

Run it by hand when a rule or a hand-kept file changes, and commit its output:
    python3 data/tools/generate_counted_forms.py [--output PATH] [--unicode-dir DIR]
"""

from generate_strokes import (SOURCES, StrokeCounter, gbk_han_characters, read_hand_kept,
                              run_generator)

DEFAULT_OUTPUT = SOURCES / "counted_forms.tsv"


def build_rows(unicode_dir):
    """Maps key -> counted form, only where the two differ.

    Every text of the reference data has a code page 936 form; the few forms without one (rare
    variants beyond GBK, such as 𢸁 for 挙) are left out, and their keys show the count alone.
    """
    counter = StrokeCounter(unicode_dir)
    characters = gbk_han_characters()
    encodable = set(characters)
    rows = {}
    for char in characters:
        form = counter.counted_form(char)
        if form != char and form in encodable:
            rows[char] = form
    for simplified, traditional in read_hand_kept("compound_surnames.tsv", 3):
        if traditional != simplified:
            rows[simplified] = traditional
    return rows


def write_table(path, rows):
    header = ("# counted_forms: the form whose strokes china.tsv counts, for every key whose"
              " counted form differs from the key.\n"
              "# Made by data/tools/generate_counted_forms.py; edit the rules or data/sources,"
              " not this file.\n"
              "# CNword\tform\n")
    body = "".join(f"{key}\t{form}\n" for key, form in sorted(rows.items()))
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} keys counted by another form")


if __name__ == "__main__":
    main()
