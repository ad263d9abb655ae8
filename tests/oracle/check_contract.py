#!/usr/bin/env python3
"""Checks solve_quadratic against an exact model of its contract.

The model evaluates the same formulas on rationals, rounding each result to
53 significant bits (ties to even) with no bound on the exponent, except the
division that gives a root: its exact quotient is rounded once into the double
range. Coefficients are drawn across the whole finite double range, with many
near the direct path's limits and near double roots; infinite ones, which
take the formulas in plain IEEE 754 arithmetic, are drawn too.

usage: check_contract.py [--count N] [--seed S] COMMAND...
COMMAND runs solve_lines (behind an emulator, if need be): it reads lines of
three coefficients, written by Python's repr and read by the program's own
number reader, and answers "count x1 x2" in %.17g.
"""
import argparse
import math
import random
import subprocess
import sys
import tempfile
from fractions import Fraction


def round53(x):
    """x rounded to 53 significant bits, ties to even, exponent unbounded."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1                                   # now 2^e <= x < 2^(e+1)
    q = x / Fraction(2) ** (e - 52)              # in [2^52, 2^53)
    n, r = divmod(q.numerator, q.denominator)
    twice_r = 2 * r
    if twice_r > q.denominator or (twice_r == q.denominator and n % 2):
        n += 1
    return sign * n * Fraction(2) ** (e - 52)


def sqrt53(x):
    """Correctly rounded square root of x > 0, exponent unbounded."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    k = e - 240
    k -= k % 2                                   # an even power of two halves exactly
    y = x / Fraction(2) ** k                     # about 2^240
    n, rem = divmod(y.numerator << 240, y.denominator)
    r = math.isqrt(n)                            # sqrt(y) * 2^120, truncated: ~240 bits
    inexact = rem != 0 or r * r != n
    # Half a unit of the 240th bit stands in for the discarded tail: it keeps
    # the value off every 53-bit midpoint and on the correct side of it.
    v = Fraction(2 * r + (1 if inexact else 0), 2) / Fraction(2) ** 120
    return round53(v * Fraction(2) ** (k // 2))


def to_double(x, sign_if_zero):
    if x == 0:
        return math.copysign(0.0, sign_if_zero)
    try:
        return float(x)                          # correctly rounded, subnormals too
    except OverflowError:
        return math.inf if x > 0 else -math.inf


def sign(x):
    """The sign of a double, zero's included, or of a nonzero rational."""
    if isinstance(x, float):
        return math.copysign(1.0, x)
    return 1.0 if x > 0 else -1.0


def plain(a, b, c):
    """The same formulas in plain binary64, which Python's floats are: what
    infinite coefficients take. No division here has a zero divisor."""
    if a == 0:
        return (0,) if b == 0 else (1, -c / b)
    d = b * b - (4 * a) * c
    if not d >= 0:                               # NaN too
        return (0,)
    if d == 0:
        return (1, -(0.5 * b) / a)
    s = math.sqrt(d)
    q = -(0.5 * (b + math.copysign(s, b)))
    far = q / a
    near = -far if b == 0 else c / q
    return (2, near, far) if math.copysign(1.0, q) < 0 else (2, far, near)


def model(a, b, c):
    if not all(math.isfinite(x) for x in (a, b, c)):
        return plain(a, b, c)
    A, B, C = Fraction(a), Fraction(b), Fraction(c)
    if A == 0:
        if B == 0:
            return (0,)
        return (1, to_double(-C / B, -sign(c) * sign(b)))
    d = round53(round53(B * B) - round53(4 * A * C))
    if d < 0:
        return (0,)
    if d == 0:
        return (1, to_double(-B / (2 * A), -sign(b) * sign(a)))
    u = round53(abs(B) + sqrt53(d))
    t = -u if b > 0 else u
    big_d = to_double(t / (2 * A), sign(t) * sign(a))  # never zero: t != 0
    small_d = -big_d if b == 0 else to_double(2 * C / t, sign(c) * sign(t))
    return (2, small_d, big_d) if b > 0 else (2, big_d, small_d)


def random_double(rng, lo=-1074, hi=1023):
    roll = rng.random()
    if roll < 0.05:
        return rng.choice([0.0, -0.0])
    e = rng.randint(lo, hi)
    m = 1 + rng.getrandbits(52) / 2.0 ** 52
    if roll < 0.15:
        m = rng.choice([1.0, 1.5, 1.25, 1.75])   # short significands: exact cases
    x = math.ldexp(m, e) if e >= -1022 else math.ldexp(rng.getrandbits(52) or 1, -1074)
    return -x if rng.random() < 0.5 else x


def random_triple(rng):
    kind = rng.randrange(5)
    if kind == 4:                                # infinities, with zeros to meet
        t = [rng.choice([math.inf, -math.inf, 0.0, -0.0, random_double(rng)]) for _ in range(3)]
        t[rng.randrange(3)] = rng.choice([math.inf, -math.inf])
        return tuple(t)
    if kind == 0:                                # anywhere in the range
        return tuple(random_double(rng) for _ in range(3))
    if kind == 1:                                # at the direct path's limits
        return tuple(random_double(rng, *rng.choice([(-515, -485), (485, 515), (-8, 8)]))
                     for _ in range(3))
    if kind == 2:                                # near a double root r, scaled far out
        a, r = random_double(rng, -600, 600), random_double(rng, -300, 300)
        b = -2 * a * r if math.isfinite(2 * a * r) else random_double(rng)
        c = a * r * r * (1 + rng.choice([0, 2.0 ** -52, -2.0 ** -52, 2.0 ** -30]))
        return (a, b, c if math.isfinite(c) else random_double(rng))
    e = rng.randint(-1074, 1023)                 # one exponent set far from the others
    t = [random_double(rng, -20, 20) for _ in range(3)]
    i = rng.randrange(3)
    try:
        t[i] = math.ldexp(t[i], e)
    except OverflowError:
        pass
    return tuple(t)


def typed(x):
    """How x is typed: the reader knows no word for infinity, but a number
    beyond the range reads as one."""
    return repr(x) if math.isfinite(x) else ("1e999" if x > 0 else "-1e999")


def same(got, want):
    if math.isnan(want):
        return math.isnan(got)                   # a NaN's sign is not promised
    return got == want and sign(got) == sign(want)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20261216)
    parser.add_argument("command", nargs="+", help="after --, so that an emulator's options pass")
    args = parser.parse_args()
    count = args.count
    rng = random.Random(args.seed)
    triples = [random_triple(rng) for _ in range(count)]
    # repr gives the shortest decimal that reads back as the same double, and
    # the program's reader rounds correctly, so every coefficient arrives
    # exactly; %.17g brings the roots back just as exactly.
    lines = "".join(" ".join(typed(x) for x in t) + "\n" for t in triples)
    # Output goes to a file, not a pipe: under Wine, helper processes that the
    # program's start launches may inherit a pipe and hold it open.
    with tempfile.TemporaryFile(mode="w+") as out:
        subprocess.run(args.command, input=lines, stdout=out, text=True, check=True)
        out.seek(0)
        got = out.read().splitlines()
    if len(got) != count:
        print(f"expected {count} lines, got {len(got)}")
        return 1
    failures = 0
    for (a, b, c), line in zip(triples, got):
        fields = line.split()
        n = int(fields[0])
        roots = [float(f) for f in fields[1:1 + n]]
        want = model(a, b, c)
        ok = n == want[0] and all(same(g, w) for g, w in zip(roots, want[1:]))
        if not ok:
            failures += 1
            if failures <= 10:
                print(f"{a!r} {b!r} {c!r}: got {line}, want "
                      + " ".join([str(want[0])] + [repr(w) for w in want[1:]]))
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
