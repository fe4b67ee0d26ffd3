#!/usr/bin/env python3
"""Rebuilds data/sources/classics.tsv: the lines of 诗经, 楚辞, 唐诗三百首 and 宋词三百首 that give names.

Parents often take a given name from a line of the classics, and a suggestion can show that
line only if the program has it. The four collections come from npm's chinese-poetry package,
version 2.0.1 (MIT), read straight from the tarball that scripts/fetch_classics.sh keeps in the
user's cache; nothing is unpacked. Every text is turned into simplified characters by OpenCC's
t2s conversion (Debian's opencc): 唐诗三百首 is traditional in the package, and the other three
keep a few traditional forms (後, 於) beside their simplified text.

A name is taken from a line for the wish the whole poem makes. The table keeps only the poems of
classics_allowed_poems.tsv, ours and reviewed, whose whole sense wishes a child well; the poems
of classics_excluded_poems.tsv (war and its dead, mourning, a deserted wife, satire, exile,
despair), ours too, were judged unfit, and the run stops when a poem stands on both lists. The package's 宋词三百首 drops characters its encoding lacked (紞如三鼓 became 如三鼓);
such a line is taken from the package's complete 全宋词 where that holds it whole. What neither
file has right (the tune 大酺 cut to 大, 齐风·著 written 着) is mended by classics_corrections.tsv,
ours and reviewed, and the run stops on a text of the kinds those faults leave.

Run it by hand when a rule or a reviewed list changes, and commit its output:
    python3 data/tools/generate_classics.py [--output PATH] [--package TGZ]
"""

import json
import os
import re
import subprocess
import tarfile
from collections import Counter
from pathlib import Path

from generate_readings import letters_without_gbk_form
from generate_strokes import SOURCES, SourceError, run_generator

DEFAULT_OUTPUT = SOURCES / "classics.tsv"
ALLOWED_POEMS = SOURCES / "classics_allowed_poems.tsv"
EXCLUDED_POEMS = SOURCES / "classics_excluded_poems.tsv"
EXCLUSION_REASONS = {"war", "mourning", "deserted", "lost-love", "satire", "exile", "despair"}
CORRECTIONS = SOURCES / "classics_corrections.tsv"
CLASSIC_NAMES = SOURCES / "classic_names.tsv"
CORRECTED_FIELDS = ("title", "author", "line")
PACKAGE_VERSION = "2.0.1"

# The package's files for each collection, in the order the table keeps them.
COLLECTION_FILES = {
    "诗经": "package/dist/shijing/shijing.json",
    "楚辞": "package/dist/chuci/chuci.json",
    "唐诗": "package/dist/mengxue/tangshisanbaishou.json",
    "宋词": "package/dist/songci/宋词三百首.json",
}
MANIFEST = "package/package.json"
# The complete 全宋词 the anthology was drawn from, split over files ci.song.0.json ...
COMPLETE_SONGCI = re.compile(r"package/dist/songci/ci\.song\.\d+\.json")

# Author fields that name nobody; the table leaves the author empty instead.
UNKNOWN_AUTHORS = {"佚名", "无名氏"}

# 唐诗三百首 follows some lines with an editor's note on a variant reading, "(明年 一作：年年)"
# or "(唯 通：惟)"; a few notes run on over the next paragraphs. They are not verse.
VARIANT_NOTE = re.compile(r"\s*[(（][^()（）]*[)）]")
NOTE_WORDS = ("一作", "通")


def default_package():
    """Where scripts/fetch_classics.sh keeps the package."""
    cache = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(cache) / "wuge" / f"chinese-poetry-{PACKAGE_VERSION}.tgz"


