'use strict';
// Formulas as a reader takes them in: from the page's MathML (as a tree of
// tags and texts, read in the page by mathTree) and from its TeX, into one
// plain shape, and from that the exact values they write, in BigInt
// integers and fractions. Only the shapes the page's values take are read;
// any other is an error that says where, so that a form the page must not
// write (a decimal for a fraction, a sum where a fraction should hold it)
// fails the test rather than passing unread.

// Runs in the page: the presented part of a <math> element (its
// <semantics>' first child) as { t: tag, x: text of a token, c: children }.
function mathTree(math) {
  const tree = (e) => ({ t: e.localName, x: e.children.length ? null : e.textContent, c: [...e.children].map(tree) });
  return tree(math.querySelector('semantics').firstElementChild);
}

// The plain shape: a list of items, each
//   { k: 'n', v: digits }            a number, perhaps with a point
//   { k: 'x' } | { k: 'i' } | { k: 'name', v }
//   { k: 'o', v: '+' | '-' | 'pm' | 'mp' | '*' | ',' | '=' }
//   { k: 'g', c: list }              in parentheses
//   { k: 'f', c: [list, list] }      a fraction
//   { k: 's', c: list }              a square root
//   { k: 'p', b: item, e: list }     a power
// Rows are flattened; invisible times and thin spaces are nothing.

const operators = { '+': '+', '\u2212': '-', '-': '-', '\u00b1': 'pm', '\u2213': 'mp', '\u22c5': '*', ',': ',', '=': '=' };

function grouped(items) {
  const stack = [[]];
  for (const item of items) {
    if (item.k === '(') stack.push([]);
    else if (item.k === ')') {
      if (stack.length < 2) throw new Error('a ) without its (');
      const inside = stack.pop();
      stack[stack.length - 1].push({ k: 'g', c: inside });
    } else stack[stack.length - 1].push(item);
  }
  if (stack.length !== 1) throw new Error('a ( without its )');
  return stack[0];
}

function fromMathML(tree) {
  const flat = (node) => {
    switch (node.t) {
      case 'mn': return [{ k: 'n', v: node.x }];
      case 'mi': return [node.x === 'x' ? { k: 'x' } : node.x === 'i' ? { k: 'i' } : { k: 'name', v: node.x }];
      case 'mo':
        if (node.x === '(' || node.x === ')') return [{ k: node.x }];
        if (node.x === '\u2062') return [];
        if (!(node.x in operators)) throw new Error(`an operator ${JSON.stringify(node.x)}`);
        return [{ k: 'o', v: operators[node.x] }];
      case 'mspace': return [];
      case 'mrow': case 'mtable': case 'mtr': case 'mtd':
        return node.c.flatMap(flat);
      case 'mfrac': return [{ k: 'f', c: node.c.map((part) => grouped(flat(part))) }];
      case 'msqrt': return [{ k: 's', c: grouped(node.c.flatMap(flat)) }];
      case 'msup': {
        const base = grouped(flat(node.c[0]));
        if (base.length !== 1) throw new Error('a power of more than one item');
        return [{ k: 'p', b: base[0], e: grouped(flat(node.c[1])) }];
      }
      default: throw new Error(`an element ${node.t}`);
    }
  };
  return grouped(flat(tree));
}

