#!/usr/bin/env python3
"""Rebuilds data/sources/real_given_names.tsv, the two-character given names of real people.

The suggestions weigh where a character stands in a given name: 浩 and 宇 stand first or second,
楷 and 轩 nearly always second, so a generated 尧楷 or 翔浩 reads reversed. The names real people
bear show it, and a pair that they hold is evidence that the two make a name.

The names are the personal names (tag nr) of jieba's dictionary (Debian's python3-jieba, Expat
licence) of three characters whose first is one of the common one-character surnames of
SURNAMES: the last two are the given name. Left out are given names that jieba also lists as a
word of another kind (张大侠, 王秀才, 李经理 are a title, not a name) and given names with a
character that mostly spells foreign names in transcription (TRANSCRIPTION: 马克尔, 金斯基).
Each row is a given name with the number of such personal names that bear it.

Run it by hand when jieba changes, and commit its output:
    python3 data/tools/generate_real_given_names.py [--output PATH]
"""

from generate_ordinary_words import JIEBA_DICTIONARY
from generate_spoken_words import read_tagged_dictionary
from generate_strokes import SOURCES, is_han, run_generator

DEFAULT_OUTPUT = SOURCES / "real_given_names.tsv"

# The one-character surnames most borne in China today (in the order of the national counts of
# the 2020s, the first 200 or so): a personal name that starts with one is a surname and a given
# name; with any other first character jieba's nr words are mostly sayings and nicknames.
SURNAMES = (
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程"
    "苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛"
    "郝龚邵万钱严覃武戴莫孔向汤常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳翟殷詹申欧耿关兰"
    "焦俞左柳甘祝包宁尚符舒阮柯纪梅童凌毕单季裴霍涂成苗谷盛曲翁冉骆蓝路游辛靳管柴蒙鲍华喻祁"
    "蒲房滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦戚岑景党宫费卜冷晏席卫米柏宗瞿桂"
    "全佟应臧闵苟邬边卞姬师和仇栾隋商刁沙荣巫寇桑郎甄丛仲虞敖巩明佘池查麻苑迟邝")
# Characters that mostly write foreign names in transcription, not Chinese given names.
TRANSCRIPTION = set("尔斯基姆夫娃")
PERSONAL_NAME = "nr"


def select_names(entries):
    """(given name, count of personal names) of every given name kept, sorted by name."""
    other_words = {word for word, _, tag in entries if len(word) == 2 and tag != PERSONAL_NAME}
    counts = {}
    for word, _, tag in entries:
        if tag != PERSONAL_NAME or len(word) != 3 or word[0] not in SURNAMES:
            continue
        given = word[1:]
        if (not all(is_han(c) for c in given) or given in other_words
                or any(c in TRANSCRIPTION for c in given)):
            continue
        counts[given] = counts.get(given, 0) + 1
    return sorted(counts.items())


def build_rows(_unused_source):
    # The shared command line passes the Unicode folder, which this table does not read.
    return select_names(read_tagged_dictionary(JIEBA_DICTIONARY))


def write_table(path, rows):
    header = ("# real_given_names: two-character given names of real people, with how many"
              " personal names of jieba's dictionary bear them.\n"
              "# Made by data/tools/generate_real_given_names.py from jieba's dictionary (Debian"
              " python3-jieba, Expat licence); edit the generator, not this file.\n"
              "# name\tcount\n")
    body = "".join(f"{name}\t{count}\n" for name, count in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table,
                  lambda rows: f"{len(rows)} given names")


if __name__ == "__main__":
    main()
