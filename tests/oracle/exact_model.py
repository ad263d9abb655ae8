#!/usr/bin/env python3
"""The exact answer of a*x^2 + b*x + c = 0, for the exact solver's checks.

exact_roots() takes rational coefficients and gives the count and each root
as the double nearest the exact root, ties to even. Its method is chosen to
share nothing with the solver's: a rational root (the discriminant a square)
is rounded by CPython's correctly rounded float(Fraction), and an irrational
one, which is never a tie, is enclosed in ever narrower intervals, from
integer square roots at growing precision, until both ends round to the same
double (Ziv's strategy: rounding is monotone, so the root between them rounds
there too).

typed_model() answers an equation typed as three decimals, at any magnitude:
its section below gives the answer's form and the argument that carries it
past the reach of exact arithmetic. double_model() answers one given as three
doubles. Run as a script, the module checks itself.
"""
import decimal
import math
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_contract import plain  # noqa: E402  (the double solver's formulas)

MAX_DIGITS = 800                         # longer decimals are rounded to this many
DBL_MAX = sys.float_info.max
OVERFLOW = Fraction(2) ** 1024 - Fraction(2) ** 970   # from here up, the nearest is inf


def to_float(x):
    """The double nearest the rational x, ties to even. Beyond the range it is
    the signed infinity; a nonzero x that rounds to zero keeps its sign; zero
    itself is +0.0."""
    if x == 0:
        return 0.0
    try:
        y = float(x)                     # CPython rounds int / int correctly, subnormals too
    except OverflowError:                # raised once the rounded value would be 2^1024
        return math.inf if x > 0 else -math.inf
    if y == 0:
        return -0.0 if x < 0 else 0.0
    return y


def bits(y):
    """A double's bits, so that -0.0 and +0.0 differ."""
    return struct.pack("<d", y)


def _sqrt_bounds(nd, den, p):
    """Rationals lo < sqrt(nd) / den < hi, about p bits apart relatively, for an
    integer nd that is not a square."""
    k = p - nd.bit_length() // 2         # sqrt(nd) * 2^k has about p bits
    scaled = nd << (2 * k) if k >= 0 else nd >> (-2 * k)
    # floor(sqrt(floor(y))) == floor(sqrt(y)), so r <= sqrt(nd) * 2^k < r + 1,
    # and neither is equal: sqrt(nd) is irrational.
    r = math.isqrt(scaled)
    if k >= 0:
        return Fraction(r, den << k), Fraction(r + 1, den << k)
    return Fraction(r << -k, den), Fraction((r + 1) << -k, den)


def _irrational_root(A, B, nd, den, branch):
    """(-B + branch * sqrt(nd) / den) / (2A), rounded, where sqrt(nd) is
    irrational: the root is then irrational too, never a tie nor zero."""
    p = 96
    while True:
        lo, hi = _sqrt_bounds(nd, den, p)
        if branch > 0:
            n_lo, n_hi = -B + lo, -B + hi
        else:
            n_lo, n_hi = -B - hi, -B - lo
        # Dividing by a negative 2A turns the interval round.
        x_lo, x_hi = (n_lo / (2 * A), n_hi / (2 * A)) if A > 0 else (n_hi / (2 * A), n_lo / (2 * A))
        y_lo, y_hi = to_float(x_lo), to_float(x_hi)
        if bits(y_lo) == bits(y_hi):
            return y_lo
        # Near a midpoint, or a root far smaller than b / a that cancels
        # (1, -1e9, 1): more bits, until the interval fits one rounding.
        p *= 2


def exact_roots(A, B, C):
    """Count and roots of A x^2 + B x + C = 0 for rationals, each root the
    nearest double: (0,), (1, x1) or (2, x1, x2), x1 taken with +sqrt(D)."""
    A, B, C = Fraction(A), Fraction(B), Fraction(C)
    if A == 0:
        if B == 0:
            return (0,)
        return (1, to_float(-C / B))
    D = B * B - 4 * A * C
    if D < 0:
        return (0,)
    if D == 0:
        return (1, to_float(-B / (2 * A)))
    n, d = D.numerator, D.denominator    # coprime, so D is a square iff both are
    rn, rd = math.isqrt(n), math.isqrt(d)
    if rn * rn == n and rd * rd == d:
        s = Fraction(rn, rd)
        return (2, to_float((-B + s) / (2 * A)), to_float((-B - s) / (2 * A)))
    # sqrt(n / d) = sqrt(n * d) / d
    return (2, _irrational_root(A, B, n * d, d, 1), _irrational_root(A, B, n * d, d, -1))


# The reader's grammar: a sign, digits with at most one point, an exponent.
_NUMBER = re.compile(r"([+-]?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?\Z")


def _split(text):
    """(negative, significant, exponent): the value is (-1)^negative *
    int(significant) * 10^exponent, significant without leading or trailing
    zeros ("" for a zero). exponent is None where the typed exponent has more
    than 40 digits: no text of a sane length brings that back to 10^18."""
    m = _NUMBER.match(text)
    if not m or not (m.group(2) or m.group(3)):
        raise ValueError(f"not a number in the reader's grammar: {text[:40]!r}")
    negative = m.group(1) == "-"
    whole, frac = m.group(2), m.group(3) or ""
    digits = (whole + frac).lstrip("0")
    significant = digits.rstrip("0")     # trailing zeros are no digits of the value
    exp_text = m.group(4) or "0"
    exp_digits = exp_text.lstrip("+-").lstrip("0") or "0"
    if len(exp_digits) > 40:
        return negative, significant, None
    exponent = int(exp_digits) * (-1 if exp_text[:1] == "-" else 1)
    return negative, significant, exponent - len(frac) + len(digits) - len(significant)


def _round_long(significant, exponent):
    """(N, E) with N * 10^E the digits rounded to MAX_DIGITS significant
    ones, halves away from zero (N may become 10^MAX_DIGITS)."""
    if len(significant) > MAX_DIGITS:
        # The 801st digit decides alone: 5 and beyond is at least half a unit.
        up = significant[MAX_DIGITS] >= "5"
        return int(significant[:MAX_DIGITS]) + up, exponent + len(significant) - MAX_DIGITS
    return int(significant), exponent


