// Feeds arbitrary coefficient bits to solve_quadratic_exact and holds its fast
// path, on each arithmetic this CPU has and on Ziv's test alone without the
// second stage, against the exact module: wherever
// the fast path decides, its count and both slots, a slot it does not cover
// left untouched, must be the exact module's bit for bit; and
// solve_quadratic_exact must answer as the exact module does for finite
// coefficients, as solve_quadratic does otherwise.
//
// A 25th byte turns the first three doubles into a hard equation instead:
// a (x - r)^2 with c moved a few units, or two roots a few units apart,
// where D is a few units of b*b and the roots hug rounding boundaries; or it
// moves b's exponent to where 2 e_b - e_a - e_c is beside 110 or -330, the
// bounds where the fast path changes its way. Bytes 27 to 29, where present,
// then move the equation anywhere in the range: x = 2^m y, and all three
// times a common 2^k.
//
// The batch entry solves it too, among six neighbours in one array (the
// 30th byte says where), each element held to solve_quadratic_exact's
// answer.
//
// On exit it says how often each way of the fast path was taken.

#include "kvadratna/quadratic.h"

#include "exact.h"
#include "float_bits.h"
#include "quadratic_fast.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok, const char* what, double a, double b, double c)
{
    if (!ok) {
        std::fprintf(stderr, "%s for %a, %a, %a\n", what, a, b, c);
        std::abort();
    }
}

const double unset = -1234.5;

struct result {
    int count;
    double x1, x2;
};

bool same(result p, result q)
{
    return p.count == q.count && bits(p.x1) == bits(q.x1) && bits(p.x2) == bits(q.x2);
}

// Counts for the report at exit: the fuzzer's own, not the library's.
constexpr int routes = 7;
long taken[routes], undecided[3], inputs;

void report()
{
    const char* const names[routes] = {"not_finite", "division", "window", "scaled",
                                       "quotients",  "square_root", "no_root"};
    std::fprintf(stderr, "solver_exact_fuzz: %ld inputs; ways:", inputs);
    for (int i = 0; i < routes; ++i)
        std::fprintf(stderr, " %s %ld (%.1f%%)", names[i], taken[i], inputs ? 100.0 * taken[i] / inputs : 0.0);
    std::fprintf(stderr, "; left to the exact module: plain %ld, fused %ld%s; by Ziv's test alone %ld\n",
                 undecided[0], undecided[1], kvadratna::fast::fused_available() ? "" : " (no fused path here)",
                 undecided[2]);
}

