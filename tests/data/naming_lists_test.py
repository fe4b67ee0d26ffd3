#!/usr/bin/env python3
"""The hand-written naming lists are of the form their readers expect: a typo in a syllable, a
gender word or a source key would otherwise pass silently and match nothing."""

import re
import unicodedata
import unittest
from pathlib import Path

SOURCES = Path(__file__).resolve().parents[2] / "data" / "sources"
TONE_MARKS = "\u0304\u0301\u030c\u0300"
GENDERS = {"男", "女"}
SOURCE_KEY = re.compile(r"[a-z]+-\d{4}(-\d{4})?(-single)?")


def rows(file_name):
    lines = (SOURCES / file_name).read_text(encoding="utf-8").splitlines()
    return [line.split("\t") for line in lines if line.strip() and not line.startswith("#")]


def toneless(reading):
    """lǜ -> lü: the tone marks go, the diaeresis of ü stays."""
    decomposed = unicodedata.normalize("NFD", reading)
    return unicodedata.normalize("NFC", "".join(c for c in decomposed if c not in TONE_MARKS))


def is_han(text):
    return all("\u4e00" <= char <= "\u9fff" for char in text)


READINGS = {char: toneless(reading) for char, reading in rows("readings.tsv")}


class IllSounds(unittest.TestCase):
    def test_each_row_is_a_sequence_that_reads_as_its_word(self):
        seen = set()
        for cells in rows("ill_sounds.tsv"):
            with self.subTest(cells[0]):
                self.assertEqual(len(cells), 3)
                syllables, evokes, note = cells
                self.assertNotIn(syllables, seen, "listed twice")
                seen.add(syllables)
                self.assertIn(len(syllables.split(" ")), (2, 3))
                self.assertTrue(note.strip(), "no note")
                # Also catches v or u written for ü, and a syllable no character has.
                self.assertEqual(" ".join(READINGS.get(char, "?") for char in evokes), syllables)


class PopularNames(unittest.TestCase):
    def test_names_and_characters_have_a_gender_and_a_source(self):
        cases = [("popular_names.tsv", 4, 2), ("popular_name_characters.tsv", 3, 1)]
        for file_name, columns, length in cases:
            seen = set()
            for cells in rows(file_name):
                with self.subTest(f"{file_name}: {cells[0]}"):
                    self.assertEqual(len(cells), columns)
                    key = (cells[0], cells[1], cells[-1])
                    self.assertNotIn(key, seen, "listed twice")
                    seen.add(key)
                    self.assertTrue(len(cells[0]) == length and is_han(cells[0]))
                    self.assertIn(cells[1], GENDERS)
                    self.assertRegex(cells[-1], SOURCE_KEY)

    def test_the_year_is_the_one_the_source_names(self):
        for name, gender, year, source in rows("popular_names.tsv"):
            with self.subTest(f"{name} {gender} {source}"):
                self.assertIn(year, source.split("-"))


# Names given today although one character, alone, reads as a name of the parents' generation.
CURRENT_DESPITE_A_DATED_CHARACTER = {"一鸣", "若兰", "清欢", "秋怡", "美琪"}


class ReviewedNames(unittest.TestCase):
    def test_each_name_can_stand_as_given_for_its_gender(self):
        lexicon = {cells[0]: cells for cells in rows("name_lexicon.tsv")}
        reported = {(cells[0], cells[1]) for cells in rows("popular_names.tsv")}
        echoes = {cells[0] for cells in rows("famous_names.tsv") if cells[1] == "given"}
        seen = set()
        for name, gender in rows("reviewed_names.tsv"):
            with self.subTest(f"{name} {gender}"):
                self.assertTrue(len(name) == 2 and is_han(name))
                self.assertIn(gender, GENDERS)
                self.assertNotIn((name, gender), seen, "listed twice")
                self.assertNotIn((name, gender), reported, "already a report's name")
                self.assertNotIn(name, echoes, "echoes a famous person")
                seen.add((name, gender))
                for place, char in zip(("first", "second"), name):
                    entry = lexicon.get(char)
                    self.assertIsNotNone(entry, f"{char} is not in the lexicon")
                    _, use, lean, places = entry[:4]
                    self.assertEqual(use, "general", char)
                    self.assertIn(lean, {"中", gender}, char)
                    self.assertIn(places, {"either", place}, char)
                    if name not in CURRENT_DESPITE_A_DATED_CHARACTER:
                        self.assertNotEqual(entry[7], "dated", f"{char} reads dated")

    def test_the_table_is_large_and_holds_both_genders(self):
        genders = [gender for _, gender in rows("reviewed_names.tsv")]
        self.assertGreaterEqual(len(genders), 4000)
        for gender in GENDERS:
            self.assertGreaterEqual(genders.count(gender), 1500, gender)

    def test_no_reviewed_name_is_one_the_expert_found_odd(self):
        judged = Path(__file__).resolve().parent / "expert_name_judgements.tsv"
        faulted = set()
        for line in judged.read_text(encoding="utf-8").splitlines():
            if line.startswith("#") or not line.strip():
                continue
            surname, gender, name, verdict = line.split("\t")[:4]
            if verdict != "plausible":
                faulted.add((name[len(surname):], gender))
        for name, gender in rows("reviewed_names.tsv"):
            self.assertNotIn((name, gender), faulted, f"{name} ({gender})")


