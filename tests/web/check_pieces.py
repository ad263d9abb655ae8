#!/usr/bin/env python3
"""Holds the page's exact pieces (web/long_integer.cpp, through pieces.cpp)
to Python's own integers: division, the gcd, the integer square root, the
square factors and the decimal digits, on numbers of one limb to tens of
thousands of digits, built where such code goes wrong: divisors whose top
limbs make the quotient's first guess two too large, remainders of zero,
powers of two, numbers a unit beside a square, and square factors of
primes on either side of the bounds the page states.

usage: check_pieces.py [--count N] [--seed S] -- COMMAND...
COMMAND runs pieces.cpp's program (behind node, for the WebAssembly build).
"""
import argparse
import math
import random
import subprocess
import sys

COMPLETE_BELOW = 10**18
SMALL_PRIME_BOUND = 2**16
LIMB = 2**32
sys.set_int_max_str_digits(0)


def primes_below(n):
    sieve = bytearray([1]) * n
    sieve[0:2] = b"\0\0"
    for p in range(2, math.isqrt(n) + 1):
        if sieve[p]:
            sieve[p * p::p] = bytearray(len(range(p * p, n, p)))
    return [p for p in range(n) if sieve[p]]


SMALL_PRIMES = primes_below(SMALL_PRIME_BOUND)
# Primes just past the small-prime bound and far past it, each checked by
# trial division here.
LARGE_PRIMES = [65537, 65539, 65543, 999983, 1000003, 2147483647, 1000000007, 4294967311]


def is_prime(n):
    if n < 2:
        return False
    return all(n % p for p in range(2, math.isqrt(n) + 1))


assert all(is_prime(p) for p in LARGE_PRIMES)


def split_of(factors):
    """The split the page must give of the product of `factors` (prime:
    exponent): every square of a prime below 2^16 out; then, if what is left
    is below 10^18, every square; else only a perfect square as a whole."""
    k, m = 1, 1
    rest = {}
    for p, e in factors.items():
        if p < SMALL_PRIME_BOUND:
            k *= p ** (e // 2)
            m *= p ** (e % 2)
        else:
            rest[p] = e
    left = m * math.prod(p**e for p, e in rest.items())
    if left < COMPLETE_BELOW or (m == 1 and all(e % 2 == 0 for e in rest.values())):
        for p, e in rest.items():
            k *= p ** (e // 2)
            m *= p ** (e % 2)
        return k, m, True
    return k, left, False


def random_factors(rng):
    factors = {}
    for _ in range(rng.randint(0, 8)):
        p = rng.choice(SMALL_PRIMES[:40] if rng.random() < 0.6 else SMALL_PRIMES)
        factors[p] = factors.get(p, 0) + rng.randint(1, 5)
    for _ in range(rng.randint(0, 3)):
        p = rng.choice(LARGE_PRIMES)
        factors[p] = factors.get(p, 0) + rng.randint(1, 3)
    if rng.random() < 0.3:  # a large power of two or five, as scaled decimals carry
        p = rng.choice([2, 5])
        factors[p] = factors.get(p, 0) + rng.randint(50, 3000)
    return factors or {2: 1}


def number(rng, bits):
    """A number of about `bits` bits, of a shape that tests carries."""
    shape = rng.random()
    if shape < 0.15:
        return (1 << bits) - 1
    if shape < 0.25:
        return 1 << bits
    if shape < 0.35:  # top limb all ones, then zeros
        limbs = max(1, bits // 32)
        return (LIMB - 1) << (32 * (limbs - 1))
    return rng.getrandbits(bits) | 1 << (bits - 1)


def cases(rng, count):
    rows = []
    for _ in range(count):
        kind = rng.random()
        bits = rng.choice([1, 31, 32, 33, 63, 64, 65, 96, 200, 1000, 5000])
        if kind < 0.3:
            y = number(rng, rng.choice([1, 32, 33, 64, 65, 128, 160, bits]))
            q = number(rng, rng.choice([1, 32, 64, 100, 3000]))
            r = rng.randrange(y) if rng.random() < 0.8 else 0
            x = q * y + r if rng.random() < 0.9 else rng.randrange(y)
            rows.append(("divide", x, y, f"{x // y} {x % y}"))
        elif kind < 0.5:
            g = number(rng, rng.choice([1, 5, 40, 300]))
            x = g * number(rng, bits)
            y = g * number(rng, rng.choice([1, 40, bits, 3 * bits]))
            if rng.random() < 0.1:
                x = 0
            rows.append(("gcd", x, y, str(math.gcd(x, y))))
        elif kind < 0.7:
            s = number(rng, bits)
            x = s * s + rng.choice([0, 0, 1, -1, 2 * s, 2 * s + 1, rng.randrange(2 * s + 1)])
            x = max(x, 0)
            rows.append(("root", x, None, str(math.isqrt(x))))
        elif kind < 0.95:
            factors = random_factors(rng)
            n = math.prod(p**e for p, e in factors.items())
            k, m, complete = split_of(factors)
            rows.append(("split", n, None, f"{k} {m} {int(complete)}"))
        else:
            x = number(rng, bits)
            rows.append(("digits", x, None, str(x)))
    # Seams: the two bounds themselves, and squares of primes beside them.
    for n, factors in [(COMPLETE_BELOW - 1, None), (COMPLETE_BELOW, {2: 18, 5: 18}), (COMPLETE_BELOW + 1, None)]:
        if factors:
            k, m, complete = split_of(factors)
            rows.append(("split", n, None, f"{k} {m} {int(complete)}"))
    for p in [65521, 65537]:  # the largest prime below 2^16, and the first above
        for other in [{}, {1000003: 1, 2147483647: 1}]:
            factors = {p: 2, 3: 1, **other}
            n = math.prod(q**e for q, e in factors.items())
            k, m, complete = split_of(factors)
            rows.append(("split", n, None, f"{k} {m} {int(complete)}"))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20261218)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    rows = cases(random.Random(args.seed), args.count)
    text = "".join(f"{op} {x}" + (f" {y}" if y is not None else "") + "\n" for op, x, y, _ in rows)
    run = subprocess.run(args.command, input=text, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        print(f"the program ended with status {run.returncode}: {run.stderr[:500]}")
        return 1
    got = run.stdout.split("\n")
    wrong = 0
    for i, (op, x, y, want) in enumerate(rows):
        answer = got[i] if i < len(got) else "(nothing)"
        if answer != want:
            wrong += 1
            if wrong <= 10:
                print(f"{op} {x} {y if y is not None else ''}: want {want[:200]}, got {answer[:200]}")
    print(f"{len(rows) - wrong} of {len(rows)} right")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