def parse(text):
    """(negative, N, E) with the value (-1)^negative * N * 10^E, N an integer of
    at most MAX_DIGITS digits: a longer decimal is rounded to that many
    significant digits, halves away from zero."""
    negative, significant, exponent = _split(text)
    if not significant:
        return negative, 0, 0
    if exponent is None:
        raise ValueError("exponent too large to build exactly; use typed_parts()")
    n, e = _round_long(significant, exponent)
    return negative, n, e


def _value(negative, n, e):
    v = Fraction(n * 10 ** e) if e >= 0 else Fraction(n, 10 ** -e)
    return -v if negative else v


def typed_value(text):
    """The exact value of a typed number, long ones rounded as parse() says.
    Meant for exponents of ordinary size; typed_parts() copes with any."""
    negative, n, e = parse(text)
    if n and abs(e) > 100000:
        raise ValueError("exponent too large to build exactly; use typed_parts()")
    return _value(negative, n, e)


def double_model(a, b, c):
    """The expected answer of solve_quadratic_exact for three doubles."""
    if not all(math.isfinite(x) for x in (a, b, c)):
        return plain(a, b, c)
    return exact_roots(Fraction(a), Fraction(b), Fraction(c))


# ---------------------------------------------------------------------------
# The typed equation at any magnitude: typed_model().
#
# The console takes every number exactly, refusing only one whose decimal
# exponent floor(log10 |v|), before the long-number rounding, lies beyond
# +-LIMIT. The answer is (count, root fields...), or REFUSED. A root's field
# is 0.0 where the root is exactly zero; its nearest double where DBL_MIN <=
# |r| <= DBL_MAX; else "~" and r rounded to six significant digits, ties to
# even, in the exponent form of C's %g ("~1e+400", "~-2.5e-350").
#
# A number here is a pair (n, e), the value n * 10^e with n a signed integer
# (0 for zero), so that exponents of 10^18 cost nothing. Where the spread
# S = 2 e10(b) - e10(a) - e10(c) is moderate, a substitution x = 10^k y and a
# common power of ten turn the equation into one of integers of some |S| / 2
# + 1600 digits, solved exactly (_direct). Where it is not, one term of
# b^2 - 4ac outweighs the other by thousands of decimal orders, and each root
# is a rational, or the square root of one, nudged by far less than any
# rounding gap (_far_linear, _sqrt_pair). The argument:
#
# Boundaries. A root's field changes only at 0, at the edges of the cells of
# doubles in [DBL_MIN, DBL_MAX] (numbers M 2^q, M an integer, q >= -1075;
# DBL_MIN = 2^-1022 and DBL_MAX = (2^53 - 1) 2^971 among them) and at the
# six-digit midpoints M 10^p / 2 (M odd, M < 2 10^6; a power of ten is none:
# 999999.5 10^p rounds up to it); it is constant between neighbours.
#
# Gap, rational. Q = (N1 / N2) 10^E, integers 1 <= N1, N2 < 10^801. Take a
# boundary m != Q with |Q| / 2 <= |m| <= 2 |Q| (the rest are |Q| / 2 away).
#   m = M 10^p / 2: 2 N2 (Q - m) = 2 N1 10^E - M N2 10^p, a nonzero multiple
#   of 10^min(E,p), so |Q - m| / |Q| >= 10^(min(E,p) - E) / (2 N1); and
#   10^p > |m| / 10^6 >= |Q| / (2 10^6) > 10^(E - 801) / (2 10^6) gives
#   p >= E - 807: the ratio is above 10^-807 / (2 10^801) > 10^-1609.
#   m = M 2^q: N2 (Q - m) 10^max(0,-E) 2^max(0,-q) is a nonzero integer, so
#   |Q - m| / |Q| >= 1 / (N1 10^max(E,0) 2^max(0,-q)); |Q| <= 2^1025 gives
#   10^E <= |Q| N2 < 2^1025 10^801, and 2^-q <= 2^1075: above
#   10^-(1602 + 2100 log10 2) > 10^-2235.
#   So every other boundary is farther than G_RAT = 10^-2240 |Q| from Q.
# Gap, square root. R = sqrt(P), P as Q above. For a boundary m != R with
#   R / 2 <= m <= 2R, |R - m| = |P - m^2| / (R + m) >= |P - m^2| / (3R), and
#   the same steps on P against m^2 = M^2 10^2p / 4 (M^2 < 4 10^12, so
#   2p >= E - 813) or M^2 2^2q (2^-2q <= 2^2150, P <= 2^2050) give
#   |P - m^2| / P > 10^-1615 and > 10^-(1602 + 4200 log10 2) > 10^-2867:
#   every other boundary is farther than G_SQRT = 10^-2870 R from R.
#
# Linear-dominant, S >= FAR_LINEAR = 2300. t = 4ac / b^2 has |t| < 4 10^(2-S)
# < 10^-2297 (|a| < 10^(e10(a) + 1), likewise c, |b| >= 10^e10(b)). With
# sqrt(D) = |b| sqrt(1 - t) the roots are
#   far  = (-b/a) f, f = (1 + sqrt(1-t)) / 2,  f - 1 = -t / (2 (1 + sqrt(1-t)))
#   near = (-c/b) g, g = 2 / (1 + sqrt(1-t)),  g - 1 = t / (1 + sqrt(1-t))^2
# so 0 < |f - 1|, |g - 1| <= |t| < G_RAT: f - 1 has the sign of -ac, g - 1
# that of ac. -b/a and -c/b are each a Q as above, so no boundary lies
# strictly between Q and the root, and the stand-in Q (1 +- eta), eta =
# 10^-ETA_LINEAR < G_RAT, on the root's side of Q, has the root's field.
# Where Q is itself a boundary (a six-digit tie, a midpoint of doubles,
# DBL_MIN, DBL_MAX) the side decides, as it does for the root. x1, the root
# with +sqrt(D), is the far one when b < 0 and the near one when b > 0.
#
# Square-root-dominant, S <= FAR_SQRT = -5760. u = b^2 / (4 |ac|) <
# 10^(S+2) / 4. Where ac > 0, D = 4 |ac| (u - 1) < 0: no root. Else, with
# R = sqrt(-c/a) and w = b / (2aR) (w^2 = u), the roots are R (sqrt(1+u) - w)
# and -R (sqrt(1+u) + w), x1 the positive one when a > 0. As 0 <= sqrt(1+u)
# - 1 <= u/2 < |w| = sqrt(u) for b != 0, both factors differ from 1 by less
# than 2 sqrt(u) < 10^(S/2 + 1) <= 10^-2879 < G_SQRT: the positive root's
# magnitude in the sign of -w, i.e. of -ab, the negative root's in that of
# ab. The stand-in uses eta = 10^-ETA_SQRT. b = 0 is exact: +-R, no nudge,
# so that a rational R on a tie goes to even.

