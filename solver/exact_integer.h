#ifndef KVADRATNA_SOLVER_EXACT_INTEGER_H
#define KVADRATNA_SOLVER_EXACT_INTEGER_H

// Integers of bounded size for the exact solver, on the stack: no heap, no
// exceptions. Internal to kvadratna; exact.cpp derives the capacity from
// the input it accepts, beside the thresholds that bound it.
//
// The routines take any natural type N whose limbs d[0..size) are used,
// given limbs_of(x), a pointer to them, and, where grows<N>, room(x, n),
// after which limbs [0, n) may be written, the first x.size of them kept.
// The solver's natural has a fixed capacity that nothing it forms can
// exceed, and does not grow: for it the calls are not compiled at all,
// since even an empty one moves the compiler's inlining and registers on
// the solver's hot paths. A longer type (the page's worked solution) grows,
// and shares every routine.

#include <cstdint>
#include <cstring>

namespace kvadratna {
namespace exact {
namespace integers {

// 32-bit limbs, whose products fit in 64 bits on every target, 32-bit ones
// included: the same bits everywhere.
using limb = std::uint32_t;
constexpr int limb_bits = 32;

// See exact.cpp, above its thresholds, for why no integer formed exceeds it.
constexpr int capacity = 360;

struct natural {
    int size;  // limbs in use; d[size - 1] != 0, and zero has none
    limb d[capacity];
};

inline limb* limbs_of(natural& x) { return x.d; }
inline const limb* limbs_of(const natural& x) { return x.d; }

template <typename N>
inline constexpr bool grows = true;
template <>
inline constexpr bool grows<natural> = false;

template <typename N>
struct signed_natural {
    int sign;  // -1, 0 or +1; 0 exactly when n is zero
    N n;
};

using integer = signed_natural<natural>;

template <typename N>
inline void set_zero(N& x)
{
    x.size = 0;
}

template <typename N>
inline void set_zero(signed_natural<N>& x)
{
    x.sign = 0;
    x.n.size = 0;
}

template <typename N>
inline void trim(N& x)
{
    while (x.size > 0 && x.d[x.size - 1] == 0)
        --x.size;
}

// Copies the limbs in use only: a whole natural is most of a kilobyte.
template <typename N>
inline void copy(const N& x, N& r)
{
    if (&r == &x)
        return;
    if constexpr (grows<N>)
        room(r, x.size);
    std::memcpy(limbs_of(r), limbs_of(x), sizeof(limb) * static_cast<unsigned>(x.size));
    r.size = x.size;
}

template <typename N>
inline void copy(const signed_natural<N>& x, signed_natural<N>& r)
{
    r.sign = x.sign;
    copy(x.n, r.n);
}

template <typename N>
inline void set_u64(N& x, std::uint64_t v)
{
    if constexpr (grows<N>)
        room(x, 2);
    x.d[0] = static_cast<limb>(v);
    x.d[1] = static_cast<limb>(v >> limb_bits);
    x.size = 2;
    trim(x);
}

template <typename N>
inline int compare(const N& x, const N& y)
{
    if (x.size != y.size)
        return x.size < y.size ? -1 : 1;
    for (int i = x.size; i-- > 0;)
        if (x.d[i] != y.d[i])
            return x.d[i] < y.d[i] ? -1 : 1;
    return 0;
}

// x = x * m + add.
template <typename N>
inline void mul_small(N& x, limb m, limb add)
{
    if constexpr (grows<N>)
        room(x, x.size + 1);
    std::uint64_t carry = add;
    for (int i = 0; i < x.size; ++i) {
        const std::uint64_t t = std::uint64_t{x.d[i]} * m + carry;
        x.d[i] = static_cast<limb>(t);
        carry = t >> limb_bits;
    }
    if (carry)
        x.d[x.size++] = static_cast<limb>(carry);
    trim(x);
}

// r = x * y; r is neither x nor y.
template <typename N>
inline void mul(const N& x, const N& y, N& r)
{
    if (x.size == 0 || y.size == 0) {
        set_zero(r);
        return;
    }
    if constexpr (grows<N>)
        room(r, x.size + y.size);
    r.size = x.size + y.size;
    std::memset(limbs_of(r), 0, sizeof(limb) * static_cast<unsigned>(r.size));
    for (int i = 0; i < x.size; ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t xi = x.d[i];
        for (int j = 0; j < y.size; ++j) {
            const std::uint64_t t = xi * y.d[j] + r.d[i + j] + carry;
            r.d[i + j] = static_cast<limb>(t);
            carry = t >> limb_bits;
        }
        r.d[i + y.size] = static_cast<limb>(carry);
    }
    trim(r);
}

// x = x * 10^k.
template <typename N>
inline void mul_pow10(N& x, long long k)
{
    if (x.size == 0)
        return;
    for (; k >= 9; k -= 9)
        mul_small(x, 1000000000u, 0);
    static const limb small[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (k > 0)
        mul_small(x, small[k], 0);
}

// r = x * 2^bits; r may be x.
template <typename N>
inline void shift_left(const N& x, long long bits, N& r)
{
    if (x.size == 0) {
        set_zero(r);
        return;
    }
    const int limbs = static_cast<int>(bits / limb_bits), b = static_cast<int>(bits % limb_bits);
    const int size = x.size + limbs + 1;
    if constexpr (grows<N>)
        room(r, size);
    r.d[size - 1] = 0;
    for (int i = x.size; i-- > 0;) {
        const std::uint64_t v = std::uint64_t{x.d[i]} << b;
        r.d[i + limbs + 1] |= static_cast<limb>(v >> limb_bits);
        r.d[i + limbs] = static_cast<limb>(v);
    }
    for (int i = 0; i < limbs; ++i)
        r.d[i] = 0;
    r.size = size;
    trim(r);
}

// r = x + y; r may be x or y.
template <typename N>
inline void add(const N& x, const N& y, N& r)
{
    const N& big = x.size >= y.size ? x : y;
    const N& small = x.size >= y.size ? y : x;
    const int n = big.size, m = small.size;
    if constexpr (grows<N>)
        room(r, n + 1);
    std::uint64_t carry = 0;
    int i = 0;
    for (; i < m; ++i) {
        const std::uint64_t t = std::uint64_t{big.d[i]} + small.d[i] + carry;
        r.d[i] = static_cast<limb>(t);
        carry = t >> limb_bits;
    }
    for (; i < n; ++i) {
        const std::uint64_t t = std::uint64_t{big.d[i]} + carry;
        r.d[i] = static_cast<limb>(t);
        carry = t >> limb_bits;
    }
    r.size = n;
    if (carry)
        r.d[r.size++] = 1;
}

// r = x - y, for x >= y; r may be x or y.
template <typename N>
inline void subtract(const N& x, const N& y, N& r)
{
    if constexpr (grows<N>)
        room(r, x.size);
    std::uint64_t borrow = 0;
    int i = 0;
    for (; i < y.size; ++i) {
        const std::uint64_t t = std::uint64_t{x.d[i]} - y.d[i] - borrow;
        r.d[i] = static_cast<limb>(t);
        borrow = t >> 63;
    }
    for (; i < x.size; ++i) {
        const std::uint64_t t = std::uint64_t{x.d[i]} - borrow;
        r.d[i] = static_cast<limb>(t);
        borrow = t >> 63;
    }
    r.size = x.size;
    trim(r);
}

// r = x + y on signed integers; r may be x or y.
template <typename N>
inline void add(const signed_natural<N>& x, const signed_natural<N>& y, signed_natural<N>& r)
{
    if (y.sign == 0) {
        copy(x, r);
        return;
    }
    if (x.sign == 0) {
        copy(y, r);
        return;
    }
    if (x.sign == y.sign) {
        r.sign = x.sign;
        add(x.n, y.n, r.n);
        return;
    }
    const int c = compare(x.n, y.n);
    if (c == 0) {
        set_zero(r);
    } else if (c > 0) {
        r.sign = x.sign;
        subtract(x.n, y.n, r.n);
    } else {
        r.sign = y.sign;
        subtract(y.n, x.n, r.n);
    }
}

// r = x * y; r is neither x nor y.
template <typename N>
inline void mul(const signed_natural<N>& x, const signed_natural<N>& y, signed_natural<N>& r)
{
    r.sign = x.sign * y.sign;
    mul(x.n, y.n, r.n);
}

// r = x * v, in one pass: x times v's low half, plus x times its high half
// one limb up, each carried on its own; r may be x.
template <typename N>
inline void mul_u64(const N& x, std::uint64_t v, N& r)
{
    const std::uint64_t lo = v & 0xffffffffu, hi = v >> limb_bits;
    const int n = x.size;
    if (n == 0 || v == 0) {
        set_zero(r);
        return;
    }
    if constexpr (grows<N>)
        room(r, n + 2);
    std::uint64_t c_lo = 0, c_hi = 0, c_sum = 0;
    std::uint64_t up = 0;  // limb i of x * hi * 2^32
    for (int i = 0; i < n; ++i) {
        const std::uint64_t xi = x.d[i];
        const std::uint64_t t_lo = xi * lo + c_lo;  // below 2^64: (2^32 - 1)^2 + 2^32 - 1
        const std::uint64_t t_hi = xi * hi + c_hi;
        const std::uint64_t t = (t_lo & 0xffffffffu) + up + c_sum;
        r.d[i] = static_cast<limb>(t);
        c_lo = t_lo >> limb_bits;
        c_hi = t_hi >> limb_bits;
        c_sum = t >> limb_bits;
        up = t_hi & 0xffffffffu;
    }
    const std::uint64_t t = c_lo + up + c_sum;
    r.d[n] = static_cast<limb>(t);
    r.d[n + 1] = static_cast<limb>((t >> limb_bits) + c_hi);
    r.size = n + 2;
    trim(r);
}

// r = x * v for a signed 64-bit v; r may be x.
template <typename N>
inline void mul(const signed_natural<N>& x, std::int64_t v, signed_natural<N>& r)
{
    r.sign = v == 0 ? 0 : x.sign * (v < 0 ? -1 : 1);
    mul_u64(x.n, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v), r.n);
}

template <typename N>
inline int bit_length(const N& x)
{
    if (x.size == 0)
        return 0;
    int n = (x.size - 1) * limb_bits;
    for (limb top = x.d[x.size - 1]; top; top >>= 1)
        ++n;
    return n;
}

// Bits [from, from + 64) of x, as an integer.
template <typename N>
inline std::uint64_t bits_at(const N& x, int from)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 64; i += limb_bits) {
        const int pos = from + i, l = pos / limb_bits, b = pos % limb_bits;
        const std::uint64_t lo = l < x.size ? x.d[l] : 0;
        const std::uint64_t hi = l + 1 < x.size ? x.d[l + 1] : 0;
        v |= (((hi << limb_bits) | lo) >> b & 0xffffffffu) << i;
    }
    return v;
}

}  // namespace integers
}  // namespace exact
}  // namespace kvadratna

#endif
