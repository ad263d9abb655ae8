'use strict';
// The page against the native console, equation by equation: every row of
// the end-to-end table whose input is three numbers, and a corpus written
// from the typed-equation model's generators (typed_corpus.py). Each goes
// into the page's three fields and, as one line, into the console; the page
// must show the console's line, or refuse where the console refuses (with
// the console's words, where those are about the numbers' limits), and draw
// a plot that agrees with that line.
//
// usage: node differential.js BROWSER EXECUTABLE PAGE CONSOLE E2E_CASES_DIR CORPUS
// with BROWSER chromium or firefox.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { fromArguments, launch, openTab, openPage } = require('./browser.js');
const { consoleAnswers } = require('./native_console.js');
const { extractPlot, plotProblems } = require('./plot_check.js');

const [kind, executable, pageFile, consoleProgram, casesDir, corpusFile] = process.argv.slice(2);
const which = fromArguments(kind, executable);
let browser;
let closeBrowser;
let tab;

before(async () => {
  ({ browser, close: closeBrowser } = await launch(which, process.cwd()));
  tab = await openTab(browser, 1280, 900);
  await openPage(tab.page, pathToFileURL(pageFile).href);
  await tab.page.evaluate(`window.extractPlot = ${extractPlot}; undefined`);
});
after(async () => {
  if (closeBrowser) await closeBrowser();
});

// Each row into the fields, submitted as Enter submits the form, and what
// the page then shows. In batches: one call into the page per row would
// spend the time on the protocol.
async function throughThePage(rows) {
  const shown = [];
  for (let i = 0; i < rows.length; i += 100) {
    const batch = rows.slice(i, i + 100).map((r) => r.fields);
    shown.push(...(await tab.page.evaluate((batch) => batch.map((fields) => {
      ['a', 'b', 'c'].forEach((id, k) => { document.getElementById(id).value = fields[k]; });
      document.getElementById('jednacina').requestSubmit();
      return {
        result: document.getElementById('rezultat').textContent,
        error: document.getElementById('greska').textContent,
        invalid: ['a', 'b', 'c'].filter((id) => document.getElementById(id).getAttribute('aria-invalid') === 'true'),
        plot: window.extractPlot(),
      };
    }), batch)));
  }
  return shown;
}

const beyondLimits = /^Greska: broj je van opsega/;

// What is wrong with the page's answer to a row, beside the console's.
function disagreement(row, console, page) {
  if (console.ok) {
    if (page.result !== console.line || page.error !== '')
      return `the console says ${JSON.stringify(console.line)}, the page ${JSON.stringify(page.result || page.error)}`;
    const problems = plotProblems(page.plot, page.result, row.fields);
    return problems.length ? `plot: ${problems.join('; ')}` : null;
  }
  if (page.result !== '' || page.invalid.length !== 1 || !/^Greska: [ -~]+$/.test(page.error))
    return `the console refuses (${console.message}), the page shows ${JSON.stringify(page.result)} ${JSON.stringify(page.error)}`;
  if (beyondLimits.test(console.message) && page.error !== console.message)
    return `the console says ${JSON.stringify(console.message)}, the page ${JSON.stringify(page.error)}`;
  if (page.plot.roots.length || page.plot.curve) return 'a refused equation was drawn';
  return null;
}

// The console runs beside the page, a few at a time.
async function compare(rows) {
  const [consoles, pages] = await Promise.all([
    consoleAnswers(consoleProgram, rows.map((r) => r.input)),
    throughThePage(rows),
  ]);
  const wrong = [];
  rows.forEach((row, i) => {
    const why = disagreement(row, consoles[i], pages[i]);
    if (why) wrong.push(`${row.name}: ${why}`);
  });
  return wrong;
}

// The table's rows whose input is three numbers, one to a field. A word
// with a sign inside it other than an exponent's holds two numbers, and a
// row of other than three words holds more or fewer: the console reads such
// input across its words, where a field must hold one number alone.
function e2eRows() {
  const rows = [];
  for (const file of fs.readdirSync(casesDir).filter((f) => f.endsWith('.in')).sort()) {
    const input = fs.readFileSync(path.join(casesDir, file));
    const words = input.toString('utf8').split(/[ \t\n\v\f\r]+/).filter((w) => w !== '');
    if (words.length === 3 && !words.some((w) => /[^eE][+-]/.test(w)))
      rows.push({ name: `e2e.${file.slice(0, -3)}`, fields: words, input });
  }
  return rows;
}

test('the end-to-end table: the page answers as the console does', async () => {
  const rows = e2eRows();
  assert.ok(rows.length >= 60, `only ${rows.length} rows of three numbers`);
  assert.deepEqual(await compare(rows), []);
});

test('equations from the typed-equation generators: the page answers as the console does', async () => {
  const lines = fs.readFileSync(corpusFile, 'utf8').split('\n').filter((l) => l !== '');
  const rows = lines.map((line, i) => ({ name: `corpus line ${i + 1}`, fields: line.split(' '), input: line + '\n' }));
  assert.ok(rows.every((r) => r.fields.length === 3));
  const wrong = await compare(rows);
  assert.deepEqual(wrong.slice(0, 20), [], `${wrong.length} of ${rows.length} rows disagree`);
  tab.problems.forEach((p) => assert.fail(p));
});
