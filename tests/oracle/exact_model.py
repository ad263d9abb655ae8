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

typed_model() answers an equation typed as three decimals, double_model() one
given as three doubles. Run as a script, the module checks itself.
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
HALF_TINY = Fraction(1, 2 ** 1075)                    # up to here (a tie), it is zero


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


def parse(text):
    """(negative, N, E) with the value (-1)^negative * N * 10^E, N an integer of
    at most MAX_DIGITS digits: a longer decimal is rounded to that many
    significant digits, halves away from zero."""
    m = _NUMBER.match(text)
    if not m or not (m.group(2) or m.group(3)):
        raise ValueError(f"not a number in the reader's grammar: {text[:40]!r}")
    negative = m.group(1) == "-"
    whole, frac = m.group(2), m.group(3) or ""
    exponent = int(m.group(4) or "0") - len(frac)
    digits = (whole + frac).lstrip("0")
    significant = digits.rstrip("0")     # trailing zeros are no digits of the value
    exponent += len(digits) - len(significant)
    if not significant:
        return negative, 0, 0
    if len(significant) > MAX_DIGITS:
        # The 801st digit decides alone: 5 and beyond is at least half a unit.
        up = significant[MAX_DIGITS] >= "5"
        exponent += len(significant) - MAX_DIGITS
        return negative, int(significant[:MAX_DIGITS]) + up, exponent
    return negative, int(significant), exponent


def _value(negative, n, e):
    v = Fraction(n * 10 ** e) if e >= 0 else Fraction(n, 10 ** -e)
    return -v if negative else v


def typed_value(text):
    """The exact value of a typed number, long ones rounded as parse() says.
    Meant for exponents of ordinary size; nearest() copes with any."""
    negative, n, e = parse(text)
    if n and abs(e) > 100000:
        raise ValueError("exponent too large to build exactly; use nearest()")
    return _value(negative, n, e)


def nearest(text):
    """The coefficient a typed number gives: +-inf (a float) where its
    nearest double is infinite, Fraction(0) where that is zero, else its
    exact value as a Fraction."""
    negative, n, e = parse(text)
    if n == 0:
        return Fraction(0)
    top = e + len(str(n))                # 10^(top-1) <= |value| < 10^top
    if top - 1 >= 309:                   # 1e309 is past 2^1024 - 2^970
        return -math.inf if negative else math.inf
    if top <= -324:                      # 1e-324 is below 2^-1075
        return Fraction(0)
    v = _value(negative, n, e)
    y = to_float(v)
    if math.isinf(y):
        return y
    if y == 0:
        return Fraction(0)
    return v


def typed_negative(text):
    return text.lstrip()[:1] == "-"


def typed_model(ta, tb, tc):
    """The expected answer for three typed coefficients. One infinite among
    them leaves no exact equation: then the double solver's steps, in plain
    IEEE arithmetic, on the nearest doubles (a zero with the typed sign)."""
    texts = (ta, tb, tc)
    values = [nearest(t) for t in texts]
    if any(isinstance(v, float) for v in values):
        doubles = []
        for t, v in zip(texts, values):
            if isinstance(v, float):
                doubles.append(v)
            elif v == 0:
                doubles.append(-0.0 if typed_negative(t) else 0.0)
            else:
                doubles.append(to_float(v))
        return plain(*doubles)
    return exact_roots(*values)


def double_model(a, b, c):
    """The expected answer of solve_quadratic_exact for three doubles."""
    if not all(math.isfinite(x) for x in (a, b, c)):
        return plain(a, b, c)
    return exact_roots(Fraction(a), Fraction(b), Fraction(c))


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


def show(answer):
    return " ".join([str(answer[0])] + [repr(x) for x in answer[1:]])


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


def _cell(y):
    """The open interval of reals whose nearest double is y (y a nonzero
    finite double or an infinity), as (low, high), None for unbounded; a
    zero's cell is handled by the caller."""
    if math.isinf(y):
        return (OVERFLOW, None) if y > 0 else (None, -OVERFLOW)
    up, down = math.nextafter(y, math.inf), math.nextafter(y, -math.inf)
    hi = OVERFLOW if math.isinf(up) else (Fraction(y) + Fraction(up)) / 2
    lo = -OVERFLOW if math.isinf(down) else (Fraction(y) + Fraction(down)) / 2
    return lo, hi


