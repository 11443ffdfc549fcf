#!/usr/bin/env python3
"""Pindora's level tool: writes the designed levels, checks them, plays them with the
sim's bots, sets limits and star scores from those runs, and plots the difficulty curve.

  levelgen.py generate [--first N] [--last N] [--only N,N,...] [--out DIR]
  levelgen.py check --sim PATH [--assets DIR]
  levelgen.py tune --sim PATH [--first N] [--last N] [--only N,N,...] [--runs K] [--rounds R] [--props]
  levelgen.py refine --sim PATH [--first N] [--last N] [--only N,N,...] [--runs K] [--rounds R] [--props]
  levelgen.py stars --sim PATH [--first N] [--last N] [--only N,N,...] [--runs K] [--props]
  levelgen.py measure --sim PATH [--runs K] [--other-runs K] [--bots greedy,largest,random] [--seed S] [--out FILE] [--props]
  levelgen.py plot [--results FILE] [--png FILE]

Everything is seeded, so the same sim and the same files give the same figures.
"""

import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from designs import OVERRIDES, design, goal_overrides  # noqa: E402
from plot import line_chart  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
RESULTS = os.path.join(ROOT, "docs", "levels-results.json")
PNG = os.path.join(ROOT, "docs", "levels-curve.png")
FIRST_DESIGNED = 11
LAST = 200
JOBS = 6  # parallel sim processes: the machine is shared
TOLERANCE = 0.06  # win-rate gap refine lets stand
MEASURE_SEED = 1000  # measure plays seeds the tuning never saw
SIM_FLAGS = []  # added to every bot run: --props lets the bots use the props they hold


def level_path(n, folder=LEVELS):
    return os.path.join(folder, "%d.json" % n)


def write_level(n, data, folder=LEVELS):
    """Writes a level the way the shipped files look: nine matrix strings per line."""
    lines = ["{"]
    members = []
    for key, value in data.items():
        if key == "Matrix":
            rows = [", ".join(json.dumps(s) for s in value[i:i + 9]) for i in range(0, len(value), 9)]
            members.append('  "Matrix": [\n    ' + ",\n    ".join(rows) + "\n  ]")
        elif key == "reward":
            members.append('  "reward": [' + ", ".join(json.dumps(r) for r in value) + "]")
        else:
            members.append("  %s: %s" % (json.dumps(key), json.dumps(value)))
    lines.append(",\n".join(members))
    lines.append("}")
    text = "\n".join(lines) + "\n"
    tmp = level_path(n, folder) + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, level_path(n, folder))


def set_goal(n, data, goal):
    """Changes a level's goals in its file and in the designs' overrides, so generate keeps them."""
    data["Goal"] = goal
    write_level(n, data)
    overrides = goal_overrides()
    overrides[n] = goal
    with open(OVERRIDES, "w", encoding="utf-8") as f:
        f.write(json.dumps({str(k): v for k, v in sorted(overrides.items())}, indent=1, sort_keys=True) + "\n")


def read_level(n):
    with open(level_path(n), encoding="utf-8") as f:
        return json.load(f)


