'use strict';
// The worked solution under the answer ("Postupak"), held to an exact
// reference computed apart from the page (steps_reference.py: Python's
// fractions, integer square roots and its own factoring): each marked
// formula's value and form, read as a reader reads it, from its MathML and
// from its TeX alike (formula_reader.js); the line above it the console's,
// unchanged; what the steps say of the sign, the count, a rounded number,
// a root that may not be fully simplified; and the section as a link opens
// it, on a phone's width as on a desktop's.
//
// usage: node steps_test.js BROWSER EXECUTABLE PAGE CONSOLE REFERENCE CORPUS
// with BROWSER chromium or firefox, and CORPUS the differential test's
// equations (typed_corpus.py), on which the worked solution must agree with
// the line.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');
const { fromArguments, launch, openTab, openPage } = require('./browser.js');
const { consoleAnswers } = require('./native_console.js');
const reader = require('./formula_reader.js');

const [kind, executable, pageFile, consoleProgram, referenceFile, corpusFile] = process.argv.slice(2);
const which = fromArguments(kind, executable);
const pageUrl = pathToFileURL(pageFile).href;
const reference = JSON.parse(fs.readFileSync(referenceFile, 'utf8'));
let browser;
let closeBrowser;

before(async () => {
  ({ browser, close: closeBrowser } = await launch(which, process.cwd()));
});
after(async () => {
  if (closeBrowser) await closeBrowser();
});

// Runs in the page: the fields set and the form submitted, then, once the
// worked solution is there, the line, each step's kind and words, and each
// marked formula as a tree, its TeX and the decimal beside it.
async function solveAndRead(fields, mathTree) {
  ['a', 'b', 'c'].forEach((id, i) => { document.getElementById(id).value = fields[i]; });
  document.getElementById('jednacina').requestSubmit();
  const section = document.getElementById('postupak');
  while (section.getAttribute('aria-busy') === 'true') await new Promise((resolve) => setTimeout(resolve, 0));
  const tree = eval(`(${mathTree})`);  // eslint-disable-line no-eval
  const words = (p) => [...p.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('');
  return {
    line: document.getElementById('rezultat').textContent,
    vertexUnder: [...document.querySelectorAll('#vrednosti span')].map((v) => v.textContent).find((t) => t.startsWith('teme')),
    hidden: section.hidden,
    steps: [...document.querySelectorAll('#koraci > p')].map((p) => ({
      kind: p.dataset.korak,
      words: words(p),
      tex: [...p.querySelectorAll('code.tex')].map((c) => c.textContent),
    })),
    marks: [...document.querySelectorAll('#koraci math[data-kvadratna]')].map((m) => {
      const beside = m.closest('p').querySelector('.decimalno');
      return {
        mark: m.dataset.kvadratna,
        tree: tree(m),
        tex: m.querySelector('annotation').textContent,
        beside: beside && beside.textContent,
      };
    }),
    // Every <math> in the steps must carry its TeX.
    unannotated: [...document.querySelectorAll('#koraci math')].filter((m) => !m.querySelector('semantics > annotation[encoding="application/x-tex"]')).length,
  };
}

const fractionOf = ([n, d]) => reader.fraction(BigInt(n), BigInt(d));

// The value a root's text writes, as a fraction: 1.78078, -2.5e+400.
function writtenValue(text) {
  const [, sign, whole, part = '', exponent = '0'] = /^(-?)([0-9]+)(?:\.([0-9]+))?(?:e([+-][0-9]+))?$/.exec(text);
  const e = BigInt(exponent) - BigInt(part.length);
  const n = BigInt(sign + whole + part);
  return e >= 0n ? reader.fraction(n * 10n ** e) : reader.fraction(n, 10n ** -e);
}
const rootOfReference = (r) => ({ P: BigInt(r.P), K: BigInt(r.K), M: BigInt(r.M), Q: BigInt(r.Q), imaginary: r.imaginary });
const show = (x) => JSON.stringify(x, (key, v) => (typeof v === 'bigint' ? String(v) : v)).slice(0, 400);

// The value a marked formula writes, read twice, from its MathML and from
// its TeX, which must be the same formula.
function read(mark) {
  const fromMathML = reader.fromMathML(mark.tree);
  const fromTeX = reader.fromTeX(mark.tex);
  if (reader.shape(fromMathML) !== reader.shape(fromTeX))
    throw new Error(`${mark.mark}: the MathML and the TeX differ: ${reader.shape(fromMathML).slice(0, 300)} / ${mark.tex.slice(0, 300)}`);
  return fromMathML;
}

// The line's roots, in its order.
const lineRoots = (line) => [...line.matchAll(/\(x[12]? = ([^)]+)\)/g)].map((m) => m[1]);

