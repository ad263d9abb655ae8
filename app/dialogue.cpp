#include "dialogue.h"

#include "exact.h"
#include "kvadratna/quadratic.h"
#include "read_number.h"

#include <cmath>

namespace {

kvadratna::exact::decimal as_decimal(const typed_number& x)
{
    return {x.negative, x.digits, x.count, x.exponent};
}

// -0.0 is a correct root (0, 2, 0 gives one), but "x = -0" reads as a
// different answer to a person. A NaN's sign means nothing, and C libraries
// disagree on whether to print it, so it goes too.
double as_shown(double x)
{
    return x == 0.0 ? 0.0 : (std::isnan(x) ? std::fabs(x) : x);
}

}  // namespace

int solve_as_typed(const typed_number& a, const typed_number& b, const typed_number& c, double* x1, double* x2)
{
    const typed_number t[3] = {rounded_to_max_digits(a), rounded_to_max_digits(b), rounded_to_max_digits(c)};
    double v[3];
    kvadratna::exact::decimal d[3];
    bool finite = true;
    for (int i = 0; i < 3; ++i) {
        v[i] = nearest_double(t[i]);
        finite = finite && std::isfinite(v[i]);
        d[i] = as_decimal(t[i]);
        if (v[i] == 0.0)
            d[i].count = 0;  // below the range: zero, as its double is
    }
    if (!finite)
        return solve_quadratic(v[0], v[1], v[2], x1, x2);
    // Finite and nonzero doubles put every decimal in the exact solver's
    // range, so it never refuses one here.
    return kvadratna::exact::solve_decimal(d[0], d[1], d[2], x1, x2);
}

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err)
{
    std::fputs("Unesite 3 koeficijenta kvadratne jednacine: ", out);
    std::fflush(out);  // the prompt must be on screen before we wait

    typed_number a, b, c;
    const bool read = read_typed(in, &a) && read_typed(in, &b) && read_typed(in, &c);
    // A failing stream is not the user's typing; and a number it cut short
    // may not be the number that was sent.
    if (std::ferror(in)) {
        std::fputs("Greska: ulaz nije moguce procitati.\n", err);
        return status_error;
    }
    if (!read) {
        std::fputs("Greska: potrebna su 3 broja (a, b i c); decimalni separator je tacka.\n", err);
        return status_error;
    }

    double x1, x2;
    switch (solve_as_typed(a, b, c, &x1, &x2)) {
    case 0:
        std::fputs("Jednacina nema realno resenje.\n", out);
        break;
    case 1:
        std::fprintf(out, "Jednacina ima jedno resenje: (x = %g).\n", as_shown(x1));
        break;
    default:
        std::fprintf(out, "Jednacina ima 2 resenja: (x1 = %g) (x2 = %g).\n", as_shown(x1), as_shown(x2));
        break;
    }

    // A full disk or a closed standard output only shows once the buffer is
    // flushed. (A pipe whose reader has gone ends the process by SIGPIPE
    // first, as it does any Unix tool.)
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("Greska: ispis rezultata nije uspeo.\n", err);
        return status_error;
    }
    return status_ok;
}
