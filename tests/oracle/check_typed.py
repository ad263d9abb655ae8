#!/usr/bin/env python3
"""Checks the exact solver on equations typed as decimals.

Each equation is three numbers as a user types them; the expected answer is
exact_model.typed_model's: the equation of the decimals themselves, each
root the double nearest the exact root. The equations are built where a
solver that rounds on the way goes wrong: double roots and roots a hair
apart written in short decimals, discriminants of +-4 against coefficients
of a hundred digits, numbers of 800 digits and more, coefficients and roots
at and beyond both ends of the double range, linear roots exactly halfway
between two doubles.

usage: check_typed.py [--count N] [--seed S] -- COMMAND...
COMMAND runs "solve_lines typed" (behind an emulator, if need be): it reads lines of
three numbers, as written here, and answers "count x1 x2" in %.17g with "-"
for the slots beyond the count.
"""
import argparse
import math
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exact_model  # noqa: E402
from exact_model import OVERFLOW, exact_decimal, nearest, typed_model  # noqa: E402

TEN = Fraction(10)
TWO = Fraction(2)
DBL_MAX = sys.float_info.max

ZERO_TEXTS = ["0", "0.0", "-0", "0e5", "-0.000e-7", "+0", "0.", ".0", "-0.0", "000",
              "0E-999999999999", "-0e999999999999"]
BEYOND_TEXTS = ["1e400", "-1e999", "1e999999999999", "-1e999999999999", "2e308", "-1.8e308",
                exact_decimal(OVERFLOW), "-" + exact_decimal(OVERFLOW), "9" * 400]
# Values at the ends of the range: the largest finite double and what rounds
# to it or past it, the subnormals, and what rounds to zero.
END_VALUES = [
    "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
    exact_decimal(OVERFLOW), exact_decimal(OVERFLOW - 1), exact_decimal(TWO ** 1024 - TWO ** 971),
    "4.9406564584124654e-324", "5e-324", "2.5e-324", "2.4e-324", "2.4703282292062328e-324",
    exact_decimal(TWO ** -1075), exact_decimal(TWO ** -1075 + TEN ** -1090),
    exact_decimal(TWO ** -1075 - TEN ** -1090), exact_decimal(3 * TWO ** -1075),
    "2.2250738585072014e-308", "2.2250738585072009e-308", "1e-320", "1.5e-323", "1e-330", "1e-400",
    "1e309", "9.99e307", "1e-300", "1e300",
]