LIMIT = 10 ** 18 - 1                     # the widest decimal exponent the reader takes
REFUSED = ("r",)                         # the answer where a number is refused
DBL_MIN = 2.0 ** -1022
DBL_MAX_INT = (2 ** 53 - 1) << 971
FAR_LINEAR, ETA_LINEAR = 2300, 2300
FAR_SQRT, ETA_SQRT = -5760, 2880
_LOG10_2 = 0.30102999566398120


def typed_parts(text):
    """(n, e) with the typed number's value n * 10^e, long numbers rounded as
    parse() says, (0, 0) for a zero with any exponent; None where it is
    refused."""
    negative, significant, exponent = _split(text)
    if not significant:
        return 0, 0
    if exponent is None or abs(exponent + len(significant) - 1) > LIMIT:
        return None
    n, e = _round_long(significant, exponent)
    return (-n if negative else n), e


def e10(x):
    """floor(log10 |n * 10^e|) of a nonzero pair."""
    n, e = x
    return e + len(str(abs(n))) - 1


def _floor_log10(n, d):
    """floor(log10(n / d)) for positive integers."""
    g = math.floor((n.bit_length() - d.bit_length()) * _LOG10_2)

    def below(g):                        # n / d < 10^g
        return n < d * 10 ** g if g >= 0 else n * 10 ** -g < d
    while not below(g + 1):
        g += 1
    while below(g):
        g -= 1
    return g


def _six_digits(negative, n, d, g, e):
    """The "~" field of (n / d) * 10^(e - g), 10^g <= n / d < 10^(g+1)."""
    s = 5 - g
    num, den = (n * 10 ** s, d) if s >= 0 else (n, d * 10 ** -s)
    q, rem = divmod(num, den)            # 10^5 <= q < 10^6
    if 2 * rem > den or (2 * rem == den and q % 2 == 1):
        q += 1
    if q == 10 ** 6:                     # 9.999995 and above: the next decade
        q, e = 10 ** 5, e + 1
    digits = str(q).rstrip("0")
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return f"~{'-' if negative else ''}{mantissa}e{'-' if e < 0 else '+'}{abs(e):02d}"


def field(n, d, k=0):
    """The field of the root (n / d) * 10^k, d != 0 (see typed_model)."""
    if n == 0:
        return 0.0
    if d < 0:
        n, d = -n, -d
    negative = n < 0
    n = abs(n)
    g = _floor_log10(n, d)
    e = g + k
    if -309 < e < 309:                   # DBL_MIN and DBL_MAX lie in 10^-308 .. 10^309
        num, den = (n * 10 ** k, d) if k >= 0 else (n, d * 10 ** -k)
        if num << 1022 >= den and num <= DBL_MAX_INT * den:
            y = num / den                # CPython rounds int / int correctly
            return -y if negative else y
    return _six_digits(negative, n, d, g, e)


def same_field(f, g):
    """Doubles bit for bit, "~" fields as strings."""
    if isinstance(f, float) and isinstance(g, float):
        return bits(f) == bits(g)
    return isinstance(f, str) and f == g


def _enclosed(bounds, p):
    """The field of a root between the two ends bounds(p) gives, as
    ((n, d), (n, d), k), for p doubled until both ends agree: rounding is
    monotone, so the root between them has that field too."""
    while True:
        (n1, d1), (n2, d2), k = bounds(p)
        f = field(n1, d1, k)
        if same_field(f, field(n2, d2, k)):
            return f
        p = 2 * p + 32


def _direct(A, B, C, k):
    """The answer of A y^2 + B y + C = 0 for integers, A != 0, each root
    taken as x = 10^k y."""
    D = B * B - 4 * A * C
    if D < 0:
        return (0,)
    if D == 0:
        return (1, field(-B, 2 * A, k))
    s = math.isqrt(D)
    if s * s == D:
        return (2, field(-B + s, 2 * A, k), field(-B - s, 2 * A, k))
    # sqrt(D) is irrational and C != 0 (else D = B^2). q = -(B + sgn(B)
    # sqrt(D)) adds magnitudes, so neither q / 2A nor 2C / q (the product of
    # the roots is C / A) cancels; |q| 2^p lies strictly between lo and lo + 1.
    sq = 1 if B < 0 else -1

    def lo(p):
        return (abs(B) << p) + math.isqrt(D << 2 * p)

    def far(p):
        n = lo(p)
        return (sq * n, 2 * A << p), (sq * (n + 1), 2 * A << p), k

    def near(p):
        n = lo(p)
        return (sq * (2 * C << p), n), (sq * (2 * C << p), n + 1), k
    p = max(0, 72 - max(abs(B).bit_length(), s.bit_length()))
    big, small = _enclosed(far, p), _enclosed(near, p)
    return (2, big, small) if B < 0 else (2, small, big)


def _direct_parts(a, b, c):
    """_direct on three pairs, a nonzero: x = 10^k y with k halving the gap
    between a's and c's exponents, and a common power of ten, leave integers
    of some |S| / 2 + 1600 digits."""
    (na, ea), (nb, eb), (nc, ec) = a, b, c
    k = (e10(c) - e10(a)) // 2 if nc else 0
    exps = [(na, ea + 2 * k), (nb, eb + k), (nc, ec)]
    low = min(x for n, x in exps if n)
    A, B, C = (n * 10 ** (x - low) if n else 0 for n, x in exps)
    return _direct(A, B, C, k)


