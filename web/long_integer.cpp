#include "long_integer.h"

#include <utility>

namespace kvadratna {
namespace exact {
namespace integers {

namespace {

constexpr std::uint64_t limb_base = std::uint64_t{1} << limb_bits;

// floor(sqrt(v)), digit by digit in base 4.
std::uint64_t square_root_u64(std::uint64_t v)
{
    std::uint64_t r = 0, bit = std::uint64_t{1} << 62;
    while (bit > v)
        bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    }
    return r;
}

// v = k^2 m with m square-free, for v < 10^18: every prime p with p^3 <= what
// is left is divided out, so that what is left then has at most two prime
// factors, each at least p: it is 1, a prime, a product of two, or a square.
void split_u64(std::uint64_t v, std::uint64_t& k, std::uint64_t& m)
{
    k = 1;
    m = 1;
    for (std::uint64_t p = 2; p * p * p <= v; p += p == 2 ? 1 : 2) {
        while (v % (p * p) == 0) {
            v /= p * p;
            k *= p;
        }
        if (v % p == 0) {
            v /= p;
            m *= p;
        }
    }
    const std::uint64_t s = square_root_u64(v);
    if (v > 1 && s * s == v)
        k *= s;
    else
        m *= v;
}

bool below_complete_bound(const long_natural& x) { return compare(x, natural_of(complete_below)) < 0; }

}  // namespace

long_natural natural_of(std::uint64_t v)
{
    long_natural x;
    set_u64(x, v);
    return x;
}

long_integer integer_of(std::int64_t v)
{
    long_integer r{};
    r.n = natural_of(v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
    r.sign = v == 0 ? 0 : (v < 0 ? -1 : 1);
    return r;
}

long_integer with_sign(const long_natural& n, int sign)
{
    long_integer r{};
    r.n = n;
    r.sign = n.size == 0 ? 0 : (sign < 0 ? -1 : 1);
    return r;
}

long_natural from_digits(const char* digits, int count, long long shift)
{
    long_natural x;
    for (int i = 0; i < count;) {
        limb chunk = 0, scale = 1;
        for (int k = 0; k < 9 && i < count; ++k, ++i) {
            chunk = chunk * 10 + static_cast<limb>(digits[i] - '0');
            scale *= 10;
        }
        mul_small(x, scale, chunk);
    }
    mul_pow10(x, shift);
    return x;
}

std::string digits_of(const long_natural& x)
{
    if (x.size == 0)
        return "0";
    long_natural rest = x;
    std::vector<limb> chunks;  // nine digits each, least significant first
    while (rest.size != 0)
        chunks.push_back(divide_small(rest, 1000000000u));
    std::string out = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string nine = std::to_string(chunks[i]);
        out.append(9 - nine.size(), '0');
        out += nine;
    }
    return out;
}

limb divide_small(long_natural& x, limb d)
{
    std::uint64_t r = 0;
    for (int i = x.size; i-- > 0;) {
        const std::uint64_t cur = r << limb_bits | x.d[i];
        x.d[i] = static_cast<limb>(cur / d);
        r = cur % d;
    }
    trim(x);
    return static_cast<limb>(r);
}

limb remainder_small(const long_natural& x, limb d)
{
    std::uint64_t r = 0;
    for (int i = x.size; i-- > 0;)
        r = (r << limb_bits | x.d[i]) % d;
    return static_cast<limb>(r);
}

// Knuth's algorithm D (The Art of Computer Programming, 4.3.1): the divisor
// shifted until its top bit is set, so that each quotient limb guessed from
// the top two limbs of the remainder over the divisor's top limb, and
// corrected by its second, is at most one too large.
void divide(const long_natural& x, const long_natural& y, long_natural& q, long_natural& r)
{
    if (compare(x, y) < 0) {
        copy(x, r);
        set_zero(q);
        return;
    }
    if (y.size == 1) {
        copy(x, q);
        set_u64(r, divide_small(q, y.d[0]));
        return;
    }
    int s = 0;
    for (limb top = y.d[y.size - 1]; (top & 0x80000000u) == 0; top <<= 1)
        ++s;
    const int n = y.size, m = x.size - y.size;
    long_natural v, u;
    shift_left(y, s, v);
    shift_left(x, s, u);  // x.size or x.size + 1 limbs
    room(u, x.size + 1);
    if (u.size == x.size)
        u.d[x.size] = 0;
    room(q, m + 1);
    const std::uint64_t top = v.d[n - 1], second = v.d[n - 2];
    for (int j = m; j >= 0; --j) {
        const std::uint64_t num = std::uint64_t{u.d[j + n]} << limb_bits | u.d[j + n - 1];
        std::uint64_t guess = num / top, rest = num % top;
        // guess < 2^33, so the product is tested only once guess < 2^32.
        while (guess >= limb_base || guess * second > (rest << limb_bits | u.d[j + n - 2])) {
            --guess;
            rest += top;
            if (rest >= limb_base)
                break;
        }
        std::int64_t borrow = 0;
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t p = guess * v.d[i] + carry;
            carry = p >> limb_bits;
            const std::int64_t t = std::int64_t{u.d[i + j]} - static_cast<std::int64_t>(p & 0xffffffffu) - borrow;
            u.d[i + j] = static_cast<limb>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const std::int64_t t = std::int64_t{u.d[j + n]} - static_cast<std::int64_t>(carry) - borrow;
        u.d[j + n] = static_cast<limb>(t);
        if (t < 0) {  // one too large: add the divisor back
            --guess;
            std::uint64_t c = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t sum = std::uint64_t{u.d[i + j]} + v.d[i] + c;
                u.d[i + j] = static_cast<limb>(sum);
                c = sum >> limb_bits;
            }
            u.d[j + n] = static_cast<limb>(u.d[j + n] + c);
        }
        q.d[j] = static_cast<limb>(guess);
    }
    q.size = m + 1;
    trim(q);
    room(r, n);
    for (int i = 0; i < n; ++i)
        r.d[i] = u.d[i];
    r.size = n;
    trim(r);
    shift_right(r, s);
}

void shift_right(long_natural& x, long long bits)
{
    const long long limbs = bits / limb_bits;
    const int b = static_cast<int>(bits % limb_bits);
    if (limbs >= x.size) {
        set_zero(x);
        return;
    }
    const int skip = static_cast<int>(limbs), n = x.size - skip;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t high = i + skip + 1 < x.size ? x.d[i + skip + 1] : 0;
        x.d[i] = static_cast<limb>(((high << limb_bits | x.d[i + skip]) >> b) & 0xffffffffu);
    }
    x.size = n;
    trim(x);
}