# What the equations below answer, known without the model, each justified
# in its comment; run_self_check() holds the model and the brute-force second
# method of exact_model to them.
HALF_ABOVE_ONE = exact_decimal(1 + TWO ** -53)         # midway from 1 to the next double
THREE_HALVES_ABOVE_ONE = exact_decimal(1 + 3 * TWO ** -53)
TABLE = [
    # 1, 1.4, 0.49 is (x + 0.7)^2 in decimals: one root, the double nearest -0.7.
    ("1 1.4 0.49", (1, -0.7)),
    ("1 -3 2", (2, 2.0, 1.0)),
    # 4.9 (x + 8.5)^2 and -8.9 (x + 6.12)^2, expanded exactly.
    ("4.9 83.3 354.025", (1, -8.5)),
    ("-8.9 -108.936 -333.34416", (1, -6.12)),
    ("1 0.6 0.09", (1, -0.3)),
    # a + b + c = 0, so 1 is a root, and the other is c / a = 1 + 2.75 / a:
    # 1 + 2.897595830e-8, whose nearest double 1.0000000289759583 the brute
    # force confirms (its exact midpoints bracket c / a).
    ("94906265.625 -189812534 94906268.375", (2, 1.0000000289759583, 1.0)),
    # Roots 5e8 +- sqrt(25e16 - 1): 1e9 - 1e-9 rounds to 1e9, and
    # 1e-9 + 1e-27 lies within 6.1e-26 of the double 1e-9, half its unit
    # being 1.03e-25.
    ("1 -1e9 1", (2, 1e9, 1e-9)),
    # Fibonacci: 8, -10, 3 (n = 5) has D = 4 and roots 12/16 and 8/16;
    # 5, -6, 2 (n = 4) has D = -4.
    ("8 -10 3", (2, 0.75, 0.5)),
    ("5 -6 2", (0,)),
    ("0 0 0", (0,)),
    ("0.0 0 5", (0,)),
    ("-0 2 0", (1, 0.0)),                # an exact zero root is +0.0
    ("1 0 0", (1, 0.0)),
    ("-1 -0 0", (1, 0.0)),
    ("0 1 -0.7", (1, 0.7)),
    # Linear roots halfway between doubles go to the even one.
    ("0 1 -" + HALF_ABOVE_ONE, (1, 1.0)),
    ("0 1 -" + THREE_HALVES_ABOVE_ONE, (1, 1.0 + 2.0 ** -51)),
    ("0 2 -" + exact_decimal(TWO ** -1074), (1, 0.0)),            # 2^-1075: zero, positive
    ("0 2 " + exact_decimal(TWO ** -1074), (1, -0.0)),
    ("0 2 -" + exact_decimal(3 * TWO ** -1074), (1, 1e-323)),     # 1.5 units: 2 units
    # 2^1024 - 2^970, the tie between DBL_MAX and 2^1024, goes to inf; just
    # below it, DBL_MAX.
    ("0 0.5 -" + exact_decimal(OVERFLOW / 2), (1, math.inf)),
    ("0 0.5 -" + exact_decimal(OVERFLOW / 2 - 1), (1, DBL_MAX)),
    ("0 1e300 1e-30", (1, -0.0)),        # -1e-330: nonzero, so it keeps its sign
    ("0 1e-300 1e10", (1, -math.inf)),
    ("0 10 -2.4703282292062327e-323", (1, 0.0)),   # just below 2^-1075
    ("0 10 2.4703282292062327e-323", (1, -0.0)),
    ("0 10 -2.4703282292062328e-323", (1, 5e-324)),  # just above it
    ("0 1 1e-400", (1, 0.0)),            # c's nearest double is 0: c is 0
    ("-1e-999999999999 1 1", (1, -1.0)),  # so is a: the equation is linear
    # Long numbers: the 801st digit rounds, halves away from zero.
    ("1 -2 1." + "0" * 799 + "5", (0,)),                # c = 1 + 1e-799
    ("-1 2 -1." + "0" * 799 + "5", (0,)),               # c = -(1 + 1e-799)
    ("1 -2 1." + "0" * 799 + "49", (1, 1.0)),           # c = 1
    ("1 -2 0." + "9" * 1000, (1, 1.0)),                 # c = 1
    ("1 -2 0." + "9" * 800, (2, 1.0, 1.0)),             # roots 1 +- 1e-400
    # An infinite coefficient: the double solver's steps. 1, inf, 0: q = -inf,
    # the far root -inf / 1 and the near one 0 / -inf = -0.0.
    ("1 1e999 0", (2, -0.0, -math.inf)),
    ("1e400 1 1", (0,)),                 # D = 1 - inf
    ("1e999999999999 0 0", (0,)),        # D = 0 - inf * 0, NaN
    ("0 1e999 1e999", (1, math.nan)),    # -inf / inf
    ("0 -1e999 1", (1, 0.0)),            # -1 / -inf
    ("0 1e999 1", (1, -0.0)),
    ("0 1e999 -1e-400", (1, 0.0)),       # c is -0.0 as typed: 0.0 / inf
    ("0 1e999 1e-400", (1, -0.0)),
]


