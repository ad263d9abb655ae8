// The page's one call into the console's code. The page hands over the
// three fields as typed and gets back, as JSON, the console's answer line
// for them and what to draw, or the refusal and the field it concerns.

#include "dialogue.h"
#include "plot.h"
#include "read_number.h"
#include "steps.h"
#include "vertex.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// A JSON string of an ASCII text (the answer line, a message, a root, a
// step's words or formula).
std::string json_string(const std::string& s)
{
    std::string out = "\"";
    for (const char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + '"';
}

void append_string(text& t, const char* s) { append(t, "%s", json_string(s).c_str()); }

// Seventeen digits carry a double exactly. The plot holds moderate values
// only; a value that were not finite would make the text no JSON at all,
// so that the page fails loudly rather than draw it.
void append_number(text& t, double x) { append(t, "%.17g", x); }

enum class field_reading { number, empty, not_a_number, more_than_one, stray_character, unreadable };

// What stopped a field's reading where it is no number: a character no
// number holds, its code point, or where the bytes spell none, the first of
// them.
struct stray {
    long code_point;  // -1 where the bytes are no UTF-8
    int byte;
};

// Digits, a point, signs and an exponent's e: the characters of a number,
// which may still stand where no number can (1e, 1.2.3, - alone). The
// comma is no such character, but it has a message of its own.
bool in_a_number(int ch)
{
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' || ch == 'e' || ch == 'E';
}

// The character whose first byte, first, has just been read from in.
stray character_at(std::FILE* in, int first)
{
    stray s{-1, first};
    int more = 0;
    long cp = 0;
    if (first < 0x80) {
        s.code_point = first;
        return s;
    }
    if (first >= 0xc2 && first <= 0xdf) {
        more = 1;
        cp = first & 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        more = 2;
        cp = first & 0x0f;
    } else if (first >= 0xf0 && first <= 0xf4) {
        more = 3;
        cp = first & 0x07;
    } else {
        return s;
    }
    for (; more > 0; --more) {
        const int ch = std::getc(in);
        if (ch == EOF || (ch & 0xc0) != 0x80)
            return s;
        cp = cp << 6 | (ch & 0x3f);
    }
    s.code_point = cp;
    return s;
}

// A field holds one number, as the console reads it, and only white space
// around it. Where it holds something else, *found is the first character
// that stopped the reading, if that is a character no number holds.
field_reading read_field(const char* chars, int size, typed_number* x, stray* found)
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
    int stop = EOF;
    if (read_typed(in, x)) {
        r = field_reading::number;
        do
            stop = std::getc(in);
        while (stop != EOF && is_typed_space(stop));
        if (stop != EOF)
            r = field_reading::more_than_one;
    } else {
        stop = std::getc(in);  // where the reading stopped, given back
    }
    if (stop != EOF && !in_a_number(stop) && !is_typed_space(stop) && stop != ',') {
        r = field_reading::stray_character;
        *found = character_at(in, stop);
    }
    std::fclose(in);
    return r;
}

// A character that looks like part of a number, or like white space, and
// is neither here: what to call it, and how to write what was meant.
struct lookalike {
    long code_point;
    const char* name;
    const char* instead;
};
constexpr lookalike lookalikes[] = {
    {0x2212, "znak minus", "minus se pise kao -"},
    {0x2010, "crtica", "minus se pise kao -"},
    {0x2011, "crtica", "minus se pise kao -"},
    {0x2012, "crtica", "minus se pise kao -"},
    {0x2013, "crtica", "minus se pise kao -"},
    {0x2014, "crta", "minus se pise kao -"},
    {0xfe63, "crtica", "minus se pise kao -"},
    {0xff0d, "crtica", "minus se pise kao -"},
    {0x00a0, "neobican razmak", "oko broja sme biti samo obican razmak"},
    {0x2007, "neobican razmak", "oko broja sme biti samo obican razmak"},
    {0x2009, "neobican razmak", "oko broja sme biti samo obican razmak"},
    {0x202f, "neobican razmak", "oko broja sme biti samo obican razmak"},
    {0x3000, "neobican razmak", "oko broja sme biti samo obican razmak"},
    {0xfeff, "nevidljiv znak", "polje sme sadrzati samo broj"},
    {0x200b, "nevidljiv znak", "polje sme sadrzati samo broj"},
};