// Everything wrong with what the page shows for one reference row.
function problems(row, shown, consoleLine) {
  const wrong = [];
  const check = (ok, what) => { if (!ok) wrong.push(what); };
  check(shown.line === consoleLine, `the line is ${JSON.stringify(shown.line)}, the console's ${JSON.stringify(consoleLine)}`);
  check(!shown.hidden && shown.steps.length > 0, 'no worked solution');
  check(shown.unannotated === 0, `${shown.unannotated} formulas without their TeX`);
  const kinds = shown.steps.map((s) => s.kind);
  const marks = Object.fromEntries(shown.marks.map((m) => [m.mark, m]));
  const says = (kind, pattern) => shown.steps.some((s) => s.kind === kind && pattern.test(s.words));
  row.rounded.forEach((rounded, i) => {
    const name = 'abc'[i];
    const noted = shown.steps.some((s) => s.kind === 'zaokruzeno' && s.words.startsWith(`Broj ${name} ima vise od 800`));
    check(noted === rounded, rounded ? `no word that ${name} is rounded to 800 digits` : `${name} said to be rounded`);
  });
  if (row.kind === 'identity' || row.kind === 'contradiction') {
    check(shown.marks.length === 0, 'marks where there is no root');
    check(says('bez-nepoznate', row.kind === 'identity' ? /vazi za svako x/ : /ne vazi ni za jedno x/), `not said what holds: ${show(shown.steps)}`);
    check(says('pravilo', /Jednacina nema realno resenje\./), 'not said how the line reports it');
    return wrong;
  }
  if (row.kind === 'too_long') {
    check(shown.marks.length === 0, 'marks where no exact work is shown');
    check(kinds.join() === [...row.rounded.filter(Boolean).map(() => 'zaokruzeno'), 'predugo'].join(), `steps ${kinds}`);
    const expectedCount = ['nema realnih resenja', 'ima jedno', 'ima dva realna resenja'][row.count];
    check(shown.steps.some((s) => s.kind === 'predugo' && s.words.includes('vise od 10000 cifara') && s.words.includes(expectedCount)),
      `the one sentence does not say the count ${row.count}: ${show(shown.steps)}`);
    return wrong;
  }
  const expectedMarks = row.kind === 'linear' ? ['x']
    : row.count === 1 ? ['D', 'x', 'vertex', 'factored', 'sum', 'product']
    : row.count === 2 ? ['D', 'x1', 'x2', 'vertex', 'factored', 'sum', 'product']
    : ['D', 'x1', 'x2', 'vertex', 'sum', 'product'];
  check(show(shown.marks.map((m) => m.mark)) === show(expectedMarks), `marks ${shown.marks.map((m) => m.mark)}`);
  for (const mark of shown.marks) {
    let items;
    try {
      items = read(mark);
    } catch (e) {
      wrong.push(e.message);
      continue;
    }
    // Exact forms hold no decimals: every number an integer, but D's.
    if (mark.mark !== 'D')
      check(reader.numbersIn(items).every((n) => /^[0-9]+$/.test(n)), `${mark.mark} holds a decimal: ${mark.tex.slice(0, 200)}`);
    try {
      if (mark.mark === 'D') {
        const d = reader.decimalOf(items);
        check(reader.same(d.x, fractionOf(row.D_shown)), `D is ${mark.tex.slice(0, 200)}, not ${row.D_shown}`);
        if (row.D_rounded) check(d.mantissa.replace('.', '').length === 20, `D shown with ${d.mantissa} as digits`);
      } else if (/^x[12]?$/.test(mark.mark)) {
        const index = mark.mark === 'x2' ? 1 : 0;
        const got = reader.rootOf(items);
        const want = rootOfReference(row.roots[index]);
        check(show(got) === show(want), `${mark.mark} is ${show(got)} (${mark.tex.slice(0, 200)}), not ${show(want)}`);
        if (row.complex_texts) {
          const want = `${row.complex_exact ? '=' : '\u2248'} ${row.complex_texts[index]}`;
          check(mark.beside === want, `${mark.mark} beside ${mark.beside}, not ${want}`);
        } else {
          const text = lineRoots(shown.line)[index];
          const exact = want.K === 0n && reader.same(writtenValue(text), reader.fraction(want.P, want.Q));
          check(mark.beside === `${exact ? '=' : '\u2248'} ${text}`, `${mark.mark} beside ${mark.beside}, not the line's ${text}`);
        }
      } else if (mark.mark === 'vertex') {
        const [p, q] = reader.vertexOf(items);
        check(show([p, q]) === show(row.vertex.map(fractionOf)), `the vertex is ${mark.tex.slice(0, 200)}, not ${row.vertex}`);
        // Beside it, what the values under the plot say.
        const under = /teme T\((.*)\)$/.exec(shown.vertexUnder);
        check(under && mark.beside.endsWith(` (${under[1]})`), `the vertex beside ${mark.beside}, under the plot ${shown.vertexUnder}`);
      } else if (mark.mark === 'sum' || mark.mark === 'product') {
        const x = reader.rationalOf(items);
        check(show(x) === show(fractionOf(row[mark.mark])), `${mark.mark} is ${mark.tex.slice(0, 200)}, not ${row[mark.mark]}`);
      } else if (mark.mark === 'factored') {
        const f = reader.factoredOf(items);
        check(show(f.a) === show(fractionOf(row.a)), `the factored form's a is ${show(f.a)}`);
        const want = row.roots.map((r) => reader.valueOf(rootOfReference(r)));
        const roots = f.square ? f.roots : f.roots;
        check(f.square === (row.count === 1), `the factored form ${f.square ? 'squares' : 'does not square'} its factor`);
        check(roots.length === want.length && roots.every((r, i) => reader.sameValue(r, want[i])),
          `the factored form's roots are ${show(roots)}, not ${show(want)}`);
      }
    } catch (e) {
      wrong.push(`${mark.mark}: ${e.message}`);
    }
  }
  // The chain of the roots' formula ends where x1 and x2 are, the sign
  // before the root + for x1 and - for x2 (the other way where it says -+).
  const chainEnd = (stepKind) => {
    const step = shown.steps.find((st) => st.kind === stepKind);
    const chain = step && step.tex[step.tex.length - 1];
    return chain && chain.split(' = ').pop();
  };
  if (row.kind === 'quadratic') {
    const end = chainEnd(row.count === 1 ? 'formula' : 'skraceno');
    const signs = row.count === 1 ? [['+', '-']] : [['+', '-'], ['-', '+']];
    signs.forEach(([plusMinus, minusPlus], i) => {
      try {
        const tex = end.replace(/\\pm/g, plusMinus).replace(/\\mp/g, minusPlus).trim().replace(/^\+\s*/, '');
        const got = reader.valueOfSum(reader.fromTeX(tex));
        check(reader.sameValue(got, reader.valueOf(rootOfReference(row.roots[i]))), `the roots' formula ends in ${end}`);
      } catch (e) {
        wrong.push(`the roots' formula ends in ${end}: ${e.message}`);
      }
    });
  }
  // Each chain starts from the textbook's formula, in the letters.
  const textbook = row.kind === 'linear' ? [['formula', 0, 'x = -\\frac{c}{b} = ']] : [
    ['diskriminanta', 0, 'D = b^{2} - 4ac = '],
    ['formula', 0, row.count === 1 ? 'x = \\frac{-b}{2a} = ' : 'x_{1, 2} = \\frac{-b \\pm \\sqrt{D}}{2a} = '],
    ['teme', 0, 'T = \\left(-\\frac{b}{2a}, -\\frac{D}{4a}\\right) ='],
    ['viet', 0, 'x_{1} + x_{2} = -\\frac{b}{a} ='],
    ['viet', 2, 'x_{1}x_{2} = \\frac{c}{a} ='],
  ];
  for (const [stepKind, index, start] of textbook) {
    const step = shown.steps.find((st) => st.kind === stepKind);
    const tex = step && step.tex[index];
    check(tex && tex.startsWith(start), `${stepKind} starts ${JSON.stringify(tex && tex.slice(0, 60))}, not ${start}`);
  }
  // The root taken out of D' = D F^2 is the whole of it: k^2 m = |D'|.
  const root = chainEnd('koren');
  if (root) {
    try {
      const r = reader.rootOf(reader.fromTeX(root));
      const d = fractionOf(row.D);
      const f = BigInt(row.factor);
      const scaled = d.n * f * f / d.d;
      const [k, m] = r.K === 0n ? [r.P, 1n] : [r.K, r.M];  // a whole square is written k alone
      check(r.Q === 1n && (r.K === 0n || r.P === 0n) && k * k * m === (scaled < 0n ? -scaled : scaled) &&
        r.imaginary === (scaled < 0n && r.K !== 0n), `the root taken out is ${root}`);
    } catch (e) {
      wrong.push(`the root taken out is ${root}: ${e.message}`);
    }
  }
  if (row.kind === 'quadratic') {
    const relation = row.sign > 0 ? 'D > 0' : row.sign < 0 ? 'D < 0' : 'D = 0';
    const meaning = row.sign > 0 ? /dva realna resenja/ : row.sign < 0 ? /nema realnih resenja.*kompleksni/ : /jedno realno resenje/;
    check(says('znak', meaning), `the sign's sentence is not ${relation}: ${show(shown.steps.filter((s) => s.kind === 'znak'))}`);
    check(kinds.includes('nepotpuno') === !row.complete, row.complete ? 'said not fully simplified' : 'not said that the root may not be fully simplified');
    check(kinds.includes('celi') === (row.factor !== '1'), `the factor ${row.factor} ${row.factor === '1' ? 'named' : 'not named'}`);
    if (row.D_rounded) check(shown.steps.some((s) => s.kind === 'diskriminanta' && /zaokruzeno na 20 znacajnih cifara, samo za prikaz/.test(s.words)), 'D not said to be rounded');
  }
  return wrong;
}