def run_self_check():
    problems = exact_model.self_check()
    for line, want in TABLE:
        texts = line.split(" ")
        got = typed_model(*texts)
        if not exact_model.same_answer(got, want):
            problems.append(f"model, {line[:60]}: {exact_model.show(got)}, "
                            f"table {exact_model.show(want)}")
        values = [nearest(t) for t in texts]
        if not any(isinstance(v, float) for v in values):
            brute = exact_model.brute_roots(*values)
            if not exact_model.same_answer(brute, want):
                problems.append(f"brute force, {line[:60]}: {exact_model.show(brute)}, "
                                f"table {exact_model.show(want)}")
    return problems


# ---------------------------------------------------------------------------
# Writing numbers as a person might.

def write(rng, x):
    """A text of the reader's grammar with exactly the value x, a finite
    decimal (a zero of random sign)."""
    if x == 0:
        return rng.choice(ZERO_TEXTS)
    text = exact_decimal(abs(x))
    mantissa, _, exp = text.partition("e")
    digits = mantissa.rstrip("0")
    e = (int(exp) if exp else 0) + len(mantissa) - len(digits)     # |x| = digits * 10^e
    sign = "-" if x < 0 else rng.choice(["", "", "", "", "+"])
    letter = rng.choice("eeeE")
    form = rng.randrange(6)
    if form == 0 and -420 < e <= 40:            # positional
        if e >= 0:
            body = digits + "0" * e + rng.choice(["", "", ".", ".0"])
        elif len(digits) > -e:
            body = digits[:e] + "." + digits[e:]
        else:
            body = rng.choice(["0", "", "00"]) + "." + "0" * (-e - len(digits)) + digits
        return sign + body
    if form == 1:                               # one digit before the point
        body = digits[0] + ("." + digits[1:] if len(digits) > 1 else rng.choice(["", "."]))
        return f"{sign}{body}{letter}{e + len(digits) - 1}"
    if form == 2:                               # padded: zeros that are no digits of the value
        pad = rng.randint(1, 3)
        ee = e - pad
        exponent = f"{ee:+0{rng.randint(2, 5)}d}" if rng.random() < 0.5 else str(ee)
        return f"{sign}00{digits}{'0' * pad}{letter}{exponent}"
    if form == 3 and len(digits) > 1:           # a point inside, the exponent making up
        k = rng.randint(1, len(digits) - 1)
        return f"{sign}{digits[:k]}.{digits[k:]}{letter}{e + len(digits) - k}"
    return f"{sign}{digits}{letter}{e}" if e else sign + digits


def dec(rng, top, places, zero_ok=False):
    """A random decimal of up to `top` units of 10^-places, of random sign."""
    n = rng.randint(0 if zero_ok else 1, top)
    return Fraction(rng.choice([1, -1]) * n, 10 ** places)


def short_dec(rng):
    return dec(rng, 9999, rng.randint(1, 3))


def scale_of(rng):
    roll = rng.random()
    if roll < 0.25:
        return TEN ** rng.randint(-20, 20)
    if roll < 0.32:
        return TEN ** rng.randint(-330, 330)
    return Fraction(1)


def midpoint_near(rng, lo=-60, hi=60):
    """A point halfway between two neighbouring doubles."""
    y = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(lo, hi)) * rng.choice([1, -1])
    return (Fraction(y) + Fraction(math.nextafter(y, math.inf))) / 2


def scaled(triple, s):
    return tuple(x * s for x in triple)


def texts(rng, triple):
    return tuple(write(rng, x) for x in triple)


# ---------------------------------------------------------------------------
# The kinds of equations.

def double_root(rng):
    a = short_dec(rng)
    if rng.random() < 0.15:
        p = midpoint_near(rng)                   # the root itself a tie
    else:
        p = dec(rng, 99999, rng.randint(1, 3), zero_ok=True)
    return texts(rng, scaled((a, -2 * a * p, a * p * p), scale_of(rng)))


def two_roots(rng):
    a = short_dec(rng)
    p = dec(rng, 99999, rng.randint(0, 3), zero_ok=True)
    if rng.random() < 0.25:
        q = dec(rng, 99999, rng.randint(0, 3), zero_ok=True)
    else:
        k = rng.randint(1, 20) if rng.random() < 0.7 else rng.randint(21, 60)
        q = p + Fraction(rng.choice([1, -1]) * rng.randint(1, 9), 10 ** k)
    return texts(rng, scaled((a, -a * (p + q), a * p * q), scale_of(rng)))