// The message for a character no number holds, naming it: as itself where
// it is printable ASCII, else by its code point, and by what it looks like.
void stray_message(char* message, std::size_t size, char field, const stray& s)
{
    if (s.code_point < 0) {
        std::snprintf(message, size, "Greska: u polju %c je bajt 0x%02X, koji nije znak; upisite broj.", field, s.byte);
        return;
    }
    if (s.code_point > 0x20 && s.code_point < 0x7f) {
        std::snprintf(message, size, "Greska: u polju %c je znak \"%c\", koji nije deo broja.", field,
                      static_cast<char>(s.code_point));
        return;
    }
    for (const lookalike& l : lookalikes) {
        if (l.code_point == s.code_point) {
            std::snprintf(message, size, "Greska: u polju %c je %s U+%04lX, koji nije deo broja; %s.", field, l.name,
                          s.code_point, l.instead);
            return;
        }
    }
    std::snprintf(message, size, "Greska: u polju %c je znak U+%04lX, koji nije deo broja.", field, s.code_point);
}

// The refusal of a field, in the console's manner: plain ASCII Serbian,
// saying what is wrong and where.
void append_field_refusal(text& t, field_reading why, char field, const stray& found)
{
    char message[200];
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
    case field_reading::stray_character:
        stray_message(message, sizeof message, field, found);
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

void append_plot(text& t, const plot& p, const typed_answer& answer, const vertex_text* vertex)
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
    append(t, "]");
    if (vertex != nullptr) {
        append(t, ",\"vertex\":{\"x\":");
        append_string(t, vertex->x);
        append(t, ",\"y\":");
        append_string(t, vertex->y);
        append(t, "}");
    }
    append(t, "}");
}

std::string steps_json(const std::vector<step>& steps)
{
    std::string out = "{\"steps\":[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out += i > 0 ? ",{\"kind\":" : "{\"kind\":";
        out += json_string(steps[i].kind);
        out += ",\"pieces\":[";
        for (std::size_t j = 0; j < steps[i].pieces.size(); ++j) {
            const step_piece& p = steps[i].pieces[j];
            if (p.kind == step_piece::math) {
                out += j > 0 ? ",{\"math\":[" : "{\"math\":[";
                for (std::size_t k = 0; k < p.text.size(); ++k) {
                    if (k > 0)
                        out += ',';
                    out += json_string(p.text[k]);
                }
                out += "],\"tex\":";
                out += json_string(p.tex);
            } else {
                out += j > 0 ? ",{" : "{";
                out += p.kind == step_piece::words ? "\"words\":" : "\"decimal\":";
                out += json_string(p.text[0]);
                if (p.kind == step_piece::decimal)
                    out += p.exact ? ",\"exact\":true" : ",\"exact\":false";
            }
            out += "}";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace

// Fields a, b and c as typed (UTF-8, any bytes, sizes in bytes); writes the
// answer into out as JSON and returns its length, as snprintf does: a
// return of out_size or more means it did not fit, and says what would.
// Either {"ok":true,"line":LINE,"plot":PLOT}, LINE the console's result
// line for these numbers without its line break and PLOT a plot (plot.h)
// with the roots as LINE shows them and, for a parabola, its vertex as
// vertex.h writes it ("vertex":{"x":X,"y":Y}); or {"ok":false,"field":F,"message":M}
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
        stray found{};
        const field_reading r = read_field(chars[i], sizes[i], &x[i], &found);
        if (r != field_reading::number) {
            append_field_refusal(t, r, static_cast<char>('a' + i), found);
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
    const plot p = plot_of(x[0], x[1], x[2], answer);
    vertex_text vertex{};
    if (p.kind == curve::parabola)
        vertex = vertex_of(x[0], x[1], x[2], answer);
    append_plot(t, p, answer, p.kind == curve::parabola ? &vertex : nullptr);
    append(t, "}");
    return t.used;
}

// The worked solution (steps.h) for fields a, b and c as typed, as JSON:
// {"steps":[{"kind":K,"pieces":[P...]}...]} with each P {"words":W},
// {"math":[M...],"tex":T} (a formula in one or more <math> elements, a line
// free to break between them, and its TeX) or {"decimal":V,"exact":E}; no
// steps where
// kvadratna_answer refuses the fields. Returns a string from malloc, which
// the caller frees, or null where there is no memory for it.
extern "C" char* kvadratna_steps(const char* a, int a_size, const char* b, int b_size, const char* c, int c_size)
{
    const char* const chars[3] = {a, b, c};
    const int sizes[3] = {a_size, b_size, c_size};
    typed_number x[3];
    std::string json = "{\"steps\":[]}";
    bool numbers = true;
    for (int i = 0; i < 3 && numbers; ++i) {
        stray found{};
        numbers = read_field(chars[i], sizes[i], &x[i], &found) == field_reading::number;
    }
    if (numbers) {
        const typed_answer answer = answer_as_typed(x[0], x[1], x[2]);
        if (answer.status == status_ok)
            json = steps_json(worked_solution(x[0], x[1], x[2], answer));
    }
    char* out = static_cast<char*>(std::malloc(json.size() + 1));
    if (out != nullptr)
        std::memcpy(out, json.c_str(), json.size() + 1);
    return out;
}
