// Reads lines "a b c" of typed numbers and prints "count x1 x2" as the
// console solves them, slots beyond the count as "-", in %.17g, which
// carries every double exactly.
#include "dialogue.h"
#include "read_number.h"

#include <cstdio>

int main()
{
    typed_number a, b, c;
    while (read_typed(stdin, &a) && read_typed(stdin, &b) && read_typed(stdin, &c)) {
        double x1 = 0, x2 = 0;
        const int n = solve_as_typed(a, b, c, &x1, &x2);
        if (n == 0)
            std::printf("0 - -\n");
        else if (n == 1)
            std::printf("1 %.17g -\n", x1);
        else
            std::printf("2 %.17g %.17g\n", x1, x2);
    }
    return std::fflush(stdout) != 0 || std::ferror(stdout) ? 1 : 0;
}
