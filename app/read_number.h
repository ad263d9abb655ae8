#ifndef KVADRATNA_APP_READ_NUMBER_H
#define KVADRATNA_APP_READ_NUMBER_H

#include <cstdio>

// Reads one number in decimal notation from in: any ASCII white space, then
// an optional sign, digits with an optional decimal point (a period), and an
// optional exponent (e or E, an optional sign, digits). The number must end
// at ASCII white space, at the end of the input, or at a sign, which begins
// the next number; that character stays unread. A number beyond the double
// range reads as an infinity of its sign.
//
// The value is the correctly rounded double of the decimal, however many
// digits it has and however large its exponent, on every platform: some C
// libraries' scanf("%lf") is off by a unit in the last place for ordinary
// input (MinGW-w64's reads 13.51846703952216 as 0x1.b097483059a6ep+3 instead
// of ...6dp+3), so strtod converts instead, handed a canonical form of at
// most 801 digits and a five-digit exponent. Its result is kept except at or
// below DBL_MIN, where MinGW-w64's strtod misrounds some halfway cases and the
// reader rounds the digits itself, exactly.
//
// Returns false, with *x untouched, when the input there does not hold such a
// number: it ends first, or holds a character that cannot start one (a letter,
// a comma), a sign or point with no digit, or an e with no exponent digits; or
// the number is followed directly by anything else (a letter, a second point,
// a comma as in 2,5, a byte beyond ASCII). Words for infinity or NaN and
// hexadecimal forms are not numbers here.
bool read_number(std::FILE* in, double* x);

#endif
