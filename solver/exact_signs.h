#ifndef KVADRATNA_SOLVER_EXACT_SIGNS_H
#define KVADRATNA_SOLVER_EXACT_SIGNS_H

// The second stage of the exact solver's fast path: where Ziv's test leaves
// a root, the exact signs of the polynomial and of its slope beside it,
// computed in binary64 from exact products, say which double the root
// rounds to. Plain binary64 arithmetic throughout, out of line. Internal to
// kvadratna.
//
// Every function here takes the equation a y^2 + b y + c = 0 as the fast
// path rescales it: a, b, c in [2^coefficient_low, 2), or b = 0, and a
// point y with 2^-root_bound <= |y| <= 2^root_bound, where every product
// they form is exact.

namespace kvadratna {
namespace signs {

constexpr int coefficient_low = -166;
// A root of such an equation lies within 2 max(|b/a|, sqrt|c/a|) and
// |c| / (2 max(|b|, sqrt|ac|)) of 0.
constexpr int root_bound = 2 - coefficient_low;

// The sign of the exact sum of n <= 11 doubles, -1, 0 or +1, where no
// partial sum overflows.
int sign_of_sum(const double* terms, int n);

// The side of a point t on which the root r lies, the one taken with
// +sqrt(D) (plus) or the other, given the exact signs of p(t) and p'(t) and
// a's: +1 above t, -1 below, 0 where t is r itself, 2 where those signs
// cannot be those of an equation with two distinct real roots.
int side_of_root(int sign, int slope, bool plus, double a);

// For a root r with D > 0 that y + ye approximates within 2^-75 |y|, y and
// its neighbours normal, |ye| <= ulp(y)/2: *z, the double nearest r, which
// is y or its neighbour on ye's side. False, writing nothing, only where
// the signs cannot tell, which no such equation of doubles has.
bool round_across(double y, double ye, bool plus, double a, double b, double c, double* z);

// y 2^m rounded once into the subnormals: x = fl(y 2^m), h = 2^(-1075 - m),
// half their spacing in y's scale, and inside, whether y lies strictly
// inside x's rounding interval, that is not halfway between two of them.
// For y normal, y 2^m below DBL_MIN.
struct subnormal {
    double x, h;
    bool inside;
};
subnormal into_subnormals(double y, int m);

// For y 2^m halfway between two subnormals, h as above, and the root r with
// D > 0 (plus, or the other) within h of y: *x, the double nearest r 2^m,
// an exact tie rounded to even where r is y. False, writing nothing, only
// where the signs cannot tell, which no such equation has.
bool place_midpoint(double y, bool plus, int m, double h, double a, double b, double c, double* x);

// The root y, correctly rounded to 53 bits, of an equation with D > 0:
// *x, the double nearest the root times 2^m (for y 2^m normal or beyond, or
// among the subnormals), or false where place_midpoint cannot tell.
bool place(double y, bool plus, int m, double a, double b, double c, double* x);

}  // namespace signs
}  // namespace kvadratna

#endif
