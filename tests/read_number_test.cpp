#include "read_number.h"

#include "float_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct read_case {
    const char* why;
    std::string input;
    bool ok;
    double value;  // compared bit for bit when ok
    int next;      // the character left unread, or EOF
};

const std::string zeros(100000, '0');
const std::string midpoint_above_one = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53

// The exact decimal of m * 2^-k, which has k digits after the point: m * 5^k
// written out, the point placed k digits from the right.
std::string exact_decimal(std::uint64_t m, int k)
{
    std::string digits;  // least significant first
    for (; m; m /= 10)
        digits += static_cast<char>('0' + m % 10);
    for (int i = 0; i < k; ++i) {
        int carry = 0;
        for (char& d : digits) {
            const int v = (d - '0') * 5 + carry;
            d = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        for (; carry; carry /= 10)
            digits += static_cast<char>('0' + carry % 10);
    }
    digits.resize(std::max<std::size_t>(digits.size(), static_cast<std::size_t>(k) + 1), '0');
    std::string text(digits.rbegin(), digits.rend());
    text.insert(text.size() - static_cast<std::size_t>(k), ".");
    return text;
}

// Halfway between two doubles, written out in full: a tie, decided by its
// last digit hundreds of digits in. (2^53 + 3) * 2^-1075 lies between
// DBL_MIN (1 + 2^-52), whose last bit is odd, and the even double above.
const std::string midpoint_near_min = exact_decimal((std::uint64_t{1} << 53) + 3, 1075);
const std::string midpoint_near_min_below = midpoint_near_min.substr(0, midpoint_near_min.size() - 1) + "4999";
// 7 * 2^-1075, between the subnormals 3 and 4 times 2^-1074. Ties that round
// up to a power of two, as this one does, are what MinGW-w64's strtod gets
// wrong (it gives DBL_MIN).
const std::string midpoint_subnormal = exact_decimal(7, 1075);

const read_case read_cases[] = {
    // The decimal notation, and where a number ends.
    {"integer", "42", true, 42, EOF},
    {"leading white space of every kind", " \t\r\n\v\f7 ", true, 7, ' '},
    {"sign and point", "-2.5 ", true, -2.5, ' '},
    {"plus sign", "+3", true, 3, EOF},
    {"point without fraction digits", "2.", true, 2, EOF},
    {"point without integer digits", ".25", true, 0.25, EOF},
    {"exponent", "2.5E-1", true, 0.25, EOF},
    {"exponent with plus", "1e+3", true, 1000, EOF},
    {"negative zero keeps its sign", "-0", true, -0.0, EOF},

    // A number ends where a person ends it: at ASCII white space, the end of
    // the input, or the sign of the next number.
    {"ends at a space", "2 x", true, 2, ' '},
    {"ends at a tab", "2\tx", true, 2, '\t'},
    {"ends at a line break", "2\n", true, 2, '\n'},
    {"ends at a carriage return", "2\r\n", true, 2, '\r'},
    {"ends at a vertical tab", "2\v", true, 2, '\v'},
    {"ends at a form feed", "2\f", true, 2, '\f'},
    {"ends at a minus", "1-3", true, 1, '-'},
    {"ends at a plus", "1+3", true, 1, '+'},
    {"an exponent ends at a minus", "1e2-3", true, 100, '-'},
    {"a point ends at a sign", "2.-3", true, 2, '-'},
    // Anything else glued to it is not part of an equation we can solve.
    {"a letter", "2x", false, 0, 'x'},
    {"a second point", "1.5.3", false, 0, '.'},
    {"a slash", "1/2", false, 0, '/'},
    {"a semicolon", "1;", false, 0, ';'},
    {"hexadecimal", "0x1p3", false, 0, 'x'},
    {"an escape byte (an arrow key)", "2\x1b[A", false, 0, 0x1b},
    {"a NUL byte", std::string("2\0", 2), false, 0, 0},
    {"a UTF-8 no-break space", "2\xc2\xa0" "3", false, 0, 0xc2},
    {"a Latin-1 no-break space", "2\xa0", false, 0, 0xa0},
    {"a DEL byte", "2\x7f", false, 0, 0x7f},
    {"a letter after an exponent", "1e5x", false, 0, 'x'},
    {"a point after an exponent", "1e5.5", false, 0, '.'},

    // Correct rounding where a C library's scanf is a unit off.
    {"MinGW-w64's scanf misreads this", "13.51846703952216", true, 0x1.b097483059a6dp+3, EOF},
    {"0.1", "0.1", true, 0x1.999999999999ap-4, EOF},
    {"exactly halfway rounds to even", midpoint_above_one, true, 1.0, EOF},
    // Just below a power of two the doubles are twice as dense as above it;
    // MinGW-w64's strtod rounds some of these up to the power of two.
    {"the double just below 2^-529", "5.690262398681798e-160", true, 0x1.fffffffffffffp-530, EOF},
    {"the double just below 2^101", "2.5353012004564585e+30", true, 0x1.fffffffffffffp+100, EOF},
    {"the double just below 2^-999", "1.8665272370064376e-301", true, 0x1.fffffffffffffp-1000, EOF},
    {"a nonzero digit far past the midpoint rounds up", midpoint_above_one + std::string(900, '0') + "1", true,
     0x1.0000000000001p+0, EOF},
    {"zeros far past the midpoint change nothing", midpoint_above_one + std::string(900, '0'), true, 1.0, EOF},
    {"a nonzero digit past the kept ones is remembered through zeros",
     midpoint_above_one + std::string(900, '0') + "1" + std::string(50, '0'), true, 0x1.0000000000001p+0, EOF},
    {"a long tie rounds to the even double above", midpoint_near_min, true, 0x1.0000000000002p-1022, EOF},
    {"just above a long tie", midpoint_near_min + "1", true, 0x1.0000000000002p-1022, EOF},
    {"just below a long tie", midpoint_near_min_below, true, 0x1.0000000000001p-1022, EOF},
    {"a subnormal tie rounds to the even one above", midpoint_subnormal, true, 0x1p-1072, EOF},
    {"just below a subnormal tie", midpoint_subnormal.substr(0, midpoint_subnormal.size() - 1) + "49", true,
     0x0.0000000000003p-1022, EOF},
    {"half the smallest subnormal is a tie that rounds to 0", exact_decimal(1, 1075), true, 0.0, EOF},
    {"just above half the smallest subnormal", exact_decimal(1, 1075) + "1", true, 0x1p-1074, EOF},
    // (0.5 + 10^-15) * 2^-1074: past its 5, nothing but zeros and a final 1.
    {"above half the smallest subnormal by a lone 1", exact_decimal(500000000000001, 1074) + "e-15", true, 0x1p-1074,
     EOF},
    {"a tie that rounds up to two units", "-" + exact_decimal(3, 1075), true, -0x1p-1073, EOF},
    {"a tie that rounds down to two units", exact_decimal(5, 1075), true, 0x1p-1073, EOF},
    {"a tie that rounds up to eight units", exact_decimal(15, 1075), true, 0x1p-1071, EOF},
    {"a tie that rounds up to DBL_MIN", exact_decimal((std::uint64_t{1} << 53) - 1, 1075), true, 0x1p-1022, EOF},
    {"a tie just below DBL_MIN that rounds down", exact_decimal((std::uint64_t{1} << 53) - 3, 1075), true,
     0x0.ffffffffffffep-1022, EOF},
    {"many leading zeros after the point", "0." + std::string(2000, '0') + "1e2010", true, 1e9, EOF},
    {"many integer digits", "1" + std::string(1000, '0') + "e-999", true, 10, EOF},

    // The ends of the range.
    {"beyond the range is inf", "1e400", true, INFINITY, EOF},
    {"beyond the range, negative", "-1e400", true, -INFINITY, EOF},
    {"below the range is 0", "1e-400", true, 0, EOF},
    {"smallest subnormal", "4.9406564584124654e-324", true, 0x1p-1074, EOF},
    {"huge exponent", "1e99999999999999999999", true, INFINITY, EOF},
    {"huge exponent of zero", "0e99999999999999999999", true, 0, EOF},
    {"huge negative exponent", "1e-99999999999999999999", true, 0, EOF},
    // Exponents that wrap a 64-bit integer to 0, to a negative and to 5.
    {"exponent 2^64", "1e18446744073709551616", true, INFINITY, EOF},
    {"exponent -2^64", "1e-18446744073709551616", true, 0, EOF},
    {"exponent 2^63", "1e9223372036854775808", true, INFINITY, EOF},
    {"exponent 2^64 + 5", "-1e18446744073709551621", true, -INFINITY, EOF},

    // Over 100,000 digits, so that the digit positions alone shift the value
    // past any clamp of the typed exponent: the two must add up exactly.
    {"integer digits, exponent down, cancelling", "1" + zeros + "e-100000", true, 1, EOF},
    {"integer digits, exponent down further", "-1" + zeros + "e-100001", true, -0x1.999999999999ap-4, EOF},
    {"fraction digits, exponent up, cancelling", "0." + zeros.substr(1) + "1e100000", true, 1, EOF},
    {"integer digits, largest power of ten below the top", "1" + zeros + "e-99692", true, 1e308, EOF},
    {"integer digits, just beyond the top", "1" + zeros + "e-99691", true, INFINITY, EOF},
    {"fraction digits, smallest subnormal", "0." + zeros + "5e99677", true, 0x1p-1074, EOF},
    {"fraction digits, below half the smallest subnormal", "0." + zeros + "2e99677", true, 0, EOF},
    {"integer digits against a huge negative exponent", "1" + zeros + "e-99999999999999999999", true, 0, EOF},
    {"fraction digits against a huge exponent", "0." + zeros + "1e99999999999999999999", true, INFINITY, EOF},

    // Not numbers.
    {"empty", "", false, 0, EOF},
    {"only white space", "  \n", false, 0, EOF},
    {"a letter", "a", false, 0, 'a'},
    {"a lone decimal comma", ",5", false, 0, ','},
    // A comma directly after a number is a decimal comma, not its end.
    {"a decimal comma after digits", "2,5", false, 0, ','},
    {"a decimal comma after a point", "2.,5", false, 0, ','},
    {"a comma after an exponent", "1e5,", false, 0, ','},
    {"a comma after white space is not read", "2 ,5", true, 2, ' '},
    {"a lone minus", "- 2", false, 0, ' '},
    {"a lone point", ".", false, 0, EOF},
    {"sign and point", "-.e5", false, 0, 'e'},
    {"e without digits", "1e", false, 0, EOF},
    {"e and sign without digits", "1e+x", false, 0, 'x'},
    {"a word for infinity", "inf", false, 0, 'i'},
    {"a word for NaN", "nan", false, 0, 'n'},
    {"a lone NUL byte", std::string(1, '\0'), false, 0, 0},
    {"a no-break space before a number", "\xc2\xa0" "2", false, 0, 0xc2},
};

TEST(ReadNumber, Cases)
{
    for (const read_case& t : read_cases) {
        SCOPED_TRACE(std::string(t.why) + ": [" + t.input.substr(0, 60) + "]");
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(t.input.data(), 1, t.input.size(), f);
        std::rewind(f);
        double x = 12345.0;
        EXPECT_EQ(read_number(f, &x), t.ok);
        if (t.ok) {
            EXPECT_EQ(bits(x), bits(t.value)) << hex(x) << " vs " << hex(t.value);
        } else {
            EXPECT_EQ(x, 12345.0) << "written on failure";
        }
        EXPECT_EQ(std::getc(f), t.next);
        std::fclose(f);
    }
}

}  // namespace
