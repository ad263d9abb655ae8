// Reads lines "a b c" and prints "count x1 x2", slots beyond the count as
// "-". Seventeen significant digits carry every double exactly both ways,
// through the program's own reader and the C library's printf. With the
// argument "exact" it solves with solve_quadratic_exact, with "typed" as the
// console does (the numbers exactly as typed), else with solve_quadratic.
// A typed root beyond the doubles' normal range is printed as the console
// shows it, after a "~" ("~1e+400"), and a line with a number beyond the
// console's limits as "r - -".
#include "dialogue.h"
#include "exact.h"
#include "kvadratna/quadratic.h"
#include "read_number.h"

#include <cstdio>
#include <cstring>

namespace {

void print_root(const kvadratna::exact::shown_root& x)
{
    if (x.is_double) {
        std::printf(" %.17g", x.value);
        return;
    }
    char text[root_text_size];
    root_text(x, text);
    std::printf(" ~%s", text);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool exact = argc > 1 && std::strcmp(argv[1], "exact") == 0;
    const bool as_typed = argc > 1 && std::strcmp(argv[1], "typed") == 0;
    typed_number a, b, c;
    while (read_typed(stdin, &a) && read_typed(stdin, &b) && read_typed(stdin, &c)) {
        if (as_typed) {
            kvadratna::exact::shown_root x1, x2;
            const int n = solve_as_typed(a, b, c, &x1, &x2);
            if (n < 0) {
                std::printf("r - -\n");
                continue;
            }
            std::printf("%d", n);
            if (n >= 1)
                print_root(x1);
            if (n == 2)
                print_root(x2);
            std::printf(n == 0 ? " - -\n" : (n == 1 ? " -\n" : "\n"));
            continue;
        }
        double x1 = 0, x2 = 0;
        const double da = typed_to_double(a), db = typed_to_double(b), dc = typed_to_double(c);
        const int n = exact ? solve_quadratic_exact(da, db, dc, &x1, &x2) : solve_quadratic(da, db, dc, &x1, &x2);
        if (n == 0)
            std::printf("0 - -\n");
        else if (n == 1)
            std::printf("1 %.17g -\n", x1);
        else
            std::printf("2 %.17g %.17g\n", x1, x2);
    }
    return std::fflush(stdout) != 0 || std::ferror(stdout) ? 1 : 0;
}
