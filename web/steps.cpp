/*
 * Builds the page's worked solution as a list of steps, each a run of pieces: words, formulas and
 * decimals with an exactness flag. worked_solution reads the three numbers the answer line solved
 * as exact decimals, turns them into reduced fractions, and multiplies them through by their least
 * common denominator, a product of powers of 2 and 5, to get integer coefficients. From those
 * integers it forms the discriminant D', splits it into k^2 m, and writes each root as a reduced
 * surd (p + k sqrt(m))/q. Each decimal the line printed is checked against the exact value, so the
 * page can mark it exact. The quadratic steps come in a fixed order: discriminant, its sign,
 * roots, vertex, factors (for real roots only) and Vieta's formulas.
 */
#include "steps.h"

#include "formula.h"
#include "long_integer.h"
#include "vertex.h"

#include <cstdint>
#include <utility>

namespace {

using namespace kvadratna::exact::integers;
using formula::node;
using formula::symbol;

// An integer with this many trailing zeros or more is written m 10^t, and a
// fraction 1/10^t as 10^-t.
constexpr std::size_t power_form_zeros = 10;

// Step kinds, which the page puts on each paragraph (data-korak).
constexpr const char* kind_coefficients = "koeficijenti";
// Used by note_rounding, once for each coefficient whose typed digits went past max_typed_digits.
constexpr const char* kind_rounded = "zaokruzeno";
constexpr const char* kind_integers = "celi";
constexpr const char* kind_discriminant = "diskriminanta";
constexpr const char* kind_integer_discriminant = "diskriminanta-celih";
constexpr const char* kind_sign = "znak";
constexpr const char* kind_formula = "formula";
constexpr const char* kind_root = "koren";
constexpr const char* kind_incomplete = "nepotpuno";
constexpr const char* kind_reduced = "skraceno";
constexpr const char* kind_solution = "resenje";
constexpr const char* kind_vertex = "teme";
constexpr const char* kind_factored = "cinioci";
constexpr const char* kind_vieta = "viet";
constexpr const char* kind_linear = "linearna";
constexpr const char* kind_degenerate = "bez-nepoznate";
constexpr const char* kind_line_rule = "pravilo";
// Used where build refuses the equation, in place of every step from the coefficients on.
constexpr const char* kind_too_long = "predugo";

// A step is built piece by piece, in order.
step begin(const char* kind) { return {kind, {}}; }

// A words piece has its text in text[0], no TeX, and an exact flag that steps_json never writes
// for words.
void say(step& t, std::string words) { t.pieces.push_back({step_piece::words, {std::move(words)}, {}, false}); }

// A value, in one <math> element, marked where mark is not null.
void show(step& t, const node& f, const char* mark)
{
    // The whole formula goes into text[0] as one element, so the page cannot break a line inside
    // it; its TeX rides beside it.
    t.pieces.push_back({step_piece::math, {formula::math_element(f, mark)}, formula::tex(f), false});
}

// A formula a line may break in, before its relations and its sums' terms.
void show(step& t, const node& f)
{
    // math_pieces may return several elements, and steps_json writes them all into one "math"
    // array.
    t.pieces.push_back({step_piece::math, formula::math_pieces(f), formula::tex(f), false});
}

void beside(step& t, std::string text, bool exact)
{
    // The exact flag is written as "exact" in the JSON, telling the page whether this text equals
    // the exact value or only approximates it.
    t.pieces.push_back({step_piece::decimal, {std::move(text)}, {}, exact});
}

// A typed number exactly: (-1)^(sign < 0) digits 10^exponent, the digits
// without leading or trailing zeros, and sign 0 for zero.
struct decimal_value {
    // The sign is -1, 0 or 1. Zero has empty digits and exponent 0, so every zero is the same
    // value whatever was typed.
    int sign;
    std::string digits;
    long long exponent;
};

decimal_value decimal_of(const typed_number& x)
{
    // For example, digits "01200" with exponent -4 (0.12) lose the leading zero and move the two
    // trailing zeros into the exponent, giving "12" with -2.
    int first = 0, end = x.count;
    long long exponent = x.exponent;
    while (first < end && x.digits[first] == '0')
        ++first;
    while (end > first && x.digits[end - 1] == '0') {
        --end;
        ++exponent;
    }
    // All digits were zero, so the typed minus is dropped and the sign is 0.
    if (first == end)
        return {0, std::string(), 0};
    return {x.negative ? -1 : 1, std::string(x.digits + first, x.digits + end), exponent};
}

// A reduced fraction p/q, q > 0.
struct rational {
    // The numerator carries the sign; the denominator is the positive magnitude.
    long_integer p;
    long_natural q;
};

// Multiplicities of 2 and 5 in a denominator 2^twos 5^fives.
struct two_five {
    long long twos, fives;
};

// The remainder is dropped: the only callers, ratio and reduced, divide by a gcd of x, so it is
// zero there.
long_natural exact_quotient(const long_natural& x, const long_natural& d)
{
    long_natural q, r;
    divide(x, d, q, r);
    return q;
}

long_integer negated(long_integer x)
{
    // A zero has sign 0, so negating it leaves it zero.
    x.sign = -x.sign;
    return x;
}

long_integer product(const long_integer& x, const long_integer& y)
{
    // The result goes into its own r, never into one of the operands.
    long_integer r{};
    mul(x, y, r);
    return r;
}

long_integer sum(const long_integer& x, const long_integer& y)
{
    long_integer r{};
    add(x, y, r);
    return r;
}

// Only the magnitude is scaled; the sign is copied, so a zero stays zero with sign 0.
long_integer times_small(const long_integer& x, limb m)
{
    long_integer r = x;
    mul_small(r.n, m, 0);
    return r;
}

void multiply_power_of_five(long_natural& x, long long n)
{
    // For example, n = 15 takes one multiplication by 5^13 and then one by 25. Where n is 0 or
    // less, x is multiplied by 1 and stays as it is.
    for (; n >= 13; n -= 13)
        mul_small(x, 1220703125u, 0);  // 5^13, the largest power of five in a limb
    limb p = 1;
    for (; n > 0; --n)
        p *= 5;
    mul_small(x, p, 0);
}

// p/q reduced, with q's sign moved into p; q != 0.
rational ratio(const long_integer& p, const long_integer& q)
{
    // Dividing both magnitudes by their gcd and taking the product of the signs: -6 / -4 gives g =
    // 2, p = 3 and q = 2. with_sign drops the sign of a zero numerator.
    const long_natural g = gcd(p.n, q.n);
    rational r{with_sign(exact_quotient(p.n, g), p.sign * q.sign), exact_quotient(q.n, g)};
    return r;
}

// q is 1, so p needs no reducing.
rational integer_ratio(const long_integer& p) { return {p, natural_of(1)}; }

// The value of a typed decimal as a reduced fraction, and its denominator's
// twos and fives.
rational fraction_of(const decimal_value& v, two_five& den)
{
    // den stays {0, 0} for zero and for integers, whose denominator is 1.
    den = {0, 0};
    if (v.sign == 0)
        return {long_integer{}, natural_of(1)};
    // A non-negative exponent is folded into from_digits, so the integer comes out whole; a
    // negative one is handled as a denominator below.
    long_natural n = from_digits(v.digits.data(), static_cast<int>(v.digits.size()), v.exponent > 0 ? v.exponent : 0);
    if (v.exponent >= 0)
        return {with_sign(n, v.sign), natural_of(1)};
    // digits / 10^k: the digits' own twos and fives cancel, up to k of each.
    const long long k = -v.exponent;
    // n is non-zero here because v.sign is, which trailing_zero_bits requires. At most k twos
    // cancel, since 10^k has only k of them.
    const long long twos = trailing_zero_bits(n) < k ? trailing_zero_bits(n) : k;
    shift_right(n, twos);
    long long fives = 0;
    while (fives < k && remainder_small(n, 5) == 0) {
        // Example: 1.25 is digits 125 with k = 2; 125 has no factor two, so the loop takes out two
        // fives and leaves 5, and den becomes {2, 0}, giving 5/4.
        divide_small(n, 5);
        ++fives;
    }
    den = {k - twos, k - fives};
    long_natural q = natural_of(1);
    // q becomes 2^twos 5^fives, which is what is left of 10^k after the cancellation.
    shift_left(q, den.twos, q);
    multiply_power_of_five(q, den.fives);
    return {with_sign(n, v.sign), q};
}

// Numbers as formulas

node digits_node(const std::string& digits) { return formula::number(digits); }

node exponent_node(long long e)
{
    // The magnitude is taken in unsigned arithmetic, so even the most negative long long has its
    // digits written.
    if (e < 0)
        return formula::row(
            {formula::op(symbol::negative), formula::number(std::to_string(0 - static_cast<unsigned long long>(e)))});
    return formula::number(std::to_string(e));
}

node power_of_ten(long long e) { return formula::power(formula::number("10"), exponent_node(e)); }

// A natural number's digits, as m 10^t where they end in many zeros.
node natural_node(const std::string& digits)
{
    // Example: "12" followed by twelve zeros has last = 1 and twelve zeros, and is written 12 ×
    // 10^12; "1" followed by ten zeros is just 10^10. "0" has no non-zero digit and counts no
    // zeros.
    const std::size_t last = digits.find_last_not_of('0');
    const std::size_t zeros = last == std::string::npos ? 0 : digits.size() - 1 - last;
    if (zeros < power_form_zeros)
        return digits_node(digits);
    const std::string m = digits.substr(0, last + 1);
    const node ten = power_of_ten(static_cast<long long>(zeros));
    if (m == "1")
        return ten;
    return formula::row({digits_node(m), formula::op(symbol::times), ten});
}

node natural_node(const long_natural& x) { return natural_node(digits_of(x)); }

node with_minus(node f, bool negative)
{
    if (!negative)
        return f;
    return formula::row({formula::op(symbol::negative), std::move(f)});
}

node integer_node(const long_integer& x) { return with_minus(natural_node(x.n), x.sign < 0); }

// How many tens make x, if x is a power of ten, else -1.
long long ten_exponent(const std::string& digits)
{
    // "1000" gives 3 and "1" gives 0; "0", "20" and "" give -1.
    if (digits.empty() || digits[0] != '1' || digits.find_first_not_of('0', 1) != std::string::npos)
        return -1;
    return static_cast<long long>(digits.size() - 1);
}

node rational_node(const rational& r)
{
    // An integer is shown without a fraction bar.
    if (is_one(r.q))
        return integer_node(r.p);
    const std::string q = digits_of(r.q);
    const long long t = ten_exponent(q);
    // Only a numerator of 1 over at least power_form_zeros tens becomes a negative power: 1/10^12
    // is 10^-12, while 1/1000 and 3/10^15 stay fractions.
    if (is_one(r.p.n) && t >= static_cast<long long>(power_form_zeros))
        return with_minus(power_of_ten(-t), r.p.sign < 0);
    return with_minus(formula::fraction(natural_node(r.p.n), natural_node(q)), r.p.sign < 0);
}

// A value as the base of a power: in parentheses where it is negative or
// more than one token.
node base(node f, bool negative)
{
    // A bare number or name needs no parentheses; a row, fraction or power would read wrongly when
    // raised to a power.
    if (negative || f.kind == formula::shape::row || f.kind == formula::shape::fraction ||
        f.kind == formula::shape::power)
        return formula::parenthesized(std::move(f));
    return f;
}

// A value as one factor of a product written with dots: in parentheses
// where it is negative.
node multiplicand(node f, bool negative) { return negative ? formula::parenthesized(std::move(f)) : f; }

// A decimal as a person writes it: 0.000001, 1234.5, or 2.5 10^-7 where
// writing it out would take more than nine zeros.
node decimal_node(int sign, const std::string& digits, long long exponent)
{
    // Four shapes are possible. An exponent from 0 to 9 is written out with trailing zeros (12
    // with 3 is 12000). A point inside the digits gives "12345" with -1, that is 1234.5. Up to
    // nine zeros after "0." are written out, as "1" with -6 is 0.000001. Everything else is
    // written in scientific form.
    if (sign == 0)
        return formula::number("0");
    const long long n = static_cast<long long>(digits.size());
    node f = digits_node(digits);
    if (exponent >= 0 && exponent <= 9) {
        f = digits_node(digits + std::string(static_cast<std::size_t>(exponent), '0'));
    } else if (exponent < 0 && n + exponent > 0) {
        const std::size_t point = static_cast<std::size_t>(n + exponent);
        f = digits_node(digits.substr(0, point) + "." + digits.substr(point));
    } else if (exponent < 0 && -exponent - n <= 9) {
        f = digits_node("0." + std::string(static_cast<std::size_t>(-exponent - n), '0') + digits);
    } else {
        // Scientific form puts the point after the first digit, so the power is exponent + n - 1:
        // "25" with -13 is 2.5 × 10^-12. The digit "1" alone is just the power of ten.
        const node ten = power_of_ten(exponent + n - 1);
        if (digits == "1")
            f = ten;
        else
            f = formula::row({digits_node(digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "")),
                              formula::op(symbol::times), ten});
    }
    return with_minus(f, sign < 0);
}

