#ifndef KVADRATNA_TESTS_FLOAT_BITS_H
#define KVADRATNA_TESTS_FLOAT_BITS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Doubles compared bit for bit (the sign of zero and NaN payloads count) and
// shown exactly in failure messages.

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

#endif
