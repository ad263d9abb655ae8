#ifndef KVADRATNA_APP_READ_NUMBER_H
#define KVADRATNA_APP_READ_NUMBER_H

#include "exact.h"

#include <cstdio>

// A double's value is decided by at most 767 significant decimal digits (its
// midpoints have no more); past 800, the digits matter only for being
// nonzero. The exact solver takes no more, and the dialogue hands it every
// number rounded to these.
constexpr int max_typed_digits = kvadratna::exact::max_decimal_digits;
static_assert(max_typed_digits >= 767, "the digits kept must decide every double");

// A number as typed: digits[0..count) are its first significant digits (no
// leading zero), an integer multiplied by 10^exponent. first_dropped is the
// digit that came after the last one kept, or -1 when none was dropped, and
// later_dropped_nonzero says whether any digit after that one was nonzero.
struct typed_number {
    bool negative;
    char digits[max_typed_digits];
    int count;
    long long exponent;
    int first_dropped;
    bool later_dropped_nonzero;
};

// The white space that may stand around a typed number: ASCII space, tab,
// line feed, vertical tab, form feed and carriage return, and nothing else.
bool is_typed_space(int ch);

// Reads one number in decimal notation from in: any ASCII white space, then
// an optional sign, digits with an optional decimal point (a period), and an
// optional exponent (e or E, an optional sign, digits). The number must end
// at ASCII white space, at the end of the input, or at a sign, which begins
// the next number; that character stays unread.
//
// Returns false, with *x untouched, when the input there does not hold such a
// number: it ends first, or holds a character that cannot start one (a letter,
// a comma), a sign or point with no digit, or an e with no exponent digits; or
// the number is followed directly by anything else (a letter, a second point,
// a comma as in 2,5, a byte beyond ASCII). Words for infinity or NaN and
// hexadecimal forms are not numbers here.
bool read_typed(std::FILE* in, typed_number* x);

// The double nearest the number, ties to even, however many digits it has and
// however large its exponent, on every platform; beyond the double range, an
// infinity of its sign, and below it a zero of its sign. Neither
// scanf("%lf") nor strtod is that everywhere: MinGW-w64's scanf reads
// 13.51846703952216 as 0x1.b097483059a6ep+3 instead of ...6dp+3, and its
// strtod rounds some numbers just below a power of two up to it, and some
// subnormal halfway cases the wrong way. So the exact solver rounds the
// digits.
double typed_to_double(const typed_number& x);

// The numbers the console solves with: zero, and any other whose decimal
// exponent has at most 18 digits, so that 10^-(10^18 - 1) <= |x| < 10^(10^18).
// Beyond that an exponent is refused rather than taken for another.
constexpr long long typed_exponent_limit = 999'999'999'999'999'999;
static_assert(typed_exponent_limit < kvadratna::exact::max_exponent, "the exact solver must take every such number");
bool within_limits(const typed_number& x);

// The number rounded to its first max_typed_digits significant digits,
// halves away from zero; a number of no more digits is itself.
typed_number rounded_to_max_digits(const typed_number& x);

// read_typed, then typed_to_double.
bool read_number(std::FILE* in, double* x);

#endif
