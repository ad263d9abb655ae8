#include "plot.h"

#include "exact.h"

#include <cmath>

namespace {

// m * 10^e with 1 <= |m| < 10, or zero (m = e = 0): a value of any size to
// about a double's precision, which is all a drawing needs. Typed exponents
// reach 10^18 and roots' 2 * 10^18, so none formed here passes 6 * 10^18,
// inside long long.
struct wide {
    double m;
    long long e;
};

wide normalized(double m, long long e)
{
    if (m == 0)
        return {0, 0};
    // m comes from one operation on values in [1, 10): a few decades from 1,
    // or a difference that cancelled down to a few units of its last place.
    while (std::fabs(m) >= 10) {
        m /= 10;
        ++e;
    }
    while (std::fabs(m) < 1) {
        m *= 10;
        --e;
    }
    return {m, e};
}

// x * 10^k, where that is a moderate double; far below the doubles, zero.
// No caller asks for more than a few decades beyond |x|.
double times_power_of_ten(double x, long long k)
{
    if (k < -700)
        return 0.0;
    if (k > 700)
        k = 700;
    for (; k > 200; k -= 200)
        x *= 1e200;
    for (; k < -200; k += 200)
        x *= 1e-200;
    return x * std::pow(10.0, static_cast<double>(k));
}

// The first 17 digits decide a double; the rest cannot show in a drawing.
wide of_typed(const typed_number& x)
{
    if (x.count == 0)
        return {0, 0};
    const int n = x.count < 17 ? x.count : 17;
    const double m = kvadratna::exact::decimal_to_double({x.negative, x.digits, n, -(n - 1)});
    return normalized(m, x.exponent + x.count - 1);
}

// A normal double, or zero.
wide of_double(double x)
{
    if (x == 0)
        return {0, 0};
    const long long e = static_cast<long long>(std::floor(std::log10(std::fabs(x))));
    return normalized(times_power_of_ten(x, -e), e);
}

wide of_shown(const kvadratna::exact::shown_root& x)
{
    if (x.is_double)
        return of_double(x.value);
    return {(x.negative ? -1 : 1) * (x.digits / 1e5), x.exponent};
}

wide operator-(wide x) { return {-x.m, x.e}; }
wide operator*(wide x, wide y) { return normalized(x.m * y.m, x.e + y.e); }
wide operator/(wide x, wide y) { return normalized(x.m / y.m, x.e - y.e); }  // y != 0

wide operator+(wide x, wide y)
{
    if (x.m == 0)
        return y;
    if (y.m == 0)
        return x;
    if (x.e < y.e) {
        const wide t = x;
        x = y;
        y = t;
    }
    const long long gap = x.e - y.e;
    if (gap > 20)
        return x;  // y is below x's last digit
    return normalized(x.m + y.m * std::pow(10.0, static_cast<double>(-gap)), x.e);
}

wide operator-(wide x, wide y) { return x + -y; }
wide half(wide x) { return normalized(x.m / 2, x.e); }
wide magnitude(wide x) { return {std::fabs(x.m), x.e}; }
wide times_ten_to(wide x, long long k) { return x.m == 0 ? x : wide{x.m, x.e + k}; }
bool less(wide x, wide y) { return (x - y).m < 0; }
wide smaller(wide x, wide y) { return less(x, y) ? x : y; }
wide larger(wide x, wide y) { return less(x, y) ? y : x; }

wide square_root(wide x)  // x >= 0
{
    if (x.e % 2 != 0) {
        x.m *= 10;
        --x.e;
    }
    return normalized(std::sqrt(x.m), x.e / 2);
}

double in_units(wide x, long long unit) { return x.m == 0 ? 0.0 : times_power_of_ten(x.m, x.e - unit); }

// The unit for values up to |x|: 1 where they read plainly, from 0.001 to
// 999999 as %g writes them; else |x|'s own decade.
long long unit_for(wide x) { return x.m == 0 || (x.e >= -3 && x.e <= 5) ? 0 : x.e; }

}  // namespace