def near_double(rng):
    a = short_dec(rng)
    p = dec(rng, 99999, rng.randint(1, 3))
    c = a * p * p
    if rng.random() < 0.4:
        off = TEN ** -20
    else:
        off = rng.randint(1, 9) * TEN ** -rng.randint(10, 45)
        if rng.random() < 0.3:
            off *= abs(c)                        # relative to c
    off *= rng.choice([1, -1])
    return texts(rng, scaled((a, -2 * a * p, c + off), scale_of(rng)))


FIB = [0, 1]
while len(FIB) < 4100:
    FIB.append(FIB[-1] + FIB[-2])
KAHAN = (Fraction(94906265625, 1000), Fraction(-189812534), Fraction(94906268375, 1000))


def fibonacci(rng):
    if rng.random() < 0.1:
        t = KAHAN
        if rng.random() < 0.5:
            return ("94906265.625", "-189812534", "94906268.375")
    else:
        roll = rng.random()
        n = (rng.randint(2, 100) if roll < 0.7 else
             rng.randint(101, 400) if roll < 0.94 else rng.randint(401, 4000))
        # D = 4 F(n)^2 - 4 F(n+1) F(n-1) = 4 (-1)^(n+1), whatever the size.
        t = (Fraction(FIB[n + 1]), Fraction(-2 * FIB[n]), Fraction(FIB[n - 1]))
        if rng.random() < 0.2:
            t = t[::-1]                          # the equation in 1/x
    if rng.random() < 0.3:
        t = scaled(t, -1)
    if rng.random() < 0.2:
        t = scaled(t, TEN ** rng.randint(-40, 40))
    return texts(rng, t)


def random_digits(rng, n):
    return str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(n - 1))


def digits20(rng):
    if rng.random() < 0.5:
        return tuple(rng.choice(["", "-"]) + random_digits(rng, 20) + f"e{rng.randint(-45, 5)}"
                     for _ in range(3))
    a = Fraction(rng.randint(1, 9) * rng.choice([1, -1]))
    p = Fraction(rng.randint(10 ** 9, 10 ** 10 - 1) * rng.choice([1, -1]), 10 ** rng.randint(0, 12))
    c = a * p * p
    if rng.random() < 0.5:
        c += rng.choice([1, -1]) * TEN ** -rng.randint(20, 40)
    return texts(rng, (a, -2 * a * p, c))


def digits800(rng):
    roll = rng.random()
    if roll < 0.4:
        return tuple(rng.choice(["", "-"]) + random_digits(rng, 800) + f"e{rng.randint(-820, -780)}"
                     for _ in range(3))
    a = Fraction(rng.choice([1, -1]))
    p = Fraction(int(random_digits(rng, 400)), 10 ** rng.randint(390, 410)) * rng.choice([1, -1])
    if roll < 0.7:                               # a double root of 400 digits, c of 800
        return texts(rng, (a, -2 * a * p, a * p * p))
    q = p + Fraction(int(random_digits(rng, 380)), 10 ** rng.randint(400, 420))
    return texts(rng, (a, -a * (p + q), a * p * q))


