#ifndef KVADRATNA_APP_DIALOGUE_H
#define KVADRATNA_APP_DIALOGUE_H

#include "exact.h"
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
// max_typed_digits significant digits, whatever its exponent; the exact
// solver gives the count, and each root as kvadratna::exact::shown_root
// says: the double nearest it, or beyond the doubles' normal range the root
// itself to six digits. Returns -1, writing nothing, where a number is not
// within_limits.
int solve_as_typed(const typed_number& a, const typed_number& b, const typed_number& c,
                   kvadratna::exact::shown_root* x1, kvadratna::exact::shown_root* x2);

// A root as the result line shows it, in at most root_text_size bytes with
// the terminating zero: %g's six significant digits, and its form, for a
// double (a zero without a sign); beyond the doubles' normal range the same
// form, with as many exponent digits as it takes (1e+400, -2.5e-350).
constexpr int root_text_size = 40;
void root_text(const kvadratna::exact::shown_root& x, char* text);

// The answer to three numbers as typed, in the words the console prints:
// the result line, or the error line where a number is not within_limits,
// either without its line break. The console and the page both show this
// line; neither composes one of its own.
constexpr int answer_line_size = 256;
struct typed_answer {
    int status;   // status_ok, or status_error for a number beyond the limits
    int refused;  // then the first such number: 0, 1 or 2 for a, b, c; else -1
    int count;    // with status_ok, the roots: solve_as_typed's count and roots,
    kvadratna::exact::shown_root x[2];
    char root[2][root_text_size];  // and each as the line shows it
    char line[answer_line_size];
};
typed_answer answer_as_typed(const typed_number& a, const typed_number& b, const typed_number& c);

#endif