async function everyRow(page) {
  const consoles = await consoleAnswers(consoleProgram, reference.map((r) => r.fields.join(' ') + '\n'));
  const wrong = [];
  for (const [i, row] of reference.entries()) {
    const shown = await page.evaluate(solveAndRead, row.fields, String(reader.mathTree));
    assert.ok(consoles[i].ok, `the console refused ${row.name}`);
    for (const p of problems(row, shown, consoles[i].line)) wrong.push(`${row.name}: ${p}`);
  }
  return wrong;
}

test('each equation of the reference: the exact forms, the words, and the console\'s line above them', async () => {
  const tab = await openTab(browser, 1280, 900);
  await openPage(tab.page, pageUrl);
  const wrong = await everyRow(tab.page);
  assert.deepEqual(wrong, []);
  assert.deepEqual(tab.problems, [], 'the page reported errors');
});

// On every equation of the differential test's corpus, the worked solution
// says what the line says: as many roots, the same decimals beside them, a
// sign of D that gives that count, or, past the exact work's bounds, the
// count in its one sentence.
test('on the typed-equation corpus the worked solution never contradicts the line', async () => {
  const tab = await openTab(browser, 1280, 900);
  await openPage(tab.page, pageUrl);
  const rows = fs.readFileSync(corpusFile, 'utf8').split('\n').filter((l) => l !== '').map((l) => l.split(' '));
  const wrong = [];
  for (const fields of rows) {
    const shown = await tab.page.evaluate(solveAndRead, fields, String(reader.mathTree));
    if (shown.line === '') continue;  // refused, as the console refuses it
    const roots = lineRoots(shown.line);
    const marks = shown.marks.map((m) => m.mark);
    const kinds = shown.steps.map((st) => st.kind);
    const name = fields.map((f) => f.slice(0, 30)).join(' ');
    if (kinds.includes('predugo')) {
      const count = ['nema realnih resenja', 'ima jedno', 'ima dva realna resenja'][roots.length];
      if (marks.length || !shown.steps.some((st) => st.kind === 'predugo' && st.words.includes(count)))
        wrong.push(`${name}: the one sentence does not give the line's count ${roots.length}`);
      continue;
    }
    if (kinds.includes('bez-nepoznate')) {
      if (roots.length || marks.length) wrong.push(`${name}: a root where a = b = 0`);
      continue;
    }
    const named = marks.filter((m) => /^x[12]?$/.test(m));
    const complex = kinds.includes('znak') && shown.steps.some((st) => st.kind === 'znak' && /nema realnih/.test(st.words));
    const want = roots.length === 2 ? ['x1', 'x2'] : roots.length === 1 ? ['x'] : complex ? ['x1', 'x2'] : [];
    if (show(named) !== show(want)) wrong.push(`${name}: roots ${named} beside the line's ${roots.length}`);
    if (roots.length === 0 && !complex) wrong.push(`${name}: no real root and no complex ones`);
    shown.marks.filter((m) => /^x[12]?$/.test(m.mark)).forEach((m, i) => {
      if (roots.length && m.beside.slice(2) !== roots[i]) wrong.push(`${name}: ${m.mark} beside ${m.beside}, the line ${roots[i]}`);
    });
  }
  assert.deepEqual(wrong.slice(0, 20), [], `${wrong.length} of ${rows.length} disagree`);
  assert.deepEqual(tab.problems, [], 'the page reported errors');
});

