#include "dialogue.h"

#include "exact.h"
#include "read_number.h"

#include <cstdio>

namespace {

kvadratna::exact::decimal as_decimal(const typed_number& x)
{
    return {x.negative, x.digits, x.count, x.exponent};
}

// The decimal digits of n >= 0, most significant first, at p; returns the
// end.
char* write_unsigned(char* p, unsigned long long n)
{
    char reversed[24];
    int k = 0;
    do {
        reversed[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (k > 0)
        *p++ = reversed[--k];
    return p;
}

}  // namespace

int solve_as_typed(const typed_number& a, const typed_number& b, const typed_number& c,
                   kvadratna::exact::shown_root* x1, kvadratna::exact::shown_root* x2)
{
    if (!(within_limits(a) && within_limits(b) && within_limits(c)))
        return -1;
    const typed_number t[3] = {rounded_to_max_digits(a), rounded_to_max_digits(b), rounded_to_max_digits(c)};
    // Rounded to the digits the exact solver takes, a number within the
    // limits stays within its range, so it never refuses one here.
    return kvadratna::exact::solve_decimal(as_decimal(t[0]), as_decimal(t[1]), as_decimal(t[2]), x1, x2);
}

void root_text(const kvadratna::exact::shown_root& x, char* text)
{
    if (x.is_double) {
        // -0.0 is a correct root, but "x = -0" reads as a different answer to
        // a person; the exact solver gives +0.0 for an exact zero anyway.
        std::snprintf(text, root_text_size, "%g", x.value == 0.0 ? 0.0 : x.value);
        return;
    }
    // d.ddddd without trailing zeros, then the exponent as %g writes it.
    char* p = text;
    if (x.negative)
        *p++ = '-';
    char digits[6];
    for (int i = 5, d = x.digits; i >= 0; --i, d /= 10)
        digits[i] = static_cast<char>('0' + d % 10);
    int last = 5;
    while (last > 0 && digits[last] == '0')
        --last;
    *p++ = digits[0];
    if (last > 0) {
        *p++ = '.';
        for (int i = 1; i <= last; ++i)
            *p++ = digits[i];
    }
    *p++ = 'e';
    *p++ = x.exponent < 0 ? '-' : '+';
    const unsigned long long e = x.exponent < 0 ? 0ull - static_cast<unsigned long long>(x.exponent)
                                                : static_cast<unsigned long long>(x.exponent);
    if (e < 10)
        *p++ = '0';
    p = write_unsigned(p, e);
    *p = '\0';
}

typed_answer answer_as_typed(const typed_number& a, const typed_number& b, const typed_number& c)
{
    typed_answer r{};
    r.refused = -1;
    const typed_number* const numbers[3] = {&a, &b, &c};
    for (int i = 0; i < 3 && r.refused < 0; ++i)
        if (!within_limits(*numbers[i]))
            r.refused = i;
    if (r.refused >= 0) {
        r.status = status_error;
        std::snprintf(r.line, sizeof r.line,
                      "Greska: broj je van opsega; po apsolutnoj vrednosti mora biti manji od "
                      "1e%lld i, ako nije nula, bar 1e-%lld.",
                      typed_exponent_limit + 1, typed_exponent_limit);
        return r;
    }
    r.status = status_ok;
    r.count = solve_as_typed(a, b, c, &r.x[0], &r.x[1]);  // all within the limits: never -1
    for (int i = 0; i < r.count; ++i)
        root_text(r.x[i], r.root[i]);
    switch (r.count) {
    case 0:
        std::snprintf(r.line, sizeof r.line, "Jednacina nema realno resenje.");
        break;
    case 1:
        std::snprintf(r.line, sizeof r.line, "Jednacina ima jedno resenje: (x = %s).", r.root[0]);
        break;
    case 2:
        std::snprintf(r.line, sizeof r.line, "Jednacina ima 2 resenja: (x1 = %s) (x2 = %s).", r.root[0], r.root[1]);
        break;
    }
    return r;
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

    const typed_answer answer = answer_as_typed(a, b, c);
    if (answer.status != status_ok) {
        std::fprintf(err, "%s\n", answer.line);
        return status_error;
    }
    std::fprintf(out, "%s\n", answer.line);

    // A full disk or a closed standard output only shows once the buffer is
    // flushed. (A pipe whose reader has gone ends the process by SIGPIPE
    // first, as it does any Unix tool.)
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("Greska: ispis rezultata nije uspeo.\n", err);
        return status_error;
    }
    return status_ok;
}
