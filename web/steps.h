#ifndef KVADRATNA_WEB_STEPS_H
#define KVADRATNA_WEB_STEPS_H

#include "dialogue.h"
#include "read_number.h"

#include <string>
#include <vector>

// The worked solution the page shows under the answer line ("Postupak"),
// computed exactly from the numbers the line solved (each rounded to
// max_typed_digits, as the line's are), in integers and never in floating
// point. Each step is a sentence of pieces: Serbian words (plain ASCII), a
// formula (a whole <math> element, MathML with its TeX), or a decimal value
// as the line writes one, beside the exact value it stands for.
//
// What the steps hold, for a != 0: the coefficients as exact fractions; the
// equation multiplied through to integers by the least common denominator,
// where one is not an integer; D = b^2 - 4ac of the decimals, in full up to
// full_discriminant_digits significant digits and beyond that rounded to
// shown_discriminant_digits (saying so), and D' of the integer equation;
// what D's sign means; x1,2 = (-b +- sqrt(D))/(2a) with the numbers, the
// square factors of D' taken out of the root and the common factor out of
// the fraction; each root, the complex ones where D < 0; the vertex, the
// factored form where the roots are real, and Vieta's sum and product. For
// a = 0 the linear root, and for a = b = 0 what holds, in words. Where the
// equation multiplied through to integers would hold more than
// max_exact_digits digits in a coefficient or in the factor, one sentence
// with the sign of D and the count instead.
//
// The formulas that tests and readers may rely on carry data-kvadratna on
// their <math>, each holding its value alone: "D", "x1", "x2", "x", "vertex"
// ((p, q)), "factored", "sum", "product". A root (p + k sqrt(m))/q has
// q > 0 and gcd(p, k, q) = 1, and m has no square factor where D' < 10^18;
// beyond that, see split_square (long_integer.h), and the step says so. A
// rational root is an integer, a reduced fraction or a power of ten.
struct step_piece {
    enum { words, math, decimal } kind;
    // Words: the text. A formula: its <math> elements, more than one where a
    // line may break between them, and tex its whole TeX. A decimal: the
    // text, and whether it is exactly the value it stands beside.
    std::vector<std::string> text;
    std::string tex;
    bool exact;
};

struct step {
    const char* kind;  // what the step says, for the page's tests: see steps.cpp
    std::vector<step_piece> pieces;
};

constexpr int max_exact_digits = 10000;
constexpr int full_discriminant_digits = 60;
constexpr int shown_discriminant_digits = 20;

// answer must be answer_as_typed(a, b, c), with status_ok.
std::vector<step> worked_solution(const typed_number& a, const typed_number& b, const typed_number& c,
                                  const typed_answer& answer);

#endif
