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

// DBL_MIN = 2^-1022 and DBL_MAX = (2^53 - 1) 2^971 written out in full, and
// the decimals one unit in their last digit below and above them.
const std::string dbl_min = "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000002225073858507201383090232717332404064219215980462331830553327416887204434813918195854283159012511020564067339731035811005152434161553460108856012385377718821130777993532002330479610147442583636071921565046942503734208375250806650616658158948720491179968591639648500635908770118304874799780887753749949451580451605050915399856582470818645113537935804992115981085766051992433352114352390148795699609591288891602992641511063466313393663477586513029371762047325631781485664350872122828637642044846811407613911477062801689853244110024161447421618567166150540154285084716752901903161322778896729707373123334086988983175067838846926092773977972858659654941091369095406136467568702398678315290680984617210924625396728515625";
const std::string below_dbl_min = dbl_min.substr(0, dbl_min.size() - 1) + "4";
const std::string dbl_max = "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
const std::string above_dbl_max = dbl_max.substr(0, dbl_max.size() - 1) + "9";

// A root as a row expects it: a double, compared bit for bit, or the text of
// a root beyond the doubles' normal range.
struct shown {
    double value;
    const char* text;
    shown(double v) : value(v), text(nullptr) {}
    shown(int v) : value(v), text(nullptr) {}
    shown(const char* t) : value(0), text(t) {}
};

struct typed_case {
    const char* why;
    std::string a, b, c;
    int count;
    shown x1, x2;  // where the count covers them
};

std::string text_of(const kvadratna::exact::shown_root& x)
{
    char t[root_text_size];
    root_text(x, t);
    return t;
}

void expect_root(const kvadratna::exact::shown_root& got, const shown& want, const char* name)
{
    SCOPED_TRACE(name);
    if (want.text != nullptr) {
        EXPECT_FALSE(got.is_double) << hex(got.value);
        EXPECT_EQ(text_of(got), want.text);
    } else {
        EXPECT_TRUE(got.is_double) << text_of(got);
        EXPECT_EQ(bits(got.value), bits(want.value)) << hex(got.value) << " vs " << hex(want.value);
    }
}