def read_package(path):
    """The parsed JSON of each collection's file, read in one pass over the tarball."""
    wanted = {member: collection for collection, member in COLLECTION_FILES.items()}
    found = {}
    complete_songci = []
    try:
        with tarfile.open(path, "r:gz") as package:
            for member in package:
                if member.name == MANIFEST or member.name in wanted:
                    found[member.name] = json.load(package.extractfile(member))
                elif COMPLETE_SONGCI.fullmatch(member.name):
                    complete_songci.extend(json.load(package.extractfile(member)))
    except FileNotFoundError as error:
        raise SourceError(f"{path} is missing: run scripts/setup.sh to fetch it") from error
    except (OSError, tarfile.TarError, json.JSONDecodeError) as error:
        raise SourceError(f"{path}: {error}") from error
    version = found.get(MANIFEST, {}).get("version")
    if version != PACKAGE_VERSION:
        raise SourceError(f"{path} holds chinese-poetry {version}, not {PACKAGE_VERSION}")
    missing = [member for member in wanted if member not in found]
    if missing:
        raise SourceError(f"{path} lacks {', '.join(missing)}")
    if not complete_songci:
        raise SourceError(f"{path} lacks the complete 全宋词 (ci.song.*.json)")
    collections = {wanted[member]: data for member, data in found.items() if member in wanted}
    return collections, complete_songci


def shijing_poems(poems):
    """(title, author, lines): a poem of the 国风 is cited by its state (郑风·子衿), the others
    by their part (小雅·鹿鸣, 周颂·清庙), which the package keeps as the chapter."""
    for poem in poems:
        part = poem["section"] if poem["chapter"] == "国风" else poem["chapter"]
        yield f"{part}·{poem['title']}", "", poem["content"]


def chuci_poems(poems):
    """A piece of a cycle is cited with the cycle (九歌·湘夫人), a piece of its own alone (离骚)."""
    for poem in poems:
        title = poem["title"]
        if poem["section"] != title:
            title = f"{poem['section']}·{title}"
        yield title, poem["author"], poem["content"]


def without_variant_notes(paragraphs):
    """The poem's lines with the editor's notes taken out; a note may span lines."""
    text = "\n".join(paragraphs)
    for note in VARIANT_NOTE.findall(text):
        if not any(word in note for word in NOTE_WORDS):
            raise SourceError(f"a bracketed text that is no variant note: {note.strip()}")
    text = VARIANT_NOTE.sub("", text)
    if re.search("[()（）]", text):
        raise SourceError(f"an unclosed variant note in: {text}")
    return [line for line in text.split("\n") if line.strip()]


def tangshi_poems(anthology):
    """The anthology is grouped by form (五言绝句 ...); the poems keep that order."""
    for form in anthology["content"]:
        for poem in form["content"]:
            yield poem["chapter"], poem["author"], without_variant_notes(poem["paragraphs"])


def songci_poems(poems):
    """A ci is known by its tune (rhythmic), which is all the package gives as its title."""
    for poem in poems:
        yield poem["rhythmic"], poem["author"], poem["paragraphs"]


def holds_in_order(shorter, longer):
    """Whether `longer` is `shorter` with characters put in (後 and 后 count as one)."""
    rest = iter(longer.replace("後", "后"))
    return len(shorter) < len(longer) and all(char in rest for char in shorter.replace("後", "后"))


def mended_from_complete(anthology, complete):
    """The anthology's ci with each line that lost characters taken from the same ci of the
    complete collection: same tune, as many lines, and most lines alike where an author wrote
    the tune more than once. The author may be cut too (赵令 for 赵令畤), so the tune and the
    lines find the ci; a line is taken only when it is the anthology's with characters put in."""
    def likeness(lines, other):
        return sum(a.replace("後", "后") == b.replace("後", "后") for a, b in zip(lines, other))

    by_tune = {}
    for poem in complete:
        by_tune.setdefault(poem["rhythmic"], []).append(poem["paragraphs"])
    mended = []
    for poem in anthology:
        lines = poem["paragraphs"]
        candidates = [other for other in by_tune.get(poem["rhythmic"], [])
                      if len(other) == len(lines)]
        alike = max(candidates, default=None, key=lambda other: likeness(lines, other))
        if alike is not None and likeness(lines, alike) * 2 >= len(lines):
            lines = [full if holds_in_order(line, full) else line
                     for line, full in zip(lines, alike)]
        mended.append({**poem, "paragraphs": lines})
    return mended


POEMS = {"诗经": shijing_poems, "楚辞": chuci_poems, "唐诗": tangshi_poems, "宋词": songci_poems}


