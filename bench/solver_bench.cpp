// solve_quadratic beside the textbook formula: both out of line, called by
// the same loop on the same random equations, writing to the same arrays.

#include "kvadratna/quadratic.h"
#include "textbook.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct equation {
    double a, b, c;
};

// Coefficients uniform in (-10, 10): the signs of b and of D are coin tosses,
// and 65536 equations are more than a branch predictor can learn by heart, so
// neither solver can lean on prediction.
std::vector<equation> random_equations()
{
    std::uint64_t state = 12345;
    const auto uniform = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (static_cast<double>(state >> 11) * 0x1p-53 - 0.5) * 20.0;
    };
    std::vector<equation> eqs(1 << 16);
    for (equation& e : eqs)
        e = {uniform(), uniform(), uniform()};
    return eqs;
}

template <int (*solve)(double, double, double, double*, double*)>
void bm_solve(benchmark::State& state)
{
    const std::vector<equation> eqs = random_equations();
    std::vector<double> x1(eqs.size()), x2(eqs.size());
    std::vector<int> count(eqs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < eqs.size(); ++i)
            count[i] = solve(eqs[i].a, eqs[i].b, eqs[i].c, &x1[i], &x2[i]);
        benchmark::DoNotOptimize(count.data());
        benchmark::DoNotOptimize(x1.data());
        benchmark::DoNotOptimize(x2.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * eqs.size()));
}

}  // namespace

BENCHMARK(bm_solve<textbook_quadratic>)->Name("textbook");
BENCHMARK(bm_solve<solve_quadratic>)->Name("solve_quadratic");

BENCHMARK_MAIN();