function fromTeX(tex) {
  let at = 0;
  const fail = (what) => { throw new Error(`TeX ${JSON.stringify(tex)}: ${what} at ${at}`); };
  // Items up to the end or the closing brace.
  const list = (closing) => {
    const items = [];
    for (;;) {
      while (tex[at] === ' ') ++at;
      if (at >= tex.length) {
        if (closing) fail('a missing }');
        return items;
      }
      const ch = tex[at];
      if (ch === '}') {
        if (!closing) fail('a stray }');
        ++at;
        return items;
      }
      if (ch === '{') {
        ++at;
        items.push({ k: '{}', c: grouped(list(true)) });
      } else if (ch === '^') {
        ++at;
        if (!items.length) fail('a power of nothing');
        let base = items.pop();
        if (base.k === '{}') {
          if (base.c.length !== 1) fail('a power of more than one item');
          base = base.c[0];
        }
        items.push({ k: 'p', b: base, e: argument() });
      } else if (/[0-9.]/.test(ch)) {
        const m = /^[0-9.]+/.exec(tex.slice(at));
        at += m[0].length;
        items.push({ k: 'n', v: m[0] });
      } else if (ch === '\\') {
        const m = /^\\([a-zA-Z]+|,)/.exec(tex.slice(at));
        if (!m) fail('a backslash');
        at += m[0].length;
        const command = m[1];
        if (command === 'frac') items.push({ k: 'f', c: [argument(), argument()] });
        else if (command === 'sqrt') items.push({ k: 's', c: argument() });
        else if (command === 'left' || command === 'right') {
          const bracket = tex[at++];
          if (bracket !== '(' && bracket !== ')') fail('a bracket');
          items.push({ k: bracket });
        } else if (command === 'pm' || command === 'mp') items.push({ k: 'o', v: command });
        else if (command === 'cdot') items.push({ k: 'o', v: '*' });
        else if (command !== ',') fail(`\\${command}`);
      } else if (ch in operators) {
        ++at;
        items.push({ k: 'o', v: operators[ch] });
      } else if (ch === '(' || ch === ')') {
        ++at;
        items.push({ k: ch });
      } else if (/[a-zA-Z]/.test(ch)) {
        ++at;
        items.push(ch === 'x' ? { k: 'x' } : ch === 'i' ? { k: 'i' } : { k: 'name', v: ch });
      } else fail(`a character ${JSON.stringify(ch)}`);
    }
  };
  // A braced group, or one character.
  const argument = () => {
    while (tex[at] === ' ') ++at;
    if (tex[at] === '{') {
      ++at;
      return grouped(list(true)).flatMap((item) => (item.k === '{}' ? item.c : [item]));
    }
    if (at >= tex.length) fail('a missing argument');
    return grouped([{ k: 'n', v: tex[at++] }]);
  };
  // Braces not taken by a power group nothing.
  const unbraced = (items) => items.flatMap((item) => (item.k === '{}' ? unbraced(item.c) : [item]));
  return unbraced(grouped(list(false)));
}

// Exact arithmetic.

function gcd(a, b) {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b) [a, b] = [b, a % b];
  return a;
}

// { n, d } with d > 0, reduced.
function fraction(n, d = 1n) {
  if (d === 0n) throw new Error('a zero denominator');
  if (d < 0n) [n, d] = [-n, -d];
  const g = gcd(n, d) || 1n;
  return { n: n / g, d: d / g };
}

const same = (x, y) => x.n === y.n && x.d === y.d;

// Reading values from the plain shape.

const isOp = (item, ...ops) => item && item.k === 'o' && ops.includes(item.v);

function shape(items) {
  return JSON.stringify(items);
}

// An integer as the page writes one: digits, 10^n, or m * 10^n; null if the
// items are none of these. A negative exponent is a rational's, not here.
function integerOf(items) {
  const power = (item) => {
    if (!item || item.k !== 'p' || item.b.k !== 'n' || item.b.v !== '10') return null;
    if (item.e.length !== 1 || item.e[0].k !== 'n' || !/^[0-9]+$/.test(item.e[0].v)) return null;
    return 10n ** BigInt(item.e[0].v);
  };
  if (items.length === 1 && items[0].k === 'n' && /^[0-9]+$/.test(items[0].v)) return BigInt(items[0].v);
  if (items.length === 1) return power(items[0]);
  if (items.length === 3 && items[0].k === 'n' && /^[0-9]+$/.test(items[0].v) && isOp(items[1], '*')) {
    const p = power(items[2]);
    return p === null ? null : BigInt(items[0].v) * p;
  }
  return null;
}

// 10^-n, as the page writes 1/10^n.
function tenToTheMinus(items) {
  if (items.length !== 1 || items[0].k !== 'p' || items[0].b.k !== 'n' || items[0].b.v !== '10') return null;
  const e = items[0].e;
  if (e.length !== 2 || !isOp(e[0], '-') || e[1].k !== 'n' || !/^[0-9]+$/.test(e[1].v)) return null;
  return 10n ** BigInt(e[1].v);
}

// A rational as written: { n, d } exactly as the page has them, not
// reduced here, so that a test sees an unreduced one.
function rationalOf(items) {
  let sign = 1n;
  let rest = items;
  if (isOp(rest[0], '-')) {
    sign = -1n;
    rest = rest.slice(1);
  }
  const whole = integerOf(rest);
  if (whole !== null) return { n: sign * whole, d: 1n };
  const tenth = tenToTheMinus(rest);
  if (tenth !== null) return { n: sign, d: tenth };
  if (rest.length === 1 && rest[0].k === 'f') {
    const n = integerOf(rest[0].c[0]);
    const d = integerOf(rest[0].c[1]);
    if (n !== null && d !== null) return { n: sign * n, d };
  }
  throw new Error(`no rational: ${shape(items)}`);
}