def run_sim(sim, level, runs, bot, seed=0):
    """Plays `runs` runs, one dict per run. A run the sim gives up on (no outcome in its game-time
    limit: the bot found nothing the level accepts) counts as lost, marked "stalled", and the
    remaining runs go on from the next seed."""
    results = []
    while len(results) < runs:
        start = seed + len(results)
        cmd = [sim, "--level", str(level), "--runs", str(runs - len(results)), "--bot", bot, "--seed", str(start)]
        cmd += SIM_FLAGS
        done = subprocess.run(cmd, capture_output=True, text=True)
        results += [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
        if done.returncode == 0:
            break
        last = (done.stderr.strip().splitlines() or ["no message"])[-1]
        if done.returncode != 1 or "reached no outcome" not in last:
            raise RuntimeError("level %d: %s exited %d: %s" % (level, " ".join(cmd), done.returncode, last))
        results.append({"level": level, "seed": seed + len(results), "bot": bot, "result": "lost", "stars": 0,
                        "score": 0, "steps": 0, "frames": 0, "stalled": True})
    return results


def play_many(sim, levels, runs, bot, seed=0):
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        futures = {n: pool.submit(run_sim, sim, n, runs, bot, seed) for n in levels}
        return {n: f.result() for n, f in futures.items()}


def target_win_rate(n):
    """Greedy bot: almost always early, about a third at level 200."""
    return 0.97 - 0.64 * ((n - 1) / (LAST - 1)) ** 1.2


def target_three_star_rate(n):
    """Share of the greedy bot's runs that earn three stars: common early, rare by level 200."""
    return 0.75 - 0.74 * ((n - 1) / (LAST - 1)) ** 0.8


def quantile(values, q):
    """The smallest value v with at least a share q of `values` at or below v."""
    ordered = sorted(values)
    if not ordered:
        return None
    index = min(len(ordered) - 1, max(0, math.ceil(q * len(ordered)) - 1))
    return ordered[index]


def round_score(x):
    return max(10, int(round(x / 10.0)) * 10)


def limit_key(data):
    return "time" if "time" in data.get("condition", {}) else "steps"


def score_only(data):
    return list(data.get("Goal", {}).keys()) in ([], ["none"])


def generous(data):
    """Limits wide enough that the goals, not the limit, decide the first runs."""
    key = limit_key(data)
    if score_only(data):
        return
    data["condition"] = {key: 90 if key == "steps" else 240}
    data["stars"] = [1, 2, 3]


def set_limit(data, runs, n):
    """Steps: the count by which the target share of runs had met the goals. Time: scaled
    from the generous limit by how much of it the runs used."""
    key = limit_key(data)
    want = target_win_rate(n)
    if score_only(data):
        data["condition"] = {key: 25 if key == "steps" else 90}
        return
    wins = [r for r in runs if r["result"] == "won"]
    if key == "steps":
        needs = sorted(r["steps"] for r in wins) + [math.inf] * (len(runs) - len(wins))
        need = quantile(needs, want)
        data["condition"] = {"steps": int(need) if need != math.inf else 90}
    else:
        frames = sorted(r["frames"] for r in wins) + [math.inf] * (len(runs) - len(wins))
        need = quantile(frames, want)
        seconds = 240 if need == math.inf else max(30, int(math.ceil(need / 60.0 / 5.0)) * 5)
        data["condition"] = {"time": min(240, seconds)}


def set_stars(data, runs, n):
    """One star at the lowest score of a run that met its goals (so stars never decide a win
    the goals allowed), three stars where the target share of runs reach it."""
    scores = sorted(r["score"] for r in runs if r["result"] == "won")
    if score_only(data):
        scores = sorted(r["score"] for r in runs)
        one = quantile(scores, 1 - target_win_rate(n))
    else:
        if not scores:
            return
        one = scores[0] * 0.9
    share_won = len(scores) / max(1, len(runs))
    three = quantile(scores, max(0.0, 1 - target_three_star_rate(n) / max(share_won, 1e-9)))
    if data["Type"] == "p" and target_three_star_rate(n) < 0.5:
        # A puzzle plays the same from every seed, so the greedy line would get three stars
        # every time or never: it gets two, and three wait for a better line than greedy's.
        one = round_score(one)
        data["stars"] = [one, max(one + 10, scores[0] // 10 * 10), max(one + 30, round_score(scores[-1] * 1.15))]
        return
    one, three = round_score(one), round_score(max(three, one + 20))
    two = round_score((one + three) / 2)
    data["stars"] = [one, max(two, one + 10), max(three, two + 20)]


def chosen_levels(args):
    """--only's list when given, else --first to --last."""
    if getattr(args, "only", None):
        levels = [int(x) for x in args.only.split(",")]
        if any(not FIRST_DESIGNED <= n <= LAST for n in levels):
            raise ValueError("--only: levels must be between %d and %d" % (FIRST_DESIGNED, LAST))
        return levels
    return list(range(args.first, args.last + 1))


def cmd_generate(args):
    levels = chosen_levels(args)
    for n in levels:
        write_level(n, design(n).as_json(), args.out)
    print("wrote %d levels" % len(levels))


def cmd_check(args):
    """The sim's own checks: every file loads, and every tutorial board fits its tutorial."""
    done = subprocess.run([args.sim, "--check-levels", "--assets", args.assets],
                          capture_output=True, text=True)
    sys.stdout.write(done.stdout)
    return 0 if done.returncode == 0 else 1


def cmd_tune(args):
    levels = chosen_levels(args)
    for n in levels:
        data = read_level(n)
        generous(data)
        write_level(n, data)
    first = play_many(args.sim, levels, args.runs, "greedy")
    # A goal that hardly any run meets even with the wide limit is too big for the board:
    # halve it and retry.
    for _ in range(3):
        hopeless = [n for n in levels if not score_only(read_level(n))
                    and sum(r["result"] == "won" for r in first[n]) * 8 < len(first[n])]
        if not hopeless:
            break
        for n in hopeless:
            data = read_level(n)
            set_goal(n, data, {goal: max(1, amount // 2) for goal, amount in data["Goal"].items()})
        print("halved the goals of levels %s" % hopeless)
        first.update(play_many(args.sim, hopeless, args.runs, "greedy"))
    for n in levels:
        data = read_level(n)
        set_limit(data, first[n], n)
        data["stars"] = [1, 2, 3] if not score_only(data) else data["stars"]
        write_level(n, data)
    second = play_many(args.sim, levels, args.runs, "greedy")
    for n in levels:
        data = read_level(n)
        set_stars(data, second[n], n)
        write_level(n, data)
        won = sum(1 for r in second[n] if r["result"] == "won")
        print("level %d: %s %s, stars %s, goals met in %d/%d" % (
            n, limit_key(data), data["condition"][limit_key(data)], data["stars"], won, len(second[n])))
    refine(args.sim, levels, args.runs, args.rounds)


def refine(sim, levels, runs, rounds):
    """Nudges each limit whose win rate is off target by more than TOLERANCE (time limits above
    all: the first estimate holds the bonus time of a generous run) and sets its stars again. A
    level still short of its target at the widest limit gets goals a quarter smaller instead."""
    for _ in range(rounds):
        played = play_many(sim, levels, runs, "greedy")
        off = []
        for n in levels:
            data = read_level(n)
            # A puzzle plays the same way from every seed: its first limit is already exact.
            if score_only(data) or data["Type"] == "p":
                continue
            won = sum(1 for r in played[n] if r["result"] == "won") / max(1, len(played[n]))
            gap = won - target_win_rate(n)
            if abs(gap) <= TOLERANCE:
                continue
            key = limit_key(data)
            old = data["condition"][key]
            factor = 1 - max(-0.4, min(0.4, gap))
            floor, ceiling = (3, 90) if key == "steps" else (20, 240)
            new = max(floor, min(ceiling, int(round(old * factor))))
            smaller = {goal: max(1, amount * 3 // 4) for goal, amount in data["Goal"].items()}
            if new == old and gap < 0 and smaller != data["Goal"]:
                set_goal(n, data, smaller)
            elif new == old:
                continue
            data["condition"] = {key: new}
            data["stars"] = [1, 2, 3]
            write_level(n, data)
            off.append(n)
        if not off:
            return
        again = play_many(sim, off, runs, "greedy")
        for n in off:
            data = read_level(n)
            set_stars(data, again[n], n)
            write_level(n, data)
        print("refined levels %s" % off)


def cmd_refine(args):
    refine(args.sim, chosen_levels(args), args.runs, args.rounds)


def cmd_stars(args):
    """Sets the stars again from fresh runs, limits and goals untouched (after a new star target)."""
    levels = chosen_levels(args)
    played = play_many(args.sim, levels, args.runs, "greedy")
    for n in levels:
        data = read_level(n)
        set_stars(data, played[n], n)
        write_level(n, data)
    print("set the stars of %d levels" % len(levels))


def summarise(runs):
    scores = sorted(r["score"] for r in runs)
    k = max(1, len(runs))
    return {
        "runs": len(runs),
        "won": sum(1 for r in runs if r["result"] == "won") / k,
        "stalled": sum(1 for r in runs if r.get("stalled")),
        # Stars count on a won run only: a lost level awards none, whatever its score.
        "stars": [sum(1 for r in runs if r["result"] == "won" and r["stars"] >= s) / k for s in (1, 2, 3)],
        "score": {"min": scores[0], "median": quantile(scores, 0.5), "max": scores[-1]} if scores else {},
    }


def cmd_measure(args):
    report = {"command": " ".join(sys.argv), "bots": {}}
    for bot in args.bots.split(","):
        results = play_many(args.sim, range(1, LAST + 1), args.runs if bot == "greedy" else args.other_runs, bot,
                            args.seed)
        report["bots"][bot] = {str(n): summarise(results[n]) for n in results}
        never = [n for n in results if not any(r["result"] == "won" for r in results[n])]
        print("%s: levels never won: %s" % (bot, never or "none"))
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(report, f, indent=1, sort_keys=True)
    print("wrote " + args.out)


def cmd_plot(args):
    with open(args.results, encoding="utf-8") as f:
        report = json.load(f)
    greedy = report["bots"]["greedy"]
    xs = sorted(int(n) for n in greedy)

    def smooth(values, half=4):
        # Each level's rate averaged with its four neighbours either side: a handful of runs
        # per level is too noisy to read level by level.
        return [sum(values[max(0, i - half):i + half + 1]) / len(values[max(0, i - half):i + half + 1])
                for i in range(len(values))]

    series = [
        ("greedy win rate", (40, 90, 200), smooth([greedy[str(n)]["won"] for n in xs])),
        ("greedy three stars", (220, 140, 20), smooth([greedy[str(n)]["stars"][2] for n in xs])),
        ("target win rate", (150, 150, 150), [target_win_rate(n) for n in xs]),
        ("target three stars", (245, 200, 150), [target_three_star_rate(n) for n in xs]),
    ]
    for bot, colour in (("largest", (60, 170, 80)), ("random", (200, 60, 60))):
        if bot in report["bots"]:
            series.append((bot + " win rate", colour, smooth([report["bots"][bot][str(n)]["won"] for n in xs])))
    line_chart(args.png, xs, series)
    print("wrote " + args.png)
    # Means over bands of 25 levels, for the notes.
    print("| levels | greedy won | target won | greedy 3 stars | target 3 stars | largest won | random won |"
          " stalled runs |")
    print("|---|---|---|---|---|---|---|---|")
    for lo in range(1, LAST + 1, 25):
        band = [n for n in xs if lo <= n < lo + 25]

        def mean(bot, key, index=None):
            if bot not in report["bots"]:
                return float("nan")
            values = [report["bots"][bot][str(n)][key] for n in band]
            values = [v[index] for v in values] if index is not None else values
            return sum(values) / len(values)

        stalled = sum(report["bots"][b][str(n)].get("stalled", 0) for b in report["bots"] for n in band)
        print("| %d-%d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %d |" % (
            band[0], band[-1], mean("greedy", "won"), sum(target_win_rate(n) for n in band) / len(band),
            mean("greedy", "stars", 2), sum(target_three_star_rate(n) for n in band) / len(band),
            mean("largest", "won"), mean("random", "won"), stalled))
    never = [n for n in xs if all(report["bots"][b][str(n)]["won"] == 0 for b in report["bots"])]
    print("levels no bot won: %s" % (never or "none"))


def main():
    parser = argparse.ArgumentParser(description="design, check and balance Pindora's levels")
    sub = parser.add_subparsers(dest="command", required=True)
    def level_range(command):
        command.add_argument("--first", type=int, default=FIRST_DESIGNED)
        command.add_argument("--last", type=int, default=LAST)
        command.add_argument("--only", help="comma-separated level numbers instead of a range")
        return command

    level_range(sub.add_parser("generate")).add_argument(
        "--out", default=LEVELS, help="the folder the level files go to (default assets/levels)")
    c = sub.add_parser("check")
    c.add_argument("--sim", required=True)
    c.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the asset root whose levels/ is checked")
    for name, rounds in (("tune", True), ("refine", True), ("stars", False)):
        p = level_range(sub.add_parser(name))
        p.add_argument("--sim", required=True)
        p.add_argument("--runs", type=int, default=40)
        p.add_argument("--props", action="store_true", help="the bot uses the props it holds (the free tutorial props)")
        if rounds:
            p.add_argument("--rounds", type=int, default=2)
    m = sub.add_parser("measure")
    m.add_argument("--sim", required=True)
    m.add_argument("--runs", type=int, default=40)
    m.add_argument("--other-runs", type=int, default=8, help="runs per level for the bots other than greedy")
    m.add_argument("--bots", default="greedy,largest,random")
    m.add_argument("--props", action="store_true", help="every bot uses the props it holds (the free tutorial props)")
    m.add_argument("--seed", type=int, default=MEASURE_SEED,
                   help="first seed; the default keeps clear of the seeds tune and refine play")
    m.add_argument("--out", default=RESULTS)
    p = sub.add_parser("plot")
    p.add_argument("--results", default=RESULTS)
    p.add_argument("--png", default=PNG)
    args = parser.parse_args()
    for attr in ("first", "last"):
        value = getattr(args, attr, None)
        if value is not None and not 1 <= value <= LAST:
            parser.error("--%s must be between 1 and %d" % (attr, LAST))
    if getattr(args, "sim", None) and not os.access(args.sim, os.X_OK):
        parser.error("--sim %s: not an executable" % args.sim)
    if getattr(args, "props", False):
        SIM_FLAGS.append("--props")
    try:
        return {"generate": cmd_generate, "check": cmd_check, "tune": cmd_tune, "refine": cmd_refine,
                "stars": cmd_stars, "measure": cmd_measure, "plot": cmd_plot}[args.command](args) or 0
    except (OSError, RuntimeError, ValueError, KeyError) as e:
        print("levelgen: %s" % e, file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
