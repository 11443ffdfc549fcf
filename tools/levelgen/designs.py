"""The designs of levels 11 to 200.

Tutorial levels are drawn by hand so the cells their tutorial steps point at
hold what the step talks about. The levels between them come from a seeded
recipe: the blocks introduced so far, with the newest ones favoured for a while
after their tutorial, on a board shape and limit that grow harder with the
level number. The step and time limits and the star scores written here are
starting values; `levelgen.py tune` replaces them from bot runs.
"""

import json
import os
import random

from boards import Board, EARLY_SHAPES, LATE_SHAPES, SIZE

# Where each block's tutorial stands; a block is used only from its level on.
INTRODUCED = {
    "grass": 3, "bridge": 5, "cage": 11, "snow": 12, "glue": 15, "egg": 26, "hatchery": 56, "eagle": 71,
    "threshold": 91, "jumper": 106, "crown": 131, "icebird": 146, "wood": 167, "owl": 171, "cloud": 191,
}

# Features whose block can be the level's goal, with the goal's code.
GOAL_OF = {"cage": "cage", "snow": "snowblock", "egg": "egg", "eagle": "eagle", "jumper": "rabbit",
           "crown": "crown", "owl": "owl", "bridge": "bridge"}

OVERRIDES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "goal_overrides.json")

COLOUR_GOALS = ["yellow", "green", "blue", "purple", "red"]

START_STEPS = 60
START_TIME = 150