int exponent_of(double x) { return x == 0.0 ? 0 : std::ilogb(x); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 * sizeof(double))
        return 0;
    double a = from_little_endian(data), b = from_little_endian(data + 8), c = from_little_endian(data + 16);
    if (size > 25 && std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) {
        const int k = static_cast<int>(data[25] % 17) - 8;
        const int shape = data[24] % 5;
        if (shape == 1) {  // a (x - b)^2, c moved k units
            const double r = b;
            b = -2.0 * a * r;
            c = units_off(a * r * r, k);
        } else if (shape == 2) {  // a (x - b)(x - b'), b' k units from b
            const double r = b, q = units_off(b, k);
            b = -a * (r + q);
            c = units_off(a * (r * q), static_cast<int>(data[24] / 5 % 3) - 1);
        } else if ((shape == 3 || shape == 4) && a != 0.0 && b != 0.0 && c != 0.0) {
            // b's exponent so that 2 e_b - e_a - e_c is within 8 of the bound
            // (c doubled where 2 e_b has to be one more than e_a + e_c + delta)
            const int delta = (shape == 3 ? 110 : -330) + k, twice = delta + exponent_of(a) + exponent_of(c);
            b = std::ldexp(b, (twice + (twice & 1)) / 2 - exponent_of(b));
            c = (twice & 1) ? 2.0 * c : c;
        }
        if (size > 28 && std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) {
            // The largest of a 4^-m, b 2^-m, c lands at 2^top; zeros stay.
            const int m = static_cast<int>((data[26] | data[27] << 8) % 2141) - 1070;
            const int top = 1023 - 8 * data[28];
            int high = exponent_of(c);
            if (a != 0.0 && exponent_of(a) - 2 * m > high)
                high = exponent_of(a) - 2 * m;
            if (b != 0.0 && exponent_of(b) - m > high)
                high = exponent_of(b) - m;
            const int shift = top - high;
            a = std::ldexp(a, shift - 2 * m);
            b = std::ldexp(b, shift - m);
            c = std::ldexp(c, shift);
        }
    }
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    ++inputs;
    ++taken[static_cast<int>(kvadratna::fast::route_of(a, b, c))];

    result e{0, unset, unset};
    if (finite)
        e.count = kvadratna::exact::solve_binary(a, b, c, &e.x1, &e.x2);
    // Each arithmetic, with the second stage, and the first stage alone.
    const bool fused = kvadratna::fast::fused_available();
    for (int path = 0; path < 3; ++path) {
        if (path == 1 && !fused)
            continue;
        result f{0, unset, unset};
        f.count = path == 0   ? kvadratna::fast::solve_binary_plain(a, b, c, &f.x1, &f.x2)
                  : path == 1 ? kvadratna::fast::solve_binary_fused(a, b, c, &f.x1, &f.x2)
                              : kvadratna::fast::solve_binary_first_stage(a, b, c, &f.x1, &f.x2);
        check(f.count >= -1 && f.count <= 2, "fast path count out of range", a, b, c);
        check(f.count >= 1 || bits(f.x1) == bits(unset), "fast path wrote x1 beyond its count", a, b, c);
        check(f.count == 2 || bits(f.x2) == bits(unset), "fast path wrote x2 beyond its count", a, b, c);
        check(finite || f.count == -1, "fast path decided for a non-finite coefficient", a, b, c);
        check(f.count == -1 || same(f, e),
              path == 0   ? "plain fast path differs from the exact module"
              : path == 1 ? "fused fast path differs from the exact module"
                          : "the first stage differs from the exact module",
              a, b, c);
        undecided[path] += finite && f.count == -1;
    }

    result q{0, unset, unset};
    q.count = solve_quadratic_exact(a, b, c, &q.x1, &q.x2);
    if (finite) {
        check(same(q, e), "solve_quadratic_exact differs from the exact module", a, b, c);
    } else {
        result p{0, unset, unset};
        p.count = solve_quadratic(a, b, c, &p.x1, &p.x2);
        // NaN roots compare by bits too: both take the same IEEE 754 steps.
        check(same(q, p), "solve_quadratic_exact differs from solve_quadratic", a, b, c);
    }

    // The batch, with this equation in one of seven elements, beside the
    // six neighbours of its coefficients, so that the vector holds it among
    // equations of its own size: each element as solve_quadratic_exact
    // answers it.
    constexpr int n = 7;
    double as[n], bs[n], cs[n], x1[n], x2[n];
    int counts[n];
    const int at = size > 29 ? data[29] % n : 0;
    for (int i = 0; i < n; ++i) {
        const int k = i - at;
        as[i] = k == 0 || !std::isfinite(a) ? a : units_off(a, k);
        bs[i] = b;
        cs[i] = k == 0 || !std::isfinite(c) ? c : units_off(c, -k);
        x1[i] = x2[i] = unset;
    }
    solve_quadratic_exact_batch(n, as, bs, cs, counts, x1, x2);
    for (int i = 0; i < n; ++i) {
        result r{0, unset, unset};
        r.count = solve_quadratic_exact(as[i], bs[i], cs[i], &r.x1, &r.x2);
        check(same(result{counts[i], x1[i], x2[i]}, r), "the batch differs from solve_quadratic_exact", as[i], bs[i],
              cs[i]);
    }
    return 0;
}