// Opened from a link, the section is open, and on a phone's width nothing
// in it reaches past the page's edge, its longest numbers wrapped.
const linked = ['integers', 'complex, a root', 'decimals, irrational', 'close roots', 'beyond the doubles',
  'long D', '800 digits', '800 digits, a below zero', 'past 10^18, a large square stays', '5,000 digits'];

test('from a link the worked solution is open, and at a phone\'s width it fits', async () => {
  const tab = await openTab(browser, 360, 740);
  for (const name of linked) {
    const row = reference.find((r) => r.name === name);
    assert.ok(row, name);
    const query = new URLSearchParams({ a: row.fields[0], b: row.fields[1], c: row.fields[2] });
    await openPage(tab.page, `${pageUrl}?${query}`);
    await tab.page.waitForSelector('#postupak:not([aria-busy])');
    const got = await tab.page.evaluate(() => {
      const section = document.getElementById('postupak');
      const room = document.documentElement.clientWidth;
      const beyond = [...document.querySelectorAll('main *')].filter((e) => e.getBoundingClientRect().right > room);
      return {
        open: section.open && !section.hidden,
        marks: section.querySelectorAll('[data-kvadratna]').length,
        beyond: beyond.slice(0, 3).map((e) => `${e.localName} reaching ${Math.round(e.getBoundingClientRect().right)} of ${room} px`),
        scroll: document.documentElement.scrollWidth - room,
      };
    });
    assert.ok(got.open, `${name}: the worked solution is closed`);
    assert.ok(got.marks > 0, name);
    assert.deepEqual(got.beyond, [], name);
    assert.ok(got.scroll <= 0, `${name}: the page scrolls sideways by ${got.scroll} px`);
  }
  assert.deepEqual(tab.problems, [], 'the page reported errors');
});

