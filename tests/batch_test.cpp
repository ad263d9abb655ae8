// solve_quadratic_exact_batch against solve_quadratic_exact, element by
// element and bit for bit, slots left alone included: on every family the
// exactness tests draw, at lengths that no vector width divides, from
// pointers of every alignment a double allows, and with the ways mixed
// within one vector.

#include "kvadratna/quadratic.h"

#include "cpu_features.h"
#include "equations.h"
#include "float_bits.h"
#include "quadratic_fast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int families = 20;  // hard_equation's, 0 to 19

// The batch's answer for the n equations at a + offset, b + offset and
// c + offset, into outputs at their own offset, each slot first holding a
// sentinel whose payload says which slot it was; then each element held to
// the scalar function's answer, sentinel for sentinel.
void expect_as_scalar(const std::vector<equation>& eqs, std::size_t in_offset, std::size_t out_offset)
{
    const std::size_t n = eqs.size();
    std::vector<double> a(n + in_offset), b(n + in_offset), c(n + in_offset);
    for (std::size_t i = 0; i < n; ++i) {
        a[in_offset + i] = eqs[i].a;
        b[in_offset + i] = eqs[i].b;
        c[in_offset + i] = eqs[i].c;
    }
    const auto marked = [](std::size_t i, int k) {
        const std::uint64_t u = 0x7ff4000000000000u | static_cast<std::uint64_t>(i) << 2 | static_cast<std::uint64_t>(k);
        double x;
        std::memcpy(&x, &u, sizeof x);
        return x;
    };
    std::vector<int> count(n + out_offset, -7);
    std::vector<double> x1(n + out_offset), x2(n + out_offset);
    for (std::size_t i = 0; i < n; ++i) {
        x1[out_offset + i] = marked(i, 1);
        x2[out_offset + i] = marked(i, 2);
    }
    solve_quadratic_exact_batch(n, a.data() + in_offset, b.data() + in_offset, c.data() + in_offset,
                                count.data() + out_offset, x1.data() + out_offset, x2.data() + out_offset);
    for (std::size_t i = 0; i < n; ++i) {
        const equation& e = eqs[i];
        double y1 = marked(i, 1), y2 = marked(i, 2);
        const int m = solve_quadratic_exact(e.a, e.b, e.c, &y1, &y2);
        ASSERT_EQ(count[out_offset + i], m) << i << ": " << triple(e.a, e.b, e.c);
        ASSERT_EQ(bits(x1[out_offset + i]), bits(y1)) << i << ": " << triple(e.a, e.b, e.c) << ": "
                                                      << hex(x1[out_offset + i]) << " vs " << hex(y1);
        ASSERT_EQ(bits(x2[out_offset + i]), bits(y2)) << i << ": " << triple(e.a, e.b, e.c) << ": "
                                                      << hex(x2[out_offset + i]) << " vs " << hex(y2);
    }
    for (std::size_t i = 0; i < out_offset; ++i)
        ASSERT_EQ(count[i], -7) << "a count written before the array";
}

std::vector<equation> family(int f, std::size_t n, std::uint64_t seed)
{
    generator g{seed};
    std::vector<equation> eqs(n);
    for (equation& e : eqs)
        e = hard_equation(f, g);
    return eqs;
}

TEST(Batch, EveryFamilyAsTheScalarFunction)
{
    for (int f = 0; f < families; ++f) {
        SCOPED_TRACE("family " + std::to_string(f));
        expect_as_scalar(family(f, 20000, static_cast<std::uint64_t>(f) * 31u + 5u), 0, 0);
    }
}

// Every family mixed in one array, so that each vector holds lanes of
// several ways: the window, rescaled, the quotients, a x^2 + c = 0, no root,
// zeros and subnormals, infinities and NaN.
std::vector<equation> mixed_ways()
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const equation odd[] = {
        {1, -3, 2},         {0x1p+600, 0x1p-181, 0x1.4p-1072}, {0, 0, 0},     {nan, 1, 1},
        {1, inf, 0},        {0x1.8p+1000, 0x1p-1074, -0x1.2p-1000}, {0, 3, -1}, {1, 0.6, 0.09},
        {2, 4, 2},          {-0.0, -2, -0.0}, {1, 2, nan},     {0x1p-1074, -0x1p-1072, 0x1.8p-1073},
        {0x1.8p+1000, -0x1p-1074, 0x1.2p-1000}, {inf, 0, 0}, {1, -1e9, 1}, {1e-300, -1e300, 1},
    };
    generator g{77};
    std::vector<equation> eqs;
    for (int i = 0; i < 8000; ++i)
        eqs.push_back(i % 3 == 0 ? odd[g.small(static_cast<int>(std::size(odd)))] : hard_equation(g.small(families), g));
    return eqs;
}

