#ifndef KVADRATNA_SOLVER_FLOAT_PAIR_H
#define KVADRATNA_SOLVER_FLOAT_PAIR_H

// The arithmetic blocks of the exact solver's fast path: two lanes of
// binary64, fused multiply-add where the hardware has it, the exact
// transformations (Veltkamp's split, Knuth's TwoSum, Dekker's product) and
// exact scaling by powers of two. All inline, so that the functions compiled
// for FMA take them in with their own arithmetic. Internal to kvadratna.

#include "binary64.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

// Fused multiply-add, where the hardware has it: wherever the build targets
// only CPUs that have it (aarch64, s390x, -march=native), and on x86-64,
// where each call asks the CPU. That answer is the compiler runtime's, read
// from CPUID once before main (__builtin_cpu_supports), so this code keeps
// no state of its own: no function pointer to initialize, race over or
// resolve at load time, which Windows could not do anyway. A correctly
// rounded result is unique, so both paths give the same bits, each bound
// proven for its own arithmetic. Elsewhere (32-bit x86, other compilers)
// there is no fused path.
#if defined(__GNUC__) && (defined(__FP_FAST_FMA) || defined(__FMA__) || defined(__aarch64__) || defined(__s390x__))
#define KVADRATNA_FUSED 1
#define KVADRATNA_FUSED_TARGET
#elif defined(__GNUC__) && defined(__x86_64__)
#define KVADRATNA_FUSED 2
#define KVADRATNA_FUSED_TARGET __attribute__((target("fma")))
#else
#define KVADRATNA_FUSED 0
#endif

// The fused path is compiled for FMA only inside the functions that carry
// KVADRATNA_FUSED_TARGET, so everything they share with the plain path is
// inlined into them, at every optimization level.
#if defined(_MSC_VER)
#define KVADRATNA_INLINE __forceinline
#else
#define KVADRATNA_INLINE inline __attribute__((always_inline))
#endif

