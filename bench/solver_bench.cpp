// solve_quadratic and solve_quadratic_exact beside the textbook formula: all
// out of line, called by the same loop on the same random equations, writing
// to the same arrays. Each family of equations has its own rows. The exact
// solver has three: as it runs on this CPU, and on each of its arithmetics
// (plain binary64, and fused multiply-add where the CPU has it); each counts
// the share of equations its fast path leaves to the exact module (the
// counter "fallback"), found apart from the timing, and the first also the
// share that each way outside the window takes. A last family holds only
// equations that Ziv's test leaves to the second stage, for its cost, with
// the exact module's own row beside.

#include "kvadratna/quadratic.h"
#include "equations.h"
#include "exact.h"
#include "float_bits.h"
#include "loops.h"
#include "quadratic_fast.h"
#include "textbook.h"

#include <benchmark/benchmark.h>

#if defined(KVADRATNA_BENCH_BOOST)
#include <boost/math/tools/roots.hpp>
#endif
#if defined(KVADRATNA_BENCH_GSL)
#include <gsl/gsl_poly.h>
#endif

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// 65536 equations are more than a branch predictor can learn by heart, so no
// solver can lean on prediction.
constexpr std::size_t count = 1 << 16;

// Coefficients uniform in (-10, 10): the signs of b and of D are coin tosses.
std::vector<equation> ordinary(std::size_t n)
{
    generator g{12345};
    std::vector<equation> eqs(n);
    for (equation& e : eqs)
        e = {g.uniform(), g.uniform(), g.uniform()};
    return eqs;
}

// a (x - r)^2 with each product rounded and c then moved 0 to 4 units: D is
// a few units of b*b, of either sign or zero, and the two roots, where there
// are two, lie about 2^-26 |r| from r.
std::vector<equation> near_double()
{
    generator g{54321};
    std::vector<equation> eqs(count);
    for (equation& e : eqs) {
        const double a = g.uniform(), r = g.uniform();
        e = {a, -2.0 * a * r, units_off(a * r * r, static_cast<int>(g.next() % 9) - 4)};
    }
    return eqs;
}

// Ordinary coefficients times powers of two from 2^-500 to 2^500 apart:
// two in five lie outside the window.
std::vector<equation> wide()
{
    generator g{99999};
    std::vector<equation> eqs(count);
    const auto coefficient = [&g] {
        return std::ldexp(g.uniform(), static_cast<int>(g.next() % 1001) - 500);
    };
    for (equation& e : eqs)
        e = {coefficient(), coefficient(), coefficient()};
    return eqs;
}

// The whole range, uniform exponents: each coefficient a random sign, a
// random significand and a biased exponent uniform over the 2047 finite
// ones (the subnormals are one of them). Three in a hundred lie in the
// window.
std::vector<equation> whole_range(std::size_t n)
{
    generator g{31415};
    std::vector<equation> eqs(n);
    const auto coefficient = [&g] {
        const std::uint64_t sign = g.next() & 1, exponent = g.next() % 2047, significand = g.next() >> 1;
        const std::uint64_t u = sign << 63 | exponent << 52 | (significand & ((std::uint64_t{1} << 52) - 1));
        double x;
        std::memcpy(&x, &u, sizeof x);
        return x;
    };
    for (equation& e : eqs)
        e = {coefficient(), coefficient(), coefficient()};
    return eqs;
}

std::vector<equation> ordinary() { return ordinary(count); }
std::vector<equation> whole_range() { return whole_range(count); }

// Lomont's protocol, his "huge" range carried over to binary64: each
// coefficient +-2^t with t uniform in (-1022, 1022), magnitudes spread
// log-uniformly over the normal range.
std::vector<equation> lomont()
{
    generator g{27182};
    std::vector<equation> eqs(count);
    const auto coefficient = [&g] {
        const double x = std::exp2(2044.0 * g.unit() - 1022.0);
        return g.next() & 1 ? -x : x;
    };
    for (equation& e : eqs)
        e = {coefficient(), coefficient(), coefficient()};
    return eqs;
}