TEST(Batch, WaysMixedWithinAVector)
{
    expect_as_scalar(mixed_ways(), 0, 0);
}

// Lengths no vector width divides, and every offset of the inputs and of
// the outputs up to eight doubles: no alignment is assumed, and no element
// past the end is read or written (the sanitizers' build checks the first).
TEST(Batch, AnyLengthAndAlignment)
{
    const std::vector<equation> pool = family(0, 4097, 11);
    for (const std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 17, 31, 33, 4097}) {
        for (std::size_t in = 0; in < 8; ++in)
            for (std::size_t out = 0; out < 8; out += in % 2 + 1) {
                SCOPED_TRACE("n = " + std::to_string(n) + ", offsets " + std::to_string(in) + ", " +
                             std::to_string(out));
                expect_as_scalar(std::vector<equation>(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n)), in,
                                 out);
            }
    }
}

TEST(Batch, NoEquationsNoPointers)
{
    solve_quadratic_exact_batch(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    int count = -7;
    double x = sentinel();
    const double one = 1;
    solve_quadratic_exact_batch(0, &one, &one, &one, &count, &x, &x);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(bits(x), bits(sentinel()));
}

// The inputs may overlap one another: one array as a, b and c at once.
TEST(Batch, InputsSharedAmongCoefficients)
{
    const std::vector<equation> eqs = family(6, 999, 3);
    std::vector<double> v(eqs.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = eqs[i].b;
    std::vector<int> count(v.size());
    std::vector<double> x1(v.size(), sentinel()), x2(v.size(), sentinel());
    solve_quadratic_exact_batch(v.size(), v.data(), v.data(), v.data(), count.data(), x1.data(), x2.data());
    for (std::size_t i = 0; i < v.size(); ++i) {
        double y1 = sentinel(), y2 = sentinel();
        ASSERT_EQ(count[i], solve_quadratic_exact(v[i], v[i], v[i], &y1, &y2));
        ASSERT_EQ(bits(x1[i]), bits(y1));
        ASSERT_EQ(bits(x2[i]), bits(y2));
    }
}

// The kernel the batch runs is the widest this CPU has; the tests run once
// more on CPUs emulated with AVX2 and FMA, and without either, where
// qemu-x86_64 is installed, so that every kernel but AVX-512's is held to
// the scalar function on any machine. No emulator here runs AVX-512: its
// kernel is held to it natively, where the CPU has it, and where it has not
// the test after this one says so, skipped.
TEST(Batch, KernelAsTheCpuAllows)
{
    using kvadratna::fast::batch_kernel;
    const batch_kernel k = kvadratna::fast::batch_kernel_here();
#if defined(__x86_64__) && defined(__GNUC__)
    const batch_kernel widest = !cpu_runs_avx2_and_fma() ? batch_kernel::sse2
                                : cpu_runs_avx512_dq()   ? batch_kernel::avx512
                                                         : batch_kernel::avx2;
    EXPECT_EQ(static_cast<int>(k), static_cast<int>(widest));
#elif defined(__aarch64__) && defined(__GNUC__)
    EXPECT_EQ(static_cast<int>(k), static_cast<int>(batch_kernel::neon));
#else
    EXPECT_EQ(static_cast<int>(k), static_cast<int>(batch_kernel::loop));
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
// Every test above runs the AVX-512 kernel where the CPU has it; where it
// has not, this one is skipped, and CTest's summary lists it so.
TEST(Batch, Avx512KernelWaysMixed)
{
    if (kvadratna::fast::batch_kernel_here() != kvadratna::fast::batch_kernel::avx512)
        GTEST_SKIP() << "this CPU runs no AVX-512: the batch's AVX-512 kernel is untested on this machine";
    expect_as_scalar(mixed_ways(), 3, 5);
}
#endif

}  // namespace
