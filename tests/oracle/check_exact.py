#!/usr/bin/env python3
"""Checks solve_quadratic_exact against exact_model.double_model.

The equation is that of the three doubles themselves, each root the double
nearest the exact root. The coefficients come from the whole double range
(every exponent field alike, and Lomont's normal range) and from where
rounding on the way goes wrong: near-double roots at every scale, roots a few
units in the last place apart, both moved far outside the window, Kahan's
triple, Fibonacci triples (D = +-4) scaled by powers of two, roots at both
ends of the range and among the subnormals, reached by each way the solver
has (rescaled roots of 53 bits of their own among them), b*b beside
2^106 |4ac| and 4|ac| beside 2^330 b*b (where the solver changes its way),
roots within 2^-80 of a rounding boundary (where Ziv's test leaves them to
the second stage), the shapes that were slowest, b = +-0, zeros in each
position, and infinities, which take solve_quadratic's steps in plain IEEE
arithmetic.

usage: check_exact.py [--count N] [--seed S] -- COMMAND...
COMMAND runs "solve_lines exact" (behind an emulator, if need be): it reads
lines of three coefficients, written by Python's repr ("1e999" and "-1e999"
for infinities) and answers "count x1 x2" in %.17g with "-" for the slots
beyond the count.
"""
import argparse
import math
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exact_model  # noqa: E402
from check_contract import random_double, typed  # noqa: E402
from exact_model import double_model, to_float  # noqa: E402

DBL_MAX = sys.float_info.max
TWO = Fraction(2)
INF = math.inf

# Answers known without the model, each justified in its comment;
# run_self_check() holds the model and, for finite coefficients, the brute
# force of exact_model to them.
TABLE = [
    ((1.0, -3.0, 2.0), (2, 2.0, 1.0)),
    ((1.0, 0.0, -2.0), (2, 1.4142135623730951, -1.4142135623730951)),   # math.sqrt rounds correctly
    # 2a < 0: the root taken with +sqrt(D) is the lower.
    ((-1.0, 0.0, 2.0), (2, -1.4142135623730951, 1.4142135623730951)),
    ((1.0, -1e9, 1.0), (2, 1e9, 1e-9)),  # see check_typed: 1e9 - 1e-9 and 1e-9 + 1e-27 round there
    # a + b + c = 0 exactly in doubles: 1 and c / a, within 0.5 units of
    # 1.0000000289759583 by the brute force.
    ((94906265.625, -189812534.0, 94906268.375), (2, 1.0000000289759583, 1.0)),
    ((1.0, 0.0, 0.0), (1, 0.0)),         # an exact zero is +0.0, -b / 2a or not
    ((-1.0, -0.0, 0.0), (1, 0.0)),
    ((0.0, 2.0, 0.0), (1, 0.0)),
    ((0.0, -2.0, 0.0), (1, 0.0)),
    ((0.0, 0.0, 1.0), (0,)),
    ((0.0, -0.0, 0.0), (0,)),
    ((1.0, -2.0, 1.0), (1, 1.0)),
    ((1.0, -2.0, 1.0 + 2.0 ** -52), (0,)),   # D = -2^-50
    # D = 2^-51 exactly, so the roots are 1 +- 2^-26.5, irrational; their
    # doubles follow from 2^-26.5 = 2^-27 * sqrt(2), which math.sqrt gives
    # to half a unit, and 1 + that rounds at 2^-52, far coarser.
    ((1.0, -2.0, 1.0 - 2.0 ** -53),
     (2, 1.0 + 2.0 ** -27 * math.sqrt(2.0), 1.0 - 2.0 ** -27 * math.sqrt(2.0))),
    # 2^-1074, -2^-36, 2^1000 - 2^947: D = 2^-125, roots 2^1037 (1 +- 2^-26.5),
    # both past the range.
    ((5e-324, -2.0 ** -36, 2.0 ** 1000 - 2.0 ** 947), (2, INF, INF)),
    ((0.0, 1.0, -5e-324), (1, 5e-324)),
    ((0.0, 2.0, -5e-324), (1, 0.0)),     # 2^-1075, the tie, goes to even zero...
    ((0.0, -2.0, -5e-324), (1, -0.0)),   # ...keeping the root's sign
    ((0.0, 2.0, -1.5e-323), (1, 1e-323)),  # 1.5 units: 2 units, even
    ((0.0, 0.5, -DBL_MAX), (1, INF)),
    # DBL_MAX = 2^1024 (1 - 2^-53), so DBL_MAX / (1 - 2^-53) is 2^1024: inf;
    # DBL_MAX / (1 + 2^-52) is 2^1024 (1 - 3 * 2^-53 + 3 * 2^-105 - ...), a
    # hair above 2^1024 (1 - 3 * 2^-53), the double two steps under DBL_MAX.
    ((0.0, 1.0 - 2.0 ** -53, -DBL_MAX), (1, INF)),
    ((0.0, 1.0 + 2.0 ** -52, -DBL_MAX), (1, DBL_MAX - 2 * 2.0 ** 971)),
    # Infinite coefficients: solve_quadratic's steps. 1, inf, 0 gives -0.0 and -inf.
    ((1.0, INF, 0.0), (2, -0.0, -INF)),
    ((INF, 1.0, 1.0), (0,)),             # D = 1 - inf
    ((0.0, INF, INF), (1, math.nan)),    # -inf / inf
    ((0.0, -INF, 1.0), (1, 0.0)),
]


