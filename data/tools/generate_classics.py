#!/usr/bin/env python3
"""Rebuilds data/sources/classics.tsv, every line of 诗经, 楚辞, 唐诗三百首 and 宋词三百首.

Parents often take a given name from a line of the classics, and a suggestion can show that
line only if the program has it. The four collections come from npm's chinese-poetry package,
version 2.0.1 (MIT), read straight from the tarball that scripts/fetch_classics.sh keeps in the
user's cache; nothing is unpacked. Every text is turned into simplified characters by OpenCC's
t2s conversion (Debian's opencc): 唐诗三百首 is traditional in the package, and the other three
keep a few traditional forms (後, 於) beside their simplified text.

Poems that give no name (war and its dead, mourning, a deserted wife, satire, exile, despair)
are listed in classics_excluded_poems.tsv, ours and reviewed; their lines are left out.

Run it by hand when a rule or that list changes, and commit its output:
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
EXCLUDED_POEMS = SOURCES / "classics_excluded_poems.tsv"
EXCLUSION_REASONS = {"war", "mourning", "deserted", "satire", "exile", "despair"}
PACKAGE_VERSION = "2.0.1"

# The package's files for each collection, in the order the table keeps them.
COLLECTION_FILES = {
    "诗经": "package/dist/shijing/shijing.json",
    "楚辞": "package/dist/chuci/chuci.json",
    "唐诗": "package/dist/mengxue/tangshisanbaishou.json",
    "宋词": "package/dist/songci/宋词三百首.json",
}
MANIFEST = "package/package.json"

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
    try:
        with tarfile.open(path, "r:gz") as package:
            for member in package:
                if member.name == MANIFEST or member.name in wanted:
                    found[member.name] = json.load(package.extractfile(member))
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
    return {wanted[member]: data for member, data in found.items() if member in wanted}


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


def read_excluded_poems(path=EXCLUDED_POEMS):
    """(collection, title, author) of every poem the reviewed list leaves out."""
    poems = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != 5 or cells[3] not in EXCLUSION_REASONS or not cells[4].strip():
            raise SourceError(f"{path.name}:{number}: expected collection, title, author,"
                              f" one of {', '.join(sorted(EXCLUSION_REASONS))} and a note")
        key = tuple(cells[:3])
        if key in poems:
            raise SourceError(f"{path.name}:{number}: {'·'.join(key)} is listed twice")
        poems.add(key)
    return poems


def without_excluded(rows, excluded):
    """The rows of every poem but the excluded ones; each excluded poem must be there."""
    unmatched = excluded - {row[:3] for row in rows}
    if unmatched:
        names = ", ".join(sorted("·".join(poem) for poem in unmatched))
        raise SourceError(f"{EXCLUDED_POEMS.name} names poems the collections lack: {names}")
    return [row for row in rows if row[:3] not in excluded]


def build_rows(package_path):
    """(collection, title, author, line) for every line, in collection and poem order."""
    collections = read_package(package_path)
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
    unstorable = letters_without_gbk_form({char for row in rows for text in row for char in text})
    if unstorable:
        raise SourceError(f"characters code page 936 lacks: {''.join(sorted(unstorable))}")
    return without_excluded(rows, read_excluded_poems())


def write_table(path, rows):
    header = ("# classics: every line of 诗经, 楚辞, 唐诗三百首 and 宋词三百首, in simplified"
              " characters, from npm's chinese-poetry 2.0.1 (MIT licence, see"
              " data/licenses/chinese-poetry.txt), but the poems of"
              " classics_excluded_poems.tsv.\n"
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