node decimal_node(const decimal_value& v) { return decimal_node(v.sign, v.digits, v.exponent); }

node x_node() { return formula::name("x"); }
node x_squared() { return formula::power(x_node(), formula::number("2")); }

node sub(const char* base, const char* index) { return formula::index(formula::name(base), formula::number(index)); }

// The name x with the index "1,2", standing for both roots together.
node roots_name()
{
    return formula::index(formula::name("x"),
                          formula::row({formula::number("1"), formula::op(symbol::comma), formula::number("2")}));
}

node d_prime() { return formula::row({formula::name("D"), formula::op(symbol::prime)}); }

// c_2 x^2 + c_1 x + c_0, the zero terms left out, a coefficient of 1 too.
node polynomial(const rational* coefficient[3])
{
    std::vector<node> parts;
    for (int power = 2; power >= 0; --power) {
        // coefficient[0] belongs to x^2 and coefficient[2] to the constant. A zero term is left
        // out entirely.
        const rational& r = *coefficient[2 - power];
        if (r.p.sign == 0)
            continue;
        // The first term takes a unary minus; each later term is joined by a binary minus or plus.
        if (!parts.empty())
            parts.push_back(formula::op(r.p.sign < 0 ? symbol::minus : symbol::plus));
        else if (r.p.sign < 0)
            parts.push_back(formula::op(symbol::negative));
        // The sign has already been written, so only the magnitude follows.
        const rational magnitude{with_sign(r.p.n, 1), r.q};
        const bool unit = is_one(r.p.n) && is_one(r.q);
        // A coefficient of 1 is dropped before x or x^2, but a constant term of 1 is always
        // written.
        if (power == 0 || !unit) {
            parts.push_back(rational_node(magnitude));
            if (power > 0)
                parts.push_back(formula::op(symbol::invisible_times));
        }
        if (power > 0)
            parts.push_back(power == 2 ? x_squared() : x_node());
    }
    // A polynomial whose terms are all zero reads as 0.
    if (parts.empty())
        parts.push_back(formula::number("0"));
    return formula::row(std::move(parts));
}

