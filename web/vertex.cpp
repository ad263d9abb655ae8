#include "vertex.h"

#include "exact.h"
#include "exact_integer.h"

#include <cstdint>
#include <cstdio>

namespace {

using namespace kvadratna::exact::integers;

// (-1)^negative * digits * 10^(exponent - 5), digits in [100000, 999999];
// zero where digits is 0.
struct six_digits {
    bool negative;
    std::int32_t digits;
    long long exponent;
};

// The integer a typed number's digits spell, nine at a time.
void integer_of(const typed_number& x, natural& n)
{
    set_zero(n);
    for (int i = 0; i < x.count; i += 9) {
        limb chunk = 0, scale = 1;
        for (int j = i; j < x.count && j < i + 9; ++j) {
            chunk = chunk * 10 + static_cast<limb>(x.digits[j] - '0');
            scale *= 10;
        }
        mul_small(n, scale, chunk);
    }
}

// floor(num / den) where that is below 2^40, with num left the remainder;
// -1, num untouched, where it is not.
long long small_quotient(natural& num, const natural& den)
{
    natural step;
    shift_left(den, 40, step);
    if (compare(num, step) >= 0)
        return -1;
    long long q = 0;
    for (int bit = 39; bit >= 0; --bit) {
        shift_left(den, bit, step);
        if (compare(step, num) <= 0) {
            subtract(num, step, num);
            q |= 1LL << bit;
        }
    }
    return q;
}

int decimal_length_estimate(const natural& x) { return static_cast<int>(bit_length(x) * 0.30103); }

// p/q * 10^k for p, q > 0, moved by less than any seven-digit number's
// distance from it in the direction `nudge` (-1, 0 or +1; a term too small
// to change anything but which way a value exactly on seven digits goes),
// rounded to six significant digits, ties to even.
six_digits rounded(const natural& p, const natural& q, long long k, bool negative, int nudge)
{
    // 10^6 <= p 10^t / q < 10^7: seven digits, the last to round by. The
    // estimate is a digit or two off at most.
    long long t = 6 - (decimal_length_estimate(p) - decimal_length_estimate(q));
    long long seven = -1;
    natural num, den;
    for (;;) {
        copy(p, num);
        copy(q, den);
        if (t >= 0)
            mul_pow10(num, t);
        else
            mul_pow10(den, -t);
        seven = small_quotient(num, den);
        if (seven < 0 || seven >= 10'000'000)
            --t;
        else if (seven < 1'000'000)
            ++t;
        else
            break;
    }
    bool beyond = num.size != 0;  // something after the seventh digit
    if (!beyond && nudge != 0) {
        beyond = true;
        if (nudge < 0 && --seven < 1'000'000) {  // just below 10^6: 9999999... one digit on
            seven = 9'999'999;
            ++t;
        }
    }
    std::int32_t d = static_cast<std::int32_t>(seven / 10);
    const int last = static_cast<int>(seven % 10);
    if (last > 5 || (last == 5 && (beyond || d % 2 != 0)))
        ++d;
    long long exponent = 6 - t + k;
    if (d == 1'000'000) {
        d = 100'000;
        ++exponent;
    }
    return {negative, d, exponent};
}

// Written as the line writes a root: %g where the value is a normal
// double, for which the double nearest six digits gives the same six back.
void write(const six_digits& v, char* text)
{
    kvadratna::exact::shown_root r{};
    if (v.digits == 0) {
        r.is_double = true;
    } else if (v.exponent >= -307 && v.exponent <= 307) {
        char digits[6];
        for (int i = 5, n = v.digits; i >= 0; --i, n /= 10)
            digits[i] = static_cast<char>('0' + n % 10);
        r.is_double = true;
        r.value = kvadratna::exact::decimal_to_double({v.negative, digits, 6, v.exponent - 5});
    } else {
        r.negative = v.negative;
        r.digits = v.digits;
        r.exponent = v.exponent;
    }
    root_text(r, text);
}

long long larger(long long x, long long y) { return x > y ? x : y; }

// c - b^2/4a, with a = A 10^ea, b = B 10^eb and c = C 10^ec for integers A,
// B, C of na, nb and nc digits: 4a times it is 4ac - b^2, whose two terms
// stand 10^s apart for s = 2 eb - (ea + ec). From the thresholds below on,
// the smaller term, beside the larger's quotient by 4a (or the larger c
// itself), is less than 10^-7 of it over that quotient's divisor (4A, or
// the numerator over 10^6 where that is larger): it cannot carry the
// quotient past its next seven-digit value, nor past any remainder but
// none, and only says on which side of an exact one the value lies. Below
// them the integers hold 4ac - b^2 exactly in at most 3205 digits, within
// their capacity.
six_digits height(const typed_number& a, const typed_number& b, const typed_number& c)
{
    natural A, B, C, four_a, bb, one;
    integer_of(a, A);
    integer_of(b, B);
    integer_of(c, C);
    copy(A, four_a);
    mul_small(four_a, 4, 0);
    set_u64(one, 1);
    if (b.count == 0)
        return c.count == 0 ? six_digits{false, 0, 0} : rounded(C, one, c.exponent, c.negative, 0);
    mul(B, B, bb);
    const bool drop_negative = !a.negative;  // the sign of -b^2/4a
    const long long b2_exponent = 2 * b.exponent;
    if (c.count == 0)
        return rounded(bb, four_a, b2_exponent - a.exponent, drop_negative, 0);
    const long long na = a.count, nb = b.count, nc = c.count;
    const long long ac_exponent = a.exponent + c.exponent, s = b2_exponent - ac_exponent;
    if (s > 0 && s >= larger(2 * na + nc - 2 * nb + 11, na + nc + 2) + 2)
        return rounded(bb, four_a, b2_exponent - a.exponent, drop_negative, c.negative == drop_negative ? 1 : -1);
    if (s < 0 && -s >= larger(2 * nb + 9 - na - nc, 2 * nb - na + 2) + 2)
        return rounded(C, one, c.exponent, c.negative, drop_negative == c.negative ? 1 : -1);
    // 4ac - b^2 over the common power 10^low, each term an integer.
    const long long low = s > 0 ? ac_exponent : b2_exponent;
    integer ac{}, b2{}, sum{};
    mul(four_a, C, ac.n);
    mul_pow10(ac.n, ac_exponent - low);
    ac.sign = a.negative == c.negative ? 1 : -1;
    copy(bb, b2.n);
    mul_pow10(b2.n, b2_exponent - low);
    b2.sign = -1;
    add(ac, b2, sum);
    if (sum.sign == 0)
        return {false, 0, 0};
    // y = sum 10^low / 4a, of the sign of sum times a's.
    return rounded(sum.n, four_a, low - a.exponent, (sum.sign < 0) != a.negative, 0);
}

}  // namespace

vertex_text vertex_of(const typed_number& a_typed, const typed_number& b_typed, const typed_number& c_typed,
                      const typed_answer& answer)
{
    vertex_text v{};
    if (answer.count == 1) {
        std::snprintf(v.x, sizeof v.x, "%s", answer.root[0]);
        write({false, 0, 0}, v.y);
        return v;
    }
    const typed_number a = rounded_to_max_digits(a_typed), b = rounded_to_max_digits(b_typed),
                       c = rounded_to_max_digits(c_typed);
    six_digits x{false, 0, 0};
    if (b.count != 0) {
        natural B, two_a;
        integer_of(b, B);
        integer_of(a, two_a);
        mul_small(two_a, 2, 0);
        x = rounded(B, two_a, b.exponent - a.exponent, a.negative == b.negative, 0);
    }
    write(x, v.x);
    write(height(a, b, c), v.y);
    return v;
}

void six_digit_text(bool negative, int digits, long long exponent, char* text)
{
    write({negative, static_cast<std::int32_t>(digits), exponent}, text);
}
