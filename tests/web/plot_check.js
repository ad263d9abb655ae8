'use strict';
// The plot as a person reads it: where its tick labels stand says which
// value each pixel is, the unit labels (x × 10ⁿ) say by what to scale, and
// the marks must then sit where the answer line's roots are and on the
// curve. Nothing here knows how the page chose its view.

// Runs in the page: the drawn plot, as plain data.
function extractPlot() {
  const svg = document.getElementById('grafik');
  const number = (element, name) => Number(element.getAttribute(name));
  const all = (selector) => [...svg.querySelectorAll(selector)];
  const area = svg.querySelector('clipPath rect');
  const axis = (horizontal) =>
    all('.osa')
      .filter((l) => (l.getAttribute('y1') === l.getAttribute('y2')) === horizontal)
      .map((l) => number(l, horizontal ? 'y1' : 'x1'))[0];
  const vertex = svg.querySelector('.teme');
  const title = (element) => (element.querySelector('title') || { textContent: null }).textContent;
  return {
    // Searched here: the whole markup is too large to hand over per row.
    unwritable: /NaN|Infinity/.test(svg.outerHTML),
    box: area && {
      left: number(area, 'x'),
      top: number(area, 'y'),
      right: number(area, 'x') + number(area, 'width'),
      bottom: number(area, 'y') + number(area, 'height'),
    },
    xTicks: all('.oznaka-x').map((t) => ({ at: number(t, 'x'), text: t.textContent })),
    yTicks: all('.oznaka-y').map((t) => ({ at: number(t, 'y'), text: t.textContent })),
    units: all('.jedinica').map((t) => t.textContent),
    roots: all('.koren').map((c) => ({ text: c.getAttribute('data-x'), title: title(c), cx: number(c, 'cx'), cy: number(c, 'cy') })),
    vertex: vertex && vertex.getAttribute('d'),
    vertexTitle: vertex && title(vertex),
    // What stands under the plot as text.
    values: [...document.querySelectorAll('#vrednosti span')].map((s) => s.textContent),
    curve: svg.querySelector('.kriva') && svg.querySelector('.kriva').getAttribute('d'),
    xAxis: axis(true),
    yAxis: axis(false),
  };
}

// The roots as the answer line writes them, in order.
function rootsOfLine(line) {
  return [...line.matchAll(/\(x[12]? = ([^)]+)\)/g)].map((m) => m[1]);
}

// Each root as the line names it and writes it: "x1 = 2".
function namedRootsOfLine(line) {
  return [...line.matchAll(/\((x[12]? = [^)]+)\)/g)].map((m) => m[1]);
}

const superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹';

// The exponent n of a unit label "x × 10ⁿ" for that axis, as a BigInt; 0n
// where the axis has none.
function unitExponent(units, axis) {
  const label = units.find((u) => u.startsWith(axis + ' × 10'));
  if (!label) return 0n;
  const digits = [...label.slice((axis + ' × 10').length)]
    .map((ch) => (ch === '⁻' ? '-' : String(superscripts.indexOf(ch))))
    .join('');
  return BigInt(digits);
}

// value = (pixel - offset) / scale, fitted through the first and last tick.
function scaleOf(ticks) {
  if (ticks.length < 2) return null;
  const first = ticks[0];
  const last = ticks[ticks.length - 1];
  const scale = (last.at - first.at) / (Number(last.text) - Number(first.text));
  return { scale, offset: first.at - Number(first.text) * scale };
}

// 10^e for a BigInt e, as a double: 0 and Infinity beyond the doubles.
function powerOfTen(e) {
  if (e < -700n) return 0;
  if (e > 700n) return Infinity;
  return 10 ** Number(e);
}

// A root as the line writes it (%g's six digits, any exponent), in units
// of 10^unit: the value, and half a unit of its last digit, within which
// the root itself lies.
function rootInUnits(text, unit) {
  const match = /^(-?)(\d+)(?:\.(\d*))?(?:e([+-]?\d+))?$/.exec(text);
  if (!match) return { value: NaN, halfUnit: 0 };
  const digits = (match[2] + (match[3] || '')).replace(/^0+/, '');
  if (digits === '') return { value: 0, halfUnit: 0 };
  const exponent = BigInt(match[4] || '0') - BigInt((match[3] || '').length) - unit;
  const top = exponent + BigInt(digits.length - 1);
  return {
    value: Number(digits) * (match[1] ? -1 : 1) * powerOfTen(exponent),
    halfUnit: 5 * powerOfTen(top - 6n),
  };
}

