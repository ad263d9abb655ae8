// The exact solver on typed equations: what a console run spends solving,
// from the everyday to the worst inputs found, 800-digit coefficients at the
// spreads where the exact integers are largest, and exponents of 18 digits.
// Each row is one equation, solved over and over.

#include "equations.h"
#include "exact.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using kvadratna::exact::decimal;
using kvadratna::exact::shown_root;

// n digits, none zero at either end, the same on every run.
std::string digits(int n, std::uint64_t seed)
{
    generator g{seed};
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('0' + g.small(10));
    s.front() = s.front() == '0' ? '7' : s.front();
    s.back() = s.back() == '0' ? '3' : s.back();
    return s;
}

struct typed {
    std::string a, b, c;
    // Decimal exponents of the values, 10^e <= |v| < 10^(e + 1).
    long long ea, eb, ec;
    bool na, nb, nc;
};

decimal as_decimal(const std::string& d, long long e, bool negative)
{
    return {negative, d.c_str(), static_cast<int>(d.size()), e - static_cast<long long>(d.size()) + 1};
}

void bm_typed(benchmark::State& state, typed t)
{
    const decimal a = as_decimal(t.a, t.ea, t.na), b = as_decimal(t.b, t.eb, t.nb), c = as_decimal(t.c, t.ec, t.nc);
    for (auto _ : state) {
        shown_root x1, x2;
        const int n = kvadratna::exact::solve_decimal(a, b, c, &x1, &x2);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(x1);
        benchmark::DoNotOptimize(x2);
    }
}

const std::string d800a = digits(800, 1), d800b = digits(800, 2), d800c = digits(800, 3);

}  // namespace

// 1 -3 2 and 1 1.4 0.49, as a person types them.
BENCHMARK_CAPTURE(bm_typed, ordinary, typed{"1", "3", "2", 0, 0, 0, false, true, false});
BENCHMARK_CAPTURE(bm_typed, double_root_decimals, typed{"1", "14", "49", 0, 0, -1, false, false, false});
// 800 digits each, b^2 2540 decades below 4ac (the most the exact integers
// take), roots near 10^305, in the double range: the slowest found.
BENCHMARK_CAPTURE(bm_typed, digits800_ac_dominant_edge,
                  typed{d800a, d800b, d800c, -305, -1270, 305, false, false, true});
// b^2 1040 decades above 4ac, the far root near 10^-305.
BENCHMARK_CAPTURE(bm_typed, digits800_b_dominant_edge,
                  typed{d800a, d800b, d800c, 305, 0, -1345, false, true, false});
// Just past each threshold, where one term dominates.
BENCHMARK_CAPTURE(bm_typed, digits800_past_ac_threshold,
                  typed{d800a, d800b, d800c, 0, -1271, 0, false, false, true});
BENCHMARK_CAPTURE(bm_typed, digits800_past_b_threshold, typed{d800a, d800b, d800c, 0, 521, 0, false, true, false});
// Exponents of 18 digits: roots of 19-digit exponents.
BENCHMARK_CAPTURE(bm_typed, exponents_18_digits,
                  typed{"1", "1", "1", -999999999999999999, 999999999999999999, 0, false, false, false});
// -c/b exactly on a six-digit tie, which the near root's nudge decides.
BENCHMARK_CAPTURE(bm_typed, nudged_tie, typed{"1", "1", "1234575", -4000, 0, 400, false, false, true});

BENCHMARK_MAIN();