// Roots of the form (p + k sqrt(m))/q, times i where imaginary; q > 0 and
// gcd(p, k, q) = 1. k is zero for a rational root, m then 1.
struct surd {
    // p, k and q are already divided by their common factor, and q is positive; m is the
    // square-free part (or what split_square left) under the root.
    long_integer p, k;
    long_natural m, q;
    bool imaginary;
};

// (p + k sqrt(m) [i]) / q, reduced: the common factor of p, k and q out, q
// made positive; with m = 1 and no i, one rational.
surd reduced(const long_integer& p, const long_integer& k, const long_natural& m, const long_integer& q, bool imaginary)
{
    // sqrt(1) is 1, so p + k is a single rational, reduced by ratio; k becomes zero and m one.
    if (is_one(m) && !imaginary) {
        const rational r = ratio(sum(p, k), q);
        return {r.p, long_integer{}, natural_of(1), r.q, false};
    }
    // q is 2A, never zero here, so g is not zero. flip moves a negative q's sign onto p and k: p =
    // -4, k = 2, m = 3, q = -8 give g = 2 and the root (2 - sqrt(3))/4.
    const long_natural g = gcd(gcd(p.n, k.n), q.n);
    const int flip = q.sign < 0 ? -1 : 1;
    return {with_sign(exact_quotient(p.n, g), p.sign * flip), with_sign(exact_quotient(k.n, g), k.sign * flip), m,
            exact_quotient(q.n, g), imaginary};
}

// k sqrt(m) i for k, m > 0, each part left out where it is 1.
node radical(const long_natural& k, const long_natural& m, bool imaginary)
{
    std::vector<node> parts;
    const bool unit = is_one(k), square = is_one(m);
    // k is written when it is not 1, and also for the plain real 1, so that the row is never
    // empty. For k = m = 1 with i, only i is left.
    if (!unit || (square && !imaginary))
        parts.push_back(natural_node(k));
    if (!square) {
        if (!parts.empty())
            parts.push_back(formula::op(symbol::invisible_times));
        parts.push_back(formula::root(natural_node(m)));
    }
    if (imaginary) {
        // A thin space separates i from a root sign, as in 2 sqrt(5) i; after a bare number the
        // product is invisible, as in 3i.
        if (!parts.empty())
            parts.push_back(formula::op(square ? symbol::invisible_times : symbol::thin_times));
        parts.push_back(formula::name("i"));
    }
    return formula::row(std::move(parts));
}

// The root; with both set, the pair (x1 with the sign s.k has, x2 with the
// other), as p +- k sqrt(m) (or -+ where x1 takes the minus).
node surd_node(const surd& s, bool both = false)
{
    // A rational root is shown as its fraction, with no radical.
    if (s.k.sign == 0)
        return rational_node({s.p, s.q});
    // With both roots, the pair sign follows k: plus-minus where x1 adds the radical, minus-plus
    // where x1 subtracts it.
    const symbol sign =
        both ? (s.k.sign > 0 ? symbol::plus_minus : symbol::minus_plus) : (s.k.sign > 0 ? symbol::plus : symbol::minus);
    const node term = radical(s.k.n, s.m, s.imaginary);
    const bool whole = is_one(s.q);
    // With no rational part, the sign goes in front of the whole fraction rather than inside the
    // numerator.
    if (s.p.sign == 0) {
        // The sign goes before the fraction: -sqrt(2)/2, +-sqrt(2)/2.
        node magnitude = whole ? term : formula::fraction(term, natural_node(s.q));
        if (both)
            return formula::row({formula::op(sign), std::move(magnitude)});
        return with_minus(std::move(magnitude), s.k.sign < 0);
    }
    // Otherwise the radical joins p inside one numerator, for example (1 + sqrt(5))/2.
    node numerator = formula::row({integer_node(s.p), formula::op(sign), term});
    if (whole)
        return numerator;
    return formula::fraction(std::move(numerator), natural_node(s.q));
}

bool surd_is_zero(const surd& s) { return s.k.sign == 0 && s.p.sign == 0; }

// x - r, as a factor: x + |r| for a negative r; for r = p + k sqrt(m),
// with no fraction bar to hold it together, x - p - k sqrt(m).
node minus_root(const surd& r)
{
    // A zero root gives the bare factor x.
    if (surd_is_zero(r))
        return x_node();
    // Without a denominator, p + k sqrt(m) has no fraction bar to group it, so both signs are
    // flipped: r = -3 + 2 sqrt(5) gives (x + 3 - 2 sqrt(5)).
    const bool whole_sum = r.p.sign != 0 && r.k.sign != 0 && is_one(r.q);
    if (whole_sum)
        return formula::parenthesized(
            formula::row({x_node(), formula::op(r.p.sign > 0 ? symbol::minus : symbol::plus), natural_node(r.p.n),
                          formula::op(r.k.sign > 0 ? symbol::minus : symbol::plus), radical(r.k.n, r.m, r.imaginary)}));
    // Only a negative rational root or a pure radical with negative k turns the minus into a plus,
    // as x + 2 or x + sqrt(3). A fraction with a rational part keeps its minus, and its sign stays
    // in the numerator.
    const bool negative = r.k.sign == 0 ? r.p.sign < 0 : (r.p.sign == 0 && r.k.sign < 0);
    surd magnitude = r;
    if (negative) {
        magnitude.p = negated(r.p);
        magnitude.k = negated(r.k);
    }
    return formula::parenthesized(
        formula::row({x_node(), formula::op(negative ? symbol::plus : symbol::minus), surd_node(magnitude)}));
}

// Decimal values beside exact ones

// The value a root's text spells, as in the answer line: [-]d[.ddd][e[+-]nn].
struct written_decimal {
    // The value is (sign) digits × 10^exponent; the sign is 0 where every digit is zero.
    int sign;
    std::string digits;
    long long exponent;
};

// Parsing stops at the first character outside the pattern, without checking what follows. For
// example, "-1.25e+3" gives sign -1, digits "125" and exponent -2 + 3 = 1, that is -1250.
written_decimal read_written(const char* s)
{
    written_decimal w{1, std::string(), 0};
    if (*s == '-') {
        w.sign = -1;
        ++s;
    }
    bool after_point = false;
    for (; (*s >= '0' && *s <= '9') || *s == '.'; ++s) {
        if (*s == '.') {
            after_point = true;
        } else {
            w.digits += *s;
            // Each digit after the point moves the value one decade down.
            w.exponent -= after_point ? 1 : 0;
        }
    }
    if (*s == 'e') {
        ++s;
        const bool minus = *s == '-';
        if (*s == '-' || *s == '+')
            ++s;
        long long e = 0;
        for (; *s >= '0' && *s <= '9'; ++s)
            e = e * 10 + (*s - '0');
        w.exponent += minus ? -e : e;
    }
    // "0" or "0.000" reads as zero, so its sign becomes 0 and it matches the rational zero.
    if (w.digits.find_first_not_of('0') == std::string::npos)
        w.sign = 0;
    return w;
}

