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
  { texts: ['94906265.625', '-189812534', '94906268.375'], xUnit: 0n },  // roots 1 and 1 + 2.9e-8
  { texts: ['1', '-1234567', '0'], xUnit: 6n },
  { texts: ['0', '1e400', '1'], xUnit: -400n },
  { texts: ['1e-999999999999999999', '1e999999999999999999', '1'], xUnit: 1999999999999999998n },
  { texts: ['3.' + long800(7), '-1.' + long800(11) + 'e50', '2.' + long800(13) + 'e-3'], xUnit: 49n },  // roots 2.9e+49, 2.1e-53
  { texts: ['  1 ', '\t-3', ' 2  '], xUnit: 0n },  // white space around a number is no part of it
];

test('typed and entered, each equation gives the console line and a plot that agrees with it', async () => {
  const tab = await newTab();
  await openPage(tab.page, pageUrl);
  for (const { texts, xUnit } of equations) {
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
  noProblems(tab);
});

// Each with the field to blame. Where the console refuses the three numbers
// for its limits, the page says what the console says.
const notANumber = /nije broj; decimalni separator je tacka/;
const empty = /je prazno/;
const moreThanOne = /sme biti samo jedan broj/;
const refusals = [
  { texts: ['1,5', '1', '1'], field: 'a', says: notANumber },
  { texts: ['1', 'abc', '1'], field: 'b', says: notANumber },
  { texts: ['1', '1', ''], field: 'c', says: empty },
  { texts: ['1', '1', '   '], field: 'c', says: empty },
  { texts: ['1 2', '1', '1'], field: 'a', says: moreThanOne },
  { texts: ['1-3', '1', '1'], field: 'a', says: moreThanOne },
  { texts: ['1', '2x', '1'], field: 'b', says: notANumber },
  { texts: ['1', '1', '2 x'], field: 'c', says: moreThanOne },
  { texts: ['-', '1', '1'], field: 'a', says: notANumber },
  { texts: ['0x1p3', '1', '1'], field: 'a', says: notANumber },
  { texts: ['inf', '1', '1'], field: 'a', says: notANumber },
  { texts: ['1', '1', '1;'], field: 'c', says: notANumber },
  { texts: ['1', '1\u00a0', '1'], field: 'b', says: notANumber },  // a no-break space is no white space here
  { texts: ['\u0661', '1', '1'], field: 'a', says: notANumber },  // nor is an Arabic-Indic digit a digit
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
];

// A narrow desktop window as well as a phone: there a scrollbar takes room
// once the plot makes the page tall.
const devices = [['phone', 360, 740, true], ['narrow-window', 360, 740, false], ['desktop', 1280, 900, false]];
for (const [device, width, height, phone] of devices) {
  const kept = device === 'narrow-window' ? '' : ', and screenshots are kept';
  test(`at ${device} width (${width} px) everything fits${kept}`, async () => {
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
      if (device !== 'narrow-window') await screenshot(page, width, height, phone, `${device}-${name}`);
    }
    noProblems(tab);
  });
}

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
  const own = (url) => url.startsWith('data:') || url.split('?')[0] === pageUrl || /^http:\/\/127\.0\.0\.1:\d+\/kvadratna\.html/.test(url);
  const others = tabs.flatMap((t) => t.requests).filter((url) => !own(url));
  assert.deepEqual(others, []);
  assert.ok(tabs.length > 0);
});
