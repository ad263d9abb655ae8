#ifndef KVADRATNA_WEB_LONG_INTEGER_H
#define KVADRATNA_WEB_LONG_INTEGER_H

// Integers of any length for the page's worked solution, on the heap: the
// equation multiplied through to integers may hold 10,000 digits a
// coefficient, and its discriminant twice that. The limb routines are the
// exact solver's own (solver/exact_integer.h), on this storage; what is here
// is only what the solver never needs: division, the gcd, the square root,
// the square factors, and decimal digits.

#include "exact_integer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvadratna {
namespace exact {
namespace integers {

struct long_natural {
    int size = 0;                                // limbs in use; d[size - 1] != 0, and zero has none
    std::vector<limb> d = std::vector<limb>(1);  // never empty, so that limbs_of is never null
};

inline void room(long_natural& x, int n)
{
    if (static_cast<int>(x.d.size()) < n)
        x.d.resize(static_cast<std::size_t>(n));
}
inline limb* limbs_of(long_natural& x) { return x.d.data(); }
inline const limb* limbs_of(const long_natural& x) { return x.d.data(); }

using long_integer = signed_natural<long_natural>;

long_natural natural_of(std::uint64_t v);
long_integer integer_of(std::int64_t v);
long_integer with_sign(const long_natural& n, int sign);  // sign ignored for zero

// The integer that digits[0..count) spell ('0' to '9', most significant
// first), times 10^shift.
long_natural from_digits(const char* digits, int count, long long shift);

// Its decimal digits, most significant first; "0" for zero.
std::string digits_of(const long_natural& x);

// x = x / d, for 0 < d; returns the remainder.
limb divide_small(long_natural& x, limb d);

// x mod d, for 0 < d.
limb remainder_small(const long_natural& x, limb d);

// q = x / y and r = x mod y, for y != 0; q and r are neither x nor y, nor
// each other.
void divide(const long_natural& x, const long_natural& y, long_natural& q, long_natural& r);

// x * 2^-bits, rounded down.
void shift_right(long_natural& x, long long bits);

// The exponent of the largest power of two that divides x != 0.
long long trailing_zero_bits(const long_natural& x);

// The greatest common divisor; gcd(0, 0) is 0.
long_natural gcd(const long_natural& x, const long_natural& y);

// floor(sqrt(x)).
long_natural square_root(const long_natural& x);

// x as a 64-bit integer, where it has at most two limbs.
std::uint64_t low_u64(const long_natural& x);

bool is_one(const long_natural& x);

// n = k^2 * m. Below 10^18 m is square-free; from there on, only the squares
// of the primes below 2^16 are taken out, and of all primes once what is left
// falls below 10^18, and m is a perfect square only where it is 1: complete
// says whether m is known to be square-free.
struct square_split {
    long_natural k, m;
    bool complete;
};
square_split split_square(const long_natural& n);

// Beyond it, split_square takes out only the small primes' squares.
constexpr std::uint64_t complete_below = 1'000'000'000'000'000'000u;
constexpr limb small_prime_bound = 1u << 16;

}  // namespace integers
}  // namespace exact
}  // namespace kvadratna

#endif