// Whether the text is exactly r. Where this is asked, the integers have at
// most max_exact_digits digits, and so a root or the vertex lies within
// 10^(+-4 max_exact_digits): a text much farther out is not r.
bool written_is(const char* text, const rational& r)
{
    const written_decimal w = read_written(text);
    // A mismatched sign rules out equality before any arithmetic, including zero against non-zero.
    if (w.sign != r.p.sign)
        return false;
    if (w.sign == 0)
        return true;
    // This bound keeps mul_pow10 from building a huge integer for a text that cannot match.
    if (w.exponent > 100000 || w.exponent < -100000)
        return false;
    // Cross-multiplying: digits × 10^e equals p/q exactly when p = digits × q × 10^e. A negative e
    // moves its power of ten to p's side, so every number stays an integer.
    long_natural left = r.p.n;
    long_natural right = from_digits(w.digits.data(), static_cast<int>(w.digits.size()), 0), scaled;
    mul(right, r.q, scaled);
    if (w.exponent >= 0)
        mul_pow10(scaled, w.exponent);
    else
        mul_pow10(left, -w.exponent);
    return compare(left, scaled) == 0;
}

// sqrt(x)/y rounded to six significant digits, ties to even, and written as
// the line writes a root; y > 0.
std::string six_digits_of_root(const long_natural& x, const long_natural& y, bool negative)
{
    char text[root_text_size];
    // sqrt(0) is written as the line writes zero.
    if (x.size == 0) {
        six_digit_text(false, 0, 0, text);
        return text;
    }
    // 10^6 <= z = floor(sqrt(x 10^2t) / y) < 10^7, from a guess by the
    // lengths, a decade or two off at most.
    const long long x_digits = static_cast<long long>(digits_of(x).size()),
                    y_digits = static_cast<long long>(digits_of(y).size());
    // (x_digits - 1)/2 estimates sqrt(x)'s decade and y_digits - 1 estimates y's, so t aims for a
    // quotient of seven digits. The loop below corrects a miss one decade at a time.
    long long t = 6 - ((x_digits - 1) / 2 - (y_digits - 1));
    for (;;) {
        long_natural num = x, den = y, z, rest;
        if (t >= 0)
            mul_pow10(num, 2 * t);
        else
            mul_pow10(den, -t);
        const long_natural s = square_root(num);
        long_natural square;
        mul(s, s, square);
        // Dividing floor(sqrt(num)) by den gives the same floor as sqrt(num)/den, because den is
        // an integer.
        divide(s, den, z, rest);
        // Too many digits: one decade less scaling. Too few: one more. The loop ends once z has
        // exactly seven digits.
        if (compare(z, natural_of(10'000'000)) >= 0) {
            --t;
            continue;
        }
        if (compare(z, natural_of(1'000'000)) < 0) {
            ++t;
            continue;
        }
        // Example: x = 2, y = 1 give t = 6 and num = 2 × 10^12. Its root floors to 1414213, so d =
        // 141421 with last digit 3, which rounds down: 1.41421, with exponent 0.
        const std::uint64_t seven = low_u64(z);
        // beyond is true when the exact quotient lies above z, so a last digit of 5 is then no tie
        // and rounds up.
        const bool beyond = rest.size != 0 || compare(square, num) != 0;
        std::uint64_t d = seven / 10;
        const std::uint64_t last = seven % 10;
        // A true tie, an exact 5 with nothing after it, rounds to the even d.
        if (last > 5 || (last == 5 && (beyond || d % 2 != 0)))
            ++d;
        // d has six digits and stands for z/10 × 10^-t, so 6 - t is the exponent of its leading
        // digit.
        long long exponent = 6 - t;
        // Rounding 999999.5 and up carries into a seventh digit; this is rewritten as 100000 one
        // decade higher.
        if (d == 1'000'000) {
            d = 100'000;
            ++exponent;
        }
        six_digit_text(negative, static_cast<int>(d), exponent, text);
        return text;
    }
}

// |p|/q is sqrt(p^2)/q, so the root routine rounds rationals too, with p's sign passed on.
std::string six_digits_of(const rational& r)
{
    long_natural square;
    mul(r.p.n, r.p.n, square);
    return six_digits_of_root(square, r.q, r.p.sign < 0);
}

// The equation multiplied through to integers

struct exact_equation {
    // The equation multiplied through to integers. Each scaled coefficient is its value times
    // factor, and it is an integer because factor is a multiple of every denominator.
    decimal_value typed[3];
    rational value[3];       // a, b, c exactly
    long_natural factor;     // the least common denominator
    two_five factor_parts;   // its twos and fives
    long_integer scaled[3];  // a, b, c times it
};

// Whether the integers, or the factor, would hold more than
// max_exact_digits digits. The factor divides 10^-least for the least
// exponent and is at least that over one typed number's digits, so fewer
// than 800 digits from 10^-least; each scaled coefficient is its digits
// times 10^(exponent - least) over a divisor of 10^-least as near. Past the
// bound by that much they surely do; below it they are formed and counted.
bool surely_too_long(const decimal_value typed[3])
{
    // least starts at 0 and only exponents of non-zero numbers lower it, so integers alone never
    // trip the first test.
    constexpr long long margin = max_exact_digits + 900;
    long long least = 0;
    for (int i = 0; i < 3; ++i)
        if (typed[i].sign != 0 && typed[i].exponent < least)
            least = typed[i].exponent;
    if (-least > margin)
        return true;
    // digits + exponent - least is the length of that coefficient times 10^-least.
    for (int i = 0; i < 3; ++i)
        if (typed[i].sign != 0 && static_cast<long long>(typed[i].digits.size()) + typed[i].exponent - least > margin)
            return true;
    return false;
}

// False where the factor or a scaled coefficient has more than
// max_exact_digits digits.
bool build(const decimal_value typed[3], exact_equation& eq)
{
    two_five den[3];
    // eq.typed is filled first because surely_too_long reads it from there.
    for (int i = 0; i < 3; ++i)
        eq.typed[i] = typed[i];
    if (surely_too_long(eq.typed))
        return false;
    eq.factor_parts = {0, 0};
    for (int i = 0; i < 3; ++i) {
        eq.value[i] = fraction_of(eq.typed[i], den[i]);
        // Each denominator is 2^twos 5^fives, so the least common denominator takes the largest
        // count of each.
        eq.factor_parts.twos = den[i].twos > eq.factor_parts.twos ? den[i].twos : eq.factor_parts.twos;
        eq.factor_parts.fives = den[i].fives > eq.factor_parts.fives ? den[i].fives : eq.factor_parts.fives;
    }
    eq.factor = natural_of(1);
    shift_left(eq.factor, eq.factor_parts.twos, eq.factor);
    multiply_power_of_five(eq.factor, eq.factor_parts.fives);
    // Formed and counted here, when surely_too_long could not yet decide.
    if (digits_of(eq.factor).size() > static_cast<std::size_t>(max_exact_digits))
        return false;
    // Example: 1.4 = 7/5, 0.25 = 1/4 and 3 give the factor 2^2 × 5 = 20. The numerators become 7 ×
    // 4 = 28, 1 × 5 = 5 and 3 × 20 = 60.
    for (int i = 0; i < 3; ++i) {
        eq.scaled[i] = eq.value[i].p;
        shift_left(eq.scaled[i].n, eq.factor_parts.twos - den[i].twos, eq.scaled[i].n);
        multiply_power_of_five(eq.scaled[i].n, eq.factor_parts.fives - den[i].fives);
        if (digits_of(eq.scaled[i].n).size() > static_cast<std::size_t>(max_exact_digits))
            return false;
    }
    return true;
}

