#!/usr/bin/env python3
"""The data checker stops a graded table that breaks a documented rule: each case copies the
committed tables, breaks one thing and expects the checker to fail naming it."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECKER = ROOT / "data" / "tools" / "check_reference_data.py"
TABLES = ["81shu.tsv", "81shu_sources.tsv", "sancai.tsv"]


def replace_line(text, start, change):
    """The text with the line that starts with `start` passed through `change`."""
    lines = text.split("\n")
    index = next(i for i, line in enumerate(lines) if line.startswith(start))
    lines[index] = change(lines[index])
    return "\n".join(lines)


def set_field(start, column, value):
    def change(line):
        fields = line.split("\t")
        fields[column] = value
        return "\t".join(fields)
    return lambda text: replace_line(text, start, change)


CASES = [
    ("a verdict that its record does not give", "81shu.tsv",
     lambda t: set_field("30\t", 2, "65")(set_field("30\t", 1, "半吉")(t)),
     "number 30: 半吉, but 81shu_sources.tsv records 吉"),
    ("a score off the mapping", "81shu.tsv", set_field("8\t", 2, "90"), "number 8: FS 90 for 大吉"),
    ("a record against the order of precedence", "81shu_sources.tsv", set_field("50\t", 6, "吉"),
     "number 50: 吉, but the sources give 半吉"),
    ("a record cut short", "81shu_sources.tsv",
     lambda t: replace_line(t, "2\t", lambda line: line.rsplit("\t", 1)[0]), ": 7 columns"),
    ("a record without a reason", "81shu_sources.tsv", set_field("2\t", 7, " "),
     "number 2: no reason"),
    ("no warning for women", "81shu.tsv",
     lambda t: replace_line(t, "29\t", lambda line: line.replace("女性", "男性")),
     "number 29: no warning for women"),
    ("a conflict graded good", "sancai.tsv",
     lambda t: set_field("木木土\t", 2, "85")(set_field("木木土\t", 1, "吉")(t)),
     "木木土: conflict above 凶"),
    ("upward generation as good as downward", "sancai.tsv",
     lambda t: set_field("土火木\t", 2, "100")(set_field("土火木\t", 1, "大吉")(t)),
     "土火木 (upward) not below 木火土 (downward)"),
    ("a named combination off its source", "sancai.tsv",
     lambda t: set_field("金水金\t", 2, "100")(set_field("金水金\t", 1, "大吉")(t)),
     "金水金: 大吉, sources 吉"),
    ("a combination missing", "sancai.tsv",
     lambda t: replace_line(t, "水水水\t", lambda line: "#" + line),
     "not the 125 combinations"),
    ("a combination score off the mapping", "sancai.tsv", set_field("木火土\t", 2, "95"),
     "木火土: FS 95 for 大吉"),
]


class CheckReferenceData(unittest.TestCase):
    def run_checker(self, directory):
        return subprocess.run([sys.executable, "-B", str(CHECKER), "--sources", str(directory)],
                              capture_output=True, text=True, check=False)

    def test_committed_tables_pass(self):
        self.assertEqual(self.run_checker(ROOT / "data" / "sources").returncode, 0)

    def test_each_broken_rule_is_named(self):
        for what, table, breakage, message in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as scratch:
                for name in TABLES:
                    shutil.copy(ROOT / "data" / "sources" / name, scratch)
                path = Path(scratch) / table
                path.write_text(breakage(path.read_text(encoding="utf-8")), encoding="utf-8")
                result = self.run_checker(scratch)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
