#!/usr/bin/env python3
"""Tests of the level tool, run by ctest: test_levelgen.py SIM.

The shipped files pass `check`, a broken one does not, and `generate` writes the same
files from the same designs whatever the interpreter's hash seed, the files shipped
among them (but for the limits and stars that balancing sets).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "levelgen.py")
ASSETS = os.path.join(HERE, "..", "..", "assets")
SIM = None
TUNED = {"condition", "stars"}  # what tune, refine and stars write over a generated file


def levelgen(*args, hash_seed="0"):
    env = dict(os.environ, PYTHONHASHSEED=hash_seed)
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, env=env)


def generate(folder, hash_seed):
    done = levelgen("generate", "--out", folder, hash_seed=hash_seed)
    if done.returncode != 0:
        raise AssertionError("generate failed: " + done.stderr)
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


class Check(unittest.TestCase):
    def test_shipped_levels_pass(self):
        done = levelgen("check", "--sim", SIM)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout, "")

    def test_a_broken_level_is_named(self):
        # A level with a cell code the format does not know, beside a good one.
        with tempfile.TemporaryDirectory() as root:
            levels = os.path.join(root, "levels")
            os.makedirs(levels)
            shutil.copy(os.path.join(ASSETS, "levels", "1.json"), levels)
            with open(os.path.join(ASSETS, "levels", "42.json"), encoding="utf-8") as f:
                broken = json.load(f)
            broken["Matrix"][40] = "q"
            with open(os.path.join(levels, "42.json"), "w", encoding="utf-8") as f:
                json.dump(broken, f)
            done = levelgen("check", "--sim", SIM, "--assets", root)
            self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
            self.assertIn("42.json", done.stdout)
            self.assertNotIn("1.json", done.stdout)


class Generate(unittest.TestCase):
    def test_same_files_from_the_same_designs(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            written = generate(first, "1")
            self.assertEqual(len(written), 190)
            self.assertEqual(written, generate(second, "2"))

    def test_shipped_files_are_the_designs_with_tuned_limits(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in generate(folder, "0").items():
                made = json.loads(text)
                with open(os.path.join(ASSETS, "levels", name), encoding="utf-8") as f:
                    shipped = json.load(f)
                for key in (set(made) | set(shipped)) - TUNED:
                    self.assertEqual(made.get(key), shipped.get(key), "%s: %s" % (name, key))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: test_levelgen.py SIM [unittest arguments]")
    SIM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