def _far_linear(a, b, c):
    """The roots, b^2 outweighing 4ac (S >= FAR_LINEAR): -b/a and -c/b,
    nudged as the argument above says."""
    (na, ea), (nb, eb), (nc, ec) = a, b, c
    t = 1 if (na > 0) == (nc > 0) else -1          # the sign of ac
    scale = 10 ** ETA_LINEAR
    far = field(-nb * (scale - t), na * scale, eb - ea)
    near = field(-nc * (scale + t), nb * scale, ec - eb)
    return (2, far, near) if nb < 0 else (2, near, far)


def _sqrt_pair(a, c, w, eta):
    """The roots +-sqrt(-c/a) of a x^2 + c = 0 (w = 0, eta = 0), or of a
    square-root-dominant equation nudged by 10^-eta in the sign w of ab."""
    (na, ea), (nc, ec) = a, c
    if (na > 0) == (nc > 0):
        return (0,)
    # R = sqrt(X Y) / Y * 10^h, the power of ten made even.
    j = (ec - ea) % 2
    h = (ec - ea - j) // 2
    Y = abs(na)
    XY = abs(nc) * 10 ** j * Y
    exact = math.isqrt(XY) ** 2 == XY
    scale = 10 ** eta

    def root(factor):
        def bounds(p):
            r = math.isqrt(XY << 2 * p)  # r <= sqrt(XY) 2^p < r + 1
            return (r * factor, Y * scale << p), ((r + (not exact)) * factor, Y * scale << p), h
        return bounds
    positive = _enclosed(root(scale - w), 64)
    negative = _enclosed(root(-(scale + w)), 64)
    return (2, positive, negative) if na > 0 else (2, negative, positive)


def solve_parts(a, b, c):
    """The answer for three pairs (n, e)."""
    (na, ea), (nb, eb), (nc, ec) = a, b, c
    if na == 0:
        if nb == 0:
            return (0,)
        return (1, field(-nc, nb, ec - eb))
    if nc == 0:                          # roots 0 and -b/a; x1 = (-b + |b|) / 2a
        if nb == 0:
            return (1, 0.0)
        r = field(-nb, na, eb - ea)
        return (2, 0.0, r) if nb > 0 else (2, r, 0.0)
    if nb == 0:
        return _sqrt_pair(a, c, 0, 0)
    spread = 2 * e10(b) - e10(a) - e10(c)
    if spread >= FAR_LINEAR:
        return _far_linear(a, b, c)
    if spread <= FAR_SQRT:
        return _sqrt_pair(a, c, 1 if (na > 0) == (nb > 0) else -1, ETA_SQRT)
    return _direct_parts(a, b, c)


def typed_model(ta, tb, tc):
    """The expected answer for three typed coefficients: REFUSED where one is
    refused, else the exact equation's count and root fields."""
    parts = [typed_parts(t) for t in (ta, tb, tc)]
    if None in parts:
        return REFUSED
    return solve_parts(*parts)


def exact_decimal(x):
    """The exact decimal text of a rational whose denominator has no prime
    but 2 and 5, in the reader's grammar."""
    x = Fraction(x)
    den = x.denominator
    twos = (den & -den).bit_length() - 1
    fives = 0
    rest = den >> twos
    while rest % 5 == 0:
        rest //= 5
        fives += 1
    if rest != 1:
        raise ValueError("not a finite decimal")
    k = max(twos, fives)
    n = x.numerator * 10 ** k // den
    return f"{n}e-{k}" if k else str(n)


def same_answer(got, want):
    """Equal counts and roots bit for bit; a NaN matches any NaN."""
    if len(got) != len(want) or got[0] != want[0]:
        return False
    for g, w in zip(got[1:], want[1:]):
        if math.isnan(w) or math.isnan(g):
            if not (math.isnan(w) and math.isnan(g)):
                return False
        elif bits(g) != bits(w):
            return False
    return True


def parse_answer(line):
    """(count, roots...) from a driver's line, or None if it is malformed."""
    fields = line.split()
    if len(fields) != 3 or fields[0] not in ("0", "1", "2"):
        return None
    n = int(fields[0])
    if any(f != "-" for f in fields[1 + n:]):
        return None
    try:
        return (n,) + tuple(float(f) for f in fields[1:1 + n])
    except ValueError:
        return None


def same_typed_answer(got, want):
    """Equal counts (or both REFUSED) and equal fields: doubles bit for bit,
    "~" fields as strings."""
    return (len(got) == len(want) and got[0] == want[0]
            and all(same_field(g, w) for g, w in zip(got[1:], want[1:])))


def parse_typed_answer(line):
    """typed_model's form of a "solve_lines typed" line, or None if it is
    malformed."""
    fields = line.split()
    if len(fields) != 3 or fields[0] not in ("0", "1", "2", "r"):
        return None
    if fields[0] == "r":
        return REFUSED if fields[1:] == ["-", "-"] else None
    n = int(fields[0])
    if any(f != "-" for f in fields[1 + n:]):
        return None
    roots = []
    for f in fields[1:1 + n]:
        if f.startswith("~"):
            roots.append(f)
        else:
            try:
                roots.append(float(f))
            except ValueError:
                return None
    return (n,) + tuple(roots)


def show(answer):
    return " ".join([str(answer[0])] + [x if isinstance(x, str) else repr(x) for x in answer[1:]])


# ---------------------------------------------------------------------------
# A brute-force second opinion, only for the self checks: rationals rounded by
# integer division alone, irrational roots by decimal arithmetic at growing
# precision, and the candidate accepted only where the whole error interval
# lies strictly between the candidate's two midpoints, written out exactly.

