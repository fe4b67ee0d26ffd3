#!/usr/bin/env python3
"""The lexicon generator's checks on small texts of its own: a gloss phrase two characters share,
or one gloss says twice, and fields or field pairs that are not as the tables allow, stop it with
the line."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "data" / "tools"))

from generate_name_characters import read_field_pairs, read_lexicon  # noqa: E402
from generate_strokes import SourceError  # noqa: E402

FIELDS = ["water", "light", "valor", "modesty"]


def row(char, meaning="清澈明净，品行高洁", fields="water", register="plain", weight="full"):
    return "\t".join([char, "general", "中", "either", "2", meaning, fields, register, weight])


class LexiconChecks(unittest.TestCase):
    def test_a_good_lexicon_is_read(self):
        text = "# comment\n" + row("清") + "\n" + row("明", "明辨是非，前途光明", "light valor")
        entries = read_lexicon(FIELDS, text)
        self.assertEqual(entries["明"][5:], ("light valor", "plain", "full"))

    def test_faults_are_refused_with_their_line(self):
        cases = [
            ("a phrase two characters share",
             [row("恒", "持之以恒，意志坚定"), row("毅", "意志坚定，果敢刚毅")],
             "name_lexicon.tsv:2: 毅 says 意志坚定 as 恒 does"),
            ("a phrase said twice", [row("奕", "神采奕奕，神采奕奕")],
             "name_lexicon.tsv:1: the meaning says 神采奕奕 twice"),
            ("a field the table lacks", [row("锦", fields="silk")],
             "name_lexicon.tsv:1: 'silk' is not a field"),
            ("three fields", [row("昊", fields="light water valor")],
             "name_lexicon.tsv:1: expected one or two different fields"),
            ("one field twice", [row("昊", fields="light light")],
             "name_lexicon.tsv:1: expected one or two different fields"),
            ("a register of its own", [row("国", register="old")],
             "name_lexicon.tsv:1: 'old' is not one of dated literary plain"),
            ("a weight of its own", [row("苡", weight="soft")],
             "name_lexicon.tsv:1: 'soft' is not one of full light"),
        ]
        for what, rows, message in cases:
            with self.subTest(what):
                with self.assertRaises(SourceError) as raised:
                    read_lexicon(FIELDS, "\n".join(rows))
                self.assertIn(message, str(raised.exception))


class FieldPairChecks(unittest.TestCase):
    def test_faults_are_refused_with_their_line(self):
        cases = [
            ("an unknown field", "water\tsilk\tgoes\tnote", "'silk' is not a field"),
            ("a relation of its own", "water\tlight\tfights\tnote", "'fights' is not goes"),
            ("a field with itself", "water\twater\tgoes\tnote", "one field go together"),
            ("no note", "water\tlight\tgoes", "expected two fields, a relation and a note"),
            ("a pair both ways round", "valor\tmodesty\tclashes\tnote\n"
             "modesty\tvalor\tclashes\tnote", "name_field_pairs.tsv:2: modesty and valor"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                with self.assertRaises(SourceError) as raised:
                    read_field_pairs(FIELDS, text)
                self.assertIn(message, str(raised.exception))

    def test_a_good_table_passes(self):
        read_field_pairs(FIELDS, "# comment\nwater\tlight\tgoes\tclear water shines\n"
                                 "valor\tmodesty\tclashes\tbold against meek\n")


if __name__ == "__main__":
    unittest.main()
