'use strict';
// The page in a real browser, as a person uses it: typed into by keyboard,
// opened from a link, given wrong numbers, looked at on a phone and a
// desktop. Its answers are held to the native console's for the same
// numbers, its plot to what its own ticks and marks say.
//
// usage: node page_test.js BROWSER EXECUTABLE PAGE CONSOLE SCREENSHOTS
// with BROWSER chromium or firefox.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { fromArguments, launch, openTab, openPage } = require('./browser.js');
const { consoleAnswer } = require('./native_console.js');
const { extractPlot, plotProblems, unitExponent } = require('./plot_check.js');

const [kind, executable, pageFile, consoleProgram, screenshotsRoot] = process.argv.slice(2);
const which = fromArguments(kind, executable);
const screenshots = path.join(screenshotsRoot, kind);
const pageUrl = pathToFileURL(pageFile).href;
const ids = ['a', 'b', 'c'];
let browser;
let closeBrowser;
const tabs = [];

before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  ({ browser, close: closeBrowser } = await launch(which, process.cwd()));
});
after(async () => {
  if (closeBrowser) await closeBrowser();
});

// A tab of its own for each test, at a phone's width or a desktop's; any
// script error there fails the test at its end.
async function newTab(width = 1280, height = 900, phone = false) {
  const tab = await openTab(browser, width, height, phone);
  tabs.push(tab);
  return tab;
}

function noProblems(tab) {
  assert.deepEqual(tab.problems, [], 'the page reported errors');
}

function expected(texts) {
  return consoleAnswer(consoleProgram, texts.join(' ') + '\n');
}

async function state(page) {
  return page.evaluate(() => ({
    result: document.getElementById('rezultat').textContent,
    error: document.getElementById('greska').textContent,
    invalid: ['a', 'b', 'c'].filter((id) => document.getElementById(id).getAttribute('aria-invalid') === 'true'),
    focused: document.activeElement && document.activeElement.id,
    fields: ['a', 'b', 'c'].map((id) => document.getElementById(id).value),
    search: window.location.search,
  }));
}

async function plotOf(page) {
  return page.evaluate(`(${extractPlot})()`);
}

// Types the three numbers, each into its emptied field, and presses Enter in
// the last. Numbers longer than a line are put in whole: typing 800 digits
// one key at a time proves no more than typing 20.
async function typeAndEnter(page, texts) {
  for (let i = 0; i < 3; ++i) {
    await page.$eval(`#${ids[i]}`, (field) => { field.value = ''; });
    if (texts[i].length <= 40) {
      await page.type(`#${ids[i]}`, texts[i]);
    } else {
      await page.$eval(`#${ids[i]}`, (field, text) => { field.value = text; }, texts[i]);
    }
  }
  await page.focus('#c');
  await page.keyboard.press('Enter');
  // The worked solution follows the line a moment later: what is measured
  // next includes it.
  await page.waitForSelector('#postupak:not([aria-busy])');
}

// The whole page at this width, from a tab as tall as the page: a capture
// beyond the tab's bottom (puppeteer's fullPage, once) measured the width
// with a scrollbar and then drew the page without one.
async function screenshot(page, width, height, phone, name) {
  const tall = await page.evaluate(() => document.documentElement.scrollHeight);
  const viewport = { width, deviceScaleFactor: phone ? 2 : 1, isMobile: phone, hasTouch: phone };
  await page.setViewport({ ...viewport, height: Math.max(height, tall) });
  await page.screenshot({ path: path.join(screenshots, `${name}.png`) });
  await page.setViewport({ ...viewport, height });
}

const long800 = (seed) => {
  let digits = '';
  for (let x = seed; digits.length < 800; x = (x * 48271) % 2147483647) digits += String(x % 10);
  return digits;
};

