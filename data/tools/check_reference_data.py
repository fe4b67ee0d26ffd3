#!/usr/bin/env python3
"""Checks the graded tables in data/sources before the reference database is built.

What can be checked by machine is checked here, so that a hand edit that breaks a documented
rule stops the build (data/README.md documents each rule):

- 81shu.tsv: the numbers 1 to 81, a verdict of the five words each, the score that the verdict
  maps to, the verdict that 81shu_sources.tsv records, and the warning for women on every number
  that a source names for it.
- 81shu_sources.tsv: each number's verdict follows from the sources' verdicts by the documented
  order of precedence, and has a reason.
- sancai.tsv: the 125 combinations once each, verdict words, scores from the mapping, a reason on
  every row, and the principles the sources state.
"""

import argparse
import sys
from pathlib import Path

from generate_sancai import ELEMENTS, SCORES, link

DEFAULT_SOURCES = Path(__file__).resolve().parent.parent / "sources"
RANK = {word: rank for rank, word in enumerate(["大凶", "凶", "半吉", "吉", "大吉"])}
# The band a verdict of any source falls in: good, middle or bad.
BANDS = {"大吉": "good", "吉": "good", "半吉": "middle", "平": "middle", "凶": "bad", "大凶": "bad"}
NAMED_COMBINATIONS = {"木火木": "吉", "火土火": "吉", "土金土": "吉", "金水金": "吉", "水木水": "吉"}


class Problems:
    def __init__(self):
        self.found = []

    def check(self, condition, message):
        if not condition:
            self.found.append(message)


def rows(problems, sources, name, columns):
    """The data rows of a source file with the number of fields given (a range), each as a list
    of fields; a row of another form is reported and left out."""
    text = (sources / name).read_text(encoding="utf-8")
    found = []
    for number, line in enumerate(text.splitlines(), start=1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        problems.check(len(fields) in columns, f"{name}, line {number}: {len(fields)} columns")
        if len(fields) in columns:
            found.append(fields)
    return found


def numbered(problems, name, table):
    """The rows keyed by the number in their first field."""
    keyed = {}
    for fields in table:
        problems.check(fields[0].isdigit(), f"{name}: ID {fields[0]}")
        if fields[0].isdigit():
            keyed[int(fields[0])] = fields
    return keyed


def expected_number_verdict(cmreads, hztlglj, fyqyw, golla, touyou):
    """The verdict the documented order of precedence gives for one number."""
    hztlglj = hztlglj.strip("()")  # the inferred 大凶 counts as given
    placed = {"cmreads": cmreads, "hztlglj": hztlglj, "golla": golla}
    if fyqyw != "-":
        placed["fyqyw"] = fyqyw
    bands = {source: BANDS[verdict] for source, verdict in placed.items()}

    def grade(band):
        if band == "good":
            return "大吉" if hztlglj == fyqyw == "大吉" else "吉"
        if band == "bad":
            named_worst = touyou == "worst" and "middle" not in bands.values()
            return "大凶" if hztlglj == "大凶" or named_worst else "凶"
        return "半吉"

    if len(set(bands.values())) == 1:
        return grade(next(iter(bands.values())))
    if fyqyw == hztlglj:
        opposed = BANDS[cmreads] == BANDS[golla] == "bad"
        return "半吉" if opposed else fyqyw
    counts = {}
    for band in bands.values():
        counts[band] = counts.get(band, 0) + 1
    most = max(counts.values())
    leaders = [band for band, count in counts.items() if count == most]
    return grade(leaders[0]) if len(leaders) == 1 else "半吉"


def check_numbers(problems, directory):
    readings = numbered(problems, "81shu.tsv", rows(problems, directory, "81shu.tsv", {5}))
    sources = numbered(problems, "81shu_sources.tsv",
                       rows(problems, directory, "81shu_sources.tsv", {8}))
    problems.check(sorted(readings) == list(range(1, 82)), "81shu.tsv: not the numbers 1 to 81")
    problems.check(sorted(sources) == list(range(1, 82)),
                   "81shu_sources.tsv: not the numbers 1 to 81")
    for number, (_, cmreads, hztlglj, fyqyw, golla, touyou, verdict, reason) in sources.items():
        where = f"81shu_sources.tsv, number {number}"
        problems.check(reason.strip() != "", f"{where}: no reason")
        known = all(word in BANDS for word in (cmreads, hztlglj.strip("()"), golla))
        known = known and fyqyw in ("大吉", "吉", "-")
        problems.check(known, f"{where}: a source verdict that is not a verdict word")
        if known:
            expected = expected_number_verdict(cmreads, hztlglj, fyqyw, golla, touyou)
            problems.check(verdict == expected,
                           f"{where}: {verdict}, but the sources give {expected}")
        if number in readings:
            _, jx, fs, _, content = readings[number]
            where = f"81shu.tsv, number {number}"
            problems.check(jx == verdict, f"{where}: {jx}, but 81shu_sources.tsv records {verdict}")
            problems.check(fs == str(SCORES.get(jx)), f"{where}: FS {fs} for {jx}")
            if touyou == "women":
                problems.check("女性" in content, f"{where}: no warning for women")


def check_combinations(problems, directory):
    table = {}
    for fields in rows(problems, directory, "sancai.tsv", {3, 4}):
        key = fields[0]
        problems.check(key not in table, f"sancai.tsv: {key} twice")
        problems.check(len(fields) == 4 and fields[3].strip() != "", f"sancai.tsv: {key}: no reason")
        table[key] = fields[1]
        problems.check(fields[1] in SCORES, f"sancai.tsv: {key}: verdict {fields[1]}")
        problems.check(fields[2] == str(SCORES.get(fields[1])),
                       f"sancai.tsv: {key}: FS {fields[2]} for {fields[1]}")
    keys = [h + p + e for h in ELEMENTS for p in ELEMENTS for e in ELEMENTS]
    problems.check(sorted(table) == sorted(keys), "sancai.tsv: not the 125 combinations")
    if sorted(table) != sorted(keys) or any(v not in SCORES for v in table.values()):
        return
    for key in keys:
        heaven, person, earth = key
        upper, lower = link(heaven, person), link(person, earth)
        if lower in ("restrains", "restrained") or upper == "restrains":
            problems.check(RANK[table[key]] <= RANK["凶"], f"sancai.tsv: {key}: conflict above 凶")
        if upper == lower == "generates":
            mirror = earth + person + heaven
            problems.check(RANK[table[mirror]] < RANK[table[key]],
                           f"sancai.tsv: {mirror} (upward) not below {key} (downward)")
    for key, verdict in NAMED_COMBINATIONS.items():
        problems.check(table[key] == verdict, f"sancai.tsv: {key}: {table[key]}, sources {verdict}")
    single = {table[element * 3] for element in ELEMENTS}
    problems.check(len(single) > 1, "sancai.tsv: every single-element combination alike")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", type=Path, default=DEFAULT_SOURCES)
    arguments = parser.parse_args()
    problems = Problems()
    check_numbers(problems, arguments.sources)
    check_combinations(problems, arguments.sources)
    for problem in problems.found:
        print(f"{arguments.sources / problem}", file=sys.stderr)
    return 1 if problems.found else 0


if __name__ == "__main__":
    sys.exit(main())
