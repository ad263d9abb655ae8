// The page's exact pieces on their own, for check_pieces.py to hold to
// Python's integers: one operation a line, decimal operands, and the
// results in decimal on one line each.
//   divide X Y   ->  Q R
//   gcd X Y      ->  G
//   root X       ->  floor(sqrt(X))
//   split X      ->  K M complete (X = K^2 M)
//   digits X     ->  X, read and written back
#include "long_integer.h"

#include <iostream>
#include <string>

using namespace kvadratna::exact::integers;

namespace {

long_natural read(const std::string& text) { return from_digits(text.data(), static_cast<int>(text.size()), 0); }

}  // namespace

int main()
{
    std::string op, x, y;
    while (std::cin >> op >> x) {
        const long_natural a = read(x);
        if (op == "divide" || op == "gcd") {
            std::cin >> y;
            const long_natural b = read(y);
            if (op == "gcd") {
                std::cout << digits_of(gcd(a, b)) << '\n';
            } else {
                long_natural q, r;
                divide(a, b, q, r);
                std::cout << digits_of(q) << ' ' << digits_of(r) << '\n';
            }
        } else if (op == "root") {
            std::cout << digits_of(square_root(a)) << '\n';
        } else if (op == "split") {
            const square_split s = split_square(a);
            std::cout << digits_of(s.k) << ' ' << digits_of(s.m) << ' ' << (s.complete ? 1 : 0) << '\n';
        } else if (op == "digits") {
            std::cout << digits_of(a) << '\n';
        } else {
            std::cerr << "unknown operation " << op << '\n';
            return 1;
        }
    }
    return std::cout.good() ? 0 : 1;
}