// Each row's equation is built from roots chosen first; a root's expected
// value is the double nearest the chosen one, as the compiler reads it, or
// its text rounded by hand.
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
    // b^2 and 4ac whose doubles lie in neighbouring binades, and still D < 0:
    // b = 2^60 - 32 rounds to 2^60 as a double, a = 2^59 + 63 to 2^59 and
    // c = 2^59 - 33 to 2^59 - 64, so b*b and 4*a*c as doubles are 2^120 and
    // 2^120 - 2^67, while b^2 - 4ac = -2^66 - 120 * 2^59 + 9340 exactly.
    {"b^2 rounds up to a power of two, 4ac down", "576460752303423551", "1152921504606846944", "576460752303423455", 0,
     0, 0},
    // F(n+1) x^2 - 2 F(n) x + F(n-1), with D = 4 (-1)^n by Cassini's identity;
    // the coefficients are too large for a double to hold.
    {"Fibonacci, n = 90: D = -4", "4660046610375530309", "-5760134388741632240", "1779979416004714189", 0, 0, 0},
    // The roots (F(91) +- 1) / F(92) are 2.6e-19 apart, both nearest to
    // (sqrt(5) - 1) / 2 as a double.
    {"Fibonacci, n = 91: D = 4", "7540113804746346429", "-9320093220751060618", "2880067194370816120", 2,
     0x1.3c6ef372fe950p-1, 0x1.3c6ef372fe950p-1},

    // Roots beyond the double range and below its normal numbers are the
    // roots themselves, to six digits.
    {"roots 10^600 and 10^-300", "1e-300", "-1e300", "1", 2, "1e+600", 1e-300},
    {"roots -10^-330 and -10^300", "1", "1e300", "1e-30", 2, "-1e-330", -1e300},
    {"a subnormal root, 4 * 10^-324", "1", "-1e300", "4e-24", 2, 1e300, "4e-324"},
    {"1e-400 is not zero: roots -1 - 10^-400 and about -10^400", "1e-400", "1", "1", 2, -1, "-1e+400"},
    // Halfway between two doubles, the even one; the constant is exactly
    // -2 - 2^-52 and -2 - 3 * 2^-52.
    {"a linear root halfway below an even double", "0", "2", "-2.0000000000000002220446049250313080847263336181640625", 1,
     1, 0},
    {"a linear root halfway above an even double", "0", "2",
     "-2.0000000000000006661338147750939242541790008544921875", 1, 1 + 0x1p-51, 0},
    {"a root exactly zero is +0", "1", "5", "0", 2, 0.0, -5},
    {"linear, a root exactly zero is +0", "0", "2", "0", 1, 0.0, 0},
    {"0 = 0 has no solution", "0", "0", "0", 0, 0, 0},
    {"a zero's exponent changes nothing, however large", "0e999999999999", "2", "-4e-999999999999", 1, "2e-999999999999", 0},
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

    // Numbers beyond the double range, exactly as typed.
    {"a = 10^400: roots +-10^-200", "1e400", "0", "-1", 2, 1e-200, -1e-200},
    {"a = 10^-400: roots +-10^200", "1e-400", "0", "-1", 2, 1e200, -1e200},
    {"roots 2 and -2 * 10^400", "1e-400", "2", "-4", 2, 2, "-2e+400"},
    {"roots -10^-400 and -1", "1e400", "1e400", "1", 2, "-1e-400", -1},
    {"roots +-10^-350", "1", "0", "-1e-700", 2, "1e-350", "-1e-350"},
    {"linear, b = 10^400", "0", "1e400", "1", 1, "-1e-400", 0},
    {"roots 10^400 and 0", "1", "-1e400", "0", 2, "1e+400", 0},
    {"roots 0 and -10^320", "1e-320", "1", "0", 2, 0, "-1e+320"},
    {"roots 3 * 10^-324 and 0", "1", "-3e-324", "0", 2, "3e-324", 0},
    {"a subnormal linear root, 4 * 10^-320", "0", "1", "-4e-320", 1, "4e-320", 0},
    {"D = 1 - 4 * 10^400 < 0", "1e400", "1", "1", 0, 0, 0},

    // The widest spread the exact integers answer, 2 e_b - e_a - e_c = 1040,
    // with the near root -c/b (1 + ac/b^2 + ...) at the top of the double
    // range: the equation in y = x / 10^829, the farthest frame that a root in
    // the double range needs.
    // ac/b^2 = 10^-1040/81 moves no rounding: in exact rationals, p changes
    // sign between the midpoints about the double nearest -10^309/9.
    {"a spread of 1040 and a root near DBL_MAX", "1e-1349", "9", "1e309", 2, -0x1.3c747785b50b2p+1023, "-9e+1349"},

    // Exponents of 18 digits, the most the console takes.
    {"a = 10^-999999999999999999", "1e-999999999999999999", "1", "1", 2, -1, "-1e+999999999999999999"},
    {"roots +-10^-499999999999999999.5", "1e999999999999999999", "0", "-1", 2, "3.16228e-500000000000000000",
     "-3.16228e-500000000000000000"},
    {"a far root of 19 digits", "1e-999999999999999999", "1e999999999999999999", "1", 2,
     "-1e-999999999999999999", "-1e+1999999999999999998"},
    {"a root of 10^(10^18 - 1) from b of 19 digits after the point", "0", "0.1e-999999999999999998",
     "-0.1e999999999999999999", 1, "1e+1999999999999999997", 0},
    {"999...9 rounded to 800 digits reaches 10^(10^18)", "0", "1", "-0." + std::string(900, '9') + "e1000000000000000000",
     1, "1e+1000000000000000000", 0},

    // Six-digit ties beyond the range go to the even digit.
    {"1.234575e400, a tie, goes to 8", "0", "2", "-2.46915e400", 1, "1.23458e+400", 0},
    {"1.234565e400, a tie, goes to 6", "0", "2", "-2.46913e400", 1, "1.23456e+400", 0},
    {"-1.234575e-400 goes to 8", "0", "2", "2.46915e-400", 1, "-1.23458e-400", 0},
    {"9.999995e400 carries to 1e+401", "0", "1", "-9.999995e400", 1, "1e+401", 0},
    {"just below the tie", "0", "1", "-1.2345749999999999999999e400", 1, "1.23457e+400", 0},
    // A tie as the dominant value: -c/b is exactly 1.234575e400, and the near
    // root lies below it in magnitude when ac < 0, above when ac > 0; the far
    // root is -b/a.
    {"a near root nudged below a tie", "1e-4000", "1", "-1.234575e400", 2, "1.23457e+400", "-1e+4000"},
    {"a near root nudged above a tie", "-1e-4000", "1", "-1.234575e400", 2, "1.23458e+400", "1e+4000"},
    // +-sqrt(-c/a) with sqrt(-c/a) = 1.234565e-400 exactly, moved toward
    // -b/(2a) by far less than any rounding gap, or not at all for b = 0.
    {"+-sigma on a tie, b = 0: even", "1", "0", "-1.524150739225e-800", 2, "1.23456e-400", "-1.23456e-400"},
    {"+-sigma on a tie, nudged down", "1", "1e-3000", "-1.524150739225e-800", 2, "1.23456e-400", "-1.23457e-400"},
    {"+-sigma on a tie, nudged up", "1", "-1e-3000", "-1.524150739225e-800", 2, "1.23457e-400", "-1.23456e-400"},

    // The ends of the double range: the root itself, or its double.
    {"a root exactly DBL_MIN is a double", "0", "1", "-" + dbl_min, 1, 0x1p-1022, 0},
    {"a root a hair below DBL_MIN is not", "0", "1", "-" + below_dbl_min, 1, "2.22507e-308", 0},
    {"a root exactly DBL_MAX is a double", "0", "-1", dbl_max, 1, 0x1.fffffffffffffp1023, 0},
    {"a root a hair above DBL_MAX is not", "0", "-1", above_dbl_max, 1, "1.79769e+308", 0},
};