test('typed, the worked solution waits under its heading; the TeX of each formula shows on request', async () => {
  const tab = await openTab(browser, 1280, 900);
  await openPage(tab.page, pageUrl);
  for (const id of ['a', 'b', 'c']) await tab.page.$eval(`#${id}`, (f, v) => { f.value = v; }, { a: '2', b: '-3', c: '-1' }[id]);
  await tab.page.focus('#c');
  await tab.page.keyboard.press('Enter');
  await tab.page.waitForSelector('#postupak:not([aria-busy])');
  const state = () => tab.page.evaluate(() => {
    const section = document.getElementById('postupak');
    const x1 = section.querySelector('[data-kvadratna="x1"]');
    const tex = x1.nextElementSibling;
    return { open: section.open, hidden: section.hidden, texShown: getComputedStyle(tex).display !== 'none', tex: tex.textContent };
  });
  let s = await state();
  assert.deepEqual([s.open, s.hidden, s.texShown], [false, false, false]);
  await tab.page.$eval('#postupak summary', (summary) => summary.click());
  await tab.page.$eval('#tex', (box) => box.click());
  s = await state();
  assert.deepEqual([s.open, s.texShown], [true, true]);
  assert.equal(s.tex, '\\frac{3 + \\sqrt{17}}{4}');
  // Opened once, it stays open for the next answer.
  await tab.page.$eval('#b', (f) => { f.value = '-4'; });
  await tab.page.focus('#c');
  await tab.page.keyboard.press('Enter');
  await tab.page.waitForSelector('#postupak:not([aria-busy])');
  assert.equal((await state()).open, true);
  assert.deepEqual(tab.problems, [], 'the page reported errors');
});
