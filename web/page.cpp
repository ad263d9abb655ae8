// The page's one call into the console's code. The page hands over the
// three fields as typed and gets back, as JSON, the console's answer line
// for them and what to draw, or the refusal and the field it concerns.

#include "dialogue.h"
#include "plot.h"
#include "read_number.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Text built up in a buffer of the caller's, counting what it would need
// beyond the buffer's end, as snprintf does.
struct text {
    char* data;
    int size;
    int used;
};

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void append(text& t, const char* format, ...)
{
    const int room = t.used < t.size ? t.size - t.used : 0;
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(room > 0 ? t.data + t.used : nullptr, static_cast<std::size_t>(room), format, args);
    va_end(args);
    t.used += n > 0 ? n : 0;
}

// A JSON string of an ASCII text (the answer line, a message or a root).
void append_string(text& t, const char* s)
{
    append(t, "\"");
    for (; *s != '\0'; ++s) {
        const unsigned char ch = static_cast<unsigned char>(*s);
        if (ch == '"' || ch == '\\')
            append(t, "\\%c", ch);
        else if (ch < 0x20)
            append(t, "\\u%04x", ch);
        else
            append(t, "%c", ch);
    }
    append(t, "\"");
}

// Seventeen digits carry a double exactly. The plot holds moderate values
// only; a value that were not finite would make the text no JSON at all,
// so that the page fails loudly rather than draw it.
void append_number(text& t, double x) { append(t, "%.17g", x); }

enum class field_reading { number, empty, not_a_number, more_than_one, unreadable };

// A field holds one number, as the console reads it, and only white space
// around it.
field_reading read_field(const char* chars, int size, typed_number* x)
{
    bool blank = true;
    for (int i = 0; i < size && blank; ++i)
        blank = is_typed_space(static_cast<unsigned char>(chars[i]));
    if (blank)
        return field_reading::empty;
    std::FILE* in = fmemopen(const_cast<char*>(chars), static_cast<std::size_t>(size), "r");
    if (in == nullptr)
        return field_reading::unreadable;
    field_reading r = field_reading::not_a_number;
    if (read_typed(in, x)) {
        r = field_reading::number;
        for (int ch = std::getc(in); ch != EOF && r == field_reading::number; ch = std::getc(in))
            if (!is_typed_space(ch))
                r = field_reading::more_than_one;
    }
    std::fclose(in);
    return r;
}

// The refusal of a field, in the console's manner: plain ASCII Serbian,
// saying what is wrong and where.
void append_field_refusal(text& t, field_reading why, char field)
{
    char message[100];
    switch (why) {
    case field_reading::empty:
        std::snprintf(message, sizeof message, "Greska: polje %c je prazno; upisite broj.", field);
        break;
    case field_reading::not_a_number:
        std::snprintf(message, sizeof message, "Greska: u polju %c nije broj; decimalni separator je tacka.", field);
        break;
    case field_reading::more_than_one:
        std::snprintf(message, sizeof message, "Greska: u polju %c sme biti samo jedan broj.", field);
        break;
    default:
        std::snprintf(message, sizeof message, "Greska: polje %c nije moguce procitati.", field);
        break;
    }
    append(t, "{\"ok\":false,\"field\":\"%c\",\"message\":", field);
    append_string(t, message);
    append(t, "}");
}

const char* curve_name(curve kind)
{
    switch (kind) {
    case curve::parabola:
        return "parabola";
    case curve::line:
        return "line";
    default:
        return "constant";
    }
}

void append_plot(text& t, const plot& p, const typed_answer& answer)
{
    // The units' exponents can pass 2^53, which a JavaScript number would
    // round: they go as strings.
    append(t, "{\"kind\":\"%s\",\"xExp\":\"%lld\",\"yExp\":\"%lld\",\"x\":[", curve_name(p.kind), p.x_exp, p.y_exp);
    append_number(t, p.x_lo);
    append(t, ",");
    append_number(t, p.x_hi);
    append(t, "],\"y\":[");
    append_number(t, p.y_lo);
    append(t, ",");
    append_number(t, p.y_hi);
    append(t, "],\"x0\":");
    append_number(t, p.x0);
    append(t, ",\"a\":");
    append_number(t, p.a);
    append(t, ",\"b\":");
    append_number(t, p.b);
    append(t, ",\"c\":");
    append_number(t, p.c);
    append(t, ",\"roots\":[");
    for (int i = 0; i < p.count; ++i) {
        append(t, i > 0 ? ",{\"text\":" : "{\"text\":");
        append_string(t, answer.root[i]);
        append(t, ",\"x\":");
        append_number(t, p.root[i]);
        append(t, "}");
    }
    append(t, "]}");
}

}  // namespace

// Fields a, b and c as typed (UTF-8, any bytes, sizes in bytes); writes the
// answer into out as JSON and returns its length, as snprintf does: a
// return of out_size or more means it did not fit, and says what would.
// Either {"ok":true,"line":LINE,"plot":PLOT}, LINE the console's result
// line for these numbers without its line break and PLOT a plot (plot.h)
// with the roots as LINE shows them; or {"ok":false,"field":F,"message":M}
// for the first field F that holds no number, or whose number the console
// refuses, with M the refusal.
extern "C" int kvadratna_answer(const char* a, int a_size, const char* b, int b_size, const char* c, int c_size,
                                char* out, int out_size)
{
    text t{out, out_size, 0};
    if (out_size > 0)
        out[0] = '\0';
    const char* const chars[3] = {a, b, c};
    const int sizes[3] = {a_size, b_size, c_size};
    typed_number x[3];
    for (int i = 0; i < 3; ++i) {
        const field_reading r = read_field(chars[i], sizes[i], &x[i]);
        if (r != field_reading::number) {
            append_field_refusal(t, r, static_cast<char>('a' + i));
            return t.used;
        }
    }
    const typed_answer answer = answer_as_typed(x[0], x[1], x[2]);
    if (answer.status != status_ok) {
        append(t, "{\"ok\":false,\"field\":\"%c\",\"message\":", static_cast<char>('a' + answer.refused));
        append_string(t, answer.line);
        append(t, "}");
        return t.used;
    }
    append(t, "{\"ok\":true,\"line\":");
    append_string(t, answer.line);
    append(t, ",\"plot\":");
    append_plot(t, plot_of(x[0], x[1], x[2], answer), answer);
    append(t, "}");
    return t.used;
}
