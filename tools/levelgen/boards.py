"""Board pictures and the cell grid the level designs are drawn on.

Shapes are written top row first, as a player sees the board: '#' is a board
cell, '.' a hole. The grid itself is stored with row 0 at the bottom, the way
the level file lists its cells.
"""

SIZE = 9

SHAPES = {
    "full": [
        "#########", "#########", "#########", "#########", "#########",
        "#########", "#########", "#########", "#########"],
    "corners": [
        ".#######.", "#########", "#########", "#########", "#########",
        "#########", "#########", "#########", ".#######."],
    "octagon": [
        "..#####..", ".#######.", "#########", "#########", "#########",
        "#########", "#########", ".#######.", "..#####.."],
    "hole": [
        "#########", "#########", "#########", "###...###", "###...###",
        "###...###", "#########", "#########", "#########"],
    "heart": [
        ".##...##.", "####.####", "#########", "#########", "#########",
        ".#######.", "..#####..", "...###...", "....#...."],
    "diamond": [
        "....#....", "...###...", "..#####..", ".#######.", "#########",
        ".#######.", "..#####..", "...###...", "....#...."],
    "towers": [
        "###...###", "###...###", "###...###", "###...###", "#########",
        "#########", "#########", "#########", "#########"],
    "cup": [
        "##.....##", "##.....##", "###...###", "#########", "#########",
        "#########", "#########", "#########", ".#######."],
    "ring": [
        "#########", "#########", "##.....##", "##.....##", "##.....##",
        "##.....##", "##.....##", "#########", "#########"],
    "cross": [
        "..#####..", "..#####..", "#########", "#########", "#########",
        "#########", "#########", "..#####..", "..#####.."],
    "stairs": [
        "#........", "##.......", "###......", "####.....", "#####....",
        "######...", "#######..", "########.", "#########"],
    "pillars": [
        "#########", "#########", "#########", "#########", "#########",
        "#.#.#.#.#", "#########", "#########", "#########"],
    "split": [
        "####.####", "####.####", "####.####", "#########", "#########",
        "#########", "####.####", "####.####", "####.####"],
    "hourglass": [
        "#########", ".#######.", "..#####..", "...###...", "...###...",
        "..#####..", ".#######.", "#########", "#########"],
    "low": [
        ".........", ".........", "#########", "#########", "#########",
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
        self.cells = [[fill if picture[SIZE - 1 - r][c] == "#" else "x" for c in range(SIZE)]
                      for r in range(SIZE)]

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
        """Draws a picture (top row first; '.' hole, '#' keep, any other char a cell code)."""
        for i, line in enumerate(rows):
            r = SIZE - 1 - i
            for c, ch in enumerate(line):
                if ch == ".":
                    self.cells[r][c] = "x"
                elif ch != "#":
                    self.cells[r][c] = ch

    def matrix(self):
        return [self.cells[r][c] for r in range(SIZE) for c in range(SIZE)]