// The equations worth seeing drawn, each with the power of ten its x axis
// must be in (its label x × 10ⁿ): roots and vertex beyond the doubles, below
// them, on the axis, none.
const equations = [
  { texts: ['1', '-3', '2'], xUnit: 0n },
  { texts: ['1e400', '0', '-1'], xUnit: -200n },
  { texts: ['1e-400', '0', '-1'], xUnit: 200n },
  { texts: ['1e-400', '2', '-4'], xUnit: 400n },  // roots 2 and -2e+400
  { texts: ['1', '-1e400', '0'], xUnit: 400n },
  { texts: ['1', '0', '-1e-700'], xUnit: -350n },
  { texts: ['0', '2', '-4'], xUnit: 0n },
  { texts: ['0', '0', '5'], xUnit: 0n },
  { texts: ['0', '0', '0'], xUnit: 0n },
  { texts: ['1', '0', '1'], xUnit: 0n },
  { texts: ['-2', '4', '-9'], xUnit: 0n },
  { texts: ['1', '1.4', '0.49'], xUnit: 0n },
  { texts: ['1', '1.4', '0.49000000000000000001'], xUnit: 0n },  // no root, the vertex a hair above
  // No root either, but c - b²/4a in doubles cancels to 0, or past it, for
  // these: the curve must still not cross the axis.
  { texts: ['1', '0.002', '0.000001000000000000000000000001'], xUnit: 0n },
  { texts: ['1', '0.016', '0.000064000000000000000000000001'], xUnit: 0n },
  { texts: ['-1', '-0.016', '-0.000064000000000000000000000001'], xUnit: 0n },
  // Roots 1 and 1 + 2.9e-8, both written 1: a view as narrow as doubles
  // allow sets their marks far apart, where one of six digits' would not.
  { texts: ['94906265.625', '-189812534', '94906268.375'], xUnit: 0n, marksApart: 300 },
  { texts: ['1', '0', '-1'], xUnit: 0n },  // the vertex the lowest point, at (0, -1)
  { texts: ['-1', '0', '4'], xUnit: 0n },  // the highest
  // The vertex's height on a tie of seven digits, nudged off it by -b²/4a
  // both ways: 1.234575 - 2.5e-21 is 1.23457, 1.234565 + 2.5e-21 1.23457.
  { texts: ['1', '1e-10', '1.234575'], xUnit: 0n },
  { texts: ['-1', '1e-10', '1.234565'], xUnit: 0n },
  { texts: ['1', '-2.000005', '1.00000500000625'], xUnit: 0n },  // a double root at 1.0000025
  // And exactly on a tie, to even: x = 1.234565, y = -1.234565.
  { texts: ['1', '-2.46913', '0'], xUnit: 0n },
  { texts: ['1', '0', '-1.234565'], xUnit: 0n },
  { texts: ['1', '-1234567', '0'], xUnit: 6n },
  { texts: ['0', '1e400', '1'], xUnit: -400n },
  { texts: ['1e-999999999999999999', '1e999999999999999999', '1'], xUnit: 1999999999999999998n },
  { texts: ['3.' + long800(7), '-1.' + long800(11) + 'e50', '2.' + long800(13) + 'e-3'], xUnit: 49n },  // roots 2.9e+49, 2.1e-53
  { texts: ['  1 ', '\t-3', ' 2  '], xUnit: 0n },  // white space around a number is no part of it
];

test('typed and entered, each equation gives the console line and a plot that agrees with it', async () => {
  const tab = await newTab();
  await openPage(tab.page, pageUrl);
  for (const { texts, xUnit, marksApart } of equations) {
    const want = expected(texts);
    await typeAndEnter(tab.page, texts);
    const got = await state(tab.page);
    const what = JSON.stringify(texts).slice(0, 120);
    assert.ok(want.ok, `the console refused ${what}`);
    assert.equal(got.result, want.line, what);
    assert.equal(got.error, '', what);
    const plot = await plotOf(tab.page);
    assert.deepEqual(plotProblems(plot, got.result, texts), [], what);
    assert.equal(unitExponent(plot.units, 'x'), xUnit, what);
    if (marksApart) {
      const apart = Math.abs(plot.roots[0].cx - plot.roots[1].cx);
      assert.ok(apart >= marksApart, `${what}: the marks stand ${apart} px apart`);
    }
  }
  noProblems(tab);
});

test('by keyboard alone: Tab to each field, type, Enter; then the button by Space', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, pageUrl);
  for (const [id, text] of [['a', '2'], ['b', '-6'], ['c', '4']]) {
    await page.keyboard.press('Tab');
    assert.equal((await state(page)).focused, id);
    await page.keyboard.type(text);
  }
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).result, expected(['2', '-6', '4']).line);
  // Back to b, a new number, on to the button and press it.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal((await state(page)).focused, 'b');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('-7');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal((await state(page)).focused, 'resi');
  await page.keyboard.press('Space');
  assert.equal((await state(page)).result, expected(['2', '-7', '4']).line);
  noProblems(tab);
});

