#include "read_number.h"

#include "exact.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The typed exponent saturates here, far past the largest that
// within_limits takes, so that a saturated one is always refused, never
// taken for another number. The exponent that counts digit positions moves
// by one per character read, so neither comes near the limits of long long,
// nor does their sum, however long the input.
constexpr long long max_typed_exponent = 4'000'000'000'000'000'000;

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

}  // namespace

bool is_typed_space(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool read_typed(std::FILE* in, typed_number* x)
{
    int ch = std::getc(in);
    while (is_typed_space(ch))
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
    if (!(ch == EOF || is_typed_space(ch) || ch == '+' || ch == '-'))
        return stop(in, ch, false);
    *x = d;
    return stop(in, ch, true);
}

double typed_to_double(const typed_number& x)
{
    // Past the 799th digit, only whether anything is nonzero can matter:
    // no double nor any point halfway between two has more than 767
    // significant digits, so none lies strictly between two numbers of 799
    // digits. A nonzero 800th digit stands for a nonzero tail.
    char digits[max_typed_digits];
    std::memcpy(digits, x.digits, static_cast<std::size_t>(x.count));
    if (x.count > 0 && (x.first_dropped > 0 || x.later_dropped_nonzero) && digits[x.count - 1] == '0')
        digits[x.count - 1] = '1';
    return kvadratna::exact::decimal_to_double({x.negative, digits, x.count, x.exponent});
}

bool within_limits(const typed_number& x)
{
    constexpr long long largest = typed_exponent_limit;
    const long long top = x.exponent + x.count - 1;  // digits[0] is not 0
    return x.count == 0 || (top >= -largest && top <= largest);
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
    *x = typed_to_double(d);
    return true;
}
