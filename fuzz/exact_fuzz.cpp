// Feeds arbitrary decimal coefficients to the exact solver and checks what an
// independent, slower arithmetic can afford to: the count against the sign
// of b*b - 4*a*c, and each root r against p(x) = a*x*x + b*x + c evaluated
// exactly at the doubles beside r. The exact root lies strictly between
// them, so p changes sign across a simple root and keeps the sign of a
// across a double root, or across two roots that round to one double.

#include "exact.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// A signed integer times 10^exponent, in base 10^9, least significant limb
// first: plain schoolbook arithmetic, nothing shared with the solver's.
constexpr std::uint32_t base = 1000000000;

struct number {
    int sign = 0;
    std::vector<std::uint32_t> limbs;
    long exponent = 0;
};

void trim(number& x)
{
    while (!x.limbs.empty() && x.limbs.back() == 0)
        x.limbs.pop_back();
    if (x.limbs.empty())
        x.sign = 0;
}

number multiply(const number& x, const number& y)
{
    number r;
    r.sign = x.sign * y.sign;
    r.exponent = x.exponent + y.exponent;
    r.limbs.assign(x.limbs.size() + y.limbs.size() + 1, 0);
    for (std::size_t i = 0; i < x.limbs.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < y.limbs.size(); ++j) {
            const std::uint64_t t = std::uint64_t{x.limbs[i]} * y.limbs[j] + r.limbs[i + j] + carry;
            r.limbs[i + j] = static_cast<std::uint32_t>(t % base);
            carry = t / base;
        }
        for (std::size_t k = i + y.limbs.size(); carry; ++k) {
            const std::uint64_t t = r.limbs[k] + carry;
            r.limbs[k] = static_cast<std::uint32_t>(t % base);
            carry = t / base;
        }
    }
    trim(r);
    return r;
}

void multiply_small(number& x, std::uint32_t m)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& l : x.limbs) {
        const std::uint64_t t = std::uint64_t{l} * m + carry;
        l = static_cast<std::uint32_t>(t % base);
        carry = t / base;
    }
    for (; carry; carry /= base)
        x.limbs.push_back(static_cast<std::uint32_t>(carry % base));
}

int compare_magnitude(const number& x, const number& y)
{
    if (x.limbs.size() != y.limbs.size())
        return x.limbs.size() < y.limbs.size() ? -1 : 1;
    for (std::size_t i = x.limbs.size(); i-- > 0;)
        if (x.limbs[i] != y.limbs[i])
            return x.limbs[i] < y.limbs[i] ? -1 : 1;
    return 0;
}

// The same value at a lower exponent.
number aligned(const number& x, long exponent)
{
    number r = x;
    long k = x.exponent - exponent;
    for (; k % 9; --k)
        multiply_small(r, 10);
    r.limbs.insert(r.limbs.begin(), static_cast<std::size_t>(k / 9), 0);
    r.exponent = exponent;
    trim(r);
    return r;
}

number add(const number& x0, const number& y0)
{
    if (x0.sign == 0)
        return y0;
    if (y0.sign == 0)
        return x0;
    const long e = std::min(x0.exponent, y0.exponent);
    number x = aligned(x0, e), y = aligned(y0, e);
    if (compare_magnitude(x, y) < 0)
        std::swap(x, y);  // |x| >= |y|
    number r;
    r.exponent = e;
    r.sign = x.sign;
    if (x.sign == y.sign) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < x.limbs.size() || carry; ++i) {
            const std::uint64_t t = carry + (i < x.limbs.size() ? x.limbs[i] : 0) + (i < y.limbs.size() ? y.limbs[i] : 0);
            r.limbs.push_back(static_cast<std::uint32_t>(t % base));
            carry = t / base;
        }
    } else {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < x.limbs.size(); ++i) {
            std::int64_t t = std::int64_t{x.limbs[i]} - (i < y.limbs.size() ? y.limbs[i] : 0) - borrow;
            borrow = t < 0;
            r.limbs.push_back(static_cast<std::uint32_t>(t < 0 ? t + base : t));
        }
    }
    trim(r);
    return r;
}

number from_digits(bool negative, const char* digits, int count, long exponent)
{
    number r;
    r.sign = negative ? -1 : 1;
    r.exponent = exponent;
    for (int end = count; end > 0; end -= 9) {
        std::uint32_t limb = 0;
        for (int i = end > 9 ? end - 9 : 0; i < end; ++i)
            limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        r.limbs.push_back(limb);
    }
    trim(r);
    return r;
}

number from_decimal(const kvadratna::exact::decimal& d)
{
    return from_digits(d.negative, d.digits, d.count, static_cast<long>(d.exponent));
}

