#!/usr/bin/env python3
"""The ordinary-word generator on a small dictionary and pool of its own: which words it keeps,
and that a reviewed entry that is malformed or would change nothing stops it with its line."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "data" / "tools"))

from generate_ordinary_words import MIN_FREQUENCY, read_reviewed, select_words  # noqa: E402
from generate_strokes import SourceError  # noqa: E402

DICTIONARY = {
    "国家": 79520,
    "星辰": 116,
    "学习": 9000,                   # 学 and 习 are not in the pool
    "安然": MIN_FREQUENCY,          # at the threshold
    "浩然": MIN_FREQUENCY - 1,      # just below it
    "国": 5000,                     # one character
    "国家队": 3000,                 # three characters
    "飘柔": 3,
}
POOL = set("国家星辰安然浩飘柔")


def words(rows):
    return {word: (count, origin) for word, count, origin in rows}


class SelectWords(unittest.TestCase):
    def test_which_words_are_kept(self):
        reviewed = [("r:1", "星辰", "name"), ("r:2", "飘柔", "add"), ("r:3", "雪碧", "add")]
        kept = words(select_words(DICTIONARY, POOL, reviewed))
        cases = [
            ("a frequent word of pool characters", "国家", (79520, "jieba")),
            ("a word at the threshold", "安然", (MIN_FREQUENCY, "jieba")),
            ("a word below the threshold", "浩然", None),
            ("a word with a character outside the pool", "学习", None),
            ("a single character", "国", None),
            ("a word of three characters", "国家队", None),
            ("a word spared as a name", "星辰", None),
            ("an added word jieba counts rarely", "飘柔", (3, "reviewed")),
            ("an added word jieba lacks, outside the pool", "雪碧", (0, "reviewed")),
        ]
        for what, word, expected in cases:
            with self.subTest(what):
                self.assertEqual(kept.get(word), expected)

    def test_rows_are_sorted_by_word(self):
        rows = select_words(DICTIONARY, POOL, [("r:1", "雪碧", "add")])
        self.assertEqual([row[0] for row in rows], sorted(row[0] for row in rows))

    def test_an_entry_that_changes_nothing_is_refused(self):
        cases = [
            ("a name jieba never catches", ("r:7", "浩然", "name"),
             "r:7: 浩然 is not a jieba word counted"),
            ("an added word jieba already catches", ("r:8", "学习", "add"),
             "r:8: 学习 is already a jieba word counted 9000 times"),
        ]
        for what, entry, message in cases:
            with self.subTest(what):
                with self.assertRaises(SourceError) as raised:
                    select_words(DICTIONARY, POOL, [entry])
                self.assertIn(message, str(raised.exception))


class ReadReviewed(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as scratch:
            path = Path(scratch) / "reviewed.tsv"
            path.write_text(text, encoding="utf-8")
            return read_reviewed(path)

    def test_entries_keep_their_line(self):
        entries = self.read("# comment\n\n星辰\tname\ta name\n雪碧\tadd\ta brand\n")
        self.assertEqual(entries, [("reviewed.tsv:3", "星辰", "name"),
                                   ("reviewed.tsv:4", "雪碧", "add")])

    def test_malformed_lines_are_named(self):
        cases = [
            ("no note", "星辰\tname\t \n", "reviewed.tsv:1: expected a word"),
            ("two columns", "星辰\tname\n", "reviewed.tsv:1: expected a word"),
            ("one character", "星\tname\tnote\n", "'星' is not a word of two Han characters"),
            ("Latin letters", "ab\tadd\tnote\n", "'ab' is not a word of two Han characters"),
            ("an unknown action", "星辰\tkeep\tnote\n", "'keep' is not one of add name"),
            ("a word twice", "星辰\tname\tn\n星辰\tadd\tn\n", "reviewed.tsv:2: 星辰 is listed twice"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                with self.assertRaises(SourceError) as raised:
                    self.read(text)
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