test('a link is an equation: opened, it fills the fields and solves; solving writes it', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, `${pageUrl}?a=1&b=-3&c=2`);
  let got = await state(page);
  assert.deepEqual(got.fields, ['1', '-3', '2']);
  assert.equal(got.result, expected(['1', '-3', '2']).line);
  assert.equal((await plotOf(page)).roots.length, 2);

  // Signs and spaces survive the address, both ways.
  const texts = [' 1e+5', '-2.5e-3', '+7'];
  await typeAndEnter(page, texts);
  got = await state(page);
  assert.equal(got.result, expected(texts).line);
  assert.deepEqual([...new URLSearchParams(got.search).values()], texts);
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#resi:not([disabled])');
  const reloaded = await state(page);
  assert.deepEqual(reloaded.fields, texts);
  assert.equal(reloaded.result, got.result);

  // A link to numbers the console refuses shows the refusal at once.
  await openPage(page, `${pageUrl}?a=1%2C5&b=1&c=1`);
  got = await state(page);
  assert.deepEqual(got.invalid, ['a']);
  assert.equal(got.result, '');

  // A link with two of the three fills those two and says, as the form
  // would, that the third is empty.
  await openPage(page, `${pageUrl}?a=1&b=-3`);
  got = await state(page);
  assert.deepEqual(got.fields, ['1', '-3', '']);
  assert.deepEqual(got.invalid, ['c']);
  assert.equal(got.result, '');
  assert.match(got.error, /^Greska: polje c je prazno/);
  noProblems(tab);
});

// Each with the field to blame. Where the console refuses the three numbers
// for its limits, the page says what the console says. A character no
// number holds is named, as itself or by its code point and what it looks
// like; the comma, a decimal separator to a Serbian reader, keeps the
// message about the point.
const notANumber = /nije broj; decimalni separator je tacka/;
const empty = /je prazno/;
const moreThanOne = /sme biti samo jedan broj/;
const found = (what) => new RegExp(`je ${what}, koji nije deo broja`);
const minus = /^Greska: u polju a je znak minus U\+2212, koji nije deo broja; minus se pise kao -\.$/;
const space = (cp) => new RegExp(`je neobican razmak U\\+${cp}, koji nije deo broja; oko broja sme biti samo obican razmak\\.$`);
const refusals = [
  { texts: ['1,5', '1', '1'], field: 'a', says: notANumber },
  { texts: ['1', 'abc', '1'], field: 'b', says: found('znak "a"') },
  { texts: ['1', '1', ''], field: 'c', says: empty },
  { texts: ['1', '1', '   '], field: 'c', says: empty },
  { texts: ['1 2', '1', '1'], field: 'a', says: moreThanOne },
  { texts: ['1-3', '1', '1'], field: 'a', says: moreThanOne },
  { texts: ['1', '2x', '1'], field: 'b', says: found('znak "x"') },
  { texts: ['1', '1', '2 x'], field: 'c', says: found('znak "x"') },
  { texts: ['-', '1', '1'], field: 'a', says: notANumber },
  { texts: ['1e', '1', '1'], field: 'a', says: notANumber },
  { texts: ['1.2.3', '1', '1'], field: 'a', says: notANumber },
  { texts: ['0x1p3', '1', '1'], field: 'a', says: found('znak "x"') },
  { texts: ['inf', '1', '1'], field: 'a', says: found('znak "i"') },
  { texts: ['1', '1', '1;'], field: 'c', says: found('znak ";"') },
  // Pasted from a text: a minus sign or a dash for -, a no-break or thin
  // space for a space. None is white space or a sign here.
  { texts: ['\u22123', '1', '1'], field: 'a', says: minus },
  { texts: ['1', '\u20132', '1'], field: 'b', says: /je crtica U\+2013, koji nije deo broja; minus se pise kao -\.$/ },
  { texts: ['1', '1\u00a0', '1'], field: 'b', says: space('00A0') },
  { texts: ['1', '1 \u00a02', '1'], field: 'b', says: space('00A0') },
  { texts: ['1', '1', '1\u202f000'], field: 'c', says: space('202F') },
  { texts: ['\u0661', '1', '1'], field: 'a', says: found('znak U\\+0661') },  // nor is an Arabic-Indic digit a digit
  { texts: ['', 'x', '1,5'], field: 'a', says: empty },  // the first field wrong is the one named
  { texts: ['1', '1', '1e1000000000000000000'], field: 'c', console: true },
  { texts: ['1', '-1e-1000000000000000000', '1'], field: 'b', console: true },
  { texts: ['1e99999999999999999999', '1', '1'], field: 'a', console: true },
  { texts: ['1', '1e1000000000000000000', '1e1000000000000000000'], field: 'b', console: true },
];

