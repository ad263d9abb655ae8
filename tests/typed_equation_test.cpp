#include "dialogue.h"
#include "exact.h"
#include "kvadratna/quadratic.h"
#include "read_number.h"

#include "float_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

const double inf = std::numeric_limits<double>::infinity();

typed_number typed(const std::string& text)
{
    std::FILE* f = std::tmpfile();
    typed_number x{};
    if (f == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return x;
    }
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    EXPECT_TRUE(read_typed(f, &x)) << text.substr(0, 60);
    std::fclose(f);
    return x;
}

std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// (3.5 + 10^-399)^2 = 12.25 + 7 * 10^-399 + 10^-798, its last digit and any
// after it given, and twice 3.5 + 10^-399.
std::string c_800(const std::string& last) { return "12.25" + zeros(396) + "7" + zeros(398) + last; }
const std::string b_800 = "7." + zeros(398) + "2";

struct typed_case {
    const char* why;
    std::string a, b, c;
    int count;
    double x1, x2;  // compared bit for bit where the count covers them
};

// Each row's equation is built from roots chosen first; a root's expected
// value is the double nearest the chosen one, as the compiler reads it.
const typed_case typed_cases[] = {
    // a * (x - p)^2, typed with decimals that no double holds exactly.
    {"(x + 0.7)^2", "1", "1.4", "0.49", 1, -0.7, 0},
    {"4.9 (x + 8.5)^2", "4.9", "83.3", "354.025", 1, -8.5, 0},
    {"-8.9 (x + 6.12)^2", "-8.9", "-108.936", "-333.34416", 1, -6.12, 0},
    {"(x + 0.3)^2", "1", "0.6", "0.09", 1, -0.3, 0},
    {"2.5 (x - 0.123)^2", "2.5", "-0.615", "0.0378225", 1, 0.123, 0},
    {"(x - 1.234567890123)^2, a constant of 25 digits", "1", "-2.469135780246", "1.524157875322755800955129", 1,
     1.234567890123, 0},
    // Scaling every coefficient by one power of ten changes no root.
    {"(x + 0.7)^2 times 10^300", "1e300", "1.4e300", "0.49e300", 1, -0.7, 0},
    {"(x + 0.7)^2 times 10^-300", "1e-300", "1.4e-300", "4.9e-301", 1, -0.7, 0},
    {"(x - 10^200)^2 times 10^-200", "1e-200", "-2", "1e200", 1, 1e200, 0},

    // Just off a double root, by 10^-20: the twentieth decimal decides.
    {"(x + 0.7)^2 + 10^-20", "1", "1.4", "0.49000000000000000001", 0, 0, 0},
    {"(x + 0.7)^2 - 10^-20: roots -0.7 +- 10^-10", "1", "1.4", "0.48999999999999999999", 2, -0.6999999999,
     -0.7000000001},

    // Two roots close together: 10^-15 apart, distinct doubles; 10^-20 apart,
    // the same double twice, and still two roots.
    {"(x - 0.1)(x - 0.100000000000001)", "1", "-0.200000000000001", "0.0100000000000001", 2, 0.100000000000001,
     0.1},
    {"(x - 0.5)(x - 0.50000000000000000001)", "1", "-1.00000000000000000001", "0.250000000000000000005", 2, 0.5,
     0.5},
    // Kahan's: b*b and 4*a*c agree in their first 16 digits. The roots are 1
    // and c/a, whose quotient of doubles is correctly rounded.
    {"Kahan's", "94906265.625", "-189812534", "94906268.375", 2, 94906268.375 / 94906265.625, 1},
    // F(n+1) x^2 - 2 F(n) x + F(n-1), with D = 4 (-1)^n by Cassini's identity;
    // the coefficients are too large for a double to hold.
    {"Fibonacci, n = 90: D = -4", "4660046610375530309", "-5760134388741632240", "1779979416004714189", 0, 0, 0},
    // The roots (F(91) +- 1) / F(92) are 2.6e-19 apart, both nearest to
    // (sqrt(5) - 1) / 2 as a double.
    {"Fibonacci, n = 91: D = 4", "7540113804746346429", "-9320093220751060618", "2880067194370816120", 2,
     0x1.3c6ef372fe950p-1, 0x1.3c6ef372fe950p-1},

    // Roots beyond the double range, below it, and among the subnormals.
    {"roots 10^600 and 10^-300", "1e-300", "-1e300", "1", 2, inf, 1e-300},
    {"roots -10^-330 and -10^300: the small one is a zero with its sign", "1", "1e300", "1e-30", 2, -0.0, -1e300},
    {"a subnormal root", "1", "-1e300", "4e-24", 2, 1e300, 4e-324},
    {"a coefficient below the range is zero: a linear equation", "1e-400", "1", "1", 1, -1, 0},
    // Halfway between two doubles, the even one; the constant is exactly
    // -2 - 2^-52 and -2 - 3 * 2^-52.
    {"a linear root halfway below an even double", "0", "2", "-2.0000000000000002220446049250313080847263336181640625", 1,
     1, 0},
    {"a linear root halfway above an even double", "0", "2",
     "-2.0000000000000006661338147750939242541790008544921875", 1, 1 + 0x1p-51, 0},
    {"a root exactly zero is +0", "1", "5", "0", 2, 0.0, -5},
    {"linear, a root exactly zero is +0", "0", "2", "0", 1, 0.0, 0},
    {"0 = 0 has no solution", "0", "0", "0", 0, 0, 0},
    {"a zero's exponent changes nothing, however large", "0e999999999999", "2", "-4e-999999999999", 1, 0.0, 0},
    {"0 = 5 has none either", "0.0", "-0", "5", 0, 0, 0},

    // 800 digits: (x + p)^2 with p = 3.5 + 10^-399, whose square has 800
    // significant digits; the last one decides the count.
    {"800 digits: a double root", "1", b_800, c_800("1"), 1, -3.5, 0},
    {"800 digits: the last one lower, two roots", "1", b_800, c_800("0"), 2, -3.5, -3.5},
    {"800 digits: the last one higher, none", "1", b_800, c_800("2"), 0, 0, 0},
    // Longer numbers are first rounded to 800 digits, halves away from zero.
    {"801 digits, ...1 and 4 after: rounds down to the double root", "1", b_800, c_800("14"), 1, -3.5, 0},
    {"801 digits, ...1 and 5 after: rounds up, none", "1", b_800, c_800("15"), 0, 0, 0},
    {"801 digits, ...0 and a 9 after: rounds up to the double root", "1", b_800, c_800("09"), 1, -3.5, 0},
    {"900 digits, ...0 then 4 and a 9 far after: rounds down, two roots", "1", b_800,
     c_800("04" + zeros(98) + "9"), 2, -3.5, -3.5},
    {"999...9 rounds up to a power of ten: (x + 10)^2", "1", "20", "99." + std::string(850, '9'), 1, -10, 0},

    // A number beyond the range is an infinity, solved in IEEE 754
    // arithmetic as before: x = -1 / inf.
    {"an infinite coefficient", "0", "1e400", "1", 1, -0.0, 0},
    {"an infinite a: D = 1 - inf", "1e400", "1", "1", 0, 0, 0},
};

