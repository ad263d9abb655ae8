#!/usr/bin/env python3
"""Writes what the page's worked solution must show, for the browser test
(steps_test.js) to hold the page to: for a table of equations, the exact
values of D, the roots, the vertex, the factored form and Vieta's sum and
product, each in the one simplified form the page promises, computed here
from Python's fractions and integer square roots, never from the page's
code.

A root (p + k sqrt(m))/q, times i for a complex one, is written with q > 0
and gcd(p, k, q) = 1, so it is unique once m is: m is the square-free part
of D' = D F^2 (F the least common denominator of a, b and c) where that is
below 10^18, found here by Pollard's rho; beyond it the page takes out only
the squares of the primes below 2^16 (and of all primes once what is left
is below 10^18, or a whole square), and the cases here that go beyond are
built from known primes, so that m is known too.

usage: steps_reference.py OUTPUT
"""
import json
import math
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "oracle"))
import exact_model  # noqa: E402

sys.set_int_max_str_digits(0)

COMPLETE_BELOW = 10**18
SMALL_PRIME_BOUND = 2**16
MAX_EXACT_DIGITS = 10000
FULL_D_DIGITS = 60
SHOWN_D_DIGITS = 20


# Primes and factors, for the reference alone.

def is_prime(n):
    """Miller-Rabin with the first twelve primes as bases: exact below
    3.3 * 10^24, which every number asked here is."""
    if n < 2:
        return False
    small = [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37]
    for p in small:
        if n % p == 0:
            return n == p
    assert n < 3 * 10**24
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for a in small:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def rho(n):
    """A nontrivial factor of the composite n (Brent's variant of Pollard's)."""
    if n % 2 == 0:
        return 2
    rng = random.Random(n)
    while True:
        y, c, m, g, r, q = rng.randrange(1, n), rng.randrange(1, n), 128, 1, 1, 1
        while g == 1:
            x = y
            for _ in range(r):
                y = (y * y + c) % n
            k = 0
            while k < r and g == 1:
                ys = y
                for _ in range(min(m, r - k)):
                    y = (y * y + c) % n
                    q = q * abs(x - y) % n
                g = math.gcd(q, n)
                k += m
            r *= 2
        if g == n:
            g = 1
            while g == 1:
                ys = (ys * ys + c) % n
                g = math.gcd(abs(x - ys), n)
        if g != n:
            return g


