#!/usr/bin/env python3
"""Writes the three-talents table (data/sources/sancai.tsv, or the file given with --output).

A key is the elements of the heaven, person and earth grids joined in that order. Two links are
read, heaven over person and person over earth, each by the cycle of generation
(木生火生土生金生水生木) and restraint (木克土克水克火克金克木). The rules, first match wins
(data/README.md gives the source of each):

1. Conflict. Person and earth restrain each other (either way), or heaven restrains person: 凶;
   大凶 when heaven and person are in conflict too (either way), so both links are broken.
2. One element throughout. The verdict depends on the element: 木木木 大吉, 土土土 吉,
   火火火 and 水水水 半吉, 金金金 凶.
3. Otherwise the two links are rated, generation running downward (the upper element generates
   the lower) 2, the same element 1.5, generation running upward (the lower generates the upper)
   1, the person restraining heaven 0; the sum gives 大吉 from 3.5, 吉 from 2.5, 半吉 from 1.5,
   凶 below.

The score follows the verdict through the mapping of the 81 numbers.
"""

import argparse
from pathlib import Path

ELEMENTS = "木火土金水"
SCORES = {"大吉": 100, "吉": 85, "半吉": 65, "凶": 40, "大凶": 20}
# Rule 2, with the reason of each.
ONE_ELEMENT = {
    "木": ("大吉", "wood throughout: growth upon growth"),
    "火": ("半吉", "fire throughout: quick to rise and quick to burn out"),
    "土": ("吉", "earth throughout: steady but slow"),
    "金": ("凶", "metal throughout: hard against hard"),
    "水": ("半吉", "water throughout: restless, without a hold"),
}
# Rule 3.
LINK_RATINGS = {"generates": 2, "same": 1.5, "generated": 1, "restrained": 0}
VERDICTS = [(3.5, "大吉"), (2.5, "吉"), (1.5, "半吉"), (float("-inf"), "凶")]
LINK_WORDS = {
    "generates": "{upper} generates {lower}",
    "generated": "{lower} generates {upper}",
    "same": "{upper} and {lower} alike",
    "restrains": "{upper} restrains {lower}",
    "restrained": "{lower} restrains {upper}",
}
DEFAULT_OUTPUT = Path(__file__).resolve().parent.parent / "sources" / "sancai.tsv"


def link(upper, lower):
    """How the upper element of a link acts on the lower one."""
    step = (ELEMENTS.index(lower) - ELEMENTS.index(upper)) % len(ELEMENTS)
    # Along the cycle 木火土金水 each element generates the next and restrains the one after it.
    return {0: "same", 1: "generates", 4: "generated", 2: "restrains", 3: "restrained"}[step]


def conflict(kind):
    return kind in ("restrains", "restrained")


def describe(kind, upper, lower):
    return LINK_WORDS[kind].format(upper=upper, lower=lower)


def reading(heaven, person, earth):
    """The verdict, score and reason of one key."""
    upper_link = link(heaven, person)
    lower_link = link(person, earth)
    links = (f"{describe(upper_link, 'heaven', 'person')}, "
             f"{describe(lower_link, 'person', 'earth')}")
    if conflict(lower_link) or upper_link == "restrains":
        verdict = "大凶" if conflict(upper_link) and conflict(lower_link) else "凶"
        why = "both links in conflict" if verdict == "大凶" else "conflict"
        return verdict, SCORES[verdict], f"{links}: {why}"
    if heaven == person == earth:
        verdict, why = ONE_ELEMENT[heaven]
        return verdict, SCORES[verdict], why
    total = LINK_RATINGS[upper_link] + LINK_RATINGS[lower_link]
    verdict = next(word for lowest, word in VERDICTS if total >= lowest)
    return verdict, SCORES[verdict], f"{links}: {total:g} points"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    arguments = parser.parse_args()
    lines = [
        "# The three-talents table (sancai), written by data/tools/generate_sancai.py; do not edit.",
        "# Columns: SCWX (heaven, person and earth elements), JX (verdict), FS (score by verdict:",
        "# 大吉 100, 吉 85, 半吉 65, 凶 40, 大凶 20), the rule that gives the verdict (for readers;",
        "# the builder ignores it). Link ratings: downward generation 2, same 1.5, upward 1.",
    ]
    for heaven in ELEMENTS:
        for person in ELEMENTS:
            for earth in ELEMENTS:
                verdict, score, why = reading(heaven, person, earth)
                lines.append(f"{heaven}{person}{earth}\t{verdict}\t{score}\t{why}")
    arguments.output.write_bytes(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
