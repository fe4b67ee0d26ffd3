#!/usr/bin/env python3
"""The classics generator's mending of the package's texts on small poems of its own: a line that
lost characters is taken from the complete collection, a reviewed correction mends what neither
file has, and a text of the kinds the lost characters leave stops the run."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "data" / "tools"))

from generate_classics import allowed_only, corrected, faults, mended_from_complete  # noqa: E402
from generate_strokes import SourceError  # noqa: E402


def ci(tune, author, *lines):
    return {"rhythmic": tune, "author": author, "paragraphs": list(lines)}


class MendedFromComplete(unittest.TestCase):
    def test_a_line_is_taken_only_when_it_lost_characters(self):
        complete = [
            ci("永遇乐", "苏轼", "明月如霜，好风如水，清景无限。", "紞如三鼓，铿然一叶。",
               "回首向来潇洒处。", "别后书辞。"),
            ci("永遇乐", "辛弃疾", "千古江山，英雄无觅。", "紞如三鼓，铿然一叶。",
               "舞榭歌台。", "别后书辞。"),
        ]
        anthology = [ci("永遇乐", "苏", "明月如霜，好风如水，清景无限。", "如三鼓，铿然一叶。",
                        "回首向来萧瑟处。", "别後书辞。")]
        lines = mended_from_complete(anthology, complete)[0]["paragraphs"]
        cases = [
            ("a lost first character comes back, though the author is cut", 1, "紞如三鼓，铿然一叶。"),
            ("a different reading stays the anthology's", 2, "回首向来萧瑟处。"),
            ("後 and 后 alone are no lost character", 3, "别後书辞。"),
        ]
        for what, index, expected in cases:
            with self.subTest(what):
                self.assertEqual(lines[index], expected)

    def test_a_ci_unlike_every_complete_one_is_left_alone(self):
        complete = [ci("大酺", "周邦彦", "一。", "二。", "三。", "卫玠清羸。")]
        anthology = [ci("大酺", "周邦彦", "甲。", "乙。", "丙。", "卫清羸。")]
        self.assertEqual(mended_from_complete(anthology, complete), anthology)


class Corrected(unittest.TestCase):
    ROWS = [("诗经", "齐风·着", "", "俟我于着乎而。"), ("诗经", "齐风·着", "", "俟我于庭乎而。")]

    def test_rows_are_mended_in_order(self):
        corrections = [(1, "诗经", "齐风·着", "", "line", "俟我于着乎而。", "俟我于著乎而。"),
                       (2, "诗经", "齐风·着", "", "title", "齐风·着", "齐风·著")]
        self.assertEqual(corrected(self.ROWS, corrections),
                         [("诗经", "齐风·著", "", "俟我于著乎而。"),
                          ("诗经", "齐风·著", "", "俟我于庭乎而。")])

    def test_a_correction_that_mends_nothing_stops_the_run(self):
        stale = [(7, "诗经", "齐风·著", "", "title", "齐风·著", "齐风·箸")]
        with self.assertRaisesRegex(SourceError, "classics_corrections.tsv:7"):
            corrected(self.ROWS, stale)


class Faults(unittest.TestCase):
    def test_the_kinds_of_cut_text(self):
        cases = [
            ("a tune cut to one character", ("宋词", "大", "周邦彦", "对宿烟收。"), "the tune 大"),
            ("a cut tune before its variant name", ("宋词", "大·大酺", "周邦彦", "对宿烟收。"),
             "the tune 大·大酺"),
            ("an author cut to the surname", ("宋词", "高阳台", "韩", "频听银签。"), "the author 韩"),
            ("着 in the pre-Qin verse", ("诗经", "齐风·着", "", "俟我于着乎而。"), "着 in 齐风·着"),
            ("着 in a line of the Song is fine", ("宋词", "千秋岁引", "王安石", "思量着。"), None),
            ("a whole text", ("宋词", "大酺", "周邦彦", "对宿烟收。"), None),
        ]
        for what, row, expected in cases:
            with self.subTest(what):
                found = faults([row])
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1)
                    self.assertTrue(found[0].startswith(expected), found)


class AllowedOnly(unittest.TestCase):
    ROWS = [("唐诗", "春晓", "孟浩然", "春眠不觉晓。"), ("唐诗", "江雪", "柳宗元", "千山鸟飞绝。")]

    def test_only_the_allowed_poems_keep_their_lines(self):
        self.assertEqual(allowed_only(self.ROWS, {("唐诗", "春晓", "孟浩然")}), self.ROWS[:1])

    def test_an_allowed_poem_the_collections_lack_stops_the_run(self):
        with self.assertRaisesRegex(SourceError, "春晓·王维"):
            allowed_only(self.ROWS, {("唐诗", "春晓", "王维")})


if __name__ == "__main__":
    unittest.main()