plot plot_of(const typed_number& a, const typed_number& b, const typed_number& c, const typed_answer& answer)
{
    const wide wa = of_typed(a), wb = of_typed(b), wc = of_typed(c);
    const wide zero{0, 0}, one{1, 0}, two{2, 0}, four{4, 0};
    plot p{};
    p.count = answer.count;
    wide r[2] = {zero, zero};
    bool six_digits = false;
    for (int i = 0; i < answer.count; ++i) {
        r[i] = of_shown(answer.x[i]);
        six_digits = six_digits || !answer.x[i].is_double;
    }

    // The curve about x0 as y = qa u^2 + qb u + qc with u = x - x0, and the
    // span [lo, hi] the view must hold. Each root is marked where the line
    // shows it, so the view is never narrower, beside its distance from 0,
    // than the roots' own precision: a double's, or six digits'.
    wide x0 = zero, qa = zero, qb = zero, qc = zero, lo = zero, hi = zero;
    const double least_width = six_digits ? 1e-3 : 1e-9;
    if (wa.m != 0) {
        p.kind = curve::parabola;
        qa = wa;
        if (answer.count == 2) {
            // About the midpoint of the roots as shown, so that the curve
            // a (u - d)(u + d) meets the axis at their marks.
            x0 = half(r[0] + r[1]);
            const wide d = half(r[0] - r[1]);
            qc = -(wa * d * d);
            lo = smaller(r[0], r[1]);
            hi = larger(r[0], r[1]);
        } else if (answer.count == 1) {
            x0 = lo = hi = r[0];  // the vertex, on the axis
        } else {
            x0 = -(wb / (two * wa));
            // The vertex's height c - b^2/4a may cancel to less than the
            // error of its terms, a few units of 2^-53 each. Well above that
            // error, toward the side a opens to, the view reaches where the
            // curve stands twice as high. Within it, the vertex lies off the
            // axis (the exact count says so) by less than any view of doubles
            // could show: it is drawn on the axis, in a double root's view,
            // and the curve never crosses it.
            const wide drop = wb * wb / (four * wa);
            const wide error = (magnitude(wc) + magnitude(drop)) * of_double(0x1p-48);
            qc = wc - drop;
            if (less(error * of_double(1024), wa.m < 0 ? -qc : qc)) {
                const wide reach = square_root(qc / wa);
                lo = x0 - reach;
                hi = x0 + reach;
            } else {
                qc = zero;
                lo = hi = x0;
            }
        }
    } else if (wb.m != 0) {
        p.kind = curve::line;
        x0 = lo = hi = r[0];
        qb = wb;
    } else {
        p.kind = curve::constant;
        qc = wc;
    }

    if (!less(lo, hi)) {
        // One point: from it to as far again on the other side, where the
        // y axis is, or [-1, 1] about 0.
        const wide reach = lo.m == 0 ? one : magnitude(lo);
        lo = lo - reach;
        hi = hi + reach;
    } else {
        const wide least = larger(magnitude(lo), magnitude(hi)) * of_double(least_width);
        if (less(hi - lo, least)) {
            const wide middle = half(lo + hi);
            lo = middle - half(least);
            hi = middle + half(least);
        }
    }

    p.x_exp = unit_for(larger(magnitude(lo), magnitude(hi)));
    const double x_lo = in_units(lo, p.x_exp), x_hi = in_units(hi, p.x_exp);
    p.x_lo = x_lo - (x_hi - x_lo) / 10;
    p.x_hi = x_hi + (x_hi - x_lo) / 10;
    p.x0 = in_units(x0, p.x_exp);
    for (int i = 0; i < p.count; ++i)
        p.root[i] = in_units(r[i], p.x_exp);

    // y in its own units, for u in x's: the curve's lowest and highest in
    // the view are at its ends or at x0, and 0 is held so that the x axis
    // shows.
    const wide ya = times_ten_to(qa, 2 * p.x_exp), yb = times_ten_to(qb, p.x_exp);
    wide y_lo = smaller(zero, qc), y_hi = larger(zero, qc);
    const double ends[2] = {p.x_lo, p.x_hi};
    for (const double end : ends) {
        const wide u = of_double(end - p.x0);
        const wide y = ya * u * u + yb * u + qc;
        y_lo = smaller(y_lo, y);
        y_hi = larger(y_hi, y);
    }
    if (!less(y_lo, y_hi)) {  // the constant 0
        y_lo = -one;
        y_hi = one;
    }
    p.y_exp = unit_for(larger(magnitude(y_lo), magnitude(y_hi)));
    const double y_low = in_units(y_lo, p.y_exp), y_high = in_units(y_hi, p.y_exp);
    p.y_lo = y_low - (y_high - y_low) / 10;
    p.y_hi = y_high + (y_high - y_low) / 10;
    p.a = in_units(ya, p.y_exp);
    p.b = in_units(yb, p.y_exp);
    p.c = in_units(qc, p.y_exp);
    return p;
}
