'use strict';
// The page's own script: it hands the three fields to the console's code,
// compiled to WebAssembly, shows the line that code answers, and draws what
// it says to draw. It solves nothing and formats no root; the plot's numbers
// come in units chosen by the C++ code, so that here they are all moderate.
(function () {
  const names = ['a', 'b', 'c'];
  const fields = names.map((name) => document.getElementById(name));
  const form = document.getElementById('jednacina');
  const button = document.getElementById('resi');
  const result = document.getElementById('rezultat');
  const error = document.getElementById('greska');
  const svg = document.getElementById('grafik');
  const values = document.getElementById('vrednosti');
  const section = document.getElementById('postupak');
  const steps = document.getElementById('koraci');
  const texToggle = document.getElementById('tex');
  const svgNamespace = 'http://www.w3.org/2000/svg';  // a name, not an address to load
  let core = null;
  let shownPlot = null;
  // Counts the answers shown, so that a worked solution still to come for
  // an earlier one is dropped.
  let answers = 0;

  // The C++ answer (web/page.cpp) for the fields as typed, parsed.
  function answer(texts) {
    const sizes = texts.map((text) => core.lengthBytesUTF8(text));
    const chars = texts.map((text, i) => {
      const p = core._malloc(sizes[i] + 1);
      core.stringToUTF8(text, p, sizes[i] + 1);
      return p;
    });
    let room = 4096;
    let out = core._malloc(room);
    const call = () => core._kvadratna_answer(chars[0], sizes[0], chars[1], sizes[1], chars[2], sizes[2], out, room);
    let length = call();
    if (length >= room) {
      core._free(out);
      room = length + 1;
      out = core._malloc(room);
      length = call();
    }
    const json = core.UTF8ToString(out, length);
    [out, ...chars].forEach((p) => core._free(p));
    return JSON.parse(json);
  }

  // The worked solution (web/steps.h) for the fields as typed: its steps.
  function workedSolution(texts) {
    const sizes = texts.map((text) => core.lengthBytesUTF8(text));
    const chars = texts.map((text, i) => {
      const p = core._malloc(sizes[i] + 1);
      core.stringToUTF8(text, p, sizes[i] + 1);
      return p;
    });
    const out = core._kvadratna_steps(chars[0], sizes[0], chars[1], sizes[1], chars[2], sizes[2]);
    chars.forEach((p) => core._free(p));
    if (!out) throw new Error('postupak: nema memorije');
    const json = core.UTF8ToString(out);
    core._free(out);
    return JSON.parse(json).steps;
  }

  // Shows the answer; returns the field to correct, if any.
  function solve() {
    const texts = fields.map((field) => field.value);
    const reply = answer(texts);
    putInUrl(texts);
    for (const field of fields) {
      field.removeAttribute('aria-invalid');
      field.removeAttribute('aria-describedby');
    }
    if (!reply.ok) {
      const field = document.getElementById(reply.field);
      field.setAttribute('aria-invalid', 'true');
      field.setAttribute('aria-describedby', 'greska');
      forget();
      error.textContent = reply.message;
      return field;
    }
    error.textContent = '';
    showLine(reply.line);
    shownPlot = reply.plot;
    draw(reply.plot);
    showValues(reply.plot);
    // The worked solution a moment later, so that the line and the plot are
    // not held back by its long numbers. The marks time both, for
    // tests/web/steps_timing.js.
    performance.mark('kvadratna-odgovor');
    const thisAnswer = ++answers;
    steps.replaceChildren();
    section.setAttribute('aria-busy', 'true');
    setTimeout(() => {
      if (thisAnswer !== answers) return;
      showSteps(workedSolution(texts));
      section.removeAttribute('aria-busy');
      performance.mark('kvadratna-postupak');
    }, 0);
    return null;
  }

  // No answer and no plot: after a refusal, and once a field is edited, so
  // that nothing stands beside numbers it is not the answer to.
  function forget() {
    result.replaceChildren();
    shownPlot = null;
    svg.replaceChildren();
    values.replaceChildren();
    ++answers;
    steps.replaceChildren();
    section.hidden = true;
    section.removeAttribute('aria-busy');
  }

  // Each step a paragraph of its words, its formulas (MathML from the C++
  // code, with their TeX beside them for copying, shown on request) and its
  // decimal values as the line writes them.
  function showSteps(list) {
    steps.replaceChildren();
    for (const step of list) {
      const paragraph = document.createElement('p');
      paragraph.dataset.korak = step.kind;
      for (const piece of step.pieces) {
        if (piece.words !== undefined) {
          paragraph.append(piece.words);
        } else if (piece.math !== undefined) {
          // A line may break between the pieces of a formula, and only
          // there: MathML Core breaks no formula itself.
          piece.math.forEach((markup) => {
            if (paragraph.lastChild) paragraph.append(document.createElement('wbr'));
            paragraph.insertAdjacentHTML('beforeend', markup);
          });
          const code = document.createElement('code');
          code.className = 'tex';
          code.textContent = piece.tex;
          paragraph.append(code);
        } else {
          const value = document.createElement('span');
          value.className = 'decimalno';
          value.textContent = (piece.exact ? '= ' : '\u2248 ') + piece.decimal;
          paragraph.append(' ', value);
        }
      }
      steps.append(paragraph);
    }
    section.hidden = list.length === 0;
  }

  // The line as it comes, each root with its name (and the point after the
  // last) in a piece of its own, which wraps as one where it fits a line
  // (style.css): the text stays the line's, byte for byte.
  function showLine(line) {
    result.replaceChildren();
    let at = 0;
    for (const group of line.matchAll(/\(x[12]? = [^)]*\)\.?/g)) {
      if (group.index > at) result.append(line.slice(at, group.index));
      const piece = document.createElement('span');
      piece.className = 'resenje';
      piece.textContent = group[0];
      result.append(piece);
      at = group.index + group[0].length;
    }
    if (at < line.length) result.append(line.slice(at));
  }

  // The roots' names, as the line gives them: x alone, or x1 and x2.
  function rootName(plot, i) {
    return plot.roots.length === 1 ? 'x' : 'x' + (i + 1);
  }

  function vertexText(vertex) {
    return `teme T(${vertex.x}, ${vertex.y})`;
  }

  // Under the plot, what its marks stand for, as text: the roots as the
  // line writes them and the vertex, for those who cannot point at a mark.
  function showValues(plot) {
    const pieces = plot.roots.map((root, i) => `${rootName(plot, i)} = ${root.text}`);
    if (plot.vertex) pieces.push(vertexText(plot.vertex));
    values.replaceChildren();
    pieces.forEach((text, i) => {
      if (i) values.append(' ');
      const piece = document.createElement('span');
      piece.textContent = text;
      values.append(piece);
    });
  }

  // The equation in the address, so that a link to it shows this answer.
  function putInUrl(texts) {
    const query = new URLSearchParams();
    names.forEach((name, i) => query.set(name, texts[i]));
    try {
      window.history.replaceState(null, '', '?' + query.toString());
    } catch (e) {
      // An address too long to keep, or one a browser will not rewrite:
      // the answer stands without it.
    }
  }

  function add(parent, name, attributes, text) {
    const element = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (text !== undefined) element.textContent = text;
    parent.appendChild(element);
    return element;
  }

  // A position in pixels. A point far outside the view is drawn at a
  // distance the clip hides, never as a number SVG cannot hold.
  function pixel(v) {
    if (Number.isNaN(v)) throw new Error('grafik: polozaj nije broj');
    return Math.min(1e5, Math.max(-1e5, v)).toFixed(2);
  }

  // Round values for about `count` ticks in [lo, hi]: steps of 1, 2 or 5
  // times a power of ten, each written with the decimals its step needs.
  function ticks(lo, hi, count) {
    const rough = (hi - lo) / count;
    const unit = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * unit).find((s) => s >= rough * 0.999999);
    const decimals = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
    const out = [];
    for (let k = Math.ceil(lo / step); k * step <= hi; ++k) {
      const fixed = (k * step).toFixed(decimals);
      const text = fixed.includes('.') ? fixed.replace(/\.?0+$/, '') : fixed;
      out.push({ value: k * step, text: Number(text) === 0 ? '0' : text });
    }
    return out;
  }

  function superscript(exponent) {
    const digits = { '-': '\u207b', 0: '\u2070', 1: '\u00b9', 2: '\u00b2', 3: '\u00b3', 4: '\u2074',
      5: '\u2075', 6: '\u2076', 7: '\u2077', 8: '\u2078', 9: '\u2079' };
    return [...exponent].map((ch) => digits[ch]).join('');
  }

  function draw(plot) {
    const width = Math.max(280, Math.round(svg.parentElement.clientWidth));
    const height = Math.round(Math.min(420, Math.max(240, width * 0.62)));
    const [xLo, xHi] = plot.x;
    const [yLo, yHi] = plot.y;
    const top = 28;
    const bottom = height - 42;
    const yTicks = ticks(yLo, yHi, Math.max(2, Math.floor((bottom - top) / 50)));
    // Room on the left for the longest y label, at about 7 px a character.
    const left = 16 + 7 * Math.max(2, ...yTicks.map((t) => t.text.length));
    const box = { left, right: width - 18, top, bottom };
    const px = (x) => box.left + ((x - xLo) / (xHi - xLo)) * (box.right - box.left);
    const py = (y) => box.bottom - ((y - yLo) / (yHi - yLo)) * (box.bottom - box.top);
    svg.replaceChildren();
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    const clip = add(add(svg, 'defs', {}), 'clipPath', { id: 'grafik-polje' });
    const area = { x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top };
    add(clip, 'rect', area);

    for (const t of ticks(xLo, xHi, Math.max(3, Math.floor(area.width / 90)))) {
      const x = pixel(px(t.value));
      add(svg, 'line', { class: 'mreza', x1: x, x2: x, y1: box.top, y2: box.bottom });
      add(svg, 'text', { class: 'oznaka-x', x, y: box.bottom + 17, 'text-anchor': 'middle' }, t.text);
    }
    for (const t of yTicks) {
      const y = pixel(py(t.value));
      add(svg, 'line', { class: 'mreza', x1: box.left, x2: box.right, y1: y, y2: y });
      add(svg, 'text', { class: 'oznaka-y', x: box.left - 6, y, dy: '0.35em', 'text-anchor': 'end' }, t.text);
    }
    add(svg, 'rect', { class: 'okvir', ...area });
    if (xLo <= 0 && 0 <= xHi) {
      const x = pixel(px(0));
      add(svg, 'line', { class: 'osa', x1: x, x2: x, y1: box.top, y2: box.bottom });
      add(svg, 'text', { class: 'ime-ose', x: Number(x) + 6, y: box.top + 13 }, 'y');
    }
    if (yLo <= 0 && 0 <= yHi) {
      const y = pixel(py(0));
      add(svg, 'line', { class: 'osa', x1: box.left, x2: box.right, y1: y, y2: y });
      add(svg, 'text', { class: 'ime-ose', x: box.right - 12, y: Number(y) - 7 }, 'x');
    }
    if (plot.xExp !== '0')
      add(svg, 'text', { class: 'jedinica', x: box.right, y: height - 6, 'text-anchor': 'end' },
        'x \u00d7 10' + superscript(plot.xExp));
    if (plot.yExp !== '0')
      add(svg, 'text', { class: 'jedinica', x: 6, y: box.top - 11 }, 'y \u00d7 10' + superscript(plot.yExp));

    // The curve from its own form about x0, sampled; beyond the view it is
    // held near the edge, where the clip hides it.
    const samples = 240;
    const span = yHi - yLo;
    let d = '';
    for (let i = 0; i <= samples; ++i) {
      const x = xLo + ((xHi - xLo) * i) / samples;
      const u = x - plot.x0;
      const y = Math.min(yHi + span, Math.max(yLo - span, plot.a * u * u + plot.b * u + plot.c));
      d += (i ? 'L' : 'M') + pixel(px(x)) + ' ' + pixel(py(y));
    }
    add(svg, 'path', { class: 'kriva', d, 'clip-path': 'url(#grafik-polje)' });

    if (plot.kind === 'parabola') {
      const x = Number(pixel(px(plot.x0)));
      const y = Number(pixel(py(plot.c)));
      const vertex = add(svg, 'path', { class: 'teme', d: `M${x} ${y - 7}L${x + 7} ${y}L${x} ${y + 7}L${x - 7} ${y}Z` });
      add(vertex, 'title', {}, vertexText(plot.vertex));
    }
    plot.roots.forEach((root, i) => {
      const mark = add(svg, 'circle', { class: 'koren', 'data-x': root.text, cx: pixel(px(root.x)), cy: pixel(py(0)), r: 6 });
      add(mark, 'title', {}, `${rootName(plot, i)} = ${root.text}`);
    });
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!core) return;
    const wrong = solve();
    if (wrong) wrong.focus();
  });
  for (const field of fields) field.addEventListener('input', forget);
  texToggle.addEventListener('change', () => steps.classList.toggle('sa-tex', texToggle.checked));
  window.addEventListener('resize', () => {
    if (shownPlot) draw(shownPlot);
  });

  createKvadratna().then((module) => {
    core = module;
    const query = new URLSearchParams(window.location.search);
    if (!names.some((name) => query.has(name))) {
      // Once, while no one waits for it: the first run of the worked
      // solution's code costs several times a later one.
      setTimeout(() => workedSolution(['1', '-3', '2']), 0);
    } else {
      fields.forEach((field) => { field.value = query.get(field.id) || ''; });
      // A link shows its equation worked out; typed, the worked solution
      // waits under its heading until asked for (and stays open once it is),
      // so that on a phone the plot is not pushed pages down.
      section.open = true;
      solve();
    }
    button.disabled = false;
  });
})();