TEST(TypedEquation, Cases)
{
    for (const typed_case& t : typed_cases) {
        SCOPED_TRACE(t.why);
        const kvadratna::exact::shown_root unset{false, -12345.0, true, 1, 1};
        kvadratna::exact::shown_root x1 = unset, x2 = unset;
        const int n = solve_as_typed(typed(t.a), typed(t.b), typed(t.c), &x1, &x2);
        ASSERT_EQ(n, t.count);
        if (n >= 1)
            expect_root(x1, t.x1, "x1");
        else
            EXPECT_EQ(x1.value, unset.value) << "x1 written";
        if (n == 2)
            expect_root(x2, t.x2, "x2");
        else
            EXPECT_EQ(x2.value, unset.value) << "x2 written";
    }
}

// A number is taken when zero or when its value's decimal exponent has at
// most 18 digits; the typed exponent alone does not decide.
TEST(TypedEquation, LimitsOfTheExponent)
{
    const struct {
        const char* text;
        bool within;
    } rows[] = {
        {"1e999999999999999999", true},
        {"9.99e999999999999999999", true},
        {"-9.99e999999999999999999", true},
        {"10e999999999999999999", false},   // 10^(10^18)
        {"1e1000000000000000000", false},
        {"0.1e1000000000000000000", true},  // the typed exponent has 19 digits
        {"0.00001e1000000000000000004", true},
        {"0.00001e1000000000000000005", false},  // 10^(10^18): the typed exponent past 10^18
        {"1e-999999999999999999", true},
        {"0.9e-999999999999999999", false},  // 10^-(10^18) times 9
        {"1000e-1000000000000000002", true},
        {"1e-99999999999999999999", false},
        {"1e99999999999999999999999999999999", false},  // beyond any saturation
        {"0e99999999999999999999999999999999", true},   // zero, whatever its exponent
        {"-0.000e-99999999999999999999", true},
        {"1e000000000000000000000000000000005", true},  // leading zeros of the exponent
        {"1234567890e999999999999999990", true},        // 10^(10^18 - 1) and a bit
        {"12345678901e999999999999999990", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(within_limits(typed(r.text)), r.within);
        // The console solves 0 x^2 + 1 x + r = 0 exactly when it takes r.
        kvadratna::exact::shown_root x1{}, x2{};
        EXPECT_EQ(solve_as_typed(typed("0"), typed("1"), typed(r.text), &x1, &x2), r.within ? 1 : -1);
    }
}

// An answer refused for the limits names the first number beyond them, the
// field the page marks; one within them is solved and names none.
TEST(TypedEquation, AnswerNamesTheNumberBeyondTheLimits)
{
    const std::string beyond = "1e1000000000000000000", tiny = "-1e-1000000000000000000";
    const struct {
        std::string a, b, c;
        int refused;
    } rows[] = {
        {beyond, "1", "1", 0},
        {"1", beyond, "1", 1},
        {"1", "1", tiny, 2},
        {"1", tiny, beyond, 1},
        {beyond, beyond, beyond, 0},
        {"0e99999999999999999999", "1", "-2", -1},  // zero, with any exponent
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.a + " " + r.b + " " + r.c);
        const typed_answer answer = answer_as_typed(typed(r.a), typed(r.b), typed(r.c));
        EXPECT_EQ(answer.refused, r.refused);
        EXPECT_EQ(answer.status, r.refused < 0 ? status_ok : status_error);
    }
}

