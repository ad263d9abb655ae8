#ifndef KVADRATNA_TESTS_SUPPORT_FLOAT_BITS_H
#define KVADRATNA_TESTS_SUPPORT_FLOAT_BITS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Doubles compared bit for bit (the sign of zero and NaN payloads count),
// shown exactly in failure messages, scaled and decoded alike on every
// platform.

inline std::uint64_t bits(double x)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline std::string hex(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", x);
    return buf;
}

inline std::string triple(double a, double b, double c)
{
    return hex(a) + ", " + hex(b) + ", " + hex(c);
}

// Whether x * 2^k is exact: scaling up is, short of overflow; scaling down
// into the subnormals may round, and then scaling back does not return x.
inline bool scales_exactly(double x, int k)
{
    const double y = std::ldexp(x, k);
    return std::isfinite(y) && std::ldexp(y, -k) == x;
}

// The double whose bits are the 8 bytes at p, least significant first: the
// same bytes give the same double on a big-endian machine.
inline double from_little_endian(const unsigned char* p)
{
    std::uint64_t u = 0;
    for (std::size_t i = 8; i-- > 0;)
        u = u << 8 | p[i];
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// A NaN with a payload no computation produces: a slot that still holds it
// was not written.
inline double sentinel()
{
    const std::uint64_t u = 0x7ff4deadbeef1234u;
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// The double k units in the last place from x, across binades as the bits
// run (x of one sign, not crossing zero).
inline double units_off(double x, int k)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    u += static_cast<std::uint64_t>(static_cast<std::int64_t>(k));
    std::memcpy(&x, &u, sizeof x);
    return x;
}

#endif
