#include "dialogue.h"

#include "quadratic.h"
#include "read_number.h"

namespace {

// -0.0 is a correct root (0, 2, 0 gives one), but "x = -0" reads as a
// different answer to a person.
double without_sign_of_zero(double x)
{
    return x == 0.0 ? 0.0 : x;
}

}  // namespace

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err)
{
    std::fputs("Unesite 3 koeficijenta kvadratne jednacine: ", out);
    std::fflush(out);  // the prompt must be on screen before we wait

    double a, b, c;
    if (!(read_number(in, &a) && read_number(in, &b) && read_number(in, &c))) {
        std::fputs("Greska: potrebna su 3 broja (a, b i c); decimalni separator je tacka.\n", err);
        return status_error;
    }

    double x1, x2;
    switch (solve_quadratic(a, b, c, &x1, &x2)) {
    case 0:
        std::fputs("Jednacina nema realno resenje.\n", out);
        break;
    case 1:
        std::fprintf(out, "Jednacina ima jedno resenje: (x = %g).\n", without_sign_of_zero(x1));
        break;
    default:
        std::fprintf(out, "Jednacina ima 2 resenja: (x1 = %g) (x2 = %g).\n", without_sign_of_zero(x1),
                     without_sign_of_zero(x2));
        break;
    }

    // A full disk or a closed pipe only shows once the buffer is flushed.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("Greska: ispis rezultata nije uspeo.\n", err);
        return status_error;
    }
    return status_ok;
}