def _round_rational(x):
    if x == 0:
        return 0.0
    neg = x < 0
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()  # 2^(e-1) < |x| < 2^(e+1)
    if (n << max(0, -e)) < (d << max(0, e)):
        e -= 1                           # now 2^e <= |x| < 2^(e+1)
    q = max(e, -1022) - 52               # the unit in the last place there
    num, den = (n << -q, d) if q < 0 else (n, d << q)
    m, rem = divmod(num, den)
    if 2 * rem > den or (2 * rem == den and m % 2 == 1):
        m += 1
    if m.bit_length() + q > 1024:        # m * 2^q >= 2^1024
        y = math.inf
    else:
        y = math.ldexp(float(m), q)      # m <= 2^53: exact
    return -y if neg else y


def _second_irrational(A, B, D, branch, round_to):
    """(-B + branch*sqrt(D)) / 2A, D not a square, rounded by round_to: the
    root enclosed by decimal arithmetic, the precision doubled until both
    ends round alike. Rounding is monotone, so the root between them rounds
    so too; an irrational root lies on no rounding boundary, so this ends."""
    prec = 60
    while prec <= 100000:
        with decimal.localcontext() as ctx:
            ctx.prec = prec
            ctx.Emax, ctx.Emin = 10 ** 6, -10 ** 6
            dA = decimal.Decimal(A.numerator) / decimal.Decimal(A.denominator)
            dB = decimal.Decimal(B.numerator) / decimal.Decimal(B.denominator)
            dD = decimal.Decimal(D.numerator) / decimal.Decimal(D.denominator)
            s = dD.sqrt()
            approx = (-dB + branch * s) / (2 * dA)
        # Five operations, each within half a unit of prec digits; 10^(2-prec)
        # times the largest magnitude met bounds them all with room to spare.
        err = Fraction(10) ** (2 - prec) * (abs(B) + Fraction(s)) / abs(2 * A)
        lo = round_to(Fraction(approx) - err)
        if same_field(lo, round_to(Fraction(approx) + err)):
            return lo
        prec *= 2
    raise RuntimeError("the second method did not settle")


def _second_roots(A, B, C, round_to):
    """The answer for rational coefficients, each root rounded by round_to."""
    A, B, C = Fraction(A), Fraction(B), Fraction(C)
    if A == 0:
        return (0,) if B == 0 else (1, round_to(-C / B))
    D = B * B - 4 * A * C
    if D < 0:
        return (0,)
    if D == 0:
        return (1, round_to(-B / (2 * A)))
    rn, rd = math.isqrt(D.numerator), math.isqrt(D.denominator)
    if rn * rn == D.numerator and rd * rd == D.denominator:
        s = Fraction(rn, rd)
        return (2, round_to((-B + s) / (2 * A)), round_to((-B - s) / (2 * A)))
    return (2, _second_irrational(A, B, D, 1, round_to), _second_irrational(A, B, D, -1, round_to))


def brute_roots(A, B, C):
    """exact_roots() by the second method, for the self checks."""
    return _second_roots(A, B, C, _round_rational)


def self_check():
    """Returns the list of what is wrong with the model, empty when nothing."""
    problems = []

    def expect(what, got, want):
        if isinstance(want, float):
            ok = isinstance(got, float) and bits(got) == bits(want)
        else:
            ok = type(got) is type(want) and got == want
        if not ok:
            problems.append(f"{what}: got {got!r}, want {want!r}")

    two = Fraction(2)
    # Rounding at the ends of the range, on which every root rests: the tie
    # between DBL_MAX (odd significand) and 2^1024 goes to 2^1024, that is
    # inf; the tie at half the smallest subnormal goes to zero (even).
    expect("overflow tie", to_float(OVERFLOW), math.inf)
    expect("-overflow tie", to_float(-OVERFLOW), -math.inf)
    expect("below the overflow tie", to_float(OVERFLOW - two ** -2000), DBL_MAX)
    expect("DBL_MAX", to_float(two ** 1024 - two ** 971), DBL_MAX)
    expect("above the overflow tie", to_float(OVERFLOW + two ** -2000), math.inf)
    expect("2^-1075", to_float(two ** -1075), 0.0)
    expect("-2^-1075", to_float(-two ** -1075), -0.0)
    expect("past 2^-1075", to_float(two ** -1075 + two ** -1200), 5e-324)
    expect("3 * 2^-1075", to_float(3 * two ** -1075), 1e-323)
    expect("5 * 2^-1075", to_float(5 * two ** -1075), 1e-323)
    expect("below DBL_MIN, a tie", to_float(two ** -1022 - two ** -1075), 2.0 ** -1022)
    expect("1 + 2^-53", to_float(1 + two ** -53), 1.0)
    expect("1 + 3 * 2^-53", to_float(1 + 3 * two ** -53), 1.0 + 2.0 ** -51)
    expect("zero", to_float(Fraction(0)), 0.0)

    # The long-number rule and the grammar.
    expect("801 nines", typed_value("0." + "9" * 801), Fraction(1))
    expect("half at 801", typed_value("1." + "0" * 799 + "5"), 1 + Fraction(1, 10 ** 799))
    expect("-half at 801", typed_value("-1." + "0" * 799 + "5"), -1 - Fraction(1, 10 ** 799))
    expect("below half", typed_value("1." + "0" * 799 + "4" + "9" * 300), Fraction(1))
    expect("leading zeros don't count", typed_value("0.00" + "1" * 800 + "5"),
           Fraction(int("1" * 799 + "2"), 10 ** 802))
    expect("trailing zeros don't count", typed_value("3" * 800 + "0" * 300 + "." + "0" * 20),
           Fraction(int("3" * 800) * 10 ** 300))
    expect("800 digits kept", typed_value("0." + "9" * 800), 1 - Fraction(1, 10 ** 800))
    expect("carry", typed_value("9" * 800 + "5e-800"), Fraction(10))
    expect("12.5e-1", typed_value("12.5e-1"), Fraction(5, 4))
    expect(".5", typed_value(".5"), Fraction(1, 2))
    expect("5.", typed_value("5."), Fraction(5))
    expect("+3E+2", typed_value("+3E+2"), Fraction(300))

    # exact_roots against the brute force, on equations of every kind.
    rng = random.Random(7)
    cases = [(1, -3, 2), (1, 0, -2), (-1, 0, 2), (1, Fraction(-10 ** 9), 1),
             (Fraction(94906265625, 1000), -189812534, Fraction(94906268375, 1000)),
             (1, 1, Fraction(1, 10 ** 300)), (Fraction(1, 10 ** 300), -10 ** 300, 1),
             (two ** -1074, -two ** -36, two ** 1000 - two ** 947), (1, 0, 0), (0, 2, 0)]
    for _ in range(150):
        scale = rng.choice([two ** rng.randint(-200, 200), Fraction(10) ** rng.randint(-30, 30), 1])
        cases.append(tuple(Fraction(rng.randint(-999, 999), 10 ** rng.randint(0, 3)) * scale
                           for _ in range(3)))
    for _ in range(60):                  # near double roots and close pairs
        a = Fraction(rng.randint(1, 99), 10 ** rng.randint(0, 2)) * rng.choice([1, -1])
        p = Fraction(rng.randint(-9999, 9999), 10 ** rng.randint(0, 3))
        q = p + Fraction(rng.randint(-9, 9), 10 ** rng.randint(1, 30))
        off = Fraction(rng.randint(-9, 9), 10 ** rng.randint(10, 40))
        cases.append((a, -a * (p + q), a * p * q + off))
    for A, B, C in cases:
        got, want = exact_roots(A, B, C), brute_roots(A, B, C)
        if not same_answer(got, want):
            problems.append(f"exact_roots{(str(A), str(B), str(C))}: {show(got)}, "
                            f"brute force {show(want)}")
    return problems