def _brute_irrational(A, B, D, branch):
    prec = 60
    while prec <= 40000:
        with decimal.localcontext() as ctx:
            ctx.prec = prec
            ctx.Emax, ctx.Emin = 10 ** 6, -10 ** 6
            dA = decimal.Decimal(A.numerator) / decimal.Decimal(A.denominator)
            dB = decimal.Decimal(B.numerator) / decimal.Decimal(B.denominator)
            dD = decimal.Decimal(D.numerator) / decimal.Decimal(D.denominator)
            s = dD.sqrt()
            approx = (-dB + branch * s) / (2 * dA)
            y = float(approx)            # float(str): a correctly rounded decimal conversion
        # Five operations, each within half a unit of prec digits; 10^(2-prec)
        # times the largest magnitude met bounds them all with room to spare.
        err = Fraction(10) ** (2 - prec) * (abs(B) + Fraction(s)) / abs(2 * A)
        r_lo, r_hi = Fraction(approx) - err, Fraction(approx) + err
        if y == 0:
            if r_lo > 0 and r_hi < HALF_TINY:
                return 0.0
            if r_hi < 0 and r_lo > -HALF_TINY:
                return -0.0
        else:
            lo, hi = _cell(y)
            if (lo is None or lo < r_lo) and (hi is None or r_hi < hi):
                return y
        prec *= 2
    raise RuntimeError("brute force did not settle")


def brute_roots(A, B, C):
    """exact_roots() by the second method, for the self checks."""
    A, B, C = Fraction(A), Fraction(B), Fraction(C)
    if A == 0:
        return (0,) if B == 0 else (1, _round_rational(-C / B))
    D = B * B - 4 * A * C
    if D < 0:
        return (0,)
    if D == 0:
        return (1, _round_rational(-B / (2 * A)))
    with decimal.localcontext() as ctx:
        ctx.prec = 3 * (D.numerator.bit_length() + D.denominator.bit_length()) + 50
        ctx.traps[decimal.Inexact] = True
        try:                             # exact to the last digit, or raises
            s = (Fraction(decimal.Decimal(D.numerator).sqrt())
                 / Fraction(decimal.Decimal(D.denominator).sqrt()))
        except decimal.Inexact:
            s = None
    if s is not None:
        return (2, _round_rational((-B + s) / (2 * A)), _round_rational((-B - s) / (2 * A)))
    return (2, _brute_irrational(A, B, D, 1), _brute_irrational(A, B, D, -1))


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
    expect("huge", nearest("1e999999999999"), math.inf)
    expect("-huge", nearest("-1e999999999999"), -math.inf)
    expect("tiny", nearest("1e-999999999999"), Fraction(0))
    expect("zero, huge exponent", nearest("-0e999999999999"), Fraction(0))
    expect("long past the range", nearest("1" + "0" * 2000), math.inf)
    expect("half the smallest", nearest(exact_decimal(two ** -1075)), Fraction(0))
    expect("1.5 smallest", nearest(exact_decimal(3 * two ** -1075)), 3 * two ** -1075)
    expect("overflow tie typed", nearest(exact_decimal(OVERFLOW)), math.inf)
    expect("below it typed", nearest(exact_decimal(OVERFLOW - 1)), OVERFLOW - 1)
    expect("DBL_MAX typed", nearest("1.7976931348623158e308"),
           Fraction(17976931348623158) * 10 ** 292)
    expect("1.7976931348623159e308", nearest("1.7976931348623159e308"), math.inf)
    expect("2.4e-324", nearest("2.4e-324"), Fraction(0))
    expect("2.5e-324", nearest("-2.5e-324"), Fraction(-25, 10 ** 325))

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


if __name__ == "__main__":
    found = self_check()
    for p in found:
        print(p)
    print("exact_model: " + (f"{len(found)} problems" if found else "self check passed"))
    sys.exit(1 if found else 0)


def check_driver(command, inputs, expected, problems):
    """Runs command on one equation a line (inputs: their texts), compares
    each answer with expected(i), and prints the closing tally. Returns the
    exit status: 1 when the model failed its own check (problems), a line is
    missing, or an answer is off."""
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
        answer = parse_answer(line)
        if answer is None or not same_answer(answer, want):
            failures += 1
            if failures <= 10:
                print(f"{text}: got {line}, want {show(want)}")
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0