def run_self_check():
    problems = exact_model.self_check()
    for coefficients, want in TABLE:
        got = double_model(*coefficients)
        if not exact_model.same_answer(got, want):
            problems.append(f"model, {coefficients}: {exact_model.show(got)}, "
                            f"table {exact_model.show(want)}")
        if all(math.isfinite(x) for x in coefficients):
            brute = exact_model.brute_roots(*(Fraction(x) for x in coefficients))
            if not exact_model.same_answer(brute, want):
                problems.append(f"brute force, {coefficients}: {exact_model.show(brute)}, "
                                f"table {exact_model.show(want)}")
    return problems


def significand(rng):
    if rng.random() < 0.3:
        return rng.choice([1.0, 1.5, 1.25, 1.75, 1 + rng.randint(1, 1023) / 1024])
    return 1 + rng.getrandbits(52) / 2.0 ** 52


def double_in(rng, lo, hi):
    """A random double of either sign with its exponent in [lo, hi]."""
    return rng.choice([1, -1]) * math.ldexp(significand(rng), rng.randint(lo, hi))


def nearest(x):
    """The double nearest a rational, for building coefficients: ties to even,
    past the range +-inf."""
    return to_float(x)


def log2(x):
    """floor(log2 |x|) of a nonzero rational, give or take one."""
    return abs(x.numerator).bit_length() - x.denominator.bit_length()


def step(x, ulps):
    for _ in range(abs(ulps)):
        x = math.nextafter(x, math.inf if ulps > 0 else -math.inf)
    return x


def whole_range(rng):
    return tuple(random_double(rng) for _ in range(3))


def lomont(rng):
    """Lomont's protocol, his huge range carried over to binary64: each
    coefficient +-2^t, t uniform in (-1022, 1022)."""
    return tuple(rng.choice([1, -1]) * 2.0 ** rng.uniform(-1022, 1022) for _ in range(3))


def dominance_edge(rng):
    """delta = 2 e_b - e_a - e_c, for e_x = floor(log2 |x|), within a few of
    110 (from where b*b beyond 2^106 |4ac| gives the roots -c/b and -b/a) or
    of -330 (from where 4|ac| beyond 2^330 b*b gives those of a x^2 + c = 0),
    with the significands at their ends often, where b*b / |4ac| is nearest
    the bound."""
    delta = rng.choice([110, -330]) + rng.randint(-4, 4)
    while True:
        ea, eb = rng.randint(-1022, 1022), rng.randint(-1022, 1022)
        ec = 2 * eb - delta - ea
        if -1022 <= ec <= 1022:
            break
    def coefficient(e, top):
        m = rng.choice([2 - 2.0 ** -52, 1.0, significand(rng)]) if top else \
            rng.choice([1.0, 1 + 2.0 ** -52, significand(rng)])
        return rng.choice([1, -1]) * math.ldexp(m, e)
    return (coefficient(ea, True), coefficient(eb, False), coefficient(ec, True))