test('refusals: the message, the field marked, no answer and no root drawn', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, pageUrl);
  for (const { texts, field, console, says } of refusals) {
    const what = JSON.stringify(texts);
    await typeAndEnter(page, ['1', '-3', '2']);  // an answer and a plot to clear
    await typeAndEnter(page, texts);
    const got = await state(page);
    assert.deepEqual(got.invalid, [field], what);
    assert.equal(got.focused, field, `${what}: the field to correct has the focus`);
    assert.equal(got.result, '', what);
    assert.match(got.error, /^Greska: [ -~]+$/, `${what}: a plain ASCII message`);
    if (console) {
      const want = expected(texts);
      assert.ok(!want.ok);
      assert.equal(got.error, want.message, what);
    } else {
      assert.match(got.error, new RegExp(`\\bpolj[eu] ${field}\\b`), `${what}: the message names the field`);
      assert.match(got.error, says, what);
    }
    const plot = await plotOf(page);
    assert.equal(plot.roots.length, 0, `${what}: roots drawn`);
    assert.equal(plot.curve, null, `${what}: a curve drawn`);
    assert.equal(await page.$eval(`#${field}`, (f) => f.getAttribute('aria-describedby')), 'greska');
  }
  // Corrected, the field is no longer marked and the message goes.
  await typeAndEnter(page, ['1', '-3', '2']);
  const got = await state(page);
  assert.deepEqual(got.invalid, []);
  assert.equal(got.error, '');
  noProblems(tab);
});

test('one refusal after another: only the field refused last is marked and points at the message', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, pageUrl);
  const marks = () => page.evaluate(() => ['a', 'b', 'c'].map((id) => {
    const f = document.getElementById(id);
    return [f.getAttribute('aria-invalid'), f.getAttribute('aria-describedby')];
  }));
  await typeAndEnter(page, ['1,5', '1', '1']);
  assert.deepEqual(await marks(), [['true', 'greska'], [null, null], [null, null]]);
  await typeAndEnter(page, ['1', 'x', '1']);
  assert.deepEqual(await marks(), [[null, null], ['true', 'greska'], [null, null]]);
  noProblems(tab);
});

test('a refusal forgets the plot: a resize after it draws nothing', async () => {
  const tab = await newTab(1280, 900);
  const { page } = tab;
  await openPage(page, pageUrl);
  const drawn = () => page.evaluate(() => document.getElementById('grafik').getAttribute('viewBox'));
  await typeAndEnter(page, ['1', '-3', '2']);
  const wide = await drawn();
  await page.setViewport({ width: 700, height: 900 });
  await page.settled();
  assert.notEqual(await drawn(), wide, 'a resize draws the plot again, for its new width');
  // Refused with no key typed, as a script or an autofill would change a
  // field: only the refusal itself can forget the plot.
  await page.$eval('#b', (field) => { field.value = '1,5'; });
  await page.focus('#c');
  await page.keyboard.press('Enter');
  assert.deepEqual((await state(page)).invalid, ['b']);
  await page.setViewport({ width: 1000, height: 900 });
  await page.settled();
  const plot = await plotOf(page);
  assert.equal(plot.curve, null, 'a curve drawn after the refusal');
  assert.deepEqual(plot.roots, [], 'roots drawn after the refusal');
  assert.equal(await page.evaluate(() => document.getElementById('grafik').childElementCount), 0);
  noProblems(tab);
});

test('a field edited without Enter takes the old answer, plot and values away', async () => {
  const tab = await newTab(1280, 900);
  const { page } = tab;
  await openPage(page, pageUrl);
  await typeAndEnter(page, ['1', '-3', '2']);
  const search = (await state(page)).search;
  await page.focus('#b');
  await page.keyboard.type('1');
  const got = await state(page);
  assert.deepEqual(got.fields, ['1', '-31', '2']);
  assert.equal(got.result, '', 'the old answer stands beside the new numbers');
  let plot = await plotOf(page);
  assert.equal(plot.curve, null, 'the old curve stands beside the new numbers');
  assert.deepEqual(plot.values, []);
  assert.equal(got.search, search, 'the address holds the equation last solved');
  // Nor does a resize bring the old plot back.
  await page.setViewport({ width: 900, height: 900 });
  await page.settled();
  assert.equal((await plotOf(page)).curve, null);
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).result, expected(['1', '-31', '2']).line);
  plot = await plotOf(page);
  assert.deepEqual(plotProblems(plot, (await state(page)).result, ['1', '-31', '2']), []);
  noProblems(tab);
});