# ---------------------------------------------------------------------------
# A second opinion on typed_model, only for its self checks, on equations of
# moderate exponents: rational coefficients, a rational root rounded by
# integer division alone (_round_rational) or to six digits by the decimal
# module: _second_roots with the typed model's rounding.

_SIX = decimal.Context(prec=6, rounding=decimal.ROUND_HALF_EVEN,
                       Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)
_FRACTION_MIN, _FRACTION_MAX = Fraction(DBL_MIN), Fraction(DBL_MAX)


def _ref_field(x):
    if x == 0:
        return 0.0
    if _FRACTION_MIN <= abs(x) <= _FRACTION_MAX:
        return _round_rational(x)
    v = _SIX.divide(decimal.Decimal(x.numerator), decimal.Decimal(x.denominator))
    return "~" + format(v.normalize(_SIX), "e")


def ref_answer(A, B, C):
    """typed_model's answer for rational coefficients, by the second method."""
    return _second_roots(A, B, C, _ref_field)


def pair_value(x):
    """The Fraction of a pair (n, e), for exponents of moderate size."""
    n, e = x
    return Fraction(n * 10 ** e) if e >= 0 else Fraction(n, 10 ** -e)


def value_pair(x):
    """The pair of a rational whose denominator has no prime but 2 and 5."""
    n, _, e = exact_decimal(x).partition("e")
    digits = n.rstrip("0")
    return int(digits), int(e or 0) + len(n) - len(digits)


