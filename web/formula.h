#ifndef KVADRATNA_WEB_FORMULA_H
#define KVADRATNA_WEB_FORMULA_H

// A formula of the worked solution as a small tree, built once from exact
// values and printed twice: as MathML Core, for the page to show, and as
// TeX, for copying. Both printers walk the same tree, one small function a
// shape, so the two can never say different things.

#include <string>
#include <vector>

namespace formula {

enum class shape { number, name, op, row, fraction, root, power, index, lines };

// Each operator's MathML character and TeX, in one table (formula.cpp).
enum class symbol {
    plus,
    minus,
    negative,  // a unary minus
    plus_minus,
    minus_plus,
    times,
    invisible_times,  // 2x, 2 sqrt(3): written as nothing
    thin_times,       // sqrt(3) i: a thin space in TeX
    equals,
    approximately,
    less,
    greater,
    not_equal,
    open,  // ( and ), always in pairs, from parenthesized()
    close,
    comma,
    prime,
};

struct node {
    shape kind;
    std::string text;  // a number's digits (with a point, if any), or a name
    symbol op;
    std::vector<node> parts;
};

node number(std::string digits);
node name(const char* letter);
node op(symbol s);
node row(std::vector<node> parts);
node fraction(node numerator, node denominator);
node root(node radicand);
node power(node base, node exponent);
node index(node base, node subscript);
node parenthesized(node inside);
// A row too wide for one line, as lines one below the other (in TeX, one
// row still: TeX breaks its own lines).
node lines(std::vector<node> rows);

// Whether f would be wider than a phone's line where its numbers cannot
// wrap enough: more than three long numbers side by side, or more than 18
// ems of the rest.
bool wide(const node& f);

std::string tex(const node& f);

// The whole <math> element: the formula in <semantics>, with its TeX as an
// annotation, and data-kvadratna="mark" where mark is not null. ASCII only:
// MathML's characters go as character references. A number of more than
// long_number characters may wrap inside it (style.css), the element saying
// how many such numbers stand side by side and how wide the rest is.
std::string math_element(const node& f, const char* mark);

// A row cut before each relation and each binary plus or minus at its top
// level, one <math> element a piece, so that a line may break between them
// (MathML Core breaks no formula by itself); a short one, whole.
std::vector<std::string> math_pieces(const node& f);

}  // namespace formula

#endif