def reward_tiers(level):
    """Rewards per star, growing chapter by chapter (a chapter is 25 levels)."""
    chapter = (level - 1) // 25
    props = ["refresh", "bombone", "colorbrush", "bombcol", "bombcolor"]
    prop = props[chapter % len(props)]
    return [{"diamond": 1 + chapter // 3}, {prop: 1}, {"diamond": 2 + chapter // 2, prop: 1 + chapter // 4}]


def colour_count(level):
    if level < 15:
        return 3
    if level < 40:
        return 4
    return 5


class Level:
    def __init__(self, number, kind="n", shape="full"):
        self.number = number
        self.kind = kind
        self.board = Board(shape)
        self.spawner = [kind != "p"] * SIZE
        self.rate = [10, 10, 10, 0, 0]
        self.goal = {}
        self.condition = {"steps": START_STEPS}
        self.constraint = {}
        self.stars = [1, 2, 3]

    def as_json(self):
        return {
            "Type": self.kind,
            "Spawner": self.spawner,
            "Matrix": self.board.matrix(),
            "stars": self.stars,
            "rate": self.rate,
            "Goal": self.goal,
            "condition": self.condition,
            "Constraint": self.constraint,
            "reward": reward_tiers(self.number),
        }


def colours_rate(count, rng):
    chosen = rng.sample(range(5), count)
    return [10 if i in chosen else 0 for i in range(5)], sorted(chosen)


def paint(board, colours, rng, cluster=0.45):
    """Gives every random bird a colour of `colours`, copying a neighbour's colour now and then so
    puzzle boards hold groups worth tapping."""
    for r in range(SIZE):
        for c in range(SIZE):
            if board.code(r, c) not in ("*", "0"):
                continue
            rest = board.get(r, c)[1:]
            pick = rng.choice(colours) + 1
            if rng.random() < cluster:
                near = [board.code(r2, c2) for r2, c2 in ((r - 1, c), (r, c - 1))
                        if board.exists(r2, c2) and board.code(r2, c2) in "12345"]
                if near:
                    pick = int(rng.choice(near))
            board.set(r, c, str(pick) + rest)


def spots(board, rng, rows=range(SIZE), count=1, avoid_top=False):
    """`count` distinct bird cells in `rows`, in a random order."""
    cells = [(r, c) for (r, c) in board.birds() if r in rows and not (avoid_top and r == SIZE - 1)]
    rng.shuffle(cells)
    return cells[:count]


def add_feature(level, feature, strength, rng):
    """Puts one kind of block on the board; `strength` 0..1 grows with the level. Returns the goal
    count the feature suggests, or None."""
    b = level.board
    n = level.number
    if feature == "grass":
        row = rng.choice([3, 4, 5])
        for c in range(SIZE):
            if b.is_bird(row, c) and rng.random() < 0.7:
                b.set(row, c, "t")
        return None
    if feature == "bridge":
        for r, c in spots(b, rng, range(1, 7), 1 + int(strength * 2)):
            b.set(r, c, rng.choice("789"))
        return 2 + int(strength * 3)
    if feature == "cage":
        cells = spots(b, rng, range(0, 8), 3 + int(strength * 5))
        for r, c in cells:
            b.set(r, c, "i,2" if n >= 12 and rng.random() < strength else "i")
        if n >= 60 and rng.random() < 0.4:
            # A few more cages dropped on birds the player cannot predict.
            level.constraint["cage_amount"] = len(cells) + 2
            return len(cells) + 2
        return len(cells)
    if feature == "snow":
        cells = spots(b, rng, range(0, 7), 4 + int(strength * 8))
        for r, c in cells:
            hp = 1 if n < 21 else rng.choice([1, 2, 2, 3][: 2 + int(strength * 2)])
            b.set(r, c, "c,%d" % hp)
        return len(cells)
    if feature == "glue":
        for r, c in spots(b, rng, range(0, 8), 3 + int(strength * 6)):
            b.set(r, c, b.get(r, c) + ",g")
        return None
    if feature == "egg":
        cells = spots(b, rng, range(6, 9), 2 + int(strength * 2))
        for r, c in cells:
            b.set(r, c, "f")
        level.constraint.update({"egg_amount": len(cells), "egg_interval": 3 + rng.randrange(3)})
        # Greedy play brings eggs down only by chance: a few are a goal, the rest keep the board busy.
        return 1 + int(strength * 2)
    if feature == "hatchery":
        colour = rng.randrange(5) + 1
        for r, c in spots(b, rng, range(2, 7), 1 + int(strength * 1.5)):
            b.set(r, c, "h,%d" % colour)
        level.rate[colour - 1] = max(level.rate[colour - 1], 6)
        level.constraint.update({"hatchery_interval": 3 + rng.randrange(3), "hatchery_amount": 3 + int(strength * 3)})
        return None
    if feature == "eagle":
        cells = spots(b, rng, range(2, 8), 1 + int(strength * 2))
        for r, c in cells:
            b.set(r, c, "w")
        if rng.random() < 0.5:
            level.constraint.update({"eagle_amount": len(cells), "eagle_interval": 4 + rng.randrange(3)})
            return len(cells) + 1
        return len(cells)
    if feature == "threshold":
        # Numbered birds start apart: two side by side could form a pair that pops nothing.
        numbered = []
        for r, c in spots(b, rng, range(0, 9), 4 + int(strength * 10)):
            if all(abs(r - r2) + abs(c - c2) > 1 for r2, c2 in numbered):
                numbered.append((r, c))
                b.set(r, c, "%s,%d" % (b.code(r, c), rng.choice([3, 3, 4, 5])))
        return None
    if feature == "jumper":
        cells = spots(b, rng, range(0, 3), 2 + int(strength * 2))
        for r, c in cells:
            b.set(r, c, "r,-1")
        level.constraint.update({"rabbit_amount": 1 + int(strength * 2), "rabbit_interval": 3 + rng.randrange(3),
                                 "rabbit_total": len(cells) + 1, "rabbit_steps": 1})
        return len(cells) + 2
    if feature == "crown":
        cells = spots(b, rng, range(1, 8), 1 + int(strength * 2))
        for r, c in cells:
            b.set(r, c, "fc")
        # A crown needs a feather of every colour: one is a fair goal even with several on the board.
        return 1
    if feature == "icebird":
        kind = rng.choice(["icebird1", "icebird1", "icebird2", "icebird3"][: 2 + int(strength * 2)])
        level.constraint.update({kind + "_interval": 4 + rng.randrange(3), kind + "_amount": 1,
                                 kind + "_total": 2 + int(strength)})
        for r, c in spots(b, rng, range(7, 9), 1):
            b.set(r, c, "ib" + kind[-1])
        return None
    if feature == "wood":
        for r, c in spots(b, rng, range(0, 8), 3 + int(strength * 5)):
            b.set(r, c, "wb,-1")
        return None
    if feature == "owl":
        cells = spots(b, rng, range(1, 7), 1 + int(strength * 2))
        for r, c in cells:
            b.set(r, c, "o")
        # Owls turn their neighbours to wood every step, which shields them: one is goal enough.
        return 1
    if feature == "cloud":
        top = rng.randrange(3, 8)
        left = rng.randrange(0, 6)
        for r in range(top - 2, top + 1):
            for c in range(left, left + 4):
                if b.exists(r, c) and b.code(r, c) in ("*", "n"):
                    b.set(r, c, b.get(r, c) + ",cl")
        return None
    raise ValueError("unknown feature " + feature)


def generic(n):
    """A level between the tutorials, from its own seed."""
    rng = random.Random(n * 7919 + 17)
    progress = (n - 11) / 189
    puzzle = n % 12 == 10
    timed = not puzzle and n % 7 == 4
    shapes = EARLY_SHAPES if n < 40 else LATE_SHAPES
    level = Level(n, "p" if puzzle else ("t" if n % 25 == 0 else "n"), rng.choice(shapes))

    count = colour_count(n) - (1 if puzzle and n > 60 else 0)
    level.rate, colours = colours_rate(count, rng)
    # A puzzle gets no new birds, so nothing that needs a steady supply of them.
    no_supply = ("egg", "jumper", "icebird", "cage", "eagle", "hatchery", "crown")
    unlocked = [f for f, at in INTRODUCED.items() if at <= n and not (puzzle and f in no_supply)]
    # The newest block stays in play for the ten levels after its tutorial.
    newest = max(unlocked, key=lambda f: INTRODUCED[f])
    features = [newest] if n - INTRODUCED[newest] <= 10 else []
    pool = [f for f in unlocked if f not in features]
    features += rng.sample(pool, min(len(pool), 1 + int(progress * 2)))

    goal_counts = {}
    for feature in features:
        count_hint = add_feature(level, feature, progress, rng)
        if feature in GOAL_OF and count_hint:
            goal_counts[GOAL_OF[feature]] = count_hint

    if puzzle:
        paint(level.board, colours, rng)
        level.spawner = [False] * SIZE
    elif rng.random() < 0.15 + 0.15 * progress:
        # Column-closing board: some columns get no new birds, so they empty and close up.
        for c in rng.sample(range(SIZE), 2 + rng.randrange(3)):
            level.spawner[c] = False

    goals = list(goal_counts.items())
    rng.shuffle(goals)
    # Puzzles have a finite board: only colour goals, which the board is known to hold.
    # Elsewhere at most two goals, and never two of the blocks that need planning to collect.
    hard = ("egg", "owl", "crown")
    goals = [] if puzzle else goals[:1] + [g for g in goals[1:2] if not (g[0] in hard and goals[0][0] in hard)]
    score_only = not puzzle and not goals and rng.random() < 0.25
    if score_only:
        level.goal = {"none": 0}
    else:
        if not goals or (len(goals) < 2 and rng.random() < 0.5):
            colour = COLOUR_GOALS[rng.choice(colours)]
            amount = 10 + int(progress * 30) + rng.randrange(8)
            if puzzle:
                present = sum(1 for r, c in level.board.birds()
                              if level.board.code(r, c) == str(COLOUR_GOALS.index(colour) + 1))
                amount = max(4, present * 3 // 5)
            goals.append((colour, amount))
        level.goal = dict(goals)
    if timed:
        level.condition = {"time": START_TIME}
    return level


def tutorial_levels():
    """The hand-drawn boards of the tutorial levels, by number."""
    designs = {}

    def make(n, kind="n", shape="full"):
        level = Level(n, kind, shape)
        designs[n] = level
        return level

    # 11: cages in the middle rows, with birds of every colour beside them to break them.
    lv = make(11)
    for r, c in [(4, 3), (4, 5), (3, 4), (5, 4)]:
        lv.board.set(r, c, "i")
    # A pair touching two cages, so the step that asks for a pop beside them always has one.
    lv.board.set(3, 3, "1")
    lv.board.set(3, 2, "1")
    lv.goal = {"cage": 4}

    # 12: a ring of snow around the middle, and a row of stronger cages through it.
    lv = make(12, shape="corners")
    lv.rate = [10, 10, 10, 10, 0]
    for r, c in [(2, 2), (2, 4), (2, 6), (6, 2), (6, 4), (6, 6), (3, 3), (5, 5)]:
        lv.board.set(r, c, "c,1")
    for c in range(2, 7):
        lv.board.set(4, c, "i,2")
    # A pair beside the snow at (2, 4) and (3, 3), so the snow step always has a tap.
    lv.board.set(3, 4, "1")
    lv.board.set(3, 5, "1")
    lv.goal = {"snowblock": 8, "cage": 5}

    # 13: score only; every bird counts.
    lv = make(13, shape="octagon")
    lv.rate = [10, 10, 10, 0, 0]
    lv.goal = {"none": 0}
    lv.condition = {"steps": 20}

    # 18: rainbows are the goal, so the board starts with large single-colour patches.
    lv = make(18)
    lv.rate = [10, 10, 10, 0, 0]
    lv.board.carve(["#########", "#########", "#########", "#########", "YYY##GGG#",
                    "YYY##GGG#", "#########", "##BBBBB##", "##BBBBB##"])
    lv.goal = {"bridge": 3}

    # 19: few purple birds in the middle columns, where the free Refresh is aimed.
    lv = make(19)
    lv.rate = [10, 10, 10, 3, 0]
    lv.board.carve(["#########"] * 8 + ["PPPPPPPPP"])
    for r in range(1, 9):
        for c in range(SIZE):
            lv.board.set(r, c, "123"[(r + c * 2) % 3] if 2 <= c <= 6 else "*")
    lv.goal = {"purple": 18}

    # 21: thick snow down the middle columns; birds beside it crack it.
    lv = make(21)
    lv.rate = [10, 10, 10, 10, 0]
    for r, hp in [(2, 2), (3, 3), (4, 3), (5, 3), (6, 2)]:
        lv.board.set(r, 4, "c,%d" % hp)
    lv.board.set(4, 3, "c,2")
    lv.board.set(4, 5, "c,2")
    # A pair beside the snow, so the step that asks for a pop there always has one.
    lv.board.set(2, 3, "1")
    lv.board.set(3, 3, "1")
    lv.goal = {"snowblock": 7}

    # 23: one blue bird at the centre of a yellow ring: the free Brush joins it to the ring.
    lv = make(23)
    lv.rate = [10, 10, 0, 10, 10]
    lv.board.carve(["#########", "#########", "#########", "###YYY###", "###YBY###",
                    "###YYY###", "#########", "#########", "#########"])
    lv.goal = {"yellow": 30}

    # 25: no new rule, an open diamond to enjoy.
    lv = make(25, kind="t", shape="diamond")
    lv.rate = [10, 10, 10, 10, 0]
    lv.goal = {"green": 20, "blue": 20}

    # 26: eggs at the top of columns 2 and 6, with an open way down below them: a pair
    # of one colour under each egg, so the step that pops them always has a group to tap.
    lv = make(26)
    lv.rate = [10, 10, 10, 10, 0]
    lv.board.set(8, 2, "f")
    lv.board.set(8, 6, "f")
    for r in (6, 7):
        lv.board.set(r, 2, "1")
        lv.board.set(r, 6, "2")
    lv.constraint = {"egg_amount": 2, "egg_interval": 3}
    lv.goal = {"egg": 2}

    # 28: holes beside (1, 4) leave the bird there standing between the egg above and the
    # bottom row, with no neighbour of its colour; the free Hammer knocks it out.
    lv = make(28)
    lv.rate = [10, 10, 10, 10, 0]
    lv.board.set(1, 3, "x")
    lv.board.set(1, 5, "x")
    for r, c, code in [(1, 4, "3"), (0, 4, "4"), (0, 3, "1"), (0, 5, "2"), (2, 4, "f"), (2, 3, "1"), (2, 5, "2")]:
        lv.board.set(r, c, code)
    lv.constraint = {"egg_amount": 2, "egg_interval": 3}
    lv.goal = {"egg": 2}

    # 31: the middle column alternates two colours its neighbours never have.
    lv = make(31)
    lv.rate = [10, 10, 10, 10, 10]
    for r in range(SIZE):
        lv.board.set(r, 4, "45"[r % 2])
        lv.board.set(r, 3, "123"[r % 3])
        lv.board.set(r, 5, "231"[r % 3])
    lv.goal = {"yellow": 20, "green": 20}

    # 33: red everywhere and a red goal that steps alone hardly reach.
    lv = make(33)
    lv.rate = [6, 6, 6, 0, 12]
    lv.goal = {"red": 45}

    # 56: a red hatchery in the middle; pops beside it make it hatch red birds. Three pairs
    # of different colours touch it (above, right, left), so each of the two steps that ask
    # for a pop beside it has one whichever the player took first; the red pair is never
    # recoloured by a hatch.
    lv = make(56, shape="octagon")
    lv.rate = [10, 10, 10, 10, 4]
    lv.board.set(4, 4, "h,5")
    for r, c, code in [(5, 4, "2"), (6, 4, "2"), (4, 5, "5"), (4, 6, "5"), (4, 3, "3"), (4, 2, "3")]:
        lv.board.set(r, c, code)
    lv.constraint = {"hatchery_interval": 3, "hatchery_amount": 4}
    lv.goal = {"red": 25}

    # 71: two eagles in the upper middle, birds all around them.
    lv = make(71)
    lv.rate = [10, 10, 10, 10, 10]
    lv.board.set(5, 3, "w")
    lv.board.set(5, 5, "w")
    # A pair between and below the eagles, so the step that chases them always has a tap.
    lv.board.set(5, 4, "4")
    lv.board.set(4, 4, "4")
    lv.goal = {"eagle": 2}

    # 91: birds with explode thresholds across the board.
    lv = make(91)
    lv.rate = [10, 10, 10, 10, 0]
    for r, c, t in [(1, 1, 3), (1, 7, 3), (3, 4, 4), (5, 2, 3), (5, 6, 3), (7, 4, 5), (0, 4, 3), (6, 1, 4)]:
        lv.board.set(r, c, "*,%d" % t)
    lv.goal = {"blue": 25, "green": 25}

    # 106: jumpers start on the bottom row and more arrive every few steps.
    lv = make(106)
    lv.rate = [10, 10, 10, 10, 0]
    for c in (1, 4, 7):
        lv.board.set(0, c, "r,-1")
    lv.constraint = {"rabbit_amount": 1, "rabbit_interval": 4, "rabbit_total": 4, "rabbit_steps": 1}
    lv.goal = {"rabbit": 5}

    # 131: a crown at (4, 2) over a bird of a random colour, with birds of three colours and
    # a vertical rainbow around it, so the bird under the crown always has a group; four more
    # crowns down column 6.
    lv = make(131)
    lv.rate = [10, 10, 10, 10, 10]
    for r, c, code in [(4, 2, "fc"), (4, 1, "1"), (4, 3, "2"), (3, 2, "8"), (5, 2, "5")]:
        lv.board.set(r, c, code)
    for r in (1, 3, 5, 7):
        lv.board.set(r, 6, "fc")
    lv.goal = {"crown": 1}

    # 146: ice birds on the top row above columns 1, 4 and 7, red birds below them, some snow.
    lv = make(146)
    lv.rate = [10, 10, 10, 10, 10]
    lv.board.set(8, 1, "ib1")
    lv.board.set(8, 4, "ib2")
    lv.board.set(8, 7, "ib3")
    for c in (1, 4, 7):
        lv.board.set(7, c, "5")
        lv.board.set(6, c, "5")
    for r, c in [(2, 2), (2, 6), (4, 0), (4, 8)]:
        lv.board.set(r, c, "c,2")
    lv.constraint = {"icebird1_interval": 5, "icebird1_amount": 1, "icebird1_total": 2}
    lv.goal = {"red": 25, "snowblock": 4}

    # 167: a blue wooden bird in the middle of four blue birds, more wood elsewhere.
    lv = make(167)
    lv.rate = [10, 10, 10, 10, 10]
    lv.board.set(4, 4, "wb,3")
    for r, c in [(3, 4), (5, 4), (4, 3), (4, 5)]:
        lv.board.set(r, c, "3")
    for r, c in [(1, 1), (1, 7), (7, 1), (7, 7)]:
        lv.board.set(r, c, "wb,-1")
    lv.goal = {"blue": 30}

    # 171: three owls on a diagonal; a purple pair in the corner column, away from every owl,
    # and a rainbow beside the lowest owl. Popping the pair moves only column 8, so the
    # rainbow is still beside the owl for the last step, and an owl never turns a rainbow.
    lv = make(171)
    lv.rate = [10, 10, 10, 10, 10]
    for r, c in [(2, 6), (4, 4), (6, 2)]:
        lv.board.set(r, c, "o")
    for r, c, code in [(0, 8, "4"), (1, 8, "4"), (2, 8, "2"), (0, 7, "1"), (1, 7, "3"), (3, 7, "2"), (2, 7, "7")]:
        lv.board.set(r, c, code)
    lv.goal = {"owl": 1}

    # 178: wooden birds to remember how they turn back.
    lv = make(178, shape="corners")
    lv.rate = [10, 10, 10, 10, 10]
    for r, c in [(2, 2), (2, 6), (4, 4), (6, 2), (6, 6), (3, 4), (5, 4)]:
        lv.board.set(r, c, "wb,-1")
    lv.goal = {"yellow": 25, "purple": 25}

    # 191: clouds over the middle of the board.
    lv = make(191)
    lv.rate = [10, 10, 10, 10, 10]
    for r in range(2, 7):
        for c in range(2, 7):
            if abs(r - 4) + abs(c - 4) <= 3:
                lv.board.set(r, c, "*,cl")
    # A pair under the middle cloud, so the step that asks for a tap there always has one.
    lv.board.set(4, 4, "1,cl")
    lv.board.set(4, 5, "1,cl")
    lv.goal = {"green": 30, "red": 30}

    return designs


def goal_overrides():
    """Goals the balancing runs showed too big for their board, by level number. `levelgen.py
    tune` keeps the file, so a fresh generate gives the shipped files."""
    with open(OVERRIDES, encoding="utf-8") as f:
        return {int(n): goal for n, goal in json.load(f).items()}


def design(n):
    level = tutorial_levels().get(n) or generic(n)
    level.goal = goal_overrides().get(n, level.goal)
    return level
