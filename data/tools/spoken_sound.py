"""Toneless pinyin of the readings table, as the program compares syllables."""

import unicodedata

from generate_strokes import SOURCES

# The four tone marks; the diaeresis of ü is part of the letter and stays.
TONE_MARKS = "\u0304\u0301\u030c\u0300"


def toneless(pinyin):
    """lǜ -> lü, xīn -> xin."""
    decomposed = unicodedata.normalize("NFD", pinyin)
    return unicodedata.normalize("NFC", "".join(c for c in decomposed if c not in TONE_MARKS))


def table_rows(path):
    """The cells of every line of a tab-separated source that is no comment."""
    return [line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()
            if line.strip() and not line.startswith("#")]


def read_readings():
    """Character -> its tone-marked reading, from readings.tsv."""
    return {cells[0]: cells[1] for cells in table_rows(SOURCES / "readings.tsv")}