# Words of a gloss that speak of one sex only; a character given to the other, or to both, must
# not be glossed with them (子 once said 谦谦君子 for girls too).
MEN_ONLY = ("君子", "丈夫", "伟岸", "男儿", "须眉", "英雄")
WOMEN_ONLY = ("淑女", "佳人", "娇", "婀娜", "窈窕", "闺")


class Glosses(unittest.TestCase):
    def test_a_gloss_fits_every_gender_its_character_is_given_to(self):
        for cells in rows("name_lexicon.tsv"):
            char, gender, meaning = cells[0], cells[2], cells[5]
            with self.subTest(char):
                if gender != "男":
                    self.assertFalse([w for w in MEN_ONLY if w in meaning], meaning)
                if gender != "女":
                    self.assertFalse([w for w in WOMEN_ONLY if w in meaning], meaning)


class CharacterLeans(unittest.TestCase):
    def test_each_mark_is_for_a_character_given_to_both(self):
        lexicon = {cells[0]: cells for cells in rows("name_lexicon.tsv")}
        seen = set()
        for char, lean, note in rows("name_character_leans.tsv"):
            with self.subTest(f"{char} {lean}"):
                self.assertIn(lean, {"girls-second", "girls-alone", "dated-boys"})
                self.assertNotIn((char, lean), seen, "listed twice")
                seen.add((char, lean))
                self.assertTrue(note.strip())
                entry = lexicon[char]
                self.assertEqual(entry[2], "中", "the gender column already tells")
                self.assertNotEqual(entry[7], "dated", "the register already tells")
                if lean == "girls-second":
                    self.assertNotEqual(entry[3], "first", "it never stands second")

    def test_no_reviewed_boys_name_holds_what_reads_amiss_in_it(self):
        marks = rows("name_character_leans.tsv")
        second = {char for char, lean, _ in marks if lean == "girls-second"}
        dated = {char for char, lean, _ in marks if lean == "dated-boys"}
        for name, gender in rows("reviewed_names.tsv"):
            if gender == "男":
                self.assertNotIn(name[1], second, name)
                self.assertFalse(dated & set(name), name)


def tones(reading):
    marks = [TONE_MARKS.index(c) + 1 for c in unicodedata.normalize("NFD", reading)
             if c in TONE_MARKS]
    return marks[0] if marks else 0


class WholeNameWords(unittest.TestCase):
    def test_the_reviewed_entries_are_applied(self):
        words = {cells[0]: cells for cells in rows("whole_name_words.tsv")}
        for word, action, kind, note in rows("whole_name_words_reviewed.tsv"):
            with self.subTest(word):
                if action == "add":
                    self.assertEqual(words[word][2], kind)
                else:
                    self.assertNotIn(word, words)

    def test_no_reviewed_name_is_heard_as_a_word(self):
        # The program refuses these names; a reviewed name must be one it can offer.
        readings = {char: reading for char, reading in rows("readings.tsv")}
        heard = {}
        for word, pinyin, kind, _ in rows("whole_name_words.tsv"):
            syllables = pinyin.split(" ")
            if len(syllables) == 2:
                key = tuple(toneless(s) for s in syllables)
                heard.setdefault(key, []).append((word, [tones(s) for s in syllables]))
        for name, gender in rows("reviewed_names.tsv"):
            sounds = [readings[c] for c in name]
            for word, word_tones in heard.get(tuple(toneless(s) for s in sounds), []):
                changes = sum(tones(s) != t for s, t in zip(sounds, word_tones))
                self.assertGreater(changes, 1, f"{name} ({gender}) is heard as {word}")

if __name__ == "__main__":
    unittest.main()