const char* const coefficient_names[3] = {"a", "b", "c"};

// "a = 1.4 = 7/5", or "a = 2" for an integer.
step coefficients(const exact_equation& eq)
{
    step t = begin(kind_coefficients);
    say(t, "Koeficijenti kao tacni brojevi: ");
    for (int i = 0; i < 3; ++i) {
        std::vector<node> parts{formula::name(coefficient_names[i]), formula::op(symbol::equals)};
        // The typed form is shown before the fraction only where they differ as TeX, so "a = 1.4 =
        // 7/5" is shown but not "10^-300 = 10^-300".
        node typed = decimal_node(eq.typed[i]), exact = rational_node(eq.value[i]);
        // 10^-300 is its own fraction; 1.4 is not.
        if (!is_one(eq.value[i].q) && formula::tex(typed) != formula::tex(exact)) {
            parts.push_back(std::move(typed));
            parts.push_back(formula::op(symbol::equals));
        }
        parts.push_back(std::move(exact));
        show(t, formula::row(std::move(parts)));
        say(t, i < 2 ? ", " : ".");
    }
    return t;
}

void note_rounding(const typed_number* numbers[3], std::vector<step>& out)
{
    for (int i = 0; i < 3; ++i) {
        const typed_number& x = *numbers[i];
        // A step for each coefficient whose typed_number has first_dropped above zero or
        // later_dropped_nonzero set, taken in the order a, b, c.
        if (x.first_dropped <= 0 && !x.later_dropped_nonzero)
            continue;
        step t = begin(kind_rounded);
        say(t, std::string("Broj ") + coefficient_names[i] + " ima vise od " + std::to_string(max_typed_digits) +
                   " znacajnih cifara; kao i za red iznad, racuna se zaokruzen na " + std::to_string(max_typed_digits) +
                   " cifara.");
        out.push_back(std::move(t));
    }
}

void note_integers(const exact_equation& eq, int lowest_power, std::vector<step>& out)
{
    // With a factor of 1 every coefficient was already an integer, and there is nothing to
    // multiply.
    if (is_one(eq.factor))
        return;
    step t = begin(kind_integers);
    say(t, "Pomnozena sa ");
    show(t, natural_node(eq.factor));
    say(t, ", najmanjim zajednickim imeniocem, jednacina ima cele koeficijente i ista resenja: ");
    const rational a = integer_ratio(eq.scaled[0]), b = integer_ratio(eq.scaled[1]), c = integer_ratio(eq.scaled[2]);
    const rational zero{long_integer{}, natural_of(1)};
    // lowest_power 2 keeps the A x^2 term; any other value puts zero in its place, as for the
    // linear equation.
    const rational* terms[3] = {lowest_power == 2 ? &a : &zero, &b, &c};
    show(t, formula::row({polynomial(terms), formula::op(symbol::equals), formula::number("0")}));
    say(t, ".");
    out.push_back(std::move(t));
}

node typed_base(const decimal_value& v) { return base(decimal_node(v), v.sign < 0); }
node typed_factor(const decimal_value& v) { return multiplicand(decimal_node(v), v.sign < 0); }
node integer_base(const long_integer& x) { return base(integer_node(x), x.sign < 0); }
node integer_factor(const long_integer& x) { return multiplicand(integer_node(x), x.sign < 0); }

// D exactly as a decimal: D' / F^2 with F = 2^twos 5^fives, which is D' times
// 2^(2n - 2 twos) 5^(2n - 2 fives) over 10^2n for n = max(twos, fives).
decimal_value discriminant_decimal(const long_integer& d_scaled, const two_five& f)
{
    if (d_scaled.sign == 0)
        return {0, std::string(), 0};
    // Example: F = 20 = 2^2 × 5 gives n = 2, so D'/400 is written as 25 D' over 10^4.
    const long long n = f.twos > f.fives ? f.twos : f.fives;
    long_natural v = d_scaled.n;
    shift_left(v, 2 * (n - f.twos), v);
    multiply_power_of_five(v, 2 * (n - f.fives));
    std::string digits = digits_of(v);
    long long exponent = -2 * n;
    // v is non-zero here, so last is found and the trailing zeros move into the exponent.
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    digits.resize(last + 1);
    return {d_scaled.sign, digits, exponent};
}

// D's value, in full where it has at most full_discriminant_digits digits;
// else its first shown_discriminant_digits, rounded to even, and its power
// of ten. Returns whether it was rounded.
bool discriminant_value(const decimal_value& d, node& out)
{
    if (d.digits.size() <= static_cast<std::size_t>(full_discriminant_digits)) {
        out = decimal_node(d);
        return false;
    }
    const std::size_t kept = shown_discriminant_digits;
    std::string head = d.digits.substr(0, kept);
    // next is the first digit dropped, and beyond says whether any later digit is non-zero; an
    // exact 5 with nothing after it rounds to an even last kept digit.
    const char next = d.digits[kept];
    const bool beyond = d.digits.find_first_not_of('0', kept + 1) != std::string::npos;
    const bool up = next > '5' || (next == '5' && (beyond || (head.back() - '0') % 2 != 0));
    long long exponent = d.exponent + static_cast<long long>(d.digits.size()) - 1;  // of the leading digit
    if (up) {
        // The carry runs left through nines. Keeping three digits of 99951 turns "999" into "000"
        // with i = 0, which becomes "100" one decade higher.
        std::size_t i = kept;
        while (i > 0 && head[i - 1] == '9')
            head[--i] = '0';
        if (i == 0) {
            head = "1" + std::string(kept - 1, '0');
            ++exponent;
        } else {
            ++head[i - 1];
        }
    }
    // Written as d.ddd × 10^exponent, with the sign in front.
    out = with_minus(formula::row({digits_node(head.substr(0, 1) + "." + head.substr(1)), formula::op(symbol::times),
                                   power_of_ten(exponent)}),
                     d.sign < 0);
    return true;
}

void discriminant_steps(const exact_equation& eq, const long_integer& d_scaled, std::vector<step>& out)
{
    const decimal_value d = discriminant_decimal(d_scaled, eq.factor_parts);
    node value = formula::number("0");
    const bool rounded = discriminant_value(d, value);
    step t = begin(kind_discriminant);
    say(t, "Diskriminanta: ");
    const node b = typed_base(eq.typed[1]);
    show(t, formula::row({formula::name("D"), formula::op(symbol::equals),
                          formula::power(formula::name("b"), formula::number("2")), formula::op(symbol::minus),
                          formula::number("4"), formula::op(symbol::invisible_times), formula::name("a"),
                          formula::op(symbol::invisible_times), formula::name("c"), formula::op(symbol::equals),
                          formula::power(b, formula::number("2")), formula::op(symbol::minus), formula::number("4"),
                          formula::op(symbol::times), typed_factor(eq.typed[0]), formula::op(symbol::times),
                          typed_factor(eq.typed[2]), formula::op(rounded ? symbol::approximately : symbol::equals)}));
    // The value piece is separate and marked "D", so the page can find it; the relation before it
    // is ≈ where the shown digits were rounded.
    show(t, value, "D");
    say(t, rounded ? " (zaokruzeno na " + std::to_string(shown_discriminant_digits) +
                         " znacajnih cifara, samo za prikaz; racun i znak su tacni)."
                   : ".");
    out.push_back(std::move(t));
    // Without scaling, D' would equal D and the second step would repeat the first.
    if (is_one(eq.factor))
        return;
    step s = begin(kind_integer_discriminant);
    say(s, "Za cele koeficijente: ");
    // Multiplying every coefficient by F multiplies b^2 - 4ac by F^2, which the chain ends with:
    // D' = F^2 D.
    node factor_squared = formula::power(base(natural_node(eq.factor), false), formula::number("2"));
    show(s, formula::row({d_prime(), formula::op(symbol::equals),
                          formula::power(integer_base(eq.scaled[1]), formula::number("2")), formula::op(symbol::minus),
                          formula::number("4"), formula::op(symbol::times), integer_factor(eq.scaled[0]),
                          formula::op(symbol::times), integer_factor(eq.scaled[2]), formula::op(symbol::equals),
                          integer_node(d_scaled), formula::op(symbol::equals), std::move(factor_squared),
                          formula::op(symbol::times), formula::name("D")}));
    say(s, ".");
    out.push_back(std::move(s));
}