number from_small(int v)
{
    const std::string s = std::to_string(v < 0 ? -v : v);
    return from_digits(v < 0, s.c_str(), static_cast<int>(s.size()), 0);
}

// A finite double, exactly: its integer significand m times 2^e, which is
// m * 5^-e times 10^e where e < 0.
number from_double(double x)
{
    int e;
    const double f = std::frexp(x, &e);
    const auto m = static_cast<std::int64_t>(std::ldexp(f, 53));
    e -= 53;
    const std::string s = std::to_string(m < 0 ? -m : m);
    number r = from_digits(m < 0, s.c_str(), static_cast<int>(s.size()), 0);
    int k = e < 0 ? -e : e;
    for (; k >= 13; k -= 13)
        multiply_small(r, e < 0 ? 1220703125u : 8192u);
    for (; k > 0; --k)
        multiply_small(r, e < 0 ? 5 : 2);
    if (e < 0)
        r.exponent = e;
    trim(r);
    return r;
}

int sign_of_p(const number& a, const number& b, const number& c, double x)
{
    const number y = from_double(x);
    return add(add(multiply(a, multiply(y, y)), multiply(b, y)), c).sign;
}

// Both neighbours of a finite root, and p's signs there.
void signs_beside(const number& a, const number& b, const number& c, double r, int* below, int* above)
{
    *below = sign_of_p(a, b, c, std::nextafter(r, -INFINITY));
    *above = sign_of_p(a, b, c, std::nextafter(r, INFINITY));
}

bool checkable(double r)
{
    return std::isfinite(r) && std::fabs(std::nextafter(std::fabs(r), INFINITY)) <= 1.7e308;
}

// Bytes to a decimal of up to 24 digits and an exponent that keeps it in
// the exact solver's range.
kvadratna::exact::decimal take(const std::uint8_t*& p, std::size_t& n, char* digits)
{
    kvadratna::exact::decimal d{false, digits, 0, 0};
    if (n < 2)
        return d;
    const int count = p[0] % 25;
    d.negative = p[0] & 0x80;
    const int e = static_cast<std::int8_t>(p[1]);
    p += 2;
    n -= 2;
    for (int i = 0; i < count && n > 0; ++i, ++p, --n)
        digits[d.count++] = static_cast<char>('0' + *p % 10);
    // Mostly near 1, sometimes far out in the range.
    d.exponent = (e % 16 == 0) ? e * 2 - d.count : e / 8 - d.count;
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char da[32], db[32], dc[32];
    const std::uint8_t* p = data;
    std::size_t n = size;
    const kvadratna::exact::decimal a = take(p, n, da), b = take(p, n, db), c = take(p, n, dc);
    const double unset = -12345.0;
    double x1 = unset, x2 = unset;
    const int count = kvadratna::exact::solve_decimal(a, b, c, &x1, &x2);
    check(count >= 0 && count <= 2, "a count of 0, 1 or 2");
    check(count >= 1 || x1 == unset, "x1 untouched for a count of 0");
    check(count == 2 || x2 == unset, "x2 untouched for a count below 2");

    const number A = from_decimal(a), B = from_decimal(b), C = from_decimal(c);
    if (A.sign == 0) {
        check(count == (B.sign == 0 ? 0 : 1), "a linear equation has one root, or none if b == 0");
        if (count == 1 && checkable(x1)) {
            int below, above;
            signs_beside(A, B, C, x1, &below, &above);
            check(below == -above && below != 0, "p changes sign across the linear root");
        }
        return 0;
    }
    const number D = add(multiply(B, B), multiply(from_small(-4), multiply(A, C)));
    check(count == (D.sign < 0 ? 0 : (D.sign == 0 ? 1 : 2)), "the count follows the exact discriminant");
    if (count == 1 && checkable(x1)) {
        int below, above;
        signs_beside(A, B, C, x1, &below, &above);
        check(below == A.sign && above == A.sign, "p keeps the sign of a across a double root");
    }
    if (count == 2 && checkable(x1) && checkable(x2)) {
        const double lo = std::fmin(x1, x2), hi = std::fmax(x1, x2);
        int lo_below, lo_above, hi_below, hi_above;
        signs_beside(A, B, C, lo, &lo_below, &lo_above);
        signs_beside(A, B, C, hi, &hi_below, &hi_above);
        check(lo_below == A.sign && hi_above == A.sign, "p has the sign of a outside both roots");
        // Roots at least two doubles apart: each is alone beside its double.
        if (std::nextafter(std::nextafter(lo, INFINITY), INFINITY) < hi)
            check(lo_above == -A.sign && hi_below == -A.sign, "p changes sign across each simple root");
        // The plus root is the larger one exactly when a > 0.
        check(A.sign > 0 ? x1 >= x2 : x1 <= x2, "x1 is the root with +sqrt(D)");
    }
    return 0;
}