long long trailing_zero_bits(const long_natural& x)
{
    long long n = 0;
    int i = 0;
    while (x.d[i] == 0) {
        ++i;
        n += limb_bits;
    }
    for (limb low = x.d[i]; (low & 1) == 0; low >>= 1)
        ++n;
    return n;
}

// Binary steps (Stein's), with a division wherever one number has outgrown
// the other by more than a limb, which the subtractions would take a bit at
// a time.
long_natural gcd(const long_natural& x, const long_natural& y)
{
    if (x.size == 0)
        return y;
    if (y.size == 0)
        return x;
    long_natural a = x, b = y, q, r;
    const long long za = trailing_zero_bits(a), zb = trailing_zero_bits(b);
    shift_right(a, za);
    shift_right(b, zb);
    for (;;) {  // a and b odd
        const int c = compare(a, b);
        if (c == 0)
            break;
        if (c < 0)
            std::swap(a, b);
        if (a.size > b.size + 1) {
            divide(a, b, q, r);
            std::swap(a, r);
        } else {
            subtract(a, b, a);
        }
        if (a.size == 0) {
            std::swap(a, b);
            break;
        }
        shift_right(a, trailing_zero_bits(a));
    }
    shift_left(a, za < zb ? za : zb, a);
    return a;
}

// Newton's iteration from above, which decreases to floor(sqrt(x)) and
// stops there; it starts from the square root of x's top 62 bits or fewer,
// rounded up, so that few steps are needed.
long_natural square_root(const long_natural& x)
{
    if (x.size == 0)
        return x;
    const int bits = bit_length(x);
    const int e = bits > 62 ? (bits - 61) / 2 : 0;  // x / 4^e has at most 62 bits
    long_natural r, q, rest;
    set_u64(r, square_root_u64(bits_at(x, 2 * e)) + 1);
    shift_left(r, e, r);
    for (;;) {
        divide(x, r, q, rest);
        add(q, r, q);
        shift_right(q, 1);
        if (compare(q, r) >= 0)
            return r;
        std::swap(q, r);
    }
}

std::uint64_t low_u64(const long_natural& x) { return bits_at(x, 0); }

bool is_one(const long_natural& x) { return x.size == 1 && x.d[0] == 1; }

square_split split_square(const long_natural& n)
{
    square_split s{natural_of(1), n, true};
    if (n.size == 0) {
        s.k = n;
        s.m = natural_of(1);
        return s;
    }
    std::uint64_t k, m;
    if (below_complete_bound(n)) {
        split_u64(low_u64(n), k, m);
        s.k = natural_of(k);
        s.m = natural_of(m);
        return s;
    }
    std::vector<bool> composite(small_prime_bound);
    for (limb p = 2; p < small_prime_bound; ++p) {
        if (composite[p])
            continue;
        for (limb j = p * p; j < small_prime_bound; j += p)
            composite[j] = true;
        const limb square = p * p;  // p < 2^16: a limb
        bool divided = false;
        while (remainder_small(s.m, square) == 0) {
            divide_small(s.m, square);
            mul_small(s.k, p, 0);
            divided = true;
        }
        if (divided && below_complete_bound(s.m)) {
            split_u64(low_u64(s.m), k, m);
            long_natural kk;
            mul(s.k, natural_of(k), kk);
            s.k = kk;
            s.m = natural_of(m);
            return s;
        }
    }
    long_natural root = square_root(s.m), square;
    mul(root, root, square);
    if (compare(square, s.m) == 0) {
        long_natural kk;
        mul(s.k, root, kk);
        s.k = kk;
        s.m = natural_of(1);
        return s;
    }
    s.complete = false;
    return s;
}

}  // namespace integers
}  // namespace exact
}  // namespace kvadratna
