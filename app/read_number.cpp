#include "read_number.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The typed exponent saturates here. The exponent that counts digit positions
// moves by one per character read, so neither comes near the limits of long
// long, nor does their sum, however long the input.
constexpr long long max_typed_exponent = 1'000'000'000'000'000'000;
// At most 801 digits times 10^e is inf beyond 10^+99999 and 0 below
// 10^-99999, so the sum is clamped to that, once, at the end.
constexpr long long max_exponent = 99999;

bool is_space(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool is_digit(int ch)
{
    return ch >= '0' && ch <= '9';
}

void take_digit(typed_number& d, int digit, bool after_point)
{
    if (d.count == 0 && digit == 0) {
        if (after_point)
            --d.exponent;
        return;  // a leading zero
    }
    if (d.count < max_typed_digits) {
        d.digits[d.count++] = static_cast<char>('0' + digit);
        if (after_point)
            --d.exponent;
        return;
    }
    if (d.first_dropped < 0)
        d.first_dropped = digit;
    else
        d.later_dropped_nonzero = d.later_dropped_nonzero || digit != 0;
    if (!after_point)
        ++d.exponent;
}

// Gives the character that ended the number back unread.
bool stop(std::FILE* in, int ch, bool ok)
{
    if (ch != EOF)
        std::ungetc(ch, in);
    return ok;
}

// The digits times 10^e, e < 0, rounded to a whole number of the smallest
// subnormal 2^-1074, ties to even: exact for any value below 2^-1021, where
// that unit is the spacing of the doubles. The decimal digits of the digits
// times 2^1074 are formed exactly; dividing by 10^-e then only splits them.
double in_smallest_subnormals(const char* digits, int count, long long e)
{
    // At most 801 digits times 2^1074 (324 digits more), least significant
    // first.
    unsigned char v[max_typed_digits + 1 + 330];
    int n = 0;
    for (int i = count; i-- > 0;)
        v[n++] = static_cast<unsigned char>(digits[i] - '0');
    for (int doubled = 0; doubled < 1074; doubled += 30) {
        const int shift = doubled + 30 <= 1074 ? 30 : 1074 - doubled;
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t t = (std::uint64_t{v[i]} << shift) + carry;
            v[i] = static_cast<unsigned char>(t % 10);
            carry = t / 10;
        }
        for (; carry; carry /= 10)
            v[n++] = static_cast<unsigned char>(carry % 10);
    }
    const long long point = -e;  // v[point - 1] is the first digit after the point
    if (point > n)
        return 0.0;  // below 0.1 of a unit
    std::uint64_t units = 0;
    for (long long i = n; i-- > point;)
        units = units * 10 + v[i];
    const int first = v[point - 1];
    bool rest_nonzero = false;
    for (long long i = point - 1; i-- > 0 && !rest_nonzero;)
        rest_nonzero = v[i] != 0;
    if (first > 5 || (first == 5 && (rest_nonzero || units % 2 == 1)))
        ++units;
    return std::ldexp(static_cast<double>(units), -1074);
}

}  // namespace

bool read_typed(std::FILE* in, typed_number* x)
{
    int ch = std::getc(in);
    while (is_space(ch))
        ch = std::getc(in);

    typed_number d{};
    d.first_dropped = -1;
    if (ch == '+' || ch == '-') {
        d.negative = ch == '-';
        ch = std::getc(in);
    }

    bool any_digit = false;
    for (; is_digit(ch); ch = std::getc(in)) {
        any_digit = true;
        take_digit(d, ch - '0', false);
    }
    if (ch == '.') {
        for (ch = std::getc(in); is_digit(ch); ch = std::getc(in)) {
            any_digit = true;
            take_digit(d, ch - '0', true);
        }
    }
    if (!any_digit)
        return stop(in, ch, false);

    if (ch == 'e' || ch == 'E') {
        ch = std::getc(in);
        bool exponent_negative = false;
        if (ch == '+' || ch == '-') {
            exponent_negative = ch == '-';
            ch = std::getc(in);
        }
        if (!is_digit(ch))
            return stop(in, ch, false);
        long long e = 0;
        for (; is_digit(ch); ch = std::getc(in))
            e = e < max_typed_exponent / 10 ? e * 10 + (ch - '0') : max_typed_exponent;
        d.exponent += exponent_negative ? -e : e;
    }
    // A person ends a number with a space, a line break or the sign of the
    // next one. Anything else glued to it means it was not written as we
    // read it: 2,5 is two and a half to a Serbian reader, 2x or 1/2 is not 2
    // or 1, and 0x1p3 is not 0.
    if (!(ch == EOF || is_space(ch) || ch == '+' || ch == '-'))
        return stop(in, ch, false);
    *x = d;
    return stop(in, ch, true);
}

double nearest_double(const typed_number& x)
{
    // A final 1 stands for the dropped digits: it keeps the value strictly
    // between the same two neighbours of every double and every midpoint.
    char digits[max_typed_digits + 1];
    int count = x.count;
    long long exponent = x.exponent;
    std::memcpy(digits, x.digits, static_cast<std::size_t>(count));
    if (x.first_dropped > 0 || x.later_dropped_nonzero) {
        digits[count++] = '1';
        --exponent;
    }
    const long long e = exponent > max_exponent ? max_exponent
                        : exponent < -max_exponent ? -max_exponent
                                                   : exponent;
    char text[1 + max_typed_digits + 1 + 2 + 21 + 1];
    int n = 0;
    if (x.negative)
        text[n++] = '-';
    if (count == 0)
        text[n++] = '0';
    for (int i = 0; i < count; ++i)
        text[n++] = digits[i];
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "e%lld", e);
    double v = std::strtod(text, nullptr);
    // MinGW-w64's strtod gives DBL_MIN for a subnormal halfway case that
    // rounds up to a power of two (7 * 2^-1075 written out in full, say), so
    // a result this small is rounded here instead, exactly, on every
    // platform. Below 10^-330 it is zero however it was written.
    if (std::fabs(v) <= DBL_MIN && count > 0 && e + count >= -330)
        v = std::copysign(in_smallest_subnormals(digits, count, e), v);
    return v;
}

typed_number rounded_to_max_digits(const typed_number& x)
{
    typed_number r = x;
    r.first_dropped = -1;
    r.later_dropped_nonzero = false;
    if (x.first_dropped < 5)
        return r;  // nothing dropped, or less than half a unit of the last digit
    int i = r.count;
    while (i > 0 && r.digits[i - 1] == '9')
        r.digits[--i] = '0';
    if (i > 0) {
        ++r.digits[i - 1];
    } else {  // 99...9 became 100...0: one digit, worth 10^count more
        r.digits[0] = '1';
        r.exponent += r.count;
        r.count = 1;
    }
    return r;
}

bool read_number(std::FILE* in, double* x)
{
    typed_number d;
    if (!read_typed(in, &d))
        return false;
    *x = nearest_double(d);
    return true;
}