// The exact solver refuses what its fixed capacity was not sized for, and
// takes everything up to it.
TEST(ExactDecimal, RangeOfTheInput)
{
    using kvadratna::exact::decimal;
    using kvadratna::exact::max_exponent;
    const std::string nines(801, '9');
    const std::string nines_then_zero = std::string(800, '9') + "0";
    const char* one = "1";
    kvadratna::exact::shown_root x1{}, x2{};
    struct {
        const char* why;
        decimal a;
        int count;
    } rows[] = {
        {"800 digits", {false, nines.c_str(), 800, -500}, 2},
        {"801 digits", {false, nines.c_str(), 801, -500}, -1},
        {"801 digits, the last a trailing zero", {false, nines_then_zero.c_str(), 801, -500}, 2},
        {"the largest value: 800 digits just below 10^(max_exponent + 1)",
         {false, nines.c_str(), 800, max_exponent + 1 - 800}, 2},
        {"10^(max_exponent + 1)", {false, one, 1, max_exponent + 1}, -1},
        {"the smallest value: 10^-max_exponent", {false, one, 1, -max_exponent}, 2},
        {"below it", {false, nines.c_str(), 800, -max_exponent - 800}, -1},
        {"zero, whatever its exponent", {false, "0", 1, 4 * max_exponent}, 0},
        // The exponent is bounded before the digits are counted to it.
        {"two digits at the largest exponent a long long holds",
         {false, "12", 2, std::numeric_limits<long long>::max()}, -1},
        {"800 digits at the smallest", {false, nines.c_str(), 800, std::numeric_limits<long long>::min()}, -1},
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
        // Roots of these stay well inside the double range.
        kvadratna::exact::shown_root t1{true, -1, false, 0, 0}, t2 = t1;
        double e1 = -1, e2 = -1;
        const int typed_count = solve_as_typed(typed(exact_text(a)), typed(exact_text(b)), typed(exact_text(c)), &t1, &t2);
        const int exact_count = solve_quadratic_exact(a, b, c, &e1, &e2);
        ASSERT_EQ(typed_count, exact_count);
        EXPECT_TRUE(t1.is_double && t2.is_double);
        EXPECT_EQ(bits(t1.value), bits(e1)) << hex(t1.value) << " vs " << hex(e1);
        EXPECT_EQ(bits(t2.value), bits(e2)) << hex(t2.value) << " vs " << hex(e2);
    }
    // Kahan's, and a Fibonacci triple small enough for doubles.
    const double rows[][3] = {{94906265.625, -189812534, 94906268.375}, {832040, -2 * 514229.0, 317811}};
    for (const auto& r : rows) {
        kvadratna::exact::shown_root t1{true, -1, false, 0, 0}, t2 = t1;
        double e1 = -1, e2 = -1;
        const int typed_count = solve_as_typed(typed(exact_text(r[0])), typed(exact_text(r[1])), typed(exact_text(r[2])), &t1, &t2);
        EXPECT_EQ(typed_count, solve_quadratic_exact(r[0], r[1], r[2], &e1, &e2));
        EXPECT_EQ(typed_count, 2);
        EXPECT_EQ(bits(t1.value), bits(e1));
        EXPECT_EQ(bits(t2.value), bits(e2));
    }
}

}  // namespace