namespace kvadratna {
namespace fp {

// Two doubles that take the same steps, one per lane: both roots, or two
// products. Each lane is plain binary64 arithmetic, so GCC and Clang's vector
// types round exactly as the portable pair does.
#if defined(__GNUC__)
typedef double lanes __attribute__((vector_size(16)));
typedef std::uint64_t lane_bits __attribute__((vector_size(16)));
typedef std::int64_t lane_mask __attribute__((vector_size(16)));

KVADRATNA_INLINE lanes both(double x, double y) { return lanes{x, y}; }
KVADRATNA_INLINE double lane(lanes v, int i) { return v[i]; }
KVADRATNA_INLINE lanes with_bits(lanes v, std::uint64_t add, std::uint64_t keep)
{
    return (lanes)(((lane_bits)v + add) & keep);
}
KVADRATNA_INLINE bool both_equal(lanes x, lanes y)
{
    const lane_mask eq = x == y;
    return (eq[0] & eq[1]) != 0;
}
// v as it is where s < 0, its lanes swapped otherwise: a mask, not a branch.
KVADRATNA_INLINE lanes swapped_unless_negative(lanes v, double s)
{
    const lane_bits keep = (lane_bits)(both(s, s) < both(0.0, 0.0));
    return (lanes)(((lane_bits)v & keep) | ((lane_bits)lanes{v[1], v[0]} & ~keep));
}
#else
struct lanes {
    double v[2];
};

inline lanes both(double x, double y) { return {{x, y}}; }
inline double lane(lanes v, int i) { return v.v[i]; }
inline lanes operator+(lanes x, lanes y) { return {{x.v[0] + y.v[0], x.v[1] + y.v[1]}}; }
inline lanes operator-(lanes x, lanes y) { return {{x.v[0] - y.v[0], x.v[1] - y.v[1]}}; }
inline lanes operator-(lanes x) { return {{-x.v[0], -x.v[1]}}; }
inline lanes operator*(lanes x, lanes y) { return {{x.v[0] * y.v[0], x.v[1] * y.v[1]}}; }
inline lanes operator*(double x, lanes y) { return {{x * y.v[0], x * y.v[1]}}; }
inline lanes with_bits(lanes v, std::uint64_t add, std::uint64_t keep)
{
    return {{from_bits((to_bits(v.v[0]) + add) & keep), from_bits((to_bits(v.v[1]) + add) & keep)}};
}
inline bool both_equal(lanes x, lanes y) { return x.v[0] == y.v[0] && x.v[1] == y.v[1]; }
inline lanes swapped_unless_negative(lanes v, double s) { return s < 0.0 ? v : lanes{{v.v[1], v.v[0]}}; }
#endif

// x*y + z rounded once. The builtin, not std::fma: GCC turns std::fma into a
// call to the C library when it does not optimize, and that may be software.
// Without hardware FMA it is declared only, so no path can call it.
#if KVADRATNA_FUSED
KVADRATNA_INLINE double mul_add(double x, double y, double z) { return __builtin_fma(x, y, z); }
KVADRATNA_INLINE lanes mul_add(lanes x, lanes y, lanes z)
{
    return both(mul_add(lane(x, 0), lane(y, 0), lane(z, 0)), mul_add(lane(x, 1), lane(y, 1), lane(z, 1)));
}
#else
template <class T>
T mul_add(T x, T y, T z);
#endif

// The arithmetic a path is written in: binary64 operations alone, or with
// fused multiply-add as well.
enum class arith { plain, fused };

// The high half of a split: x rounded to 26 significant bits, by adding half
// of the 27 bits dropped. The low half x - hi is exact and has at most 26
// bits with its sign (|lo| <= 2^26 ulp(x)), so halves multiply exactly: the
// split Veltkamp's method gives, with no multiplication that could overflow.
template <class P>
KVADRATNA_INLINE P high_half(P x)
{
    return with_bits(x, std::uint64_t{1} << 26, ~((std::uint64_t{1} << 27) - 1));
}

// x truncated to 26 significant bits, below |x| by less than 2^-25 |x|.
template <class P>
KVADRATNA_INLINE P truncated(P x)
{
    return with_bits(x, 0, ~((std::uint64_t{1} << 27) - 1));
}

KVADRATNA_INLINE lanes magnitude(lanes x) { return with_bits(x, 0, ~(std::uint64_t{1} << 63)); }

// Half the distance from |y| down to the next double: the smaller half-width
// of |y|'s rounding interval (the one above a power of two is twice as wide).
KVADRATNA_INLINE lanes half_gap_below(lanes y)
{
    const lanes m = magnitude(y);
    return 0.5 * (m - with_bits(m, ~std::uint64_t{0}, ~std::uint64_t{0}));
}

// x*y + z: rounded once on the fused path, twice on the plain one, so that
// both share one formula; a bound that allows for the plain path's two
// roundings holds for the fused path's one.
template <arith A, class T>
KVADRATNA_INLINE T madd(T x, T y, T z)
{
    if constexpr (A == arith::fused)
        return mul_add(x, y, z);
    else
        return x * y + z;
}

template <class T>
struct pair_of {
    T hi, lo;
};
using pair = pair_of<double>;

// x + y = hi + lo exactly, hi = fl(x + y), in either order (Knuth's TwoSum).
template <class T>
KVADRATNA_INLINE pair_of<T> two_sum(T x, T y)
{
    const T s = x + y;
    const T yv = s - x;
    const T xv = s - yv;
    return {s, (x - xv) + (y - yv)};
}

// The operations a formula written for one equation and for many alike
// takes on a double.
KVADRATNA_INLINE double copysign_of(double x, double y) { return std::copysign(x, y); }
KVADRATNA_INLINE double fabs_of(double x) { return std::fabs(x); }
KVADRATNA_INLINE double sqrt_of(double x) { return std::sqrt(x); }

// A constant of the formula's number type.
template <class T>
struct constants {
    static KVADRATNA_INLINE T of(double x) { return x; }
};
template <class T>
KVADRATNA_INLINE T constant(double x)
{
    return constants<T>::of(x);
}

// One equation's two roots side by side: lanes.
template <class T>
struct lanes_for {
    using type = lanes;
};
template <class T>
using lanes_of = typename lanes_for<T>::type;

// x y = hi + lo exactly (Dekker's product from the halves), where x y and its
// lowest bit are normal.
template <class T>
inline pair_of<T> two_product(T x, T y)
{
    const T p = x * y;
    const lanes_of<T> h = high_half(both(x, y));
    const T xh = lane(h, 0), xl = x - xh, yh = lane(h, 1), yl = y - yh;
    return {p, (((xh * yh - p) + xh * yl) + xl * yh) + xl * yl};
}

#if defined(__GNUC__)
// W equations side by side, one an element: the batch's numbers, in GCC and
// Clang's vector types. Each is wrapped in a struct, so that it passes
// between the inline functions here by value with no change of ABI where
// they are compiled for a narrower CPU than the kernels that take them in.
// Square roots and multiply-adds are written an element at a time, which
// both compilers make one instruction of for the kernel's CPU.
template <int W>
struct vec {
    typedef double raw __attribute__((vector_size(8 * W)));
    raw v;
};

// W 64-bit integers, unsigned so that they wrap: a double's bits, or a mask,
// all ones in the elements where a comparison holds and zeros elsewhere.
template <int W>
struct ivec {
    typedef std::uint64_t raw __attribute__((vector_size(8 * W)));
    raw v;
};
template <int W>
using vmask = ivec<W>;

// x in every element of V, a vec or an ivec of two, four or eight: written
// out, so that a constant x is a constant the instructions read from
// memory, not one built anew in a register at each use. The struct is what
// comes back, never the bare vector, whose return would change the ABI
// where the caller is compiled for a narrower CPU.
template <class V, class X>
KVADRATNA_INLINE V broadcast(X x)
{
    typedef typename V::raw R;
    static_assert(sizeof(R) == 2 * sizeof(X) || sizeof(R) == 4 * sizeof(X) || sizeof(R) == 8 * sizeof(X),
                  "two, four or eight elements");
    if constexpr (sizeof(R) == 2 * sizeof(X))
        return {R{x, x}};
    else if constexpr (sizeof(R) == 4 * sizeof(X))
        return {R{x, x, x, x}};
    else
        return {R{x, x, x, x, x, x, x, x}};
}

template <int W>
KVADRATNA_INLINE vec<W> splat(double x)
{
    return broadcast<vec<W>>(x);
}

template <int W>
KVADRATNA_INLINE ivec<W> splat_bits(std::uint64_t u)
{
    return broadcast<ivec<W>>(u);
}

template <int W>
KVADRATNA_INLINE ivec<W> bits_of(vec<W> x)
{
    return {(typename ivec<W>::raw)x.v};
}

template <int W>
KVADRATNA_INLINE vec<W> from_bits_of(ivec<W> u)
{
    return {(typename vec<W>::raw)u.v};
}

template <int W>
KVADRATNA_INLINE ivec<W> operator+(ivec<W> x, ivec<W> y) { return {x.v + y.v}; }
template <int W>
KVADRATNA_INLINE ivec<W> operator-(ivec<W> x, ivec<W> y) { return {x.v - y.v}; }
template <int W>
KVADRATNA_INLINE ivec<W> operator&(ivec<W> x, ivec<W> y) { return {x.v & y.v}; }
template <int W>
KVADRATNA_INLINE ivec<W> operator|(ivec<W> x, ivec<W> y) { return {x.v | y.v}; }
template <int W>
KVADRATNA_INLINE ivec<W> operator~(ivec<W> x) { return {~x.v}; }

// x < y for each element, as unsigned numbers; x >= n, as signed ones.
template <int W>
KVADRATNA_INLINE vmask<W> below(ivec<W> x, ivec<W> y)
{
    return {(typename ivec<W>::raw)(x.v < y.v)};
}

template <int W>
KVADRATNA_INLINE vmask<W> at_least(ivec<W> x, ivec<W> y)
{
    typedef std::int64_t signed_raw __attribute__((vector_size(8 * W)));
    return {(typename ivec<W>::raw)((signed_raw)x.v >= (signed_raw)y.v)};
}

template <int W>
KVADRATNA_INLINE vmask<W> at_least(ivec<W> x, std::int64_t n)
{
    return at_least(x, splat_bits<W>(static_cast<std::uint64_t>(n)));
}

// x where m holds, y elsewhere.
template <int W>
KVADRATNA_INLINE ivec<W> select(vmask<W> m, ivec<W> x, ivec<W> y)
{
    return {m.v ? x.v : y.v};
}

template <int W>
KVADRATNA_INLINE ivec<W> signed_max(ivec<W> x, ivec<W> y)
{
    return select(at_least(x, y), x, y);
}

template <int W>
KVADRATNA_INLINE ivec<W> signed_min(ivec<W> x, ivec<W> y)
{
    return select(at_least(x, y), y, x);
}

template <int W>
KVADRATNA_INLINE vec<W> operator+(vec<W> x, vec<W> y) { return {x.v + y.v}; }
template <int W>
KVADRATNA_INLINE vec<W> operator-(vec<W> x, vec<W> y) { return {x.v - y.v}; }
template <int W>
KVADRATNA_INLINE vec<W> operator*(vec<W> x, vec<W> y) { return {x.v * y.v}; }
template <int W>
KVADRATNA_INLINE vec<W> operator/(vec<W> x, vec<W> y) { return {x.v / y.v}; }
template <int W>
KVADRATNA_INLINE vec<W> operator-(vec<W> x) { return {-x.v}; }
template <int W>
KVADRATNA_INLINE vec<W> operator+(vec<W> x, double y) { return x + splat<W>(y); }
template <int W>
KVADRATNA_INLINE vec<W> operator*(double x, vec<W> y) { return splat<W>(x) * y; }
template <int W>
KVADRATNA_INLINE vec<W> operator/(double x, vec<W> y) { return splat<W>(x) / y; }

template <int W>
KVADRATNA_INLINE vmask<W> operator<(vec<W> x, vec<W> y) { return {(typename ivec<W>::raw)(x.v < y.v)}; }
template <int W>
KVADRATNA_INLINE vmask<W> operator>(vec<W> x, vec<W> y) { return {(typename ivec<W>::raw)(x.v > y.v)}; }
template <int W>
KVADRATNA_INLINE vmask<W> operator==(vec<W> x, vec<W> y) { return {(typename ivec<W>::raw)(x.v == y.v)}; }

// x where m holds, y elsewhere.
template <int W>
KVADRATNA_INLINE vec<W> select(vmask<W> m, vec<W> x, vec<W> y)
{
    return {m.v ? x.v : y.v};
}

// Bit i set where element i holds: the element's own bit, gathered by
// halving the vector twice (a loop over the elements costs four times as
// many instructions). Inline but not forced, as the x86-64 forms below,
// which a specialization takes from it.
template <int W>
inline unsigned which(vmask<W> m)
{
    static_assert(W == 2 || W == 4, "two or four elements");
    typedef typename ivec<W>::raw raw;
    if constexpr (W == 2) {
        const raw t = m.v & raw{1, 2};
        return static_cast<unsigned>(t[0] | t[1]);
    } else {
        const raw t = m.v & raw{1, 2, 4, 8};
        const raw u = t | __builtin_shufflevector(t, t, 2, 3, 0, 1);
        return static_cast<unsigned>((u | __builtin_shufflevector(u, u, 1, 0, 3, 2))[0]);
    }
}

#if defined(__x86_64__)
// On x86-64 the sign bits go to a general register in one instruction,
// a mask's elements being all ones or all zeros. Each needs its CPU, so it
// is inline but not forced: the generic functions that call it are
// compiled for any CPU, where a forced inlining would be refused, and once
// they are inlined into a kernel compiled for the CPU, so is this (the
// bench's build_checks hold that no call to it is left).
template <>
inline __attribute__((target("avx"))) unsigned which<4>(vmask<4> m)
{
    typedef double raw __attribute__((vector_size(32)));
    return static_cast<unsigned>(__builtin_ia32_movmskpd256((raw)m.v));
}

template <>
inline __attribute__((target("avx512f,avx512dq"))) unsigned which<8>(vmask<8> m)
{
    typedef long long raw __attribute__((vector_size(64)));
    return static_cast<unsigned>(__builtin_ia32_cvtq2mask512((raw)m.v));
}
#endif

template <int W>
KVADRATNA_INLINE vec<W> copysign_of(vec<W> x, vec<W> y)
{
    const ivec<W> sign = splat_bits<W>(std::uint64_t{1} << 63);
    return from_bits_of((bits_of(x) & ~sign) | (bits_of(y) & sign));
}

template <int W>
KVADRATNA_INLINE vec<W> fabs_of(vec<W> x)
{
    return from_bits_of(bits_of(x) & ~splat_bits<W>(std::uint64_t{1} << 63));
}

template <int W>
KVADRATNA_INLINE vec<W> sqrt_of(vec<W> x)
{
    vec<W> r;
    for (int i = 0; i < W; ++i)
        r.v[i] = __builtin_sqrt(x.v[i]);
    return r;
}

#if KVADRATNA_FUSED
template <int W>
KVADRATNA_INLINE vec<W> mul_add(vec<W> x, vec<W> y, vec<W> z)
{
    vec<W> r;
    for (int i = 0; i < W; ++i)
        r.v[i] = __builtin_fma(x.v[i], y.v[i], z.v[i]);
    return r;
}
#endif

template <int W>
KVADRATNA_INLINE vec<W> with_bits(vec<W> x, std::uint64_t add, std::uint64_t keep)
{
    return from_bits_of((bits_of(x) + splat_bits<W>(add)) & splat_bits<W>(keep));
}

template <int W>
struct constants<vec<W>> {
    static KVADRATNA_INLINE vec<W> of(double x) { return splat<W>(x); }
};

// Each equation's two roots, side by side as lanes are for one: two named
// members, not an array, so that the compilers keep both in registers.
template <int W>
struct vec_pair {
    vec<W> first, second;
};

template <int W>
struct lanes_for<vec<W>> {
    using type = vec_pair<W>;
};

template <int W>
KVADRATNA_INLINE vec_pair<W> both(vec<W> x, vec<W> y) { return {x, y}; }
template <int W>
KVADRATNA_INLINE vec<W> lane(vec_pair<W> p, int i) { return i == 0 ? p.first : p.second; }
template <int W>
KVADRATNA_INLINE vec_pair<W> operator+(vec_pair<W> x, vec_pair<W> y) { return {x.first + y.first, x.second + y.second}; }
template <int W>
KVADRATNA_INLINE vec_pair<W> operator-(vec_pair<W> x, vec_pair<W> y) { return {x.first - y.first, x.second - y.second}; }
template <int W>
KVADRATNA_INLINE vec_pair<W> operator*(vec_pair<W> x, vec_pair<W> y) { return {x.first * y.first, x.second * y.second}; }
template <int W>
KVADRATNA_INLINE vec_pair<W> operator-(vec_pair<W> x) { return {-x.first, -x.second}; }
template <int W>
KVADRATNA_INLINE vec_pair<W> with_bits(vec_pair<W> x, std::uint64_t add, std::uint64_t keep)
{
    return {with_bits(x.first, add, keep), with_bits(x.second, add, keep)};
}
#if KVADRATNA_FUSED
template <int W>
KVADRATNA_INLINE vec_pair<W> mul_add(vec_pair<W> x, vec_pair<W> y, vec_pair<W> z)
{
    return {mul_add(x.first, y.first, z.first), mul_add(x.second, y.second, z.second)};
}
#endif
#endif

// floor(log2 |x|) for finite nonzero x, subnormals included (scaled up by
// 2^64 first, exactly).
inline int exponent_of(double x)
{
    const int biased = static_cast<int>(to_bits(x) >> 52 & 0x7ff);
    if (biased != 0)
        return biased - 1023;
    return static_cast<int>(to_bits(x * 0x1p64) >> 52 & 0x7ff) - 1023 - 64;
}

// 2^n, for -1022 <= n <= 1023.
inline double power_of_two(int n) { return from_bits(static_cast<std::uint64_t>(n + 1023) << 52); }

// x 2^n for |n| <= 2 max_step, in two steps: first by 2^(n - f), then by
// 2^f, f = n clamped to [-max_step, max_step]. Both factors are normal
// powers of two, and only the second step can round, so the product is
// rounded once wherever x 2^(n - f) is normal or x is scaled up: exactly
// where it is normal, once into the subnormals below.
constexpr int max_step = 1000;
static_assert(max_step <= 1022, "2^-max_step must be a normal double");
inline double times_power_of_two(double x, int n)
{
    const int f = n < -max_step ? -max_step : (n > max_step ? max_step : n);
    return x * power_of_two(n - f) * power_of_two(f);
}

// The same for normal x where x 2^n is normal or beyond it: exactly, on
// the exponent field, and +-inf past DBL_MAX.
KVADRATNA_INLINE double normal_times_power_of_two(double x, int n)
{
    const std::uint64_t u = to_bits(x);
    if (static_cast<int>(u >> 52 & 0x7ff) + n >= 0x7ff)
        return std::copysign(HUGE_VAL, x);
    return from_bits(u + (static_cast<std::uint64_t>(static_cast<std::int64_t>(n)) << 52));
}

}  // namespace fp
}  // namespace kvadratna

#endif