// k sqrt(m) i, each part optional but one: { k, m, i }.
function radicalOf(items) {
  let rest = items;
  let k = 1n;
  let m = 1n;
  let i = false;
  if (rest.length && rest[rest.length - 1].k === 'i') {
    i = true;
    rest = rest.slice(0, -1);
  }
  if (rest.length && rest[rest.length - 1].k === 's') {
    m = integerOf(rest[rest.length - 1].c);
    if (m === null) throw new Error(`a root of no integer: ${shape(items)}`);
    rest = rest.slice(0, -1);
  } else if (!i) return null;
  if (rest.length) {
    k = integerOf(rest);
    if (k === null) return null;
  }
  return { k, m, i };
}

// A root as written: (P + K sqrt(M) i?)/Q, { P, K, M, Q, imaginary } as
// BigInts, where P or K may be 0; a rational root has K = 0 and M = 1.
function rootOf(items) {
  // A minus before a fraction is the whole root's; before a sum, its first
  // term's.
  let outer = 1n;
  let rest = items;
  if (isOp(rest[0], 'pm', 'mp')) throw new Error('a pair where one root belongs');
  if (isOp(rest[0], '-') && rest.length === 2 && rest[1].k === 'f') {
    outer = -1n;
    rest = rest.slice(1);
  }
  let q = 1n;
  let numerator = rest;
  if (rest.length === 1 && rest[0].k === 'f') {
    q = integerOf(rest[0].c[1]);
    if (q === null) throw new Error(`a denominator of no integer: ${shape(items)}`);
    numerator = rest[0].c[0];
  }
  // Terms, each with its sign.
  const terms = [];
  let sign = 1n;
  let current = [];
  numerator.forEach((item, index) => {
    if (isOp(item, '+', '-') && (index > 0 || item.v === '-')) {
      if (current.length) terms.push({ sign, items: current });
      sign = item.v === '-' ? -1n : 1n;
      current = [];
    } else current.push(item);
  });
  terms.push({ sign, items: current });
  let p = 0n;
  let radical = null;
  let rational = false;
  for (const term of terms) {
    const r = radicalOf(term.items);
    if (r) {
      if (radical) throw new Error(`two radicals: ${shape(items)}`);
      radical = { ...r, k: term.sign * r.k };
    } else {
      if (rational) throw new Error(`two rational terms: ${shape(items)}`);
      rational = true;
      if (q === 1n && numerator === rest && !radical && terms.length === 1) {
        const x = rationalOf(term.items);
        return { P: outer * term.sign * x.n, K: 0n, M: 1n, Q: x.d, imaginary: false };
      }
      const whole = integerOf(term.items);
      if (whole === null) throw new Error(`a term of no integer: ${shape(items)}`);
      p = term.sign * whole;
    }
  }
  if (!radical) return { P: outer * p, K: 0n, M: 1n, Q: q, imaginary: false };
  return { P: outer * p, K: outer * radical.k, M: radical.m, Q: q, imaginary: radical.i };
}

// The value of a root, { r, t, m, i }: r + t sqrt(m) (times i), r and t
// reduced fractions.
function valueOf(root) {
  return { r: fraction(root.P, root.Q), t: fraction(root.K, root.Q), m: root.K === 0n ? 1n : root.M, i: root.K !== 0n && root.imaginary };
}

function sameValue(x, y) {
  return same(x.r, y.r) && same(x.t, y.t) && (x.t.n === 0n || (x.m === y.m && x.i === y.i));
}

// A sum of such values, each term signed: the inside of a factor.
function sumOf(items) {
  const terms = [];
  let sign = 1n;
  let current = [];
  items.forEach((item) => {
    if (isOp(item, '+', '-')) {
      if (current.length) terms.push({ sign, items: current });
      sign = item.v === '-' ? -1n : 1n;
      current = [];
    } else current.push(item);
  });
  terms.push({ sign, items: current });
  let total = { r: fraction(0n), t: fraction(0n), m: 1n, i: false };
  for (const term of terms) {
    const v = valueOf(rootOf(term.items));
    const signed = { r: fraction(term.sign * v.r.n, v.r.d), t: fraction(term.sign * v.t.n, v.t.d), m: v.m, i: v.i };
    if (signed.t.n !== 0n && total.t.n !== 0n && (signed.m !== total.m || signed.i !== total.i))
      throw new Error(`radicals of two kinds: ${shape(items)}`);
    total = {
      r: fraction(total.r.n * signed.r.d + signed.r.n * total.r.d, total.r.d * signed.r.d),
      t: fraction(total.t.n * signed.t.d + signed.t.n * total.t.d, total.t.d * signed.t.d),
      m: signed.t.n !== 0n ? signed.m : total.m,
      i: signed.t.n !== 0n ? signed.i : total.i,
    };
  }
  return total;
}