def rescaled(rng):
    """A near-double or ulps-apart equation moved out of the window by
    x = 2^m y and a common 2^k: its roots 2^m times as large, as hard to
    round, anywhere in the range."""
    while True:
        a, b, c = near_double(rng) if rng.random() < 0.5 else ulps_apart(rng)
        m = rng.randint(-1070, 1070)
        k = rng.randint(-1074 - min(math.frexp(x)[1] for x in (a, b, c) if x) + 60,
                        1023 - max(math.frexp(x)[1] for x in (a, b, c)) - 60)
        t = tuple(nearest(Fraction(x) * TWO ** e) for x, e in ((a, k - 2 * m), (b, k - m), (c, k)))
        if all(math.isfinite(x) for x in t) and t[0] != 0 and t[2] != 0:
            return t


def slow_before(rng):
    """Where the exact module was slowest: |a| near the top of the range, b a
    tiny subnormal, a c < 0."""
    a = double_in(rng, 1015, 1023)
    b = math.ldexp(rng.randint(1, 2 ** 30), -1074) * rng.choice([1, -1])
    c = abs(double_in(rng, rng.choice([1015, -1074]), 1023)) * (-1 if a > 0 else 1)
    return (a, b, c)


def near_double(rng):
    """a (x - r)^2 in doubles, c a few units off: the exact D is tiny, of
    either sign, where the rounded one says nothing. With r of at most 26
    significant bits and a short, b and c are exact and D = 0 exactly."""
    while True:
        span = rng.choice([(-4, 4), (-60, 60), (-500, 500)])
        if rng.random() < 0.35:
            a = rng.choice([1, -1]) * math.ldexp(rng.choice([1, 3, 5, 7, 9, 15]),
                                                 rng.randint(*span))
            r = rng.choice([1, -1]) * math.ldexp(rng.randint(1, 2 ** 26),
                                                 rng.randint(span[0] // 2, span[1] // 2))
            offset = rng.choice([0, 0, 0, 1, -1, 2, -2])
        else:
            a, r = double_in(rng, *span), double_in(rng, span[0] // 2, span[1] // 2)
            offset = rng.randint(-4, 4)
        b, c = -2 * a * r, a * r * r
        if math.isfinite(b) and math.isfinite(c) and c != 0:
            return (a, b, step(c, offset))


def ulps_apart(rng):
    """Roots r1 and r2 = r1 + k ulps: a, -a (r1 + r2), a r1 r2 each rounded
    once. Exact where r1 and a are powers of two and k is even, so that the
    equation has exactly these two roots."""
    e, s = rng.randint(-300, 300), rng.randint(-300, 300)
    if rng.random() < 0.4:
        r1 = rng.choice([1, -1]) * math.ldexp(1.0, e)
        a = rng.choice([1, -1]) * math.ldexp(1.0, s)
        k = rng.choice([2, 4, 6, 8, -2, -4, -6])
    else:
        r1 = double_in(rng, e, e)
        if rng.random() < 0.4:
            r1 = math.copysign(2.0 ** math.frexp(r1)[1], r1)
        a = double_in(rng, s, s) if rng.random() < 0.5 else rng.choice([1.0, -1.0, 2.0, 0.5, -4.0])
        k = rng.choice([1, 2, 3, 4, 5, -1, -2, -3])
    r2 = step(r1, k)
    A, R1, R2 = Fraction(a), Fraction(r1), Fraction(r2)
    return (a, nearest(-A * (R1 + R2)), nearest(A * R1 * R2))


FIB = [0, 1]
while len(FIB) < 310:
    FIB.append(FIB[-1] + FIB[-2])
KAHAN = (94906265.625, -189812534.0, 94906268.375)


def kahan(rng):
    k = rng.choice([0, 0, rng.randint(-1100, 990)])
    s = rng.choice([1.0, -1.0])
    return tuple(nearest(Fraction(x) * TWO ** k) * s for x in KAHAN)


def fibonacci(rng):
    n = rng.randint(2, 78) if rng.random() < 0.7 else rng.randint(79, 300)
    t = (FIB[n + 1], -2 * FIB[n], FIB[n - 1])
    if rng.random() < 0.2:
        t = t[::-1]
    top = max(abs(x) for x in t).bit_length()
    k = rng.choice([0, rng.randint(-1074 - 10, 1023 - top)])
    s = rng.choice([1, -1])
    return tuple(nearest(Fraction(x) * TWO ** k * s) for x in t)


def extreme(rng):
    """Roots near, past and below the ends of the range, of either sign."""
    kind = rng.randrange(4)
    e1 = [rng.randint(1000, 1023), rng.randint(1024, 1300), rng.randint(-1074, -1000),
          rng.randint(-1400, -1075)][kind]
    R1 = Fraction(rng.choice([1, -1]) * rng.randint(1, 2 ** 53)) * TWO ** (e1 - 53)
    if rng.random() < 0.3:                       # linear: -c / b
        eb = rng.randint(max(-1074, -1074 - e1), min(1023, 1023 - e1))
        b = double_in(rng, eb, eb)
        return (rng.choice([0.0, -0.0]), b, nearest(-R1 * Fraction(b)))
    for _ in range(100):
        R2 = Fraction(double_in(rng, -1074, 1023))
        # a = 2^s m with |a| max(|r1|, |r2|) and |a r1 r2| both in the range
        top, product = max(log2(R1), log2(R2)), log2(R1 * R2)
        lo = max(-1070 - top, -1070 - product, -1074)
        hi = min(1020 - top, 1020 - product, 1023)
        if lo <= hi:
            a = double_in(rng, lo, hi)
            A = Fraction(a)
            return (a, nearest(-A * (R1 + R2)), nearest(A * R1 * R2))
    return (1.0, nearest(-(R1 + 1)), nearest(R1))


def subnormal_tie(rng):
    """0, b, c with -c / b halfway between two subnormals, or just off it:
    the one place where doubles give a root that is a tie, since a quotient
    of doubles is never a midpoint among the normal numbers. With a tiny a
    beside, -c / b is the near root of a quadratic instead, which lies just
    beyond the tie (a c > 0) or short of it."""
    odd_b = rng.choice([1, 1, 3, 5, 7, 9])
    half_units = 2 * rng.randint(0, 2 ** 52 // odd_b // 2 - 1) + 1      # (2j + 1) * 2^-1075
    half_units += rng.choice([0, 0, 0, 1, -1]) if half_units > 1 else 0
    if rng.random() < 0.1:
        half_units = rng.choice([1, 3])                                 # to 0, to 2^-1073
    k = rng.randint(1, 60) if rng.random() < 0.8 else rng.randint(61, 1023 - 53)
    b = rng.choice([1, -1]) * math.ldexp(odd_b, k)
    c = rng.choice([1, -1]) * math.ldexp(half_units * odd_b, k - 1075)
    a = rng.choice([0.0, -0.0]) if rng.random() < 0.5 else double_in(rng, -1074, -1074 + k)
    return (a, b, c)


def tie_with_wide_a(rng):
    """The same tie with an a of 20 to 53 bits, where every term of the
    polynomial's exact value at the midpoint counts: A 2^k (x - j 2^-1075)
    (x + 2^(n+52-1075) / A), A odd of n bits, j odd beside 2^(n+52) / A and
    k = 1024 - n, has coefficients that are doubles, and the root j 2^-1075
    halfway between two subnormals."""
    while True:
        n = rng.randint(20, 53)
        A = (1 << (n - 1)) | rng.getrandbits(n - 1) | 1
        q = (1 << (n + 52)) // A
        j = q if q % 2 else q + rng.choice([1, -1])
        E = (1 << (n + 52)) - A * j
        if 2 ** 52 <= j < 2 ** 53 and abs(E) < 2 ** 53:
            break
    s, t = rng.choice([1, -1]), rng.choice([1, -1])
    k = 1024 - n
    return (s * math.ldexp(A, k), s * t * math.ldexp(E, k - 1075), -s * math.ldexp(j, -1074))


def close_roots_at_a_midpoint(rng):
    """Two roots within 2^-50 of each other about one midpoint between
    subnormals next to DBL_MIN: ((B - d)/2) y^2 + B y + (B + d)/2, B odd just
    below 2^53 and d odd, has the roots -1 and -(B + d)/(B - d); x = 2^-1023 y
    puts them there, and a common power of two makes the coefficients
    doubles."""
    B = 2 ** 53 - 1 - 2 * (rng.getrandbits(51) >> rng.randint(0, 40))
    d = rng.choice([1, 3, 5, 7])
    C = (B + d) // 2
    zeros = (C & -C).bit_length() - 1
    sh = -1074 - rng.randint(0, zeros)
    s, t = rng.choice([1, -1]), rng.choice([1, -1])
    return (s * math.ldexp((B - d) // 2, 2046 + sh), s * t * math.ldexp(B, 1023 + sh), s * math.ldexp(C, sh))


def root_beside_a_boundary_wide_a(rng):
    """A root within about 2^-104 of a boundary between doubles, a unit and a
    half from the other root, with an a of many bits: ((B - d)/2) y^2 + B y +
    (B + d)/2 has the roots -1 and -1 - 2d/(B - d), and B - d, the even
    number nearest d 2^54 / o for odd o > 2d, puts the second halfway
    between two doubles, to 2^-53 of that; then x = 2^e y and either sign."""
    k = rng.randint(1, 7)
    d = rng.randint(1, k)
    even = 2 * round(Fraction(d * 2 ** 54, 2 * k + 1) / 2)
    e, s = rng.randint(-20, 20), -53 - rng.randint(0, 2)
    sign, flip = rng.choice([1, -1]), rng.choice([1, -1])
    return (sign * math.ldexp(even // 2, s - 2 * e), sign * flip * math.ldexp(even + d, s - e),
            sign * math.ldexp(even // 2 + d, s))


DBL_MIN = Fraction(2) ** -1022
TINY = Fraction(2) ** -1074                     # the subnormals' spacing


def near_dbl_min(rng):
    """A value within a few units of DBL_MIN, on either side, or anywhere
    among the subnormals: where a root rescaled by a power of two into the
    subnormals would be rounded twice."""
    if rng.random() < 0.75:
        return DBL_MIN + (rng.randint(-4, 3) + Fraction(rng.getrandbits(20), 2 ** 20)) * TINY
    return (rng.randint(0, 2 ** 52 - 1) + Fraction(rng.getrandbits(20), 2 ** 20)) * TINY


def subnormal_end(rng):
    """Roots near DBL_MIN and among the subnormals, of either sign, reached by
    each way the solver has of answering: the scaled equation (a near the top
    of the range, or not), the exact module (b far too small beside a and c
    for any scaling), and the single divisions of a linear equation and of
    c = 0."""
    r = near_dbl_min(rng)
    sign = rng.choice([1, -1])
    kind = rng.randrange(5)
    if kind == 0:                                # linear, or the near root -c / b
        eb = rng.randint(-40, 1023)
        b = double_in(rng, eb, eb)
        a = rng.choice([0.0, -0.0]) if rng.random() < 0.5 else double_in(rng, -1074, eb - 60)
        return (a, b, nearest(-sign * r * Fraction(b)))
    if kind == 1:                                # c = 0: the roots 0 and -b / a
        ea = rng.randint(-40, 1023)
        a = double_in(rng, ea, ea)
        return (a, nearest(sign * r * Fraction(a)), rng.choice([0.0, -0.0]))
    if kind == 2:                                # +-sqrt(-c/a), b = 0 or a subnormal
        a = double_in(rng, 1000, 1023) if rng.random() < 0.7 else double_in(rng, 900, 1023)
        b = rng.choice([0.0, -0.0, math.ldexp(rng.randint(1, 2 ** 20), -1074) * rng.choice([1, -1])])
        return (a, b, nearest(-Fraction(a) * r * r))
    # Two roots, the other from near the root itself up to far from it, with a
    # where every coefficient stays in the range; a near 2^1022 often.
    A = r * sign
    for _ in range(100):
        other = Fraction(double_in(rng, -1074, 20 if rng.random() < 0.5 else -1000))
        top = max(log2(A), log2(other))
        hi = min(1020 - top, 1023)
        lo = max(-1070 - log2(A * other), -1074)
        if lo <= hi:
            a = double_in(rng, hi, hi) if rng.random() < 0.5 else double_in(rng, lo, hi)
            F = Fraction(a)
            return (a, nearest(-F * (A + other)), nearest(F * A * other))
    return (0.0, 1.0, nearest(-A))


def scaled_subnormal(rng):
    """A root among the subnormals whose value in the solver's rescaled
    equation has 53 bits of its own: roots Y and u / Y of A y^2 + B y + C,
    B and C rounded so that neither root is a double, moved out by
    x = 2^m y, m near -1002, and a common 2^k. Brought back by 2^m, such a
    root is rounded once, or, in the wrong order, twice."""
    while True:
        m = rng.randint(-1003, -1001)
        A, Y = double_in(rng, 0, 0), double_in(rng, 22, 60)
        Z = nearest(Fraction(double_in(rng, 0, 0)) / Fraction(Y))
        B, C = nearest(-Fraction(A) * (Fraction(Y) + Fraction(Z))), nearest(Fraction(A) * Fraction(Y) * Fraction(Z))
        k = rng.randint(-1021, -982)
        t = tuple(nearest(Fraction(x) * TWO ** e) for x, e in ((A, k - 2 * m), (B, k - m), (C, k)))
        if all(math.isfinite(x) and abs(x) >= 2.0 ** -1022 for x in t):
            return t


def next_to_boundary(rng):
    """A root within about 2^-80 of halfway between two doubles, where Ziv's
    test cannot decide it: a (x - p)(x - q) with a and q powers of two,
    |q| below 2^-30 |p|, has exact coefficients; c moved k units moves the
    near root by k/s units of q to first order, s the significand of p,
    and s the double nearest 2k/o, o odd, puts it next to a midpoint. Half
    of them moved out of the window."""
    k = rng.randint(2, 7)
    s = 2 * k / rng.choice([o for o in range(k + 1, 2 * k + 1) if o % 2])
    e = rng.randint(-20, 20)
    j = e - 30 - rng.randint(0, 22)
    a = rng.choice([1, -1]) * 2.0 ** rng.randint(-10, 10)
    p, q = rng.choice([1, -1]) * math.ldexp(s, e), rng.choice([1, -1]) * 2.0 ** j
    t = (a, -a * (p + q), step(a * p * q, rng.choice([k, -k])))
    if rng.random() < 0.5:
        return t
    m, k2 = rng.randint(-1000, 1000), rng.randint(-900, 900)
    return tuple(nearest(Fraction(x) * TWO ** z) for x, z in ((t[0], k2 - 2 * m), (t[1], k2 - m), (t[2], k2)))


def b_zero(rng):
    a = random_double(rng) if rng.random() < 0.5 else double_in(rng, -20, 20)
    if rng.random() < 0.4:                       # roots +-r exactly: c = -a r^2
        r = double_in(rng, -20, 20)
        c = nearest(-Fraction(a) * Fraction(r) ** 2)
    else:
        c = random_double(rng) if rng.random() < 0.5 else double_in(rng, -20, 20)
    return (a, rng.choice([0.0, -0.0]), c)


def zeros(rng):
    pattern = rng.randint(1, 7)
    return tuple(rng.choice([0.0, -0.0]) if pattern >> i & 1
                 else random_double(rng) if rng.random() < 0.5 else double_in(rng, -10, 10)
                 for i in range(3))


def infinities(rng):
    t = [rng.choice([INF, -INF, 0.0, -0.0, random_double(rng), double_in(rng, -5, 5)])
         for _ in range(3)]
    t[rng.randrange(3)] = rng.choice([INF, -INF])
    return tuple(t)


KINDS = [(whole_range, 12), (lomont, 6), (near_double, 12), (ulps_apart, 12), (rescaled, 8), (kahan, 4),
         (fibonacci, 10), (extreme, 14), (subnormal_tie, 6), (tie_with_wide_a, 4), (close_roots_at_a_midpoint, 4), (root_beside_a_boundary_wide_a, 3), (subnormal_end, 8), (scaled_subnormal, 6), (next_to_boundary, 6),
         (dominance_edge, 8),
         (slow_before, 3), (b_zero, 8), (zeros, 8), (infinities, 6)]


def triples(rng, count):
    makers = [k for k, _ in KINDS]
    weights = [w for _, w in KINDS]
    return [rng.choices(makers, weights)[0](rng) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=20261218)
    parser.add_argument("command", nargs="+", help="after --, so that an emulator's options pass")
    args = parser.parse_args()
    # repr gives the shortest decimal that reads back as the same double, and
    # %.17g brings each root back just as exactly.
    rng = random.Random(args.seed)
    rows = triples(rng, args.count)
    return exact_model.check_driver(args.command, [" ".join(typed(x) for x in t) for t in rows],
                                    lambda i: double_model(*rows[i]), run_self_check())


if __name__ == "__main__":
    sys.exit(main())