test('the answer and the error are live regions before their first words, and stay so emptied', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, pageUrl);
  const regions = async () => ({ status: await page.countAccessible('status'), alert: await page.countAccessible('alert') });
  assert.deepEqual(await regions(), { status: 1, alert: 1 }, 'before the first answer');
  await typeAndEnter(page, ['1', '1,5', '2']);
  assert.equal((await state(page)).result, '');
  assert.deepEqual(await regions(), { status: 1, alert: 1 }, 'after a refusal, the answer empty');
  await typeAndEnter(page, ['1', '-3', '2']);
  assert.equal((await state(page)).error, '');
  assert.deepEqual(await regions(), { status: 1, alert: 1 }, 'after an answer, the error empty');
  noProblems(tab);
});

test('for a screen reader: named fields and button, the answer announced, the plot an image', async () => {
  const tab = await newTab();
  const { page } = tab;
  await openPage(page, `${pageUrl}?a=1&b=-3&c=2`);
  const named = async (role, name) => page.countAccessible(role, name);
  for (const id of ids) assert.equal(await named('textbox', id), 1, `no text box named ${id}`);
  assert.equal(await named('button', 'Resi'), 1, 'no button named Resi');
  const caption = await page.$eval('#grafik-opis', (c) => c.textContent.replace(/\s+/g, ' ').trim());
  assert.match(caption, /^Grafik/);
  assert.equal(await named('img', caption), 1, 'the plot has no name');
  const live = await page.evaluate(() => {
    const r = document.getElementById('rezultat');
    const g = document.getElementById('greska');
    return [r.getAttribute('role'), r.getAttribute('aria-live'), g.getAttribute('role'), document.documentElement.lang];
  });
  assert.deepEqual(live, ['status', 'polite', 'alert', 'sr']);
  for (const id of ids)
    assert.equal(await page.$eval(`#${id}`, (f) => [f.type, f.inputMode].join(' ')), 'text decimal');
  noProblems(tab);
});

// What a person sees, kept for looking at: each at a phone's width and a
// desktop's.
const views = [
  { name: 'ordinary', texts: ['1', '-3', '2'] },
  { name: 'beyond-the-doubles', texts: ['1e-400', '2', '-4'] },
  { name: 'close-roots', texts: ['94906265.625', '-189812534', '94906268.375'] },
  { name: 'no-root', texts: ['1', '0', '1'] },
  { name: 'line', texts: ['0', '2', '-4'] },
  { name: 'long-numbers', texts: ['3.' + long800(7), '-1.' + long800(11) + 'e5', '2.' + long800(13) + 'e-3'] },
  { name: 'huge-exponents', texts: ['1e-999999999999999999', '1e999999999999999999', '1'] },
  { name: 'refused', texts: ['1', '1,5', '2'] },
  { name: 'one-root', texts: ['1', '2', '1'] },
  { name: 'long-roots', texts: ['-3.3e-300', '1.7e-300', '2.2e-307'] },
];

// Each root with its name, "(x1 = ...)", within one line where it fits one:
// the rectangles of its characters, on whatever nodes hold them, all on one
// line.
function splitRoots() {
  const line = document.getElementById('rezultat');
  const nodes = [];
  const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(), at = 0; n; at += n.data.length, n = walker.nextNode()) nodes.push([n, at]);
  const place = (offset) => {
    const [node, at] = nodes.filter(([, start]) => start <= offset).pop();
    return [node, offset - at];
  };
  const lineHeight = parseFloat(getComputedStyle(line).lineHeight) || 20;
  const split = [];
  for (const group of line.textContent.matchAll(/\(x[12]? = [^)]*\)/g)) {
    const range = document.createRange();
    range.setStart(...place(group.index));
    range.setEnd(...place(group.index + group[0].length - 1));
    range.setEnd(range.endContainer, range.endOffset + 1);
    const tops = [...range.getClientRects()].filter((r) => r.width > 0).map((r) => r.top);
    if (Math.max(...tops) - Math.min(...tops) > lineHeight / 2) split.push(group[0]);
  }
  return split;
}

