#include "read_number.h"

#include <cstddef>
#include <cstdlib>

namespace {

// A double's value is decided by at most 767 significant decimal digits (its
// midpoints have no more); past 800, the digits matter only for being nonzero.
constexpr int max_digits = 800;
// Beyond 10^+-99999 any value of at most 801 digits is inf or 0.
constexpr long max_exponent = 99999;

bool is_space(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool is_digit(int ch)
{
    return ch >= '0' && ch <= '9';
}

long clamp_exponent(long e)
{
    return e > max_exponent ? max_exponent : (e < -max_exponent ? -max_exponent : e);
}

// The significant digits read so far, as an integer times 10^exponent.
struct decimal {
    char digits[max_digits + 1];
    int count;
    long exponent;
    bool dropped_nonzero;  // a nonzero digit past max_digits
};

void take_digit(decimal& d, int digit, bool after_point)
{
    if (d.count == 0 && digit == 0) {
        if (after_point)
            d.exponent = clamp_exponent(d.exponent - 1);
        return;  // a leading zero
    }
    if (d.count < max_digits) {
        d.digits[d.count++] = static_cast<char>('0' + digit);
        if (after_point)
            d.exponent = clamp_exponent(d.exponent - 1);
        return;
    }
    d.dropped_nonzero = d.dropped_nonzero || digit != 0;
    if (!after_point)
        d.exponent = clamp_exponent(d.exponent + 1);
}

// Gives the number back unread once it cannot go on.
bool stop(std::FILE* in, int ch, bool ok)
{
    if (ch != EOF)
        std::ungetc(ch, in);
    return ok;
}

}  // namespace

bool read_number(std::FILE* in, double* x)
{
    int ch = std::getc(in);
    while (is_space(ch))
        ch = std::getc(in);

    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = std::getc(in);
    }

    decimal d{};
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
        long e = 0;
        for (; is_digit(ch); ch = std::getc(in))
            e = clamp_exponent(e * 10 + (ch - '0'));
        d.exponent = clamp_exponent(d.exponent + (exponent_negative ? -e : e));
    }
    stop(in, ch, true);

    // A final 1 stands for the dropped digits: it keeps the value strictly
    // between the same two neighbours of every double and every midpoint.
    if (d.dropped_nonzero) {
        d.digits[d.count++] = '1';
        d.exponent = clamp_exponent(d.exponent - 1);
    }
    char text[1 + max_digits + 1 + 2 + 12 + 1];
    int n = 0;
    if (negative)
        text[n++] = '-';
    if (d.count == 0)
        text[n++] = '0';
    for (int i = 0; i < d.count; ++i)
        text[n++] = d.digits[i];
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "e%ld", d.exponent);
    *x = std::strtod(text, nullptr);
    return true;
}
