#ifndef KVADRATNA_WEB_VERTEX_H
#define KVADRATNA_WEB_VERTEX_H

#include "dialogue.h"
#include "read_number.h"

// The vertex (-b/2a, c - b^2/4a) of y = a x^2 + b x + c, as the page
// writes it beside the roots: each coordinate the exact value of the
// equation the answer solved (its numbers rounded to max_typed_digits), rounded once
// to six significant digits, ties to even, and written as the result line
// writes a root (root_text). Where the two roots meet at the vertex, its x
// is the line's root and its y is 0, so that one point is never written two
// ways. a must not be zero, and answer must be answer_as_typed(a, b, c)
// with status_ok.
struct vertex_text {
    char x[root_text_size];
    char y[root_text_size];
};
vertex_text vertex_of(const typed_number& a, const typed_number& b, const typed_number& c, const typed_answer& answer);

// (-1)^negative * digits * 10^(exponent - 5), digits in [100000, 999999] or
// 0 for zero, written as the result line writes a root, into text of at
// least root_text_size bytes.
void six_digit_text(bool negative, int digits, long long exponent, char* text);

#endif
