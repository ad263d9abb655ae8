#ifndef KVADRATNA_SOLVER_BINARY64_H
#define KVADRATNA_SOLVER_BINARY64_H

// What every solver source needs of its arithmetic, stated once. Internal to
// kvadratna.

#include <cfloat>
#include <cstdint>
#include <cstring>

// Every answer depends on each operation rounding to binary64. A compiler
// that evaluates in wider registers (x87) would print other roots.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "kvadratna needs binary64 arithmetic (FLT_EVAL_METHOD == 0); on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif
#if defined(__FAST_MATH__)
#error "kvadratna must not be built with -ffast-math: it relies on exact IEEE 754 rounding"
#endif

#if defined(_MSC_VER)
#define KVADRATNA_NOINLINE __declspec(noinline)
#else
#define KVADRATNA_NOINLINE __attribute__((noinline))
#endif

namespace kvadratna {

inline std::uint64_t to_bits(double x)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double from_bits(std::uint64_t u)
{
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

}  // namespace kvadratna

#endif
