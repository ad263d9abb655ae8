#!/usr/bin/env python3
"""Writes equations for the page's differential test, one line of three
numbers each: check_typed.py's table, then rows from its generators and its
tightest seams, drawn from the same seeds as that check, so that the page
meets the equations the console is held to.

usage: typed_corpus.py [--count N] [--seams N] [--seed S] OUTPUT
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "oracle"))
import check_typed  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=1500)
    parser.add_argument("--seams", type=int, default=60)
    parser.add_argument("--seed", type=int, default=20261217)
    parser.add_argument("output")
    args = parser.parse_args()
    rows = [line.split(" ") for line, _ in check_typed.TABLE]
    rows += check_typed.equations(random.Random(args.seed), args.count)
    seams = random.Random(args.seed + 1)
    rows += [check_typed.tightest_seams(seams) for _ in range(args.seams)]
    with open(args.output, "w", encoding="ascii") as out:
        for texts in rows:
            out.write(" ".join(texts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