// Equations whose roots Ziv's test leaves to the second stage: near-ties of
// the ordinary family, found by search, and each moved out of the window by
// x = 2^m y and a common 2^k, exactly, so that the same tie takes the
// rescaled way. Timed whole, and in the exact module alone, which answered
// them before the second stage did.
std::vector<equation> undecided()
{
    generator g{4242};
    std::vector<equation> eqs;
    while (eqs.size() < 64) {
        const equation e = {g.uniform(), g.uniform(), g.uniform()};
        double x1, x2;
        if (kvadratna::fast::solve_binary_first_stage(e.a, e.b, e.c, &x1, &x2) >= 0)
            continue;
        // Roots 2^m times as large: a 2^-2m, b 2^-m, c, all times 2^m.
        const int m = static_cast<int>(g.next() % 401) + 300;
        const int sign = g.next() % 2 ? 1 : -1;
        eqs.push_back(e);
        eqs.push_back({std::ldexp(e.a, -sign * m), e.b, std::ldexp(e.c, sign * m)});
    }
    return eqs;
}

// count equations from one of the hard families.
template <equation (*make)(generator&), std::uint64_t seed>
std::vector<equation> family_of()
{
    generator g{seed};
    std::vector<equation> eqs(count);
    for (equation& e : eqs)
        e = make(g);
    return eqs;
}

// Exact ties among the subnormals, the slowest class before the second
// stage: 2^1023 x^2 + (2 - j 2^-52) x - j 2^-1074, j odd, with its roots
// -2^-1022 and j 2^-1075 exactly, of either sign.
equation subnormal_tie(generator& g)
{
    const std::uint64_t j = g.next() | 1;
    const double s = g.next() & 1 ? -1.0 : 1.0, t = g.next() & 1 ? -1.0 : 1.0;
    return {s * 0x1p+1023, s * t * std::ldexp(static_cast<double>((std::uint64_t{1} << 53) - j), -52),
            -s * std::ldexp(static_cast<double>(j), -1074)};
}

// The same ties with an a of 20 to 53 bits, and two roots within 2^-50 of
// each other about one midpoint next to DBL_MIN: the second stage places
// both by the signs of p and p' at the midpoint.
constexpr auto subnormal_ties = family_of<subnormal_tie, 1075>;
constexpr auto wide_a_ties = family_of<tie_with_wide_a, 1076>;
constexpr auto close_roots_at_midpoint = family_of<close_roots_at_a_midpoint, 1077>;

using solver = int (*)(double, double, double, double*, double*);

#if defined(KVADRATNA_BENCH_BOOST)
// Boost's roots, inline in the loop, as in a caller's code with one call
// site in a hot loop: flattened, so that nothing of Boost stays a function
// of its own however many families call it (the build checks that no
// symbol of it is left). It marks no root by NaN, and no count is made of
// that here, so that its row times its own work alone: a test of the NaN
// would add a branch as unpredictable as D's sign.
__attribute__((flatten)) void boost_loop(const std::vector<equation>& eqs, int* counts, double* x1, double* x2)
{
    for (std::size_t i = 0; i < eqs.size(); ++i) {
        const std::pair<double, double> r = boost::math::tools::quadratic_roots(eqs[i].a, eqs[i].b, eqs[i].c);
        x1[i] = r.first;
        x2[i] = r.second;
        counts[i] = 2;
    }
}
#endif

#if defined(KVADRATNA_BENCH_GSL)
int gsl_roots(double a, double b, double c, double* x1, double* x2)
{
    return gsl_poly_solve_quadratic(a, b, c, x1, x2);
}
#endif

// Whose fast path a row counts the undecided share of: none, or the exact
// solver's as it runs on this CPU or on one arithmetic. Named, not passed as
// a function's address: identical code folding may give two functions one
// address.
enum class counted { nothing, here, plain, fused };

int fast_path(counted way, double a, double b, double c, double* x1, double* x2)
{
    switch (way) {
    case counted::plain:
        return kvadratna::fast::solve_binary_plain(a, b, c, x1, x2);
    case counted::fused:
        return kvadratna::fast::solve_binary_fused(a, b, c, x1, x2);
    default:
        return kvadratna::fast::solve_binary(a, b, c, x1, x2);
    }
}

