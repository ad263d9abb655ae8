#ifndef KVADRATNA_APP_DIALOGUE_H
#define KVADRATNA_APP_DIALOGUE_H

#include "read_number.h"

#include <cstdio>

// Process exit statuses, all of them.
constexpr int status_ok = 0;
constexpr int status_error = 1;

// One pass of the console dialogue: prompt on out, read a, b and c from in,
// print one result line on out. Returns status_ok, or status_error after one
// line on err when in does not yield three numbers or cannot be read (nothing
// more goes to out then), or when out could not be written.
int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err);

// The equation as typed, solved: the count and roots that the dialogue
// prints. Each number is taken exactly as written, once rounded to
// max_typed_digits significant digits; one whose nearest double is zero is
// zero. The exact solver gives the count and the roots nearest the exact
// ones. A number beyond the double range is an infinity, and an equation with
// one is solve_quadratic's, on the nearest doubles of the three.
int solve_as_typed(const typed_number& a, const typed_number& b, const typed_number& c, double* x1, double* x2);

#endif