void sign_step(int sign, std::vector<step>& out)
{
    step t = begin(kind_sign);
    const symbol relation = sign > 0 ? symbol::greater : (sign < 0 ? symbol::less : symbol::equals);
    show(t, formula::row({formula::name("D"), formula::op(relation), formula::number("0")}));
    if (sign > 0) {
        say(t, ", pa jednacina ima dva realna resenja.");
    } else if (sign == 0) {
        say(t, ", pa jednacina ima jedno realno resenje (dvostruko).");
    } else {
        say(t, ", pa jednacina nema realnih resenja; njena dva resenja su konjugovano kompleksni brojevi, gde je ");
        show(t, formula::row({formula::power(formula::name("i"), formula::number("2")), formula::op(symbol::equals),
                              formula::row({formula::op(symbol::negative), formula::number("1")})}));
        say(t, ".");
    }
    out.push_back(std::move(t));
}

// -b/(2a) and (-b +- sqrt(D))/(2a), as formulas in the letters.
node general_roots(bool with_root)
{
    // Without the root, this is -b/(2a), the form used for the double root.
    node minus_b = formula::row({formula::op(symbol::negative), formula::name("b")});
    node numerator =
        with_root
            ? formula::row({std::move(minus_b), formula::op(symbol::plus_minus), formula::root(formula::name("D"))})
            : std::move(minus_b);
    return formula::fraction(
        std::move(numerator),
        formula::row({formula::number("2"), formula::op(symbol::invisible_times), formula::name("a")}));
}

// (-(B) +- sqrt(D'))/(2 A), the integers put in.
node substituted_roots(const exact_equation& eq, const long_integer* d_scaled)
{
    node minus_b = formula::row({formula::op(symbol::negative), integer_factor(eq.scaled[1])});
    // Null d_scaled gives the double root's -B/(2A). Where B is zero, "-0" is left out and only
    // the plus-minus root stays in the numerator. D' stands in for D because dividing by F cancels
    // it against 2A.
    node numerator = d_scaled == nullptr ? std::move(minus_b)
                     : eq.scaled[1].sign == 0
                         ? formula::row({formula::op(symbol::plus_minus), formula::root(integer_node(*d_scaled))})
                         : formula::row({std::move(minus_b), formula::op(symbol::plus_minus),
                                         formula::root(integer_node(*d_scaled))});
    return formula::fraction(std::move(numerator), formula::row({formula::number("2"), formula::op(symbol::times),
                                                                 integer_factor(eq.scaled[0])}));
}

void root_line(const char* name_base, const char* name_index, const node& value, const char* mark, std::string decimal,
               bool exact, std::vector<step>& out)
{
    step t = begin(kind_solution);
    // A name with no index is a plain name, as the double root's x.
    show(t, formula::row({name_index == nullptr ? formula::name(name_base) : sub(name_base, name_index),
                          formula::op(symbol::equals)}));
    show(t, value, mark);
    beside(t, std::move(decimal), exact);
    out.push_back(std::move(t));
}