void count_per_equation(benchmark::State& state, std::size_t n)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["ns_per_equation"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The share of the family left undecided by a fast path, and, for the one
// that runs here, the share each way outside the window takes.
void count_ways(benchmark::State& state, const std::vector<equation>& eqs, counted way)
{
    std::size_t fallbacks = 0, ways[7] = {};
    for (const equation& e : eqs) {
        double y1, y2;
        fallbacks += fast_path(way, e.a, e.b, e.c, &y1, &y2) < 0;
        ++ways[static_cast<int>(kvadratna::fast::route_of(e.a, e.b, e.c))];
    }
    const auto share = [&eqs](std::size_t n) { return static_cast<double>(n) / static_cast<double>(eqs.size()); };
    state.counters["fallback"] = share(fallbacks);
    if (way == counted::here) {
        using kvadratna::fast::route;
        state.counters["scaled"] = share(ways[static_cast<int>(route::scaled)]);
        state.counters["quotients"] = share(ways[static_cast<int>(route::quotients)]);
        state.counters["sqrt"] = share(ways[static_cast<int>(route::square_root)]);
        state.counters["no_root"] = share(ways[static_cast<int>(route::no_root)]);
    }
}

template <solver solve, std::vector<equation> (*family)(), counted fast = counted::nothing>
void bm_solve(benchmark::State& state)
{
    if (fast == counted::fused && !kvadratna::fast::fused_available()) {
        state.SkipWithError("no fused multiply-add on this CPU or build");
        return;
    }
    const std::vector<equation> eqs = family();
    std::vector<double> x1(eqs.size()), x2(eqs.size());
    std::vector<int> counts(eqs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < eqs.size(); ++i)
            counts[i] = solve(eqs[i].a, eqs[i].b, eqs[i].c, &x1[i], &x2[i]);
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(x1.data());
        benchmark::DoNotOptimize(x2.data());
        benchmark::ClobberMemory();
    }
    count_per_equation(state, eqs.size());
    if (fast != counted::nothing)
        count_ways(state, eqs, fast);
}

#if defined(KVADRATNA_BENCH_BOOST)
template <std::vector<equation> (*family)()>
void bm_boost(benchmark::State& state)
{
    const std::vector<equation> eqs = family();
    std::vector<double> x1(eqs.size()), x2(eqs.size());
    std::vector<int> counts(eqs.size());
    for (auto _ : state) {
        boost_loop(eqs, counts.data(), x1.data(), x2.data());
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(x1.data());
        benchmark::DoNotOptimize(x2.data());
        benchmark::ClobberMemory();
    }
    count_per_equation(state, eqs.size());
}
#endif

}  // namespace

#if defined(KVADRATNA_BENCH_BOOST)
#define KVADRATNA_BOOST(family) BENCHMARK(bm_boost<family>)->Name(#family "/boost")
#else
#define KVADRATNA_BOOST(family) static_assert(true, "")
#endif
#if defined(KVADRATNA_BENCH_GSL)
#define KVADRATNA_GSL(family) BENCHMARK(bm_solve<gsl_roots, family>)->Name(#family "/gsl")
#else
#define KVADRATNA_GSL(family) static_assert(true, "")
#endif