TEST(TypedEquation, Cases)
{
    for (const typed_case& t : typed_cases) {
        SCOPED_TRACE(t.why);
        const double unset = -12345.0;
        double x1 = unset, x2 = unset;
        const int n = solve_as_typed(typed(t.a), typed(t.b), typed(t.c), &x1, &x2);
        ASSERT_EQ(n, t.count);
        if (n >= 1)
            EXPECT_EQ(bits(x1), bits(t.x1)) << hex(x1) << " vs " << hex(t.x1);
        else
            EXPECT_EQ(x1, unset) << "x1 written";
        if (n == 2)
            EXPECT_EQ(bits(x2), bits(t.x2)) << hex(x2) << " vs " << hex(t.x2);
        else
            EXPECT_EQ(x2, unset) << "x2 written";
    }
}

// The exact solver refuses what its fixed capacity was not sized for, and
// takes everything up to it.
TEST(ExactDecimal, RangeOfTheInput)
{
    using kvadratna::exact::decimal;
    const std::string nines(801, '9');
    const std::string nines_then_zero = std::string(800, '9') + "0";
    const char* one = "1";
    double x1 = 0, x2 = 0;
    struct {
        const char* why;
        decimal a;
        int count;
    } rows[] = {
        {"800 digits", {false, nines.c_str(), 800, -500}, 2},
        {"801 digits", {false, nines.c_str(), 801, -500}, -1},
        {"801 digits, the last a trailing zero", {false, nines_then_zero.c_str(), 801, -500}, 2},
        {"the largest value: 800 digits just below 10^310", {false, nines.c_str(), 800, 310 - 800}, 2},
        {"10^310", {false, one, 1, 310}, -1},
        {"the smallest value: 10^-330", {false, one, 1, -330}, 2},
        {"below it", {false, nines.c_str(), 800, -331 - 799}, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        // a x^2 - 1 = 0 has two roots for any a > 0
        EXPECT_EQ(kvadratna::exact::solve_decimal(r.a, {false, "", 0, 0}, {true, one, 1, 0}, &x1, &x2), r.count);
    }
}

}  // namespace

