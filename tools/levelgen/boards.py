"""Board pictures and the cell grid the level designs are drawn on.

Pictures are written top row first, as a player sees the board, in the
board-picture alphabet of docs/board-pictures.txt, which the C++ tests read
too: 'x' is a hole, 'Y' a yellow bird, and so on. Levelgen adds one character,
'#': a cell of the board's shape (in SHAPES), or the cell as it stands (in
Board.carve). The grid itself is stored with row 0 at the bottom, the way the
level file lists its cells.
"""

import os

SIZE = 9
KEEP = "#"

ALPHABET_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "board-pictures.txt")


def read_alphabet(path=ALPHABET_FILE):
    """The level-file code of each picture character."""
    codes = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) < 2 or len(fields[0]) != 1:
                raise ValueError("%s:%d: not a character and a level code" % (path, number))
            codes[fields[0]] = fields[1]
    return codes


ALPHABET = read_alphabet()

SHAPES = {
    "full": [
        "#########", "#########", "#########", "#########", "#########",
        "#########", "#########", "#########", "#########"],
    "corners": [
        "x#######x", "#########", "#########", "#########", "#########",
        "#########", "#########", "#########", "x#######x"],
    "octagon": [
        "xx#####xx", "x#######x", "#########", "#########", "#########",
        "#########", "#########", "x#######x", "xx#####xx"],
    "hole": [
        "#########", "#########", "#########", "###xxx###", "###xxx###",
        "###xxx###", "#########", "#########", "#########"],
    "heart": [
        "x##xxx##x", "####x####", "#########", "#########", "#########",
        "x#######x", "xx#####xx", "xxx###xxx", "xxxx#xxxx"],
    "diamond": [
        "xxxx#xxxx", "xxx###xxx", "xx#####xx", "x#######x", "#########",
        "x#######x", "xx#####xx", "xxx###xxx", "xxxx#xxxx"],
    "towers": [
        "###xxx###", "###xxx###", "###xxx###", "###xxx###", "#########",
        "#########", "#########", "#########", "#########"],
    "cup": [
        "##xxxxx##", "##xxxxx##", "###xxx###", "#########", "#########",
        "#########", "#########", "#########", "x#######x"],
    "ring": [
        "#########", "#########", "##xxxxx##", "##xxxxx##", "##xxxxx##",
        "##xxxxx##", "##xxxxx##", "#########", "#########"],
    "cross": [
        "xx#####xx", "xx#####xx", "#########", "#########", "#########",
        "#########", "#########", "xx#####xx", "xx#####xx"],
    "stairs": [
        "#xxxxxxxx", "##xxxxxxx", "###xxxxxx", "####xxxxx", "#####xxxx",
        "######xxx", "#######xx", "########x", "#########"],
    "pillars": [
        "#########", "#########", "#########", "#########", "#########",
        "#x#x#x#x#", "#########", "#########", "#########"],
    "split": [
        "####x####", "####x####", "####x####", "#########", "#########",
        "#########", "####x####", "####x####", "####x####"],
    "hourglass": [
        "#########", "x#######x", "xx#####xx", "xxx###xxx", "xxx###xxx",
        "xx#####xx", "x#######x", "#########", "#########"],
    "low": [
        "xxxxxxxxx", "xxxxxxxxx", "#########", "#########", "#########",
        "#########", "#########", "#########", "#########"],
}

# Rough order of difficulty: open boards first, narrow ones later.
EARLY_SHAPES = ["full", "corners", "octagon", "hole", "cross", "low"]
LATE_SHAPES = EARLY_SHAPES + ["heart", "diamond", "towers", "cup", "ring", "stairs", "pillars", "split",
                              "hourglass"]


class Board:
    """A level's cells, row 0 at the bottom; each cell is its level-file string."""

    def __init__(self, shape="full", fill="*"):
        picture = SHAPES[shape]
        self.cells = [[fill if picture[SIZE - 1 - r][c] == KEEP else ALPHABET[picture[SIZE - 1 - r][c]]
                       for c in range(SIZE)] for r in range(SIZE)]

    def exists(self, r, c):
        return 0 <= r < SIZE and 0 <= c < SIZE and self.cells[r][c] != "x"

    def get(self, r, c):
        return self.cells[r][c]

    def set(self, r, c, code):
        self.cells[r][c] = code

    def code(self, r, c):
        return self.cells[r][c].split(",")[0]

    def is_bird(self, r, c):
        return self.exists(r, c) and self.code(r, c) in ("*", "0", "1", "2", "3", "4", "5", "?")

    def birds(self):
        return [(r, c) for r in range(SIZE) for c in range(SIZE) if self.is_bird(r, c)]

    def count(self, code):
        return sum(1 for r in range(SIZE) for c in range(SIZE) if self.code(r, c) == code)

    def carve(self, rows):
        """Draws a picture (top row first) in the board-picture alphabet; '#' keeps the cell."""
        for i, line in enumerate(rows):
            r = SIZE - 1 - i
            for c, ch in enumerate(line):
                if ch != KEEP:
                    self.cells[r][c] = ALPHABET[ch]

    def matrix(self):
        return [self.cells[r][c] for r in range(SIZE) for c in range(SIZE)]