def factorize(n, into=None):
    into = {} if into is None else into
    if n == 1:
        return into
    if is_prime(n):
        into[n] = into.get(n, 0) + 1
        return into
    for p in range(2, 1000):
        if n % p == 0:
            factorize(p, into)
            return factorize(n // p, into)
    f = rho(n)
    factorize(f, into)
    return factorize(n // f, into)


def primes_below(n):
    sieve = bytearray([1]) * n
    sieve[0:2] = b"\0\0"
    for p in range(2, math.isqrt(n) + 1):
        if sieve[p]:
            sieve[p * p::p] = bytearray(len(range(p * p, n, p)))
    return [p for p in range(n) if sieve[p]]


SMALL_PRIMES = primes_below(SMALL_PRIME_BOUND)


def square_split(n):
    """(k, m, complete) with n = k^2 m, as the page promises."""
    if n < COMPLETE_BELOW:
        k, m = 1, 1
        for p, e in factorize(n).items():
            k *= p ** (e // 2)
            m *= p ** (e % 2)
        return k, m, True
    k, m = 1, n
    for p in SMALL_PRIMES:
        while m % (p * p) == 0:
            m //= p * p
            k *= p
        if m < COMPLETE_BELOW:
            k2, m2, _ = square_split(m)
            return k * k2, m2, True
    s = math.isqrt(m)
    if s * s == m:
        return k * s, 1, True
    return k, m, False


# Written values, as the page writes decimals beside the exact ones.

def six_digits(num2, den):
    """sqrt(num2) / den rounded to six significant digits, ties to even, as
    (digits, exponent): digits * 10^(exponent - 5)."""
    # 10^6 <= z < 10^7 for z = floor(sqrt(num2 10^2t) / den).
    t = 6 - (len(str(math.isqrt(num2))) - len(str(den)))
    while True:
        scaled = num2 * 10 ** (2 * t) if t >= 0 else num2
        d = den if t >= 0 else den * 10 ** -t
        s = math.isqrt(scaled)
        z, rest = divmod(s, d)
        if z >= 10**7:
            t -= 1
        elif z < 10**6:
            t += 1
        else:
            break
    beyond = rest != 0 or s * s != scaled
    digits, last = divmod(z, 10)
    if last > 5 or (last == 5 and (beyond or digits % 2)):
        digits += 1
    exponent = 6 - t
    if digits == 10**6:
        digits, exponent = 10**5, exponent + 1
    return digits, exponent


def written(negative, digits, exponent):
    """A six-digit value as the answer line writes a root: %g of its double
    in the doubles' range, else the same form with every exponent digit."""
    if digits == 0:
        return "0"
    if -307 <= exponent <= 307:
        text = "%g" % float(f"{digits}e{exponent - 5}")
        return "-" + text if negative else text
    mantissa = str(digits)
    mantissa = mantissa[0] + ("." + mantissa[1:].rstrip("0") if mantissa[1:].rstrip("0") else "")
    sign = "-" if exponent < 0 else "+"
    return ("-" if negative else "") + f"{mantissa}e{sign}{abs(exponent):02d}"


def written_rational(x):
    x = Fraction(x)
    if x == 0:
        return "0"
    digits, exponent = six_digits(x.numerator**2, x.denominator)
    return written(x < 0, digits, exponent)


def is_written(text, x):
    """Whether the text is exactly x."""
    mantissa, _, exponent = text.partition("e")
    return Fraction(mantissa) * Fraction(10) ** int(exponent or 0) == x


# The equation as the page solves it.

def typed(text):
    negative, n, e = exact_model.parse(text)
    return -n if negative else n, e


def value(n, e):
    return Fraction(n) * Fraction(10) ** e


def surd(p, k, m, q, imaginary):
    """(p + k sqrt(m) i?)/q in its one reduced form, or a rational."""
    if k == 0 or (m == 1 and not imaginary):
        x = Fraction(p + k, q)
        return {"P": str(x.numerator), "K": "0", "M": "1", "Q": str(x.denominator), "imaginary": False}
    g = math.gcd(math.gcd(p, k), q)
    p, k, q = p // g, k // g, q // g
    if q < 0:
        p, k, q = -p, -k, -q
    return {"P": str(p), "K": str(k), "M": str(m), "Q": str(q), "imaginary": imaginary}


def pair(x):
    x = Fraction(x)
    return [str(x.numerator), str(x.denominator)]


def decimal_digits(x):
    """(digits, exponent) with |x| = digits * 10^exponent, digits without
    trailing zeros, for a finite decimal x != 0."""
    den = x.denominator
    twos = (den & -den).bit_length() - 1
    fives, rest = 0, den >> twos
    while rest % 5 == 0:
        rest, fives = rest // 5, fives + 1
    assert rest == 1
    k = max(twos, fives)
    n = str(abs(x.numerator) * 10**k // den)
    digits = n.rstrip("0")
    return digits, len(n) - len(digits) - k


def d_shown(d):
    """D as the page shows it: in full up to FULL_D_DIGITS significant
    digits, else rounded to SHOWN_D_DIGITS, ties to even."""
    if d == 0:
        return d, False
    digits, exponent = decimal_digits(d)
    if len(digits) <= FULL_D_DIGITS:
        return d, False
    head, rest = int(digits[:SHOWN_D_DIGITS]), digits[SHOWN_D_DIGITS:]
    half = Fraction(int(rest), 10 ** len(rest))
    if half > Fraction(1, 2) or (half == Fraction(1, 2) and head % 2):
        head += 1
    shown = Fraction(head) * Fraction(10) ** (exponent + len(rest))
    return (shown if d > 0 else -shown), True


def expected(fields):
    """What the page must show for three typed numbers."""
    count = exact_model.typed_model(*fields)[0]
    parts = [typed(t) for t in fields]
    rounded = [len(exact_model._split(t)[1]) > exact_model.MAX_DIGITS for t in fields]
    out = {"fields": fields, "count": count, "rounded": rounded}
    (na, ea), (nb, eb), (nc, ec) = parts
    if na == 0 and nb == 0:
        out["kind"] = "identity" if nc == 0 else "contradiction"
        return out
    # A nonzero coefficient of exponent beyond 10^6 either way makes that
    # coefficient scaled, or the factor, longer than a million digits.
    if any(n and abs(e) > 10**6 for n, e in parts):
        out["kind"] = "too_long"
        return out
    a, b, c = (value(n, e) for n, e in parts)
    factor = math.lcm(a.denominator, b.denominator, c.denominator)
    scaled = [int(v * factor) for v in (a, b, c)]
    if any(len(str(abs(s))) > MAX_EXACT_DIGITS for s in scaled + [factor]):
        out["kind"] = "too_long"
        return out
    out["factor"] = str(factor)
    if a == 0:
        out["kind"] = "linear"
        out["roots"] = [surd(-scaled[2], 0, 1, scaled[1], False)]
        return out
    out["kind"] = "quadratic"
    d = b * b - 4 * a * c
    shown, was_rounded = d_shown(d)
    out["D"] = pair(d)
    out["D_shown"] = pair(shown)
    out["D_rounded"] = was_rounded
    out["sign"] = (d > 0) - (d < 0)
    d_scaled = scaled[1] ** 2 - 4 * scaled[0] * scaled[2]
    assert d_scaled == d * factor**2
    k, m, complete = square_split(abs(d_scaled)) if d_scaled else (0, 1, True)
    out["complete"] = complete
    out["M_sure"] = complete or m < COMPLETE_BELOW
    imaginary = d_scaled < 0
    if d_scaled == 0:
        out["roots"] = [surd(-scaled[1], 0, 1, 2 * scaled[0], False)]
    else:
        out["roots"] = [surd(-scaled[1], s * k, m, 2 * scaled[0], imaginary) for s in (1, -1)]
    out["vertex"] = [pair(-b / (2 * a)), pair(-d / (4 * a))]
    out["sum"] = pair(-b / a)
    out["product"] = pair(c / a)
    out["a"] = pair(a)
    if imaginary:
        # Each root's decimal: its real part -b/2a and imaginary part
        # sqrt(-D)/(2|a|), each to six digits.
        real = -b / (2 * a)
        digits, exponent = six_digits(-d_scaled, abs(2 * scaled[0]))
        imag_text = written(False, digits, exponent)
        texts = []
        for sign in (1, -1):
            s = sign if 2 * a > 0 else -sign
            if real == 0:
                texts.append(("-" if s < 0 else "") + imag_text + "i")
            else:
                texts.append(written_rational(real) + (" - " if s < 0 else " + ") + imag_text + "i")
        out["complex_texts"] = texts
        # Exact only where both parts are: a rational imaginary part.
        imag_value = Fraction(math.isqrt(-d_scaled), abs(2 * scaled[0]))
        out["complex_exact"] = (math.isqrt(-d_scaled) ** 2 == -d_scaled and is_written(imag_text, imag_value) and
                                (real == 0 or is_written(written_rational(real), real)))
    return out


def long800(seed):
    """The page test's 800-digit numbers."""
    digits, x = "", seed
    while len(digits) < 800:
        digits += str(x % 10)
        x = x * 48271 % 2147483647
    return digits


def next_prime(n):
    while not is_prime(n):
        n += 1
    return n


def with_radicand(b_half, n):
    """x^2 + 2 b_half x + (b_half^2 - n) = 0: roots -b_half +- sqrt(n), and
    D' = 4n."""
    return ["1", str(2 * b_half), str(b_half * b_half - n)]


def cases():
    q1, q2 = next_prime(10**12), next_prime(2 * 10**12)   # their product passes 10^18
    big = next_prime(65536)                                 # the first prime past the small ones
    r1 = int("7" + long800(3)[:399])                        # 400-digit roots
    r2 = -int("3" + long800(5)[:399])
    rows = [
        # Integers: an irrational pair, a root alone, two rational roots,
        # the common factor out of both, a square factor out of the root,
        # both at once, and a < 0, whose x1 takes the minus.
        ("integers", ["2", "-3", "-1"]),
        ("plus-minus root", ["1", "0", "-2"]),
        ("rational", ["1", "-3", "2"]),
        ("rational, common factor", ["2", "4", "-6"]),
        ("square factor", ["1", "0", "-8"]),
        ("square factor and common factor", ["4", "4", "-7"]),
        ("a below zero", ["-2", "3", "1"]),
        ("a below zero, square factor", ["-3", "6", "5"]),
        ("c zero", ["1", "-5", "0"]),
        # Double roots, rational.
        ("double root", ["1", "2", "1"]),
        ("double root, a fraction", ["9", "-6", "1"]),
        ("double root at zero", ["1", "0", "0"]),
        # D < 0, with and without a real part, with a square factor and a
        # root left.
        ("complex, real part", ["1", "2", "5"]),
        ("complex, no real part", ["3", "0", "12"]),
        ("complex, over two", ["2", "2", "1"]),
        ("complex, a root", ["1", "1", "1"]),
        ("complex, a root, no real part", ["5", "0", "3"]),
        ("complex, a below zero", ["-1", "2", "-5"]),
        # Decimals, and the equation multiplied through.
        ("decimal double root", ["1", "1.4", "0.49"]),
        ("decimal D", ["0.001", "-0.005", "0.006"]),
        ("tiny a", ["2.5e-7", "1", "0"]),
        ("halves", ["0.5", "-1.5", "1"]),
        ("decimals, irrational", ["1.5", "2.25", "0.1"]),
        ("power of ten roots", ["1", "0", "-1e-300"]),
        ("beyond the doubles", ["1e-400", "2", "-4"]),
        ("close roots", ["94906265.625", "-189812534", "94906268.375"]),
        ("double root of decimals", ["1", "-2.000005", "1.00000500000625"]),
        ("decimal complex", ["0.2", "0.3", "0.7"]),
        # D of more than 60 digits, shown rounded; huge integers.
        ("long D", ["3.14159265358979323846", "-2.71828182845904523536", "-1.41421356237309504880"]),
        ("integers of 300 digits", ["1e300", "1e300", "1e300"]),
        ("D rounding up to a new power", ["1", "99999999999999999999999999999999999999.99999999", "-1e-99"]),
        # Linear and degenerate.
        ("linear", ["0", "2", "-4"]),
        ("linear, fraction", ["0", "3", "2"]),
        ("linear, decimals", ["0", "-0.4", "0.06"]),
        ("linear root zero", ["0", "5", "0"]),
        ("identity", ["0", "0", "0"]),
        ("contradiction", ["0", "0", "5"]),
        ("contradiction, huge c", ["0", "0", "1e999999999999999999"]),
        # Exponents: exact up to 10,000 digits a scaled coefficient, then one
        # sentence; at the ends of the range.
        ("10,000 digits", ["1e-9999", "1", "1"]),
        ("10,001 digits", ["1e-10000", "1", "1"]),
        ("5,000 digits", ["1e-5000", "3", "1"]),
        ("ends of the range", ["1e-999999999999999999", "1e999999999999999999", "1"]),
        ("ends of the range, no root", ["1", "1", "1e999999999999999999"]),
        ("linear beyond", ["0", "1e-20000", "1"]),
        # Square factors of D' = 4n at and past 10^18: a prime past 2^16
        # squared stays in the root where what is left is 10^18 or more, and
        # comes out where it is less; squares of small primes always come
        # out; a whole square is found at any size.
        ("below 10^18, a large square", with_radicand(3, big**2 * 17 * 19)),
        ("past 10^18, a large square stays", with_radicand(3, big**2 * q1 * q2)),
        ("past 10^18, small squares out", with_radicand(5, 3**4 * 7**2 * q1 * q2)),
        ("past 10^18, small squares out, the rest complete", with_radicand(1, 4**100 * 17)),
        ("past 10^18, a whole square", with_radicand(2, (big * q1) ** 2)),
        ("past 10^18, complex", ["1", "0", str(9 * q1 * q2)]),
        # 800-digit fields: the page test's, rounded to 800; rational roots
        # of 400 digits.
        ("800 digits", ["3." + long800(7), "-1." + long800(11) + "e5", "2." + long800(13) + "e-3"]),
        ("800-digit rational roots", ["1", str(-(r1 + r2)), str(r1 * r2)]),
        ("800 digits, a below zero", ["-" + long800(17), long800(19), "1." + long800(23)[:700]]),
    ]
    return rows


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    out = []
    for name, fields in cases():
        row = expected(fields)
        row["name"] = name
        out.append(row)
    with open(sys.argv[1], "w", encoding="ascii") as f:
        json.dump(out, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
