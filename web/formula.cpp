#include "formula.h"

#include <utility>

namespace formula {

namespace {

struct spelling {
    const char* mathml;  // the <mo>'s content
    const char* tex;
};

// In the order of symbol. TeX spaces are for a reader; a command ends in one,
// so that a letter after it is not read as part of its name.
constexpr spelling spellings[] = {
    {"+", " + "},
    {"&#x2212;", " - "},
    {"&#x2212;", "-"},
    {"&#xB1;", " \\pm "},
    {"&#x2213;", " \\mp "},
    {"&#x22C5;", " \\cdot "},
    {"&#x2062;", ""},
    {"&#x2062;", "\\,"},
    {"=", " = "},
    {"&#x2248;", " \\approx "},
    {"&lt;", " < "},
    {"&gt;", " > "},
    {"&#x2260;", " \\neq "},
    {"(", "\\left("},
    {")", "\\right)"},
    {",", ", "},
    {"&#x2032;", "'"},
};

const spelling& spelled(symbol s) { return spellings[static_cast<int>(s)]; }

// A number this long may wrap inside the formula (style.css); shorter ones
// never do.
constexpr std::size_t long_number = 8;

// How wide a formula is, roughly: so many wrapping numbers side by side,
// and beside them the rest, in tenths of an em.
struct extent {
    int numbers;
    int rest;
};

// The rest's width, by shape: a digit or a letter is about 0.6 em, an
// operator with its space 1.2 em; erring wide, since a wrapped number left
// narrower costs a line, and one too wide the page's width.
int op_width(symbol s)
{
    switch (s) {
    case symbol::invisible_times:
        return 0;
    case symbol::thin_times:
        return 2;
    case symbol::open:
    case symbol::close:
        return 9;  // parentheses stretched about a tall wrapped number are wider
    case symbol::comma:
    case symbol::prime:
        return 5;
    default:
        return 12;
    }
}

extent extent_of(const node& f)
{
    switch (f.kind) {
    case shape::number:
        if (f.text.size() > long_number)
            return {1, 0};
        return {0, 6 * static_cast<int>(f.text.size())};
    case shape::name:
        return {0, 6};
    case shape::op:
        return {0, op_width(f.op)};
    case shape::row: {
        extent e{0, 0};
        for (const node& part : f.parts) {
            const extent p = extent_of(part);
            e.numbers += p.numbers;
            e.rest += p.rest;
        }
        return e;
    }
    case shape::fraction:
    case shape::lines: {
        extent widest{0, 0};
        for (const node& part : f.parts) {
            const extent e = extent_of(part);
            if (e.numbers != widest.numbers ? e.numbers > widest.numbers : e.rest > widest.rest)
                widest = e;
        }
        return widest;
    }
    case shape::root: {
        const extent e = extent_of(f.parts[0]);
        return {e.numbers, e.rest + 10};
    }
    case shape::power:
    case shape::index: {
        const extent b = extent_of(f.parts[0]), x = extent_of(f.parts[1]);
        return {b.numbers + x.numbers, b.rest + x.rest * 7 / 10};
    }
    }
    return {0, 0};
}

void escape_xml(const std::string& s, std::string& out)
{
    for (char ch : s) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
}

void tex_of(const node& f, std::string& out);

// A part of a fraction, root, power or index, as one TeX group.
void tex_group(const node& f, std::string& out)
{
    out += '{';
    tex_of(f, out);
    out += '}';
}

void tex_of(const node& f, std::string& out)
{
    switch (f.kind) {
    case shape::number:
    case shape::name:
        out += f.text;
        break;
    case shape::op:
        out += spelled(f.op).tex;
        break;
    case shape::row:
    case shape::lines:
        for (const node& part : f.parts)
            tex_of(part, out);
        break;
    case shape::fraction:
        out += "\\frac";
        tex_group(f.parts[0], out);
        tex_group(f.parts[1], out);
        break;
    case shape::root:
        out += "\\sqrt";
        tex_group(f.parts[0], out);
        break;
    case shape::power:
    case shape::index:
        // A number or a letter needs no braces as a base; anything else
        // does, or the script would go to its last token alone.
        if (f.parts[0].kind == shape::number || f.parts[0].kind == shape::name)
            tex_of(f.parts[0], out);
        else
            tex_group(f.parts[0], out);
        out += f.kind == shape::power ? '^' : '_';
        tex_group(f.parts[1], out);
        break;
    }
}

constexpr const char* infix_binary = "<mo form=\"infix\" lspace=\"0.2222em\" rspace=\"0.2222em\">";
constexpr const char* infix_relation = "<mo form=\"infix\" lspace=\"0.2778em\" rspace=\"0.2778em\">";

// The form an operator is spaced by: a sign before what it applies to
// (first in its row), a bracket as itself, and every other one as binary,
// which MathML Core would otherwise guess from its place, wrongly at the
// ends of a formula cut into pieces. The spaces are the operator
// dictionary's, written out, since Firefox drops them at the ends of a
// <math>.
const char* mo_tag(symbol s, bool first)
{
    switch (s) {
    case symbol::open:
    case symbol::close:
    case symbol::prime:
    case symbol::comma:
    case symbol::invisible_times:
    case symbol::thin_times:
        return "<mo>";
    case symbol::negative:
        return "<mo form=\"prefix\">";
    case symbol::equals:
    case symbol::approximately:
    case symbol::less:
    case symbol::greater:
    case symbol::not_equal:
        return infix_relation;
    default:
        return first ? "<mo form=\"prefix\">" : infix_binary;
    }
}

void mathml_of(const node& f, std::string& out, bool first = false)
{
    switch (f.kind) {
    case shape::number:
        out += f.text.size() > long_number ? "<mn class=\"dugo\">" : "<mn>";
        out += f.text;
        out += "</mn>";
        break;
    case shape::name:
        out += "<mi>";
        out += f.text;
        out += "</mi>";
        break;
    case shape::op:
        out += mo_tag(f.op, first);
        out += spelled(f.op).mathml;
        out += "</mo>";
        if (f.op == symbol::thin_times)
            out += "<mspace width=\"0.1667em\"></mspace>";
        break;
    case shape::row:
        out += "<mrow>";
        for (std::size_t i = 0; i < f.parts.size(); ++i)
            mathml_of(f.parts[i], out, i == 0 && f.parts.size() > 1);
        out += "</mrow>";
        break;
    case shape::fraction:
    case shape::power:
    case shape::index: {
        const char* tag = f.kind == shape::fraction ? "mfrac" : (f.kind == shape::power ? "msup" : "msub");
        out += '<';
        out += tag;
        out += '>';
        mathml_of(f.parts[0], out);
        mathml_of(f.parts[1], out);
        out += "</";
        out += tag;
        out += '>';
        break;
    }
    case shape::root:
        out += "<msqrt>";
        mathml_of(f.parts[0], out);
        out += "</msqrt>";
        break;
    case shape::lines:
        out += "<mtable class=\"redovi\">";
        for (const node& part : f.parts) {
            out += "<mtr><mtd>";
            mathml_of(part, out);
            out += "</mtd></mtr>";
        }
        out += "</mtable>";
        break;
    }
}

node leaf(shape kind, std::string text)
{
    node f{kind, std::move(text), symbol::plus, {}};
    return f;
}

node with_parts(shape kind, std::vector<node> parts)
{
    node f{kind, std::string(), symbol::plus, std::move(parts)};
    return f;
}

}  // namespace

node number(std::string digits) { return leaf(shape::number, std::move(digits)); }
node name(const char* letter) { return leaf(shape::name, letter); }

node op(symbol s)
{
    node f = leaf(shape::op, std::string());
    f.op = s;
    return f;
}

node row(std::vector<node> parts)
{
    if (parts.size() == 1)
        return std::move(parts[0]);
    return with_parts(shape::row, std::move(parts));
}

node fraction(node numerator, node denominator)
{
    return with_parts(shape::fraction, {std::move(numerator), std::move(denominator)});
}

node root(node radicand) { return with_parts(shape::root, {std::move(radicand)}); }
node power(node base, node exponent) { return with_parts(shape::power, {std::move(base), std::move(exponent)}); }
node index(node base, node subscript) { return with_parts(shape::index, {std::move(base), std::move(subscript)}); }

node parenthesized(node inside)
{
    return with_parts(shape::row, {op(symbol::open), std::move(inside), op(symbol::close)});
}

node lines(std::vector<node> rows) { return with_parts(shape::lines, std::move(rows)); }

bool wide(const node& f)
{
    const extent e = extent_of(f);
    return e.numbers > 3 || e.rest > 180;
}

std::string tex(const node& f)
{
    std::string out;
    tex_of(f, out);
    const std::size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

namespace {

// The element; with infix_first, its first operator spaced as a binary one,
// as it is where a row was cut before it.
std::string element(const node& f, const char* mark, bool infix_first)
{
    std::string out = "<math";
    if (mark != nullptr) {
        out += " data-kvadratna=\"";
        out += mark;
        out += '"';
    }
    const extent e = extent_of(f);
    if (e.numbers > 0)
        out += " style=\"--n:" + std::to_string(e.numbers) + ";--r:" + std::to_string(e.rest / 10) + "." +
               std::to_string(e.rest % 10) + "em\"";
    out += "><semantics>";
    // semantics presents its first child alone: the formula as one row.
    const std::size_t start = out.size();
    if (f.kind == shape::row) {
        mathml_of(f, out);
    } else {
        out += "<mrow>";
        mathml_of(f, out);
        out += "</mrow>";
    }
    // A sign first in its row is prefix; where the row was cut before it,
    // it is the binary operator it was.
    if (infix_first) {
        const std::size_t first = out.find("<mo", start);
        const std::size_t end = out.find('>', first);
        if (out.compare(first, end - first + 1, "<mo form=\"prefix\">") == 0)
            out.replace(first, end - first + 1, infix_binary);
    }
    out += "<annotation encoding=\"application/x-tex\">";
    escape_xml(tex(f), out);
    out += "</annotation></semantics></math>";
    return out;
}

}  // namespace

std::string math_element(const node& f, const char* mark) { return element(f, mark, false); }

namespace {

// The parts of a row and of the rows in it, but those in parentheses, which
// hold together.
void flatten(const node& f, std::vector<node>& parts)
{
    for (const node& part : f.parts) {
        const bool group = part.kind == shape::row && !part.parts.empty() && part.parts[0].kind == shape::op &&
                           part.parts[0].op == symbol::open;
        if (part.kind == shape::row && !group)
            flatten(part, parts);
        else
            parts.push_back(part);
    }
}

}  // namespace

std::vector<std::string> math_pieces(const node& f)
{
    // One that fits a phone's line with room to spare, such as b = -3, is
    // not cut at all, so that it never breaks.
    const extent e = extent_of(f);
    if (f.kind != shape::row || (e.numbers == 0 && e.rest <= 120))
        return {math_element(f, nullptr)};
    std::vector<std::string> pieces;
    std::vector<node> piece, parts;
    bool leading = false;  // whether the piece being built begins at a cut
    flatten(f, parts);
    for (const node& part : parts) {
        const bool cut = part.kind == shape::op &&
                         (part.op == symbol::equals || part.op == symbol::approximately || part.op == symbol::less ||
                          part.op == symbol::greater || part.op == symbol::not_equal || part.op == symbol::plus ||
                          part.op == symbol::minus || part.op == symbol::plus_minus || part.op == symbol::minus_plus);
        if (cut && !piece.empty()) {
            pieces.push_back(element(row(std::move(piece)), nullptr, leading));
            piece.clear();
            leading = true;
        }
        piece.push_back(part);
    }
    if (!piece.empty())
        pieces.push_back(element(row(std::move(piece)), nullptr, leading));
    return pieces;
}

}  // namespace formula