def typed_self_check():
    """What is wrong with typed_model, a list, empty when nothing."""
    problems = []

    def expect(what, got, want):
        if isinstance(want, (float, str)):
            ok = same_field(got, want)
        else:
            ok = type(got) is type(want) and got == want
        if not ok:
            problems.append(f"{what}: got {got!r}, want {want!r}")

    def same(what, got, want):
        if not same_typed_answer(got, want):
            problems.append(f"{what}: {show(got)}, second opinion {show(want)}")

    # Fields, written out: the ends of the double range, ties of six digits,
    # the carry into the next decade, exponents past any double's.
    expect("zero", field(0, 7, 10 ** 18), 0.0)
    expect("DBL_MAX", field(DBL_MAX_INT, 1), DBL_MAX)
    expect("a hair above DBL_MAX", field(DBL_MAX_INT * 10 ** 40 + 1, 10 ** 40), "~1.79769e+308")
    expect("a hair below DBL_MAX", field(DBL_MAX_INT * 10 ** 40 - 1, 10 ** 40), DBL_MAX)
    expect("DBL_MIN", field(1, 2 ** 1022), DBL_MIN)
    expect("-DBL_MIN", field(-1, 2 ** 1022), -DBL_MIN)
    expect("a hair below DBL_MIN", field(10 ** 40 - 1, 10 ** 40 << 1022), "~2.22507e-308")
    expect("a hair above DBL_MIN", field(10 ** 40 + 1, 10 ** 40 << 1022), DBL_MIN)
    expect("2^-1074", field(1, 2 ** 1074), "~4.94066e-324")
    expect("-2^-1075", field(-1, 2 ** 1075), "~-2.47033e-324")
    expect("9.999995e400", field(9999995, 1, 394), "~1e+401")
    expect("-9.999995e-400", field(-9999995, 1, -406), "~-1e-399")
    expect("9.999985e400", field(9999985, 1, 394), "~9.99998e+400")
    expect("9.9999949e400", field(99999949, 1, 393), "~9.99999e+400")
    expect("1.234565e400, to even", field(1234565, 1, 394), "~1.23456e+400")
    expect("-1.234575e400, to even", field(-1234575, 1, 394), "~-1.23458e+400")
    expect("a hair above a tie", field(123456500001, 1, 389), "~1.23457e+400")
    expect("-2.5e-350", field(-25, 10, -350), "~-2.5e-350")
    expect("3e-324", field(3, 1, -324), "~3e-324")
    expect("1e-308", field(1, 1, -308), "~1e-308")
    expect("1e308", field(1, 1, 308), 1e308)
    expect("1e309", field(10, 1, 308), "~1e+309")
    expect("-1e1999999999999999998", field(-1, 1, 1999999999999999998), "~-1e+1999999999999999998")
    expect("1/3 e-2e18", field(1, 3, -2 * 10 ** 18), "~3.33333e-2000000000000000001")
    expect("two exponent digits", _six_digits(False, 1, 1, 0, 5), "~1e+05")
    expect("two exponent digits, negative", _six_digits(True, 25, 10, 0, -7), "~-2.5e-07")

    rng = random.Random(11)
    # The six-digit rounding and its text against C's %g, which Python's %
    # follows, on doubles (exactly, as rationals) written in exponent form.
    for _ in range(300):
        y = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(-1074, 1023))
        if rng.random() < 0.3:
            y = float(f"{rng.randint(100000, 999999)}5e{rng.randint(-300, 290)}")
        if -7 <= math.floor(math.log10(y)) <= 7:
            continue
        y *= rng.choice([1, -1])
        x = Fraction(y)
        n, d = abs(x.numerator), x.denominator
        g = _floor_log10(n, d)
        expect(f"six digits of {y!r}", _six_digits(y < 0, n, d, g, g), "~" + "%.6g" % y)
    # field against the second method, on rationals of every size.
    edges = [Fraction(DBL_MAX), Fraction(DBL_MIN), Fraction(2) ** -1074, Fraction(10) ** 400]
    for _ in range(400):
        roll = rng.random()
        if roll < 0.3:                   # a six-digit tie, or beside one
            x = Fraction(2 * rng.randint(100000, 999999) + 1, 2) * Fraction(10) ** rng.randint(-700, 700)
            x += rng.choice([0, 0, x / 10 ** 30, -x / 10 ** 30])
        elif roll < 0.5:                 # a hair from the ends of the range
            x = rng.choice(edges) * (1 + Fraction(rng.randint(-3, 3), 10 ** rng.randint(15, 60)))
        else:
            x = (Fraction(rng.randint(1, 10 ** rng.randint(1, 40)), rng.randint(1, 10 ** rng.randint(1, 40)))
                 * Fraction(10) ** rng.randint(-720, 720))
        x *= rng.choice([1, -1])
        k = rng.randint(-20, 20)
        y = x / Fraction(10) ** k
        expect(f"field of {x}", field(y.numerator, y.denominator, k), _ref_field(x))

    # The reader's numbers: the grammar, the long-number rule, the limits.
    for text, want in [
            ("0", (0, 0)), ("-0.000e-7", (0, 0)), ("0e" + "9" * 50, (0, 0)),
            ("-0e-999999999999999999999", (0, 0)), ("-12.5e-1", (-125, -2)), (".5", (5, -1)),
            ("5.", (5, 0)), ("+3E+2", (3, 2)), ("00120.0300e+002", (12003, 0)),
            ("1e+" + "0" * 5000 + "7", (1, 7)), ("1e" + "9" * 5000, None), ("1e-" + "9" * 41, None),
            ("1e999999999999999999", (1, LIMIT)), ("-1e-999999999999999999", (-1, -LIMIT)),
            ("1e1000000000000000000", None), ("10e999999999999999999", None),
            ("0.1e1000000000000000000", (1, LIMIT)), ("0.1e-999999999999999999", None),
            ("9.99e-1000000000000000000", None), ("123e999999999999999997", (123, LIMIT - 2)),
            ("123e999999999999999998", None),
            # Judged before the rounding: 801 nines below 10^(LIMIT+1) are taken
            # and become 10^(10^18); 801 nines just below 10^-LIMIT are not.
            ("9." + "9" * 800 + "e999999999999999999", (10 ** 800, LIMIT + 1 - 800)),
            ("0." + "9" * 801 + "e-999999999999999999", None),
            ("1." + "0" * 799 + "5", (10 ** 799 + 1, -799)),
            ("-1." + "0" * 799 + "49", (-10 ** 799, -799)),
            ("0." + "9" * 801, (10 ** 800, -800)),
            ("3" * 800 + "0" * 300 + "." + "0" * 20, (int("3" * 800), 300)),
            ("0.00" + "1" * 800 + "5", (int("1" * 799 + "2"), -802))]:
        expect(f"typed_parts({text[:30]}...)", typed_parts(text), want)

    # The model against the second method, on equations of moderate
    # exponents: roots chosen first (rational, a tie, beyond the range, among
    # the subnormals, at the ends of the range), and random coefficients.
    def dec(top, places):
        return Fraction(rng.choice([1, -1]) * rng.randint(1, top), 10 ** places)
    TEN = Fraction(10)
    roots = [lambda: dec(999, rng.randint(0, 3)),
             lambda: dec(999, 3) * TEN ** rng.randint(-700, 700),
             lambda: dec(99, 1) * TEN ** rng.randint(-330, -305),
             lambda: Fraction(2 * rng.randint(100000, 999999) + 1, 2) * TEN ** rng.randint(300, 400),
             lambda: rng.choice(edges[:3]) * rng.choice([1, -1])]
    for _ in range(300):
        a = dec(99, 1) * TEN ** rng.randint(-300, 300)
        roll = rng.random()
        if roll < 0.45:
            p, q = rng.choice(roots)(), rng.choice(roots)()
            t = (a, -a * (p + q), a * p * q)
        elif roll < 0.6:                 # near a double root, so D is small
            p = rng.choice(roots)()
            off = dec(9, 0) * a * p * p / TEN ** rng.randint(5, 40)
            t = (a, -2 * a * p, a * p * p + off)
        elif roll < 0.7:                 # linear, zero b or c
            t = [a, dec(999, 2) * TEN ** rng.randint(-400, 400), dec(999, 2) * TEN ** rng.randint(-400, 400)]
            t[rng.randrange(3)] = Fraction(0)
        else:
            t = tuple(dec(10 ** rng.randint(1, 30), 0) * TEN ** rng.randint(-400, 400) for _ in range(3))
        pairs = [value_pair(x) if x else (0, 0) for x in t]
        if any(len(str(abs(n))) > 800 for n, _ in pairs):
            continue
        same(f"model{tuple(str(x) for x in t)}", solve_parts(*pairs), ref_answer(*t))

    # The far methods against the direct one, past their thresholds, where
    # both apply: above all on roots whose dominant value is a boundary, so
    # that the nudge alone decides.
    def tie(lo=309, hi=800):
        """A six-digit tie, which is a boundary only outside the double range."""
        e = rng.randint(lo, hi) * rng.choice([1, -1])
        return Fraction(2 * rng.randint(100000, 999999) + 1, 2) * TEN ** (e - 5)

    def midpoint():
        y = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(-300, 300))
        return (Fraction(y) + Fraction(math.nextafter(y, math.inf))) / 2
    dominant = [tie, lambda: tie(308, 324), midpoint,
                lambda: Fraction(DBL_MAX), lambda: Fraction(DBL_MIN),
                lambda: dec(10 ** rng.randint(1, 20), rng.randint(0, 20)) * TEN ** rng.randint(-900, 900)]
    for i in range(120):
        q = rng.choice(dominant)() * rng.choice([1, -1])
        spread = rng.randint(FAR_LINEAR, FAR_LINEAR + 1500)
        digit = rng.choice([1, -1]) * rng.randint(1, 9)
        if i % 2 == 0:                               # the near root -c/b is q
            b = value_pair(dec(9, 0) * TEN ** rng.randint(-500, 500))
            c = value_pair(-pair_value(b) * q)
            a = (digit, 2 * e10(b) - e10(c) - spread)
        else:                                        # the far root -b/a is q
            a = value_pair(dec(9, 0) * TEN ** rng.randint(-500, 500))
            b = value_pair(-pair_value(a) * q)
            c = (digit, 2 * e10(b) - e10(a) - spread)
        if max(len(str(abs(x[0]))) for x in (a, b, c)) > 800:
            continue
        direct = _direct_parts(a, b, c)
        same(f"far linear ({a}, {b}, {c})", _far_linear(a, b, c), direct)
        same(f"solve_parts({a}, {b}, {c})", solve_parts(a, b, c), direct)
    for _ in range(80):
        r = rng.choice(dominant)()
        a = value_pair(dec(9, rng.randint(0, 1)) * TEN ** rng.randint(-300, 300))
        c = value_pair(-pair_value(a) * r * r * rng.choice([1, 1, 1, -1]))
        if len(str(abs(c[0]))) > 800:
            continue
        spread = rng.randint(FAR_SQRT - 1500, FAR_SQRT)
        b = (rng.choice([1, -1]) * rng.randint(1, 9), (spread + e10(a) + e10(c)) // 2 - 1)
        w = 1 if (a[0] > 0) == (b[0] > 0) else -1
        direct = _direct_parts(a, b, c)
        same(f"far square root ({a}, {b}, {c})", _sqrt_pair(a, c, w, ETA_SQRT), direct)
        same(f"solve_parts({a}, {b}, {c})", solve_parts(a, b, c), direct)
        same(f"square root ({a}, 0, {c})", _sqrt_pair(a, c, 0, 0), _direct_parts(a, (0, 0), c))

    # Inside the thresholds: the dominant value a little off a boundary and
    # a larger nudge, of either direction, which a far method taken too
    # early would miss. Typed numbers of 800 digits put a tie no closer than
    # 10^-800 (linear) or 10^-400 (a square root), which bounds the spreads
    # where this can be seen.
    for _ in range(60):
        j = rng.randint(20, 390)
        q = tie(309, 400) * (1 + rng.choice([1, -1]) * TEN ** -j) * rng.choice([1, -1])
        a = value_pair(dec(9, 0) * TEN ** rng.randint(-300, 300))
        digit = rng.choice([1, -1]) * rng.randint(1, 9)
        if rng.random() < 0.5:                       # the near root -c/b is q
            b = value_pair(dec(9, 0) * TEN ** rng.randint(-300, 300))
            c = value_pair(-pair_value(b) * q)
            a = (digit, 2 * e10(b) - e10(c) - j + rng.randint(10, 40))
        else:                                        # +-q the square roots
            c = value_pair(-pair_value(a) * q * q)
            spread = -2 * j + rng.randint(20, 60)
            b = (digit, (spread + e10(a) + e10(c)) // 2)
        same(f"inside the thresholds ({a}, {b}, {c})", solve_parts(a, b, c),
             ref_answer(*(pair_value(x) for x in (a, b, c))))
    # Irrational square roots a hair from a boundary, b = 0: the enclosure
    # must narrow until it leaves the boundary's side undecided no more.
    for _ in range(40):
        m = rng.choice([lambda: tie(309, 400), midpoint, lambda: Fraction(DBL_MAX)])()
        a = dec(9, 0)
        c = -a * m * m * (1 + rng.choice([1, -1]) * TEN ** -rng.randint(30, 200))
        same(f"square roots by a boundary ({a}, 0, {c})", solve_parts(value_pair(a), (0, 0), value_pair(c)),
             ref_answer(a, 0, c))
    return problems


if __name__ == "__main__":
    found = self_check() + typed_self_check()
    for p in found:
        print(p)
    print("exact_model: " + (f"{len(found)} problems" if found else "self check passed"))
    sys.exit(1 if found else 0)


def check_driver(command, inputs, expected, problems, parse=parse_answer, same=same_answer):
    """Runs command on one equation a line (inputs: their texts), compares
    each answer, read by parse, with expected(i) by same, and prints the
    closing tally. Returns the exit status: 1 when the model failed its own
    check (problems), a line is missing, or an answer is off."""
    if problems:
        print("the model fails its own check:")
        for p in problems:
            print("  " + p)
        return 1
    count = len(inputs)
    # Output goes to a file, not a pipe: under Wine, helper processes that the
    # program's start launches may inherit a pipe and hold it open.
    with tempfile.TemporaryFile(mode="w+") as out:
        subprocess.run(command, input="".join(t + "\n" for t in inputs), stdout=out, text=True, check=True)
        out.seek(0)
        got = out.read().splitlines()
    if len(got) != count:
        print(f"expected {count} lines, got {len(got)}")
        return 1
    failures = 0
    for i, (text, line) in enumerate(zip(inputs, got)):
        want = expected(i)
        answer = parse(line)
        if answer is None or not same(answer, want):
            failures += 1
            if failures <= 10:
                print(f"{text}: got {line}, want {show(want)}")
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0