def digits_long(rng):
    """801 to 1200 significant digits, which are rounded to 800."""
    roll = rng.random()
    sign = rng.choice(["", "-"])
    head = random_digits(rng, 800)
    if roll < 0.2:                               # a double root whose c the rounding moves
        p = Fraction(int(random_digits(rng, rng.randint(401, 600))), 10 ** rng.randint(400, 600))
        return texts(rng, (Fraction(1), -2 * p, p * p))
    if roll < 0.45:                              # 1 - 2x + c, c within 10^-800 of 1
        one = rng.choice([
            "1." + "0" * 799 + "5" + "0" * rng.randint(0, 50),
            "1." + "0" * 799 + "4" + "9" * rng.randint(1, 300),
            "1." + "0" * 799 + rng.choice("123456789") + random_digits(rng, rng.randint(1, 300)),
            "0." + "9" * rng.randint(801, 1200),
            "0." + "9" * 800 + "4" + "9" * rng.randint(0, 100),
            "0." + "9" * 799 + "8" + "5",
        ])
        if rng.random() < 0.5:
            return ("1", "-2", one)
        return ("-1", "2", "-" + one)
    if roll < 0.75:                              # halves, near halves and carries
        tail = rng.choice([
            "5", "5" + "0" * rng.randint(1, 399), "4" + "9" * rng.randint(1, 399),
            "5" + "0" * rng.randint(1, 300) + "1", random_digits(rng, rng.randint(1, 400)),
        ])
        body = rng.choice([head, "9" * 800, "9" * 799 + "8"]) + tail
        point = rng.randint(1, len(body) - 1)
        t = [sign + body[:point] + "." + body[point:] + f"e{rng.randint(-20, 20)}"]
        t += [write(rng, short_dec(rng)) for _ in range(2)]
        rng.shuffle(t)
        return tuple(t)
    return tuple(rng.choice(["", "-"]) + random_digits(rng, rng.randint(801, 1200))
                 + f"e-{rng.randint(790, 1210)}" for _ in range(3))


def scaled300(rng):
    a = short_dec(rng)
    roll = rng.random()
    if roll < 0.3:
        base = (a, short_dec(rng), short_dec(rng))
    elif roll < 0.6:
        p = dec(rng, 9999, 2)
        base = (a, -2 * a * p, a * p * p)
    else:
        p, q = dec(rng, 9999, 2), dec(rng, 9999, 3)
        base = (a, -a * (p + q), a * p * q)

    def far():
        return TEN ** (rng.choice([1, -1]) * rng.randint(280, 320 if rng.random() < 0.3 else 305))
    if rng.random() < 0.5:
        return texts(rng, scaled(base, far()))   # the same roots, if nothing leaves the range
    return texts(rng, tuple(x * far() if rng.random() < 0.7 else x for x in base))


def range_ends(rng):
    t = [write(rng, short_dec(rng) * TEN ** rng.randint(-300, 300)) if rng.random() < 0.5
         else write(rng, short_dec(rng)) for _ in range(3)]
    for i in rng.sample(range(3), rng.randint(1, 3)):
        t[i] = rng.choice(["", "-"]) + rng.choice(END_VALUES)
    return tuple(t)


def extreme_roots(rng):
    """Roots past the largest double and below the smallest, or nearly."""
    def sgn():
        return rng.choice([1, -1])

    if rng.random() < 0.3:                       # linear: -c / b
        eb = rng.randint(-320, 305)
        gap = rng.choice([1, -1]) * rng.randint(290, 640)
        ec = eb + gap
        if not -320 <= ec <= 305:
            ec = eb - gap
        if not -320 <= ec <= 305:
            ec = rng.randint(-320, 305)
        b = sgn() * rng.randint(1, 999) * TEN ** eb
        c = sgn() * rng.randint(1, 999) * TEN ** ec
        return (rng.choice(ZERO_TEXTS), write(rng, b), write(rng, c))
    # One root past the top, just under it, among the subnormals, or below them.
    e1 = rng.choice([rng.randint(309, 420), rng.randint(300, 308),
                     rng.randint(-323, -308), rng.randint(-720, -324)])
    for _ in range(200):
        e2 = rng.randint(-330, 330)
        top = max(e1, e2)
        lo = max(-320 - top, -320 - (e1 + e2))
        hi = min(302 - top, 299 - (e1 + e2))
        if lo <= hi:
            ea = rng.randint(lo, hi)
            break
    else:
        e2, ea = 0, 0
    r1 = sgn() * rng.randint(1, 999) * TEN ** e1
    r2 = sgn() * rng.randint(1, 999) * TEN ** e2
    a = sgn() * rng.randint(1, 999) * TEN ** ea
    return texts(rng, (a, -a * (r1 + r2), a * r1 * r2))