def opencc_t2s(texts):
    """OpenCC's traditional-to-simplified conversion of each text, in one run of the command."""
    joined = "\n".join(texts)
    try:
        result = subprocess.run(["opencc", "-c", "t2s.json"], input=joined, capture_output=True,
                                encoding="utf-8", check=False)
    except FileNotFoundError as error:
        raise SourceError("the opencc command is missing: run scripts/setup.sh") from error
    if result.returncode != 0:
        raise SourceError(f"opencc: {result.stderr.strip()}")
    converted = result.stdout.removesuffix("\n").split("\n")
    if len(converted) != len(texts):
        raise SourceError("opencc returned a different number of lines")
    return converted


def to_simplified(texts):
    """The texts in simplified characters, character for character.

    Where t2s gives a character that code page 936 lacks (駉 becomes 𬳶, a form of the 2013
    standard that few fonts draw), the package's own character is kept: the program carries its
    texts through that code page, and readers know the older form.
    """
    converted = opencc_t2s(texts)
    unstorable = letters_without_gbk_form({char for text in converted for char in text})
    simplified = []
    for original, text in zip(texts, converted):
        if len(original) != len(text):
            raise SourceError(f"opencc changed the length of: {original}")
        simplified.append("".join(old if new in unstorable else new
                                  for old, new in zip(original, text)))
    return simplified


def table_rows(path, columns, what):
    """The rows of a reviewed table of ours, each of `columns` cells, none empty."""
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        # An unknown author is an empty cell; every other cell is needed.
        if len(cells) != columns or not all(cell.strip() for i, cell in enumerate(cells) if i != 2):
            raise SourceError(f"{path.name}:{number}: expected {what}")
        rows.append((number, cells))
    return rows


def read_allowed_poems(path=ALLOWED_POEMS):
    """(collection, title, author) of every poem the reviewed list lets give names."""
    poems = set()
    for number, cells in table_rows(path, 4, "collection, title, author and why"):
        key = tuple(cells[:3])
        if key in poems:
            raise SourceError(f"{path.name}:{number}: {'·'.join(key)} is listed twice")
        poems.add(key)
    return poems


def read_corrections(path=CORRECTIONS):
    """(line number, collection, title, author, field, package's text, ours) of each mend."""
    corrections = []
    for number, cells in table_rows(path, 7, "collection, title, author, field, the package's"
                                             " text, ours and a note"):
        if cells[3] not in CORRECTED_FIELDS or cells[4] == cells[5]:
            raise SourceError(f"{path.name}:{number}: the field must be one of"
                              f" {', '.join(CORRECTED_FIELDS)} and the text must change")
        corrections.append((number, *cells[:6]))
    return corrections


def corrected(rows, corrections):
    """The rows with each correction made; a correction that finds nothing to mend stops the
    run, so the table cannot go stale when the package changes."""
    rows = [list(row) for row in rows]
    for number, collection, title, author, field, old, new in corrections:
        column = 1 + CORRECTED_FIELDS.index(field)
        hits = [row for row in rows if tuple(row[:3]) == (collection, title, author)
                and row[column] == old]
        if not hits:
            raise SourceError(f"{CORRECTIONS.name}:{number}: no {field} {old} in"
                              f" {collection}·{title}")
        for row in hits:
            row[column] = new
    return [tuple(row) for row in rows]


def faults(rows):
    """Texts of the kinds the package's lost characters leave: a tune cut to one character
    (大 for 大酺), an author cut to the surname (韩 for 韩疁), 着 in the pre-Qin verse, which
    writes 著 (齐风·著)."""
    found = set()
    for collection, title, author, line in rows:
        if collection == "宋词" and len(title.split("·")[0]) < 2:
            found.add(f"the tune {title} of {author}")
        if len(author) == 1:
            found.add(f"the author {author} of {title}")
        if collection in ("诗经", "楚辞") and "着" in title + line:
            found.add(f"着 in {title}: {line}")
    return sorted(found)


def read_excluded_poems(path=EXCLUDED_POEMS):
    """(collection, title, author) of every poem the reviewed block-list leaves out."""
    poems = set()
    for number, cells in table_rows(path, 5, "collection, title, author, reason and a note"):
        if cells[3] not in EXCLUSION_REASONS:
            raise SourceError(f"{path.name}:{number}: the reason must be one of"
                              f" {', '.join(sorted(EXCLUSION_REASONS))}")
        key = tuple(cells[:3])
        if key in poems:
            raise SourceError(f"{path.name}:{number}: {'·'.join(key)} is listed twice")
        poems.add(key)
    return poems