// The path's points, in pixels.
function pointsOf(d) {
  return [...d.matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
}

// The curve's height in pixels at x, between its samples.
function curveAt(points, x) {
  for (let i = 1; i < points.length; ++i) {
    const [x0, y0] = points[i - 1];
    const [x1, y1] = points[i];
    if (x0 <= x && x <= x1) return x1 === x0 ? y0 : y0 + ((y1 - y0) * (x - x0)) / (x1 - x0);
  }
  return NaN;
}

// A typed number as the exact n * 10^e, both BigInts, or null where its
// exponent is too large to write out.
function exactDecimal(text) {
  const m = /^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$/.exec(text);
  if (!m) return null;
  const e = BigInt(m[4] || '0') - BigInt((m[3] || '').length);
  if (e > 5000n || e < -5000n) return null;
  return { n: BigInt(`${m[1] === '-' ? '-' : ''}${m[2] || ''}${m[3] || ''}` || '0'), e };
}

// n / d for BigInts, d > 0, as the nearest double or so.
function ratio(n, d) {
  if (n === 0n) return 0;
  const negative = n < 0n;
  const size = (negative ? -n : n).toString().length - d.toString().length;
  const shift = 20 - size;  // keep 20 digits of the quotient
  const q = shift >= 0 ? (n * 10n ** BigInt(shift)) / d : n / (d * 10n ** BigInt(-shift));
  const half = Math.trunc(shift / 2);
  return Number(q) * 10 ** -half * 10 ** -(shift - half);
}

// The vertex of a x² + b x + c, exactly, in units of 10^xUnit and 10^yUnit:
// x = -b / 2a and y = (4ac - b²) / 4a. Null where a is 0 or a number is too
// large to write out.
function exactVertex(texts, xUnit, yUnit) {
  const [a, b, c] = texts.map(exactDecimal);
  if (!a || !b || !c || a.n === 0n) return null;
  // Over a common denominator 10^-low, every term an integer.
  const low = [a.e, b.e, c.e].reduce((x, y) => (x < y ? x : y));
  const whole = (v) => v.n * 10n ** (v.e - low);
  const [A, B, C] = [a, b, c].map(whole);
  const scaled = (n, d, unit, shift) => {
    // n / d * 10^shift / 10^unit
    const k = shift - unit;
    return k >= 0n ? ratio(n * 10n ** k, d) : ratio(n, d * 10n ** -k);
  };
  const sign = A < 0n ? -1n : 1n;  // denominators kept positive
  return {
    x: scaled(-B * sign, 2n * A * sign, xUnit, 0n),
    y: scaled((4n * A * C - B * B) * sign, 4n * A * sign, yUnit, low),
  };
}

// |n/d| for BigInts, d > 0, rounded to six significant digits, ties to
// even, as { negative, digits, exponent }: (-1)^negative digits 10^(exponent
// - 5), or digits 0n for zero.
function sixDigits(n, d) {
  if (n === 0n) return { negative: false, digits: 0n, exponent: 0n };
  const negative = n < 0n;
  const m = negative ? -n : n;
  // 10^6 <= m 10^t / d < 10^7
  let t = BigInt(6 - (m.toString().length - d.toString().length));
  const scaled = (k) => (k >= 0n ? [m * 10n ** k, d] : [m, d * 10n ** -k]);
  let [p, q] = scaled(t);
  while (p / q >= 10000000n) [p, q] = scaled(--t);
  while (p / q < 1000000n) [p, q] = scaled(++t);
  const seven = p / q;
  const beyond = p % q !== 0n;
  let digits = seven / 10n;
  const last = seven % 10n;
  if (last > 5n || (last === 5n && (beyond || digits % 2n === 1n))) ++digits;
  let exponent = 6n - t;
  if (digits === 1000000n) {
    digits = 100000n;
    ++exponent;
  }
  return { negative, digits, exponent };
}

// A number as %g or the line writes it, in the same form; null where the
// text is no such number.
function sixDigitsOfText(text) {
  const match = /^(-?)(\d+)(?:\.(\d*))?(?:e([+-]\d+))?$/.exec(text);
  if (!match) return null;
  const all = match[2] + (match[3] || '');
  const lead = all.search(/[1-9]/);
  if (lead === -1) return { negative: false, digits: 0n, exponent: 0n };
  const significant = all.slice(lead);
  if (significant.length > 6) return null;
  const exponent = BigInt(match[4] || '0') + BigInt(match[2].length - 1 - lead);
  return { negative: match[1] === '-', digits: BigInt(significant.padEnd(6, '0')), exponent };
}

const sameSix = (x, y) => x.negative === y.negative && x.digits === y.digits && x.exponent === y.exponent;
const showSix = (x) => `${x.negative ? '-' : ''}${x.digits}e${x.exponent - 5n}`;

// What is wrong with the vertex's text for the equation `texts`, whose
// answer line has `roots`: each coordinate must be the exact one to six
// digits, ties to even, where the numbers can be written out; and where the
// two roots meet, the root itself and 0.
function vertexTextProblems(text, texts, roots) {
  const m = /^teme T\(([^,]+), ([^)]+)\)$/.exec(text);
  if (!m) return [`the vertex is written ${JSON.stringify(text)}`];
  const [, xText, yText] = m;
  if (roots.length === 1) {
    return xText === roots[0] && yText === '0' ? [] : [`a double root ${roots[0]} at a vertex written ${text}`];
  }
  const [a, b, c] = texts.map(exactDecimal);
  const fits = (t) => (t.match(/\d/g) || []).length <= 800;  // the solver's own rounding never matters then
  if (!a || !b || !c || !texts.every(fits)) return [];
  const low = [a.e, b.e, c.e].reduce((x, y) => (x < y ? x : y));
  const [A, B, C] = [a, b, c].map((v) => v.n * 10n ** (v.e - low));
  const sign = A < 0n ? -1n : 1n;
  // x = -B / 2A; y = (4AC - B^2) / 4A, over 10^low for y alone.
  const x = sixDigits(-B * sign, 2n * A * sign);
  const y = sixDigits((4n * A * C - B * B) * sign, 4n * A * sign);
  y.exponent += y.digits === 0n ? 0n : low;
  const problems = [];
  for (const [what, got, want] of [['x', xText, x], ['y', yText, y]]) {
    const shown = sixDigitsOfText(got);
    if (!shown || !sameSix(shown, want)) problems.push(`the vertex's ${what} is written ${got}, it is ${showSix(want)} to six digits`);
  }
  return problems;
}