#define KVADRATNA_FAMILY(family)                                                                            \
    BENCHMARK(bm_solve<textbook_quadratic, family>)->Name(#family "/textbook");                            \
    KVADRATNA_BOOST(family);                                                                               \
    KVADRATNA_GSL(family);                                                                                 \
    BENCHMARK(bm_solve<solve_quadratic, family>)->Name(#family "/solve_quadratic");                        \
    BENCHMARK(bm_solve<solve_quadratic_exact, family, counted::here>)->Name(#family "/solve_quadratic_exact"); \
    BENCHMARK(bm_solve<kvadratna::fast::solve_exact_plain, family, counted::plain>)->Name(#family "/exact_plain"); \
    BENCHMARK(bm_solve<kvadratna::fast::solve_exact_fused, family, counted::fused>)->Name(#family "/exact_fused")

KVADRATNA_FAMILY(ordinary);
KVADRATNA_FAMILY(near_double);
KVADRATNA_FAMILY(wide);
KVADRATNA_FAMILY(whole_range);
KVADRATNA_FAMILY(lomont);
BENCHMARK(bm_solve<textbook_quadratic, subnormal_ties>)->Name("subnormal_ties/textbook");
BENCHMARK(bm_solve<solve_quadratic_exact, subnormal_ties, counted::here>)->Name("subnormal_ties/solve_quadratic_exact");
BENCHMARK(bm_solve<solve_quadratic_exact, wide_a_ties, counted::here>)->Name("wide_a_ties/solve_quadratic_exact");
BENCHMARK(bm_solve<solve_quadratic_exact, close_roots_at_midpoint, counted::here>)
    ->Name("close_roots_at_midpoint/solve_quadratic_exact");
BENCHMARK(bm_solve<kvadratna::exact::solve_binary, close_roots_at_midpoint>)
    ->Name("close_roots_at_midpoint/exact_module");
BENCHMARK(bm_solve<textbook_quadratic, undecided>)->Name("undecided/textbook");
BENCHMARK(bm_solve<solve_quadratic_exact, undecided, counted::here>)->Name("undecided/solve_quadratic_exact");
BENCHMARK(bm_solve<kvadratna::exact::solve_binary, undecided>)->Name("undecided/exact_module");

// Arrays of equations, as bulk callers hold them: one loop over them, as
// callers write it, or one call of the batch entry. 8192 equations stay in
// cache, 10^6 do not.
namespace {

using array_solver = void (*)(std::size_t, const double*, const double*, const double*, int*, double*, double*);

void exact_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1, double* x2)
{
    for (std::size_t i = 0; i < n; ++i)
        count[i] = solve_quadratic_exact(a[i], b[i], c[i], &x1[i], &x2[i]);
}

template <array_solver solve, std::vector<equation> (*family)(std::size_t)>
void bm_arrays(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<equation> eqs = family(n);
    std::vector<double> a(n), b(n), c(n), x1(n), x2(n);
    std::vector<int> counts(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = eqs[i].a;
        b[i] = eqs[i].b;
        c[i] = eqs[i].c;
    }
    for (auto _ : state) {
        solve(n, a.data(), b.data(), c.data(), counts.data(), x1.data(), x2.data());
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(x1.data());
        benchmark::DoNotOptimize(x2.data());
        benchmark::ClobberMemory();
    }
    count_per_equation(state, n);
}

}  // namespace

#define KVADRATNA_ARRAYS(family, solve, name, n) \
    BENCHMARK(bm_arrays<solve, family>)->Name("arrays/" #family "/" name)->Arg(n)

KVADRATNA_ARRAYS(ordinary, textbook_loop, "textbook_loop", 8192);
KVADRATNA_ARRAYS(ordinary, textbook_simd_loop, "textbook_simd_loop", 8192);
#if defined(KVADRATNA_BENCH_BOOST)
KVADRATNA_ARRAYS(ordinary, boost_native_loop, "boost_loop", 8192);
#endif
KVADRATNA_ARRAYS(ordinary, exact_loop, "exact_loop", 8192);
KVADRATNA_ARRAYS(ordinary, solve_quadratic_exact_batch, "batch", 8192);
KVADRATNA_ARRAYS(whole_range, textbook_loop, "textbook_loop", 8192);
KVADRATNA_ARRAYS(whole_range, exact_loop, "exact_loop", 8192);
KVADRATNA_ARRAYS(whole_range, solve_quadratic_exact_batch, "batch", 8192);
KVADRATNA_ARRAYS(ordinary, textbook_loop, "textbook_loop", 1000000);
KVADRATNA_ARRAYS(ordinary, solve_quadratic_exact_batch, "batch", 1000000);

BENCHMARK_MAIN();