def unknown_poems(poems, rows, path):
    """Stops when a reviewed list names a poem the collections lack."""
    unmatched = poems - {row[:3] for row in rows}
    if unmatched:
        names = ", ".join(sorted("·".join(poem) for poem in unmatched))
        raise SourceError(f"{path.name} names poems the collections lack: {names}")


def read_named_poems(path=CLASSIC_NAMES):
    """(name, (collection, title, author)) of each reviewed name of the classics."""
    named = []
    for line in path.read_text(encoding="utf-8").splitlines():
        cells = line.split("\t")
        if not line.startswith("#") and len(cells) >= 5:
            named.append((cells[0], tuple(cells[2:5])))
    return named


def allowed_only(rows, allowed):
    """The rows of the allowed poems; each allowed poem must be there."""
    unknown_poems(allowed, rows, ALLOWED_POEMS)
    return [row for row in rows if row[:3] in allowed]


def build_rows(package_path):
    """(collection, title, author, line) for every line, in collection and poem order."""
    collections, complete_songci = read_package(package_path)
    collections["宋词"] = mended_from_complete(collections["宋词"], complete_songci)
    poems = [(collection, title.replace("・", "·"), author, [line.strip() for line in lines])
             for collection, poems_of in POEMS.items()
             for title, author, lines in poems_of(collections[collection])]
    texts = [text for _, title, author, lines in poems for text in (title, author, *lines)]
    if any(char in text for text in texts for char in "\t\n"):
        raise SourceError("a title, author or line holds a tab or a line break")
    simplified = iter(to_simplified(texts))
    rows = []
    for collection, _, _, lines in poems:
        title, author = next(simplified), next(simplified)
        author = "" if author in UNKNOWN_AUTHORS else author
        rows.extend((collection, title, author, line)
                    for line in (next(simplified) for _ in lines) if line)
    rows = corrected(rows, read_corrections())
    found = faults(rows)
    if found:
        raise SourceError("texts cut by the package, to mend in " + CORRECTIONS.name + ": "
                          + "; ".join(found))
    unstorable = letters_without_gbk_form({char for row in rows for text in row for char in text})
    if unstorable:
        raise SourceError(f"characters code page 936 lacks: {''.join(sorted(unstorable))}")
    allowed = read_allowed_poems()
    unallowed = sorted(f"{name} ({'·'.join(poem)})" for name, poem in read_named_poems()
                       if poem not in allowed)
    if unallowed:
        raise SourceError(f"{CLASSIC_NAMES.name} takes names from poems that are not allowed: "
                          + ", ".join(unallowed))
    # A poem judged unfit must not be allowed by a later review without leaving the block-list.
    excluded = read_excluded_poems()
    unknown_poems(excluded, rows, EXCLUDED_POEMS)
    blocked = allowed & excluded
    if blocked:
        raise SourceError(f"poems both allowed and excluded: {', '.join('·'.join(p) for p in sorted(blocked))}")
    return allowed_only(rows, allowed)


def write_table(path, rows):
    header = ("# classics: the lines of 诗经, 楚辞, 唐诗三百首 and 宋词三百首 in simplified"
              " characters, from npm's chinese-poetry 2.0.1 (MIT licence, see"
              " data/licenses/chinese-poetry.txt), the poems that classics_allowed_poems.tsv lets give"
              " names, mended as"
              " classics_corrections.tsv says.\n"
              "# Made by data/tools/generate_classics.py; edit the generator, not this file.\n"
              "# collection\ttitle\tauthor\tline\n")
    body = "".join("\t".join(row) + "\n" for row in rows)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def describe(rows):
    lines = Counter(collection for collection, *_ in rows)
    return f"{len(rows)} lines (" + ", ".join(f"{name} {lines[name]}" for name in POEMS) + ")"


def main():
    run_generator(__doc__, DEFAULT_OUTPUT, build_rows, write_table, describe,
                  source_option=("--package", default_package()))


if __name__ == "__main__":
    main()
