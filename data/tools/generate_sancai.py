#!/usr/bin/env python3
"""Writes the three-talents table (data/sources/sancai.tsv, or the file given with --output).

A key is the elements of the heaven, person and earth grids joined in that order. Its score
comes from two links, heaven to person and person to earth, each rated by the cycle of
generation (木生火生土生金生水生木) and restraint (木克土克水克火克金克木):

  the upper element generates the lower   +2  (support flows down)
  the lower element generates the upper   +2  (the two still nourish each other)
  both elements the same                  +1  (harmony, 比和)
  the lower element restrains the upper   -1  (friction from below)
  the upper element restrains the lower   -2  (pressure from above)

The person-to-earth link counts one and a half times, as the base a life stands on. The
weighted sum, from -5 to +5, maps linearly onto the score 0 to 100; the verdict follows
from the sum.
"""

import argparse
from pathlib import Path

ELEMENTS = "木火土金水"
PERSON_EARTH_WEIGHT = 1.5
LINK_RATINGS = {"generates": 2, "generated": 2, "same": 1, "restrained": -1, "restrains": -2}
# (lowest weighted sum, verdict), highest first.
VERDICTS = [(4.0, "大吉"), (2.0, "吉"), (0.5, "半吉"), (-2.0, "凶"), (float("-inf"), "大凶")]
LOWEST_SUM = LINK_RATINGS["restrains"] * (1 + PERSON_EARTH_WEIGHT)
HIGHEST_SUM = LINK_RATINGS["generates"] * (1 + PERSON_EARTH_WEIGHT)
DEFAULT_OUTPUT = Path(__file__).resolve().parent.parent / "sources" / "sancai.tsv"


def link(upper, lower):
    """How the upper element of a link acts on the lower one."""
    step = (ELEMENTS.index(lower) - ELEMENTS.index(upper)) % len(ELEMENTS)
    # Along the cycle 木火土金水 each element generates the next and restrains the one after it.
    return {0: "same", 1: "generates", 4: "generated", 2: "restrains", 3: "restrained"}[step]


def reading(heaven, person, earth):
    total = (LINK_RATINGS[link(heaven, person)]
             + PERSON_EARTH_WEIGHT * LINK_RATINGS[link(person, earth)])
    score = round(100 * (total - LOWEST_SUM) / (HIGHEST_SUM - LOWEST_SUM))
    verdict = next(word for lowest, word in VERDICTS if total >= lowest)
    return verdict, score


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    arguments = parser.parse_args()
    lines = [
        "# The three-talents table (sancai), written by data/tools/generate_sancai.py; do not edit.",
        "# Columns: SCWX (heaven, person and earth elements), JX (verdict), FS (score 0-100).",
    ]
    for heaven in ELEMENTS:
        for person in ELEMENTS:
            for earth in ELEMENTS:
                verdict, score = reading(heaven, person, earth)
                lines.append(f"{heaven}{person}{earth}\t{verdict}\t{score}")
    arguments.output.write_bytes(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
