#!/usr/bin/env python3
"""How well the names parents give cover the best grids of the commonest surnames.

For each of the hundred commonest one-character surnames (the first line of
tests/data/common_names.txt) it finds the stroke pairs (G1, G2) of a two-character given name
whose person, earth and total grids are 吉 or 大吉 and whose score is 80 or more, and counts, by
gender, the names of reviewed_names.tsv and popular_names.tsv that have such a pair. The score is
the program's weighted sum (0.09 heaven, 0.22 person, 0.16 earth, 0.09 outer, 0.22 total,
0.22 three talents), rounded half to even; the few sums that fall within 1e-9 of a half do not
occur with these weights and scores.

    python3 data/tools/reviewed_names_coverage.py [--missing] [--minimum N]

prints one line per surname and the totals; --missing lists, for each gender, the stroke pairs
that some surname asks for and no name has, most asked for first.
"""

import argparse
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCES = ROOT / "data" / "sources"
GOOD = {"吉", "大吉"}
WEIGHTS = (0.09, 0.22, 0.16, 0.09, 0.22, 0.22)
ELEMENTS = "水木木火火土土金金水"  # by the number's last digit, 0 to 9


def rows(name):
    text = (SOURCES / name).read_text(encoding="utf-8")
    return [line.split("\t") for line in text.splitlines() if line and not line.startswith("#")]


def load():
    strokes = {cells[0]: int(cells[1]) for cells in rows("china.tsv")}
    numbers = {int(cells[0]): (cells[1], int(cells[2])) for cells in rows("81shu.tsv")}
    sancai = {cells[0]: int(cells[2]) for cells in rows("sancai.tsv")}
    return strokes, numbers, sancai


def reading(numbers, n):
    while n > 81:
        n -= 80
    return numbers[n]


def best_pairs(surname_strokes, numbers, sancai, largest):
    """The (G1, G2) stroke pairs a one-character surname of these strokes gives a good band."""
    s = surname_strokes
    pairs = set()
    for g1 in range(1, largest + 1):
        for g2 in range(1, largest + 1):
            heaven, person, earth, total, outer = s + 1, s + g1, g1 + g2, s + g1 + g2, g2
            grids = [reading(numbers, n) for n in (heaven, person, earth, outer, total)]
            if not all(grids[i][0] in GOOD for i in (1, 2, 4)):
                continue
            talents = sancai["".join(ELEMENTS[n % 10] for n in (heaven, person, earth))]
            terms = [grid[1] for grid in grids] + [talents]
            if round(sum(w * t for w, t in zip(WEIGHTS, terms))) >= 80:
                pairs.add((g1, g2))
    return pairs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--missing", action="store_true")
    parser.add_argument("--minimum", type=int, default=20,
                        help="names of a gender a surname should have in its good band")
    args = parser.parse_args()
    strokes, numbers, sancai = load()
    surnames = (ROOT / "tests/data/common_names.txt").read_text(encoding="utf-8").splitlines()[2]
    surnames = [s for s in surnames.split() if len(s) == 1][:100]
    names = {(cells[0], cells[1]) for cells in rows("reviewed_names.tsv")}
    names |= {(cells[0], cells[1]) for cells in rows("popular_names.tsv")}
    by_pair = {"男": Counter(), "女": Counter()}
    for name, gender in names:
        by_pair[gender][(strokes[name[0]], strokes[name[1]])] += 1
    largest = max(strokes[c] for name, _ in names for c in name)
    asked = {"男": Counter(), "女": Counter()}
    short = []
    for surname in surnames:
        pairs = best_pairs(strokes[surname], numbers, sancai, largest)
        counts = {g: sum(by_pair[g][p] for p in pairs) for g in by_pair}
        held = {g: sum(1 for p in pairs if by_pair[g][p]) for g in by_pair}
        for gender in by_pair:
            for pair in pairs:
                if not by_pair[gender][pair]:
                    asked[gender][pair] += 1
        print(f"{surname} {strokes[surname]:2} strokes: {len(pairs):3} pairs; "
              f"男 {counts['男']:4} names on {held['男']:3} pairs, "
              f"女 {counts['女']:4} names on {held['女']:3} pairs")
        if min(counts.values()) < args.minimum:
            short.append(surname)
    print(f"{len(names)} names; surnames with fewer than {args.minimum} names of a gender: "
          f"{len(short)} {' '.join(short)}")
    if args.missing:
        for gender, counter in asked.items():
            print(gender, " ".join(f"{a}+{b}:{n}" for (a, b), n in counter.most_common(60)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