// The value of a sum, or of a sum over an integer, written in any of the
// ways a step may leave it on the way to its simplest form: 3 + 1 over 2.
function valueOfSum(items) {
  let rest = items;
  let sign = 1n;
  if (isOp(rest[0], '-') && rest.length === 2 && rest[1].k === 'f') {
    sign = -1n;
    rest = rest.slice(1);
  }
  if (rest.length === 1 && rest[0].k === 'f') {
    const d = integerOf(rest[0].c[1]);
    if (d === null) throw new Error(`a denominator of no integer: ${shape(items)}`);
    const v = sumOf(rest[0].c[0]);
    return { r: fraction(sign * v.r.n, v.r.d * d), t: fraction(sign * v.t.n, v.t.d * d), m: v.m, i: v.i };
  }
  return sumOf(items);
}

// a (x - x1)(x - x2), or a (x - x0)^2: { a, roots: [value...], square }.
function factoredOf(items) {
  let rest = items;
  let sign = 1n;
  if (isOp(rest[0], '-')) {
    sign = -1n;
    rest = rest.slice(1);
  }
  const factors = [];
  const coefficient = [];
  let square = false;
  const factor = (item) => {
    if (item.k === 'x') return { r: fraction(0n), t: fraction(0n), m: 1n, i: false };
    if (item.k !== 'g' || !item.c.length || item.c[0].k !== 'x') throw new Error(`no factor x - r: ${shape([item])}`);
    const inside = sumOf(item.c.slice(1));
    return { r: fraction(-inside.r.n, inside.r.d), t: fraction(-inside.t.n, inside.t.d), m: inside.m, i: inside.i };
  };
  for (const item of rest) {
    if (isOp(item, '*')) continue;
    if (item.k === 'x' || item.k === 'g') factors.push(factor(item));
    else if (item.k === 'p' && (item.b.k === 'g' || item.b.k === 'x') && shape(item.e) === shape([{ k: 'n', v: '2' }])) {
      factors.push(factor(item.b));
      square = true;
    } else if (factors.length) throw new Error(`something after the factors: ${shape(items)}`);
    else coefficient.push(item);
  }
  const a = coefficient.length ? rationalOf(coefficient) : { n: 1n, d: 1n };
  return { a: { n: sign * a.n, d: a.d }, roots: factors, square };
}

// D's value: a decimal, d.ddd * 10^n or 10^n, with a sign.
function decimalOf(items) {
  let sign = 1n;
  let rest = items;
  if (isOp(rest[0], '-')) {
    sign = -1n;
    rest = rest.slice(1);
  }
  const digits = (text) => {
    if (!/^[0-9]+(\.[0-9]+)?$/.test(text)) throw new Error(`no decimal: ${text}`);
    const [whole, part = ''] = text.split('.');
    return fraction(BigInt(whole + part), 10n ** BigInt(part.length));
  };
  const power = (item) => {
    if (item.k !== 'p' || item.b.v !== '10') throw new Error(`no power of ten: ${shape([item])}`);
    const negative = isOp(item.e[0], '-');
    const e = BigInt((negative ? item.e[1] : item.e[0]).v);
    return negative ? fraction(1n, 10n ** e) : fraction(10n ** e);
  };
  let x;
  if (rest.length === 1 && rest[0].k === 'n') x = digits(rest[0].v);
  else if (rest.length === 1) x = power(rest[0]);
  else if (rest.length === 3 && rest[0].k === 'n' && isOp(rest[1], '*')) {
    const m = digits(rest[0].v);
    const p = power(rest[2]);
    x = fraction(m.n * p.n, m.d * p.d);
  } else throw new Error(`no decimal: ${shape(items)}`);
  return { x: fraction(sign * x.n, x.d), mantissa: rest[0].k === 'n' ? rest[0].v : '1' };
}

// (p, q): two rationals.
function vertexOf(items) {
  if (items.length !== 1 || items[0].k !== 'g') throw new Error(`no pair: ${shape(items)}`);
  const inside = items[0].c;
  const comma = inside.findIndex((item) => isOp(item, ','));
  if (comma < 0) throw new Error(`no comma: ${shape(items)}`);
  return [rationalOf(inside.slice(0, comma)), rationalOf(inside.slice(comma + 1))];
}

// Every number written, for the test that none is a decimal.
function numbersIn(items) {
  const out = [];
  const walk = (item) => {
    if (item.k === 'n') out.push(item.v);
    if (item.c) (Array.isArray(item.c[0]) ? item.c.flat() : item.c).forEach(walk);
    if (item.k === 'p') {
      walk(item.b);
      item.e.forEach(walk);
    }
  };
  items.forEach(walk);
  return out;
}

module.exports = {
  mathTree, fromMathML, fromTeX, shape, fraction, same, rationalOf, rootOf, valueOf, sameValue, valueOfSum, factoredOf,
  decimalOf, vertexOf, numbersIn,
};