// A narrow desktop window as well as a phone: there a scrollbar takes room
// once the plot makes the page tall.
const devices = [['phone', 360, 740, true], ['narrow-window', 360, 740, false], ['desktop', 1280, 900, false]];
for (const [device, width, height, phone] of devices) {
  const kept = device === 'narrow-window' ? '' : ', and screenshots are kept';
  // Said where it is run: WebDriver BiDi in Firefox 153 has no touch.
  const untouched = phone && kind === 'firefox' ? ' (its width and pixels only: Firefox emulates no touch over BiDi)' : '';
  test(`at ${device} width (${width} px) everything fits${kept}${untouched}`, async () => {
    const tab = await newTab(width, height, phone);
    const { page } = tab;
    await openPage(page, pageUrl);
    for (const { name, texts } of views) {
      await typeAndEnter(page, texts);
      const fit = await page.evaluate(() => ({
        room: document.documentElement.clientWidth,
        scroll: document.documentElement.scrollWidth,
        widest: Math.max(...[...document.querySelectorAll('main *')].map((e) => e.getBoundingClientRect().right)),
      }));
      assert.ok(fit.room <= width && fit.room > width - 20, `${name}: ${fit.room} px of room`);
      assert.ok(fit.scroll <= fit.room, `${name}: the page scrolls sideways (${fit.scroll} px)`);
      assert.ok(fit.widest <= fit.room, `${name}: something reaches ${fit.widest} px of ${fit.room}`);
      assert.deepEqual(await page.evaluate(`(${splitRoots})()`), [], `${name}: a root split from its name`);
      if (device !== 'narrow-window') await screenshot(page, width, height, phone, `${device}-${name}`);
    }
    noProblems(tab);
  });
}

test('without JavaScript a line says why the button does nothing', async () => {
  // A frame without the right to run scripts shows the page as a browser
  // with JavaScript off would; served, so that its document can be read.
  const server = http.createServer((request, response) => {
    if (request.url === '/kvadratna.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(fs.readFileSync(pageFile));
    } else if (request.url === '/bez-skripte.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end('<!DOCTYPE html><link rel="icon" href="data:,"><iframe sandbox="allow-same-origin" ' +
        'src="/kvadratna.html" style="width: 360px; height: 700px"></iframe>');
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const tab = await newTab();
    const { page } = tab;
    await page.goto(`http://127.0.0.1:${server.address().port}/bez-skripte.html`, { waitUntil: 'load' });
    const shown = await page.evaluate(() => {
      const doc = document.querySelector('iframe').contentDocument;
      const line = doc.querySelector('.bez-skripte');
      return line && {
        text: line.textContent.replace(/\s+/g, ' '),
        height: line.getBoundingClientRect().height,
        disabled: doc.getElementById('resi').disabled,
      };
    });
    assert.ok(shown, 'no line shown without JavaScript');
    assert.ok(shown.height > 0, 'the line takes no room');
    assert.ok(shown.disabled);
    assert.match(shown.text, /^[ -~]+$/, 'a plain ASCII line');
    assert.match(shown.text, /JavaScript/);
    // With JavaScript the line is not there at all.
    await openPage(page, pageUrl);
    assert.equal(await page.evaluate(() => document.querySelector('.bez-skripte')), null);
    // The frame's refusal to run the page's scripts is this test's own
    // doing (Chromium logs it as an error); nothing else may be reported.
    const sandboxed = /^console error: Blocked script execution in .* sandboxed/;
    assert.deepEqual(tab.problems.filter((p) => !sandboxed.test(p)), [], 'the page reported errors');
  } finally {
    server.close();
  }
});

test('from a static host, as from disk, it asks the server for nothing but itself', async () => {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url.split('?')[0] === '/kvadratna.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(fs.readFileSync(pageFile));
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const tab = await newTab();
    const url = `http://127.0.0.1:${server.address().port}/kvadratna.html?a=1&b=-3&c=2`;
    await openPage(tab.page, url);
    assert.equal((await state(tab.page)).result, expected(['1', '-3', '2']).line);
    assert.deepEqual(asked, ['/kvadratna.html?a=1&b=-3&c=2']);
    noProblems(tab);
  } finally {
    server.close();
  }
});

test('no tab asked for anything but the page itself', () => {
  const own = (url) => url.startsWith('data:') || url.split('?')[0] === pageUrl ||
    /^http:\/\/127\.0\.0\.1:\d+\/(kvadratna|bez-skripte)\.html/.test(url);
  const others = tabs.flatMap((t) => t.requests).filter((url) => !own(url));
  assert.deepEqual(others, [], JSON.stringify(others));
  assert.ok(tabs.length > 0);
});
