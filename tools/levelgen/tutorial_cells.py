"""What the tutorial steps point at, cell by cell: (level, row, column, cell codes allowed).

These are the cells the tutorial highlights name; a level whose board no longer holds the
right block there would teach the wrong thing.
"""

BIRD = ("*", "0", "1", "2", "3", "4", "5", "?")
BRIDGE = ("7", "8", "9")

CELLS = [
    (1, 2, 1, ("1",)), (1, 2, 2, ("1",)), (1, 3, 1, ("1",)),
    (1, 2, 6, ("1",)), (1, 2, 7, ("1",)), (1, 3, 7, ("1",)),
    (10, 2, 1, ("4",)), (10, 2, 2, ("4",)), (10, 2, 6, ("4",)), (10, 2, 7, ("4",)),
    (11, 4, 3, ("i",)), (11, 4, 5, ("i",)),
    (12, 4, 2, ("i",)), (12, 4, 4, ("i",)), (12, 4, 6, ("i",)), (12, 2, 2, ("c",)),
    (21, 4, 4, ("c",)),
    (23, 4, 4, ("3",)), (23, 3, 4, ("1",)), (23, 5, 4, ("1",)),
    (26, 8, 2, ("f",)), (26, 8, 6, ("f",)), (26, 7, 2, BIRD), (26, 6, 6, BIRD),
    (28, 2, 4, ("f",)), (28, 1, 4, BIRD),
    (31, 0, 4, BIRD), (31, 8, 4, BIRD),
    (56, 4, 4, ("h",)),
    (71, 5, 3, ("w",)), (71, 5, 5, ("w",)),
    (91, 3, 4, BIRD),
    (106, 0, 4, ("r",)),
    (131, 4, 2, ("fc",)), (131, 1, 6, ("fc",)), (131, 3, 6, ("fc",)), (131, 5, 6, ("fc",)), (131, 7, 6, ("fc",)),
    (146, 8, 1, ("ib1", "ib2", "ib3")), (146, 8, 4, ("ib1", "ib2", "ib3")), (146, 8, 7, ("ib1", "ib2", "ib3")),
    (167, 4, 4, ("wb",)), (167, 3, 4, ("3",)),
    (171, 2, 6, ("o",)), (171, 4, 4, ("o",)), (171, 6, 2, ("o",)), (171, 3, 7, BIRD), (171, 0, 7, ("4",)),
    (171, 0, 8, ("4",)), (171, 2, 7, BRIDGE),
    (191, 4, 4, BIRD),
]


def check_tutorial_cells(read_level):
    """Problems as 'levels/N.json: what', one per cell that does not hold what its step shows."""
    problems = []
    for level, row, col, allowed in CELLS:
        cell = read_level(level)["Matrix"][row * 9 + col]
        code = cell.split(",")[0]
        if code not in allowed:
            problems.append("levels/%d.json: cell (%d, %d) is %r, the tutorial shows %s there"
                            % (level, row, col, cell, " or ".join(allowed)))
    if "cl" not in read_level(191)["Matrix"][4 * 9 + 4].split(",")[1:]:
        problems.append("levels/191.json: cell (4, 4) is not under a cloud")
    return problems