// What is wrong with a drawn plot for the answer `line` to the equation
// typed as `texts`. The vertex is held to its exact place where the
// exponents are small enough to write the numbers out; and where the
// coefficients are moderate doubles, the whole curve to a x² + b x + c.
function plotProblems(plot, line, texts) {
  const coefficients = moderateCoefficients(texts);
  const problems = [];
  if (plot.unwritable) problems.push('the SVG holds NaN or Infinity');
  const roots = rootsOfLine(line);
  const marked = plot.roots.map((r) => r.text);
  if (JSON.stringify(marked) !== JSON.stringify(roots))
    problems.push(`roots marked ${JSON.stringify(marked)}, the line has ${JSON.stringify(roots)}`);
  // Each mark named as the line names its root, and the same written under
  // the plot, with the vertex where there is one.
  const named = namedRootsOfLine(line);
  const titles = plot.roots.map((r) => r.title);
  if (JSON.stringify(titles) !== JSON.stringify(named))
    problems.push(`the marks are called ${JSON.stringify(titles)}, the line has ${JSON.stringify(named)}`);
  const written = plot.values.slice(0, named.length);
  if (JSON.stringify(written) !== JSON.stringify(named))
    problems.push(`under the plot ${JSON.stringify(plot.values)}, the line has ${JSON.stringify(named)}`);
  const vertexWritten = plot.values.slice(named.length);
  if (vertexWritten.length !== (plot.vertex ? 1 : 0)) {
    problems.push(`under the plot ${JSON.stringify(plot.values)}, with ${plot.vertex ? 'a' : 'no'} vertex drawn`);
  } else if (plot.vertex) {
    if (plot.vertexTitle !== vertexWritten[0])
      problems.push(`the vertex's mark is called ${JSON.stringify(plot.vertexTitle)}, under the plot ${vertexWritten[0]}`);
    problems.push(...vertexTextProblems(vertexWritten[0], texts, roots));
  }
  // A unit label only where the axis needs one: never x × 10⁰.
  for (const axis of ['x', 'y']) {
    const labels = plot.units.filter((u) => u.startsWith(axis + ' × 10'));
    if (labels.length > 1) problems.push(`${labels.length} unit labels for the ${axis} axis`);
    if (labels.length === 1 && unitExponent(labels, axis) === 0n) problems.push(`a unit label ${labels[0]}`);
  }
  if (!plot.box || !plot.curve) return problems.concat('no plot drawn');
  const box = plot.box;
  const inside = (x, y) => x >= box.left - 0.5 && x <= box.right + 0.5 && y >= box.top - 0.5 && y <= box.bottom + 0.5;
  const xScale = scaleOf(plot.xTicks);
  const yScale = scaleOf(plot.yTicks);
  if (!xScale || !yScale) return problems.concat('fewer than two ticks on an axis');
  // Right and up are positive: the labels grow that way.
  if (!(xScale.scale > 0)) problems.push('the x labels do not grow to the right');
  if (!(yScale.scale < 0)) problems.push('the y labels do not grow upward');
  const xUnit = unitExponent(plot.units, 'x');
  const yUnit = unitExponent(plot.units, 'y');
  const points = pointsOf(plot.curve);
  const pixelOfX = (x) => xScale.offset + x * xScale.scale;
  const pixelOfY = (y) => yScale.offset + y * yScale.scale;
  const xOfPixel = (px) => (px - xScale.offset) / xScale.scale;
  const yOfPixel = (py) => (py - yScale.offset) / yScale.scale;

  for (const root of plot.roots) {
    if (!inside(root.cx, root.cy)) problems.push(`root ${root.text} marked outside the view`);
    const { value, halfUnit } = rootInUnits(root.text, xUnit);
    const off = Math.abs(xOfPixel(root.cx) - value) - halfUnit;
    if (!(off * Math.abs(xScale.scale) <= 1))
      problems.push(`root ${root.text} marked at x ${root.cx}, the ticks put it at ${pixelOfX(value)}`);
    if (plot.xAxis === undefined || Math.abs(root.cy - plot.xAxis) > 0.5)
      problems.push(`root ${root.text} not on the x axis`);
    if (!(Math.abs(curveAt(points, root.cx) - root.cy) <= 3)) problems.push(`the curve misses root ${root.text}`);
  }
  // The axes, where 0 is in view, and only there.
  const zeroInView = (lo, hi) => Math.min(lo, hi) <= 0 && 0 <= Math.max(lo, hi);
  if (zeroInView(xOfPixel(box.left), xOfPixel(box.right)) !== (plot.yAxis !== undefined))
    problems.push(`the y axis is ${plot.yAxis === undefined ? 'missing' : 'drawn though x = 0 is out of view'}`);
  else if (plot.yAxis !== undefined && !(Math.abs(plot.yAxis - pixelOfX(0)) <= 0.5))
    problems.push(`the y axis stands at ${plot.yAxis}, the ticks put x = 0 at ${pixelOfX(0)}`);
  if (zeroInView(yOfPixel(box.top), yOfPixel(box.bottom)) !== (plot.xAxis !== undefined))
    problems.push(`the x axis is ${plot.xAxis === undefined ? 'missing' : 'drawn though y = 0 is out of view'}`);
  else if (plot.xAxis !== undefined && !(Math.abs(plot.xAxis - pixelOfY(0)) <= 0.5))
    problems.push(`the x axis stands at ${plot.xAxis}, the ticks put y = 0 at ${pixelOfY(0)}`);

  if (plot.vertex) {
    const [vx, top] = pointsOf(plot.vertex)[0];
    const vy = top + 7;  // the first corner of the diamond is above its centre
    if (!inside(vx, vy)) problems.push('the vertex is outside the view');
    if (!(Math.abs(curveAt(points, vx) - vy) <= 3)) problems.push('the vertex is not on the curve');
    // Where the parabola turns: no sample beyond the vertex's height.
    const heights = points.map(([, y]) => y).filter((y) => y >= box.top && y <= box.bottom);
    const opensUp = heights.every((y) => y <= vy + 3);
    const opensDown = heights.every((y) => y >= vy - 3);
    // With a > 0 the vertex is the curve's lowest point on screen (larger y
    // is lower), with a < 0 its highest.
    const aNegative = /^\s*-/.test(texts[0]);
    if (!(aNegative ? opensDown : opensUp))
      problems.push(`the vertex is not the curve's ${aNegative ? 'highest' : 'lowest'} point on screen`);
    const exact = exactVertex(texts, xUnit, yUnit);
    if (exact) {
      const [ex, ey] = [pixelOfX(exact.x), pixelOfY(exact.y)];
      if (!(Math.abs(ex - vx) <= 1.5 && Math.abs(ey - vy) <= 1.5))
        problems.push(`the vertex is drawn at (${vx}, ${vy}), its exact place is (${ex}, ${ey})`);
    }
  }

  // The curve crosses the x axis at each root it has, and nowhere else:
  // never where there is none, nor at a double root. Only a vertex visibly
  // off the axis makes the crossings of two roots visible.
  if (plot.xAxis !== undefined) {
    const side = (y) => (y < plot.xAxis - 0.5 ? -1 : y > plot.xAxis + 0.5 ? 1 : 0);
    const sides = points.map(([, y]) => side(y)).filter((s) => s !== 0);
    const crossings = sides.filter((s, i) => i > 0 && s !== sides[i - 1]).length;
    const crossing = plot.vertex && plot.roots.length === 1 ? 0 : plot.roots.length;
    const shallow = plot.vertex && Math.abs(pointsOf(plot.vertex)[0][1] + 7 - plot.xAxis) <= 1;
    const allowed = shallow ? [0, crossing] : [crossing];
    if (!allowed.includes(crossings)) problems.push(`the curve crosses the x axis ${crossings} times, for ${plot.roots.length} roots`);
  }

  const units = (n) => n >= -250n && n <= 250n;
  if (coefficients && units(xUnit) && units(yUnit)) {
    const [a, b, c] = coefficients;
    const xTo = 10 ** Number(xUnit);
    const yTo = 10 ** Number(yUnit);
    for (const [px, py] of points) {
      if (!inside(px, py) || py <= box.top + 1 || py >= box.bottom - 1) continue;
      const x = xOfPixel(px) * xTo;
      const y = a * x * x + b * x + c;
      // Pixels are written to 0.01, and the doubles may cancel: where that
      // error fills the view, this point says nothing.
      const doubt =
        (Math.abs(a * x * x) + Math.abs(b * x) + Math.abs(c)) * 1e-13 +
        Math.abs((0.01 / xScale.scale) * xTo) * Math.abs(2 * a * x + b);
      const doubtInPixels = Math.abs((doubt / yTo) * yScale.scale);
      if (doubtInPixels > 2) continue;
      if (!(Math.abs(pixelOfY(y / yTo) - py) <= 2 + doubtInPixels))
        problems.push(`the curve at x = ${x} is drawn at y = ${yOfPixel(py) * yTo}, a x² + b x + c = ${y}`);
      if (problems.length > 8) break;
    }
  }
  return problems;
}

// Three typed numbers as doubles where all are of moderate size (and the
// plot then needs no unit); else null.
function moderateCoefficients(texts) {
  const values = texts.map((t) => Number(t.trim()));
  // A zero is written with no digit but 0 before its exponent; 1e-400 is no
  // zero, though it is one as a double.
  const zero = (t) => !/[1-9]/.test(t.split(/e/i)[0]);
  const moderate = values.every((v, i) => Number.isFinite(v) && (zero(texts[i]) || (Math.abs(v) > 1e-100 && Math.abs(v) < 1e100)));
  return moderate ? values : null;
}

module.exports = { extractPlot, plotProblems, rootsOfLine, moderateCoefficients, unitExponent, sixDigits, sixDigitsOfText };