namespace {

// Exact decimal text of a double that is a multiple of 2^-20 below 2^50:
// %.20f writes every digit of such a number.
bool writes_exactly(double x)
{
    const double scaled = std::ldexp(x, 20);
    return std::fabs(x) < 0x1p49 && scaled == std::floor(scaled);
}

std::string exact_text(double x)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.20f", x);
    return buf;
}

// Where every typed number is exactly a double, the typed equation is the
// equation of those doubles, and the console's answer is
// solve_quadratic_exact's, bit for bit: one exact solver behind both, reached
// from decimal digits in one case and from doubles in the other.
TEST(TypedEquation, SameAsTheExactFunctionWhereTheNumbersAreDoubles)
{
    std::uint64_t state = 2026;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11;
    };
    // A multiple of 2^-k, k <= 20, of magnitude below 2^30, zero now and then.
    const auto dyadic = [&next] {
        const std::uint64_t r = next();
        if (r % 16 == 0)
            return 0.0;
        const double m = static_cast<double>(static_cast<std::int64_t>(next() % (1u << 30)) - (1 << 29));
        return std::ldexp(m, -static_cast<int>(r % 21));
    };
    for (int i = 0; i < 4000; ++i) {
        double a = dyadic(), b = dyadic(), c = dyadic();
        if (i % 2 == 0) {  // a (x - r)^2, and beside it: double roots and near ones
            const double r = std::ldexp(static_cast<double>(static_cast<std::int64_t>(next() % (1u << 21)) - (1 << 20)),
                                        -static_cast<int>(next() % 6));
            const double s = std::ldexp(static_cast<double>(next() % 8) - 4, -20);
            a = std::ldexp(static_cast<double>(next() % 64) - 32, -2);
            b = -2 * a * r;
            c = a * r * r + s;
        }
        if (!(writes_exactly(a) && writes_exactly(b) && writes_exactly(c)))
            continue;
        SCOPED_TRACE(exact_text(a) + " " + exact_text(b) + " " + exact_text(c));
        double t1 = -1, t2 = -1, e1 = -1, e2 = -1;
        const int typed_count = solve_as_typed(typed(exact_text(a)), typed(exact_text(b)), typed(exact_text(c)), &t1, &t2);
        const int exact_count = solve_quadratic_exact(a, b, c, &e1, &e2);
        ASSERT_EQ(typed_count, exact_count);
        EXPECT_EQ(bits(t1), bits(e1)) << hex(t1) << " vs " << hex(e1);
        EXPECT_EQ(bits(t2), bits(e2)) << hex(t2) << " vs " << hex(e2);
    }
    // Kahan's, and a Fibonacci triple small enough for doubles.
    const double rows[][3] = {{94906265.625, -189812534, 94906268.375}, {832040, -2 * 514229.0, 317811}};
    for (const auto& r : rows) {
        double t1 = -1, t2 = -1, e1 = -1, e2 = -1;
        const int typed_count = solve_as_typed(typed(exact_text(r[0])), typed(exact_text(r[1])), typed(exact_text(r[2])), &t1, &t2);
        EXPECT_EQ(typed_count, solve_quadratic_exact(r[0], r[1], r[2], &e1, &e2));
        EXPECT_EQ(typed_count, 2);
        EXPECT_EQ(bits(t1), bits(e1));
        EXPECT_EQ(bits(t2), bits(e2));
    }
}

}  // namespace
