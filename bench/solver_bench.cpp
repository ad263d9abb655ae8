// solve_quadratic and solve_quadratic_exact beside the textbook formula: all
// out of line, called by the same loop on the same random equations, writing
// to the same arrays. Each family of equations has its own rows, and the
// exact solver's rows count the share of equations its fast path leaves to
// the exact module (the counter "fallback"), found apart from the timing.

#include "kvadratna/quadratic.h"
#include "quadratic_fast.h"
#include "textbook.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct equation {
    double a, b, c;
};

// 65536 equations are more than a branch predictor can learn by heart, so no
// solver can lean on prediction.
constexpr std::size_t count = 1 << 16;

struct generator {
    std::uint64_t state;
    std::uint64_t next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11;
    }
    double uniform() { return (static_cast<double>(next()) * 0x1p-53 - 0.5) * 20.0; }  // (-10, 10)
};

double units_off(double x, int k)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    u += static_cast<std::uint64_t>(static_cast<std::int64_t>(k));
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// Coefficients uniform in (-10, 10): the signs of b and of D are coin tosses.
std::vector<equation> ordinary()
{
    generator g{12345};
    std::vector<equation> eqs(count);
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
// two in five lie too far apart for the fast path.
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

template <int (*solve)(double, double, double, double*, double*), std::vector<equation> (*family)()>
void bm_solve(benchmark::State& state)
{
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
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * eqs.size()));
    if (solve == solve_quadratic_exact) {
        std::size_t fallbacks = 0;
        for (const equation& e : eqs) {
            double y1, y2;
            fallbacks += kvadratna::fast::solve_binary(e.a, e.b, e.c, &y1, &y2) < 0;
        }
        state.counters["fallback"] = static_cast<double>(fallbacks) / static_cast<double>(eqs.size());
    }
}

}  // namespace

BENCHMARK(bm_solve<textbook_quadratic, ordinary>)->Name("ordinary/textbook");
BENCHMARK(bm_solve<solve_quadratic, ordinary>)->Name("ordinary/solve_quadratic");
BENCHMARK(bm_solve<solve_quadratic_exact, ordinary>)->Name("ordinary/solve_quadratic_exact");
BENCHMARK(bm_solve<textbook_quadratic, near_double>)->Name("near_double/textbook");
BENCHMARK(bm_solve<solve_quadratic, near_double>)->Name("near_double/solve_quadratic");
BENCHMARK(bm_solve<solve_quadratic_exact, near_double>)->Name("near_double/solve_quadratic_exact");
BENCHMARK(bm_solve<textbook_quadratic, wide>)->Name("wide/textbook");
BENCHMARK(bm_solve<solve_quadratic, wide>)->Name("wide/solve_quadratic");
BENCHMARK(bm_solve<solve_quadratic_exact, wide>)->Name("wide/solve_quadratic_exact");

BENCHMARK_MAIN();