// The roots of the quadratic, from D' = k^2 m (or -D' = k^2 m).
void quadratic_roots(const exact_equation& eq, const long_integer& d_scaled, const typed_answer& answer,
                     std::vector<step>& out, surd roots[2])
{
    const long_integer minus_b = negated(eq.scaled[1]);
    const long_integer two_a = times_small(eq.scaled[0], 2);
    // D' = 0: one double root -B/(2A), reduced, stored as both roots with k zero.
    if (d_scaled.sign == 0) {
        const rational x = ratio(minus_b, two_a);
        roots[0] = roots[1] = {x.p, long_integer{}, natural_of(1), x.q, false};
        step t = begin(kind_formula);
        say(t, "Resenje: ");
        show(t, formula::row({x_node(), formula::op(symbol::equals), general_roots(false), formula::op(symbol::equals),
                              substituted_roots(eq, nullptr), formula::op(symbol::equals), rational_node(x)}));
        say(t, ".");
        out.push_back(std::move(t));
        // The line's text is marked exact only where written_is finds it equal to the fraction.
        root_line("x", nullptr, rational_node(x), "x", answer.root[0], written_is(answer.root[0], x), out);
        return;
    }
    const bool imaginary = d_scaled.sign < 0;
    step t = begin(kind_formula);
    say(t, imaginary ? "Kompleksna resenja: " : "Resenja: ");
    show(t, formula::row({roots_name(), formula::op(symbol::equals), general_roots(true), formula::op(symbol::equals),
                          substituted_roots(eq, &d_scaled)}));
    say(t, ".");
    out.push_back(std::move(t));

    // The magnitude of D' is split into k^2 m; for an imaginary pair, sqrt(D') is k sqrt(m) i.
    const square_split split = split_square(d_scaled.n);
    const bool square = is_one(split.m);
    const node radicand = integer_node(d_scaled);
    // The root step appears only where there is something to show: a factor that comes out, a
    // perfect square, or an i. An already simple sqrt(D') gets none.
    if (!is_one(split.k) || square || imaginary) {
        step r = begin(kind_root);
        say(r, imaginary
                   ? "Koren negativnog broja je imaginaran: "
                   : (square ? "Broj pod korenom je potpun kvadrat: " : "Kvadratni cinilac izlazi ispred korena: "));
        std::vector<node> chain{formula::root(radicand), formula::op(symbol::equals)};
        // For an imaginary root, sqrt(|D'|) i is shown as a middle stage, unless the result k
        // sqrt(m) i is already that same form (k = 1, m not 1). So sqrt(-12) = sqrt(12) i = 2
        // sqrt(3) i, but sqrt(-3) = sqrt(3) i directly.
        if (imaginary && !(is_one(split.k) && !square)) {
            chain.push_back(formula::row(
                {formula::root(natural_node(d_scaled.n)), formula::op(symbol::thin_times), formula::name("i")}));
            chain.push_back(formula::op(symbol::equals));
        }
        chain.push_back(radical(split.k, split.m, imaginary));
        show(r, formula::row(std::move(chain)));
        say(r, ".");
        out.push_back(std::move(r));
    }
    if (!split.complete) {
        step n = begin(kind_incomplete);
        say(n, "Broj pod korenom nije manji od ");
        show(n, power_of_ten(18));
        say(n, ", pa su ispred korena izvuceni samo kvadrati prostih brojeva manjih od " +
                   std::to_string(small_prime_bound) + " i potpun kvadrat; koren mozda nije do kraja uprosten.");
        out.push_back(std::move(n));
    }
    // x1 takes +k and x2 takes -k, each reduced on its own.
    const long_integer k = with_sign(split.k, 1);
    roots[0] = reduced(minus_b, k, split.m, two_a, imaginary);
    roots[1] = reduced(minus_b, negated(k), split.m, two_a, imaginary);

    // The pair with the integers in, then reduced.
    surd unreduced{minus_b, k, split.m, two_a.n, imaginary};
    // The shown pair keeps a positive denominator 2|A|, so a negative A flips p and k. Then x1
    // subtracts the radical, and surd_node writes minus-plus.
    if (two_a.sign < 0) {
        unreduced.p = negated(minus_b);
        unreduced.k = negated(k);
    }
    // Where the roots are rational they are each reduced below; otherwise
    // the pair is, by the common factor of all three integers.
    step s = begin(kind_reduced);
    const bool rational_roots = square && !imaginary;
    const long_natural g = gcd(gcd(minus_b.n, k.n), two_a.n);
    std::vector<node> chain{roots_name(), formula::op(symbol::equals), surd_node(unreduced, true)};
    // With B = 0 and rational roots, the pair is plus-minus one value, k/(2|A|) reduced.
    if (rational_roots && minus_b.sign == 0) {
        // +-k/q: one value for both.
        say(s, "Dakle: ");
        chain.push_back(formula::op(symbol::equals));
        chain.push_back(formula::row({formula::op(unreduced.k.sign > 0 ? symbol::plus_minus : symbol::minus_plus),
                                      rational_node(ratio(k, with_sign(two_a.n, 1)))}));
    } else if (!rational_roots && !is_one(g)) {
        say(s, "Skraceno sa ");
        show(s, natural_node(g));
        say(s, ": ");
        chain.push_back(formula::op(symbol::equals));
        chain.push_back(surd_node(roots[0], true));
    } else {
        say(s, "Dakle: ");
    }
    show(s, formula::row(std::move(chain)));
    say(s, ".");
    out.push_back(std::move(s));

    for (int i = 0; i < 2; ++i) {
        std::string decimal;
        bool exact = false;
        if (imaginary) {
            // Both parts to six digits: -b/(2a), and sqrt(-D')/(2|a|) for the
            // imaginary part, whose sign is the root's k.
            const rational real = ratio(minus_b, two_a);
            long_natural magnitude;
            // k^2 m under one root, over q, gives |k| sqrt(m)/q as six digits.
            mul(roots[i].k.n, roots[i].k.n, magnitude);
            long_natural under;
            mul(magnitude, roots[i].m, under);
            const std::string real_text = real.p.sign == 0 ? std::string() : six_digits_of(real);
            std::string imag_text = six_digits_of_root(under, roots[i].q, false);
            decimal = real_text.empty() ? (roots[i].k.sign < 0 ? "-" : "") + imag_text + "i"
                                        : real_text + (roots[i].k.sign < 0 ? " - " : " + ") + imag_text + "i";
            // The imaginary part can equal its six-digit text only where it is rational (m = 1);
            // the real part, where present, must match too.
            if (is_one(roots[i].m)) {
                const rational imag_part = ratio(with_sign(roots[i].k.n, 1), with_sign(roots[i].q, 1));
                exact = written_is(imag_text.c_str(), imag_part) &&
                        (real_text.empty() || written_is(real_text.c_str(), real));
            }
        } else {
            decimal = answer.root[i];
            // A real root is marked exact only where it is rational and the line's text equals it.
            exact = roots[i].k.sign == 0 && written_is(answer.root[i], {roots[i].p, roots[i].q});
        }
        root_line("x", i == 0 ? "1" : "2", surd_node(roots[i]), i == 0 ? "x1" : "x2", decimal, exact, out);
    }
}

void vertex_step(const exact_equation& eq, const long_integer& d_scaled, const vertex_text& shown,
                 std::vector<step>& out)
{
    const long_integer two_a = times_small(eq.scaled[0], 2);
    // The scaling cancels in -B/(2A), so this is -b/(2a) exactly.
    const rational x = ratio(negated(eq.scaled[1]), two_a);
    // -D/(4a) = -D' / (4 A' F).
    long_integer four_a_f = times_small(eq.scaled[0], 4);
    long_natural scaled;
    mul(four_a_f.n, eq.factor, scaled);
    four_a_f.n = scaled;
    // -D/(4a) with D = D'/F^2 and a = A/F is -D'/(4 A F). ratio reduces it and moves the sign to
    // the numerator.
    const rational y = ratio(negated(d_scaled), four_a_f);
    step t = begin(kind_vertex);
    say(t, "Teme parabole: ");
    node general = formula::parenthesized(formula::row(
        {formula::row({formula::op(symbol::negative),
                       formula::fraction(formula::name("b"),
                                         formula::row({formula::number("2"), formula::op(symbol::invisible_times),
                                                       formula::name("a")}))}),
         formula::op(symbol::comma),
         formula::row({formula::op(symbol::negative),
                       formula::fraction(formula::name("D"),
                                         formula::row({formula::number("4"), formula::op(symbol::invisible_times),
                                                       formula::name("a")}))})}));
    show(t, formula::row(
                {formula::name("T"), formula::op(symbol::equals), std::move(general), formula::op(symbol::equals)}));
    show(t, formula::parenthesized(formula::row({rational_node(x), formula::op(symbol::comma), rational_node(y)})),
         "vertex");
    // The decimals are those that vertex_of writes for the line; they are marked exact only where
    // both equal the exact coordinates.
    beside(t, std::string("(") + shown.x + ", " + shown.y + ")", written_is(shown.x, x) && written_is(shown.y, y));
    out.push_back(std::move(t));
}

void factored_step(const exact_equation& eq, const surd roots[2], bool double_root, std::vector<step>& out)
{
    step t = begin(kind_factored);
    say(t, "Rastavljeno na cinioce: ");
    const rational* terms[3] = {&eq.value[0], &eq.value[1], &eq.value[2]};
    show(t, formula::row({polynomial(terms), formula::op(symbol::equals)}));
    std::vector<node> parts;
    const rational& a = eq.value[0];
    // a's magnitude is written before the factors unless it is 1; its sign goes in front of the
    // whole product through with_minus.
    if (!(is_one(a.p.n) && is_one(a.q))) {
        parts.push_back(rational_node({with_sign(a.p.n, 1), a.q}));
        parts.push_back(formula::op(symbol::invisible_times));
    }
    node f = formula::number("0");
    if (double_root) {
        // A double root gives a (x - x0)^2.
        parts.push_back(formula::power(minus_root(roots[0]), formula::number("2")));
        f = with_minus(formula::row(std::move(parts)), a.p.sign < 0);
    } else {
        std::vector<node> one_line = parts;
        one_line.push_back(minus_root(roots[0]));
        one_line.push_back(formula::op(symbol::invisible_times));
        one_line.push_back(minus_root(roots[1]));
        f = with_minus(formula::row(std::move(one_line)), a.p.sign < 0);
        // Too wide for a phone: a line for each factor, each one after the
        // first beginning with its dot.
        if (formula::wide(f)) {
            std::vector<node> rows;
            if (!parts.empty())
                rows.push_back(with_minus(parts[0], a.p.sign < 0));
            for (int i = 0; i < 2; ++i) {
                node factor = minus_root(roots[i]);
                if (!rows.empty())
                    rows.push_back(formula::row({formula::op(symbol::times), std::move(factor)}));
                else
                    rows.push_back(with_minus(std::move(factor), a.p.sign < 0));
            }
            f = formula::lines(std::move(rows));
        }
    }
    show(t, f, "factored");
    say(t, ".");
    out.push_back(std::move(t));
}

