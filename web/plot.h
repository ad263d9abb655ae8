#ifndef KVADRATNA_WEB_PLOT_H
#define KVADRATNA_WEB_PLOT_H

#include "dialogue.h"
#include "read_number.h"

// What the page draws for an answer. Coefficients and roots may lie far
// beyond the doubles' range, so everything here is in units of 10^x_exp
// along x and 10^y_exp along y, chosen from the answer so that each number
// is a moderate double: the drawing never evaluates the typed equation
// itself.
enum class curve { parabola, line, constant };

struct plot {
    curve kind;
    long long x_exp, y_exp;
    // The view: it holds the roots, the vertex and the x axis, with a margin.
    double x_lo, x_hi, y_lo, y_hi;
    // The curve y = a (x - x0)^2 + b (x - x0) + c: about its vertex (x0, c)
    // for a parabola (b = 0), about its root for a line, and a = b = 0,
    // x0 = 0 for a constant. Written about that point, it loses nothing to
    // cancellation near it.
    double x0, a, b, c;
    // The answer's roots, the first count of them, as the line shows them.
    int count;
    double root[2];
};

// The plot of the equation a x^2 + b x + c = 0 and its answer, which must
// be answer_as_typed(a, b, c) with status_ok.
plot plot_of(const typed_number& a, const typed_number& b, const typed_number& c, const typed_answer& answer);

#endif
