"""The speed of kvadratna.solve, in one process, beside what a NumPy user
has instead: the textbook's formula over arrays, each step a fresh array;
the library's C batch entry on the same arrays, through ctypes; and
numpy.roots, one equation at a time.

    python3 bench.py [--equations N] [--roots N] [--repeat K] [--library SO]

N equations of each family (10**7); numpy.roots on the first --roots of
them (10**4). Each repetition times every contender once, in turn; the
table gives the median time per equation and the median of the
repetitions' ratios, their range in brackets. The C batch is the one
compiled into the extension, or the shared library SO (built from CMake's
libkvadratna.a, say); it writes into fresh arrays, as the ufunc does.
"""

import argparse
import ctypes
import os
import platform
import statistics
import sys
import time

import numpy as np

# Run as a script, this folder stands first on the path, and in it the
# package's sources without their compiled extension: the installed package
# is the one to time.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:] = [p for p in sys.path if os.path.abspath(p or os.curdir) != HERE]
sys.path.insert(0, os.path.join(HERE, "tests"))
import families  # noqa: E402
import kvadratna  # noqa: E402

FAMILIES = [("ordinary, uniform in (-10, 10)", families.ordinary),
            ("whole range, uniform exponent fields", families.whole_range)]


def textbook(a, b, c):
    s = np.sqrt(b * b - 4 * a * c)
    return (-b + s) / (2 * a), (-b - s) / (2 * a)


def c_batch(library):
    lib = ctypes.CDLL(library)
    f = lib.solve_quadratic_exact_batch
    p = ctypes.c_void_p
    f.argtypes, f.restype = [ctypes.c_size_t, p, p, p, p, p, p], None

    def solve(a, b, c):
        count, x1, x2 = np.empty(a.size, np.intc), np.empty(a.size), np.empty(a.size)
        f(a.size, a.ctypes.data, b.ctypes.data, c.ctypes.data, count.ctypes.data, x1.ctypes.data, x2.ctypes.data)
        return count, x1, x2

    return solve


def roots_loop(a, b, c):
    """numpy.roots on each equation; the number it refuses (a companion
    matrix that overflows to inf or NaN)."""
    refused = 0
    for i in range(a.size):
        try:
            np.roots([a[i], b[i], c[i]])
        except np.linalg.LinAlgError:
            refused += 1
    return refused


def seconds(f, *args):
    start = time.perf_counter()
    f(*args)
    return time.perf_counter() - start


def interleaved(contenders, args, repeat):
    """Per contender, the time of each repetition; the order rotates."""
    times = {name: [] for name in contenders}
    names = list(contenders)
    for name in names:  # once each before timing: pages, caches, imports
        contenders[name](*args)
    for r in range(repeat):
        for name in names[r % len(names):] + names[:r % len(names)]:
            times[name].append(seconds(contenders[name], *args))
    return times


def ratio(times, over, under):
    """The median of the repetitions' ratios, and their range."""
    r = [x / y for x, y in zip(times[over], times[under])]
    return "%.3g (%.3g to %.3g)" % (statistics.median(r), min(r), max(r))


def ns(times, name, n):
    return "%.1f ns" % (statistics.median(times[name]) / n * 1e9)


def cpu():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--equations", type=int, default=10**7)
    parser.add_argument("--roots", type=int, default=10**4)
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--library", default=kvadratna._solver.__file__)
    args = parser.parse_args()
    batch = c_batch(args.library)
    rng = np.random.default_rng(2026)
    rows, roots_rows = [], []
    with np.errstate(all="ignore"):
        for label, family in FAMILIES:
            a, b, c = family(rng, args.equations)
            got, want = kvadratna.solve(a, b, c), batch(a, b, c)
            if not np.array_equal(got[0], want[0]):
                sys.exit("bench.py: kvadratna.solve and the C batch disagree on %s" % label)
            t = interleaved({"textbook": textbook, "batch": batch, "solve": kvadratna.solve}, (a, b, c), args.repeat)
            n = args.equations
            rows.append((label, ns(t, "textbook", n), ns(t, "batch", n), ns(t, "solve", n),
                         ratio(t, "solve", "textbook"), ratio(t, "solve", "batch")))
            few = tuple(v[:args.roots].copy() for v in (a, b, c))
            t = interleaved({"roots": roots_loop, "solve": kvadratna.solve}, few, max(1, args.repeat // 2))
            refused = roots_loop(*few)
            roots_rows.append((label, ns(t, "roots", args.roots) + (", refuses %d" % refused if refused else ""),
                               ns(t, "solve", args.roots), ratio(t, "solve", "roots")))
    load = "%.1f" % os.getloadavg()[0] if hasattr(os, "getloadavg") else "?"
    print("%s, %d logical CPUs, load average %s; NumPy %s, kvadratna %s; %d equations, %d repetitions; "
          "C batch from %s" % (cpu(), os.cpu_count(), load, np.__version__, kvadratna.__version__,
                               args.equations, args.repeat, os.path.basename(args.library)))
    print()
    print("| family | textbook | C batch | kvadratna.solve | solve / textbook | solve / C batch |")
    print("| --- | --- | --- | --- | --- | --- |")
    for row in rows:
        print("| %s |" % " | ".join(row))
    print()
    print("| family, first %d | numpy.roots, a loop | kvadratna.solve | solve / numpy.roots |" % args.roots)
    print("| --- | --- | --- | --- |")
    for row in roots_rows:
        print("| %s |" % " | ".join(row))


if __name__ == "__main__":
    main()
