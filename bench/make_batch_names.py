#!/usr/bin/env python3
"""Writes the batch benchmark's input: 100,000 distinct names, one SURNAME<TAB>GIVEN line each.

Ten surnames, each with every two-character given name made of 100 common name characters
(100 x 100). The list is fixed, so every run reads the same names in the same order.
"""
import sys

SURNAMES = "王李张刘陈杨黄赵吴周"
CHARACTERS = (
    "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红鹏辉建文云飞鑫宇浩"
    "俊峰亮晨欣怡婷雪琳梅海波斌志林鹤丹宁思博凯旭晓东阳天佳嘉子涵轩睿瑞泽鸿若雨"
    "春秋冬月星诗雅晴颖慧智德仁义礼信安康乐荣梓萱琪彤欢悦"
)
assert len(set(SURNAMES)) == 10 and len(set(CHARACTERS)) == 100


def main() -> None:
    out = open(sys.argv[1], "w", encoding="utf-8") if len(sys.argv) > 1 else sys.stdout
    with out:
        for surname in SURNAMES:
            for first in CHARACTERS:
                for second in CHARACTERS:
                    out.write(f"{surname}\t{first}{second}\n")


if __name__ == "__main__":
    main()