void vieta_step(const exact_equation& eq, std::vector<step>& out)
{
    // Using the integers A, B and C gives the same reduced fractions as -b/a and c/a, since F
    // cancels. A is non-zero whenever this runs.
    const rational s = ratio(negated(eq.scaled[1]), eq.scaled[0]), p = ratio(eq.scaled[2], eq.scaled[0]);
    step t = begin(kind_vieta);
    say(t, "Vietove formule: ");
    show(t, formula::row({sub("x", "1"), formula::op(symbol::plus), sub("x", "2"), formula::op(symbol::equals),
                          formula::row({formula::op(symbol::negative),
                                        formula::fraction(formula::name("b"), formula::name("a"))}),
                          formula::op(symbol::equals)}));
    show(t, rational_node(s), "sum");
    say(t, ", ");
    show(t,
         formula::row({sub("x", "1"), formula::op(symbol::invisible_times), sub("x", "2"), formula::op(symbol::equals),
                       formula::fraction(formula::name("c"), formula::name("a")), formula::op(symbol::equals)}));
    show(t, rational_node(p), "product");
    say(t, ".");
    out.push_back(std::move(t));
}

void quadratic_steps(const exact_equation& eq, const typed_number* numbers[3], const typed_answer& answer,
                     std::vector<step>& out)
{
    // D' = B^2 - 4AC, exact on the integer coefficients.
    long_integer bb = product(eq.scaled[1], eq.scaled[1]);
    long_integer ac4 = product(eq.scaled[0], eq.scaled[2]);
    mul_small(ac4.n, 4, 0);
    const long_integer d_scaled = sum(bb, negated(ac4));
    discriminant_steps(eq, d_scaled, out);
    sign_step(d_scaled.sign, out);
    surd roots[2];
    quadratic_roots(eq, d_scaled, answer, out, roots);
    vertex_step(eq, d_scaled, vertex_of(*numbers[0], *numbers[1], *numbers[2], answer), out);
    // Factors with real roots only: a negative D' has no real factors to write.
    if (d_scaled.sign >= 0)
        factored_step(eq, roots, d_scaled.sign == 0, out);
    vieta_step(eq, out);
}

void linear_steps(const exact_equation& eq, const typed_answer& answer, std::vector<step>& out)
{
    step t = begin(kind_linear);
    say(t, "Kako je a = 0, jednacina je linearna: ");
    const rational zero{long_integer{}, natural_of(1)};
    const rational* terms[3] = {&zero, &eq.value[1], &eq.value[2]};
    show(t, formula::row({polynomial(terms), formula::op(symbol::equals), formula::number("0")}));
    say(t, ".");
    out.push_back(std::move(t));
    note_integers(eq, 1, out);
    // B is non-zero here, because the case a = b = 0 returns earlier.
    const rational x = ratio(negated(eq.scaled[2]), eq.scaled[1]);
    step s = begin(kind_formula);
    say(s, "Resenje: ");
    show(s, formula::row({x_node(), formula::op(symbol::equals),
                          formula::row({formula::op(symbol::negative),
                                        formula::fraction(formula::name("c"), formula::name("b"))}),
                          formula::op(symbol::equals),
                          formula::fraction(formula::row({formula::op(symbol::negative), integer_factor(eq.scaled[2])}),
                                            integer_node(eq.scaled[1])),
                          formula::op(symbol::equals), rational_node(x)}));
    say(s, ".");
    out.push_back(std::move(s));
    // The line's single root text is compared with the exact -C/B.
    root_line("x", nullptr, rational_node(x), "x", answer.root[0], written_is(answer.root[0], x), out);
}

void degenerate_steps(bool c_is_zero, std::vector<step>& out)
{
    step t = begin(kind_degenerate);
    say(t, "Kako je a = 0 i b = 0, jednacina glasi c = 0, bez nepoznate x. ");
    if (c_is_zero)
        say(t, "Ovde je c = 0, pa jednakost 0 = 0 vazi za svako x: resenje je svaki realan broj.");
    else
        say(t, "Ovde c nije 0, pa jednakost c = 0 ne vazi ni za jedno x: resenja nema.");
    out.push_back(std::move(t));
    step r = begin(kind_line_rule);
    // Both cases get this second step, since the line reports them alike.
    say(r, "Red iznad, po pravilu programa, oba slucaja prijavljuje isto: \"Jednacina nema realno resenje.\"");
    out.push_back(std::move(r));
}

void too_long_step(bool linear, int count, std::vector<step>& out)
{
    step t = begin(kind_too_long);
    say(t, "Pomnozeni do celih brojeva, koeficijenti bi imali vise od " + std::to_string(max_exact_digits) +
               " cifara, pa se postupak ovde ne prikazuje; ");
    if (linear) {
        say(t, "jednacina je linearna (a = 0) i ima jedno resenje.");
    } else {
        say(t, "tacan znak diskriminante je ");
        // Without D' itself, the sign comes from the line's root count: two for D > 0, one for D =
        // 0, any other count for D < 0.
        const symbol relation = count == 2 ? symbol::greater : (count == 1 ? symbol::equals : symbol::less);
        show(t, formula::row({formula::name("D"), formula::op(relation), formula::number("0")}));
        say(t, count == 2 ? ", pa jednacina ima dva realna resenja."
                          : (count == 1 ? ", pa jednacina ima jedno realno resenje."
                                        : ", pa jednacina nema realnih resenja."));
    }
    out.push_back(std::move(t));
}

}  // namespace

std::vector<step> worked_solution(const typed_number& a, const typed_number& b, const typed_number& c,
                                  const typed_answer& answer)
{
    std::vector<step> out;
    const typed_number* numbers[3] = {&a, &b, &c};
    // The rounding notes come first, before any exact work, and appear even where the rest is
    // refused.
    note_rounding(numbers, out);
    // The numbers the line solved.
    decimal_value typed[3];
    // rounded_to_max_digits gives the digits the answer line worked with, so the steps solve the
    // same equation as the line.
    for (int i = 0; i < 3; ++i)
        typed[i] = decimal_of(rounded_to_max_digits(*numbers[i]));
    // With a and b both zero there is no x, and nothing to scale: the explanation alone is
    // returned.
    if (typed[0].sign == 0 && typed[1].sign == 0) {
        degenerate_steps(typed[2].sign == 0, out);
        return out;
    }
    exact_equation eq;
    if (!build(typed, eq)) {
        // A refusal still states the outcome: linear where a is zero, else the discriminant's sign
        // from the line's root count.
        too_long_step(typed[0].sign == 0, answer.count, out);
        return out;
    }
    out.push_back(coefficients(eq));
    // a = 0 with b non-zero: the linear steps replace the discriminant and everything after it.
    if (typed[0].sign == 0) {
        linear_steps(eq, answer, out);
        return out;
    }
    // The quadratic gets its integer form first, then the steps built on D'.
    note_integers(eq, 2, out);
    quadratic_steps(eq, numbers, answer, out);
    return out;
}