def linear_ties(rng):
    """0 x^2 + b x + c with -c/b halfway between two doubles (or nearly, or on one)."""
    roll = rng.random()
    if roll < 0.08:
        m = OVERFLOW
        lowest = 970
    else:
        if roll < 0.3:
            y = math.ldexp(rng.getrandbits(52) or 1, -1074)            # subnormal
        elif roll < 0.4:
            y = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(1000, 1023))
        else:
            y = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(-1022, 1023))
        up = math.nextafter(y, math.inf)
        if math.isinf(up):
            m, lowest = OVERFLOW, 970
        else:
            m = (Fraction(y) + Fraction(up)) / 2
            lowest = math.frexp(up - y)[1] - 2   # m is a multiple of 2^lowest
        if rng.random() < 0.2:
            m = Fraction(y)
        elif rng.random() < 0.2:
            m += rng.choice([1, -1]) * TWO ** (lowest - rng.randint(1, 20))
    m *= rng.choice([1, -1])
    em = math.floor(math.log2(abs(m))) if abs(m) < TWO ** 1000 else 1023
    lo, hi = max(-1070 - em, -1074), min(1016 - em, 1020)
    odd = rng.choice([1, 1, 3, 5, 7])
    for _ in range(20):
        k = rng.randint(lo, hi)
        b = rng.choice([1, -1]) * odd * TWO ** k
        c = -m * b
        # Exactly as typed only within 800 significant digits.
        if all(len(exact_decimal(x).partition("e")[0].strip("-0")) <= 800 for x in (b, c)):
            break
    return (rng.choice(ZERO_TEXTS), write(rng, b), write(rng, c))


def random_small(rng):
    return tuple(rng.choice(ZERO_TEXTS) if rng.random() < 0.15
                 else write(rng, dec(rng, 10 ** 4, rng.randint(0, 3))) for _ in range(3))


def zeros(rng):
    pattern = rng.randint(1, 7)
    t = []
    for i in range(3):
        if pattern >> i & 1:
            t.append(rng.choice(ZERO_TEXTS))
        elif rng.random() < 0.6:
            t.append(write(rng, short_dec(rng)))
        else:
            x = dec(rng, 10 ** rng.randint(1, 17), 0) * TEN ** rng.randint(-330, 300)
            t.append(write(rng, x))
    return tuple(t)


def beyond(rng):
    others = ZERO_TEXTS + ["1e-400", "-1e-400", "-1e-999999999999", "5e-324",
                           "-1.7976931348623157e308", "1e-320"]
    t = [rng.choice(others) if rng.random() < 0.4 else write(rng, short_dec(rng)) for _ in range(3)]
    for i in rng.sample(range(3), rng.choice([1, 1, 1, 2, 3])):
        t[i] = rng.choice(BEYOND_TEXTS)
    return tuple(t)


KINDS = [(double_root, 10), (two_roots, 10), (near_double, 8), (fibonacci, 7), (digits20, 5),
         (digits800, 2), (digits_long, 2), (scaled300, 8), (range_ends, 8), (extreme_roots, 8),
         (linear_ties, 8), (random_small, 8), (zeros, 6), (beyond, 6)]


def equations(rng, count):
    makers = [k for k, _ in KINDS]
    weights = [w for _, w in KINDS]
    return [rng.choices(makers, weights)[0](rng) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=20261217)
    parser.add_argument("command", nargs="+", help="after --, so that an emulator's options pass")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    rows = equations(rng, args.count)
    return exact_model.check_driver(args.command, [" ".join(t) for t in rows],
                                    lambda i: typed_model(*rows[i]), run_self_check())


if __name__ == "__main__":
    sys.exit(main())
